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

// Up to 24 bytes of text held in registers, the first byte lowest, so that it
// can be moved and stored without reading back what was just stored.
struct RegisterText {
  WideUnsigned low;    // bytes 0 to 15
  std::uint64_t high;  // bytes 16 to 23

  // The text without its first `bytes` bytes, 0 to 16.
  RegisterText Dropping(int bytes) const {
    if (bytes == 0) return *this;
    if (bytes == 16) return {WideUnsigned{high}, 0};
    const int bits = 8 * bytes;
    return {(low >> bits) | (WideUnsigned{high} << (128 - bits)), bytes < 8 ? high >> bits : 0};
  }

  void StoreAt(char* out) const {
    std::memcpy(out, &low, sizeof low);
    std::memcpy(out + sizeof low, &high, sizeof high);
  }
};

// The last `length` digits of n < 10^17, 1 to 17 of them, leading zeros
// included.
inline RegisterText DigitText(std::uint64_t n, int length) {
  constexpr std::uint64_t kHundredMillion = 100'000'000;
  const std::uint64_t lastSixteen = n % (kHundredMillion * kHundredMillion);
  const WideUnsigned sixteen = WideUnsigned{EightDigits(lastSixteen / kHundredMillion)} |
                               (WideUnsigned{EightDigits(lastSixteen % kHundredMillion)} << 64);
  const RegisterText seventeen{(sixteen << 8) | ('0' + n / (kHundredMillion * kHundredMillion)),
                               static_cast<std::uint64_t>(sixteen >> 120)};
  return seventeen.Dropping(17 - length);
}

}  // namespace korvane
