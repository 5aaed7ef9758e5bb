/*
 * Sets DeltaU from the row of the voltage drop table that holds P2, either as the row's fixed
 * figure or by interpolation. DeltaURest and DeltaUStep are written only when interpolating.
 */
#include "design/design_record.h"
#include "design/design_tables.h"

namespace korvane {
namespace {

void Interpolate(DesignRecord& record, const VoltageDropRow& row, double p2) {
  // The drop is row.base at the upper end of the range and changes by k / s for each VA below it.
  record.DeltaURest = Number::Double(row.upTo - p2);
  record.DeltaUStep = ToSingle((row.k * record.DeltaURest.Value()) / row.s);
  const double drop = static_cast<double>(record.DeltaUStep) + row.base;
  record.DeltaU =
      row.kind == NumberKind::Single ? Number::Single(ToSingle(drop)) : Number::Double(drop);
}

}  // namespace

void SelectDeltaU(DesignRecord& record) {
  const double p2 = record.P2.Value();
  const VoltageDropRow* row = FirstRowHolding(VoltageDropTable, p2);
  if (!row) return;  // below 5 VA or above 3500 VA: DeltaU keeps its value
  if (row->rule == DropRule::Interpolated) {
    Interpolate(record, *row, p2);
  } else if (row->kind == NumberKind::Whole) {
    record.DeltaU = Number::Whole(row->base);
  } else {
    record.DeltaU = Number::Double(row->base);
  }
}

}  // namespace korvane
