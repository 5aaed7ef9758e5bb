#include <string>

#include "design/design_record.h"
#include "design/design_tables.h"

namespace korvane {

void SelectMCore(DesignRecord& record) {
  const MCoreRow* row = FirstRowHolding(MCoreTable, record.FTr);
  if (!row) {
    // Say so rather than leave an earlier design's lamination standing.
    record.MCore = std::string(kNoCoreFits);
    record.eM = Number::Whole(0);
    record.gM = 0.0f;
    return;
  }
  record.MCore = std::string(row->name);
  record.eM = row->e;
  record.gM = ToSingle(row->g);
}

}  // namespace korvane
