#pragma once

#include <optional>

#include <QString>

namespace korvane {

// The program's own settings file, korvane/korvane.conf in the user's
// configuration folder: $XDG_CONFIG_HOME where that is an absolute path,
// else ~/.config. Empty where neither is usable (HOME unset, empty or not
// absolute): then nothing is remembered. It holds one setting: the folder a
// design was last saved into. It is read when Save Design As asks for a
// file and written only when a design is saved, in place of its setting's
// own line; every other line stays as it was.
QString SettingsFilePath();

// Where dialogs start before anything is remembered: the user's home folder
// ($HOME, when absolute), else the working folder.
QString StartingFolder();

// The folder a design was last saved into; empty when none is known. A
// settings file that cannot be read, or holds lines that are no settings,
// gives a line for standard error that says so.
struct RememberedFolder {
  QString folder;
  std::optional<QString> problem;
};
RememberedFolder LastSaveFolder();

// Remembers folder for the next Save Design As; a line for standard error
// when the settings file could not be read or written.
std::optional<QString> RememberSaveFolder(const QString& folder);

// The file dialog keeps its own history and shortcuts in a settings file
// shared by every Qt program, and writes it whenever a dialog goes, saved or
// not. From this call on, Qt's shared user settings are neither read nor
// written by this process; the program's own settings are not affected.
void KeepQtSettingsUnwritten();

}  // namespace korvane
