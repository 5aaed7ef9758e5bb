#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "design/construction.h"
#include "design/design_record.h"
#include "design/sheet_estimates.h"
#include "design/sheet_wire.h"

namespace korvane {

// The winding sheet: what to wind and what to buy for a finished design, and
// how the windings, built as a Construction says, fit the window of a
// lamination. The windings are a list, innermost first: the primary next to
// the centre leg, then the secondary. Lengths in mm unless a name says
// otherwise; all in double precision. Engineering estimates, each stated in
// the sheet with what it assumes.
//
// For the design a panel shows after 230 V, 12 V, 2 A, 50 Hz:
//   WindingSheetFigures(shown)         -> two cores: "EI 54" (a 18 mm, b 40.07 mm,
//                                         area fill 0.8008, build fill 0.8717),
//                                         then "M 42"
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

// The leads and the spare of the wire to buy: a lead of kLeadM at each end
// of every strand, and kSpareShare more of the whole.
inline constexpr double kLeadM = 0.2;
inline constexpr double kSpareShare = 0.05;

// Annealed copper at 20 degrees C: its resistivity, ohm mm2 / m, and its
// density, g / cm3, which is also g per mm2 of section and m of length.
inline constexpr double kCopperResistivity = 0.017241;
inline constexpr double kCopperDensity = 8.89;

struct WindingFigures {
  WindingRole role = WindingRole::Primary;
  double voltageV = 0;           // U of the design: U1 or U2
  double currentA = 0;           // I of the design: I1 or I2
  double computedWireMm = 0;     // d of the procedure: d1 or d2
  WholeCount strands = 1;        // k, wound in parallel
  double wireMm = 0;             // each strand's standard diameter
  double overallMm = 0;          // o, a strand over its enamel
  double widthMm = 0;            // W, the length of leg the winding may take
  WholeCount turns = 0;          // t = ceil(N)
  WholeCount turnsPerLayer = 0;  // q = floor(W / (k x o)); 0: not one turn fits
  WholeCount layers = 0;         // L = ceil(t / q); infinite where q is 0
  double buildMm = 0;            // h = L x o + (L - 1) x layer insulation
  double distanceMm = 0;         // r, from the leg to the winding's inside
  double meanTurnMm = 0;         // m = 2 x (a + b) + 2 x pi x (r + h / 2)
  double lengthM = 0;            // l = t x m / 1000, a strand, as wound
  double sectionMm2 = 0;         // s = k x pi x d x d / 4, all strands
  double resistanceOhm = 0;      // R at 20 degrees C, annealed copper, all strands
  double copperG = 0;            // all strands
  double lossW = 0;              // I x I x R
  double buyM = 0;               // (1 + spare) x (l + 2 leads) x k
  double buyG = 0;               // the copper of that wire
  std::optional<AwgSize> awg;    // of a strand
};

// Whether a winding has room on its leg: one turn at least in a layer.
constexpr bool HasRoom(const WindingFigures& winding) { return winding.turnsPerLayer >= 1; }

// A stack deeper or shallower than this, against the centre leg, is seldom
// made as a bobbin.
inline constexpr double kUsualStackToLegFrom = 0.8;
inline constexpr double kUsualStackToLegUpTo = 2.5;

struct CoreFigures {
  CoreFamily family = CoreFamily::EI;
  std::string_view name;                 // as the lamination table writes it
  std::int64_t outlineWidthMm = 0;       // n, the whole number in the name
  double windowHeightMm = 0;             // e
  double windowWidthMm = 0;              // g
  double centreLegMm = 0;                // a = n / 2 - g; outer legs and yokes are a / 2
  double outlineHeightMm = 0;            // e + a
  double stackMm = 0;                    // b = 100 x Sfe / (Kfe x a)
  double stackToLeg = 0;                 // b / a
  bool stackUsual = false;               // 0.8 <= b / a <= 2.5
  double areaFill = 0;                   // 100 x FTr / (e x g)
  std::vector<WindingFigures> windings;  // innermost first
  // former + the builds with the insulation between them + wrap; split:
  // former + the largest build + wrap.
  double buildMm = 0;
  double buildFill = 0;  // build / g
  bool fits = false;     // area fill and build fill at most 1
  double copperG = 0;    // every winding
  double lossW = 0;      // every winding, at 20 degrees C
  // The design's own efficiency (Eta x 100) and total voltage drop (Delta U),
  // in %, as the results panel shows them: what the estimates are set beside.
  Number assumedEfficiencyPct;
  Number assumedVoltageDropPct;
  SheetEstimates estimates;
};

// The winding of that role; the first where there are several.
const WindingFigures& WindingOf(const CoreFigures& core, WindingRole role);

// Whether every winding has room on its leg.
inline bool EveryWindingHasRoom(const CoreFigures& core) {
  return std::all_of(core.windings.begin(), core.windings.end(), HasRoom);
}

// Why the windings do not fit the window: by their area, and by their build.
constexpr bool TooLargeByArea(const CoreFigures& core) { return !(core.areaFill <= 1); }
constexpr bool TooLargeByBuild(const CoreFigures& core) { return !(core.buildFill <= 1); }

struct SheetFigures {
  // One entry for each lamination the sheet is for: the design's proposals,
  // which have the window area (EI first, then M), or one chosen lamination.
  std::vector<CoreFigures> cores;
  // What the windings are built with, on every one of them.
  Construction construction{};
  // Whether the entries are the design's proposals rather than a lamination
  // chosen by name.
  bool proposals = false;
};

// The sheet of the proposals of the design a results panel shows, from the
// values it shows. For the worked example (230 V, 12 V, 2 A, 50 Hz) with the
// default construction: EI 54 and M 42; EI 54's primary 1230 turns of
// 0.21 mm wire, 100 a layer, 13 layers, build 3.8487 mm; its build 7.8453 mm
// of the window's 9, build fill 0.8717.
SheetFigures WindingSheetFigures(const DesignRecord& shown, const Construction& construction = {});

// The figures for one lamination of either table, by its name, whether or not
// the windings fit it; none for a name neither table has ("None Fits").
std::optional<CoreFigures> CoreFiguresFor(const DesignRecord& shown, std::string_view name,
                                          const Construction& construction = {});

}  // namespace korvane
