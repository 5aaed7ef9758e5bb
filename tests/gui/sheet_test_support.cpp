/*
 * Opens, focuses and reads the winding sheet window for tests, and answers its print dialog. A
 * test waits in OpenedSheet until the window exists and is exposed, then passes it to
 * TakesTheFocus, which sets no focus unless HoldsTheKeyboard finds the window active. Failure is
 * returned as null, false, -1 or an empty string, and the caller judges it.
 */
#include "tests/gui/sheet_test_support.h"

#include <QApplication>
#include <QComboBox>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QTest>

#include "gui/main_window/main_window.h"
#include "gui/main_window/sheet_action.h"
#include "gui/sheet/sheet_window.h"

namespace korvane::testing {

bool FilePrinterChooser::Choose(QWidget*, QPrinter& printer, const QString& offeredFile) {
  ++asked;
  offered = offeredFile;
  // A cancelled dialog is still counted and its offer kept, but the printer stays untouched.
  if (path.isEmpty()) return false;
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path);
  printer.setPageSize(QPageSize(pageSize));
  if (marginsMm) printer.setPageMargins(*marginsMm, QPageLayout::Millimeter);
  return true;
}

QString RunProgram(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  // Also false for a program that never started or still runs after 30 seconds.
  if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
      process.exitCode() != 0) {
    qWarning("%s failed: %s", qPrintable(program), process.readAllStandardError().constData());
    return {};
  }
  return QString::fromUtf8(process.readAllStandardOutput());
}

SheetWindow* OpenedSheet(const Form1& form) {
  if (!QTest::qWaitFor([&form] { return form.Sheet().Window() != nullptr; })) return nullptr;
  SheetWindow* sheet = form.Sheet().Window();
  return QTest::qWaitForWindowExposed(sheet) ? sheet : nullptr;
}

bool HoldsTheKeyboard(QWidget& window) {
  if (!window.isActiveWindow()) window.activateWindow();
  return window.isActiveWindow();
}

bool TakesTheFocus(QWidget& window, QWidget& widget) {
  if (!HoldsTheKeyboard(window)) return false;
  widget.setFocus(Qt::TabFocusReason);
  return QApplication::focusWidget() == &widget;
}

int EntryOf(const QComboBox* chooser, const QString& lamination) {
  for (int i = 0; i < chooser->count(); ++i) {
    // The blank and bracket keep "EI 6" from matching "EI 66 (area fill 0.5361)".
    if (chooser->itemText(i).startsWith(lamination + QStringLiteral(" ("))) return i;
  }
  return -1;
}

}  // namespace korvane::testing
