#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace korvane {

// How the winding sheet writes its numbers, always with a point whatever the
// locale. A figure's fixed decimals are rounded by hand wherever that is exact
// (sheet_numbers.cpp), the rest through to_chars: the sheet writes about a
// hundred figures, and with to_chars for each its figures and drawings took
// 2.98 us against a Calculate pass's 5.0 us (same run, loaded machine); this
// way 1.36 us.

// value with up to this many decimals, however long, trailing zeros and a
// trailing point dropped: the drawings' coordinates ("12.5", "-3").
std::string TrimmedDecimals(double value, int decimals);

// The figures. Each is written in one of these ways, as its field says
// (window/sheet_fields.h), in at most kFigureRoom characters and a sign: a
// figure that is not finite or does not fit is written as the panel writes
// such numbers, to kShortFormDigits significant digits ("Infinity",
// "4.697E+203", "1E-100"), so that no figure runs off a line or a page.
inline constexpr std::size_t kFigureRoom = 10;
inline constexpr int kShortFormDigits = 4;

// Appended to a text, which a sheet builds without a string of its own for
// each figure:
// value with up to this many decimals, trailing zeros and a trailing point
// dropped ("18", "6.5", "40.07");
void AppendSheetTrimmed(std::string& text, double value, int decimals);
// value with exactly this many decimals ("0.8008", "58.00");
void AppendSheetFixed(std::string& text, double value, int decimals);
// value with this many significant digits, trailing zeros kept ("12.800", "0.3710"); one of
// more whole digits than that is rounded to them, zeros after ("1480");
void AppendSheetSignificant(std::string& text, double value, int digits);
// a whole number with all its digits ("1230");
void AppendSheetWhole(std::string& text, double value);
// value to up to this many significant digits, as the panel lays numbers out
// ("230", "0.12725", "1E-200").
void AppendSheetGeneral(std::string& text, double value, int digits);

// The trimmed way as a text of its own.
std::string SheetTrimmed(double value, int decimals);

// A figure of `digits` significant digits in a unit that takes SI prefixes,
// where it would otherwise show more whole digits than significant ones: in
// thousands of its unit, from 1 to 999, and the prefix that says how many
// (2073536 ohm to four digits: 2.074 and "M"; 12345.6 m to five: 12.346 and
// "k"). Smaller values, those that are not finite and those beyond 999E+18
// of the unit keep it.
struct PrefixedFigure {
  double value;
  std::string_view prefix;
};
PrefixedFigure WithPrefix(double value, int digits);

}  // namespace korvane
