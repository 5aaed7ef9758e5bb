/*
 * Runs the design steps in sequence on one shared record, where later steps can use what earlier
 * ones stored.
 */
#include "design/design_record.h"

namespace korvane {

Number RunDesignSteps(DesignRecord& record) {
  SelectEta(record);
  SelectJ(record);
  SelectDeltaU(record);
  ComputeWinding(record);
  SelectPrimaryWire(record);
  SelectSecondaryWire(record);
  ComputeWindowArea(record);
  const Number gEI = SelectEiCore(record);
  SelectMCore(record);
  return gEI;
}

}  // namespace korvane
