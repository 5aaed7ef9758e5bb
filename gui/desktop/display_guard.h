#pragma once

#include <optional>
#include <string>

#include "gui/desktop/command_line.h"

class QScreen;

namespace korvane {

// Every way korvane's start-up can fail ends with one of these lines on
// standard error and status 1, never with an abort.
inline constexpr const char* kNoDisplayMessage =
    "korvane: cannot open a display; set DISPLAY or QT_QPA_PLATFORM";
// The display named by -display or DISPLAY could not be opened; without a
// name, kNoDisplayMessage.
std::string CannotOpenDisplayMessage(const DisplayRequest& request);
// A platform named by -platform or QT_QPA_PLATFORM could not be started.
std::string CannotStartPlatformMessage(const std::string& platform);
// The platform started but offers no screen to show a window on.
std::string NoScreenMessage(const std::string& platform);
// The platform could not make the window.
std::string NoWindowMessage(const std::string& platform);

// QT_SCALE_FACTOR names a scale no window can be shown at: one that Qt
// reads as a number, but not as a finite one above zero. Known before Qt
// starts, which it would not stop.
std::optional<std::string> UnusableScaleFactorMessage();
// Why the screen Qt started with cannot show the window: there is none, or
// it has no size; or a scale set through QT_SCALE_FACTOR or
// QT_SCREEN_SCALE_FACTORS makes a pixel of the window smaller than half of
// the screen's, or leaves less than 320x240 of the window's pixels on the
// screen. Nothing when it can.
std::optional<std::string> UnusableScreenMessage(const QScreen* screen,
                                                 const std::string& platform);

// True when the command line or the environment names a display or a Qt
// platform to try.
bool DisplayNamed(const DisplayRequest& request);

// The platform Qt is asked for: -platform, else QT_QPA_PLATFORM; empty when
// Qt chooses its own.
std::string RequestedPlatform(const DisplayRequest& request);

// From here until ReleaseStartupMessages, Qt's messages are held back, and a
// fatal one ends the program with failureLine instead of an abort.
void HoldStartupMessages(const std::string& failureLine);
// The line a fatal message from now on ends the program with.
void SetStartupFailureLine(const std::string& failureLine);
// Passes the held messages on and gives Qt its own handler back.
void ReleaseStartupMessages();
// Ends the program at once with failureLine and status 1; held messages
// are dropped.
[[noreturn]] void FailStartup(const std::string& failureLine);

}  // namespace korvane
