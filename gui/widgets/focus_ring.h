#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QWidget>

namespace korvane {

// A solid ring just outside the widget that has the keyboard focus, in the
// colour that stands out against the window's background. The widgets
// themselves are left as they are, at rest and while they flash. The ring is
// painted onto the parent of the widget it surrounds rather than being a
// widget of its own, so assistive technology neither sees it nor hears of it
// as it comes and goes.
class FocusRing final : public QObject {
 public:
  static constexpr int kWidth = 2;

  FocusRing(QColor surroundings, QObject* parent);

  // Shows the ring around widget while it has the focus.
  void Follow(QWidget* widget);

  // The widget the ring surrounds now; none while no followed widget has
  // the focus.
  QWidget* Surrounded() const { return surrounded_; }
  // Where the ring lies, in the coordinates of the surrounded widget's parent.
  QRect Place() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Surround(QWidget* widget);
  void Leave(QWidget* widget);
  void PaintOnto(QWidget* parent, QEvent* paint);
  void RepaintPlace();

  QColor colour_;
  QPointer<QWidget> surrounded_;
  QPointer<QWidget> paintedOn_;
  QRect painted_;
};

}  // namespace korvane
