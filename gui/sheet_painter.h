#pragma once

#include <optional>
#include <vector>

#include <QByteArray>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include "window/sheet_drawing.h"

class QPainter;
class QPrinter;

namespace korvane {

// Paints the sheet's drawings and text with QPainter, for the screen, the
// printer and PDF.

// The drawings and the text of one sheet.
struct SheetContent {
  std::vector<Drawing> drawings;
  QString text;
};

// The room a drawing takes with its scale caption, in mm of paper at 1:denominator.
QSizeF DrawingRoomMm(const Drawing& drawing, int denominator);

// Paints drawing with its top-left corner at `at` (device units) at
// 1:denominator, pixelsPerMm device units to the millimetre, with its scale
// caption under it.
void PaintDrawing(QPainter& painter, const Drawing& drawing, QPointF at, double pixelsPerMm,
                  int denominator);

// Paints the sheet on one page whose printable area is area (device units):
// the drawings in rows, then the text. The drawings are at 1:1 when they fit
// on the page together with the text, else at 1:2. Returns that denominator.
int PaintSheetPage(QPainter& painter, const QRectF& area, double pixelsPerMm,
                   const SheetContent& sheet);

// The sheet as a one-page PDF on A4 portrait; the reason when it cannot be made.
struct PdfResult {
  QByteArray bytes;
  std::optional<QString> failure;
};
PdfResult SheetPdf(const SheetContent& sheet);

// Prints the sheet on one page of the printer's page size; false when the
// printer cannot be started.
bool PrintSheet(QPrinter& printer, const SheetContent& sheet);

}  // namespace korvane
