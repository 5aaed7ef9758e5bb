// Time of the sheet window's lamination chooser: choosing an entry rebuilds
// the sheet and repaints the window, drawings and text, before the next
// event. Runs on the offscreen platform unless QT_QPA_PLATFORM says another.
// Run with --benchmark_repetitions=N --benchmark_report_aggregates_only=true
// to get medians.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <benchmark/benchmark.h>

#include "gui/main_window/main_window.h"
#include "gui/main_window/sheet_action.h"
#include "gui/sheet/sheet_window.h"

namespace {

using namespace korvane;

// The window of a design, its sheet window open; one for the whole run.
class OpenSheet {
 public:
  explicit OpenSheet(const BoxTexts& inputs) {
    for (std::size_t i = 0; i < inputs.size(); ++i) {
      form_.Box(kInputBoxes[i])->setText(QString::fromStdString(inputs[i]));
    }
    form_.show();
    form_.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    form_.Sheet().Action()->trigger();
    QApplication::processEvents();
  }

  SheetWindow& Window() const { return *form_.Sheet().Window(); }

  // Chooses an entry and paints the window as it then is.
  void Choose(int entry) const {
    Window().Chooser()->setCurrentIndex(entry);
    Window().repaint();
  }

  int Entry(const char* lamination) const {
    return Window().Chooser()->findText(QString::fromLatin1(lamination), Qt::MatchStartsWith);
  }

 private:
  Form1 form_;
};

const OpenSheet& WorkedExample() {
  static const OpenSheet sheet({"230", "12", "2", "50"});
  return sheet;
}

const OpenSheet& NoneFits() {
  static const OpenSheet sheet({"230", "115", "18", "60"});
  return sheet;
}

// From the proposals to one lamination; the way back is not timed.
void ChooseFromProposed(benchmark::State& state, const OpenSheet& sheet, const char* lamination) {
  const int entry = sheet.Entry(lamination);
  if (entry < 0) {
    state.SkipWithError("no such entry");
    return;
  }
  for (auto _ : state) {
    sheet.Choose(entry);
    state.PauseTiming();
    sheet.Choose(0);
    state.ResumeTiming();
  }
}

void BM_ChooseEi66(benchmark::State& state) { ChooseFromProposed(state, WorkedExample(), "EI 66"); }
BENCHMARK(BM_ChooseEi66)->Unit(benchmark::kMillisecond);

void BM_ChooseM102(benchmark::State& state) {
  ChooseFromProposed(state, WorkedExample(), "M 102 a,b");
}
BENCHMARK(BM_ChooseM102)->Unit(benchmark::kMillisecond);

void BM_ChooseEi150WhereNoneFits(benchmark::State& state) {
  ChooseFromProposed(state, NoneFits(), "EI 150");
}
BENCHMARK(BM_ChooseEi150WhereNoneFits)->Unit(benchmark::kMillisecond);

// Back to the proposals, two drawings, from one lamination.
void BM_ChooseProposed(benchmark::State& state) {
  const OpenSheet& sheet = WorkedExample();
  const int other = sheet.Entry("EI 66");
  for (auto _ : state) {
    sheet.Choose(0);
    state.PauseTiming();
    sheet.Choose(other);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ChooseProposed)->Unit(benchmark::kMillisecond);

// Every entry in turn, as the arrow keys go through the list.
void BM_ChooseEveryEntryInTurn(benchmark::State& state) {
  const OpenSheet& sheet = WorkedExample();
  const int entries = sheet.Window().Chooser()->count();
  int next = 0;
  for (auto _ : state) {
    next = (next + 1) % entries;
    sheet.Choose(next);
  }
}
BENCHMARK(BM_ChooseEveryEntryInTurn)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
