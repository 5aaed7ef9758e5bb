#pragma once

class QWidget;

namespace korvane {

// Asks the window manager to leave a top-level window out of the taskbar and
// the pager. Call it before the window is first shown; on platforms without
// such a hint it does nothing.
void KeepOutOfTaskbar(QWidget* window);

}  // namespace korvane
