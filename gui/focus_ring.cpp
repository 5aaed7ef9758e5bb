#include "gui/focus_ring.h"

#include <algorithm>
#include <cmath>

#include <QEvent>
#include <QPainter>
#include <QRegion>

namespace korvane {
namespace {

double Linear(double channel) {
  return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double RelativeLuminance(QColor colour) {
  const QColor rgb = colour.toRgb();
  return 0.2126 * Linear(rgb.redF()) + 0.7152 * Linear(rgb.greenF()) +
         0.0722 * Linear(rgb.blueF());
}

}  // namespace

double ContrastRatio(QColor a, QColor b) {
  const double la = RelativeLuminance(a);
  const double lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ContrastingColour(QColor background) {
  const QColor black(0, 0, 0);
  const QColor white(255, 255, 255);
  return ContrastRatio(black, background) >= ContrastRatio(white, background) ? black : white;
}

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
  if (parentWidget() != widget->parentWidget()) {
    setParent(widget->parentWidget());
  }
  surrounded_ = widget;
  setGeometry(widget->geometry().adjusted(-kWidth, -kWidth, kWidth, kWidth));
  raise();
  show();
}

void FocusRing::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRegion ring = QRegion(rect()).subtracted(rect().adjusted(kWidth, kWidth, -kWidth, -kWidth));
  for (const QRect& band : ring) painter.fillRect(band, colour_);
}

}  // namespace korvane
