#include "cli/json_double.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <nlohmann/json.hpp>

namespace korvane {
namespace {

namespace grisu = nlohmann::detail::dtoa_impl;
__extension__ using Wide = unsigned __int128;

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

constexpr std::array<std::uint32_t, 10> kPowersOfTen = {
    1, 10, 100, 1'000, 10'000, 100'000, 1'000'000, 10'000'000, 100'000'000, 1'000'000'000};

std::uint32_t PowerOfTen(int exponent) { return kPowersOfTen[static_cast<std::size_t>(exponent)]; }

// The number of decimal digits of n > 0.
int DigitCount(std::uint32_t n) {
  const int estimate = (std::bit_width(n) * 1233) >> 12;  // log10(2) ~ 1233 / 4096
  return estimate + (n >= PowerOfTen(estimate) ? 1 : 0);
}

// The eight digits of n < 10^8 as text in one word, the first digit in its
// lowest byte: both halves, then their hundreds, then their tens are split
// off in parallel lanes of the word.
std::uint64_t EightDigits(std::uint32_t n) {
  const std::uint64_t halves = (n / 10'000) | (std::uint64_t{n % 10'000} << 32);
  const std::uint64_t hundreds = ((halves * 10'486) >> 20) & 0x0000'007F'0000'007F;
  const std::uint64_t pairs = hundreds | ((halves - hundreds * 100) << 16);
  const std::uint64_t tens = ((pairs * 103) >> 10) & 0x000F'000F'000F'000F;
  return (tens | ((pairs - tens * 10) << 8)) + 0x3030'3030'3030'3030;
}

// Writes the `count` digits of n in one 16-byte store.
void WriteDigits(char* out, std::uint32_t n, int count) {
  const std::uint32_t first = n / 100'000'000;
  const std::uint64_t firstTwo = 0x3030 + first / 10 + ((first % 10) << 8);
  const Wide ten = Wide{firstTwo} | (Wide{EightDigits(n % 100'000'000)} << 16);
  const Wide digits = ten >> (8 * (10 - count));
  std::memcpy(out, &digits, sizeof digits);
}

// The digits of the number that Grisu2 picks in [low, high], and its decimal
// exponent added to exponent. The three share one exponent between -60 and
// -32. Where it stops and how it rounds are exactly those of the generation
// in nlohmann-json; only the integral digits are written all at once and their
// remainders found by multiplying.
int GenerateDigits(char* digits, int& exponent, Binary low, Binary w, Binary high) {
  std::uint64_t delta = high.f - low.f;
  std::uint64_t dist = high.f - w.f;
  const int shift = -high.e;
  const std::uint64_t one = std::uint64_t{1} << shift;
  const auto integral = static_cast<std::uint32_t>(high.f >> shift);
  std::uint64_t fraction = high.f & (one - 1);
  const int count = DigitCount(integral);
  WriteDigits(digits, integral, count);
  // The remainder after the last integral digit is the fraction itself, and
  // each one before it is larger: it can stop among them only when the
  // fraction is within delta.
  if (fraction <= delta) {
    std::uint32_t remainder = integral;
    for (int left = count; left > 0;) {
      --left;
      remainder -= static_cast<std::uint32_t>(digits[count - left - 1] - '0') * PowerOfTen(left);
      const std::uint64_t rest = (std::uint64_t{remainder} << shift) + fraction;
      if (rest <= delta) {
        exponent += left;
        grisu::grisu2_round(digits, count - left, dist, delta, rest,
                            std::uint64_t{PowerOfTen(left)} << shift);
        return count - left;
      }
    }
  }
  int length = count;
  do {
    fraction *= 10;
    digits[length++] = static_cast<char>('0' + (fraction >> shift));
    fraction &= one - 1;
    --exponent;
    delta *= 10;
    dist *= 10;
  } while (fraction > delta);
  grisu::grisu2_round(digits, length, dist, delta, fraction, one);
  return length;
}

// Grisu2 of a positive finite double: its boundaries, scaled by nlohmann-json's
// cached power of ten into the range the digit generation needs.
int Grisu2(char* digits, int& exponent, double value) {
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
  exponent = -cached.k;
  return GenerateDigits(digits, exponent, {scaledMinus.f + 1, scaledMinus.e},
                        Times(Normalized(v), power), {scaledPlus.f - 1, scaledPlus.e});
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
  int exponent = 0;
  const int length = Grisu2(out, exponent, value);
  constexpr int kLowestFixedExponent = -4;
  constexpr int kHighestFixedExponent = 15;
  return grisu::format_buffer(out, length, exponent, kLowestFixedExponent, kHighestFixedExponent);
}

}  // namespace korvane
