/*
 * Keeps the program's settings in one text file below the user's configuration folder.
 * ProgramSettings::Read takes a snapshot of it, whose getters give the caller's fallback where a
 * value is absent or malformed. WriteSettings does not use such a snapshot: it reads the file
 * afresh, sets the values that differ and saves the whole text through SaveUserFile. Without an
 * absolute XDG_CONFIG_HOME or HOME there is no path, and both quietly do without a file.
 */
#include "gui/files/program_settings.h"

#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include "gui/files/file_place.h"
#include "gui/files/file_reader.h"
#include "gui/files/user_file.h"

namespace korvane {
namespace {

// Files written before every dialog shared the folder hold it here.
constexpr SettingName kLastSaveFolder{"SaveDesignAs", "lastFolder"};

// The variable's value where it is an absolute path, as the XDG base
// directory rules want; relative ones are ignored.
QString AbsolutePathIn(const char* variable) {
  const QString value = qEnvironmentVariable(variable);
  return value.startsWith(u'/') ? value : QString();
}

// With only HOME=/home/ann set this gives "/home/ann/.config". An empty result means there is no
// place for settings, which callers must test before adding to it.
QString ConfigurationFolder() {
  QString configuration = AbsolutePathIn("XDG_CONFIG_HOME");
  if (!configuration.isEmpty()) return configuration;
  const QString home = AbsolutePathIn("HOME");
  return home.isEmpty() ? QString() : home + QStringLiteral("/.config");
}

// The settings file's text, empty where there is none yet.
FileRead ReadSettingsFile(const QString& path) {
  FileRead file = ReadRegularFile(path, kLargestSettingsFile);
  // Dropping the problem along with the missing flag makes a first start look like an empty file,
  // with nothing to warn of; other failures keep their problem.
  return file.missing ? FileRead{} : file;
}

// The configuration folder and the program's folder in it, where missing,
// as the XDG rules make them: for the user alone.
std::optional<QString> MakeFolders() {
  const QString configuration = ConfigurationFolder();
  // The outer folder comes first, since mkdir makes one level only. Folders above the
  // configuration folder are not made, and their absence is returned as the reason.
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

QString NumberText(double number) {
  std::array<char, 32> text{};
  // Without a precision, to_chars writes the shortest text that reads back as the same double,
  // with a point in any locale: 0.1 gives "0.1". The longest such text has 24 characters, so 32
  // are enough.
  const auto written = std::to_chars(text.begin(), text.end(), number);
  return QString::fromLatin1(text.data(), written.ptr - text.data());
}

// A setting's value as QSettings writes a value of its kind.
QString ValueText(const Setting& setting) {
  if (const auto* text = std::get_if<QString>(&setting.value)) return *text;
  if (const auto* number = std::get_if<double>(&setting.value)) return NumberText(*number);
  // std::get throws for a kind that is not bool, so a kind added to Setting needs its own branch
  // above.
  return std::get<bool>(setting.value) ? QStringLiteral("true") : QStringLiteral("false");
}

}  // namespace

QString SettingsFilePath() {
  const QString folder = ConfigurationFolder();
  return folder.isEmpty() ? QString() : folder + QStringLiteral("/korvane/korvane.conf");
}

// Always returns usable settings: after a failed read they are empty, so the getters give their
// fallbacks, and Problem() says why.
ProgramSettings ProgramSettings::Read() {
  const QString path = SettingsFilePath();
  if (path.isEmpty()) return ProgramSettings(SettingsText({}));
  const FileRead file = ReadSettingsFile(path);
  ProgramSettings settings{SettingsText(file.bytes)};
  if (file.problem) {
    settings.problem_ = QStringLiteral("korvane: cannot read %1: %2").arg(path, *file.problem);
  } else if (const int line = settings.text_.FirstStrangeLine()) {
    settings.problem_ = QStringLiteral(
                            "korvane: %1: line %2 is neither a section, a setting nor a "
                            "comment, and is left as it is")
                            .arg(path)
                            .arg(line);
  }
  return settings;
}

std::optional<QString> ProgramSettings::Value(SettingName name) const {
  return text_.Value(name.section, name.key);
}

// A key that is present with an empty value gives the empty text, not the fallback.
QString ProgramSettings::Text(SettingName name, const QString& fallback) const {
  return Value(name).value_or(fallback);
}

double ProgramSettings::Number(SettingName name, double fallback) const {
  const std::optional<QString> text = Value(name);
  if (!text) return fallback;
  const QByteArray digits = text->toLatin1();
  double number = 0;
  const auto [end, error] = std::from_chars(digits.cbegin(), digits.cend(), number);
  // The whole text must be one finite number: "12.5" gives 12.5, while "12 mm" stops early,
  // "1e999" is out of range and "inf" parses but is not finite, so these three give the fallback.
  const bool whole = error == std::errc() && end == digits.cend() && std::isfinite(number);
  return whole ? number : fallback;
}

bool ProgramSettings::Flag(SettingName name, bool fallback) const {
  const std::optional<QString> text = Value(name);
  // Only these exact spellings count; "True", "1" or an absent value gives the fallback.
  if (text == QStringLiteral("true")) return true;
  if (text == QStringLiteral("false")) return false;
  return fallback;
}

std::optional<QString> WriteSettings(std::initializer_list<Setting> values) {
  const QString path = SettingsFilePath();
  if (path.isEmpty()) return std::nullopt;
  // Read again at each write, so that what another window or an editor has changed since the start
  // is kept.
  const FileRead file = ReadSettingsFile(path);
  // Going on from here would start from empty text and save it over settings that could not be
  // read.
  if (file.problem) {
    return QStringLiteral(
               "korvane: cannot read %1 (%2), so it is left as it is and nothing "
               "new is remembered")
        .arg(path, *file.problem);
  }
  SettingsText settings(file.bytes);
  bool changed = false;
  for (const Setting& setting : values) {
    const QString text = ValueText(setting);
    // The texts are compared, not the values: "0.50" in the file differs from 0.5 and is rewritten
    // as "0.5". An absent key equals no text, so it gets added.
    if (settings.Value(setting.name.section, setting.name.key) == text) continue;
    settings.SetValue(setting.name.section, setting.name.key, text);
    changed = true;
  }
  if (!changed) return std::nullopt;
  const QByteArray text = settings.Text();
  // The reader has the same limit, so a larger file would be refused at the next start and its
  // settings lost to the program.
  if (text.size() > kLargestSettingsFile) {
    return CannotWrite(path, QStringLiteral("it would grow beyond %1 KiB, the most it may hold, "
                                            "so it is left as it is")
                                 .arg(kLargestSettingsFile / 1024));
  }
  // Left until there is something to save, so that merely running the program makes no folders.
  if (const std::optional<QString> failure = MakeFolders()) return CannotWrite(path, *failure);
  if (const std::optional<QString> failure = SaveUserFile(path, text)) {
    return CannotWrite(path, *failure);
  }
  return std::nullopt;
}

QString StartingFolder() {
  const QString home = AbsolutePathIn("HOME");
  return home.isEmpty() ? QDir::currentPath() : home;
}

QString SaveDialogFolder() {
  const ProgramSettings settings = ProgramSettings::Read();
  if (settings.Problem()) qWarning("%s", qPrintable(*settings.Problem()));
  const QString last = settings.Text(kLastSaveFolder, QString());
  // The remembered folder may have been deleted or unmounted since, so it is used only while it is
  // a folder.
  return !last.isEmpty() && QFileInfo(last).isDir() ? last : StartingFolder();
}

std::optional<QString> RememberSaveFolder(const QString& pathOrFolder) {
  const QFileInfo place(pathOrFolder);
  // absolutePath() drops the last name, which is right for "/home/ann/designs/a.txt" but would
  // turn the folder "/home/ann/designs" into "/home/ann". Both branches give an absolute path, so
  // the value does not depend on the working directory of a later run.
  const QString folder = place.isDir() ? place.absoluteFilePath() : place.absolutePath();
  return WriteSettings({{kLastSaveFolder, folder}});
}

// /dev/null is no folder, so nothing can be made or found inside it, by root
// either.
void KeepQtSettingsUnwritten() {
  const QString nowhere = QStringLiteral("/dev/null");
  // QSettings keeps one path for each format, and setPath does not reach objects that already
  // exist, so this has to run before the first QSettings is made.
  for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
    QSettings::setPath(format, QSettings::UserScope, nowhere);
  }
}

}  // namespace korvane
