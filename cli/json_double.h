#pragma once

#include <cstddef>

namespace korvane {

// Room WriteJsonDouble needs after out, for the longest text it writes and
// for the whole-block stores it makes.
inline constexpr std::size_t kJsonDoubleRoom = 48;

// Writes a finite double as nlohmann-json's dump writes it, byte for byte:
// the digits of its Grisu2 conversion, which read back exactly but are not
// always the fewest that would, laid out as its dump lays them out ("0.1",
// "230.0", "1e-05", "1.7976931348623157e+308"). Returns the end of the text.
// The conversion is nlohmann-json's own, with its tables, in arithmetic
// that divides by no variable and stores the text in whole words.
char* WriteJsonDouble(char* out, double value);

}  // namespace korvane
