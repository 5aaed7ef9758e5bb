#pragma once

#include <QWidget>

class QTimer;

namespace korvane {

// The closing window: borderless, out of the taskbar, it shows the program's
// name over two green arrows and ends the program ten seconds after it opens.
// It takes no input.
class Form2 final : public QWidget {
 public:
  Form2();

  // Shows the window and starts its ten seconds.
  void Start();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void AddLabels();

  QTimer* timer1_;
};

}  // namespace korvane
