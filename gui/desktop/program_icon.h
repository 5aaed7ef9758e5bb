#pragma once

#include <QIcon>

namespace korvane {

// The program's icon as built in: a core-type transformer, 32 x 32 and
// 16 x 16 pixels of 16 colours at most.
QIcon BuiltInIcon();

// The built-in icon, joined by the icon theme's larger sizes where the theme
// holds the program's icon (the package installs it), so that window
// switchers and docks show the launcher's picture. Searching the theme takes
// about as long as building the whole main window: the main window does it
// once it is painted.
QIcon ProgramIcon();

}  // namespace korvane
