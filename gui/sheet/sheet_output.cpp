/*
 * Carries a finished sheet out of the window: to a printer, into a PDF or SVG file, or onto the
 * clipboard. Both saves make the whole file in memory, then share one path that asks for a name,
 * writes the bytes and remembers the folder. Printing asks through the printer chooser, whose
 * answer decides between a printer and a file. Backing out of a dialog ends the action without a
 * message.
 */
#include "gui/sheet/sheet_output.h"

#include <optional>
#include <string>

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QPrinter>

#include "gui/files/file_chooser.h"
#include "gui/files/print_to_file.h"
#include "gui/files/program_settings.h"
#include "gui/files/user_file.h"
#include "gui/sheet/printer_chooser.h"
#include "gui/sheet/sheet_painter.h"
#include "gui/widgets/message_presenter.h"
#include "gui/widgets/qt_text.h"
#include "window/sheet_file_name.h"
#include "window/sheet_svg.h"
#include "window/sheet_text.h"

namespace korvane {
namespace {

// Where a dialog first offers to put a file of the sheet: the folder every
// file dialog starts in, under a name of the design.
QString OfferedPath(const SheetContent& sheet, std::string_view extension) {
  return QDir(SaveDialogFolder())
      .filePath(ToQString(SheetFileName(sheet.inputs, sheet.figures, extension)));
}

}  // namespace

void SheetOutput::Print(QWidget* from, const SheetContent& sheet) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(ToQString(kSheetTitle));
  if (!dialogs_.printers.Choose(from, printer, OfferedPath(sheet, "pdf"))) return;
  const auto print = [&sheet](QPrinter& on) { return PrintSheet(on, sheet); };
  const QString file = printer.outputFileName();
  // The output file name is empty unless the user chose to print to a file. PrintIntoFile gets the
  // same print function and gives a reason only on failure.
  if (file.isEmpty()) {
    if (!print(printer)) {
      Report(from, "Print Error", QStringLiteral("The winding sheet could not be printed."));
    }
  } else if (const std::optional<QString> reason = PrintIntoFile(printer, print)) {
    Report(from, "Print Error",
           QStringLiteral("The winding sheet could not be printed to %1: %2")
               .arg(QDir::toNativeSeparators(file), *reason));
  }
}

void SheetOutput::SavePdf(QWidget* from, const SheetContent& sheet) {
  // The PDF is made before a name is asked for, so a sheet that cannot be made never brings up the
  // file dialog.
  const PdfResult pdf = SheetPdf(sheet);
  if (pdf.failure) {
    Report(from, "Save Error",
           QStringLiteral("The winding sheet could not be made: %1").arg(*pdf.failure));
    return;
  }
  Save(from, QStringLiteral("Save PDF"), OfferedPath(sheet, "pdf"), pdf.bytes);
}

void SheetOutput::SaveSvg(QWidget* from, const SheetContent& sheet) {
  const std::string svg = SheetSvg(sheet.drawings, sheet.text.toStdString());
  Save(from, QStringLiteral("Save SVG"), OfferedPath(sheet, "svg"),
       QByteArray(svg.data(), static_cast<qsizetype>(svg.size())));
}

void SheetOutput::Copy(const SheetContent& sheet) {
  QGuiApplication::clipboard()->setText(sheet.text);
}

void SheetOutput::Save(QWidget* from, const QString& title, const QString& offered,
                       const QByteArray& bytes) {
  const QString path = dialogs_.files.SaveFileName(from, title, offered);
  // Without a path nothing is written, and the remembered folder stays as it was.
  if (path.isEmpty()) return;
  if (const std::optional<QString> reason = SaveUserFile(path, bytes)) {
    Report(from, "Save Error",
           QStringLiteral("The winding sheet could not be saved to %1: %2")
               .arg(QDir::toNativeSeparators(path), *reason));
    return;
  }
  // The sheet is saved; only the next dialog's starting folder is lost.
  if (const std::optional<QString> problem = RememberSaveFolder(path)) {
    qWarning("%s", qPrintable(*problem));
  }
}

void SheetOutput::Report(QWidget* from, const char* title, const QString& text) {
  // Kept in a local, so that the text lives until Present returns even if Message only refers to
  // it.
  const std::string line = text.toStdString();
  dialogs_.messages.Present(from, Message{title, line, MessageButtons::Ok});
}

}  // namespace korvane
