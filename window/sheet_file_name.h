#pragma once

#include <string>
#include <string_view>

#include "design/winding_sheet.h"
#include "window/design_text.h"

namespace korvane {

// The name a winding sheet's file is first offered under, by Save PDF, Save
// SVG and Print to File alike: the program, the design's four inputs as the
// inputs line writes them, each with its unit, the laminations the sheet
// shows, and the extension. For 230 V, 12 V, 2 A, 50 Hz:
//   EI 54 alone, "pdf"             -> "korvane-230V-12V-2A-50Hz-EI54.pdf"
//   the proposals EI 54 and M 42   -> "korvane-230V-12V-2A-50Hz-EI54-M42.pdf"
//   M 102 a,b alone, "svg"         -> "korvane-230V-12V-2A-50Hz-M102ab.svg"
//   no lamination                  -> "korvane-230V-12V-2A-50Hz.pdf"
// Only letters, digits, '.', '_' and '-' are kept, so that every name is a
// portable file name whatever the inputs are: 1E+30 V gives "1E30V", -5 V
// "-5V". The longest the numbers can be written keeps it far below 255 bytes.
std::string SheetFileName(const DesignInputs& inputs, const SheetFigures& sheet,
                          std::string_view extension);

}  // namespace korvane
