/*
 * Works out the window area in cm2 that both windings need, 1.35 times their turns over turns per
 * cm2, narrowed to single at the end.
 */
#include "design/design_record.h"

namespace korvane {
namespace {

constexpr double kWindowAllowance = 1.35;

}  // namespace

void ComputeWindowArea(DesignRecord& record) {
  record.F1 = Number::Double(record.N1.Value() / record.w1.Value());
  record.F2 = Number::Double(record.N2.Value() / static_cast<double>(record.w2));
  record.FT = Number::Double(record.F1.Value() + record.F2.Value());
  record.FTr = ToSingle(record.FT.Value() * kWindowAllowance);
}

}  // namespace korvane
