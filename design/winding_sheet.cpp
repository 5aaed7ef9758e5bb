/*
 * Works out how a design's windings would sit in the window of a given lamination, and the wire to
 * buy for them. The lamination's name is looked up in the two tables, and its window and the
 * number in its name give the core's dimensions. Each winding is then laid out in turns and
 * layers, placed outward from the leg, and given its copper, resistance and loss. The order
 * matters: a winding's build must be known before its mean turn, and the totals before the
 * estimates. Apart from the gauge table, which is filled once, the functions share no state and
 * pass the figures along.
 */
#include "design/winding_sheet.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>

#include "design/design_tables.h"
#include "design/winding_constants.h"

namespace korvane {
namespace {

// The tables give window dimensions in cm.
constexpr double kMmPerCm = 10;

// The window of a lamination row, in mm.
struct LaminationRow {
  CoreFamily family;
  std::string_view name;
  double e;
  double g;
};

// The EI table is searched before the M table. The name kept is the row's own, so the result does
// not refer to the caller's text.
std::optional<LaminationRow> FindLamination(std::string_view name) {
  for (const EiCoreRow& row : EiCoreTable) {
    if (row.name == name) {
      return LaminationRow{CoreFamily::EI, row.name, row.e.Value() * kMmPerCm,
                           row.g.Value() * kMmPerCm};
    }
  }
  for (const MCoreRow& row : MCoreTable) {
    if (row.name == name) {
      return LaminationRow{CoreFamily::M, row.name, row.e.Value() * kMmPerCm, row.g * kMmPerCm};
    }
  }
  return std::nullopt;
}

// The whole number in a lamination's name: "EI 84 a,b" gives 84.
std::int64_t NumberInName(std::string_view name) {
  const std::size_t first = name.find_first_of("0123456789");
  std::int64_t number = 0;
  if (first != std::string_view::npos) {
    // Reading stops at the first character that is not a digit. A name without digits, or with a
    // number too large for the type, leaves 0.
    std::from_chars(name.data() + first, name.data() + name.size(), number);
  }
  return number;
}

// What the design gives a winding, before a lamination is chosen.
struct WindingInput {
  WindingRole role;
  double voltage;
  double current;
  double computedTurns;
  StrandedWire wire;
  double computedWireMm;
};

// The primary comes first because WindOnLeg takes the list as innermost first.
std::vector<WindingInput> WindingInputs(const DesignRecord& shown) {
  const double d1 = shown.d1.Value();
  const double d2 = shown.d2;
  return {{WindingRole::Primary, shown.U1.Value(), shown.I1.Value(), shown.N1.Value(),
           PrimaryWireStrands(d1, shown.d1Std.Value()), d1},
          {WindingRole::Secondary, shown.U2.Value(), shown.I2.Value(), shown.N2.Value(),
           SecondaryWireStrands(d2, shown.d2Std.Value()), d2}};
}

// The length of leg each winding may take: the window height less the
// former's walls and the margins; split, one chamber's.
double WindingWidthMm(double e, const Construction& c, std::size_t windings) {
  if (!c.split) return e - 2 * c.former - 2 * c.margin;
  const auto chambers = static_cast<double>(windings);
  // Chambers side by side share their walls, so two windings need three. With e 42 mm, a former of
  // 1 mm and no margin, each gets (42 - 3) / 2 = 19.5 mm, against 40 mm when not split.
  return (e - (chambers + 1) * c.former) / chambers - 2 * c.margin;
}

// The turns and layers of one winding on a width of leg.
WindingFigures Layers(const WindingInput& input, double width, const Construction& c) {
  WindingFigures w;
  w.role = input.role;
  w.voltageV = input.voltage;
  w.currentA = input.current;
  w.computedWireMm = input.computedWireMm;
  w.strands = input.wire.strands;
  w.wireMm = input.wire.strandMm;
  w.overallMm = OverallDiameterMm(w.wireMm);
  w.widthMm = width;
  w.turns = std::ceil(input.computedTurns);
  // Parallel strands lie side by side: a turn takes the width of all its strands, but a layer is
  // only one strand deep.
  const double perLayer = std::floor(width / (w.strands * w.overallMm));
  w.turnsPerLayer = perLayer >= 1 ? perLayer : 0;
  if (!HasRoom(w)) {
    // An infinite build carries through to the build fill, so the core counts as too large.
    // Returning here also avoids dividing by zero turns per layer.
    w.layers = std::numeric_limits<double>::infinity();
    w.buildMm = std::numeric_limits<double>::infinity();
    return w;
  }
  w.layers = std::ceil(w.turns / w.turnsPerLayer);
  // Insulation lies only between layers, hence one fewer. 13 layers of 0.2499 mm with 0.05 mm
  // between them build 3.2487 + 0.6 = 3.8487 mm.
  w.buildMm = w.layers * w.overallMm + (w.layers - 1) * c.layerInsulation;
  return w;
}

// The copper of a winding at distanceMm from a leg of a x b, and the wire to
// buy for it.
void Copper(WindingFigures& w, double a, double b, double distanceMm) {
  const double d = w.wireMm;
  w.distanceMm = distanceMm;
  // The straight sides add up to the leg's perimeter, and the four rounded corners to one full
  // circle, taken at half the build. Layers must therefore have set buildMm already.
  w.meanTurnMm = 2 * (a + b) + 2 * std::numbers::pi * (distanceMm + w.buildMm / 2);
  w.lengthM = w.turns * w.meanTurnMm / 1000;
  w.sectionMm2 = w.strands * std::numbers::pi * d * d / 4;
  // The length is one strand's and the section that of all strands, which gives the resistance of
  // the strands in parallel.
  w.resistanceOhm = kCopperResistivity * w.lengthM / w.sectionMm2;
  w.copperG = kCopperDensity * w.sectionMm2 * w.lengthM;
  w.lossW = w.currentA * w.currentA * w.resistanceOhm;
  w.buyM = (1 + kSpareShare) * (w.lengthM + 2 * kLeadM) * w.strands;
  // buyM already counts every strand, so the section is divided back to a single strand's.
  w.buyG = kCopperDensity * (w.sectionMm2 / w.strands) * w.buyM;
  w.awg = NearestAwg(d);
}

// The windings on the leg, innermost first: each one's distance from the leg,
// and the build of them all with the former, insulation and wrap.
double WindOnLeg(std::vector<WindingFigures>& windings, double a, double b, const Construction& c) {
  double outside = c.former;  // of the windings wound so far
  double largest = 0;
  for (std::size_t i = 0; i < windings.size(); ++i) {
    WindingFigures& w = windings[i];
    if (c.split) {
      // Split windings sit side by side, each directly on the former, so only the thickest adds to
      // the depth. Former 1, builds 3 and 2 and wrap 0.3 give 4.3 mm; wound over each other with
      // 0.2 between them, 6.5 mm.
      Copper(w, a, b, c.former);
      largest = std::max(largest, w.buildMm);
      continue;
    }
    if (i > 0) outside += c.windingInsulation;
    // The distance is to the winding's inside, so its own build is added only afterwards.
    Copper(w, a, b, outside);
    outside += w.buildMm;
  }
  return (c.split ? c.former + largest : outside) + c.wrap;
}

// Reads the core's build, copper and loss totals, so it must run after they are filled in. The
// primary's resistance is carried to the output side by the square of the turns ratio: at a ratio
// of 0.1, 100 ohm counts as 1 ohm.
SheetEstimates EstimatesFor(const CoreFigures& core, const DesignRecord& shown) {
  const WindingFigures& primary = WindingOf(core, WindingRole::Primary);
  const WindingFigures& output = WindingOf(core, WindingRole::Secondary);
  const double ratio = output.turns / primary.turns;
  return EstimatesOf(
      {.n = static_cast<double>(core.outlineWidthMm),
       .e = core.windowHeightMm,
       .a = core.centreLegMm,
       .g = core.windowWidthMm,
       .b = core.stackMm,
       .buildMm = core.buildMm,
       .copperG = core.copperG,
       .copperLossW = core.lossW,
       .turnsRatio = ratio,
       .outputResistanceOhm = output.resistanceOhm + primary.resistanceOhm * ratio * ratio,
       .u1 = shown.U1.Value(),
       .i2 = shown.I2.Value(),
       .f = static_cast<double>(shown.f)});
}

CoreFigures FiguresOf(const DesignRecord& shown, const LaminationRow& lamination,
                      const Construction& construction) {
  CoreFigures core;
  core.family = lamination.family;
  core.name = lamination.name;
  core.outlineWidthMm = NumberInName(lamination.name);
  core.windowHeightMm = lamination.e;
  core.windowWidthMm = lamination.g;
  const double n = static_cast<double>(core.outlineWidthMm);
  const double e = lamination.e;
  const double g = lamination.g;
  const double a = n / 2 - g;
  core.centreLegMm = a;
  core.outlineHeightMm = e + a;
  // The 100 turns cm2 into mm2, and the fill factor deepens the stack to make up for what is not
  // iron. An Sfe of 8.1 cm2 on an 18 mm leg needs 810 / 16.2 = 50 mm.
  const double b = 100 * shown.Sfe.Value() / (kIronFillFactorKfe * a);
  core.stackMm = b;
  core.stackToLeg = b / a;
  core.stackUsual =
      core.stackToLeg >= kUsualStackToLegFrom && core.stackToLeg <= kUsualStackToLegUpTo;
  core.areaFill = 100 * static_cast<double>(shown.FTr) / (e * g);

  const std::vector<WindingInput> inputs = WindingInputs(shown);
  const double width = WindingWidthMm(e, construction, inputs.size());
  core.windings.reserve(inputs.size());
  for (const WindingInput& input : inputs) {
    core.windings.push_back(Layers(input, width, construction));
  }
  core.buildMm = WindOnLeg(core.windings, a, b, construction);
  core.buildFill = core.buildMm / g;
  // Both tests are negated comparisons, so a fill that is not a number counts as too large.
  core.fits = !TooLargeByArea(core) && !TooLargeByBuild(core);
  for (const WindingFigures& w : core.windings) {
    core.copperG += w.copperG;
    core.lossW += w.lossW;
  }
  core.assumedEfficiencyPct = shown.EtaPct;
  core.assumedVoltageDropPct = shown.DeltaU;
  core.estimates = EstimatesFor(core, shown);
  return core;
}

}  // namespace

// Gauge 36 is 0.127 mm itself, and 39 gauges lower is 92 times as thick.
double AwgDiameterMm(int gauge) { return 0.127 * std::pow(92.0, (36.0 - gauge) / 39.0); }

namespace {

// The diameters of the gauges, thickest first, worked out once.
const std::array<double, kThinnestAwg + 1>& AwgDiameters() {
  static const std::array<double, kThinnestAwg + 1> diameters = [] {
    std::array<double, kThinnestAwg + 1> table{};
    for (int gauge = kThickestAwg; gauge <= kThinnestAwg; ++gauge) {
      // The index is the gauge itself, which fills every slot only because the thickest gauge is
      // 0.
      table[static_cast<std::size_t>(gauge)] = AwgDiameterMm(gauge);
    }
    return table;
  }();
  return diameters;
}

}  // namespace

std::optional<AwgSize> NearestAwg(double diameterMm) {
  const std::array<double, kThinnestAwg + 1>& diameters = AwgDiameters();
  // Written as a negation so that a diameter that is not a number gives none as well.
  if (!(diameterMm >= 0.9 * diameters[kThinnestAwg]) ||
      diameterMm > 1.1 * diameters[kThickestAwg]) {
    return std::nullopt;
  }
  // The diameters fall with the gauge: the nearest is the thinnest gauge at
  // least as thick as diameterMm, or the gauge after it.
  const auto notThinner =
      std::partition_point(diameters.begin(), diameters.end(),
                           [diameterMm](double diameter) { return diameter >= diameterMm; });
  // One before the first thinner gauge. For 0.21 mm that is AWG 31 (0.2268 mm), with AWG 32
  // (0.2019 mm) after it, which is nearer. The clamps here and below cover diameters just beyond
  // either end of the scale.
  const int thicker = std::max(kThickestAwg, static_cast<int>(notThinner - diameters.begin()) - 1);
  const int thinner = std::min(thicker + 1, kThinnestAwg);
  const double thickerDiameter = diameters[static_cast<std::size_t>(thicker)];
  const double thinnerDiameter = diameters[static_cast<std::size_t>(thinner)];
  if (std::abs(thinnerDiameter - diameterMm) < std::abs(thickerDiameter - diameterMm)) {
    return AwgSize{thinner, thinnerDiameter};
  }
  return AwgSize{thicker, thickerDiameter};
}

const WindingFigures& WindingOf(const CoreFigures& core, WindingRole role) {
  for (const WindingFigures& winding : core.windings) {
    if (winding.role == role) return winding;
  }
  // Reached when no winding has the role; the list must not be empty. The reference points into
  // the core and lasts no longer than its windings.
  return core.windings.front();
}

std::optional<CoreFigures> CoreFiguresFor(const DesignRecord& shown, std::string_view name,
                                          const Construction& construction) {
  const std::optional<LaminationRow> lamination = FindLamination(name);
  if (!lamination) return std::nullopt;
  return FiguresOf(shown, *lamination, construction);
}

SheetFigures WindingSheetFigures(const DesignRecord& shown, const Construction& construction) {
  SheetFigures sheet;
  sheet.construction = construction;
  sheet.proposals = true;
  sheet.cores.reserve(2);
  for (const std::string* name : {&shown.EiCore, &shown.MCore}) {
    // A name in neither table is skipped, so the sheet may hold fewer than two cores, or none.
    if (std::optional<CoreFigures> core = CoreFiguresFor(shown, *name, construction)) {
      sheet.cores.push_back(std::move(*core));
    }
  }
  return sheet;
}

}  // namespace korvane
