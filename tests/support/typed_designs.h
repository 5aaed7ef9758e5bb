#pragma once

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "design/input_checks.h"

namespace korvane::testing {

// Seeded box texts as a person might type them: numbers of every size, with
// from none to nineteen digits after the point or in an exponent, for designs
// that mostly pass the checks (5 VA to 3500 VA, at most 18 A, 50 Hz to
// 60 Hz). The same seed draws the same texts.
class TypedDesigns {
 public:
  explicit TypedDesigns(std::uint64_t seed) : random_(seed) {}

  BoxTexts Next() {
    const double u2 = Between(1, 1000);
    const double power = Between(5, 3500);
    return {Typed(Between(1, 1e5)), Typed(u2), Typed(std::min(power / u2, 18.0)),
            Typed(std::uniform_real_distribution<double>(50, 60)(random_))};
  }

 private:
  // Spread evenly over the orders of magnitude.
  double Between(double lo, double hi) {
    return std::exp(std::uniform_real_distribution<double>(std::log(lo), std::log(hi))(random_));
  }

  std::string Typed(double value) {
    char buffer[64];
    const int digits = std::uniform_int_distribution<int>(0, 19)(random_);
    const auto format = std::bernoulli_distribution(0.3)(random_) ? std::chars_format::scientific
                                                                  : std::chars_format::fixed;
    const int decimals = format == std::chars_format::fixed ? std::max(0, digits - 3) : digits;
    return {buffer, std::to_chars(buffer, buffer + sizeof buffer, value, format, decimals).ptr};
  }

  std::mt19937_64 random_;
};

}  // namespace korvane::testing
