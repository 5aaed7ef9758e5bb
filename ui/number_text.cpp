/*
 * Turns numbers into text with a leading space or minus sign, in the general format with 7
 * significant digits for singles and 15 for doubles. The kind of a Number picks the route: whole
 * values print as integers, the others go through FloatingText. There the value is rounded to
 * decimal digits and an exponent first, and that exponent then decides between plain and exponent
 * notation.
 */
#include "ui/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace korvane {
namespace {

std::string Signed(bool negative, std::string magnitude) {
  return (negative ? "-" : " ") + magnitude;
}

// A value rounded to a number of significant digits: its digits without the
// point and the decimal exponent of the first one.
struct Rounded {
  // For example, 230 at 7 digits is held as "2300000" with exponent 2.
  std::string digits;
  int exponent = 0;
};

template <typename Floating>
Rounded RoundToSignificant(Floating magnitude, int significant) {
  char buffer[64];
  // Scientific precision counts the digits after the point, hence one less than the significant
  // digits.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                    std::chars_format::scientific, significant - 1);
  const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
  const std::size_t e = text.find('e');
  Rounded rounded;
  for (char c : text.substr(0, e)) {
    if (c != '.') rounded.digits.push_back(c);
  }
  const std::string_view exponent = text.substr(e + 1);
  // std::from_chars accepts a minus sign but not a plus, so a plus is skipped.
  std::from_chars(exponent.data() + (exponent[0] == '+' ? 1 : 0),
                  exponent.data() + exponent.size(), rounded.exponent);
  return rounded;
}

std::string DecimalDigits(std::uint64_t value) {
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string WithoutTrailingZeros(std::string fraction) {
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  return fraction;
}

std::string Joined(const std::string& integer, const std::string& fraction) {
  return fraction.empty() ? integer : integer + "." + fraction;
}

std::string PlainForm(const Rounded& r) {
  if (r.exponent < 0) {
    // 0.05 has exponent -2, so one zero goes before its digits and the result is "0.05".
    return Joined("0", WithoutTrailingZeros(std::string(-r.exponent - 1, '0') + r.digits));
  }
  // GeneralForm sends only exponents below the digit count here, so the integer part never needs
  // more digits than there are.
  const std::size_t integerLength = static_cast<std::size_t>(r.exponent) + 1;
  return Joined(r.digits.substr(0, integerLength),
                WithoutTrailingZeros(r.digits.substr(integerLength)));
}

std::string ExponentForm(const Rounded& r) {
  const int magnitude = std::abs(r.exponent);
  // At least two exponent digits.
  std::string exponent = magnitude < 10 ? "0" : "";
  exponent += DecimalDigits(static_cast<std::uint64_t>(magnitude));
  return Joined(r.digits.substr(0, 1), WithoutTrailingZeros(r.digits.substr(1))) + "E" +
         (r.exponent < 0 ? "-" : "+") + exponent;
}

// The text %G gives at this precision, for a finite value of zero or more.
template <typename Floating>
std::string GeneralForm(Floating magnitude, int significant) {
  if (magnitude == 0) return "0";
  const Rounded rounded = RoundToSignificant(magnitude, significant);
  // The test uses the exponent after rounding, so 9.9999999 at 7 digits counts as 10. A single 1e7
  // has exponent 7 and becomes "1E+07".
  if (rounded.exponent < -4 || rounded.exponent >= significant) return ExponentForm(rounded);
  return PlainForm(rounded);
}

template <typename Floating>
std::string FloatingText(Floating value, int significant) {
  if (std::isnan(value)) return " NaN";
  // Negative zero is not below zero, so it prints as " 0".
  const bool negative = value < 0;
  const Floating magnitude = std::fabs(value);
  if (std::isinf(magnitude)) return Signed(negative, "Infinity");
  return Signed(negative, GeneralForm(magnitude, significant));
}

std::string WholeText(double value) {
  // The limit lies below 2^63, about 9.223e18, so the cast and the negation below cannot overflow.
  // Larger values and non-finite ones take the 15-digit form.
  if (!std::isfinite(value) || std::fabs(value) >= 9.2e18) return FloatingText(value, 15);
  const auto whole = static_cast<std::int64_t>(value);
  const auto magnitude = static_cast<std::uint64_t>(whole < 0 ? -whole : whole);
  return Signed(whole < 0, DecimalDigits(magnitude));
}

}  // namespace

std::string NumberText(float single) { return FloatingText(single, 7); }

std::string NumberText(double value) { return FloatingText(value, 15); }

std::string NumberText(Number number) {
  switch (number.Kind()) {
    case NumberKind::Empty:
      return " 0";
    case NumberKind::Whole:
      return WholeText(number.Value());
    case NumberKind::Single:
      // Narrowing back to float selects 7 digits; a single 0.1 printed at 15 would read
      // 0.100000001490116.
      return NumberText(static_cast<float>(number.Value()));
    case NumberKind::Double:
      return NumberText(number.Value());
  }
  return " 0";
}

}  // namespace korvane
