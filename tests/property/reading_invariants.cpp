/*
 * Holds a second, plainly written version of the number reading rule and checks ReadNumber against
 * it. ExpectedReading drops the ignored characters and sends the rest to the hexadecimal, octal or
 * decimal branch. CheckReading compares the two readings and then repeats ReadNumber with blanks
 * removed and with blanks in every gap, while CheckRoundTrip writes a double out and reads it
 * back. Both return a description of the first mismatch, or nothing.
 */
#include "tests/property/reading_invariants.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>

#include "design/read_number.h"

namespace korvane::invariants {
namespace {

constexpr std::string_view kIgnored = " \t\n\r";
constexpr double kInfinity = std::numeric_limits<double>::infinity();

bool IsIgnored(char c) { return kIgnored.find(c) != std::string_view::npos; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsOctalDigit(char c) { return c >= '0' && c <= '7'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

std::string WithoutIgnored(std::string_view text) {
  std::string kept;
  for (char c : text) {
    if (!IsIgnored(c)) kept.push_back(c);
  }
  return kept;
}

// Every gap of the text, the two ends included, gets one of the ignored
// characters, taking them in turn.
std::string WithIgnoredEverywhere(std::string_view text) {
  // "12" becomes a space, 1, a tab, 2 and a newline.
  std::string spread(1, kIgnored[0]);
  for (std::size_t i = 0; i < text.size(); ++i) {
    spread.push_back(text[i]);
    spread.push_back(kIgnored[(i + 1) % kIgnored.size()]);
  }
  return spread;
}

std::string LeadingRun(std::string_view text, bool (*belongs)(char)) {
  auto end = std::find_if_not(text.begin(), text.end(), belongs);
  return std::string(text.begin(), end);
}

// The hexadecimal digits of the number that the octal digits spell.
std::string OctalAsHex(std::string_view octal) {
  // Each octal digit gives three bits, the highest first, and the bits are regrouped by four. "17"
  // gives 001111, padded to 00001111, which is "0f".
  std::string bits;
  for (char c : octal) {
    int digit = c - '0';
    for (int shift = 2; shift >= 0; --shift) bits.push_back(((digit >> shift) & 1) ? '1' : '0');
  }
  // Zeros in front leave the value alone. The outer remainder gives no padding when the length is
  // already a multiple of four.
  bits.insert(0, (4 - bits.size() % 4) % 4, '0');
  std::string hex;
  for (std::size_t i = 0; i < bits.size(); i += 4) {
    int nibble = 0;
    for (std::size_t j = 0; j < 4; ++j) nibble = nibble * 2 + (bits[i + j] - '0');
    hex.push_back("0123456789abcdef"[nibble]);
  }
  return hex;
}

double HexWholeNumber(std::string_view hexDigits) {
  // A prefix with no digits after it, as in "&H", reads as zero.
  if (hexDigits.empty()) return 0.0;
  double value = 0.0;
  // from_chars rounds the whole digit string once to the nearest double, which adding up digit by
  // digit in a double would not promise. It has no octal format, hence the detour through
  // OctalAsHex.
  auto result = std::from_chars(hexDigits.data(), hexDigits.data() + hexDigits.size(), value,
                                std::chars_format::hex);
  // A whole number is never too small, so out of range means too large.
  // clang-tidy 14 takes the double infinity for a value out of double's range.
  // NOLINTNEXTLINE(cppcoreguidelines-narrowing-conversions): no conversion here
  return result.ec == std::errc::result_out_of_range ? kInfinity : value;
}

// Decimal exponent of the leading significant digit; only its sign matters,
// so the exponent's digits are saturated far beyond any double.
std::int64_t MagnitudeExponent(std::string_view intDigits, std::string_view fracDigits,
                               bool negativeExponent, std::string_view exponentDigits) {
  std::int64_t exponent = 0;
  for (char c : exponentDigits)
    exponent = std::min<std::int64_t>(exponent * 10 + (c - '0'), 1'000'000'000'000);
  if (negativeExponent) exponent = -exponent;
  std::string digits = std::string(intDigits) + std::string(fracDigits);
  // Needs a digit other than 0, which DecimalNumber makes sure of. For 0.001e5 the digits are
  // "0001" with the first significant one at index 3, so the result is 1 - 3 - 1 + 5 = 2, matching
  // the value 100.
  auto firstSignificant = static_cast<std::int64_t>(digits.find_first_not_of('0'));
  return static_cast<std::int64_t>(intDigits.size()) - firstSignificant - 1 + exponent;
}

// Reads the longest number at the start and ignores what follows: "1..2" gives 1 and "230V" gives
// 230. The parts are collected by hand and then put together in a form that from_chars accepts.
double DecimalNumber(std::string_view text) {
  std::size_t at = 0;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  std::string intDigits = LeadingRun(text.substr(at), IsDigit);
  at += intDigits.size();
  std::string fracDigits;
  if (at < text.size() && text[at] == '.') {
    fracDigits = LeadingRun(text.substr(at + 1), IsDigit);
    at += 1 + fracDigits.size();
  }
  // Covers texts without digits, such as "abc", and zeros with any exponent. The result is plain
  // zero even after a minus.
  if ((intDigits + fracDigits).find_first_not_of('0') == std::string::npos) return 0.0;

  bool negativeExponent = false;
  std::string exponentDigits;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    std::size_t e = at + 1;
    if (e < text.size() && (text[e] == '+' || text[e] == '-')) negativeExponent = text[e++] == '-';
    exponentDigits = LeadingRun(text.substr(std::min(e, text.size())), IsDigit);
  }

  // Adds a zero before a bare point and drops an exponent without digits, so "+.5E+" becomes
  // "0.5". The sign stays out, because from_chars refuses a plus.
  std::string canonical =
      (intDigits.empty() ? "0" : intDigits) + (fracDigits.empty() ? "" : "." + fracDigits) +
      (exponentDigits.empty() ? "" : (negativeExponent ? "e-" : "e") + exponentDigits);
  double magnitude = 0.0;
  auto result = std::from_chars(canonical.data(), canonical.data() + canonical.size(), magnitude);
  // from_chars reports too large and too small alike and leaves magnitude unchanged, so the
  // decimal exponent decides: 1E400 gives 400 and infinity, 1E-400 gives -400 and zero.
  if (result.ec == std::errc::result_out_of_range) {
    bool tooLarge = MagnitudeExponent(intDigits, fracDigits, negativeExponent, exponentDigits) >= 0;
    magnitude = tooLarge ? kInfinity : 0.0;
  }
  return negative ? -magnitude : magnitude;
}

std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  // Unsigned, so that bytes from 0x80 up give valid indexes into kHex.
  for (unsigned char c : text) {
    if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\') {
      quoted.push_back(static_cast<char>(c));
    } else {
      constexpr std::string_view kHex = "0123456789abcdef";
      quoted += "\\x";
      quoted += kHex[c >> 4];
      quoted += kHex[c & 0xf];
    }
  }
  return quoted + "\"";
}

// Uses the fewest digits that read back to the same double, so two differing readings never look
// equal in a message.
std::string ShortestText(double value) {
  if (std::isnan(value)) return "nan";
  char buffer[64];
  auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

// Plain equality lets 0.0 match -0.0 and an infinity match itself. A NaN equals nothing, so
// CheckReading reports it separately first.
bool SameReading(double a, double b) { return a == b; }

}  // namespace

double ExpectedReading(std::string_view text) {
  // Blanks go before the prefix is looked for, so "& H1F" still reads as 31. kept must outlive
  // rest, which only points into it.
  std::string kept = WithoutIgnored(text);
  std::string_view rest = kept;
  if (rest.size() >= 2 && rest[0] == '&' && (rest[1] == 'H' || rest[1] == 'h')) {
    return HexWholeNumber(LeadingRun(rest.substr(2), IsHexDigit));
  }
  if (rest.size() >= 2 && rest[0] == '&' && (rest[1] == 'O' || rest[1] == 'o')) {
    return HexWholeNumber(OctalAsHex(LeadingRun(rest.substr(2), IsOctalDigit)));
  }
  return DecimalNumber(rest);
}

Failure CheckReading(std::string_view text) {
  double read = ReadNumber(text);
  if (std::isnan(read)) return "ReadNumber(" + Quoted(text) + ") is NaN";
  double expected = ExpectedReading(text);
  if (!SameReading(read, expected)) {
    return "ReadNumber(" + Quoted(text) + ") = " + ShortestText(read) + ", the rule gives " +
           ShortestText(expected);
  }
  // Both variants are compared with the first reading, which has already matched the rule.
  for (const std::string& variant : {WithoutIgnored(text), WithIgnoredEverywhere(text)}) {
    double again = ReadNumber(variant);
    if (!SameReading(again, read)) {
      return "ReadNumber(" + Quoted(variant) + ") = " + ShortestText(again) + " but ReadNumber(" +
             Quoted(text) + ") = " + ShortestText(read);
    }
  }
  return std::nullopt;
}

Failure CheckRoundTrip(double value) {
  // Infinities and NaN have no digits to write, so they count as holding.
  if (!std::isfinite(value)) return std::nullopt;
  char buffer[64];
  auto end =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 16).ptr;
  std::string lower(buffer, end);
  std::string upper = lower;
  std::replace(upper.begin(), upper.end(), 'e', 'E');
  for (const std::string& text : {lower, upper}) {
    double read = ReadNumber(text);
    if (!SameReading(read, value)) {
      return "ReadNumber(" + Quoted(text) + ") = " + ShortestText(read) + ", not " +
             ShortestText(value);
    }
  }
  return std::nullopt;
}

}  // namespace korvane::invariants
