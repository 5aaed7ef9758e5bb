#include "gui/sheet/printer_chooser.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

#include "gui/files/program_settings.h"
#include "gui/files/user_file.h"

namespace korvane {
namespace {

// Before it accepts, Qt's dialog opens the file named for Print to File to
// see that it may be written: a FIFO would hold the window up until
// something read it, and a device would be opened. Such a name is refused
// before Qt sees it; any other goes on to Qt's own checks.
void RefuseWhatIsNoFile(QPrintDialog& dialog) {
  auto* buttons = dialog.findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly);
  auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
  if (buttons == nullptr || file == nullptr ||
      !QObject::disconnect(buttons, SIGNAL(accepted()), &dialog, SLOT(_q_checkFields()))) {
    return;
  }
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&dialog, file] {
    if (const std::optional<QString> refusal =
            file->isEnabled() ? NotAFileAt(file->text()) : std::nullopt) {
      QMessageBox::warning(&dialog, dialog.windowTitle(),
                           QStringLiteral("%1: %2.\nPlease choose a different file name.")
                               .arg(file->text(), *refusal));
      return;
    }
    QMetaObject::invokeMethod(&dialog, "_q_checkFields");
  });
}

// Qt offers a file named after the document in the working folder, on X11
// alone; the sheet's saves offer theirs.
void OfferFile(QPrintDialog& dialog, const QString& offeredFile) {
  if (auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("filename"))) {
    file->setText(offeredFile);
  }
}

}  // namespace

// The "..." button's file dialog is Qt's own, as every file dialog of the
// program is, and keeps no history.
bool PrintDialogChooser::Choose(QWidget* parent, QPrinter& printer, const QString& offeredFile) {
  KeepQtSettingsUnwritten();
  QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
  QPrintDialog dialog(&printer, parent);
  OfferFile(dialog, offeredFile);
  RefuseWhatIsNoFile(dialog);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace korvane
