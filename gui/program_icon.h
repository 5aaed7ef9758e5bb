#pragma once

#include <QIcon>

namespace korvane {

// The program's icon: a core-type transformer, 32 x 32 and 16 x 16 pixels of
// 16 colours at most.
QIcon ProgramIcon();

}  // namespace korvane
