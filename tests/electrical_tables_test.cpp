/*
 * These tests pin down three lookups by the power P2: efficiency, current density and voltage
 * drop. A test makes a record from its case's power, runs one selector on it and compares the
 * field that the selector wrote. The parameterised suites walk the row bounds, taking the next
 * double above some of them to show which row owns the bound. The single tests at the end look at
 * the drop's working values, and run the selector more than once on the same record to see what an
 * earlier call leaves behind.
 */
#include <cmath>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "test_support.h"

namespace korvane::testing {
namespace {

// nextafter gives the smallest double above the bound; its second argument only sets the
// direction. So 320 itself must still give 0.92, while this value must already give 0.914.
const double kJustAbove320 = std::nextafter(320.0, 1e9);
const double kJustAbove1000 = std::nextafter(1000.0, 1e9);
const double kJustAbove2000 = std::nextafter(2000.0, 1e9);
const double kJustAbove3000 = std::nextafter(3000.0, 1e9);

struct EtaCase {
  double p2;
  double eta;
};

// GoogleTest finds PrintTo through the namespace of its argument, so it has to stay beside
// EtaCase; a failing case is then named by its power.
void PrintTo(const EtaCase& c, std::ostream* out) { *out << "P2 " << Exactly(c.p2); }

class EfficiencyTableCases : public ::testing::TestWithParam<EtaCase> {};

TEST_P(EfficiencyTableCases, GiveTheEarlierRowOnASharedBound) {
  DesignRecord record = RecordWithPower(GetParam().p2);
  SelectEta(record);
  EXPECT_EQ(record.Eta, Number::Double(GetParam().eta)) << "P2 = " << Exactly(GetParam().p2);
}

// A bound belongs to the row that ends there: 25 still gives 0.82 and 25.5 is the next row's
// 0.888.
INSTANTIATE_TEST_SUITE_P(Powers, EfficiencyTableCases,
                         ::testing::Values(EtaCase{0, 0.82}, EtaCase{5, 0.82}, EtaCase{24, 0.82},
                                           EtaCase{25, 0.82}, EtaCase{25.5, 0.888},
                                           EtaCase{320, 0.92}, EtaCase{kJustAbove320, 0.914},
                                           EtaCase{1000, 0.941}, EtaCase{kJustAbove1000, 0.94},
                                           EtaCase{1250, 0.94}, EtaCase{1750, 0.948},
                                           EtaCase{1900, 0.948}, EtaCase{2000, 0.948},
                                           EtaCase{kJustAbove2000, 0.951}, EtaCase{3500, 0.955},
                                           // Outside the table the power itself, so that P1 = 1.
                                           EtaCase{4000, 4000}, EtaCase{-24, -24}));

struct JCase {
  double p2;
  float j;
};

void PrintTo(const JCase& c, std::ostream* out) { *out << "P2 " << Exactly(c.p2); }

class CurrentDensityTableCases : public ::testing::TestWithParam<JCase> {};

TEST_P(CurrentDensityTableCases, FallBackToOneOutsideTheRows) {
  DesignRecord record = RecordWithPower(GetParam().p2);
  SelectJ(record);
  EXPECT_EQ(record.J, GetParam().j) << "P2 = " << Exactly(GetParam().p2);
}

// Here the value outside the rows is a fixed 1, below zero and from just above 3000 on, unlike the
// efficiency, which falls back to the power.
INSTANTIATE_TEST_SUITE_P(Powers, CurrentDensityTableCases,
                         ::testing::Values(JCase{0, 4.0f}, JCase{5, 4.0f}, JCase{50, 4.0f},
                                           JCase{50.5, 3.5f}, JCase{100, 3.5f}, JCase{200, 3.0f},
                                           JCase{500, 2.5f}, JCase{1000, 2.0f}, JCase{2000, 1.75f},
                                           JCase{3000, 1.5f}, JCase{kJustAbove3000, 1.0f},
                                           JCase{3500, 1.0f}, JCase{4000, 1.0f}, JCase{1e6, 1.0f},
                                           JCase{-24, 1.0f}));

struct DropCase {
  double p2;
  Number deltaU;
};

void PrintTo(const DropCase& c, std::ostream* out) { *out << "P2 " << Exactly(c.p2); }

class VoltageDropTableCases : public ::testing::TestWithParam<DropCase> {};

TEST_P(VoltageDropTableCases, GiveTheKindOfTheirRow) {
  DesignRecord record = RecordWithPower(GetParam().p2);
  SelectDeltaU(record);
  const Number expected = GetParam().deltaU;
  // The kind is checked as well as the value, since rows differ in it: 5 gives a whole 20, 300 a
  // single 7 and 350 a double 6.75.
  EXPECT_EQ(record.DeltaU.Kind(), expected.Kind()) << "P2 = " << Exactly(GetParam().p2);
  EXPECT_EQ(record.DeltaU.Value(), expected.Value()) << "P2 = " << Exactly(GetParam().p2);
}

// The double base + the single nearest the interpolated step, widened exactly.
Number DoubleWithSingleStep(double base, double step) {
  // Rounding the step to single first matters: 0.4 becomes about 0.400000006, so 7.5 plus it is
  // slightly more than 7.9.
  return D(base + static_cast<double>(static_cast<float>(step)));
}

// Between rows the drop is interpolated from the upper bound down. For 160 that is 200 - 160 = 40,
// a step of 40 * (8 - 7.5) / 50 = 0.4, and 7.5 + 0.4. Above 3000 it stays at 1.5.
INSTANTIATE_TEST_SUITE_P(
    Powers, VoltageDropTableCases,
    ::testing::Values(DropCase{5, Number::Whole(20)}, DropCase{5.5, S(19.7f)},
                      DropCase{6, S(19.4f)}, DropCase{7, S(18.8f)}, DropCase{10, S(17.0f)},
                      DropCase{24, S(15.133333f)}, DropCase{149, S(8.02f)}, DropCase{150, S(8.0f)},
                      DropCase{160, DoubleWithSingleStep(7.5, 0.4)}, DropCase{175, D(7.75)},
                      DropCase{199, DoubleWithSingleStep(7.5, 0.01)}, DropCase{200, D(7.5)},
                      DropCase{300, S(7.0f)}, DropCase{350, D(6.75)}, DropCase{400, D(6.5)},
                      DropCase{500, S(6.0f)}, DropCase{600, S(5.6f)}, DropCase{1100, S(3.8f)},
                      DropCase{2000, S(2.0f)}, DropCase{2500, D(1.75)},
                      DropCase{2999, DoubleWithSingleStep(1.5, 0.0005)}, DropCase{3000, D(1.5)},
                      DropCase{kJustAbove3000, D(1.5)}, DropCase{3500, D(1.5)}));

TEST(VoltageDropTable, StepShowsInTheLowDigitsOfADoubleDrop) {
  DesignRecord record = RecordWithPower(160);
  SelectDeltaU(record);
  EXPECT_GT(record.DeltaU.Value(), 7.9);
  EXPECT_NE(record.DeltaU.Value(), 7.9);
  EXPECT_EQ(record.DeltaURest, Number::Double(40));
  EXPECT_EQ(record.DeltaUStep, 0.4f);
}

TEST(VoltageDropTable, ExactRowLeavesTheWorkingValuesAlone) {
  DesignRecord record = RecordWithPower(24);
  SelectDeltaU(record);
  // The same record is used again so that leftovers show: 24 left a rest of 25 - 24 = 1 and a step
  // of 2/15, and the exact row for 5 must change neither.
  record.P2 = Number::Double(5);
  SelectDeltaU(record);
  EXPECT_EQ(record.DeltaU, Number::Whole(20));
  EXPECT_EQ(record.DeltaURest, Number::Double(1));
  EXPECT_EQ(record.DeltaUStep, static_cast<float>(2.0 / 15.0));
}

TEST(VoltageDropTable, PowerBelowTheTableKeepsTheEarlierDrop) {
  DesignRecord record = RecordWithPower(4);
  SelectDeltaU(record);
  EXPECT_TRUE(record.DeltaU.IsEmpty());

  record.P2 = Number::Double(24);
  SelectDeltaU(record);
  const DesignRecord after24 = record;
  // The last power lies above the table, where the earlier drop is kept too.
  for (double p2 : {4.0, 0.0, -100.0, 3600.0}) {
    record.P2 = Number::Double(p2);
    SelectDeltaU(record);
    EXPECT_EQ(record.DeltaU, after24.DeltaU) << "P2 = " << p2;
    EXPECT_EQ(record.DeltaURest, after24.DeltaURest) << "P2 = " << p2;
    EXPECT_EQ(record.DeltaUStep, after24.DeltaUStep) << "P2 = " << p2;
  }
}

}  // namespace
}  // namespace korvane::testing
