#pragma once

#include <string>
#include <string_view>

#include "design/winding_sheet.h"
#include "window/design_text.h"

namespace korvane {

// The title of the sheet, and of the window that shows it.
inline constexpr std::string_view kSheetTitle = "Winding Sheet";

// The line that says what the sheet does not do.
inline constexpr std::string_view kNotCertifiedLine =
    "This sheet does not certify the insulation: a transformer for mains must meet the safety "
    "rules where it is used.";

// What the sheet says when neither proposal fits.
inline constexpr std::string_view kNoCoreFitsLine = "No proposed lamination fits the windings.";

// The sheet as plain text, each line ended by a line feed: the title, the
// inputs line, the construction and every assumption the figures rest on,
// then one block for each core: the lamination and how the windings fill it,
// the windings, the steps of winding in their order, what to buy, the test
// values and the estimates of what the transformer will do. Worked example,
// default construction, EI 54:
//   Primary (inner), 230 V and 0.12725 A: 1230 turns of 0.21 mm wire ...
//     100 turns a layer on 25 mm, 13 layers, build 3.849 mm
//   ...
//   Estimated output: 14.0 V at no load, 12.5 V at full load, ...
std::string SheetText(const DesignInputs& inputs, const SheetFigures& sheet);

}  // namespace korvane
