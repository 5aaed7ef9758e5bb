#pragma once

#include <QColor>

namespace korvane {

// The pure colours of the window: the red of the arrow and of the flash
// signal for a power too high, the green of the flash for a power too low and
// of the closing window's arrows.
inline QColor PureRed() { return {255, 0, 0}; }
inline QColor PureGreen() { return {0, 255, 0}; }

}  // namespace korvane
