#pragma once

#include <QColor>
#include <QWidget>

namespace korvane {

// The contrast ratio of two colours as the accessibility guidelines define
// it, from 1 (the same) to 21 (black on white).
double ContrastRatio(QColor a, QColor b);

// Of black and white, the one that stands out more against the background:
// it always reaches at least 4.58:1.
QColor ContrastingColour(QColor background);

// A solid ring just outside the widget that has the keyboard focus, in the
// colour that stands out against the window's background. The widgets
// themselves are left as they are, at rest and while they flash.
class FocusRing final : public QWidget {
 public:
  static constexpr int kWidth = 2;

  FocusRing(QColor surroundings, QWidget* parent);

  // Shows the ring around widget while it has the focus.
  void Follow(QWidget* widget);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void Surround(QWidget* widget);

  QColor colour_;
  QWidget* surrounded_ = nullptr;
};

}  // namespace korvane
