// The floor for korvane's start-up: a plain Qt Widgets window with the same
// controls (a frame with four captions and four boxes, three buttons, as many
// hidden result labels as the program's panel has, ten lines and a timer),
// laid out the same way and opened maximized, with nothing of the program
// behind it.
#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include "bench/startup/first_paint_probe.h"
#include "window/results_panel.h"

namespace {

void AddInputs(QWidget* window) {
  auto* frame = new QGroupBox(QStringLiteral("Information"), window);
  frame->setGeometry(152, 24, 337, 201);
  for (int row = 0; row < 4; ++row) {
    auto* caption = new QLabel(QStringLiteral("Caption :"), frame);
    caption->setGeometry(24, 40 + 32 * row, 113, 25);
    caption->setFont(QFont(QStringLiteral("DejaVu Serif"), 12));
    auto* box = new QLineEdit(frame);
    box->setGeometry(176, 44 + 32 * row, 97, 19);
  }
}

void AddButtons(QWidget* window) {
  for (int row = 0; row < 3; ++row) {
    auto* button = new QPushButton(QStringLiteral("&Button"), window);
    button->setGeometry(648, 31 + 77 * row, 145, 41);
  }
}

void AddResults(QWidget* window) {
  QFont bold(QStringLiteral("DejaVu Serif"), 12);
  bold.setBold(true);
  // Three columns, as in the program's panel.
  constexpr int kLabels = static_cast<int>(korvane::ResultLabels.size());
  constexpr int kPerColumn = (kLabels + 2) / 3;
  for (int i = 0; i < kLabels; ++i) {
    auto* label = new QLabel(window);
    label->setGeometry(48 + 330 * (i / kPerColumn), 272 + 40 * (i % kPerColumn), 249, 25);
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setFont(bold);
    label->hide();
  }
  for (int i = 0; i < 10; ++i) {
    auto* line = new QFrame(window);
    line->setFrameShape(QFrame::HLine);
    line->setGeometry(0, 248 + 20 * i, 1016, 3);
    line->setVisible(i < 5);
  }
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  FirstPaintProbe probe;

  QWidget window;
  window.setWindowTitle(QStringLiteral("Minimal"));
  window.resize(1018, 738);
  AddInputs(&window);
  AddButtons(&window);
  AddResults(&window);
  QTimer timer;
  timer.start(2000);
  window.showMaximized();
  return app.exec();
}
