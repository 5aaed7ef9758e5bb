#include "window/number_text.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <type_traits>

#include "window/decimal_digits.h"

namespace korvane {
namespace {

using Wide = WideUnsigned;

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
  const auto lowest = static_cast<std::uint64_t>(kPowersOfTen[static_cast<std::size_t>(significant - 1)]);
  const auto beyond = static_cast<std::uint64_t>(kPowersOfTen[static_cast<std::size_t>(significant)]);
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

// The digits of a number of kSignificant digits (7 or 15) as text held in
// registers, the first digit in the lowest byte: one word for 7, two for 15.
template <int kSignificant>
using HeldDigits = std::conditional_t<(kSignificant < 8), std::uint64_t, Wide>;

template <int kSignificant>
HeldDigits<kSignificant> DigitsOf(RoundedDecimal number) {
  static_assert(kSignificant == 7 || kSignificant == 15);
  if constexpr (kSignificant == 7) {
    return EightDigits(number.digits) >> 8;  // without the leading zero
  } else {
    return DigitText(number.digits, kSignificant).low;
  }
}

int HighestBit(std::uint64_t bits) { return 63 - std::countl_zero(bits); }

int HighestBit(Wide bits) {
  const auto high = static_cast<std::uint64_t>(bits >> 64);
  return high != 0 ? 64 + HighestBit(high) : HighestBit(static_cast<std::uint64_t>(bits));
}

// How many digits remain once trailing zeros go: up to the last byte that is
// not '0'. The first digit never is.
template <int kSignificant>
int KeptDigits(HeldDigits<kSignificant> digits) {
  using Text = HeldDigits<kSignificant>;
  constexpr Text kZeros = [] {
    Text zeros = 0;
    for (int digit = 0; digit < kSignificant; ++digit) zeros |= Text{'0'} << (8 * digit);
    return zeros;
  }();
  return HighestBit(digits ^ kZeros) / 8 + 1;
}

template <typename Text>
void Store(char* out, Text text) {
  std::memcpy(out, &text, sizeof text);
}

char* WriteExponent(char* out, int exponent) {
  *out++ = 'E';
  *out++ = exponent < 0 ? '-' : '+';
  const int magnitude = exponent < 0 ? -exponent : exponent;
  if (magnitude < 10) *out++ = '0';
  return std::to_chars(out, out + 3, magnitude).ptr;
}

// Lays the rounded number out as %G does: fixed between 1E-4 and
// 10^kSignificant, else with an exponent; trailing zeros and a bare point
// dropped. The digits stay in registers and are stored whole where each part
// goes, later stores overwriting the tail of earlier ones, so that nothing
// just stored is read back.
template <int kSignificant>
char* WriteGeneral(char* out, RoundedDecimal number) {
  const int exponent = number.exponent;
  const HeldDigits<kSignificant> digits = DigitsOf<kSignificant>(number);
  const int kept = KeptDigits<kSignificant>(digits);
  if (exponent < -4 || exponent >= kSignificant) {  // d.igitsE+XX
    Store(out, digits);
    if (kept == 1) return WriteExponent(out + 1, exponent);
    out[1] = '.';
    Store(out + 2, digits >> 8);
    return WriteExponent(out + kept + 1, exponent);
  }
  if (exponent < 0) {  // 0.[000]digits
    std::memcpy(out, "0.000000", 8);
    Store(out + 1 - exponent, digits);
    return out + 1 - exponent + kept;
  }
  const int point = exponent + 1;  // digits before the point
  Store(out, digits);
  if (kept <= point) return out + point;
  out[point] = '.';
  Store(out + point + 1, digits >> (8 * point));
  return out + kept + 1;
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

template <int kSignificant, typename Floating>
std::string_view FloatingText(Floating value, NumberTextRoom room) {
  if (std::isnan(value)) return Copied(" NaN", room);
  room[0] = SignOf(value < 0);
  const Floating magnitude = std::fabs(value);
  if (std::isinf(magnitude)) return Copied(value < 0 ? "-Infinity" : " Infinity", room);
  char* const digits = room.data() + 1;
  const std::optional<RoundedDecimal> rounded = RoundExactly(magnitude, kSignificant);
  char* const end =
      rounded ? WriteGeneral<kSignificant>(digits, *rounded)
              : WriteGeneralByLibrary(digits, room.data() + room.size(), magnitude, kSignificant);
  return {room.data(), end};
}

std::string_view WholeText(double value, NumberTextRoom room) {
  if (!FitsInt64(value)) return FloatingText<15>(value, room);
  const auto whole = static_cast<std::int64_t>(value);
  room[0] = SignOf(whole < 0);
  const auto written = std::to_chars(room.data() + 1, room.data() + room.size(),
                                     static_cast<std::uint64_t>(whole < 0 ? -whole : whole));
  return {room.data(), written.ptr};
}

}  // namespace

std::string_view NumberText(float single, NumberTextRoom room) {
  return FloatingText<7>(single, room);
}

std::string_view NumberText(double value, NumberTextRoom room) {
  return FloatingText<15>(value, room);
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
