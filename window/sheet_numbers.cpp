#include "window/sheet_numbers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace korvane {
namespace {

// Room for any finite double in fixed notation with a few decimals.
using FixedRoom = std::array<char, 340>;

std::string ToChars(double value, std::chars_format format, int precision) {
  FixedRoom room;
  const auto [end, error] =
      std::to_chars(room.data(), room.data() + room.size(), value, format, precision);
  if (error != std::errc()) return "?";
  return std::string(room.data(), end);
}

// The decimal exponent of value as written with `digits` significant digits.
int DecimalExponent(double value, int digits) {
  const std::string scientific = ToChars(value, std::chars_format::scientific, digits - 1);
  const std::size_t e = scientific.find('e');
  int exponent = 0;
  if (e != std::string::npos) {
    std::from_chars(scientific.data() + e + 1 + (scientific[e + 1] == '+'),
                    scientific.data() + scientific.size(), exponent);
  }
  return exponent;
}

}  // namespace

std::string SheetFixed(double value, int decimals) {
  return ToChars(value, std::chars_format::fixed, decimals);
}

std::string SheetTrimmed(double value, int decimals) {
  std::string text = SheetFixed(value, decimals);
  if (text.find('.') == std::string::npos) return text;
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text;
}

std::string SheetSignificant(double value, int digits) {
  if (!std::isfinite(value) || value == 0) return SheetFixed(value, std::max(0, digits - 1));
  return SheetFixed(value, std::max(0, digits - 1 - DecimalExponent(value, digits)));
}

}  // namespace korvane
