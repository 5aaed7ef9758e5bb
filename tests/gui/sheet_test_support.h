#pragma once

#include <optional>

#include <QMarginsF>
#include <QPageSize>
#include <QString>
#include <QStringList>

#include "gui/sheet/printer_chooser.h"

class QComboBox;
class QWidget;

namespace korvane {
class Form1;
class SheetWindow;
}  // namespace korvane

namespace korvane::testing {

// What tests of the winding sheet window share.

// A printer that prints into a PDF file, on the page size given, with the
// margins given or else the printer's own; an empty path is a cancelled
// dialog.
class FilePrinterChooser final : public PrinterChooser {
 public:
  bool Choose(QWidget* parent, QPrinter& printer, const QString& offeredFile) override;

  QString path;
  QPageSize::PageSizeId pageSize = QPageSize::A4;
  std::optional<QMarginsF> marginsMm;
  int asked = 0;
  QString offered;  // the file last offered
};

// What a program prints on standard output; empty when it cannot run.
QString RunProgram(const QString& program, const QStringList& arguments);

// The sheet window of the program once it has opened and shows; none when
// it did not come.
SheetWindow* OpenedSheet(const Form1& form);

// With no window manager on a loaded machine the main window can still be
// taking the keyboard, asked for as it opened, after the sheet window took
// it: the window asks again then. One try each, for QTRY_VERIFY.
bool HoldsTheKeyboard(QWidget& window);
bool TakesTheFocus(QWidget& window, QWidget& widget);

// The chooser's entry of a lamination ("EI 66 (area fill 0.5361)"), -1 for none.
int EntryOf(const QComboBox* chooser, const QString& lamination);

}  // namespace korvane::testing
