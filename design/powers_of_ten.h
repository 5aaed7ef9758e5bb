#pragma once

#include <array>
#include <cstddef>

namespace korvane {

__extension__ using WideUnsigned = unsigned __int128;

// 10^0 to 10^22: every power of ten that a double holds exactly, and wide
// enough to scale a 53-bit mantissa by any of them.
inline constexpr std::array<WideUnsigned, 23> kPowersOfTen = [] {
  std::array<WideUnsigned, 23> powers{};
  WideUnsigned power = 1;
  for (WideUnsigned& entry : powers) {
    entry = power;
    power *= 10;
  }
  return powers;
}();

// The same powers as doubles, each exact.
inline constexpr std::array<double, kPowersOfTen.size()> kExactPowersOfTen = [] {
  std::array<double, kPowersOfTen.size()> powers{};
  for (std::size_t i = 0; i < powers.size(); ++i) powers[i] = static_cast<double>(kPowersOfTen[i]);
  return powers;
}();

}  // namespace korvane
