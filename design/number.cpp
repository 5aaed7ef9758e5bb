/*
 * Works out arithmetic between number cells and prints them for tests. Each operator computes in
 * double from Value(), picks the result's kind from the kinds of its operands and hands both to
 * OfKind, which rounds where that kind needs it. An empty operand takes part as whole 0, and a
 * result is never Empty.
 */
#include "design/number.h"

#include <array>
#include <charconv>
#include <ostream>

namespace korvane {
namespace {

// Empty ranks with Whole, so an empty cell does not change the other operand's kind: empty +
// single is single.
constexpr int Rank(NumberKind kind) {
  switch (kind) {
    case NumberKind::Empty:
    case NumberKind::Whole:
      return 0;
    case NumberKind::Single:
      return 1;
    case NumberKind::Double:
      return 2;
  }
  return 2;
}

// Operands are whole numbers or singles (exact in double), so the double
// result rounded once more to single is the single nearest the exact result.
Number OfKind(NumberKind kind, double exact) {
  switch (kind) {
    case NumberKind::Single:
      return Number::Single(ToSingle(exact));
    case NumberKind::Double:
      return Number::Double(exact);
    default:
      return Number::Whole(exact);
  }
}

// Rank 0 maps to Whole, so empty + empty gives whole 0, not an empty cell.
NumberKind Wider(Number a, Number b) {
  const int rank = Rank(a.Kind()) > Rank(b.Kind()) ? Rank(a.Kind()) : Rank(b.Kind());
  return rank == 0 ? NumberKind::Whole : rank == 1 ? NumberKind::Single : NumberKind::Double;
}

// Unlike Wider, two whole numbers give a double, because their quotient need not be integral: 1 /
// 2 is double 0.5.
NumberKind QuotientKind(Number a, Number b) {
  const bool aSingle = a.Kind() == NumberKind::Single;
  const bool bSingle = b.Kind() == NumberKind::Single;
  const bool aSingleOrWhole = aSingle || Rank(a.Kind()) == 0;
  const bool bSingleOrWhole = bSingle || Rank(b.Kind()) == 0;
  return (aSingle && bSingleOrWhole) || (bSingle && aSingleOrWhole) ? NumberKind::Single
                                                                    : NumberKind::Double;
}

}  // namespace

Number operator+(Number a, Number b) { return OfKind(Wider(a, b), a.Value() + b.Value()); }
Number operator-(Number a, Number b) { return OfKind(Wider(a, b), a.Value() - b.Value()); }
Number operator*(Number a, Number b) { return OfKind(Wider(a, b), a.Value() * b.Value()); }
Number operator/(Number a, Number b) { return OfKind(QuotientKind(a, b), a.Value() / b.Value()); }

void PrintTo(Number number, std::ostream* out) {
  *out << KindName(number.Kind());
  if (number.IsEmpty()) return;
  // Room for "-2.2250738585072014e-308", the longest shortest double.
  std::array<char, 32> text{};
  const double value = number.Value();
  // The float overload finds the shortest digits that identify a single; the widened value would
  // print digits a single does not hold.
  const std::to_chars_result written =
      number.Kind() == NumberKind::Single
          ? std::to_chars(text.data(), text.data() + text.size(), static_cast<float>(value))
          : std::to_chars(text.data(), text.data() + text.size(), value);
  *out << ' ';
  out->write(text.data(), written.ptr - text.data());
}

}  // namespace korvane
