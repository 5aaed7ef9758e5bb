#pragma once

#include <string_view>

namespace korvane {

// Reads the number at the start of a box's text, independent of the locale:
// blanks, tabs, line feeds and carriage returns anywhere are ignored; "&H" and
// "&O" introduce hexadecimal and octal whole numbers; otherwise an optional
// sign, digits with at most one point and an optional E exponent. Reading
// stops at the first character that cannot continue the number; no number
// reads as 0. Too large reads as an infinity of its sign, too small as 0.
double ReadNumber(std::string_view text);

}  // namespace korvane
