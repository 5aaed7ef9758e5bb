#include <string>

#include "design/design_record.h"
#include "design/design_tables.h"

namespace korvane {
namespace {

// The lamination of one table for the required window FTr: the first row
// whose bounds hold it, whose name and e are written to name and e. With no
// such row, "None Fits" and 0, rather than an earlier design's lamination
// left standing.
template <typename Table>
auto ChooseLamination(const Table& table, float FTr, std::string& name, Number& e) {
  const auto* row = FirstRowHolding(table, FTr);
  name = std::string(row ? row->name : kNoCoreFits);
  e = row ? row->e : Number::Whole(0);
  return row;
}

}  // namespace

Number SelectEiCore(DesignRecord& record) {
  const EiCoreRow* row = ChooseLamination(EiCoreTable, record.FTr, record.EiCore, record.eEI);
  return row ? row->g : Number::Whole(0);
}

void SelectMCore(DesignRecord& record) {
  const MCoreRow* row = ChooseLamination(MCoreTable, record.FTr, record.MCore, record.eM);
  record.gM = row ? ToSingle(row->g) : 0.0f;
}

}  // namespace korvane
