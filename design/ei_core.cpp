#include <string>

#include "design/design_record.h"
#include "design/design_tables.h"

namespace korvane {

Number SelectEiCore(DesignRecord& record) {
  const EiCoreRow* row = FirstRowHolding(EiCoreTable, record.FTr);
  if (!row) {
    // Say so rather than leave an earlier design's lamination standing.
    record.EiCore = std::string(kNoCoreFits);
    record.eEI = Number::Whole(0);
    return Number::Whole(0);
  }
  record.EiCore = std::string(row->name);
  record.eEI = row->e;
  return row->g;
}

}  // namespace korvane
