#include "cli/json_shape.h"

#include <charconv>
#include <cstdint>
#include <system_error>

#include "window/utf8_sequence.h"

namespace korvane {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The blanks JSON allows between tokens.
bool IsJsonBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// -1 unless c is a hexadecimal digit.
int HexValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Whether a number that std::from_chars found out of range is too large
// for a double rather than too small (which reads as zero): the power of ten
// of its first significant digit is positive.
bool Overflows(std::string_view number) {
  const std::size_t exponentAt = number.find_first_of("eE");
  const std::string_view mantissa = number.substr(0, exponentAt);
  const std::size_t point = mantissa.find('.');
  const std::string_view whole = mantissa.substr(0, point);
  std::int64_t power = 0;
  if (const std::size_t first = whole.find_first_not_of("-0"); first != std::string_view::npos) {
    // The power comes from the position of the first nonzero digit: 250 gives 2, and 0.001,
    // through the branch below, gives -3. So 0.001e400 ends as -3 + 400 = 397, which is positive
    // and means too large.
    power = static_cast<std::int64_t>(whole.size() - first) - 1;
  } else if (point != std::string_view::npos) {
    power = -static_cast<std::int64_t>(mantissa.substr(point + 1).find_first_not_of('0')) - 1;
  }
  if (exponentAt == std::string_view::npos) return power > 0;
  std::string_view exponent = number.substr(exponentAt + 1);
  const bool negative = exponent.starts_with('-');
  // The sign is taken off because from_chars accepts no plus, and because the size of the exponent
  // is compared on its own below.
  if (negative || exponent.starts_with('+')) exponent.remove_prefix(1);
  // Past this, the exponent outweighs any mantissa a line can hold.
  constexpr std::int64_t kDecisive = 1'000'000'000'000;
  // from_chars leaves value as it was when the exponent does not fit 64 bits, so such an exponent
  // counts as decisive and its sign alone settles the answer.
  std::int64_t value = kDecisive;
  std::from_chars(exponent.data(), exponent.data() + exponent.size(), value);
  if (value >= kDecisive) return !negative;
  return negative ? power - value > 0 : power + value > 0;
}

class ShapeReader {
 public:
  ShapeReader(std::string_view line, int nestingLimit, TopMemberVisitor* members)
      : next_(line.data()),
        end_(line.data() + line.size()),
        nestingLimit_(nestingLimit),
        members_(members) {}

  JsonShape Read() {
    const JsonShape shape = Value(0);
    if (tooDeep_) return JsonShape::TooDeep;
    if (failed_) return JsonShape::NotJson;
    SkipBlanks();
    if (next_ != end_) return JsonShape::NotJson;
    if (numbersBeyondDoubles_ == 0) return shape;
    return shape == JsonShape::Object ? JsonShape::ObjectBeyondDoubles : JsonShape::NotJson;
  }

 private:
  // The shape of the value that starts here, at the given nesting depth.
  // No deeper than the nesting limit, which Array and Object check first.
  // NOLINTNEXTLINE(misc-no-recursion)
  JsonShape Value(int depth) {
    SkipBlanks();
    if (next_ == end_) return Fail();
    switch (*next_) {
      case '"':
        return String() ? JsonShape::String : Fail();
      case '[':
        return Array(depth + 1);
      case '{':
        return Object(depth + 1);
      case 't':
        return Literal("true");
      case 'f':
        return Literal("false");
      case 'n':
        return Literal("null");
      default:
        // Any other byte ends up here; Number fails unless it is a minus or a digit.
        return Number();
    }
  }

  // No deeper than the nesting limit, which Array and Object check first.
  // NOLINTNEXTLINE(misc-no-recursion)
  JsonShape Array(int depth) {
    // The outermost array or object has depth 1. Checking before going further in bounds the
    // recursion, and with it the stack, by the limit: with a limit of 2, "[[1]]" is read and "[[["
    // stops at its third bracket.
    if (depth > nestingLimit_) return TooDeep();
    ++next_;
    SkipBlanks();
    if (Take(']')) return JsonShape::Other;
    int items = 0;
    bool allStrings = true;
    // A comma must be followed by another value, so "[1,]" fails when Value meets the closing
    // bracket.
    do {
      const JsonShape item = Value(depth);
      if (failed_) return item;
      allStrings = allStrings && item == JsonShape::String;
      ++items;
      SkipBlanks();
    } while (Take(','));
    if (!Take(']')) return Fail();
    return allStrings && items == 4 ? JsonShape::FourStrings : JsonShape::Other;
  }

  // No deeper than the nesting limit, which Array and Object check first.
  // NOLINTNEXTLINE(misc-no-recursion)
  JsonShape Object(int depth) {
    if (depth > nestingLimit_) return TooDeep();
    ++next_;
    SkipBlanks();
    if (Take('}')) return JsonShape::Object;
    do {
      SkipBlanks();
      const char* const key = next_;
      if (next_ == end_ || *next_ != '"' || !String()) return Fail();
      const std::string_view keyText(key, static_cast<std::size_t>(next_ - key));
      SkipBlanks();
      if (!Take(':')) return Fail();
      SkipBlanks();
      const char* const value = next_;
      const std::size_t beyondBefore = numbersBeyondDoubles_;
      Value(depth);
      if (failed_) return JsonShape::NotJson;
      if (depth == 1 && members_ != nullptr) {
        members_->Visit({keyText, std::string_view(value, static_cast<std::size_t>(next_ - value)),
                         numbersBeyondDoubles_ != beyondBefore});
      }
      SkipBlanks();
    } while (Take(','));
    if (!Take('}')) return Fail();
    return JsonShape::Object;
  }

  JsonShape Literal(std::string_view word) {
    // Only the prefix is compared: "truex" passes here and fails in the caller, which finds
    // neither a separator, a closing bracket nor the end.
    if (!std::string_view(next_, static_cast<std::size_t>(end_ - next_)).starts_with(word))
      return Fail();
    next_ += word.size();
    return JsonShape::Other;
  }

  // -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?, within a double's range.
  JsonShape Number() {
    const char* start = next_;
    Take('-');
    if (!Take('0') && !SkipDigits()) return Fail();
    if (Take('.') && !SkipDigits()) return Fail();
    if (Take('e') || Take('E')) {
      if (!Take('+')) Take('-');
      if (!SkipDigits()) return Fail();
    }
    double value = 0;
    if (std::from_chars(start, next_, value).ec == std::errc::result_out_of_range &&
        Overflows(std::string_view(start, next_ - start))) {
      // A fault only if the line is JSON otherwise: a later fault decides
      // no more than this one did.
      ++numbersBeyondDoubles_;
    }
    return JsonShape::Other;
  }

  // Reads a string from its opening quote; false when it is not one.
  bool String() {
    ++next_;
    while (next_ != end_) {
      // Unsigned, so that bytes from 0x80 up are not taken for control characters where char is
      // signed.
      const unsigned char c = static_cast<unsigned char>(*next_);
      if (c == '"') {
        ++next_;
        return true;
      }
      if (c == '\\') {
        if (!Escape()) return false;
      } else if (c < 0x20) {
        return false;
      } else if (c < 0x80) {
        ++next_;
      } else if (!Utf8Sequence()) {
        return false;
      }
    }
    return false;
  }

  bool Escape() {
    ++next_;
    if (next_ == end_) return false;
    const char c = *next_++;
    if (c == '"' || c == '\\' || c == '/' || c == 'b' || c == 'f' || c == 'n' || c == 'r' ||
        c == 't') {
      return true;
    }
    if (c != 'u') return false;
    const int first = CodeUnit();
    if (first >= 0xDC00 && first <= 0xDFFF) return false;
    // Outside the surrogates one unit is enough; the -1 of bad digits also comes here and gives
    // false.
    if (first < 0xD800 || first > 0xDBFF) return first >= 0;
    if (!Take('\\') || !Take('u')) return false;
    const int second = CodeUnit();
    return second >= 0xDC00 && second <= 0xDFFF;
  }

  // The four hexadecimal digits after \u, or -1.
  int CodeUnit() {
    if (end_ - next_ < 4) return -1;
    int unit = 0;
    for (int i = 0; i < 4; ++i) {
      const int digit = HexValue(*next_++);
      if (digit < 0) return -1;
      unit = unit * 16 + digit;
    }
    return unit;
  }

  // A well-formed UTF-8 sequence of two to four bytes (RFC 3629).
  bool Utf8Sequence() {
    const auto rest = static_cast<std::size_t>(end_ - next_);
    const auto sequence = ReadUtf8Sequence(std::string_view(next_, rest));
    next_ += sequence.length;
    return sequence.wellFormed;
  }

  bool SkipDigits() {
    const char* start = next_;
    while (next_ != end_ && IsDigit(*next_)) ++next_;
    // False when there was no digit, which is what refuses "1." and "1e".
    return next_ != start;
  }

  void SkipBlanks() {
    while (next_ != end_ && IsJsonBlank(*next_)) ++next_;
  }

  bool Take(char c) {
    // A mismatch leaves the cursor in place, so callers can try one character after another.
    if (next_ == end_ || *next_ != c) return false;
    ++next_;
    return true;
  }

  JsonShape Fail() {
    failed_ = true;
    return JsonShape::NotJson;
  }

  // Too deep a nesting after a number beyond doubles: the number, the first
  // fault, decides.
  JsonShape TooDeep() {
    if (numbersBeyondDoubles_ > 0) return Fail();
    tooDeep_ = true;
    failed_ = true;
    return JsonShape::TooDeep;
  }

  const char* next_;
  const char* end_;
  int nestingLimit_;
  TopMemberVisitor* members_;
  bool failed_ = false;
  bool tooDeep_ = false;
  std::size_t numbersBeyondDoubles_ = 0;
};

}  // namespace

JsonShape ShapeOf(std::string_view line, int nestingLimit, TopMemberVisitor* members) {
  return ShapeReader(line, nestingLimit, members).Read();
}

}  // namespace korvane
