#pragma once

namespace korvane {

inline constexpr const char* kNoDisplayMessage =
    "korvane: cannot open a display; set DISPLAY or QT_QPA_PLATFORM";

// True when the environment names a display or a Qt platform to try.
bool DisplayNamed();

// While the application object is being built, Qt's messages are held back;
// a fatal one (no platform could be opened) ends the program with
// kNoDisplayMessage and status 1 instead of an abort. Release passes the held
// messages on and restores Qt's own handler.
void HoldStartupMessages();
void ReleaseStartupMessages();

}  // namespace korvane
