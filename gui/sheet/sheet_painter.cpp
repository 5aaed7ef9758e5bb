/*
 * Paints a sheet through QPainter, and sets up the PDF writer or printer it goes to. The text is
 * measured first, because its height helps decide between drawings at 1:1 and at 1:2. The rows of
 * drawings and then the lines of text go down the pages through one PageFlow, which asks the
 * caller for a new page where a piece does not fit. Drawings are laid out in millimetres of paper
 * and turned into device units by pixelsPerMm; text is measured in device units from the start.
 */
#include "gui/sheet/sheet_painter.h"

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
#include <QStringList>

#include "gui/widgets/fonts.h"
#include "gui/widgets/qt_text.h"
#include "window/sheet_text.h"

namespace korvane {
namespace {

constexpr double kPointsPerInch = 72;
constexpr int kPdfResolution = 300;
constexpr double kTextPoints = 7.5;
// Shared by measuring and painting, so that a line wraps into just the height reserved for it.
constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

QColor Colour(Ink ink) {
  const InkColour c = ColourOf(ink);
  return QColor(c.red, c.green, c.blue);
}

// A font whose em is sizeMm in the painter's mm units, on this device.
QFont DrawingFont(const QPaintDevice& device, double sizeMm, bool bold) {
  QFont font(ToQString(kSheetFontFamily));
  // Qt turns points into pixels by the device's dpi, and this undoes it: 3 mm at 300 dpi gives
  // 0.72 points, which is 3 pixels, and the painter's scale makes those 3 mm. setPixelSize would
  // take whole numbers only.
  font.setPointSizeF(sizeMm * kPointsPerInch / device.logicalDpiY());
  font.setBold(bold);
  // No ligatures: "fill" stays four letters for whoever searches the PDF.
  font.setStyleStrategy(QFont::PreferNoShaping);
  return font;
}

void PaintText(QPainter& painter, const DrawnText& t) {
  const QFont font = DrawingFont(*painter.device(), t.sizeMm, t.bold);
  const QString text = ToQString(t.text.View());
  // Text is drawn from its left end, so the anchor becomes a shift by the measured width: a middle
  // anchor on text 20 mm wide starts it 10 mm earlier. The shift is applied after the rotation, so
  // in vertical text it runs along the writing.
  const double width = QFontMetricsF(font, painter.device()).horizontalAdvance(text);
  double dx = 0;
  if (t.anchor == Anchor::Middle) dx = -width / 2;
  if (t.anchor == Anchor::End) dx = -width;
  painter.save();
  painter.setFont(font);
  painter.setPen(Colour(t.ink));
  painter.translate(t.x, t.y);
  if (t.vertical) painter.rotate(-90);
  painter.drawText(QPointF(dx, 0), text);
  painter.restore();
}

void PaintRect(QPainter& painter, const DrawnRect& r) {
  painter.setBrush(Colour(r.fill));
  if (r.outlined) {
    QPen pen(Colour(Ink::Line), kOutlineWidthMm);
    // Qt's default join would bevel the corners of the outline.
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
  } else {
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

// The drawings in rows as wide as the area at most.
SheetLayout FlowInRows(std::vector<Drawing> drawings, int denominator, double widthMm) {
  SheetLayout layout;
  layout.denominator = denominator;
  layout.drawings = std::move(drawings);
  double x = 0;
  for (std::size_t i = 0; i < layout.drawings.size(); ++i) {
    const QSizeF room = DrawingRoomMm(layout.drawings[i]);
    // Rooms of 100, 80 and 60 mm in an area 186 mm wide make a row of two, 180 mm together, and a
    // row of one. A drawing wider than the area still gets a row, and runs past the right edge.
    if (layout.rows.empty() || (x > 0 && x + room.width() > widthMm)) {
      layout.rows.push_back({i, i, 0});
      x = 0;
    }
    SheetLayout::Row& row = layout.rows.back();
    row.end = i + 1;
    row.heightMm = std::max(row.heightMm, room.height());
    layout.leftMm.push_back(x);
    x += room.width();
  }
  return layout;
}

// The sheet's text a line at a time, each with the height it takes wrapped
// at the area's width.
struct TextLine {
  QString text;
  double height;
};

std::vector<TextLine> TextLines(const QString& text, const QFontMetricsF& metrics, double width) {
  QStringList lines = text.split(QLatin1Char('\n'));
  // A newline at the end of the text leaves an empty string after it, which is no line of the
  // sheet. Only that one is dropped; blank lines before it stay.
  if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
  std::vector<TextLine> measured;
  measured.reserve(static_cast<std::size_t>(lines.size()));
  // The height is as good as unlimited, so only the width makes a line wrap.
  const QRectF room(0, 0, width, 1e9);
  const double empty = metrics.lineSpacing();
  for (QString& line : lines) {
    // An empty line has nothing to measure, so it takes the font's line spacing and keeps its
    // place.
    const double height =
        line.isEmpty() ? empty : metrics.boundingRect(room, kTextFlags, line).height();
    measured.push_back({std::move(line), height});
  }
  return measured;
}

double HeightOf(const std::vector<TextLine>& lines) {
  double height = 0;
  for (const TextLine& line : lines) height += line.height;
  return height;
}

// Goes down a page from its top, starting a new one where the next piece
// does not fit below what is there; a piece taller than a page stands alone.
class PageFlow {
 public:
  PageFlow(const QRectF& area, const std::function<bool()>& nextPage)
      : area_(area), nextPage_(nextPage), top_(area.top()) {}

  // The top of room for a piece this high, or nothing when no new page came.
  std::optional<double> Room(double height) {
    // At the top of a page a piece is placed whatever its height, since a new page would give it
    // no more room. In an area 100 high, pieces of 60 and 50 go on two pages.
    if (top_ > area_.top() && top_ + height > area_.bottom()) {
      if (!nextPage_()) return std::nullopt;
      top_ = area_.top();
    }
    const double at = top_;
    top_ += height;
    return at;
  }
  // A gap is cut short at the foot of the page and never starts a page itself; the next piece
  // does, at the very top.
  void Skip(double height) { top_ = std::min(top_ + height, area_.bottom()); }

 private:
  QRectF area_;
  // Held by reference, so the function must outlive the flow.
  const std::function<bool()>& nextPage_;
  double top_;
};

}  // namespace

QSizeF DrawingRoomMm(const Drawing& drawing) {
  return {drawing.widthMm, drawing.heightMm + kScaleCaptionRoomMm};
}

void PaintDrawing(QPainter& painter, const Drawing& drawing, QPointF at, double pixelsPerMm) {
  // The helpers for rectangles and lines leave their pen and brush set; saving here keeps those
  // and the scale from the caller.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  // The corner is in device units, so the move comes before the scale, which would otherwise
  // multiply it.
  painter.translate(at);
  painter.scale(pixelsPerMm, pixelsPerMm);
  // Later shapes cover earlier ones: lines lie over the filled rectangles, and the labels over
  // both.
  for (const DrawnRect& r : drawing.rects) PaintRect(painter, r);
  for (const DrawnLine& l : drawing.lines) PaintLine(painter, l);
  for (const DrawnText& t : drawing.texts) PaintText(painter, t);
  PaintText(painter, ScaleCaption(drawing, drawing.denominator));
  painter.restore();
}

double SheetLayout::HeightMm() const {
  double height = 0;
  for (const Row& row : rows) height += row.heightMm;
  // Rows of 60 and 50 mm take 114 with the gap. The test keeps size() - 1 from wrapping round when
  // there are no rows.
  if (rows.size() > 1) height += kSheetGapMm * static_cast<double>(rows.size() - 1);
  return height;
}

SheetLayout LayOutSheet(const SheetContent& sheet, QSizeF areaMm, double textHeightMm) {
  SheetLayout layout = FlowInRows(sheet.drawings, 1, areaMm.width());
  const double gap = layout.rows.empty() ? 0 : kSheetGapMm;
  // With 273 mm of height, drawings of 150, the gap of 4 and a text of 119 just fit; a text of 120
  // brings the drawings to 1:2. That second layout is not measured again, so it may still run over
  // several pages.
  if (layout.HeightMm() + gap + textHeightMm <= areaMm.height()) return layout;
  return FlowInRows(SheetDrawings(sheet.figures, 2), 2, areaMm.width());
}

std::optional<int> PaintSheetPages(QPainter& painter, const QRectF& area, double pixelsPerMm,
                                   const SheetContent& sheet,
                                   const std::function<bool()>& nextPage) {
  const QFont font = MonospacedFont(kTextPoints);
  const QFontMetricsF metrics(font, painter.device());
  const std::vector<TextLine> lines = TextLines(sheet.text, metrics, area.width());
  const SheetLayout layout =
      LayOutSheet(sheet, area.size() / pixelsPerMm, HeightOf(lines) / pixelsPerMm);
  PageFlow flow(area, nextPage);
  for (const SheetLayout::Row& row : layout.rows) {
    const std::optional<double> top = flow.Room(row.heightMm * pixelsPerMm);
    if (!top) return std::nullopt;
    for (std::size_t i = row.first; i < row.end; ++i) {
      PaintDrawing(painter, layout.drawings[i],
                   QPointF(area.left() + layout.leftMm[i] * pixelsPerMm, *top), pixelsPerMm);
    }
    // After the last row this is the gap above the text, which LayOutSheet has counted in.
    flow.Skip(kSheetGapMm * pixelsPerMm);
  }
  painter.setFont(font);
  painter.setPen(Qt::black);
  for (const TextLine& line : lines) {
    // Each line is a piece of its own, so a long text breaks between lines and not through one.
    const std::optional<double> top = flow.Room(line.height);
    if (!top) return std::nullopt;
    painter.drawText(QRectF(area.left(), *top, area.width(), line.height), kTextFlags, line.text);
  }
  return layout.denominator;
}

QRectF SheetArea(const QPageLayout& layout, int resolution) {
  const QRectF paper = layout.fullRectPixels(resolution);
  const QRectF printable = layout.paintRectPixels(resolution);
  const double margin = kSheetPageMarginMm / kMmPerInch * resolution;
  const QRectF wanted = paper.adjusted(margin, margin, -margin, -margin);
  // At 300 dots an inch the margin is 12 / 25.4 * 300, about 142 dots. Where printing can begin 50
  // dots in, the sheet starts at 92 for the painter; where it begins 200 in, at 0.
  return wanted.intersected(printable).translated(-printable.topLeft());
}

// Callers must look at failure before bytes, since a PDF broken off may leave some behind.
PdfResult SheetPdf(const SheetContent& sheet) {
  PdfResult result;
  QBuffer buffer(&result.bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setResolution(kPdfResolution);
    writer.setTitle(ToQString(kSheetTitle));
    writer.setCreator(QStringLiteral("Korvane"));
    // The whole page: SheetArea leaves the margins.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(),
                                     QPageLayout::Millimeter));
    // Declared after the writer so that it is destroyed first, on the early return too: a painter
    // must not outlive its device.
    QPainter painter;
    if (!painter.begin(&writer)) {
      result.failure = QStringLiteral("the PDF could not be started");
      return result;
    }
    const std::optional<int> painted =
        PaintSheetPages(painter, SheetArea(writer.pageLayout(), kPdfResolution),
                        kPdfResolution / kMmPerInch, sheet, [&writer] { return writer.newPage(); });
    if (!painted) result.failure = QStringLiteral("a page of the PDF could not be started");
    // end() runs even after a page has failed, but the first reason is the one kept.
    if (!painter.end() && !result.failure) {
      result.failure = QStringLiteral("the PDF could not be finished");
    }
  }
  if (!result.failure && result.bytes.isEmpty()) {
    result.failure = QStringLiteral("the PDF came out empty");
  }
  return result;
}

bool PrintSheet(QPrinter& printer, const SheetContent& sheet) {
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  // The printer's own margins are what it cannot print, or what the user
  // chose in the print dialog: the sheet keeps clear of them, and otherwise
  // lies where it lies in a PDF.
  const std::optional<int> painted = PaintSheetPages(
      painter, SheetArea(printer.pageLayout(), printer.resolution()),
      printer.resolution() / kMmPerInch, sheet, [&printer] { return printer.newPage(); });
  // end() stands first so that it also runs when a page failed; the other way round, && would pass
  // over it.
  return painter.end() && painted.has_value();
}

}  // namespace korvane
