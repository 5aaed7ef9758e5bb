/*
 * Reads and writes one value in the program's own settings file, opened by its path afresh on each
 * call.
 */
#include "gui/program_settings.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace korvane {
namespace {

const QString kLastSaveFolder = QStringLiteral("SaveDesignAs/lastFolder");

}  // namespace

QString SettingsFilePath() {
  return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
      .filePath(QStringLiteral("korvane/korvane.conf"));
}

QString LastSaveFolder() {
  const QSettings settings(SettingsFilePath(), QSettings::IniFormat);
  return settings.value(kLastSaveFolder).toString();
}

bool RememberSaveFolder(const QString& folder) {
  QSettings settings(SettingsFilePath(), QSettings::IniFormat);
  // An unchanged folder counts as remembered without touching the file.
  if (settings.value(kLastSaveFolder).toString() == folder) return true;
  settings.setValue(kLastSaveFolder, folder);
  // Forces the write now; without it status() could not yet report a failed write.
  settings.sync();
  return settings.status() == QSettings::NoError;
}

// /dev/null is no folder, so nothing can be made or found inside it, by root
// either.
void KeepQtSettingsUnwritten() {
  const QString nowhere = QStringLiteral("/dev/null");
  for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
    // Affects settings objects opened by format and scope, not those given a file path, as above.
    QSettings::setPath(format, QSettings::UserScope, nowhere);
  }
}

}  // namespace korvane
