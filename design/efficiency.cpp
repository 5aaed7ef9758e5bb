#include "design/design_record.h"
#include "design/design_tables.h"

namespace korvane {

void SelectEta(DesignRecord& record) {
  const double p2 = record.P2.Value();
  const EfficiencyRow* row = FirstRowHolding(EfficiencyTable, p2);
  // Outside the table Eta is the power itself, so that P1 = P2 / Eta = 1.
  record.Eta = Number::Double(row ? row->eta : p2);
}

}  // namespace korvane
