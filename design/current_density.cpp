/*
 * Sets J from the first table row holding P2, or else the fallback.
 */
#include "design/design_record.h"
#include "design/design_tables.h"

namespace korvane {

void SelectJ(DesignRecord& record) {
  const CurrentDensityRow* row = FirstRowHolding(CurrentDensityTable, record.P2.Value());
  record.J = row ? row->j : CurrentDensityFallback;
}

}  // namespace korvane
