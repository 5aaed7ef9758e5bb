#pragma once

#include <string_view>

#include "design/design_record.h"
#include "window/design_reading.h"
#include "window/window_port.h"

namespace korvane {

// The three commands of the main window, over a newly opened window's record:
//   CalculateCommand(record, window), the boxes "230", "12", "2", "50"
//     -> {gEI 0.9 (double), filledPanel true}; record.EiCore "EI 54",
//        record.MCore "M 42", Label27 "EI Core : EI 54"
//   then with "230", "350", "11", "50"
//     -> {gEI 0 (whole), filledPanel false}; the message "The Power Is More Than
//        Allowable,Maximum Power Is 3500 [VA]", the boxes "230", "", "", "50",
//        the focus in Text2, the red flash; the panel still shows 230, 12, 2, 50
//   NewCommand(window)
//     -> the boxes "", "", "", "", the focus in Text1, the panel hidden
//   ExitCommand(window), answered Yes -> true; answered No -> false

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

// Open: the four texts of a saved design go into the boxes as if typed, and
// Calculate runs, so that an input the checks refuse gives the message and
// the focus typing it gives. Where the pass fills the panel with other lines
// than the file holds (an edited file, or one of another version), a
// message, "Open Design", names the file (fileName, as the user knows it)
// and the first line that differs; the panel shows what the pass
// calculated, never the file's lines.
//   the worked example's file -> the panel of 230, 12, 2, 50, no message
//   the same with "I1= 1 [A]" in its third line -> that panel, and a message
//     naming result line 3
CalculatePass OpenCommand(DesignRecord& record, WindowPort& window, const SavedDesign& saved,
                          std::string_view fileName);

// New: empties the four boxes, focuses Text1 and clears the panel. The record
// is left alone.
void NewCommand(WindowPort& window);

// Exit: asks "Do You Want To Exit?"; true when the answer is Yes.
bool ExitCommand(WindowPort& window);

}  // namespace korvane
