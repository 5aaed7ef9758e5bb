/*
 * Checks that ComputeWindowArea divides turns by turns per area for each winding, adds the two
 * areas and scales the sum by 1.35, with single rounding only in FTr.
 */
#include <gtest/gtest.h>

#include "test_support.h"

namespace korvane::testing {
namespace {

DesignRecord WithTurns(double n1, double w1, double n2, float w2) {
  DesignRecord record;
  record.N1 = Number::Double(n1);
  record.w1 = Number::Whole(w1);
  record.N2 = Number::Double(n2);
  record.w2 = w2;
  ComputeWindowArea(record);
  return record;
}

TEST(ComputeWindowArea, RoundsOnlyTheRequiredWindowToSingle) {
  const DesignRecord r = WithTurns(2000, 1650, 110, 250);
  EXPECT_EQ(r.F1, Number::Double(2000.0 / 1650.0));
  EXPECT_EQ(r.F2, Number::Double(0.44));
  EXPECT_EQ(r.FT, Number::Double(2000.0 / 1650.0 + 0.44));
  // 1.2121 + 0.44 = 1.6521, and times 1.35 that is about 2.2304; the product is formed in double
  // and narrowed once.
  EXPECT_EQ(r.FTr, static_cast<float>((2000.0 / 1650.0 + 0.44) * 1.35));
  EXPECT_NEAR(r.FTr, 2.23f, 0.01f);
}

TEST(ComputeWindowArea, UnitTotalGivesTheSingleNearest135) {
  const DesignRecord r = WithTurns(0, 1650, 7, 7);
  EXPECT_EQ(r.F1, Number::Double(0));
  EXPECT_EQ(r.FT, r.F2);
  EXPECT_EQ(r.FTr, 1.35f);
  EXPECT_GT(static_cast<double>(r.FTr), 1.35);
}

TEST(ComputeWindowArea, ThickestSecondaryWire) {
  // 7 is the turns figure of the thickest wire, so 14 turns need an area of 2.
  EXPECT_EQ(WithTurns(0, 7, 14, 7).F2, Number::Double(2));
}

}  // namespace
}  // namespace korvane::testing
