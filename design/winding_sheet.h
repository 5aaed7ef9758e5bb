#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "design/design_record.h"
#include "design/sheet_estimates.h"

namespace korvane {

// The winding sheet: what to wind and what to buy for a finished design, and
// how the windings fit the window of each proposed lamination. Every figure is
// an estimate on the full window height, with no bobbin walls and no
// insulation beyond what the wire tables' turns per cm2 hold. Lengths in mm
// unless a name says otherwise; all in double precision.
//
// For the design a panel shows after 230 V, 12 V, 2 A, 50 Hz:
//   WindingSheetFigures(shown)         -> two cores: "EI 54" (a 18 mm, b 40.07 mm,
//                                         area fill 0.8008), then "M 42"
//   CoreFiguresFor(shown, "EI 84 a,b") -> EI 84 a,b: e 42 mm, g 14 mm, a 28 mm
//   CoreFiguresFor(shown, "None Fits") -> none
// after 230 V, 36 V, 10 A, 50 Hz, which no M lamination holds:
//   WindingSheetFigures(shown)         -> one core, "EI 150"
// and for any design:
//   NearestAwg(0.21)                   -> AWG 32, 0.2019 mm
//   NearestAwg(0.04)                   -> none, thinner than 0.9 x AWG 44

enum class CoreFamily : std::uint8_t { EI, M };
enum class WindingRole : std::uint8_t { Primary, Secondary };

// An American Wire Gauge size and its diameter.
struct AwgSize {
  int gauge = 0;
  double diameterMm = 0;
};

// The gauges of the AWG scale the sheet looks in, thickest first.
inline constexpr int kThickestAwg = 0;
inline constexpr int kThinnestAwg = 44;

// The diameter of AWG gauge k: 0.127 x 92^((36 - k) / 39) mm.
double AwgDiameterMm(int gauge);

// The gauge whose diameter is nearest to diameterMm (the thicker on a tie);
// none below 0.9 x AWG 44's diameter or above 1.1 x AWG 0's.
std::optional<AwgSize> NearestAwg(double diameterMm);

// A whole number of turns or layers, held in a double: a lamination chosen
// for a design far beyond its window may need more turns than any integer
// type counts (a 1E+30 V primary needs some 6E+30).
using WholeCount = double;

struct WindingFigures {
  WindingRole role = WindingRole::Primary;
  double wireMm = 0;             // d, the standard wire
  double turnsPerCm2 = 0;        // w, from the wire table
  double voltageV = 0;           // U of the design: U1 or U2
  double currentA = 0;           // I of the design: I1 or I2
  WholeCount turns = 0;          // t = ceil(N)
  double pitchMm = 0;            // p = 10 / sqrt(w)
  WholeCount turnsPerLayer = 0;  // q = max(1, floor(e / p))
  WholeCount layers = 0;         // L = ceil(t / q)
  double buildMm = 0;            // h = L x p
  double meanTurnMm = 0;         // m
  double lengthM = 0;            // l = t x m / 1000
  double sectionMm2 = 0;         // s = pi x d x d / 4
  double resistanceOhm = 0;      // R at 20 degrees C, annealed copper
  double copperG = 0;
  double lossW = 0;  // I x I x R
  std::optional<AwgSize> awg;
};

struct CoreFigures {
  CoreFamily family = CoreFamily::EI;
  std::string_view name;            // as the lamination table writes it
  std::int64_t outlineWidthMm = 0;  // n, the whole number in the name
  double windowHeightMm = 0;        // e
  double windowWidthMm = 0;         // g
  double centreLegMm = 0;           // a = n / 2 - g; outer legs and yokes are a / 2
  double outlineHeightMm = 0;       // e + a
  double stackMm = 0;               // b = 100 x Sfe / (Kfe x a)
  double stackToLeg = 0;            // b / a
  double areaFill = 0;              // 100 x FTr / (e x g)
  WindingFigures primary;           // inner, next to the centre leg
  WindingFigures secondary;         // outer
  double buildFill = 0;             // (h1 + h2) / g
  double copperG = 0;               // both windings
  double lossW = 0;                 // both windings, at 20 degrees C
  // The design's own efficiency (Eta x 100) and total voltage drop (Delta U),
  // in %, as the results panel shows them: what the estimates are set beside.
  Number assumedEfficiencyPct;
  Number assumedVoltageDropPct;
  SheetEstimates estimates;
};

// Whether the windings may not fit the window: by their area, and by their
// layers. The sheet shows such a lamination all the same, with a warning.
constexpr bool MayNotFitByArea(const CoreFigures& core) { return core.areaFill > 1; }
constexpr bool MayNotFitByLayers(const CoreFigures& core) { return core.buildFill > 1; }

struct SheetFigures {
  // One entry for each proposed lamination that fits: EI first, then M.
  std::vector<CoreFigures> cores;
};

// The sheet of the design a results panel shows, from the values it shows.
SheetFigures WindingSheetFigures(const DesignRecord& shown);

// The figures for one lamination of either table, by its name; none for a
// name neither table has ("None Fits").
std::optional<CoreFigures> CoreFiguresFor(const DesignRecord& shown, std::string_view name);

}  // namespace korvane
