/*
 * Draws a group box by hand: a one-pixel outline whose top edge runs through the middle of the
 * caption. Both rectangles are worked out afresh from the font, title and size, so painting
 * follows any change in them.
 */
#include "gui/widgets/caption_frame.h"

#include <QPainter>

#include "gui/widgets/colours.h"

namespace korvane {
namespace {

constexpr int kCaptionIndent = 8;
constexpr int kCaptionPadding = 2;

}  // namespace

CaptionFrame::CaptionFrame(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {}

QRect CaptionFrame::CaptionRect() const {
  const QFontMetrics metrics = fontMetrics();
  const int width = metrics.horizontalAdvance(title()) + 2 * kCaptionPadding;
  return {kCaptionIndent, 0, width, metrics.height()};
}

// With a caption 16 pixels high, rows 0 to 15, the integer centre is 7, so the outline starts at
// row 7 and ends on the widget's last row.
QRect CaptionFrame::OutlineRect() const {
  const int top = CaptionRect().center().y();
  return {0, top, width(), height() - top};
}

void CaptionFrame::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect outline = OutlineRect();
  const QColor colour = ContrastingColour(palette().color(QPalette::Window));
  // Four one-pixel bands, drawn as rectangles so every edge is a whole pixel.
  painter.fillRect(outline.left(), outline.top(), outline.width(), 1, colour);
  painter.fillRect(outline.left(), outline.bottom(), outline.width(), 1, colour);
  painter.fillRect(outline.left(), outline.top(), 1, outline.height(), colour);
  painter.fillRect(outline.right(), outline.top(), 1, outline.height(), colour);
  const QRect caption = CaptionRect();
  // Filled after the outline, this makes the gap in the top line; the text must come last.
  painter.fillRect(caption, palette().color(QPalette::Window));
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(caption, Qt::AlignCenter | Qt::TextSingleLine, title());
}

}  // namespace korvane
