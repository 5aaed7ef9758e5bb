#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include "gui/sheet/sheet_content.h"
#include "window/sheet_drawing.h"

class QPageLayout;
class QPainter;
class QPrinter;

namespace korvane {

// Paints the sheet's drawings and text with QPainter, for the screen, the
// printer and PDF.

// The room a drawing takes with its scale caption, mm of paper.
QSizeF DrawingRoomMm(const Drawing& drawing);

// Paints drawing as it is laid out, with its top-left corner at `at` (device
// units), pixelsPerMm device units to the millimetre of paper, and its scale
// caption under it.
void PaintDrawing(QPainter& painter, const Drawing& drawing, QPointF at, double pixelsPerMm);

// Where the drawings go on a page, at one scale: flowed in rows from the
// area's top-left corner, kSheetGapMm between two rows.
struct SheetLayout {
  struct Row {
    std::size_t first;  // the drawings first to end - 1
    std::size_t end;
    double heightMm;
  };
  int denominator = 1;
  std::vector<Drawing> drawings;  // laid out at 1:denominator
  std::vector<double> leftMm;     // each drawing's left edge, from the area's
  std::vector<Row> rows;

  // The rows together, with the gaps between them, mm.
  double HeightMm() const;
};

// Between the drawings and the text, and between two rows, mm of paper.
inline constexpr double kSheetGapMm = 4;
inline constexpr double kMmPerInch = 25.4;
// Between the paper's edges and the sheet, on paper and in a PDF alike.
inline constexpr double kSheetPageMarginMm = 12;

// Lays the drawings out for pages whose printable area is areaMm: at 1:1 when
// they and the text, textHeightMm high, fit on one page together, else at 1:2.
SheetLayout LayOutSheet(const SheetContent& sheet, QSizeF areaMm, double textHeightMm);

// Paints the sheet on pages whose printable area is area (device units): the
// drawings in rows, then the text. What does not fit on a page goes on to
// the next, which nextPage starts (false: it could not). Returns the
// denominator of the drawings, or nothing when a page could not be started.
std::optional<int> PaintSheetPages(QPainter& painter, const QRectF& area, double pixelsPerMm,
                                   const SheetContent& sheet,
                                   const std::function<bool()>& nextPage);

// Where the sheet goes on a page of this layout, at resolution dots an inch,
// in the coordinates of a painter on it (whose origin is the printable
// area's corner): kSheetPageMarginMm from every edge of the paper, and never
// where the device cannot print or the user left a wider margin.
QRectF SheetArea(const QPageLayout& layout, int resolution);

// The sheet as a PDF on A4 portrait, one page unless it is too long for one;
// the reason when it cannot be made.
struct PdfResult {
  QByteArray bytes;
  std::optional<QString> failure;
};
PdfResult SheetPdf(const SheetContent& sheet);

// Prints the sheet on pages of the printer's page size; false when the
// printer cannot be started or a page cannot be added.
bool PrintSheet(QPrinter& printer, const SheetContent& sheet);

}  // namespace korvane
