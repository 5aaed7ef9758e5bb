#pragma once

#include <cstdint>
#include <iosfwd>

namespace korvane {

// The kind a number cell holds is part of its value: it decides the precision
// of the arithmetic done with it and how many digits the panel prints.
enum class NumberKind : std::uint8_t { Empty, Whole, Single, Double };

constexpr const char* KindName(NumberKind kind) {
  switch (kind) {
    case NumberKind::Empty:
      return "empty";
    case NumberKind::Whole:
      return "whole";
    case NumberKind::Single:
      return "single";
    case NumberKind::Double:
      return "double";
  }
  return "?";
}

// Whether a whole number's magnitude is below 2^63, so that it is a signed
// 64-bit integer.
constexpr bool FitsInt64(double whole) { return whole > -0x1p63 && whole < 0x1p63; }

// Rounds a double to the nearest single-precision number (IEEE rounding;
// values beyond the single range become infinities).
constexpr float ToSingle(double value) { return static_cast<float>(value); }

class Number {
 public:
  constexpr Number() = default;

  // value is integral.
  static constexpr Number Whole(double value) { return Number(NumberKind::Whole, value); }
  static constexpr Number Single(float value) { return Number(NumberKind::Single, value); }
  static constexpr Number Double(double value) { return Number(NumberKind::Double, value); }

  constexpr NumberKind Kind() const { return kind_; }
  constexpr bool IsEmpty() const { return kind_ == NumberKind::Empty; }
  // An empty cell counts as the whole number 0.
  constexpr double Value() const { return value_; }

  friend constexpr bool operator==(Number, Number) = default;

 private:
  constexpr Number(NumberKind kind, double value) : kind_(kind), value_(value) {}

  NumberKind kind_ = NumberKind::Empty;
  double value_ = 0.0;
};

// Arithmetic between kinds: +, - and * give the wider kind of the two
// operands (whole < single < double); / gives single when one operand is
// single and the other single or whole, double otherwise. A single result is
// the single nearest to the exact result.
Number operator+(Number a, Number b);
Number operator-(Number a, Number b);
Number operator*(Number a, Number b);
Number operator/(Number a, Number b);

// A number cell as GoogleTest prints it in a failed comparison: its kind and
// its value in the fewest digits that read back as the same number of that
// kind ("single 0.7530001", "double 0.82", "whole 20", "empty").
void PrintTo(Number number, std::ostream* out);

}  // namespace korvane
