#pragma once

#include <QString>

namespace korvane {

// The program's own settings file, korvane/korvane.conf in the user's
// configuration folder (~/.config unless XDG_CONFIG_HOME names another). It
// holds one thing: the folder a design was last saved into. It is read when
// Save Design As asks for a file and written only when a design is saved.
QString SettingsFilePath();

// The folder a design was last saved into; empty when none is known.
QString LastSaveFolder();
// Remembers folder for the next Save Design As; false when the settings file
// could not be written.
bool RememberSaveFolder(const QString& folder);

// The file dialog keeps its own history and shortcuts in a settings file
// shared by every Qt program, and writes it whenever a dialog goes, saved or
// not. From this call on, Qt's shared user settings are neither read nor
// written by this process; the program's own settings are not affected.
void KeepQtSettingsUnwritten();

}  // namespace korvane
