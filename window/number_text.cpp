#include "window/number_text.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

#include "window/decimal_digits.h"

namespace korvane {
namespace {

// Wide enough for a 53-bit mantissa times 10^19.
__extension__ using Wide = unsigned __int128;

constexpr std::array<std::uint64_t, 20> kPowersOfTen = [] {
  std::array<std::uint64_t, 20> powers{};
  std::uint64_t power = 1;
  for (std::uint64_t& entry : powers) {
    entry = power;
    power *= 10;
  }
  return powers;
}();

char SignOf(bool negative) { return negative ? '-' : ' '; }

// A positive number rounded to a count of significant digits:
// digits x 10^(exponent - significant + 1), digits having exactly that count.
struct RoundedDecimal {
  std::uint64_t digits;
  int exponent;
};

// A positive finite double as mantissa x 2^exponent; nullopt when it is not a
// normal number.
struct BinaryFloating {
  std::uint64_t mantissa;
  int exponent;
};

std::optional<BinaryFloating> Decompose(double magnitude) {
  const auto bits = std::bit_cast<std::uint64_t>(magnitude);
  const int biased = static_cast<int>(bits >> 52);
  if (biased == 0 || biased == 0x7ff) return std::nullopt;
  return BinaryFloating{(bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52),
                        biased - 1075};
}

// The rounding that %G makes, done exactly with 128-bit integers where the
// scaled number fits (the magnitudes a panel shows); nullopt elsewhere, and
// where the estimate of the decimal exponent misses.
std::optional<RoundedDecimal> RoundExactly(double magnitude, int significant) {
  const std::optional<BinaryFloating> value = Decompose(magnitude);
  if (!value) return std::nullopt;
  // floor(log10(2^e)) for the exponent e of the leading bit: the decimal
  // exponent is this or one more.
  int exponent = ((value->exponent + 52) * 1233) >> 12;
  const int scale = significant - 1 - exponent;
  const int shift = -value->exponent;
  if (scale < 0 || scale >= static_cast<int>(kPowersOfTen.size()) || shift <= 0 || shift >= 124) {
    return std::nullopt;
  }
  const std::uint64_t lowest = kPowersOfTen[static_cast<std::size_t>(significant - 1)];
  const std::uint64_t beyond = kPowersOfTen[static_cast<std::size_t>(significant)];
  // magnitude x 10^scale = whole + fraction / unit
  const Wide scaled = Wide{value->mantissa} * kPowersOfTen[static_cast<std::size_t>(scale)];
  const Wide wide = scaled >> shift;
  if (wide < lowest || wide >= Wide{beyond} * 10) return std::nullopt;
  auto whole = static_cast<std::uint64_t>(wide);
  Wide fraction = scaled - (wide << shift);
  Wide unit = Wide{1} << shift;
  if (whole >= beyond) {  // one digit too many: the exponent is one more
    fraction += Wide{whole % 10} << shift;
    unit *= 10;
    whole /= 10;
    ++exponent;
  }
  const Wide half = unit / 2;
  if (fraction > half || (fraction == half && (whole & 1) != 0)) ++whole;
  if (whole == beyond) return RoundedDecimal{lowest, exponent + 1};  // up to the next power of ten
  return RoundedDecimal{whole, exponent};
}

void WriteEightDigits(char* out, std::uint64_t value) {
  const std::uint64_t text = EightDigits(value);
  std::memcpy(out, &text, sizeof text);
}

// Writes the digits of a rounded number, exactly `significant` of them (7 or
// 15), from first on. The groups are written whole, so the byte before first
// gets a leading zero.
void WriteDigits(char* first, RoundedDecimal number, int significant) {
  constexpr std::uint64_t kHundredMillion = 100'000'000;
  char* const end = first + significant;
  if (significant > 8) {
    WriteEightDigits(end - 16, number.digits / kHundredMillion);
  }
  WriteEightDigits(end - 8, number.digits % kHundredMillion);
}

char* DropTrailingZeros(const char* keep, char* end) {
  while (end > keep && end[-1] == '0') --end;
  return end;
}

char* WriteExponent(char* out, int exponent) {
  *out++ = 'E';
  *out++ = exponent < 0 ? '-' : '+';
  const int magnitude = exponent < 0 ? -exponent : exponent;
  if (magnitude < 10) *out++ = '0';
  return std::to_chars(out, out + 3, magnitude).ptr;
}

// Lays the rounded number out as %G does: fixed between 1E-4 and
// 10^significant, else with an exponent; trailing zeros and a bare point
// dropped. The digits are written where they end up, or one place to the
// right of it, and only single bytes are read back.
char* WriteGeneral(char* out, RoundedDecimal number, int significant) {
  const int exponent = number.exponent;
  if (exponent < -4 || exponent >= significant) {
    WriteDigits(out + 1, number, significant);
    out[0] = out[1];
    out[1] = '.';
    char* end = DropTrailingZeros(out + 2, out + 1 + significant);
    return WriteExponent(end == out + 2 ? out + 1 : end, exponent);
  }
  if (exponent < 0) {
    char* const first = out + 1 - exponent;  // after "0." and the zeros
    WriteDigits(first, number, significant);
    out[0] = '0';
    out[1] = '.';
    for (char* zero = out + 2; zero < first; ++zero) *zero = '0';
    return DropTrailingZeros(first + 1, first + significant);
  }
  WriteDigits(out + 1, number, significant);
  char* const point = out + exponent + 1;
  for (char* digit = out; digit < point; ++digit) digit[0] = digit[1];  // a few bytes
  *point = '.';
  char* const end = DropTrailingZeros(point + 1, out + 1 + significant);
  return end == point + 1 ? point : end;
}

// to_chars in general form writes what %g writes in the C locale, whatever
// the process locale; the exponent letter is then made capital as in %G.
template <typename Floating>
char* WriteGeneralByLibrary(char* out, char* last, Floating magnitude, int significant) {
  const auto written = std::to_chars(out, last, magnitude, std::chars_format::general, significant);
  std::replace(out, written.ptr, 'e', 'E');
  return written.ptr;
}

std::string_view Copied(std::string_view text, NumberTextRoom room) {
  return {room.data(), text.copy(room.data(), text.size())};
}

template <typename Floating>
std::string_view FloatingText(Floating value, int significant, NumberTextRoom room) {
  if (std::isnan(value)) return Copied(" NaN", room);
  room[0] = SignOf(value < 0);
  const Floating magnitude = std::fabs(value);
  if (std::isinf(magnitude)) return Copied(value < 0 ? "-Infinity" : " Infinity", room);
  char* const digits = room.data() + 1;
  const std::optional<RoundedDecimal> rounded = RoundExactly(magnitude, significant);
  char* const end =
      rounded ? WriteGeneral(digits, *rounded, significant)
              : WriteGeneralByLibrary(digits, room.data() + room.size(), magnitude, significant);
  return {room.data(), end};
}

std::string_view WholeText(double value, NumberTextRoom room) {
  if (!FitsInt64(value)) return FloatingText(value, 15, room);
  const auto whole = static_cast<std::int64_t>(value);
  room[0] = SignOf(whole < 0);
  const auto written = std::to_chars(room.data() + 1, room.data() + room.size(),
                                     static_cast<std::uint64_t>(whole < 0 ? -whole : whole));
  return {room.data(), written.ptr};
}

}  // namespace

std::string_view NumberText(float single, NumberTextRoom room) {
  return FloatingText(single, 7, room);
}

std::string_view NumberText(double value, NumberTextRoom room) {
  return FloatingText(value, 15, room);
}

std::string_view NumberText(Number number, NumberTextRoom room) {
  switch (number.Kind()) {
    case NumberKind::Empty:
      return Copied(" 0", room);
    case NumberKind::Whole:
      return WholeText(number.Value(), room);
    case NumberKind::Single:
      return NumberText(static_cast<float>(number.Value()), room);
    case NumberKind::Double:
      return NumberText(number.Value(), room);
  }
  return Copied(" 0", room);
}

}  // namespace korvane
