#pragma once

namespace korvane {

// Qt's X11 platform asks the session bus for the accessibility bus. Where no
// session bus runs, the D-Bus library would start one of its own (it
// "autolaunches" it), which writes under ~/.dbus and keeps running until the
// X server ends. When no session bus is named and none waits at
// $XDG_RUNTIME_DIR/bus, where the library looks, the bus is marked disabled
// for this process instead. Must run before the application object is made.
void StartNoSessionBus();

}  // namespace korvane
