#pragma once

#include <string>

#include "design/number.h"

namespace korvane {

// The one conversion of a number to the text the window shows: a blank before
// a number of zero or more, '-' before a negative one; whole numbers with all
// their digits, doubles to 15 and singles to 7 significant digits in the
// manner of C's %G, with a point whatever the locale. Empty counts as 0.
// The text is appended to text.
//
// Laid out by hand from the library's scientific form, not taken from its
// general form, which converts twice: over the four numbers of BM_NumberText (a
// double, a single, a whole number and a double below 1E-4) the library's
// scientific form took 111 ns and its general form 143 ns, 1.29 times as
// long, while NumberText, layout and appending included, took 192 ns and a
// Calculate pass 1.94 us (medians of 25 in one run, loaded machine). A whole
// number below 10^digits, about one on the panel in five (220, 50, 82, 4),
// goes through the integer to_chars, a tenth of the instructions of the
// scientific one.
void AppendNumberText(Number number, std::string& text);
void AppendNumberText(float single, std::string& text);
void AppendNumberText(double value, std::string& text);

// value laid out as NumberText lays out a double, but to at most
// `significant` significant digits (1 to 15) and without the blank before a
// number of zero or more: "2.901E+201", "0.1273", "1E-100", "Infinity", "NaN".
void AppendShortNumberText(double value, int significant, std::string& text);

// A number as NumberText writes it wherever that text, read as a box reads
// its text, gives the same number back; elsewhere with the digits of
// to_chars' shortest form of the number, in the same layout (more digits,
// never fewer, and only where today's would not read back): the text in
// which a saved design keeps its inputs.
//   0.1234567890123456789 as a double -> " 0.123456789012346" would read
//   back as another double, so " 0.12345678901234568"
//   230, 12.5, 1E+30, and every single written with 7 digits or fewer that
//   reads back -> as NumberText writes them
void AppendExactNumberText(Number number, std::string& text);
void AppendExactNumberText(float single, std::string& text);

// The same text on its own.
template <typename Shown>
std::string NumberText(Shown number) {
  std::string text;
  AppendNumberText(number, text);
  return text;
}

}  // namespace korvane
