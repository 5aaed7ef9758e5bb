#pragma once

#include <initializer_list>
#include <optional>
#include <variant>

#include <QByteArrayView>
#include <QString>

#include "gui/files/settings_text.h"

namespace korvane {

// The program's own settings file, korvane/korvane.conf in the user's
// configuration folder: $XDG_CONFIG_HOME where that is an absolute path,
// else ~/.config. Empty where neither is usable (HOME unset, empty or not
// absolute): then nothing is remembered. It is read whenever a value is
// needed and written only when one changes, in the values' own lines; every
// other line stays as it was. It never holds more than kLargestSettingsFile.
QString SettingsFilePath();

// Far more than the program's settings take; a larger file is none of the
// program's, and is neither read nor made.
inline constexpr qsizetype kLargestSettingsFile = qsizetype{64} * 1024;

// One value of the settings file: its key in its [section].
struct SettingName {
  QByteArrayView section;
  QByteArrayView key;
};

// A value to write, as QSettings writes its kind: a text, a number in the
// fewest digits that read back to it ("12.5"), or "true" or "false".
struct Setting {
  SettingName name;
  std::variant<QString, double, bool> value;
};

// The settings file as read once: each value, or the default given where it
// has none of the kind asked for.
//   const ProgramSettings settings = ProgramSettings::Read();
//   settings.Number({"Construction", "wall"}, 1.0)  -> 1.5 after "wall=1.5"
//   settings.Flag({"Construction", "tape"}, false)  -> false without "tape="
class ProgramSettings {
 public:
  static ProgramSettings Read();

  QString Text(SettingName name, const QString& fallback) const;
  double Number(SettingName name, double fallback) const;
  bool Flag(SettingName name, bool fallback) const;

  // A line for standard error where the file could not be read (then every
  // value is its default) or holds lines that are no settings.
  const std::optional<QString>& Problem() const { return problem_; }

 private:
  explicit ProgramSettings(SettingsText text) : text_(std::move(text)) {}
  std::optional<QString> Value(SettingName name) const;

  SettingsText text_;
  std::optional<QString> problem_;
};

// Writes values into the settings file at once, each in its own line, the
// file's other lines kept; nothing is written where the file holds them
// already. A line for standard error where it could not: a file that cannot
// be read is left as it is, since what it holds would be lost, and so is
// one that would grow beyond kLargestSettingsFile.
std::optional<QString> WriteSettings(std::initializer_list<Setting> values);

// Where dialogs start before anything is remembered: the user's home folder
// ($HOME, when absolute), else the working folder.
QString StartingFolder();

// Where every file dialog starts: the folder last saved into while it is
// there, else StartingFolder(). A settings file that cannot be read, or
// holds lines that are no settings, is named in a line on standard error.
QString SaveDialogFolder();

// Remembers for every file dialog the folder of path, or path itself where it
// is a folder; a line for standard error where it could not.
std::optional<QString> RememberSaveFolder(const QString& pathOrFolder);

// The file dialog keeps its own history and shortcuts in a settings file
// shared by every Qt program, and writes it whenever a dialog goes, saved or
// not. From this call on, Qt's shared user settings are neither read nor
// written by this process; the program's own settings are not affected.
void KeepQtSettingsUnwritten();

}  // namespace korvane
