#pragma once

#include "design/design_record.h"
#include "window/window_port.h"

namespace korvane {

// Calculate: one pass of the design procedure over the record. Returns the
// pass's gEI, which only the results panel of the same pass uses. The design
// steps run even when a check refuses the inputs: the record keeps what they
// write, and later passes and the session's record show it.
Number CalculateCommand(DesignRecord& record, WindowPort& window);

// New: empties the four boxes, focuses Text1 and clears the panel. The record
// is left alone.
void NewCommand(WindowPort& window);

// Exit: asks "Do You Want To Exit?"; true when the answer is Yes.
bool ExitCommand(WindowPort& window);

}  // namespace korvane
