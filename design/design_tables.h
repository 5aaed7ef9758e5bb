#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "design/number.h"

// The fixed tables of the design procedure. A range row holds when the value
// is at least its lower and at most its upper bound; rows are tested in order,
// so a value on a bound shared by two rows takes the earlier row.

namespace korvane {

template <typename Bound, typename Row>
constexpr const Row* FirstRowHolding(const Row* begin, const Row* end, Bound value) {
  for (const Row* row = begin; row != end; ++row) {
    if (value >= row->from && value <= row->upTo) return row;
  }
  return nullptr;
}

template <typename Bound, typename Table>
constexpr auto FirstRowHolding(const Table& table, Bound value) {
  return FirstRowHolding<Bound>(table.data(), table.data() + table.size(), value);
}

// Output power P2 (VA) -> efficiency Eta. No row holds below 0 or above 3500.
struct EfficiencyRow {
  int row;
  double from;
  double upTo;
  double eta;
};
inline constexpr auto EfficiencyTable = std::to_array<EfficiencyRow>({
    // row, P2 from, P2 up to, Eta
    {1, 0, 25, 0.82},
    {2, 25, 95, 0.888},
    {3, 95, 125, 0.896},
    {4, 125, 250, 0.91},
    {5, 250, 320, 0.92},
    {6, 320, 370, 0.914},
    {7, 370, 450, 0.926},
    {8, 450, 550, 0.928},
    {9, 550, 750, 0.937},
    {10, 750, 880, 0.941},
    {11, 880, 1000, 0.941},
    {12, 1000, 1250, 0.94},
    {13, 1250, 1500, 0.947},
    {14, 1500, 1750, 0.948},
    {15, 1750, 2000, 0.948},
    {16, 2000, 2500, 0.951},
    {17, 2500, 3500, 0.955},
});

// Output power P2 (VA) -> current density J (A/mm2); any other power gets
// CurrentDensityFallback.
struct CurrentDensityRow {
  int row;
  double from;
  double upTo;
  float j;
};
inline constexpr auto CurrentDensityTable = std::to_array<CurrentDensityRow>({
    // row, P2 from, P2 up to, J
    {1, 0, 50, 4.0f},
    {2, 50, 100, 3.5f},
    {3, 100, 200, 3.0f},
    {4, 200, 500, 2.5f},
    {5, 500, 1000, 2.0f},
    {6, 1000, 2000, 1.75f},
    {7, 2000, 3000, 1.5f},
});
inline constexpr float CurrentDensityFallback = 1.0f;

// Output power P2 (VA) -> total voltage drop DeltaU (%). A fixed row sets
// DeltaU to its base directly; an interpolating row sets it to
// base + k * (upTo - P2) / s. The kind is the kind DeltaU then holds.
// No row holds below 5 VA or above 3500 VA.
enum class DropRule { Fixed, Interpolated };
struct VoltageDropRow {
  int row;
  double from;
  double upTo;
  double base;
  double k;
  double s;
  NumberKind kind;
  DropRule rule;
};
inline constexpr NumberKind kWhole = NumberKind::Whole;
inline constexpr NumberKind kSingle = NumberKind::Single;
inline constexpr NumberKind kDouble = NumberKind::Double;
inline constexpr auto VoltageDropTable = std::to_array<VoltageDropRow>({
    // row, lo, hi, base, k, s, DeltaU holds
    {1, 5, 5, 20, 0, 0, kWhole, DropRule::Fixed},
    {2, 5, 10, 17, 3, 5, kSingle, DropRule::Interpolated},
    {3, 10, 25, 15, 2, 15, kSingle, DropRule::Interpolated},
    {4, 25, 50, 12, 3, 25, kSingle, DropRule::Interpolated},
    {5, 50, 75, 10, 2, 25, kSingle, DropRule::Interpolated},
    {6, 75, 100, 9, 1, 25, kSingle, DropRule::Interpolated},
    {7, 100, 150, 8, 1, 50, kSingle, DropRule::Interpolated},
    {8, 150, 200, 7.5, 0.5, 50, kDouble, DropRule::Interpolated},
    {9, 200, 300, 7, 0.5, 100, kSingle, DropRule::Interpolated},
    {10, 300, 400, 6.5, 0.5, 100, kDouble, DropRule::Interpolated},
    {11, 400, 500, 6, 0.5, 100, kSingle, DropRule::Interpolated},
    {12, 500, 750, 5, 1, 250, kSingle, DropRule::Interpolated},
    {13, 750, 1000, 4, 1, 250, kSingle, DropRule::Interpolated},
    {14, 1000, 1500, 3, 1, 500, kSingle, DropRule::Interpolated},
    {15, 1500, 2000, 2, 1, 500, kSingle, DropRule::Interpolated},
    {16, 2000, 3000, 1.5, 0.5, 1000, kDouble, DropRule::Interpolated},
    // Above the last table point the drop stays at 1.5 % up to the largest
    // accepted power, so such a design never depends on an earlier pass.
    {17, 3000, 3500, 1.5, 0, 0, kDouble, DropRule::Fixed},
});

// Computed wire diameter (mm) -> turns per cm2 and standard diameter (mm).
// Diameters above the last bound, and any a row does not hold, get WireBeyondTable.
template <typename Bound>
struct WireRow {
  int row;
  Bound from;
  Bound upTo;
  int turnsPerCm2;
  Number standardDiameter;
};
// The tables write a double cell as D(...) and a whole-number cell as W(...);
// the shorthands are used inside the tables' initialisers only.
namespace table_cells {
constexpr Number D(double value) { return Number::Double(value); }
constexpr Number W(double value) { return Number::Whole(value); }
}  // namespace table_cells

inline constexpr auto PrimaryWireTable = [] {
  using namespace table_cells;
  return std::to_array<WireRow<double>>({
      // row, d1 above, d1 up to, w1, d1Std
      {1, 0, 0.0501, 20000, D(0.05)},
      {2, 0.0501, 0.0601, 15000, D(0.06)},
      {3, 0.0601, 0.0701, 11000, D(0.07)},
      {4, 0.0701, 0.0801, 9000, D(0.08)},
      {5, 0.0801, 0.0901, 7000, D(0.09)},
      {6, 0.0901, 0.101, 6000, D(0.1)},
      {7, 0.101, 0.1101, 5000, D(0.11)},
      {8, 0.1101, 0.1201, 4000, D(0.12)},
      {9, 0.1201, 0.1301, 3600, D(0.13)},
      {10, 0.1301, 0.1401, 3200, D(0.14)},
      {11, 0.1401, 0.1501, 2800, D(0.15)},
      {12, 0.1501, 0.1601, 2500, D(0.16)},
      {13, 0.1601, 0.1701, 2250, D(0.17)},
      {14, 0.1701, 0.1801, 2000, D(0.18)},
      {15, 0.1801, 0.1901, 1800, D(0.19)},
      {16, 0.1901, 0.201, 1650, D(0.2)},
      {17, 0.201, 0.214, 1500, D(0.21)},
      {18, 0.214, 0.224, 1400, D(0.22)},
      {19, 0.224, 0.234, 1300, D(0.23)},
      {20, 0.234, 0.244, 1200, D(0.24)},
      {21, 0.244, 0.254, 1100, D(0.25)},
      {22, 0.254, 0.264, 1020, D(0.26)},
      {23, 0.264, 0.274, 950, D(0.27)},
      {24, 0.274, 0.284, 870, D(0.28)},
      {25, 0.284, 0.294, 800, D(0.29)},
      {26, 0.294, 0.309, 770, D(0.3)},
      {27, 0.309, 0.3209, 690, D(0.32)},
      {28, 0.3209, 0.3509, 580, D(0.35)},
      {29, 0.3509, 0.3709, 520, D(0.37)},
      {30, 0.3709, 0.42, 450, D(0.4)},
      {31, 0.42, 0.47, 370, D(0.45)},
      {32, 0.47, 0.52, 300, D(0.5)},
      {33, 0.52, 0.56, 250, D(0.55)},
      {34, 0.56, 0.61, 210, D(0.6)},
      {35, 0.61, 0.65099, 180, D(0.65)},
      {36, 0.65099, 0.709, 160, D(0.7)},
      {37, 0.709, 0.7509, 140, D(0.75)},
      {38, 0.7509, 0.809, 120, D(0.8)},
      {39, 0.809, 0.8509, 110, D(0.85)},
      {40, 0.8509, 0.909, 100, D(0.9)},
      {41, 0.909, 0.9509, 90, D(0.95)},
      {42, 0.9509, 1, 81, W(1)},
      {43, 1, 1.1, 75, D(1.1)},
      {44, 1.1, 1.219, 56, D(1.2)},
      {45, 1.219, 1.319, 48, D(1.3)},
      {46, 1.319, 1.419, 40, D(1.4)},
      {47, 1.419, 1.519, 33, D(1.5)},
      {48, 1.519, 1.619, 25, D(1.6)},
      {49, 1.619, 1.719, 20, D(1.7)},
      {50, 1.719, 1.819, 17, D(1.8)},
      {51, 1.819, 1.919, 15, D(1.9)},
      {52, 1.919, 2.09, 12, W(2)},
  });
}();

// The secondary bounds are singles, compared with the single d2. Rows 30 to 42
// have other bounds than the primary table's (0.409 against 0.42, ...) on
// purpose: each table is the program's own, and neither is derived from the
// other.
inline constexpr auto SecondaryWireTable = [] {
  using namespace table_cells;
  return std::to_array<WireRow<float>>({
      // row, d2 above, d2 up to, w2, d2Std
      {1, 0, 0.0501f, 20000, D(0.05)},
      {2, 0.0501f, 0.0601f, 15000, D(0.06)},
      {3, 0.0601f, 0.0701f, 11000, D(0.07)},
      {4, 0.0701f, 0.0801f, 9000, D(0.08)},
      {5, 0.0801f, 0.0901f, 7000, D(0.09)},
      {6, 0.0901f, 0.101f, 6000, D(0.1)},
      {7, 0.101f, 0.1101f, 5000, D(0.11)},
      {8, 0.1101f, 0.1201f, 4000, D(0.12)},
      {9, 0.1201f, 0.1301f, 3600, D(0.13)},
      {10, 0.1301f, 0.1401f, 3200, D(0.14)},
      {11, 0.1401f, 0.1501f, 2800, D(0.15)},
      {12, 0.1501f, 0.1601f, 2500, D(0.16)},
      {13, 0.1601f, 0.1701f, 2250, D(0.17)},
      {14, 0.1701f, 0.1801f, 2000, D(0.18)},
      {15, 0.1801f, 0.1901f, 1800, D(0.19)},
      {16, 0.1901f, 0.201f, 1650, D(0.2)},
      {17, 0.201f, 0.214f, 1500, D(0.21)},
      {18, 0.214f, 0.224f, 1400, D(0.22)},
      {19, 0.224f, 0.234f, 1300, D(0.23)},
      {20, 0.234f, 0.244f, 1200, D(0.24)},
      {21, 0.244f, 0.254f, 1100, D(0.25)},
      {22, 0.254f, 0.264f, 1020, D(0.26)},
      {23, 0.264f, 0.274f, 950, D(0.27)},
      {24, 0.274f, 0.284f, 870, D(0.28)},
      {25, 0.284f, 0.294f, 800, D(0.29)},
      {26, 0.294f, 0.309f, 770, D(0.3)},
      {27, 0.309f, 0.3209f, 690, D(0.32)},
      {28, 0.3209f, 0.3509f, 580, D(0.35)},
      {29, 0.3509f, 0.3709f, 520, D(0.37)},
      {30, 0.3709f, 0.409f, 450, D(0.4)},
      {31, 0.409f, 0.4509f, 370, D(0.45)},
      {32, 0.4509f, 0.509f, 300, D(0.5)},
      {33, 0.509f, 0.5509f, 250, D(0.55)},
      {34, 0.5509f, 0.609f, 210, D(0.6)},
      {35, 0.609f, 0.655f, 180, D(0.65)},
      {36, 0.655f, 0.709f, 160, D(0.7)},
      {37, 0.709f, 0.755f, 140, D(0.75)},
      {38, 0.755f, 0.805f, 120, D(0.8)},
      {39, 0.805f, 0.855f, 110, D(0.85)},
      {40, 0.855f, 0.905f, 100, D(0.9)},
      {41, 0.905f, 0.955f, 90, D(0.95)},
      {42, 0.955f, 1, 81, W(1)},
      {43, 1, 1.1f, 75, D(1.1)},
      {44, 1.1f, 1.219f, 56, D(1.2)},
      {45, 1.219f, 1.319f, 48, D(1.3)},
      {46, 1.319f, 1.419f, 40, D(1.4)},
      {47, 1.419f, 1.519f, 33, D(1.5)},
      {48, 1.519f, 1.619f, 25, D(1.6)},
      {49, 1.619f, 1.719f, 20, D(1.7)},
      {50, 1.719f, 1.819f, 17, D(1.8)},
      {51, 1.819f, 1.919f, 15, D(1.9)},
      {52, 1.919f, 2.09f, 12, W(2)},
  });
}();

// Row 53 of both wire tables: every diameter above 2.09 mm.
struct WireBeyond {
  int row;
  int turnsPerCm2;
  Number standardDiameter;
};
inline constexpr WireBeyond WireBeyondTable{53, 7, Number::Double(2.5)};

// Required window FTr (cm2, single) -> EI lamination; e and g in cm.
struct EiCoreRow {
  int row;
  std::string_view name;
  float from;
  float upTo;
  Number e;
  Number g;
};
inline constexpr auto EiCoreTable = [] {
  using namespace table_cells;
  return std::to_array<EiCoreRow>({
      // row, name, FTr above, FTr up to, e, g
      {1, "EI 30", 0, 0.753f, D(1.5), D(0.5)},
      {2, "EI 36", 0.753f, 1.083f, D(1.8), D(0.6)},
      {3, "EI 42", 1.083f, 1.473f, D(2.1), D(0.7)},
      {4, "EI 48", 1.473f, 1.923f, D(2.4), D(0.8)},
      {5, "EI 54", 1.923f, 2.433f, D(2.7), D(0.9)},
      {6, "EI 60", 2.433f, 3.03f, W(3), W(1)},
      {7, "EI 66", 3.03f, 3.633f, D(3.3), D(1.1)},
      {8, "EI 75", 3.633f, 4.68753f, D(3.75), D(1.25)},
      {9, "EI 78", 4.68753f, 5.073f, D(3.9), D(1.3)},
      {10, "EI 84 a,b", 5.073f, 5.883f, D(4.2), D(1.4)},
      {11, "EI 96", 5.883f, 7.683f, D(4.8), D(1.6)},
      {12, "EI 108", 7.683f, 9.723f, D(5.4), D(1.8)},
      {13, "EI 120", 9.723f, 12, W(6), W(2)},
      {14, "EI 135", 12, 15.1875f, D(6.75), D(2.25)},
      {15, "EI 150", 15.1875f, 18.75f, D(7.5), D(2.5)},
  });
}();

// Required window FTr (cm2, single) -> M lamination; e in cm (whole or
// double), g in cm as its decimal (the selection records the single nearest to it).
struct MCoreRow {
  int row;
  std::string_view name;
  float from;
  float upTo;
  Number e;
  double g;
};
inline constexpr auto MCoreTable = [] {
  using namespace table_cells;
  return std::to_array<MCoreRow>({
      // row, name, FTr above, FTr up to, e, g
      {1, "M 20", 0, 0.523f, D(1.3), 0.4},
      {2, "M 30 a,b", 0.523f, 1.33f, W(2), 0.65},
      {3, "M 42", 1.33f, 2.73f, W(3), 0.9},
      {4, "M 55", 2.73f, 3.993f, D(3.8), 1.05},
      {5, "M 65", 3.993f, 5.6253f, D(4.5), 1.25},
      {6, "M 74", 5.6253f, 7.143f, D(5.1), 1.4},
      {7, "M 85 a,b", 7.143f, 7.563f, D(5.6), 1.35},
      {8, "M 102 a,b", 7.563f, 11.563f, D(6.8), 1.7},
  });
}();

// The name of every lamination of both tables: the EI rows, then the M rows.
inline constexpr auto kLaminationNames = [] {
  std::array<std::string_view, EiCoreTable.size() + MCoreTable.size()> names{};
  std::size_t next = 0;
  for (const EiCoreRow& row : EiCoreTable) names[next++] = row.name;
  for (const MCoreRow& row : MCoreTable) names[next++] = row.name;
  return names;
}();

// What the core selections record when no lamination's window is large enough.
inline constexpr std::string_view kNoCoreFits = "None Fits";

}  // namespace korvane
