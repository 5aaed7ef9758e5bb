/*
 * Shows one straight line as a widget of its own that lets mouse and focus pass by. The line is
 * kept in the parent's coordinates, and painting shifts it into the widget's own.
 */
#include "gui/line_widget.h"

#include <QPainter>

#include "gui/twips.h"

namespace korvane {

LineWidget::LineWidget(QWidget* parent, const LinePlace& place, QColor colour, int penWidth)
    : QWidget(parent),
      line_(TwipPoint(place.from.x(), place.from.y()), TwipPoint(place.to.x(), place.to.y())),
      colour_(colour),
      penWidth_(penWidth) {
  setObjectName(QString::fromLatin1(place.name));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  // Leaves room for half the pen and its round caps: a pen of 3 gives a margin of 2.
  const int margin = penWidth / 2 + 1;
  const QRect bounds = QRect(line_.p1(), line_.p2()).normalized();
  setGeometry(bounds.adjusted(-margin, -margin, margin, margin));
}

void LineWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing, penWidth_ > 1);
  painter.setPen(QPen(colour_, penWidth_, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(line_.translated(-pos()));
}

}  // namespace korvane
