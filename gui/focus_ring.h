#pragma once

#include <QColor>
#include <QWidget>

namespace korvane {

// A solid ring just outside the widget that has the keyboard focus, in the
// colour that stands out against the window's background: the style draws its
// own focus marks in the highlight colour, which is the window's colour here. The widgets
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
