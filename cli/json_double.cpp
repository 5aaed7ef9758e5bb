#include "cli/json_double.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <nlohmann/json.hpp>

#include "window/decimal_digits.h"

namespace korvane {
namespace {

namespace grisu = nlohmann::detail::dtoa_impl;
using Wide = WideUnsigned;

// f x 2^e, with a 64-bit significand.
struct Binary {
  std::uint64_t f;
  int e;
};

Binary Normalized(Binary x) {
  const int shift = std::countl_zero(x.f);
  return {x.f << shift, x.e - shift};
}

// The product's upper 64 bits, rounded half up.
Binary Times(Binary x, Binary y) {
  const Wide product = Wide{x.f} * y.f + (Wide{1} << 63);
  return {static_cast<std::uint64_t>(product >> 64), x.e + y.e + 64};
}

std::uint64_t PowerOfTen(int exponent) {
  return static_cast<std::uint64_t>(kPowersOfTen[static_cast<std::size_t>(exponent)]);
}

// The number of decimal digits of n > 0.
int DigitCount(std::uint32_t n) {
  const int estimate = (std::bit_width(n) * 1233) >> 12;  // log10(2) ~ 1233 / 4096
  return estimate + (n >= PowerOfTen(estimate) ? 1 : 0);
}

// A decimal number Grisu2 picked: digits x 10^exponent, digits having
// `length` decimal digits.
struct Decimal {
  std::uint64_t digits;
  int length;
  int exponent;
};

// Grisu2's last step: while it brings the number nearer to w, one is taken
// off its last digit (rest and dist measure from the upper boundary, delta
// is the width of the interval, unit is one in the last digit).
std::uint64_t RoundTowardW(std::uint64_t digits, std::uint64_t dist, std::uint64_t delta,
                           std::uint64_t rest, std::uint64_t unit) {
  while (rest < dist && delta - rest >= unit &&
         (rest + unit < dist || dist - rest > rest + unit - dist)) {
    --digits;
    rest += unit;
  }
  return digits;
}

// The number Grisu2 picks in [low, high]; the three share one exponent
// between -60 and -32, and 10^power scales them. It takes the digits of high
// from the left and stops at the first that leave it within the interval, then
// rounds toward w: the digits and the stopping point of nlohmann-json's
// generation, found by multiplying instead of digit by digit.
Decimal GenerateDigits(int power, Binary low, Binary w, Binary high) {
  const std::uint64_t delta = high.f - low.f;
  const std::uint64_t dist = high.f - w.f;
  const int shift = -high.e;
  const std::uint64_t one = std::uint64_t{1} << shift;
  const auto integral = static_cast<std::uint32_t>(high.f >> shift);
  const std::uint64_t fraction = high.f & (one - 1);
  const int count = DigitCount(integral);
  // The remainder after the last integral digit is the fraction itself, and
  // each one before it is larger: it can stop among them only when the
  // fraction is within delta.
  if (fraction <= delta) {
    for (int left = count - 1; left >= 0; --left) {
      const std::uint64_t unit = PowerOfTen(left);
      const std::uint64_t rest = ((integral % unit) << shift) + fraction;
      if (rest <= delta) {
        const std::uint64_t digits = RoundTowardW(integral / unit, dist, delta, rest, unit << shift);
        return {digits, count - left, power + left};
      }
    }
  }
  // After m fractional digits, what is left is fraction x 10^m modulo 2^shift,
  // which the low 64 bits of the product hold. Grisu2 never needs more than
  // 17 digits, so there are at most 16 of them.
  constexpr int kMostFractionalDigits = 16;
  int m = 1;
  while (m < kMostFractionalDigits &&
         ((fraction * PowerOfTen(m)) & (one - 1)) > delta * PowerOfTen(m)) {
    ++m;
  }
  const std::uint64_t scale = PowerOfTen(m);
  const auto fractionDigits = static_cast<std::uint64_t>((Wide{fraction} * scale) >> shift);
  const std::uint64_t digits =
      RoundTowardW(integral * scale + fractionDigits, dist * scale, delta * scale,
                   (fraction * scale) & (one - 1), one);
  return {digits, count + m, power - m};
}

// Grisu2 of a positive finite double: its boundaries, scaled by nlohmann-json's
// cached power of ten into the range the digit generation needs.
Decimal Grisu2(double value) {
  constexpr std::uint64_t kHiddenBit = std::uint64_t{1} << 52;
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const std::uint64_t biased = bits >> 52;
  const std::uint64_t fraction = bits & (kHiddenBit - 1);
  const Binary v = biased == 0 ? Binary{fraction, -1074}
                               : Binary{fraction + kHiddenBit, static_cast<int>(biased) - 1075};
  const bool lowerBoundaryIsCloser = fraction == 0 && biased > 1;
  const Binary plus = Normalized({2 * v.f + 1, v.e - 1});
  const Binary minusUnscaled = lowerBoundaryIsCloser ? Binary{4 * v.f - 1, v.e - 2}
                                                     : Binary{2 * v.f - 1, v.e - 1};
  const Binary minus{minusUnscaled.f << (minusUnscaled.e - plus.e), plus.e};
  const grisu::cached_power cached = grisu::get_cached_power_for_binary_exponent(plus.e);
  const Binary power{cached.f, cached.e};
  const Binary scaledMinus = Times(minus, power);
  const Binary scaledPlus = Times(plus, power);
  return GenerateDigits(-cached.k, {scaledMinus.f + 1, scaledMinus.e}, Times(Normalized(v), power),
                        {scaledPlus.f - 1, scaledPlus.e});
}

// The layouts of nlohmann-json's dump, written by whole-word stores.
constexpr int kLowestFixedExponent = -4;
constexpr int kHighestFixedExponent = 15;

char* LayOut(char* out, Decimal number) {
  const int length = number.length;
  const int point = length + number.exponent;  // digits before the decimal point
  const RegisterText digits = DigitText(number.digits, length);
  if (point > 0 && point <= kHighestFixedExponent) {
    digits.StoreAt(out);
    if (point >= length) {  // digits, zeros, ".0"
      std::memcpy(out + length, "0000000000000000", 16);
      std::memcpy(out + point, ".0", 2);
      return out + point + 2;
    }
    digits.Dropping(point).StoreAt(out + point + 1);  // dig.its
    out[point] = '.';
    return out + length + 1;
  }
  if (point > kLowestFixedExponent && point <= 0) {  // 0.[000]digits
    std::memcpy(out, "0.000000", 8);
    digits.StoreAt(out + 2 - point);
    return out + 2 - point + length;
  }
  digits.StoreAt(out);
  return grisu::format_buffer(out, length, number.exponent, kLowestFixedExponent,
                              kHighestFixedExponent);
}

}  // namespace

char* WriteJsonDouble(char* out, double value) {
  if (std::signbit(value)) {
    value = -value;
    *out++ = '-';
  }
  if (value == 0) {
    std::memcpy(out, "0.0", 3);
    return out + 3;
  }
  return LayOut(out, Grisu2(value));
}

}  // namespace korvane
