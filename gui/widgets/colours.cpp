/*
 * Measures contrast from the relative luminance of sRGB colours and uses it to choose black or
 * white.
 */
#include "gui/widgets/colours.h"

#include <algorithm>
#include <cmath>

namespace korvane {
namespace {

double Linear(double channel) {
  return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double RelativeLuminance(QColor colour) {
  const QColor rgb = colour.toRgb();
  return 0.2126 * Linear(rgb.redF()) + 0.7152 * Linear(rgb.greenF()) + 0.0722 * Linear(rgb.blueF());
}

}  // namespace

double ContrastRatio(QColor a, QColor b) {
  const double la = RelativeLuminance(a);
  const double lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ContrastingColour(QColor background) {
  const QColor black(0, 0, 0);
  const QColor white(255, 255, 255);
  // For grey 128 the luminance is about 0.216: black reaches 5.3 and white 3.9, so black is taken;
  // a tie also gives black.
  return ContrastRatio(black, background) >= ContrastRatio(white, background) ? black : white;
}

}  // namespace korvane
