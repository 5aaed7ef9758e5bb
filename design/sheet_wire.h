#pragma once

#include <array>

#include "design/design_tables.h"

namespace korvane {

// The wire a winding sheet winds with: how many strands, and how thick each
// is over its enamel. In double precision, lengths in mm.

// A whole number of turns, layers or strands, held in a double: a lamination
// chosen for a design far beyond its window may need more turns than any
// integer type counts (a 1E+30 V primary needs some 6E+30).
using WholeCount = double;

// Grade 2 enamelled copper wire: its overall diameter at most, by its
// nominal diameter, as wire makers publish it. Between two rows the overall
// diameter is linear; below the first and above the last, it is the nominal
// diameter plus that row's increase.
struct EnamelRow {
  double nominalMm;
  double overallMm;
};
inline constexpr auto EnamelledWireTable = std::to_array<EnamelRow>({
    // nominal, overall
    {0.05, 0.066},
    {0.1, 0.125},
    {0.2, 0.239},
    {0.5, 0.566},
    {1.0, 1.093},
    {2.0, 2.120},
    {2.5, 2.631},
});
inline constexpr std::string_view kEnamelGrade = "grade 2";

double OverallDiameterMm(double nominalMm);

// One wire of the winding, or several wound together in parallel.
struct StrandedWire {
  WholeCount strands = 1;
  double strandMm = 0;  // each strand's standard diameter
};

// The design's standard wire, one strand, where the computed diameter lies
// within its wire table; above the table's last bound, the fewest strands,
// two or more, whose diameter computed / sqrt(strands) the table holds, each
// of the standard diameter the table gives for it (2.84 mm: 2 x 2.0 mm;
// 3.91 mm: 4 x 2.0 mm).
StrandedWire PrimaryWireStrands(double computedMm, double standardMm);
StrandedWire SecondaryWireStrands(double computedMm, double standardMm);

}  // namespace korvane
