#include "design/sheet_wire.h"

#include <algorithm>
#include <cmath>

namespace korvane {
namespace {

// How far rounding can put the closed form off the fewest strands.
constexpr int kStrandMends = 2;

// The fewest strands, two or more, of which each is at most `largest` thick
// where one of `computedMm` would be: worked out at once, since a design far
// beyond the tables may need more strands than a loop could count, then
// mended where the rounding of the square fell across the bound.
WholeCount FewestStrands(double computedMm, double largest) {
  const double ratio = computedMm / largest;
  WholeCount strands = std::max(2.0, std::ceil(ratio * ratio));
  for (int i = 0; i < kStrandMends && strands > 2; ++i) {
    if (computedMm / std::sqrt(strands - 1) > largest) break;
    --strands;
  }
  for (int i = 0; i < kStrandMends && computedMm / std::sqrt(strands) > largest; ++i) ++strands;
  return strands;
}

template <typename Table>
StrandedWire Strands(const Table& table, double computedMm, double standardMm) {
  const double largest = table.back().upTo;
  if (!(computedMm > largest)) return {1, standardMm};
  const WholeCount strands = FewestStrands(computedMm, largest);
  const double each = computedMm / std::sqrt(strands);
  const auto* row = FirstRowHolding(table, each);
  return {strands, row != nullptr ? row->standardDiameter.Value()
                                  : WireBeyondTable.standardDiameter.Value()};
}

}  // namespace

double OverallDiameterMm(double nominalMm) {
  const EnamelRow& first = EnamelledWireTable.front();
  const EnamelRow& last = EnamelledWireTable.back();
  if (nominalMm < first.nominalMm) return nominalMm + (first.overallMm - first.nominalMm);
  if (nominalMm >= last.nominalMm) return nominalMm + (last.overallMm - last.nominalMm);
  // The row at or below the nominal diameter, so that a row's own diameter
  // gives its overall diameter exactly.
  std::size_t below = 0;
  while (EnamelledWireTable[below + 1].nominalMm <= nominalMm) ++below;
  const EnamelRow& from = EnamelledWireTable[below];
  const EnamelRow& to = EnamelledWireTable[below + 1];
  return from.overallMm + (nominalMm - from.nominalMm) * (to.overallMm - from.overallMm) /
                              (to.nominalMm - from.nominalMm);
}

StrandedWire PrimaryWireStrands(double computedMm, double standardMm) {
  return Strands(PrimaryWireTable, computedMm, standardMm);
}

StrandedWire SecondaryWireStrands(double computedMm, double standardMm) {
  return Strands(SecondaryWireTable, computedMm, standardMm);
}

}  // namespace korvane
