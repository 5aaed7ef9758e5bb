/*
 * Pins down the arithmetic of Number: which kind a result takes, how it is rounded and how it
 * prints. A parameterized test applies the four operators to each pair of a table, and the tests
 * after it look at values, where the empty number and single precision need care.
 */
#include "design/number.h"

#include <cmath>
#include <ostream>
#include <utility>

#include <gtest/gtest.h>

#include "test_support.h"

namespace korvane::testing {
namespace {

// A pair of operands with the kinds expected. The sum's kind also serves the difference and the
// product; the quotient has its own, because two whole numbers divide to a double.
struct KindCase {
  Number a;
  Number b;
  NumberKind sum;
  NumberKind quotient;
};

// gtest finds this through the namespace of KindCase and names a failing pair by its kinds.
void PrintTo(const KindCase& c, std::ostream* out) {
  *out << KindName(c.a.Kind()) << " and " << KindName(c.b.Kind());
}

class ArithmeticKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(ArithmeticKinds, FollowTheWiderOperandExceptForQuotients) {
  const KindCase& c = GetParam();
  EXPECT_EQ((c.a + c.b).Kind(), c.sum);
  EXPECT_EQ((c.a - c.b).Kind(), c.sum);
  EXPECT_EQ((c.a * c.b).Kind(), c.sum);
  EXPECT_EQ((c.a / c.b).Kind(), c.quotient);
}

constexpr NumberKind W = NumberKind::Whole;
constexpr NumberKind S = NumberKind::Single;
constexpr NumberKind D = NumberKind::Double;

// The whole numbers 6 / 4 must give a double, while a single with a whole number stays single even
// as a quotient. An empty operand acts as a whole number.
INSTANTIATE_TEST_SUITE_P(Kinds, ArithmeticKinds,
                         ::testing::Values(KindCase{Number::Whole(6), Number::Whole(4), W, D},
                                           KindCase{Number(), Number::Whole(4), W, D},
                                           KindCase{Number::Whole(6), Number::Single(4), S, S},
                                           KindCase{Number::Single(6), Number::Single(4), S, S},
                                           KindCase{Number::Single(6), Number::Double(4), D, D},
                                           KindCase{Number::Whole(6), Number::Double(4), D, D},
                                           KindCase{Number::Double(6), Number::Double(4), D, D}));

TEST(Number, EmptyCountsAsZero) {
  const Number empty;
  EXPECT_TRUE(empty.IsEmpty());
  EXPECT_EQ((empty + Number::Whole(3)).Value(), 3.0);
  EXPECT_EQ((empty / Number::Whole(2)).Kind(), NumberKind::Double);
  EXPECT_EQ((empty / Number::Whole(2)).Value(), 0.0);
}

TEST(Number, SingleResultIsTheSingleNearestTheExactResult) {
  // 1/3 and 0.9 * 3 in single precision, not the double results.
  EXPECT_EQ((Number::Single(1.0f) / Number::Whole(3)).Value(), static_cast<double>(1.0f / 3.0f));
  EXPECT_EQ((Number::Whole(3) * Number::Single(0.9f)).Value(), static_cast<double>(3.0f * 0.9f));
  // The exact product, about 2.69999993, fits a double but not a single, so a result left in
  // double precision is caught here.
  EXPECT_NE((Number::Whole(3) * Number::Single(0.9f)).Value(), 3.0 * static_cast<double>(0.9f));
}

TEST(Number, PrintsItsKindAndEveryDigitItHolds) {
  // Neighbouring singles must print differently, as 0.753 and 0.7530001 do.
  const std::pair<Number, const char*> cases[] = {
      {Number(), "empty"},
      {Number::Whole(20000), "whole 20000"},
      {Number::Whole(-3), "whole -3"},
      {Number::Single(0.753f), "single 0.753"},
      {Number::Single(NextSingleUp(0.753f)), "single 0.7530001"},
      {Number::Double(0.82), "double 0.82"},
      // The single nearest 1.2, widened.
      {Number::Double(1.2f), "double 1.2000000476837158"},
      {Number::Double(-2.2250738585072014e-308), "double -2.2250738585072014e-308"},
      {Number::Double(INFINITY), "double inf"},
  };
  for (const auto& [number, text] : cases) EXPECT_EQ(::testing::PrintToString(number), text);
}

}  // namespace
}  // namespace korvane::testing
