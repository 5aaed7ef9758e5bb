#include "gui/files/file_chooser.h"

#include <QFileDialog>

#include "gui/files/program_settings.h"

namespace korvane {
namespace {

// The kind of file the dialog offers follows the suggested name.
QString FilterFor(const QString& suggested) {
  if (suggested.endsWith(QStringLiteral(".pdf"))) {
    return QStringLiteral("PDF documents (*.pdf);;All files (*)");
  }
  if (suggested.endsWith(QStringLiteral(".svg"))) {
    return QStringLiteral("SVG images (*.svg);;All files (*)");
  }
  return QStringLiteral("Text files (*.txt);;All files (*)");
}

}  // namespace

// Qt's own dialog, the same on every desktop; it keeps nothing once closed.
// The window manager need not hand the keyboard back to the window once
// the dialog has gone, so the window asks for it.
QString FileDialogChooser::SaveFileName(QWidget* parent, const QString& title,
                                        const QString& suggested) {
  KeepQtSettingsUnwritten();
  QString path = QFileDialog::getSaveFileName(parent, title, suggested, FilterFor(suggested),
                                              nullptr, QFileDialog::DontUseNativeDialog);
  if (parent != nullptr) parent->window()->activateWindow();
  return path;
}

QString FileDialogChooser::OpenFileName(QWidget* parent, const QString& title,
                                        const QString& folder) {
  KeepQtSettingsUnwritten();
  QString path = QFileDialog::getOpenFileName(parent, title, folder, FilterFor(QString()), nullptr,
                                              QFileDialog::DontUseNativeDialog);
  if (parent != nullptr) parent->window()->activateWindow();
  return path;
}

}  // namespace korvane
