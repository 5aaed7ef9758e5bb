#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "window/sheet_drawing.h"

namespace korvane {

// The drawings side by side as one SVG 1.1 document at real size: its width
// and height in mm and a viewBox in mm, so one user unit is one millimetre of
// paper. Each drawing's scale caption (1:1 for the sheet's drawings) is under
// it; with no drawings the document says that no lamination fits. The
// sheet's text (window/sheet_text.h) is the document's description, and its
// head, up to its first empty line (the title, the inputs, the construction
// and the assumptions), stands under the drawings, so that the file says what
// it shows and what it rests on.
std::string SheetSvg(const std::vector<Drawing>& drawings, std::string_view sheetText);

}  // namespace korvane
