// The resident memory of the window over many Calculate/New cycles: the
// worked example typed into the boxes (each insert keeps an undo step, as
// typing does), Calculate, New, and the events they posted. Prints the
// resident set after the first 100 cycles and at the end; where New keeps
// nothing of what was typed, the two stay close however many cycles run.
//   korvane_window_memory [CYCLES]    (default 10000; offscreen by default)
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include "design/input_checks.h"
#include "gui/main_window/main_window.h"
#include "gui/widgets/message_presenter.h"

namespace {

// The worked example shows no message; any message would stop the cycles.
class NoMessages final : public korvane::MessagePresenter {
 public:
  korvane::MessageAnswer Present(QWidget*, const korvane::Message& message) override {
    std::fprintf(stderr, "korvane_window_memory: a message appeared: %.*s\n",
                 static_cast<int>(message.text.size()), message.text.data());
    // At once: exit would run the destructors of statics while Qt's threads still run.
    std::fflush(stderr);
    std::_Exit(1);
  }
};

// The resident set of this process in kB, from /proc; 0 where it cannot be read.
long ResidentKilobytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmRSS:")) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return 0;
}

int CyclesFrom(int argc, char** argv) {
  constexpr int kDefaultCycles = 10000;
  if (argc < 2) return kDefaultCycles;
  const std::string_view text(argv[1]);
  int cycles = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), cycles);
  if (error != std::errc() || end != text.data() + text.size() || cycles < 1) return -1;
  return cycles;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int cycles = CyclesFrom(argc, argv);
  if (cycles < 0) {
    std::fprintf(stderr, "usage: korvane_window_memory [CYCLES]\n");
    return 2;
  }
  NoMessages presenter;
  korvane::Form1 form(presenter);
  form.show();
  auto* calculate = form.findChild<QPushButton*>(QStringLiteral("Command1"));
  auto* newButton = form.findChild<QPushButton*>(QStringLiteral("Command2"));
  const korvane::BoxTexts example{"230", "12", "2", "50"};
  long afterHundred = ResidentKilobytes();
  for (int cycle = 1; cycle <= cycles; ++cycle) {
    for (std::size_t i = 0; i < korvane::kInputBoxes.size(); ++i)
      form.Box(korvane::kInputBoxes[i])->insert(QString::fromStdString(example[i]));
    calculate->click();
    newButton->click();
    QCoreApplication::processEvents();
    if (cycle == 100) afterHundred = ResidentKilobytes();
  }
  const long atEnd = ResidentKilobytes();
  std::printf("resident memory over %d Calculate/New cycles: %ld kB after 100, %ld kB at the end\n",
              cycles, afterHundred, atEnd);
  return 0;
}
