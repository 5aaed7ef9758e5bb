#include "gui/sheet/printer_chooser.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

#include "gui/files/program_settings.h"
#include "gui/files/user_file.h"

namespace korvane {
namespace {

// Where the dialog prints a file name: a relative one in the home folder.
QString PrintedPath(const QString& name) {
  return QDir::isRelativePath(name) ? QDir::homePath() + QDir::separator() + name : name;
}

// Asks about the name chosen for Print to File as Qt's dialog asks, but from
// what a save would meet there, without opening anything.
bool AcceptsFile(QPrintDialog& dialog, const QString& name) {
  const SaveOutlook outlook = LookBeforeSaving(PrintedPath(name));
  if (outlook.refusal) {
    QMessageBox::warning(&dialog, dialog.windowTitle(),
                         QStringLiteral("%1: %2.\nPlease choose a different file name.")
                             .arg(name, *outlook.refusal));
    return false;
  }
  return !outlook.replaces ||
         QMessageBox::question(
             &dialog, dialog.windowTitle(),
             QPrintDialog::tr("%1 already exists.\nDo you want to overwrite it?").arg(name),
             QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

// Disabled while Qt checks the rest of the dialog, and enabled again after.
class SkippedByQtsCheck {
 public:
  explicit SkippedByQtsCheck(QLineEdit& file) : file_(file) { file_.setEnabled(false); }
  ~SkippedByQtsCheck() { file_.setEnabled(true); }
  SkippedByQtsCheck(const SkippedByQtsCheck&) = delete;
  SkippedByQtsCheck& operator=(const SkippedByQtsCheck&) = delete;

 private:
  QLineEdit& file_;
};

// Before it accepts, Qt's dialog opens the file named for Print to File to
// see that it may be written: a FIFO would hold the window up until
// something read it, a device would be opened, and a name that leads
// nowhere is made and then removed, so that a dangling symbolic link is
// lost and an empty file is left where it led. The program checks the name
// itself instead, and Qt's check, which skips the name of a disabled file
// box, sees to the rest of the dialog.
void CheckFileBeforeQt(QPrintDialog& dialog) {
  auto* buttons = dialog.findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly);
  auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
  if (buttons == nullptr || file == nullptr ||
      !QObject::disconnect(buttons, SIGNAL(accepted()), &dialog, SLOT(_q_checkFields()))) {
    return;
  }
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&dialog, file] {
    if (!file->isEnabled()) {
      QMetaObject::invokeMethod(&dialog, "_q_checkFields");
      return;
    }
    if (!AcceptsFile(dialog, file->text())) return;
    const SkippedByQtsCheck skipped(*file);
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
  CheckFileBeforeQt(dialog);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace korvane
