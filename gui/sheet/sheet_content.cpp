/*
 * Gathers one winding sheet's figures, drawings and text from a single design record, with the
 * drawings and the text both made from the same figures.
 */
#include "gui/sheet/sheet_content.h"

#include "gui/widgets/qt_text.h"
#include "window/design_text.h"
#include "window/sheet_choice.h"
#include "window/sheet_text.h"

namespace korvane {

SheetContent SheetContentFor(const DesignRecord& shown, std::string_view lamination,
                             const Construction& construction) {
  const DesignInputs inputs = DesignInputsOf(shown);
  SheetFigures figures = SheetFor(shown, lamination, construction);
  std::vector<Drawing> drawings = SheetDrawings(figures);
  // The text reads figures, so it is made before they are moved away.
  const QString text = ToQString(SheetText(inputs, figures));
  return {inputs, std::move(figures), std::move(drawings), text};
}

}  // namespace korvane
