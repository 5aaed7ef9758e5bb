#include "gui/files/program_settings.h"

#include <sys/stat.h>

#include <cerrno>

#include <QByteArrayView>
#include <QDir>
#include <QFile>
#include <QSettings>

#include "gui/files/file_place.h"
#include "gui/files/file_reader.h"
#include "gui/files/settings_text.h"
#include "gui/files/user_file.h"

namespace korvane {
namespace {

constexpr QByteArrayView kSection = "SaveDesignAs";
constexpr QByteArrayView kLastSaveFolder = "lastFolder";
// Far more than one setting takes; a file beyond it is none of the program's.
constexpr qsizetype kLargestSettingsFile = qsizetype{64} * 1024;

// The variable's value where it is an absolute path, as the XDG base
// directory rules want; relative ones are ignored.
QString AbsolutePathIn(const char* variable) {
  const QString value = qEnvironmentVariable(variable);
  return value.startsWith(u'/') ? value : QString();
}

QString ConfigurationFolder() {
  QString configuration = AbsolutePathIn("XDG_CONFIG_HOME");
  if (!configuration.isEmpty()) return configuration;
  const QString home = AbsolutePathIn("HOME");
  return home.isEmpty() ? QString() : home + QStringLiteral("/.config");
}

// The settings file's text, empty where there is none yet.
FileRead ReadSettingsFile(const QString& path) {
  FileRead file = ReadRegularFile(path, kLargestSettingsFile);
  return file.missing ? FileRead{} : file;
}

// The configuration folder and the program's folder in it, where missing,
// as the XDG rules make them: for the user alone.
std::optional<QString> MakeFolders() {
  const QString configuration = ConfigurationFolder();
  for (const QString& folder : {configuration, configuration + QStringLiteral("/korvane")}) {
    if (mkdir(QFile::encodeName(folder).constData(), 0700) != 0 && errno != EEXIST) {
      return Reason(errno);
    }
  }
  return std::nullopt;
}

QString CannotWrite(const QString& path, const QString& reason) {
  return QStringLiteral("korvane: cannot write %1: %2").arg(path, reason);
}

}  // namespace

QString SettingsFilePath() {
  const QString folder = ConfigurationFolder();
  return folder.isEmpty() ? QString() : folder + QStringLiteral("/korvane/korvane.conf");
}

QString StartingFolder() {
  const QString home = AbsolutePathIn("HOME");
  return home.isEmpty() ? QDir::currentPath() : home;
}

RememberedFolder LastSaveFolder() {
  const QString path = SettingsFilePath();
  if (path.isEmpty()) return {};
  const FileRead file = ReadSettingsFile(path);
  if (file.problem) {
    return {{}, QStringLiteral("korvane: cannot read %1: %2").arg(path, *file.problem)};
  }
  const SettingsText settings(file.bytes);
  RememberedFolder remembered{settings.Value(kSection, kLastSaveFolder).value_or(QString()), {}};
  if (const int line = settings.FirstStrangeLine()) {
    remembered.problem = QStringLiteral(
                             "korvane: %1: line %2 is neither a section, a setting nor a "
                             "comment, and is left as it is")
                             .arg(path)
                             .arg(line);
  }
  return remembered;
}

std::optional<QString> RememberSaveFolder(const QString& folder) {
  const QString path = SettingsFilePath();
  if (path.isEmpty()) return std::nullopt;
  const FileRead file = ReadSettingsFile(path);
  // What cannot be read cannot be kept, so the file is left as it is.
  if (file.problem) {
    return QStringLiteral(
               "korvane: cannot read %1 (%2), so the folder saved into is not "
               "remembered")
        .arg(path, *file.problem);
  }
  SettingsText settings(file.bytes);
  if (settings.Value(kSection, kLastSaveFolder) == folder) return std::nullopt;
  settings.SetValue(kSection, kLastSaveFolder, folder);
  if (const std::optional<QString> failure = MakeFolders()) return CannotWrite(path, *failure);
  if (const std::optional<QString> failure = SaveUserFile(path, settings.Text())) {
    return CannotWrite(path, *failure);
  }
  return std::nullopt;
}

// /dev/null is no folder, so nothing can be made or found inside it, by root
// either.
void KeepQtSettingsUnwritten() {
  const QString nowhere = QStringLiteral("/dev/null");
  for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
    QSettings::setPath(format, QSettings::UserScope, nowhere);
  }
}

}  // namespace korvane
