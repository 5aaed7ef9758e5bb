#pragma once

class QWidget;

namespace korvane {

// Tells assistive technology that a top-level window is a frame, a window
// with its title, whatever widget class it is built on. Call before the
// window gets its first child.
void ExposeAsFrame(QWidget* window);

}  // namespace korvane
