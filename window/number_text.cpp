#include "window/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>

namespace korvane {
namespace {

char SignOf(bool negative) { return negative ? '-' : ' '; }

// to_chars in general form writes what %g writes in the C locale, whatever
// the process locale; the exponent letter is then made capital as in %G.
template <typename Floating>
std::string FloatingText(Floating value, int significant) {
  if (std::isnan(value)) return " NaN";
  const Floating magnitude = std::fabs(value);
  char buffer[64];
  buffer[0] = SignOf(value < 0);
  if (std::isinf(magnitude)) return std::string(1, buffer[0]) + "Infinity";
  const auto written = std::to_chars(buffer + 1, std::end(buffer), magnitude,
                                     std::chars_format::general, significant);
  std::replace(buffer + 1, written.ptr, 'e', 'E');
  return std::string(buffer, written.ptr);
}

std::string WholeText(double value) {
  if (!FitsInt64(value)) return FloatingText(value, 15);
  const auto whole = static_cast<std::int64_t>(value);
  char buffer[24];
  buffer[0] = SignOf(whole < 0);
  const auto written = std::to_chars(buffer + 1, std::end(buffer),
                                     static_cast<std::uint64_t>(whole < 0 ? -whole : whole));
  return std::string(buffer, written.ptr);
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
      return NumberText(static_cast<float>(number.Value()));
    case NumberKind::Double:
      return NumberText(number.Value());
  }
  return " 0";
}

}  // namespace korvane
