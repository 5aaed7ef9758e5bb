/*
 * Checks which EI and M lamination is chosen for a given FTr, and the sizes that come with it.
 * Both selections read FTr from the record and write the name and e back to it; the EI one returns
 * its g, while the M one stores it in the record. Tables of cases probe the limits, and two
 * further tests cover reuse of a record and the independence of the two selections.
 */
#include <cmath>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "test_support.h"

namespace korvane::testing {
namespace {

struct EiCase {
  // A single, like the limits probed here: one step of a single can change the lamination.
  float ftr;
  std::string name;
  Number e;
  Number g;
};

// GoogleTest finds this by the argument's type and uses it to describe a case in its output, in
// place of the bytes of the struct.
void PrintTo(const EiCase& c, std::ostream* out) { *out << "FTr " << Exactly(c.ftr); }

class EiCoreCases : public ::testing::TestWithParam<EiCase> {};

TEST_P(EiCoreCases, ChooseTheSmallestLaminationThatHoldsTheWindings) {
  DesignRecord record;
  record.FTr = GetParam().ftr;
  const Number gEI = SelectEiCore(record);
  EXPECT_EQ(record.EiCore, GetParam().name) << "FTr = " << Exactly(GetParam().ftr);
  EXPECT_EQ(record.eEI, GetParam().e) << "FTr = " << Exactly(GetParam().ftr);
  EXPECT_EQ(gEI, GetParam().g) << "FTr = " << Exactly(GetParam().ftr);
}

// A limit belongs to the smaller lamination: 12 still gives EI 120 and the next single above it EI
// 135; likewise 18.75 gives EI 150 and the next single nothing. Zero takes the smallest
// lamination. A negative value fits none, nor does NaN, which compares false with any limit.
INSTANTIATE_TEST_SUITE_P(
    Windows, EiCoreCases,
    ::testing::Values(EiCase{0, "EI 30", D(1.5), D(0.5)}, EiCase{0.753f, "EI 30", D(1.5), D(0.5)},
                      EiCase{NextSingleUp(0.753f), "EI 36", D(1.8), D(0.6)},
                      EiCase{1.2f, "EI 42", D(2.1), D(0.7)},
                      EiCase{1.945978f, "EI 54", D(2.7), D(0.9)},
                      EiCase{3.02f, "EI 60", W(3), W(1)},
                      EiCase{NextSingleUp(3.03f), "EI 66", D(3.3), D(1.1)},
                      EiCase{4.6875f, "EI 75", D(3.75), D(1.25)},
                      EiCase{NextSingleUp(4.68753f), "EI 78", D(3.9), D(1.3)},
                      EiCase{5.5f, "EI 84 a,b", D(4.2), D(1.4)}, EiCase{12, "EI 120", W(6), W(2)},
                      EiCase{NextSingleUp(12), "EI 135", D(6.75), D(2.25)},
                      EiCase{18.75f, "EI 150", D(7.5), D(2.5)},
                      EiCase{NextSingleUp(18.75f), "None Fits", W(0), W(0)},
                      EiCase{-1, "None Fits", W(0), W(0)}, EiCase{NAN, "None Fits", W(0), W(0)}));

struct MCase {
  float ftr;
  std::string name;
  Number e;
  // A single here, while the EI case holds a Number, so the expected values are written with the f
  // suffix.
  float g;
};

void PrintTo(const MCase& c, std::ostream* out) { *out << "FTr " << Exactly(c.ftr); }

class MCoreCases : public ::testing::TestWithParam<MCase> {};

TEST_P(MCoreCases, ChooseTheSmallestLaminationThatHoldsTheWindings) {
  DesignRecord record;
  record.FTr = GetParam().ftr;
  SelectMCore(record);
  EXPECT_EQ(record.MCore, GetParam().name) << "FTr = " << Exactly(GetParam().ftr);
  EXPECT_EQ(record.eM, GetParam().e) << "FTr = " << Exactly(GetParam().ftr);
  EXPECT_EQ(record.gM, GetParam().g) << "FTr = " << Exactly(GetParam().ftr);
}

// The M table ends earlier than the EI one: 11.563 still gives M 102 a,b and 11.6 gives none.
// Where none fits, e and g are zero and not those of the largest lamination.
INSTANTIATE_TEST_SUITE_P(
    Windows, MCoreCases,
    ::testing::Values(
        MCase{0, "M 20", D(1.3), 0.4f}, MCase{0.523f, "M 20", D(1.3), 0.4f},
        MCase{NextSingleUp(0.523f), "M 30 a,b", W(2), 0.65f}, MCase{1.32f, "M 30 a,b", W(2), 0.65f},
        MCase{NextSingleUp(1.33f), "M 42", W(3), 0.9f}, MCase{2.72f, "M 42", W(3), 0.9f},
        MCase{NextSingleUp(2.73f), "M 55", D(3.8), 1.05f}, MCase{5.6253f, "M 65", D(4.5), 1.25f},
        MCase{5.627f, "M 74", D(5.1), 1.4f}, MCase{7.563f, "M 85 a,b", D(5.6), 1.35f},
        MCase{11.563f, "M 102 a,b", D(6.8), 1.7f}, MCase{11.6f, "None Fits", W(0), 0.0f},
        MCase{-1, "None Fits", W(0), 0.0f}));

// At 1.2 both tables find a lamination, at 25 neither does. Using one record for both shows that
// the name and sizes of the first choice are overwritten, not left standing.
TEST(CoreSelection, TooLargeADesignAfterASmallOneSaysNoneFits) {
  DesignRecord record;
  record.FTr = 1.2f;
  SelectEiCore(record);
  SelectMCore(record);
  record.FTr = 25;
  EXPECT_EQ(SelectEiCore(record), Number::Whole(0));
  SelectMCore(record);
  EXPECT_EQ(record.EiCore, "None Fits");
  EXPECT_EQ(record.eEI, Number::Whole(0));
  EXPECT_EQ(record.MCore, "None Fits");
  EXPECT_EQ(record.eM, Number::Whole(0));
  EXPECT_EQ(record.gM, 0.0f);
}

TEST(CoreSelection, TheTwoTablesChooseIndependently) {
  DesignRecord record;
  // 15 is within the EI range, which goes up to 18.75, but beyond the M range, so one choice
  // succeeds while the other fails.
  record.FTr = 15;
  SelectEiCore(record);
  SelectMCore(record);
  EXPECT_EQ(record.EiCore, "EI 135");
  EXPECT_EQ(record.MCore, "None Fits");
}

}  // namespace
}  // namespace korvane::testing
