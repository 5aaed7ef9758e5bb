#include "window/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "design/read_number.h"

namespace korvane {
namespace {

char SignOf(bool negative) { return negative ? '-' : ' '; }

// Room for the longest text to_chars writes here, "9.99999999999999e+308"
// and "-9223372036854775807", and for the longest text laid out of it,
// "-9.99999999999999E+308" or "-0.000123456789012345".
using TextRoom = std::array<char, 32>;

// A positive number as %E writes it with significant - 1 digits after the
// point, "d.ddddE+XX": its first digit, the digits after the point without
// trailing zeros, and the exponent, as a number and as written. to_chars
// writes it in the C locale whatever the process locale.
struct Scientific {
  char lead;
  std::string_view fraction;
  int exponent;
  std::string_view exponentText;  // "+XX", "-XX", "+XXX"
};

template <typename Floating>
Scientific ScientificOf(Floating magnitude, int significant, TextRoom& room) {
  const auto written = std::to_chars(room.data(), room.data() + room.size(), magnitude,
                                     std::chars_format::scientific, significant - 1);
  const std::string_view text(room.data(), written.ptr);
  const auto e = static_cast<std::size_t>(significant) + 1;
  std::string_view fraction = text.substr(2, e - 2);
  fraction = fraction.substr(0, fraction.find_last_not_of('0') + 1);
  const std::string_view exponentText = text.substr(e + 1);
  // Two or three digits after the sign.
  int exponent = 0;
  for (const char digit : exponentText.substr(1)) exponent = 10 * exponent + (digit - '0');
  if (exponentText[0] == '-') exponent = -exponent;
  return {text[0], fraction, exponent, exponentText};
}

char* Put(std::string_view bytes, char* out) { return std::copy(bytes.begin(), bytes.end(), out); }

// Lays a positive number out as %G does, at out: %E with significant - 1
// digits after the point, written fixed instead when the exponent is from -4
// to significant - 1, trailing zeros and a bare point dropped. Returns the
// end. (The library's general form converts twice, for the exponent and then
// for the fixed digits; its cost is in number_text.h.)
template <typename Floating>
char* PutGeneral(Floating magnitude, int significant, char* out) {
  TextRoom room;
  const Scientific number = ScientificOf(magnitude, significant, room);
  const std::string_view fraction = number.fraction;
  if (number.exponent < -4 || number.exponent >= significant) {
    *out++ = number.lead;
    if (!fraction.empty()) out = Put(fraction, Put(".", out));
    return Put(number.exponentText, Put("E", out));
  }
  if (number.exponent < 0) {
    out = std::fill_n(Put("0.", out), -number.exponent - 1, '0');
    *out++ = number.lead;
    return Put(fraction, out);
  }
  // The first digit and `point` more stand before the point.
  const auto point = static_cast<std::size_t>(number.exponent);
  *out++ = number.lead;
  out = Put(fraction.substr(0, point), out);
  if (fraction.size() < point) out = std::fill_n(out, point - fraction.size(), '0');
  if (fraction.size() > point) out = Put(fraction.substr(point), Put(".", out));
  return out;
}

// A whole number below 10^significant is, in %G, its integer digits with
// no point: the digits to_chars writes of it as an integer.
template <typename Floating>
bool IsShownWhole(Floating magnitude, int significant) {
  const Floating below = significant == 15 ? Floating(1e15) : Floating(1e7);
  return magnitude < below && magnitude == std::trunc(magnitude);
}

char* PutWhole(std::uint64_t magnitude, char* out, char* end) {
  return std::to_chars(out, end, magnitude).ptr;
}

template <typename Floating>
void AppendFloatingText(Floating value, int significant, std::string& text) {
  if (std::isnan(value)) {
    text.append(" NaN");
    return;
  }
  if (std::isinf(value)) {
    text.append(value < 0 ? "-Infinity" : " Infinity");
    return;
  }
  // The whole text is laid out here and appended at once.
  TextRoom room;
  room[0] = SignOf(value < 0);
  const Floating magnitude = std::fabs(value);
  char* const end = IsShownWhole(magnitude, significant)
                        ? PutWhole(static_cast<std::uint64_t>(magnitude), room.data() + 1,
                                   room.data() + room.size())
                        : PutGeneral(magnitude, significant, room.data() + 1);
  text.append(room.data(), end);
}

void AppendWholeText(double value, std::string& text) {
  if (!FitsInt64(value)) {
    AppendFloatingText(value, 15, text);
    return;
  }
  const auto whole = static_cast<std::int64_t>(value);
  TextRoom room;
  room[0] = SignOf(whole < 0);
  char* const end = PutWhole(static_cast<std::uint64_t>(whole < 0 ? -whole : whole),
                             room.data() + 1, room.data() + room.size());
  text.append(room.data(), end);
}

// The shortest scientific form to_chars writes of a positive number, taken
// apart as ScientificOf does; `significant` is how many digits it has.
template <typename Floating>
Scientific ShortestOf(Floating magnitude, TextRoom& room, int& significant) {
  const auto written = std::to_chars(room.data(), room.data() + room.size(), magnitude,
                                     std::chars_format::scientific);
  const std::string_view text(room.data(), written.ptr);
  const std::size_t e = text.find('e');
  const std::string_view fraction = e > 1 ? text.substr(2, e - 2) : std::string_view();
  significant = 1 + static_cast<int>(fraction.size());
  const std::string_view exponentText = text.substr(e + 1);
  int exponent = 0;
  for (const char digit : exponentText.substr(1)) exponent = 10 * exponent + (digit - '0');
  if (exponentText[0] == '-') exponent = -exponent;
  return {text[0], fraction, exponent, exponentText};
}

// Whether a box holding text reads it as value, of the kind value has.
bool ReadsBackAs(std::string_view text, double value) { return ReadNumber(text) == value; }
bool ReadsBackAs(std::string_view text, float value) { return ToSingle(ReadNumber(text)) == value; }

// The shortest form laid out as PutGeneral lays out `significant` digits,
// with the sign as NumberText writes it.
template <typename Floating>
std::string ShortestText(Floating value) {
  TextRoom digits;
  int significant = 0;
  const Scientific number = ShortestOf(std::fabs(value), digits, significant);
  std::string text(1, SignOf(value < 0));
  text += number.lead;
  if (number.exponent < -4 || number.exponent >= significant) {
    if (!number.fraction.empty()) text.append(".").append(number.fraction);
    return text.append("E").append(number.exponentText);
  }
  if (number.exponent < 0) {
    text.back() = '0';
    text.append(".").append(static_cast<std::size_t>(-number.exponent - 1), '0');
    return text.append(1, number.lead).append(number.fraction);
  }
  const auto point = static_cast<std::size_t>(number.exponent);
  text.append(number.fraction.substr(0, point));
  if (number.fraction.size() > point) text.append(".").append(number.fraction.substr(point));
  return text;
}

template <typename Floating>
void AppendExactFloatingText(Floating value, int significant, std::string& text) {
  const std::size_t start = text.size();
  AppendFloatingText(value, significant, text);
  if (!std::isfinite(value) || ReadsBackAs(std::string_view(text).substr(start), value)) return;
  text.resize(start);
  std::string shortest = ShortestText(value);
  // A single's shortest digits are read as a double first, and may then
  // round to its neighbour: more digits settle it.
  for (int more = significant + 1; !ReadsBackAs(shortest, value) && more <= 17; ++more) {
    shortest.clear();
    AppendFloatingText(static_cast<double>(value), more, shortest);
  }
  text.append(shortest);
}

}  // namespace

void AppendExactNumberText(float single, std::string& text) {
  AppendExactFloatingText(single, 7, text);
}

void AppendExactNumberText(Number number, std::string& text) {
  if (number.Kind() == NumberKind::Double) return AppendExactFloatingText(number.Value(), 15, text);
  if (number.Kind() == NumberKind::Single) {
    return AppendExactNumberText(static_cast<float>(number.Value()), text);
  }
  AppendNumberText(number, text);
}

void AppendNumberText(float single, std::string& text) { AppendFloatingText(single, 7, text); }

void AppendNumberText(double value, std::string& text) { AppendFloatingText(value, 15, text); }

void AppendShortNumberText(double value, int significant, std::string& text) {
  if (!std::isfinite(value)) {
    const std::size_t start = text.size();
    AppendFloatingText(value, 15, text);
    if (text[start] == ' ') text.erase(start, 1);
    return;
  }
  TextRoom room;
  char* out = room.data();
  if (value < 0) *out++ = '-';
  out = PutGeneral(std::fabs(value), std::clamp(significant, 1, 15), out);
  text.append(room.data(), out);
}

void AppendNumberText(Number number, std::string& text) {
  switch (number.Kind()) {
    case NumberKind::Empty:
      text.append(" 0");
      return;
    case NumberKind::Whole:
      AppendWholeText(number.Value(), text);
      return;
    case NumberKind::Single:
      AppendNumberText(static_cast<float>(number.Value()), text);
      return;
    case NumberKind::Double:
      AppendNumberText(number.Value(), text);
      return;
  }
}

}  // namespace korvane
