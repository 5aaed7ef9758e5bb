#pragma once

#include <string>
#include <vector>

#include "window/sheet_drawing.h"

namespace korvane {

// The drawings side by side as one SVG 1.1 document at real size: its width
// and height in mm and a viewBox in mm, so one user unit is one millimetre of
// paper. Each drawing's scale caption (1:1 for the sheet's drawings) is under
// it; with no drawings the document says that no lamination fits.
std::string SheetSvg(const std::vector<Drawing>& drawings);

}  // namespace korvane
