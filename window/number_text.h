#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "design/number.h"

namespace korvane {

// Room for the longest text NumberText writes, such as "-1.79769313486232E+308",
// and for the block copies it makes while writing.
inline constexpr std::size_t kNumberTextRoom = 48;
using NumberTextRoom = std::span<char, kNumberTextRoom>;
using NumberTextBuffer = std::array<char, kNumberTextRoom>;

// The one conversion of a number to the text the window shows: a blank before
// a number of zero or more, '-' before a negative one; whole numbers with all
// their digits, doubles to 15 and singles to 7 significant digits in the
// manner of C's %G, with a point whatever the locale. Empty counts as 0.
// The text is written at the start of room; the view returned points into it.
std::string_view NumberText(Number number, NumberTextRoom room);
std::string_view NumberText(float single, NumberTextRoom room);
std::string_view NumberText(double value, NumberTextRoom room);

}  // namespace korvane
