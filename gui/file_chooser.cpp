/*
 * Asks for a save path in Qt's file dialog; the result is a null string if the user cancels.
 */
#include "gui/file_chooser.h"

#include <QFileDialog>

namespace korvane {

QString FileDialogChooser::SaveFileName(QWidget* parent, const QString& title,
                                        const QString& suggested) {
  return QFileDialog::getSaveFileName(parent, title, suggested,
                                      QStringLiteral("Text files (*.txt);;All files (*)"));
}

}  // namespace korvane
