#pragma once

#include <QPoint>
#include <QRect>

namespace korvane {

// Window geometry is laid out in twips: 15 twips make one device-independent
// pixel (96 dots per inch at a scale of 1), so Qt's high-DPI scaling applies.
inline constexpr int kTwipsPerPixel = 15;

constexpr int Pixels(int twips) {
  const int half = kTwipsPerPixel / 2;
  return twips >= 0 ? (twips + half) / kTwipsPerPixel : -((-twips + half) / kTwipsPerPixel);
}

inline QPoint TwipPoint(int x, int y) { return {Pixels(x), Pixels(y)}; }

inline QRect TwipRect(int left, int top, int width, int height) {
  return {Pixels(left), Pixels(top), Pixels(width), Pixels(height)};
}

}  // namespace korvane
