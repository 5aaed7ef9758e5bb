#include "gui/widgets/focus_ring.h"

#include <QEvent>
#include <QPainter>
#include <QRegion>

#include "gui/widgets/colours.h"

namespace korvane {

FocusRing::FocusRing(QColor surroundings, QObject* parent)
    : QObject(parent), colour_(ContrastingColour(surroundings)) {
  setObjectName(QStringLiteral("FocusRing"));
}

void FocusRing::Follow(QWidget* widget) {
  widget->installEventFilter(this);
  // Installing twice on one parent still filters its events once.
  if (QWidget* parent = widget->parentWidget()) parent->installEventFilter(this);
}

QRect FocusRing::Place() const {
  if (surrounded_.isNull()) return {};
  return surrounded_->geometry().adjusted(-kWidth, -kWidth, kWidth, kWidth);
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event) {
  auto* widget = static_cast<QWidget*>(watched);
  if (event->type() == QEvent::Paint && !surrounded_.isNull() &&
      widget == surrounded_->parentWidget()) {
    PaintOnto(widget, event);
    return true;
  }
  switch (event->type()) {
    case QEvent::FocusIn:
      Surround(widget);
      break;
    case QEvent::FocusOut:
    case QEvent::Hide:
      Leave(widget);
      break;
    case QEvent::Move:
    case QEvent::Resize:
      if (widget == surrounded_) RepaintPlace();
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

void FocusRing::Surround(QWidget* widget) {
  if (widget->parentWidget() == nullptr) return;
  surrounded_ = widget;
  RepaintPlace();
}

void FocusRing::Leave(QWidget* widget) {
  if (widget != surrounded_) return;
  surrounded_ = nullptr;
  RepaintPlace();
}

// Where the ring was and where it is now are painted again.
void FocusRing::RepaintPlace() {
  if (!paintedOn_.isNull()) paintedOn_->update(painted_);
  paintedOn_ = surrounded_.isNull() ? nullptr : surrounded_->parentWidget();
  painted_ = Place();
  if (!paintedOn_.isNull()) paintedOn_->update(painted_);
}

// The parent paints itself first; the ring goes over it, in the band outside
// the surrounded widget that no child covers.
void FocusRing::PaintOnto(QWidget* parent, QEvent* paint) {
  static_cast<QObject*>(parent)->event(paint);
  const QRect ring = Place();
  QPainter painter(parent);
  const QRegion band = QRegion(ring).subtracted(ring.adjusted(kWidth, kWidth, -kWidth, -kWidth));
  for (const QRect& part : band) painter.fillRect(part, colour_);
}

}  // namespace korvane
