/*
 * Turns a line laid out in twips into a child widget just large enough for its stroke, and paints
 * it there. The ends are converted to pixels once and kept in the parent's coordinates, so
 * painting first shifts them by the widget's own position. A wide line across or down is filled as
 * a rectangle, any other is drawn with a pen.
 */
#include "gui/widgets/line_widget.h"

#include <algorithm>

#include <QPainter>

#include "gui/widgets/twips.h"

namespace korvane {

LineWidget::LineWidget(QWidget* parent, const LinePlace& place, QColor colour, int penWidth)
    : QWidget(parent),
      line_(TwipPoint(place.from.x(), place.from.y()), TwipPoint(place.to.x(), place.to.y())),
      colour_(colour),
      penWidth_(penWidth) {
  setObjectName(QString::fromLatin1(place.name));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  const int margin = penWidth / 2 + 1;
  setGeometry(Ends().adjusted(-margin, -margin, margin, margin));
}

QRect LineWidget::Ends() const {
  return {QPoint(std::min(line_.x1(), line_.x2()), std::min(line_.y1(), line_.y2())),
          QPoint(std::max(line_.x1(), line_.x2()), std::max(line_.y1(), line_.y2()))};
}

QRect LineWidget::Band() const {
  const QRect ends = Ends();
  // An even width puts the odd pixel below or to the right: width 4 gives 1 before and 2 after.
  const int before = (penWidth_ - 1) / 2;
  const int after = penWidth_ - 1 - before;
  return line_.dy() == 0 ? ends.adjusted(0, -before, 0, after)
                         : ends.adjusted(-before, 0, after, 0);
}

void LineWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QLine line = line_.translated(-pos());
  if (penWidth_ > 1 && (line.dx() == 0 || line.dy() == 0)) {
    // A wide straight line across or down: whole pixels from end to end.
    painter.fillRect(Band().translated(-pos()), colour_);
    return;
  }
  painter.setPen(QPen(colour_, penWidth_, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(line);
}

}  // namespace korvane
