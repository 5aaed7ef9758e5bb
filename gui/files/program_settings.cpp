#include "gui/files/program_settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <QByteArrayView>
#include <QDir>
#include <QFile>
#include <QSettings>

#include "gui/files/file_place.h"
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
struct SettingsFile {
  QByteArray text;
  std::optional<QString> problem;  // why it cannot be read
};

int ReadUpTo(int fd, QByteArray& text, qsizetype most) {
  text.resize(most);
  qsizetype done = 0;
  while (done < most) {
    const ssize_t count = read(fd, text.data() + done, static_cast<std::size_t>(most - done));
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return errno;
    if (count == 0) break;
    done += count;
  }
  text.resize(done);
  return 0;
}

// Reads no more than a settings file may hold, and nothing but a regular
// file, so that neither a huge file nor a FIFO holds the program up.
SettingsFile ReadSettingsFile(const QString& path) {
  const QByteArray name = QFile::encodeName(path);
  struct stat status {};
  if (stat(name.constData(), &status) != 0) {
    return errno == ENOENT ? SettingsFile{} : SettingsFile{{}, Reason(errno)};
  }
  if (!S_ISREG(status.st_mode)) return {{}, NotARegularFile(status.st_mode)};
  const Descriptor file(open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  struct stat opened {};
  if (!file.IsOpen() || fstat(file.Get(), &opened) != 0) return {{}, Reason(errno)};
  if (!SameRegularFile(opened, status)) return {{}, NotARegularFile(opened.st_mode)};
  SettingsFile settings;
  if (const int error = ReadUpTo(file.Get(), settings.text, kLargestSettingsFile + 1)) {
    return {{}, Reason(error)};
  }
  if (settings.text.size() > kLargestSettingsFile) {
    return {{}, QStringLiteral("it is larger than %1 KiB").arg(kLargestSettingsFile / 1024)};
  }
  return settings;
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
  const SettingsFile file = ReadSettingsFile(path);
  if (file.problem) {
    return {{}, QStringLiteral("korvane: cannot read %1: %2").arg(path, *file.problem)};
  }
  const SettingsText settings(file.text);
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
  const SettingsFile file = ReadSettingsFile(path);
  // What cannot be read cannot be kept, so the file is left as it is.
  if (file.problem) {
    return QStringLiteral(
               "korvane: cannot read %1 (%2), so the folder saved into is not "
               "remembered")
        .arg(path, *file.problem);
  }
  SettingsText settings(file.text);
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
