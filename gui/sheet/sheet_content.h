#pragma once

#include <string_view>
#include <vector>

#include <QString>

#include "design/design_record.h"
#include "design/winding_sheet.h"
#include "window/design_text.h"
#include "window/sheet_drawing.h"

namespace korvane {

// One winding sheet as the sheet window shows, prints and saves it: the
// inputs of its design, its figures, their drawings at 1:1 and its text.
struct SheetContent {
  DesignInputs inputs;
  SheetFigures figures;
  std::vector<Drawing> drawings;
  QString text;
};

// The sheet of the design shown for one lamination, or for the proposals
// when lamination is empty (window/sheet_choice.h), built as construction
// says.
SheetContent SheetContentFor(const DesignRecord& shown, std::string_view lamination,
                             const Construction& construction);

}  // namespace korvane
