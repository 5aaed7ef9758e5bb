/*
 * Checks how a computed diameter is mapped to a standard wire and its turns figure, for the
 * primary in double and the secondary in single precision. Two parameterised suites feed diameters
 * on, just above and far outside the row bounds; two plain tests check the shape of the tables and
 * the reuse of a record. Upper bounds belong to their row, and a diameter that fits no row gets
 * the thickest wire.
 */
#include <cmath>
#include <ostream>

#include <gtest/gtest.h>

#include "design/design_tables.h"
#include "test_support.h"

namespace korvane::testing {
namespace {

struct WireCase {
  double diameter;
  double turns;
  Number standard;
};

// GoogleTest finds this overload by argument lookup and uses it to show a failing parameter as its
// diameter.
void PrintTo(const WireCase& c, std::ostream* out) { *out << "d " << Exactly(c.diameter); }

class PrimaryWireCases : public ::testing::TestWithParam<WireCase> {};

TEST_P(PrimaryWireCases, MapTheDiameterToAStandardWire) {
  DesignRecord record;
  record.d1 = Number::Double(GetParam().diameter);
  SelectPrimaryWire(record);
  EXPECT_EQ(record.w1, Number::Whole(GetParam().turns)) << "d1 = " << Exactly(GetParam().diameter);
  EXPECT_EQ(record.d1Std, GetParam().standard) << "d1 = " << Exactly(GetParam().diameter);
}

// 0.0501 still belongs to the first row, and the next double above it moves to 15000 turns.
// Negative, NaN and oversized diameters all end at 7 turns and 2.5. The standards 1 and 2 are
// expected with a different kind from the fractional ones.
INSTANTIATE_TEST_SUITE_P(
    Diameters, PrimaryWireCases,
    ::testing::Values(WireCase{0, 20000, D(0.05)}, WireCase{0.0501, 20000, D(0.05)},
                      WireCase{std::nextafter(0.0501, 1.0), 15000, D(0.06)},
                      WireCase{0.145, 2800, D(0.15)}, WireCase{0.2016, 1500, D(0.21)},
                      WireCase{0.42, 450, D(0.4)}, WireCase{0.43, 370, D(0.45)},
                      WireCase{0.6509, 180, D(0.65)}, WireCase{0.651, 160, D(0.7)},
                      WireCase{0.753, 120, D(0.8)}, WireCase{1, 81, W(1)},
                      WireCase{1.05, 75, D(1.1)}, WireCase{1.1, 75, D(1.1)},
                      WireCase{1.15, 56, D(1.2)}, WireCase{2.09, 12, W(2)},
                      WireCase{2.1, 7, D(2.5)}, WireCase{2.5, 7, D(2.5)}, WireCase{4, 7, D(2.5)},
                      WireCase{-0.1, 7, D(2.5)}, WireCase{NAN, 7, D(2.5)}));

class SecondaryWireCases : public ::testing::TestWithParam<WireCase> {};

TEST_P(SecondaryWireCases, CompareInSinglePrecision) {
  DesignRecord record;
  // d2 is a float, so the case's double is narrowed here, before any bound is compared.
  record.d2 = static_cast<float>(GetParam().diameter);
  SelectSecondaryWire(record);
  EXPECT_EQ(record.w2, static_cast<float>(GetParam().turns))
      << "d2 = " << Exactly(GetParam().diameter);
  EXPECT_EQ(record.d2Std, GetParam().standard) << "d2 = " << Exactly(GetParam().diameter);
}

// The step above 0.0501 is taken in float, since the next double would narrow back to the bound
// itself. The rows differ from the primary ones: 0.42 gives 450 turns there but 370 here.
INSTANTIATE_TEST_SUITE_P(
    Diameters, SecondaryWireCases,
    ::testing::Values(WireCase{0, 20000, D(0.05)}, WireCase{0.0501, 20000, D(0.05)},
                      WireCase{std::nextafter(0.0501f, 1.0f), 15000, D(0.06)},
                      // The single 0.0601 is above the double 0.0601 yet on the bound.
                      WireCase{0.0601, 15000, D(0.06)}, WireCase{0.145, 2800, D(0.15)},
                      WireCase{0.409, 450, D(0.4)}, WireCase{0.42, 370, D(0.45)},
                      WireCase{0.609, 210, D(0.6)}, WireCase{0.65, 180, D(0.65)},
                      WireCase{0.655, 180, D(0.65)}, WireCase{0.66, 160, D(0.7)},
                      WireCase{0.71, 140, D(0.75)}, WireCase{0.753, 140, D(0.75)},
                      WireCase{0.7990307, 120, D(0.8)}, WireCase{1, 81, W(1)},
                      // The single 1.1 is above the double 1.1 yet on the bound.
                      WireCase{1.1, 75, D(1.1)}, WireCase{2.09, 12, W(2)}, WireCase{2.1, 7, D(2.5)},
                      WireCase{2.5, 7, D(2.5)}, WireCase{4, 7, D(2.5)}, WireCase{NAN, 7, D(2.5)}));

TEST(WireTables, RiseWithoutGapsAndKeepEachStandardWithinItsRow) {
  // The auto parameter lets one lambda check both tables even where their row types differ.
  const auto check = [](const auto& table) {
    for (std::size_t i = 0; i < table.size(); ++i) {
      const auto& row = table[i];
      EXPECT_EQ(row.row, static_cast<int>(i) + 1);
      EXPECT_LT(row.from, row.upTo);
      EXPECT_GE(row.standardDiameter.Value(), static_cast<double>(row.from));
      // The slack allows for a bound held in single precision that lies just below the double
      // standard diameter.
      EXPECT_LE(row.standardDiameter.Value(), static_cast<double>(row.upTo) + 1e-6);
      if (i > 0) {
        // Each row must start exactly where the previous one ends, or a diameter between them
        // would match neither.
        EXPECT_EQ(row.from, table[i - 1].upTo) << "row " << row.row;
        EXPECT_LT(row.turnsPerCm2, table[i - 1].turnsPerCm2) << "row " << row.row;
      }
    }
  };
  check(PrimaryWireTable);
  check(SecondaryWireTable);
}

TEST(WireTables, NoValueSurvivesFromAnEarlierPass) {
  DesignRecord record;
  record.d1 = Number::Double(0.3);
  SelectPrimaryWire(record);
  // The record is reused on purpose: 3 lies beyond the last bound, so a fallback that wrote
  // nothing would leave the wire chosen for 0.3.
  record.d1 = Number::Double(3);
  SelectPrimaryWire(record);
  EXPECT_EQ(record.w1, Number::Whole(7));
  EXPECT_EQ(record.d1Std, Number::Double(2.5));
}

}  // namespace
}  // namespace korvane::testing
