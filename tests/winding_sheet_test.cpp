#include "design/winding_sheet.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <string>

#include <gtest/gtest.h>

#include "design/design_tables.h"
#include "sheet_cases.h"
#include "test_support.h"

namespace korvane::testing {
namespace {

// value with the given number of decimals, as a table of figures writes it.
std::string Fixed(double value, int decimals) {
  // std::to_chars writes no terminating null, so the string's end has to come from result.ptr. The
  // fixed format keeps trailing zeros, which the expected texts contain: 115.2 with 2 decimals
  // gives "115.20".
  char text[64];
  const auto result =
      std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  return std::string(text, result.ptr);
}

// The design a panel shows after one Calculate with these texts.
DesignRecord ShownDesign(const BoxTexts& texts) {
  DesignSession session;
  session.Calculate(texts[0], texts[1], texts[2], texts[3]);
  // An EXPECT, because gtest's ASSERT macros return without a value and cannot stand in a function
  // that returns a record. After a failure here the record is still returned and the caller goes
  // on with it.
  EXPECT_TRUE(session.window.ResultsVisible());
  return session.record;
}

struct ShownWinding {
  WholeCount turns;
  WholeCount strands;
  double wire;
  const char* overall;  // 4 decimals
  double width;
  WholeCount perLayer;
  WholeCount layers;
  const char* build;     // 4 decimals
  const char* meanTurn;  // 2 decimals
  const char* length;    // 4 decimals
  const char* resistance;
  int resistanceDecimals;
  const char* copper;  // 2 decimals
  const char* loss;    // 3 decimals
  const char* buyM;    // 4 decimals
  const char* buyG;    // 2 decimals
  int awg;
};

struct ShownCore {
  const char* name;
  CoreFamily family;
  const char* a;
  const char* b;           // 2 decimals
  const char* stackToLeg;  // 3 decimals
  bool stackUsual;
  std::int64_t outlineWidth;
  const char* outlineHeight;
  const char* areaFill;   // 4 decimals
  const char* build;      // 4 decimals
  const char* buildFill;  // 4 decimals
  bool fits;
  ShownWinding primary;
  ShownWinding secondary;
  const char* copper;  // 2 decimals
  const char* loss;    // 3 decimals
};

void ExpectWinding(const WindingFigures& w, const ShownWinding& shown, WindingRole role) {
  EXPECT_EQ(w.role, role);
  EXPECT_EQ(w.turns, shown.turns);
  EXPECT_EQ(w.strands, shown.strands);
  EXPECT_EQ(w.wireMm, shown.wire);
  EXPECT_EQ(Fixed(w.overallMm, 4), shown.overall);
  EXPECT_DOUBLE_EQ(w.widthMm, shown.width);
  EXPECT_EQ(w.turnsPerLayer, shown.perLayer);
  EXPECT_EQ(w.layers, shown.layers);
  EXPECT_EQ(Fixed(w.buildMm, 4), shown.build);
  EXPECT_EQ(Fixed(w.meanTurnMm, 2), shown.meanTurn);
  EXPECT_EQ(Fixed(w.lengthM, 4), shown.length);
  EXPECT_EQ(Fixed(w.resistanceOhm, shown.resistanceDecimals), shown.resistance);
  EXPECT_EQ(Fixed(w.copperG, 2), shown.copper);
  EXPECT_EQ(Fixed(w.lossW, 3), shown.loss);
  EXPECT_EQ(Fixed(w.buyM, 4), shown.buyM);
  EXPECT_EQ(Fixed(w.buyG, 2), shown.buyG);
  ASSERT_TRUE(w.awg.has_value());
  EXPECT_EQ(w.awg->gauge, shown.awg);
}

void ExpectCore(const CoreFigures& core, const ShownCore& shown) {
  SCOPED_TRACE(shown.name);
  EXPECT_EQ(core.name, shown.name);
  EXPECT_EQ(core.family, shown.family);
  EXPECT_EQ(Fixed(core.centreLegMm, 0), shown.a);
  EXPECT_EQ(Fixed(core.stackMm, 2), shown.b);
  EXPECT_EQ(Fixed(core.stackToLeg, 3), shown.stackToLeg);
  EXPECT_EQ(core.stackUsual, shown.stackUsual);
  EXPECT_EQ(core.outlineWidthMm, shown.outlineWidth);
  EXPECT_EQ(Fixed(core.outlineHeightMm, 0), shown.outlineHeight);
  EXPECT_EQ(Fixed(core.areaFill, 4), shown.areaFill);
  EXPECT_EQ(Fixed(core.buildMm, 4), shown.build);
  EXPECT_EQ(Fixed(core.buildFill, 4), shown.buildFill);
  EXPECT_EQ(core.fits, shown.fits);
  ASSERT_EQ(core.windings.size(), 2u);
  ExpectWinding(core.windings[0], shown.primary, WindingRole::Primary);
  ExpectWinding(core.windings[1], shown.secondary, WindingRole::Secondary);
  EXPECT_EQ(Fixed(core.copperG, 2), shown.copper);
  EXPECT_EQ(Fixed(core.lossW, 3), shown.loss);
}

// The worked example's figures with the default construction, to the digits
// of an independent model: turns a layer, layers and builds over the wire's
// enamel and the layer insulation, the secondary over the primary and the
// tape between them, and the wire to buy with its leads and spare.
TEST(WindingSheetFigures, WorkedExampleGivesTheFiguresOfTheIndependentModel) {
  const SheetFigures sheet = WindingSheetFigures(ShownDesign(kWorkedExample));
  EXPECT_EQ(sheet.construction, Construction{});
  ASSERT_EQ(sheet.cores.size(), 2u);
  ExpectCore(sheet.cores[0], {"EI 54",
                              CoreFamily::EI,
                              "18",
                              "40.07",
                              "2.226",
                              true,
                              54,
                              "45",
                              "0.8008",
                              "7.8453",
                              "0.8717",
                              true,
                              {1230, 1, 0.21, "0.2499", 25, 100, 13, "3.8487", "134.52", "165.4629",
                               "82.363", 3, "50.95", "1.334", "174.1560", "53.63", 32},
                              {75, 1, 0.8, "0.8822", 25, 28, 3, "2.7466", "156.18", "11.7139",
                               "0.40178", 5, "52.34", "1.607", "12.7196", "56.84", 20},
                              "103.29",
                              "2.941"});
  ExpectCore(sheet.cores[1], {"M 42",
                              CoreFamily::M,
                              "12",
                              "60.11",
                              "5.009",
                              false,
                              42,
                              "42",
                              "0.7207",
                              "7.2455",
                              "0.8051",
                              true,
                              {1230, 1, 0.21, "0.2499", 28, 112, 11, "3.2489", "160.71", "197.6764",
                               "98.399", 3, "60.87", "1.593", "207.9802", "64.04", 32},
                              {75, 1, 0.8, "0.8822", 28, 31, 3, "2.7466", "180.49", "13.5368",
                               "0.46431", 5, "60.49", "1.857", "14.6336", "65.39", 20},
                              "121.36",
                              "3.451"});
}

// Other constructions, each against the independent model.
TEST(WindingSheetFigures, FollowTheConstruction) {
  const DesignRecord shown = ShownDesign(kWorkedExample);
  // On the bare leg, with no insulation: the turns fill the whole window height.
  const CoreFigures bare = *CoreFiguresFor(shown, "EI 54", {0, 0, 0, 0, 0, false});
  EXPECT_EQ(bare.windings[0].turnsPerLayer, 108);
  EXPECT_EQ(bare.windings[0].layers, 12);
  EXPECT_EQ(Fixed(bare.buildMm, 4), "5.6454");
  EXPECT_EQ(Fixed(bare.estimates.fullLoadV, 4), "12.5803");
  // Split in two chambers with 1.5 mm margins: each winding on 12 mm of leg,
  // both from the former.
  const CoreFigures split = *CoreFiguresFor(shown, "EI 66", {1, 1.5, 0.05, 0.15, 0.1, true});
  EXPECT_EQ(split.windings[0].widthMm, 12);
  EXPECT_EQ(split.windings[0].turnsPerLayer, 48);
  EXPECT_EQ(split.windings[0].layers, 26);
  EXPECT_EQ(split.windings[1].distanceMm, 1);
  EXPECT_EQ(Fixed(split.buildMm, 4), "8.8474");
  EXPECT_EQ(Fixed(split.buildFill, 4), "0.8043");
  EXPECT_EQ(Fixed(split.estimates.fullLoadV, 4), "12.5824");
  EXPECT_TRUE(split.fits);
}

// Wire thicker than the tables' last row is wound as strands in parallel.
TEST(WindingSheetFigures, WireBeyondTheTablesIsWoundAsStrands) {
  const DesignRecord shown = ShownDesign({"230", "115", "18", "60"});
  const CoreFigures core = *CoreFiguresFor(shown, "EI 150");
  const WindingFigures& primary = core.windings[0];
  const WindingFigures& secondary = core.windings[1];
  EXPECT_EQ(primary.strands, 2);
  EXPECT_EQ(primary.wireMm, 2);
  EXPECT_EQ(primary.turnsPerLayer, 17);
  EXPECT_EQ(primary.layers, 8);
  EXPECT_EQ(secondary.strands, 4);
  EXPECT_EQ(secondary.wireMm, 2);
  EXPECT_EQ(secondary.turnsPerLayer, 8);
  EXPECT_EQ(secondary.layers, 9);
  EXPECT_EQ(Fixed(core.buildFill, 4), "1.5216");
  EXPECT_FALSE(core.fits);
  // The strands together carry the current at the design's density or less.
  EXPECT_NEAR(secondary.sectionMm2, 4 * std::numbers::pi, 1e-12);
  EXPECT_LE(secondary.currentA / secondary.sectionMm2, shown.J);
  EXPECT_EQ(Fixed(primary.buyM, 3), "110.911");
  EXPECT_EQ(Fixed(secondary.buyM, 3), "145.281");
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
    // Each row brings its own design and names its lamination, which need not be one that the
    // design proposes.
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
  const std::vector<WindingFigures>& windings = sheet.cores[0].windings;
  EXPECT_EQ(windings[0].voltageV, 230);
  EXPECT_EQ(windings[0].currentA, shown.I1.Value());
  EXPECT_EQ(windings[1].voltageV, 12);
  EXPECT_EQ(windings[1].currentA, 2);
}

// The core loss follows the frequency to the power 1.5 and nothing else
// changes with it; more copper loss means a warmer, less efficient transformer.
TEST(WindingSheetEstimates, FollowTheirFormulas) {
  EXPECT_DOUBLE_EQ(CoreLossW(1000, 50), 5.30 * 0.64);
  EXPECT_DOUBLE_EQ(CoreLossW(1000, 60) / CoreLossW(1000, 50), std::pow(1.2, 1.5));
  EXPECT_DOUBLE_EQ(CoreMassG(10, 1000), 7.65 * 0.9 * 10);
  EXPECT_DOUBLE_EQ(TemperatureRiseK(0, 1, 0, 1), 450);
  // With the copper 100 K warmer, its loss is 1.393 times as large.
  EXPECT_DOUBLE_EQ(TemperatureRiseK(100, 1, 0, 1), 450 * std::pow(1.393, 0.826));
  EXPECT_DOUBLE_EQ(WarmFactor(100), 1.393);
  EXPECT_EQ(LaminationsToStack(40.074205985219216), 73);
  EXPECT_EQ(LaminationsToStack(5), 9);     // 4.5 mm of iron
  EXPECT_EQ(LaminationsToStack(5.1), 10);  // 4.59 mm: a part of a lamination is a whole one
  EXPECT_DOUBLE_EQ(RegulationPct(11, 10), 10);
  EXPECT_DOUBLE_EQ(EfficiencyPct(10, 2, 3, 2), 80);
  EXPECT_LT(TemperatureRiseK(0, 2, 1, 100), TemperatureRiseK(0, 3, 1, 100));
}

// The rise settles where one more step changes it by 1e-9 K at most, above
// the rise of the copper at 20 degrees C; a loss too large to settle stops
// after the last step, and one that is not a number stays so.
TEST(WindingSheetEstimates, TheWarmRiseSettles) {
  const double rise = WarmRiseK(3, 1.8, 159);
  EXPECT_GT(rise, TemperatureRiseK(0, 3, 1.8, 159));
  EXPECT_LE(std::abs(TemperatureRiseK(rise, 3, 1.8, 159) - rise), 1e-9);
  EXPECT_EQ(WarmRiseK(0, 0, 100), 0);
  EXPECT_TRUE(std::isinf(WarmRiseK(INFINITY, 1, 100)));
  EXPECT_TRUE(std::isnan(WarmRiseK(NAN, 1, 100)));
  EXPECT_TRUE(std::isfinite(WarmRiseK(1e6, 1, 1)));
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
    // One design serves all the cases, because the dimensions depend on the named lamination and
    // not on the design's own proposals.
    const std::optional<CoreFigures> core = CoreFiguresFor(shown, c.name);
    ASSERT_TRUE(core.has_value()) << c.name;
    EXPECT_DOUBLE_EQ(core->windowHeightMm, c.e) << c.name;
    EXPECT_DOUBLE_EQ(core->windowWidthMm, c.g) << c.name;
    EXPECT_DOUBLE_EQ(core->centreLegMm, c.a) << c.name;
  }
  EXPECT_EQ(CoreFiguresFor(shown, "EI 84 a,b")->outlineWidthMm, 84);
  EXPECT_EQ(CoreFiguresFor(shown, "M 102 a,b")->outlineWidthMm, 102);
  // "None Fits" is what a record holds in place of a name when no lamination is large enough. It
  // is no table entry, so the lookup gives an empty optional.
  EXPECT_FALSE(CoreFiguresFor(shown, "None Fits").has_value());
  EXPECT_FALSE(CoreFiguresFor(shown, "").has_value());
}

TEST(WindingSheetFigures, EveryLaminationOfBothTablesHasFiguresUnderItsOwnName) {
  const DesignRecord shown = ShownDesign(kWorkedExample);
  // The list is the EI table followed by the M table, so the EI table's size is the index of the
  // first M name.
  ASSERT_EQ(kLaminationNames.size(), EiCoreTable.size() + MCoreTable.size());
  EXPECT_EQ(kLaminationNames.front(), "EI 30");
  EXPECT_EQ(kLaminationNames[EiCoreTable.size()], "M 20");
  EXPECT_EQ(kLaminationNames.back(), "M 102 a,b");
  for (std::string_view name : kLaminationNames) {
    const std::optional<CoreFigures> core = CoreFiguresFor(shown, name);
    ASSERT_TRUE(core.has_value()) << name;
    EXPECT_EQ(core->name, name);
    // Laminations are looked up by name, so a name that occurred twice would leave one of its
    // entries out of reach.
    EXPECT_EQ(std::count(kLaminationNames.begin(), kLaminationNames.end(), name), 1) << name;
  }
}

TEST(WindingSheetFigures, ANoneFitsProposalHasNoEntry) {
  // 166 VA needs 16.6 cm2 of window: EI 150 holds it, no M lamination does.
  const DesignRecord shown = ShownDesign({"230", "36", "10", "50"});
  // Checks the premise first: if the selection ever found an M core for this design, the test
  // would stop here and not at a puzzling core count.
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

// 3 V at 18 A: thick secondary wire, counted over its enamel, whose 13 turns
// fit M 55 with room to spare; on the bare leg of EI 30 nothing fits.
TEST(WindingSheetFigures, FitIsTheAreaAndTheBuild) {
  const SheetFigures sheet = WindingSheetFigures(ShownDesign({"12", "3", "18", "50"}));
  ASSERT_EQ(sheet.cores.size(), 2u);
  const CoreFigures& m = sheet.cores[1];
  EXPECT_EQ(m.name, "M 55");
  EXPECT_EQ(m.windings[1].turns, 13);
  EXPECT_LE(m.buildFill, 1);
  EXPECT_LE(m.areaFill, 1);
  EXPECT_TRUE(m.fits);
  const DesignRecord shown = ShownDesign(kWorkedExample);
  const CoreFigures small = *CoreFiguresFor(shown, "EI 30");
  EXPECT_TRUE(TooLargeByArea(small));
  EXPECT_TRUE(TooLargeByBuild(small));
  EXPECT_FALSE(small.fits);
}

// A former and margins that leave less than one turn's room: no layer holds
// a turn, and the builds are infinite.
TEST(WindingSheetFigures, NoRoomOnTheLegGivesInfiniteBuilds) {
  const DesignRecord shown = ShownDesign(kWorkedExample);
  const CoreFigures core = *CoreFiguresFor(shown, "EI 30", {5, 2.5, 0.05, 0.15, 0.1, false});
  ASSERT_EQ(core.windings[0].widthMm, 0);
  for (const WindingFigures& w : core.windings) {
    EXPECT_FALSE(HasRoom(w));
    EXPECT_EQ(w.turnsPerLayer, 0);
    EXPECT_TRUE(std::isinf(w.layers));
    EXPECT_TRUE(std::isinf(w.buildMm));
  }
  EXPECT_TRUE(std::isinf(core.buildMm));
  EXPECT_FALSE(core.fits);
}

TEST(WindingSheetFigures, TurnsAreNeverFewerThanComputed) {
  const DesignRecord shown = ShownDesign(kWorkedExample);
  const CoreFigures core = WindingSheetFigures(shown).cores[0];
  const WindingFigures& primary = core.windings[0];
  EXPECT_GE(primary.turns, shown.N1.Value());
  EXPECT_LT(primary.turns - 1, shown.N1.Value());
  for (const WindingFigures& w : core.windings) EXPECT_GE(w.turnsPerLayer * w.layers, w.turns);
}

// A wire diameter in mm and the gauge expected for it, where nullopt means that no gauge is near
// enough.
struct AwgCase {
  double diameter;
  std::optional<int> gauge;
};

class NearestAwgCases : public ::testing::TestWithParam<AwgCase> {};

TEST_P(NearestAwgCases, FindTheNearestGaugeWithinTheScale) {
  const std::optional<AwgSize> awg = NearestAwg(GetParam().diameter);
  // Once both sides agree on having a value, a found awg guarantees that the expected gauge can be
  // dereferenced too.
  ASSERT_EQ(awg.has_value(), GetParam().gauge.has_value()) << GetParam().diameter;
  if (awg) {
    EXPECT_EQ(awg->gauge, *GetParam().gauge) << GetParam().diameter;
  }
}

// The scale accepts diameters from 10 % below gauge 44 to 10 % above gauge 0, about 0.0452 to
// 9.077 mm. The end cases stay 0.1 % away from those limits, so the rounding of the six-decimal
// diameters cannot decide them. Between gauges the nearer wins: 0.21 is 0.008 from gauge 32 at
// 0.2019 mm and about 0.017 from gauge 31.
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
  // 39 gauge steps span a ratio of 92, so six steps give 92^(6/39), about 2.005: six gauges down
  // roughly doubles the diameter.
  EXPECT_NEAR(AwgDiameterMm(30) / AwgDiameterMm(36), std::pow(92.0, 6.0 / 39.0), 1e-12);
}

}  // namespace
}  // namespace korvane::testing
