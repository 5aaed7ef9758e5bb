#pragma once

#include "design/design_record.h"
#include "window/window_port.h"

namespace korvane {

// What one Calculate pass did.
struct CalculatePass {
  // The pass's gEI, which only the results panel of the same pass uses.
  Number gEI;
  // Whether the pass filled the results panel: from then until New or the
  // next pass that fills it, the panel shows the design as this pass left
  // the record. The one answer to "which design does the panel show" for
  // everything that hands the shown design on (copying, saving, the sheet).
  bool filledPanel = false;
};

// Calculate: one pass of the design procedure over the record. The design
// steps run even when a check refuses the inputs: the record keeps what they
// write, and later passes and the session's record show it.
CalculatePass CalculateCommand(DesignRecord& record, WindowPort& window);

// New: empties the four boxes, focuses Text1 and clears the panel. The record
// is left alone.
void NewCommand(WindowPort& window);

// Exit: asks "Do You Want To Exit?"; true when the answer is Yes.
bool ExitCommand(WindowPort& window);

}  // namespace korvane
