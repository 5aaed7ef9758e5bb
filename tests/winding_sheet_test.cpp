#include "design/winding_sheet.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "design/design_tables.h"
#include "sheet_cases.h"
#include "test_support.h"

namespace korvane::testing {
namespace {

// value with the given number of decimals, as a table of figures writes it.
std::string Fixed(double value, int decimals) {
  char text[64];
  const auto result =
      std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  return std::string(text, result.ptr);
}

// The design a panel shows after one Calculate with these texts.
DesignRecord ShownDesign(const BoxTexts& texts) {
  DesignSession session;
  session.Calculate(texts[0], texts[1], texts[2], texts[3]);
  EXPECT_TRUE(session.window.ResultsVisible());
  return session.record;
}

struct ShownWinding {
  WholeCount turns;
  WholeCount perLayer;
  WholeCount layers;
  const char* build;     // 3 decimals
  const char* meanTurn;  // 2 decimals
  const char* length;
  int lengthDecimals;
  const char* resistance;
  int resistanceDecimals;
  const char* copper;  // 2 decimals
  const char* loss;    // 3 decimals
  int awg;
  const char* awgMm;  // 4 decimals
};

struct ShownCore {
  const char* name;
  CoreFamily family;
  const char* a;
  const char* b;           // 2 decimals
  const char* stackToLeg;  // 3 decimals
  std::int64_t outlineWidth;
  const char* outlineHeight;
  const char* areaFill;   // 4 decimals
  const char* buildFill;  // 4 decimals
  ShownWinding primary;
  ShownWinding secondary;
  const char* copper;  // 2 decimals
  const char* loss;    // 3 decimals
};

void ExpectWinding(const WindingFigures& w, const ShownWinding& shown, WindingRole role) {
  EXPECT_EQ(w.role, role);
  EXPECT_EQ(w.turns, shown.turns);
  EXPECT_EQ(w.turnsPerLayer, shown.perLayer);
  EXPECT_EQ(w.layers, shown.layers);
  EXPECT_EQ(Fixed(w.buildMm, 3), shown.build);
  EXPECT_EQ(Fixed(w.meanTurnMm, 2), shown.meanTurn);
  EXPECT_EQ(Fixed(w.lengthM, shown.lengthDecimals), shown.length);
  EXPECT_EQ(Fixed(w.resistanceOhm, shown.resistanceDecimals), shown.resistance);
  EXPECT_EQ(Fixed(w.copperG, 2), shown.copper);
  EXPECT_EQ(Fixed(w.lossW, 3), shown.loss);
  ASSERT_TRUE(w.awg.has_value());
  EXPECT_EQ(w.awg->gauge, shown.awg);
  EXPECT_EQ(Fixed(w.awg->diameterMm, 4), shown.awgMm);
}

void ExpectCore(const CoreFigures& core, const ShownCore& shown) {
  SCOPED_TRACE(shown.name);
  EXPECT_EQ(core.name, shown.name);
  EXPECT_EQ(core.family, shown.family);
  EXPECT_EQ(Fixed(core.centreLegMm, 0), shown.a);
  EXPECT_EQ(Fixed(core.stackMm, 2), shown.b);
  EXPECT_EQ(Fixed(core.stackToLeg, 3), shown.stackToLeg);
  EXPECT_EQ(core.outlineWidthMm, shown.outlineWidth);
  EXPECT_EQ(Fixed(core.outlineHeightMm, 0), shown.outlineHeight);
  EXPECT_EQ(Fixed(core.areaFill, 4), shown.areaFill);
  EXPECT_EQ(Fixed(core.buildFill, 4), shown.buildFill);
  ExpectWinding(core.primary, shown.primary, WindingRole::Primary);
  ExpectWinding(core.secondary, shown.secondary, WindingRole::Secondary);
  EXPECT_EQ(Fixed(core.copperG, 2), shown.copper);
  EXPECT_EQ(Fixed(core.lossW, 3), shown.loss);
}

// The worked example's figures, to the digits of an independent model.
TEST(WindingSheetFigures, WorkedExampleGivesTheFiguresOfTheIndependentModel) {
  const SheetFigures sheet = WindingSheetFigures(ShownDesign(kWorkedExample));
  ASSERT_EQ(sheet.cores.size(), 2u);
  ExpectCore(
      sheet.cores[0],
      {"EI 54",
       CoreFamily::EI,
       "18",
       "40.07",
       "2.226",
       54,
       "45",
       "0.8008",
       "0.6486",
       {1230, 104, 12, "3.098", "125.88", "154.84", 2, "77.07", 2, "47.68", "1.248", 32, "0.2019"},
       {75, 29, 3, "2.739", "144.22", "10.816", 3, "0.3710", 4, "48.33", "1.484", 20, "0.8118"},
       "96.01",
       "2.732"});
  ExpectCore(
      sheet.cores[1],
      {"M 42",
       CoreFamily::M,
       "12",
       "60.11",
       "5.009",
       42,
       "42",
       "0.7207",
       "0.6199",
       {1230, 116, 11, "2.840", "153.15", "188.37", 2, "93.77", 2, "58.00", "1.518", 32, "0.2019"},
       {75, 32, 3, "2.739", "170.67", "12.800", 3, "0.4391", 4, "57.20", "1.756", 20, "0.8118"},
       "115.20",
       "3.275"});
}

void ExpectEstimates(const SheetEstimates& e, const EstimatedLamination& shown) {
  SCOPED_TRACE(shown.lamination);
  EXPECT_EQ(Fixed(e.coreG, 2), shown.coreG);
  EXPECT_EQ(Fixed(e.coreLossW, 4), shown.coreLossW);
  EXPECT_EQ(Fixed(e.massG, 2), shown.massG);
  EXPECT_EQ(Fixed(e.surfaceCm2, 2), shown.surfaceCm2);
  EXPECT_EQ(Fixed(e.riseK, 2), shown.riseK);
  EXPECT_EQ(Fixed(e.hotLossW, 4), shown.hotLossW);
  EXPECT_EQ(Fixed(e.noLoadV, 4), shown.noLoadV);
  EXPECT_EQ(Fixed(e.fullLoadV, 4), shown.fullLoadV);
  EXPECT_EQ(Fixed(e.regulationPct, 3), shown.regulationPct);
  EXPECT_EQ(Fixed(e.efficiencyPct, 3), shown.efficiencyPct);
  EXPECT_EQ(e.laminations, shown.laminations);
}

TEST(WindingSheetEstimates, HoldTheFiguresOfTheIndependentModel) {
  for (const EstimatedLamination& c : kIndependentEstimates) {
    const std::optional<CoreFigures> core = CoreFiguresFor(ShownDesign(c.design), c.lamination);
    ASSERT_TRUE(core.has_value()) << c.lamination;
    ExpectEstimates(core->estimates, c);
  }
}

TEST(WindingSheetEstimates, AreThoseOfEveryProposal) {
  const DesignRecord shown = ShownDesign(kWorkedExample);
  const SheetFigures sheet = WindingSheetFigures(shown);
  ASSERT_EQ(sheet.cores.size(), 2u);
  for (const CoreFigures& proposed : sheet.cores) {
    const CoreFigures chosen = *CoreFiguresFor(shown, proposed.name);
    EXPECT_EQ(proposed.estimates.fullLoadV, chosen.estimates.fullLoadV);
    EXPECT_EQ(proposed.estimates.riseK, chosen.estimates.riseK);
  }
  const SheetEstimates& e = sheet.cores[0].estimates;
  EXPECT_EQ(e.ironAreaMm2, 54.0 * 45 - 2.0 * 27 * 9);
  EXPECT_EQ(e.massG, e.coreG + sheet.cores[0].copperG);
  EXPECT_EQ(e.turnsRatio, 75.0 / 1230);
  EXPECT_EQ(e.hotLossW, e.warmFactor * sheet.cores[0].lossW);
  // Beside the design's own assumptions, as the panel shows them.
  EXPECT_EQ(sheet.cores[0].assumedEfficiencyPct, shown.EtaPct);
  EXPECT_EQ(sheet.cores[0].assumedVoltageDropPct, shown.DeltaU);
  EXPECT_EQ(sheet.cores[0].assumedVoltageDropPct.Kind(), NumberKind::Single);
  // What each winding carries.
  EXPECT_EQ(sheet.cores[0].primary.voltageV, 230);
  EXPECT_EQ(sheet.cores[0].primary.currentA, shown.I1.Value());
  EXPECT_EQ(sheet.cores[0].secondary.voltageV, 12);
  EXPECT_EQ(sheet.cores[0].secondary.currentA, 2);
}

// The core loss follows the frequency to the power 1.5 and nothing else
// changes with it; more copper loss means a warmer, less efficient transformer.
TEST(WindingSheetEstimates, FollowTheirFormulas) {
  EXPECT_DOUBLE_EQ(CoreLossW(1000, 50), 5.30 * 0.64);
  EXPECT_DOUBLE_EQ(CoreLossW(1000, 60) / CoreLossW(1000, 50), std::pow(1.2, 1.5));
  EXPECT_DOUBLE_EQ(CoreMassG(10, 1000), 7.65 * 0.9 * 10);
  EXPECT_DOUBLE_EQ(TemperatureRiseK(1, 0, 1), 450);
  EXPECT_DOUBLE_EQ(WarmFactor(100), 1.393);
  EXPECT_EQ(LaminationsToStack(40.074205985219216), 73);
  EXPECT_EQ(LaminationsToStack(5), 9);     // 4.5 mm of iron
  EXPECT_EQ(LaminationsToStack(5.1), 10);  // 4.59 mm: a part of a lamination is a whole one
  EXPECT_DOUBLE_EQ(RegulationPct(11, 10), 10);
  EXPECT_DOUBLE_EQ(EfficiencyPct(10, 2, 3, 2), 80);
  EXPECT_LT(TemperatureRiseK(2, 1, 100), TemperatureRiseK(3, 1, 100));
}

// The examples at the head of design/winding_sheet.h.
TEST(WindingSheetFigures, AreWhatTheExamplesOfTheirHeaderSay) {
  const DesignRecord shown = ShownDesign(kWorkedExample);
  const SheetFigures sheet = WindingSheetFigures(shown);
  ASSERT_EQ(sheet.cores.size(), 2u);
  EXPECT_EQ(sheet.cores[0].name, "EI 54");
  EXPECT_EQ(Fixed(sheet.cores[0].centreLegMm, 2), "18.00");
  EXPECT_EQ(Fixed(sheet.cores[0].stackMm, 2), "40.07");
  EXPECT_EQ(Fixed(sheet.cores[0].areaFill, 4), "0.8008");
  EXPECT_EQ(sheet.cores[1].name, "M 42");
  const std::optional<CoreFigures> chosen = CoreFiguresFor(shown, "EI 84 a,b");
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(chosen->name, "EI 84 a,b");
  EXPECT_EQ(chosen->windowHeightMm, 42);
  EXPECT_EQ(chosen->windowWidthMm, 14);
  EXPECT_EQ(chosen->centreLegMm, 28);
  EXPECT_FALSE(CoreFiguresFor(shown, "None Fits").has_value());

  const SheetFigures eiAlone = WindingSheetFigures(ShownDesign({"230", "36", "10", "50"}));
  ASSERT_EQ(eiAlone.cores.size(), 1u);
  EXPECT_EQ(eiAlone.cores[0].name, "EI 150");

  const std::optional<AwgSize> awg = NearestAwg(0.21);
  ASSERT_TRUE(awg.has_value());
  EXPECT_EQ(awg->gauge, 32);
  EXPECT_EQ(Fixed(awg->diameterMm, 4), "0.2019");
  EXPECT_FALSE(NearestAwg(0.04).has_value());
}

TEST(WindingSheetFigures, WindowDimensionsComeFromTheLaminationTablesInMm) {
  const DesignRecord shown = ShownDesign(kWorkedExample);
  struct Case {
    const char* name;
    double e;
    double g;
    double a;
  };
  // The M table's g as its decimal, not as the single the selection records.
  for (const Case& c :
       {Case{"EI 54", 27, 9, 18}, Case{"M 30 a,b", 20, 6.5, 8.5}, Case{"M 42", 30, 9, 12},
        Case{"EI 84 a,b", 42, 14, 28}, Case{"M 102 a,b", 68, 17, 34}, Case{"EI 150", 75, 25, 50}}) {
    const std::optional<CoreFigures> core = CoreFiguresFor(shown, c.name);
    ASSERT_TRUE(core.has_value()) << c.name;
    EXPECT_DOUBLE_EQ(core->windowHeightMm, c.e) << c.name;
    EXPECT_DOUBLE_EQ(core->windowWidthMm, c.g) << c.name;
    EXPECT_DOUBLE_EQ(core->centreLegMm, c.a) << c.name;
  }
  EXPECT_EQ(CoreFiguresFor(shown, "EI 84 a,b")->outlineWidthMm, 84);
  EXPECT_EQ(CoreFiguresFor(shown, "M 102 a,b")->outlineWidthMm, 102);
  EXPECT_FALSE(CoreFiguresFor(shown, "None Fits").has_value());
  EXPECT_FALSE(CoreFiguresFor(shown, "").has_value());
}

TEST(WindingSheetFigures, EveryLaminationOfBothTablesHasFiguresUnderItsOwnName) {
  const DesignRecord shown = ShownDesign(kWorkedExample);
  ASSERT_EQ(kLaminationNames.size(), EiCoreTable.size() + MCoreTable.size());
  EXPECT_EQ(kLaminationNames.front(), "EI 30");
  EXPECT_EQ(kLaminationNames[EiCoreTable.size()], "M 20");
  EXPECT_EQ(kLaminationNames.back(), "M 102 a,b");
  for (std::string_view name : kLaminationNames) {
    const std::optional<CoreFigures> core = CoreFiguresFor(shown, name);
    ASSERT_TRUE(core.has_value()) << name;
    EXPECT_EQ(core->name, name);
    EXPECT_EQ(std::count(kLaminationNames.begin(), kLaminationNames.end(), name), 1) << name;
  }
}

TEST(WindingSheetFigures, ANoneFitsProposalHasNoEntry) {
  // 166 VA needs 16.6 cm2 of window: EI 150 holds it, no M lamination does.
  const DesignRecord shown = ShownDesign({"230", "36", "10", "50"});
  ASSERT_EQ(shown.MCore, "None Fits");
  const SheetFigures sheet = WindingSheetFigures(shown);
  ASSERT_EQ(sheet.cores.size(), 1u);
  EXPECT_EQ(sheet.cores[0].name, "EI 150");
  EXPECT_EQ(sheet.cores[0].outlineWidthMm, 150);
}

TEST(WindingSheetFigures, BothNoneFitsGiveNoCores) {
  const DesignRecord shown = ShownDesign({"110", "48", "12", "50"});
  ASSERT_EQ(shown.EiCore, "None Fits");
  EXPECT_TRUE(WindingSheetFigures(shown).cores.empty());
}

TEST(WindingSheetFigures, BuildFillAboveOneSaysTheLayersMayNotFit) {
  // 3 V at 18 A: thick secondary wire whose layers outgrow the M 55 window.
  const SheetFigures sheet = WindingSheetFigures(ShownDesign({"12", "3", "18", "50"}));
  ASSERT_EQ(sheet.cores.size(), 2u);
  const CoreFigures& m = sheet.cores[1];
  EXPECT_EQ(m.name, "M 55");
  EXPECT_GT(m.buildFill, 1);
  EXPECT_TRUE(MayNotFitByLayers(m));
  EXPECT_LE(m.areaFill, 1);
  EXPECT_FALSE(MayNotFitByLayers(WindingSheetFigures(ShownDesign(kWorkedExample)).cores[0]));
}

TEST(WindingSheetFigures, TurnsAreNeverFewerThanComputed) {
  const DesignRecord shown = ShownDesign(kWorkedExample);
  const CoreFigures core = WindingSheetFigures(shown).cores[0];
  EXPECT_GE(core.primary.turns, shown.N1.Value());
  EXPECT_LT(core.primary.turns - 1, shown.N1.Value());
  EXPECT_GE(core.primary.turnsPerLayer * core.primary.layers, core.primary.turns);
  EXPECT_GE(core.secondary.turnsPerLayer * core.secondary.layers, core.secondary.turns);
}

struct AwgCase {
  double diameter;
  std::optional<int> gauge;
};

class NearestAwgCases : public ::testing::TestWithParam<AwgCase> {};

TEST_P(NearestAwgCases, FindTheNearestGaugeWithinTheScale) {
  const std::optional<AwgSize> awg = NearestAwg(GetParam().diameter);
  ASSERT_EQ(awg.has_value(), GetParam().gauge.has_value()) << GetParam().diameter;
  if (awg) {
    EXPECT_EQ(awg->gauge, *GetParam().gauge) << GetParam().diameter;
  }
}

INSTANTIATE_TEST_SUITE_P(Diameters, NearestAwgCases,
                         ::testing::Values(AwgCase{0.21, 32}, AwgCase{0.8, 20}, AwgCase{0.127, 36},
                                           AwgCase{2.5, 10}, AwgCase{0.05, 44}, AwgCase{8.25, 0},
                                           // just inside and just outside the ends of the scale
                                           AwgCase{0.9 * 0.050231 * 1.001, 44},
                                           AwgCase{0.9 * 0.050231 * 0.999, std::nullopt},
                                           AwgCase{1.1 * 8.251463 * 0.999, 0},
                                           AwgCase{1.1 * 8.251463 * 1.001, std::nullopt},
                                           AwgCase{0, std::nullopt}, AwgCase{NAN, std::nullopt}));

// Each gauge is the nearest to its own diameter and to diameters a little
// either side of it; halfway to the next gauge the nearer of the two wins.
TEST(NearestAwg, IsTheGaugeOfItsOwnDiameterAndOfItsNeighbourhood) {
  for (int gauge = kThickestAwg; gauge <= kThinnestAwg; ++gauge) {
    const double diameter = AwgDiameterMm(gauge);
    for (double factor : {1.0, 0.99, 1.01}) {
      const std::optional<AwgSize> awg = NearestAwg(diameter * factor);
      ASSERT_TRUE(awg.has_value()) << gauge << " x " << factor;
      EXPECT_EQ(awg->gauge, gauge) << gauge << " x " << factor;
      EXPECT_EQ(awg->diameterMm, diameter) << gauge << " x " << factor;
    }
    if (gauge == kThinnestAwg) continue;
    const double next = AwgDiameterMm(gauge + 1);
    const double half = (diameter + next) / 2;
    EXPECT_EQ(NearestAwg(half * 1.001)->gauge, gauge) << gauge;
    EXPECT_EQ(NearestAwg(half * 0.999)->gauge, gauge + 1) << gauge;
  }
}

TEST(AwgDiameter, FollowsTheGeometricScale) {
  EXPECT_DOUBLE_EQ(AwgDiameterMm(36), 0.127);
  EXPECT_NEAR(AwgDiameterMm(0), 8.251463, 1e-6);
  EXPECT_NEAR(AwgDiameterMm(44), 0.050231, 1e-6);
  EXPECT_NEAR(AwgDiameterMm(30) / AwgDiameterMm(36), std::pow(92.0, 6.0 / 39.0), 1e-12);
}

}  // namespace
}  // namespace korvane::testing
