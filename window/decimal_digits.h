#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "design/powers_of_ten.h"

namespace korvane {

// Digits are gathered in words, the first digit in the lowest byte, and the
// words stored as they are.
static_assert(std::endian::native == std::endian::little);

// "00" to "99", two bytes a number.
inline constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (std::size_t i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

inline std::uint64_t DigitPair(std::uint64_t n) {
  std::uint16_t pair;
  std::memcpy(&pair, &kDigitPairs[2 * n], sizeof pair);
  return pair;
}

// The eight digits of n < 10^8, leading zeros included, as text in one word
// whose lowest byte holds the first digit: stored little-endian, it reads in
// order.
inline std::uint64_t EightDigits(std::uint64_t n) {
  const std::uint64_t high = n / 10'000, low = n % 10'000;
  return DigitPair(high / 100) | (DigitPair(high % 100) << 16) | (DigitPair(low / 100) << 32) |
         (DigitPair(low % 100) << 48);
}

}  // namespace korvane
