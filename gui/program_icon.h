#pragma once

#include <QIcon>

namespace korvane {

// The program's icon: a core-type transformer, 32 x 32 and 16 x 16 pixels of
// 16 colours at most, built in. Where the icon theme holds the program's
// icon (the package installs it), the theme's larger sizes join them, so
// that taskbars and docks show the launcher's picture.
QIcon ProgramIcon();

}  // namespace korvane
