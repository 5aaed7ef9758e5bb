#include "window/sheet_numbers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "window/number_text.h"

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

constexpr std::array<double, 7> kPowersOfTen{1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6};

// The digits of whole with a point before the last `decimals` of them.
std::string WithPoint(std::int64_t whole, int decimals) {
  std::array<char, 24> digits;
  const bool negative = whole < 0;
  const auto [end, error] =
      std::to_chars(digits.data(), digits.data() + digits.size(), negative ? -whole : whole);
  std::string text(negative ? 1 : 0, '-');
  const auto count = static_cast<int>(end - digits.data());
  const int zeros = decimals - count + 1;  // before the first digit, "0.00" for 0 and 2
  if (zeros > 0) text.append(static_cast<std::size_t>(zeros), '0');
  text.append(digits.data(), end);
  if (decimals > 0) text.insert(text.size() - static_cast<std::size_t>(decimals), 1, '.');
  return text;
}

}  // namespace

// Below 1e15 every half is a double and rounding is monotonic, so the product
// value x 10^decimals lies on the same side of each half as the exact one: its
// nearest whole number is the exact value's rounding unless it is a half
// itself. Next to a half, and for what the quick way cannot write (a minus
// zero, larger values), the full conversion decides. The sheet writes about a
// hundred figures: with to_chars for each, its figures and drawings took
// 2.98 us against a Calculate pass's 5.0 us (same run, loaded machine); this
// way 1.36 us.
std::string FixedDecimals(double value, int decimals) {
  if (decimals >= 0 && decimals < static_cast<int>(kPowersOfTen.size())) {
    const double scaled = value * kPowersOfTen[static_cast<std::size_t>(decimals)];
    const double fraction = std::abs(scaled - std::trunc(scaled));
    const double rounded = std::round(scaled);
    if (std::abs(scaled) < 1e15 && std::abs(fraction - 0.5) > 1e-6 &&
        !(rounded == 0 && std::signbit(value))) {
      return WithPoint(static_cast<std::int64_t>(rounded), decimals);
    }
  }
  return ToChars(value, std::chars_format::fixed, decimals);
}

std::string TrimmedDecimals(double value, int decimals) {
  std::string text = FixedDecimals(value, decimals);
  if (text.find('.') == std::string::npos) return text;
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text;
}

namespace {

// The figure's text, unless value is not finite or the text is longer than
// a figure's room: then value as the panel writes such numbers, to the
// digits of the short form.
std::string Bounded(std::string text, double value) {
  if (std::isfinite(value) && text.size() <= kFigureRoom) return text;
  text.clear();
  AppendShortNumberText(value, kShortFormDigits, text);
  return text;
}

}  // namespace

std::string SheetFixed(double value, int decimals) {
  return Bounded(FixedDecimals(value, decimals), value);
}

std::string SheetTrimmed(double value, int decimals) {
  return Bounded(TrimmedDecimals(value, decimals), value);
}

std::string SheetSignificant(double value, int digits) {
  if (!std::isfinite(value) || value == 0) return SheetFixed(value, std::max(0, digits - 1));
  return SheetFixed(value, std::max(0, digits - 1 - DecimalExponent(value, digits)));
}

std::string SheetWhole(double value) { return SheetFixed(value, 0); }

std::string SheetGeneral(double value, int digits) {
  std::string text;
  AppendShortNumberText(value, digits, text);
  return text;
}

}  // namespace korvane
