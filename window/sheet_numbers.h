#pragma once

#include <string>

namespace korvane {

// How the winding sheet writes its figures, always with a point whatever the
// locale. Each figure is written in one of these ways, as its field says
// (window/sheet_fields.h).

// value with up to this many decimals, trailing zeros and a trailing point dropped.
std::string SheetTrimmed(double value, int decimals);
// value with exactly this many decimals ("0.8008", "58.00").
std::string SheetFixed(double value, int decimals);
// value with this many significant digits, trailing zeros kept ("12.800", "0.3710").
std::string SheetSignificant(double value, int digits);
// A whole number with all its digits ("1230").
std::string SheetWhole(double value);

}  // namespace korvane
