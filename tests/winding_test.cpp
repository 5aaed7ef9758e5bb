/*
 * Checks how ComputeWinding carries the inputs through to turns and wire diameters. Most cases
 * build a record with Prepared and compare its fields; one fills the fields by hand, and one runs
 * whole passes through a DesignSession. Many expectations are exact, because the precision in
 * which the drop is halved and applied shows in the turns.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "test_support.h"

namespace korvane::testing {
namespace {

// The record as the earlier steps of a pass leave it.
DesignRecord Prepared(double u1, double u2, double i2, float f) {
  DesignRecord record;
  record.U1 = Number::Double(u1);
  record.U2 = Number::Double(u2);
  record.I2 = Number::Double(i2);
  record.f = f;
  record.P2 = Number::Double(u2 * i2);
  // ComputeWinding divides by Eta and J and applies DeltaU, so these must be set first: in the
  // worked example 24 / 0.82 gives the P1 of 29.27.
  SelectEta(record);
  SelectJ(record);
  SelectDeltaU(record);
  ComputeWinding(record);
  return record;
}

TEST(ComputeWinding, WorkedExample) {
  const DesignRecord r = Prepared(230, 12, 2, 50);
  EXPECT_NEAR(r.P1.Value(), 29.27, 0.01);
  EXPECT_NEAR(r.I1.Value(), 0.1273, 0.0001);
  EXPECT_NEAR(r.Sfe.Value(), 6.492, 0.001);
  EXPECT_NEAR(r.q1.Value(), 0.0318, 0.0001);
  EXPECT_EQ(r.q2, Number::Double(0.5));
  EXPECT_EQ(r.DeltaUHalf.Kind(), NumberKind::Single);
  EXPECT_NEAR(r.DeltaUHalf.Value(), 0.0757, 0.0001);
  EXPECT_NEAR(r.n.Value(), 5.782, 0.001);
  EXPECT_NEAR(r.N1.Value(), 1229.3, 0.1);
  EXPECT_NEAR(r.N2.Value(), 74.64, 0.01);
  EXPECT_NEAR(r.d1.Value(), 0.2016, 0.0001);
  EXPECT_NEAR(r.d2, 0.799f, 0.001f);
  for (const Number& q : {r.P1, r.I1, r.Sfe, r.q1, r.q2, r.n, r.N1, r.N2, r.d1}) {
    EXPECT_EQ(q.Kind(), NumberKind::Double);
  }
}

TEST(ComputeWinding, SingleDropIsHalvedInSinglePrecision) {
  const DesignRecord r = Prepared(230, 12, 0.5, 60);  // DeltaU single 19.4
  const float half = (19.4f / 2.0f) / 100.0f;
  EXPECT_EQ(r.DeltaUHalf, Number::Single(half));
  EXPECT_LT(r.DeltaUHalf.Value(), 0.097);
  // The primary factor is 1 - DeltaUHalf rounded to single, just below 0.903.
  const float factor = 1.0f - half;
  EXPECT_LT(static_cast<double>(factor), 0.903);
  EXPECT_GT(1.0 - static_cast<double>(half), 0.903);
  // This pins both the grouping and the single factor; 1 - half taken in double would land on the
  // other side of 0.903.
  EXPECT_EQ(r.N1.Value(), (230 * r.n.Value()) * static_cast<double>(factor));
}

TEST(ComputeWinding, DoubleDropIsHalvedInDoublePrecision) {
  const DesignRecord r = Prepared(230, 80, 2, 50);  // DeltaU = double 7.5 + single 0.4
  const double half = (r.DeltaU.Value() / 2) / 100;
  EXPECT_EQ(r.DeltaUHalf, Number::Double(half));
  // The single 0.4 widens to slightly more than 0.4, so the drop exceeds 7.9 and half a hundredth
  // of it exceeds 0.0395.
  EXPECT_GT(half, 0.0395);
  EXPECT_EQ(r.DeltaUHalfS, static_cast<float>(half));
  EXPECT_EQ(r.N1.Value(), (230 * r.n.Value()) * (1 - half));
  // The secondary side uses the single copy DeltaUHalfS, and its sum is rounded to single before
  // it multiplies the turns.
  const float secondaryFactor = static_cast<float>(1.0 + static_cast<double>(r.DeltaUHalfS));
  EXPECT_EQ(r.N2.Value(), (80 * r.n.Value()) * static_cast<double>(secondaryFactor));
}

TEST(ComputeWinding, WholeDropGivesExactDoubleFactors) {
  const DesignRecord r = Prepared(230, 10, 0.5, 50);  // P2 = 5, DeltaU whole 20
  EXPECT_EQ(r.DeltaUHalf, Number::Double(0.1));
  EXPECT_EQ(r.DeltaUHalfS, 0.1f);
  EXPECT_EQ(r.N1.Value(), (230 * r.n.Value()) * 0.9);
  EXPECT_EQ(r.N2.Value(), (10 * r.n.Value()) * static_cast<double>(1.1f));
  EXPECT_GT(1.1f, 1.1);
}

TEST(ComputeWinding, EmptyDropLeavesTheTurnsUncorrected) {
  DesignRecord fresh;
  fresh.U1 = Number::Double(230);
  fresh.U2 = Number::Double(12);
  fresh.f = 50;
  fresh.P2 = Number::Double(4);
  fresh.Eta = Number::Double(0.82);
  fresh.J = 4;
  // DeltaU is not assigned here and counts as zero, so both factors are 1 and the turns are plain
  // voltage times n.
  ComputeWinding(fresh);
  EXPECT_EQ(fresh.DeltaUHalf, Number::Double(0));
  EXPECT_EQ(fresh.N1.Value(), 230 * fresh.n.Value());
  EXPECT_EQ(fresh.N2.Value(), 12 * fresh.n.Value());
}

TEST(ComputeWinding, TurnsPerVoltNeedAPositiveFrequencyAndCore) {
  DesignSession session;
  session.Calculate("230", "12", "0", "50");  // P2 = 0: Sfe = 0
  EXPECT_EQ(session.record.Sfe, Number::Double(0));
  EXPECT_TRUE(session.record.n.IsEmpty());
  EXPECT_EQ(session.record.N1, Number::Double(0));

  session.Calculate("230", "12", "2", "50");
  const Number n = session.record.n;
  // The session keeps one record across passes, so a frequency of zero or below leaves the n from
  // the pass at 50 in place.
  for (const char* f : {"0", "-50"}) {
    session.Calculate("230", "12", "2", f);
    EXPECT_EQ(session.record.n, n) << "f = " << f;
  }
}

TEST(ComputeWinding, PowerOutsideTheEfficiencyTableGivesUnitInputPower) {
  const DesignRecord r = Prepared(230, 400, 10, 50);
  // P2 is 400 * 10 = 4000 and Eta takes that same value, so P1 = 4000 / 4000 = 1.
  EXPECT_EQ(r.Eta, Number::Double(4000));
  EXPECT_EQ(r.P1, Number::Double(1));
  EXPECT_EQ(r.Sfe, Number::Double(1.2));
}

}  // namespace
}  // namespace korvane::testing
