// Renders the main window after the worked example (230 V, 12 V, 2 A, 50 Hz,
// Enter) into a PNG file, and the winding sheet window that Ctrl+P opens then
// into a second, without a screen: run it with QT_QPA_PLATFORM=offscreen.
#include <cstdio>

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPixmap>
#include <QTimer>

#include "gui/main_window/main_window.h"
#include "gui/main_window/sheet_action.h"
#include "gui/sheet/sheet_window.h"

namespace {

// Lets the start-up timers run, as they would before anyone types.
void Settle() {
  QEventLoop loop;
  QTimer::singleShot(50, &loop, &QEventLoop::quit);
  loop.exec();
}

void PressEnter(QWidget* widget) {
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &press);
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &release);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: korvane_screenshot FILE.png [SHEET.png]\n");
    return 2;
  }
  QApplication app(argc, argv);
  korvane::Form1 form;
  form.show();
  Settle();
  const korvane::BoxTexts inputs{"230", "12", "2", "50"};
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    form.Box(korvane::kInputBoxes[i])->setText(QString::fromStdString(inputs[i]));
  }
  form.Box(korvane::InputBox::Text4)->setFocus();
  PressEnter(form.Box(korvane::InputBox::Text4));
  Settle();
  if (!form.DesignArea()->grab().save(QString::fromLocal8Bit(argv[1]), "PNG")) {
    std::fprintf(stderr, "korvane_screenshot: cannot write %s\n", argv[1]);
    return 1;
  }
  if (argc == 3) {
    form.Sheet().Action()->trigger();
    Settle();
    QWidget* sheet = form.Sheet().Window();
    if (sheet == nullptr || !sheet->grab().save(QString::fromLocal8Bit(argv[2]), "PNG")) {
      std::fprintf(stderr, "korvane_screenshot: cannot write %s\n", argv[2]);
      return 1;
    }
  }
  return 0;
}
