/*
 * Picks the primary wire by the unrounded double d1; a diameter that no row holds takes the
 * WireBeyondTable figures.
 */
#include "design/design_record.h"
#include "design/design_tables.h"

namespace korvane {

void SelectPrimaryWire(DesignRecord& record) {
  const auto* row = FirstRowHolding(PrimaryWireTable, record.d1.Value());
  record.w1 = Number::Whole(row ? row->turnsPerCm2 : WireBeyondTable.turnsPerCm2);
  record.d1Std = row ? row->standardDiameter : WireBeyondTable.standardDiameter;
}

}  // namespace korvane
