#pragma once

#include <string>
#include <string_view>

#include "design/winding_sheet.h"
#include "window/design_text.h"

namespace korvane {

// The title of the sheet, and of the window that shows it.
inline constexpr std::string_view kSheetTitle = "Winding Sheet";

// The line that says what the figures are.
inline constexpr std::string_view kSheetEstimateLine =
    "Estimates on the full window height, with no bobbin walls and no insulation beyond what "
    "the wire tables' turns per cm2 hold.";

// The line that says what the estimates of what the transformer will do rest on:
// "Performance estimates for M530-50A steel at 1.2 T, 20 °C around, ...".
std::string EstimateBasisLine();

// What the sheet says when neither proposal fits.
inline constexpr std::string_view kNoCoreFitsLine = "No proposed lamination fits the windings.";

// The sheet as plain text, each line ended by a line feed: the title, the
// inputs line, what the figures and the estimates are, then one block for
// each core.
std::string SheetText(const DesignInputs& inputs, const SheetFigures& sheet);

}  // namespace korvane
