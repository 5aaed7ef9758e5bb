/*
 * Draws a frame around whichever followed widget has the keyboard focus, as a single overlay that
 * moves from one to the next. Follow installs an event filter; the filter passes each event on and
 * calls Surround on focus, or when the surrounded widget moves or resizes. surrounded_ keeps
 * events from other widgets from hiding or moving the ring.
 */
#include "gui/focus_ring.h"

#include <QEvent>
#include <QPainter>
#include <QRegion>

#include "gui/colours.h"

namespace korvane {

FocusRing::FocusRing(QColor surroundings, QWidget* parent)
    : QWidget(parent), colour_(ContrastingColour(surroundings)) {
  setObjectName(QStringLiteral("FocusRing"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  hide();
}

void FocusRing::Follow(QWidget* widget) { widget->installEventFilter(this); }

bool FocusRing::eventFilter(QObject* watched, QEvent* event) {
  auto* widget = static_cast<QWidget*>(watched);
  switch (event->type()) {
    case QEvent::FocusIn:
      Surround(widget);
      break;
    case QEvent::FocusOut:
    case QEvent::Hide:
      if (widget == surrounded_) {
        hide();
        surrounded_ = nullptr;
      }
      break;
    case QEvent::Move:
    case QEvent::Resize:
      if (widget == surrounded_) Surround(widget);
      break;
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

void FocusRing::Surround(QWidget* widget) {
  // Geometry is in the parent's coordinates, so the ring must be the widget's sibling. setParent
  // also hides it, hence show() below.
  if (parentWidget() != widget->parentWidget()) {
    setParent(widget->parentWidget());
  }
  surrounded_ = widget;
  // A widget at (10, 20) of 100 by 30 gives a ring at (8, 18) of 104 by 34.
  setGeometry(widget->geometry().adjusted(-kWidth, -kWidth, kWidth, kWidth));
  raise();
  show();
}

void FocusRing::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRegion ring =
      QRegion(rect()).subtracted(rect().adjusted(kWidth, kWidth, -kWidth, -kWidth));
  for (const QRect& band : ring) painter.fillRect(band, colour_);
}

}  // namespace korvane
