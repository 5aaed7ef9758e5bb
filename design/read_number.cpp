/*
 * Turns a box's text into a double. ReadNumber strips the blanks and branches on the prefix:
 * hexadecimal digits go to HexValue, octal digits are regrouped and take the same path, and other
 * text is cut up by SplitDecimal and evaluated by DecimalMagnitude. The sign is applied last. The
 * pieces are views into the stripped string, so that string has to outlive them.
 */
#include "design/read_number.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace korvane {
namespace {

bool IsIgnored(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsOctalDigit(char c) { return c >= '0' && c <= '7'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

std::string WithoutBlanks(std::string_view text) {
  std::string kept;
  kept.reserve(text.size());
  for (char c : text) {
    if (!IsIgnored(c)) kept.push_back(c);
  }
  return kept;
}

// The leading run of characters that satisfy isDigit.
template <typename Predicate>
std::string_view LeadingRun(std::string_view text, Predicate isDigit) {
  std::size_t end = 0;
  while (end < text.size() && isDigit(text[end])) ++end;
  return text.substr(0, end);
}

// Hexadecimal digits as a whole number, correctly rounded to double.
double HexValue(std::string_view digits) {
  if (digits.empty()) return 0.0;
  double value = 0.0;
  const auto result =
      std::from_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::hex);
  // On a range error from_chars leaves value untouched, so the infinity is supplied here. A whole
  // number can only be too large, not too small.
  if (result.ec == std::errc::result_out_of_range) return std::numeric_limits<double>::infinity();
  return value;
}

// Going through HexValue leaves the rounding of long inputs to the library, in one step. "17"
// becomes the bits 001111, padded to 00001111, then "0f", which is 15.
double OctalValue(std::string_view digits) {
  // Three bits an octal digit, regrouped into hexadecimal digits.
  std::string bits;
  for (char c : digits) {
    const int d = c - '0';
    bits.push_back(d & 4 ? '1' : '0');
    bits.push_back(d & 2 ? '1' : '0');
    bits.push_back(d & 1 ? '1' : '0');
  }
  // Pads on the left to a multiple of four, which keeps the value. The outer % 4 adds nothing when
  // the length already fits.
  bits.insert(0, (4 - bits.size() % 4) % 4, '0');
  std::string hex;
  for (std::size_t i = 0; i < bits.size(); i += 4) {
    const int nibble = (bits[i] - '0') * 8 + (bits[i + 1] - '0') * 4 + (bits[i + 2] - '0') * 2 +
                       (bits[i + 3] - '0');
    hex.push_back("0123456789abcdef"[nibble]);
  }
  return HexValue(hex);
}

// The views own nothing and are valid only while the text given to SplitDecimal lives. A part that
// is absent stays empty.
struct DecimalParts {
  bool negative = false;
  std::string_view integerDigits;
  std::string_view fractionDigits;
  bool exponentNegative = false;
  std::string_view exponentDigits;
};

DecimalParts SplitDecimal(std::string_view text) {
  DecimalParts parts;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    parts.negative = text[0] == '-';
    text.remove_prefix(1);
  }
  parts.integerDigits = LeadingRun(text, IsDigit);
  text.remove_prefix(parts.integerDigits.size());
  if (!text.empty() && text[0] == '.') {
    text.remove_prefix(1);
    parts.fractionDigits = LeadingRun(text, IsDigit);
    text.remove_prefix(parts.fractionDigits.size());
  }
  if (!text.empty() && (text[0] == 'E' || text[0] == 'e')) {
    // Works on a copy, so that a sign after the E counts only once digits are found behind it.
    std::string_view rest = text.substr(1);
    bool negative = false;
    if (!rest.empty() && (rest[0] == '+' || rest[0] == '-')) {
      negative = rest[0] == '-';
      rest.remove_prefix(1);
    }
    // An exponent without digits is not part of the number: "1E+" reads as 1.
    parts.exponentDigits = LeadingRun(rest, IsDigit);
    parts.exponentNegative = negative && !parts.exponentDigits.empty();
  }
  return parts;
}

// The exponent's value, saturated far beyond any that can matter.
std::int64_t ExponentValue(const DecimalParts& parts) {
  constexpr std::int64_t kSaturated = 1'000'000'000'000;
  std::int64_t value = 0;
  for (char c : parts.exponentDigits) {
    value = value * 10 + (c - '0');
    // Checked after each digit, so value stays below about 10^13 and the multiplication by 10
    // cannot overflow however long the exponent is.
    if (value > kSaturated) {
      value = kSaturated;
      break;
    }
  }
  return parts.exponentNegative ? -value : value;
}

double DecimalMagnitude(const DecimalParts& parts) {
  std::string mantissa(parts.integerDigits);
  mantissa += parts.fractionDigits;
  const std::size_t firstNonZero = mantissa.find_first_not_of('0');
  if (firstNonZero == std::string::npos) return 0.0;

  // Decimal exponent of the leading digit: the value lies in [10^e, 10^(e+1)).
  const std::int64_t exponent = ExponentValue(parts);
  // For "0.0125" the mantissa is "00125", with one integer digit and the first non-zero at index
  // 2, so leading is 0 + 1 - 2 - 1 = -2.
  const std::int64_t leading = exponent + static_cast<std::int64_t>(parts.integerDigits.size()) -
                               static_cast<std::int64_t>(firstNonZero) - 1;
  // A double ends near 1.8e308 and 4.9e-324, so beyond these limits the result is settled without
  // parsing.
  if (leading > 400) return std::numeric_limits<double>::infinity();
  if (leading < -400) return 0.0;

  // The significant digits with the exponent written after them, read by the
  // library, which rounds correctly.
  const std::string digits = mantissa.substr(firstNonZero);
  // Moves the exponent from the leading digit to the last one, as the digits are written without a
  // point: "125" with leading -2 gives "125e-4".
  const std::int64_t scaled = leading - static_cast<std::int64_t>(digits.size()) + 1;
  char exponentText[24];
  const auto written = std::to_chars(exponentText, exponentText + sizeof exponentText, scaled);
  const std::string text = digits + "e" + std::string(exponentText, written.ptr);
  double value = 0.0;
  const auto result =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::scientific);
  // The library reports overflow and underflow with the same code; the sign of leading tells them
  // apart.
  if (result.ec == std::errc::result_out_of_range) {
    return leading > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  }
  return value;
}

// letter has to be an upper-case ASCII letter; adding 32 gives its lower-case form.
bool HasPrefix(std::string_view text, char letter) {
  return text.size() >= 2 && text[0] == '&' && (text[1] == letter || text[1] == letter + 32);
}

}  // namespace

double ReadNumber(std::string_view text) {
  const std::string kept = WithoutBlanks(text);
  const std::string_view view = kept;
  if (HasPrefix(view, 'H')) return HexValue(LeadingRun(view.substr(2), IsHexDigit));
  if (HasPrefix(view, 'O')) return OctalValue(LeadingRun(view.substr(2), IsOctalDigit));

  const DecimalParts parts = SplitDecimal(view);
  const double magnitude = DecimalMagnitude(parts);
  // Returns plain 0 before the sign is applied, so "-0" does not read as negative zero.
  if (magnitude == 0.0) return 0.0;
  return parts.negative ? -magnitude : magnitude;
}

}  // namespace korvane
