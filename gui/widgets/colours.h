#pragma once

#include <QColor>

namespace korvane {

// The pure colours of the window: the red of the arrow and of the flash
// signal for a power too high, the green of the flash for a power too low and
// of the closing window's arrows.
inline QColor PureRed() { return {255, 0, 0}; }
inline QColor PureGreen() { return {0, 255, 0}; }

// The contrast ratio of two colours as the accessibility guidelines define
// it, from 1 (the same) to 21 (black on white).
double ContrastRatio(QColor a, QColor b);

// Of black and white, the one that stands out more against the background:
// it always reaches at least 4.58:1.
QColor ContrastingColour(QColor background);

}  // namespace korvane
