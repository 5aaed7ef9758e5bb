#include "design/design_record.h"
#include "design/design_tables.h"

namespace korvane {

void SelectSecondaryWire(DesignRecord& record) {
  // Single against single: the bounds are the singles nearest their decimals.
  const auto* row = FirstRowHolding(SecondaryWireTable, record.d2);
  record.w2 = static_cast<float>(row ? row->turnsPerCm2 : WireBeyondTable.turnsPerCm2);
  record.d2Std = row ? row->standardDiameter : WireBeyondTable.standardDiameter;
}

}  // namespace korvane
