/*
 * Paints a winding sheet on a single page, with the drawings in rows at the top and the text below
 * them. PaintSheetPage measures the text, places the drawings at 1:1 and places them again at 1:2
 * if both do not fit, then paints with the scale it settled on. SheetPdf and PrintSheet differ in
 * the device they begin and end; each gives that routine the printable area and the device units
 * per millimetre. The drawings keep their full-size coordinates, and the painter's scale does the
 * shrinking.
 */
#include "gui/sheet_painter.h"

#include <algorithm>

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include "window/sheet_text.h"

namespace korvane {
namespace {

constexpr double kMmPerInch = 25.4;
constexpr double kPointsPerInch = 72;
// Between the drawings and the text, and between two drawings, mm of paper.
constexpr double kGapMm = 4;
constexpr double kPageMarginMm = 12;
constexpr int kPdfResolution = 300;
constexpr double kTextPoints = 7.5;
const QString kTextFontFamily = QStringLiteral("DejaVu Sans Mono");

QColor Colour(Ink ink) {
  const InkColour c = ColourOf(ink);
  return QColor(c.red, c.green, c.blue);
}

// A font whose em is sizeMm in the painter's mm units, on this device.
QFont DrawingFont(const QPaintDevice& device, double sizeMm, bool bold) {
  QFont font(
      QString::fromUtf8(kSheetFontFamily.data(), static_cast<qsizetype>(kSheetFontFamily.size())));
  // Cancels the device's points-to-pixels step, leaving an em of sizeMm painter units: at 96 dpi,
  // 4 mm becomes 4 * 72 / 96 = 3 points, which is 4 units again before the painter's scale.
  font.setPointSizeF(sizeMm * kPointsPerInch / device.logicalDpiY());
  font.setBold(bold);
  // No ligatures: "fill" stays four letters for whoever searches the PDF.
  font.setStyleStrategy(QFont::PreferNoShaping);
  return font;
}

void PaintText(QPainter& painter, const DrawnText& t) {
  const QFont font = DrawingFont(*painter.device(), t.sizeMm, t.bold);
  const std::string_view label = t.text.View();
  const QString text = QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size()));
  const double width = QFontMetricsF(font, painter.device()).horizontalAdvance(text);
  // Text starts at its anchor unless told otherwise: a label 10 mm wide is shifted by -5 for
  // Middle and by -10 for End.
  double dx = 0;
  if (t.anchor == Anchor::Middle) dx = -width / 2;
  if (t.anchor == Anchor::End) dx = -width;
  painter.save();
  painter.setFont(font);
  painter.setPen(Colour(t.ink));
  // The origin moves to the anchor first, so a vertical label turns about that point and dx
  // follows its baseline.
  painter.translate(t.x, t.y);
  if (t.vertical) painter.rotate(-90);
  painter.drawText(QPointF(dx, 0), text);
  painter.restore();
}

void PaintRect(QPainter& painter, const DrawnRect& r) {
  painter.setBrush(Colour(r.fill));
  if (r.outlined) {
    QPen pen(Colour(Ink::Line), kOutlineWidthMm);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
  } else {
    // Without this, the pen left by an earlier shape would outline the rectangle.
    painter.setPen(Qt::NoPen);
  }
  painter.drawRect(QRectF(r.x, r.y, r.width, r.height));
}

void PaintLine(QPainter& painter, const DrawnLine& l) {
  QPen pen(Colour(l.ink), l.widthMm);
  pen.setCapStyle(Qt::RoundCap);
  painter.setPen(pen);
  painter.drawLine(QPointF(l.x1, l.y1), QPointF(l.x2, l.y2));
}

QFont TextFont() {
  QFont font(kTextFontFamily);
  font.setPointSizeF(kTextPoints);
  return font;
}

// Where each drawing goes on the page at one scale, flowed in rows; and the
// height they take together, in device units.
struct DrawingPlaces {
  // One top-left corner per drawing, in the order of the drawings; PaintSheetPage relies on the
  // matching index.
  std::vector<QPointF> at;
  double height = 0;
};

DrawingPlaces PlaceDrawings(const std::vector<Drawing>& drawings, const QRectF& area,
                            double pixelsPerMm, int denominator) {
  DrawingPlaces places;
  double x = 0;
  double rowHeight = 0;
  double top = 0;
  for (const Drawing& drawing : drawings) {
    const QSizeF room = DrawingRoomMm(drawing, denominator) * pixelsPerMm;
    // The x > 0 test leaves a drawing wider than the area at the start of its row instead of
    // breaking again. At 10 units per millimetre and a width of 1000, rooms of 600 by 300 and 500
    // by 200 do not fit side by side, so the second starts at 300 + 40 = 340 and the height comes
    // to 540.
    if (x > 0 && x + room.width() > area.width()) {
      top += rowHeight + kGapMm * pixelsPerMm;
      x = 0;
      rowHeight = 0;
    }
    places.at.push_back(area.topLeft() + QPointF(x, top));
    x += room.width();
    rowHeight = std::max(rowHeight, room.height());
  }
  // Counts the last row without a gap after it, and is 0 when there are no drawings.
  places.height = top + rowHeight;
  return places;
}

constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

}  // namespace

QSizeF DrawingRoomMm(const Drawing& drawing, int denominator) {
  // The caption's room is divided too, because PaintDrawing paints the caption under the same
  // reduced scale.
  return QSizeF(drawing.widthMm, drawing.heightMm + kScaleCaptionRoomMm) / denominator;
}

void PaintDrawing(QPainter& painter, const Drawing& drawing, QPointF at, double pixelsPerMm,
                  int denominator) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.translate(at);
  // At 300 dpi a millimetre is about 11.81 units, so at 1:2 each millimetre of the drawing gets
  // about 5.9.
  const double scale = pixelsPerMm / denominator;
  painter.scale(scale, scale);
  for (const DrawnRect& r : drawing.rects) PaintRect(painter, r);
  for (const DrawnLine& l : drawing.lines) PaintLine(painter, l);
  for (const DrawnText& t : drawing.texts) PaintText(painter, t);
  PaintText(painter, ScaleCaption(drawing, denominator));
  painter.restore();
}

int PaintSheetPage(QPainter& painter, const QRectF& area, double pixelsPerMm,
                   const SheetContent& sheet) {
  const QFont font = TextFont();
  const QFontMetricsF metrics(font, painter.device());
  const double gap = kGapMm * pixelsPerMm;
  const QRectF textRoom(0, 0, area.width(), area.height());
  // Uses the flags and width of the final drawText, so the text wraps the same way when it is
  // painted.
  const double textHeight = metrics.boundingRect(textRoom, kTextFlags, sheet.text).height();
  int denominator = 1;
  DrawingPlaces places = PlaceDrawings(sheet.drawings, area, pixelsPerMm, denominator);
  if (places.height + gap + textHeight > area.height()) {
    denominator = 2;
    places = PlaceDrawings(sheet.drawings, area, pixelsPerMm, denominator);
  }
  for (std::size_t i = 0; i < sheet.drawings.size(); ++i) {
    PaintDrawing(painter, sheet.drawings[i], places.at[i], pixelsPerMm, denominator);
  }
  painter.setFont(font);
  painter.setPen(Qt::black);
  // Without drawings there is no gap either and the text starts at the top. The room left for it
  // is held at 0 or more, so drawings that fill the area do not produce a rectangle of negative
  // height.
  const double textTop = places.height > 0 ? places.height + gap : 0;
  painter.drawText(QRectF(area.left(), area.top() + textTop, area.width(),
                          std::max(0.0, area.height() - textTop)),
                   kTextFlags, sheet.text);
  return denominator;
}

PdfResult SheetPdf(const SheetContent& sheet) {
  PdfResult result;
  QBuffer buffer(&result.bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    // Declared before the painter, so it outlives it, and gone by the time the bytes are tested
    // below.
    QPdfWriter writer(&buffer);
    writer.setResolution(kPdfResolution);
    writer.setTitle(
        QString::fromUtf8(kSheetTitle.data(), static_cast<qsizetype>(kSheetTitle.size())));
    writer.setCreator(QStringLiteral("Korvane"));
    writer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                    QMarginsF(kPageMarginMm, kPageMarginMm, kPageMarginMm, kPageMarginMm),
                    QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&writer)) {
      result.failure = QStringLiteral("the PDF could not be started");
      return result;
    }
    const QRectF area = writer.pageLayout().paintRectPixels(kPdfResolution);
    // The painter's origin is already at the margin corner, so only the size of the printable area
    // is passed on, not its offset.
    PaintSheetPage(painter, QRectF(QPointF(0, 0), area.size()), kPdfResolution / kMmPerInch, sheet);
    // Ending the painter explicitly gives a result to check, which its destructor could not
    // report.
    if (!painter.end()) result.failure = QStringLiteral("the PDF could not be finished");
  }
  if (!result.failure && result.bytes.isEmpty()) {
    result.failure = QStringLiteral("the PDF came out empty");
  }
  return result;
}

bool PrintSheet(QPrinter& printer, const SheetContent& sheet) {
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  const QRectF area = printer.pageRect(QPrinter::DevicePixel);
  // The resolution is read from the printer, so the drawings keep their size in millimetres on
  // printers of different dpi.
  PaintSheetPage(painter, QRectF(QPointF(0, 0), area.size()), printer.resolution() / kMmPerInch,
                 sheet);
  return painter.end();
}

}  // namespace korvane
