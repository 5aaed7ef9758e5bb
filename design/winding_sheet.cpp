#include "design/winding_sheet.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <numbers>

#include "design/design_tables.h"
#include "design/winding_constants.h"

namespace korvane {
namespace {

// Resistivity of annealed copper at 20 degrees C, ohm mm2 / m.
constexpr double kCopperResistivity = 0.017241;
// Density of copper, g / cm3, which is also g per mm2 of section and m of length.
constexpr double kCopperDensity = 8.89;
// The tables give window dimensions in cm.
constexpr double kMmPerCm = 10;

// The window of a lamination row, in mm.
struct LaminationRow {
  CoreFamily family;
  std::string_view name;
  double e;
  double g;
};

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
    std::from_chars(name.data() + first, name.data() + name.size(), number);
  }
  return number;
}

struct WireInput {
  WindingRole role;
  double d;
  double w;
  double voltage;
  double current;
  double computedTurns;
};

// The turns and layers of one winding in a window of height e.
WindingFigures Layers(const WireInput& wire, double e) {
  WindingFigures winding;
  winding.role = wire.role;
  winding.wireMm = wire.d;
  winding.turnsPerCm2 = wire.w;
  winding.voltageV = wire.voltage;
  winding.currentA = wire.current;
  winding.turns = std::ceil(wire.computedTurns);
  winding.pitchMm = 10 / std::sqrt(wire.w);
  winding.turnsPerLayer = std::max(1.0, std::floor(e / winding.pitchMm));
  winding.layers = std::ceil(winding.turns / winding.turnsPerLayer);
  winding.buildMm = winding.layers * winding.pitchMm;
  return winding;
}

// The copper of a winding whose mean turn is meanTurnMm.
void Copper(WindingFigures& winding, double meanTurnMm) {
  const double d = winding.wireMm;
  winding.meanTurnMm = meanTurnMm;
  winding.lengthM = winding.turns * meanTurnMm / 1000;
  winding.sectionMm2 = std::numbers::pi * d * d / 4;
  winding.resistanceOhm = kCopperResistivity * winding.lengthM / winding.sectionMm2;
  winding.copperG = kCopperDensity * winding.sectionMm2 * winding.lengthM;
  winding.lossW = winding.currentA * winding.currentA * winding.resistanceOhm;
  winding.awg = NearestAwg(d);
}

CoreFigures FiguresOf(const DesignRecord& shown, const LaminationRow& lamination) {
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
  const double b = 100 * shown.Sfe.Value() / (kIronFillFactorKfe * a);
  core.stackMm = b;
  core.stackToLeg = b / a;
  core.areaFill = 100 * static_cast<double>(shown.FTr) / (e * g);

  core.primary = Layers({WindingRole::Primary, shown.d1Std.Value(), shown.w1.Value(),
                         shown.U1.Value(), shown.I1.Value(), shown.N1.Value()},
                        e);
  core.secondary =
      Layers({WindingRole::Secondary, shown.d2Std.Value(), static_cast<double>(shown.w2),
              shown.U2.Value(), shown.I2.Value(), shown.N2.Value()},
             e);
  const double h1 = core.primary.buildMm;
  const double h2 = core.secondary.buildMm;
  Copper(core.primary, 2 * (a + b) + std::numbers::pi * h1);
  Copper(core.secondary, 2 * (a + b) + std::numbers::pi * (2 * h1 + h2));

  core.buildFill = (h1 + h2) / g;
  core.copperG = core.primary.copperG + core.secondary.copperG;
  core.lossW = core.primary.lossW + core.secondary.lossW;
  core.assumedEfficiencyPct = shown.EtaPct;
  core.assumedVoltageDropPct = shown.DeltaU;
  core.estimates = EstimatesOf({.n = n,
                                .e = e,
                                .g = g,
                                .a = a,
                                .b = b,
                                .h1 = h1,
                                .h2 = h2,
                                .t1 = core.primary.turns,
                                .t2 = core.secondary.turns,
                                .r1Ohm = core.primary.resistanceOhm,
                                .r2Ohm = core.secondary.resistanceOhm,
                                .copperG = core.copperG,
                                .copperLossW = core.lossW,
                                .u1 = shown.U1.Value(),
                                .i2 = shown.I2.Value(),
                                .f = static_cast<double>(shown.f)});
  return core;
}

}  // namespace

double AwgDiameterMm(int gauge) { return 0.127 * std::pow(92.0, (36.0 - gauge) / 39.0); }

namespace {

// The diameters of the gauges, thickest first, worked out once.
const std::array<double, kThinnestAwg + 1>& AwgDiameters() {
  static const std::array<double, kThinnestAwg + 1> diameters = [] {
    std::array<double, kThinnestAwg + 1> table{};
    for (int gauge = kThickestAwg; gauge <= kThinnestAwg; ++gauge) {
      table[static_cast<std::size_t>(gauge)] = AwgDiameterMm(gauge);
    }
    return table;
  }();
  return diameters;
}

}  // namespace

std::optional<AwgSize> NearestAwg(double diameterMm) {
  const std::array<double, kThinnestAwg + 1>& diameters = AwgDiameters();
  if (!(diameterMm >= 0.9 * diameters[kThinnestAwg]) ||
      diameterMm > 1.1 * diameters[kThickestAwg]) {
    return std::nullopt;
  }
  // The diameters fall with the gauge: the nearest is the thinnest gauge at
  // least as thick as diameterMm, or the gauge after it.
  const auto notThinner =
      std::partition_point(diameters.begin(), diameters.end(),
                           [diameterMm](double diameter) { return diameter >= diameterMm; });
  const int thicker = std::max(kThickestAwg, static_cast<int>(notThinner - diameters.begin()) - 1);
  const int thinner = std::min(thicker + 1, kThinnestAwg);
  const double thickerDiameter = diameters[static_cast<std::size_t>(thicker)];
  const double thinnerDiameter = diameters[static_cast<std::size_t>(thinner)];
  if (std::abs(thinnerDiameter - diameterMm) < std::abs(thickerDiameter - diameterMm)) {
    return AwgSize{thinner, thinnerDiameter};
  }
  return AwgSize{thicker, thickerDiameter};
}

std::optional<CoreFigures> CoreFiguresFor(const DesignRecord& shown, std::string_view name) {
  const std::optional<LaminationRow> lamination = FindLamination(name);
  if (!lamination) return std::nullopt;
  return FiguresOf(shown, *lamination);
}

SheetFigures WindingSheetFigures(const DesignRecord& shown) {
  SheetFigures sheet;
  sheet.cores.reserve(2);
  for (const std::string* name : {&shown.EiCore, &shown.MCore}) {
    if (std::optional<CoreFigures> core = CoreFiguresFor(shown, *name)) {
      sheet.cores.push_back(*core);
    }
  }
  return sheet;
}

}  // namespace korvane
