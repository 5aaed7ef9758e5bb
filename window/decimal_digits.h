#pragma once

#include <cstdint>

namespace korvane {

// The eight digits of n < 10^8, leading zeros included, as text in one word
// whose lowest byte holds the first digit: stored little-endian, it reads in
// order. Both halves, then their hundreds, then their tens are split off in
// parallel lanes of the word, so it takes no division beyond the first.
inline std::uint64_t EightDigits(std::uint64_t n) {
  const std::uint64_t halves = (n / 10'000) | ((n % 10'000) << 32);
  const std::uint64_t hundreds = ((halves * 10'486) >> 20) & 0x0000'007F'0000'007F;
  const std::uint64_t pairs = hundreds | ((halves - hundreds * 100) << 16);
  const std::uint64_t tens = ((pairs * 103) >> 10) & 0x000F'000F'000F'000F;
  return (tens | ((pairs - tens * 10) << 8)) + 0x3030'3030'3030'3030;
}

}  // namespace korvane
