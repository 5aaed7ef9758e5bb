/*
 * Lets the user set up the given printer in Qt's modal print dialog; false means cancelled.
 */
#include "gui/printer_chooser.h"

#include <QPrintDialog>
#include <QPrinter>

namespace korvane {

bool PrintDialogChooser::Choose(QWidget* parent, QPrinter& printer) {
  QPrintDialog dialog(&printer, parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace korvane
