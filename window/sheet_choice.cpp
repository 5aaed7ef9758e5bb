/*
 * Lists the laminations to choose from and builds the sheet for the one chosen: a choice's
 * lamination goes to SheetFor as it stands, where an empty one selects the proposals.
 */
#include "window/sheet_choice.h"

#include "design/design_tables.h"
#include "window/sheet_fields.h"

namespace korvane {

std::vector<SheetChoice> SheetChoices(const DesignRecord& shown) {
  std::vector<SheetChoice> choices;
  choices.reserve(kLaminationNames.size() + 1);
  choices.push_back({std::string(kProposedChoice), {}});
  for (std::string_view name : kLaminationNames) {
    const std::optional<CoreFigures> core = CoreFiguresFor(shown, name);
    std::string text(name);
    // A lamination without figures stays in the list under its bare name.
    if (core) text += " (area fill " + FigureText(sheet_field::kAreaFill, core->areaFill) + ")";
    choices.push_back({std::move(text), name});
  }
  return choices;
}

SheetFigures SheetFor(const DesignRecord& shown, std::string_view lamination,
                      const Construction& construction) {
  if (lamination.empty()) return WindingSheetFigures(shown, construction);
  SheetFigures sheet;
  // Set before the lookup, so a sheet without cores still carries its construction.
  sheet.construction = construction;
  if (std::optional<CoreFigures> core = CoreFiguresFor(shown, lamination, construction)) {
    sheet.cores.push_back(std::move(*core));
  }
  return sheet;
}

std::string DrawingsName(const std::vector<Drawing>& drawings) {
  if (drawings.empty()) return "No drawing";
  std::string name = drawings.size() == 1 ? "Drawing of " : "Drawings of ";
  for (std::size_t i = 0; i < drawings.size(); ++i) {
    // Three names read "A, B and C", two read "A and B".
    if (i > 0) name += i + 1 == drawings.size() ? " and " : ", ";
    name += drawings[i].name;
  }
  return name;
}

}  // namespace korvane
