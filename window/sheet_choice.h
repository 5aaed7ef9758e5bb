#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "design/design_record.h"
#include "design/winding_sheet.h"
#include "window/sheet_drawing.h"

namespace korvane {

// Which laminations a winding sheet is for: the proposals that fit, or the
// same windings on any one lamination of either table, so that a person with
// another lamination at hand sees what it would take and do. The sheet
// window's chooser, korvane-calc --core and the session's {"sheet": NAME} all
// choose through SheetFor. For the worked example (230 V, 12 V, 2 A, 50 Hz):
//   SheetFor(shown)            -> EI 54 and M 42, the proposals
//   SheetFor(shown, "EI 66")   -> EI 66 alone (area fill 0.5361: it fits)
//   SheetFor(shown, "EI 30")   -> EI 30 alone (area fill 2.5946: it does not)
//   SheetFor(shown, "EI 31")   -> no entry: neither table holds it
//   SheetChoices(shown)        -> "Proposed", "EI 30 (area fill 2.5946)", ...,
//                                 "M 102 a,b (area fill 0.1683)"

// The chooser's label, with its access key after the ampersand.
inline constexpr std::string_view kLaminationChooserLabel = "&Lamination:";

// The first entry: the sheet of the proposed laminations that fit.
inline constexpr std::string_view kProposedChoice = "Proposed";

// What the window says in place of the drawings when no lamination of either
// table holds the windings.
inline constexpr std::string_view kNoLaminationHoldsWords =
    "No lamination of the tables holds these windings. The Lamination list shows how far each "
    "one is: its area fill, above 1 where the windings do not fit. Choose one to see its sheet.";

struct SheetChoice {
  // As the chooser lists it: "Proposed", "EI 66 (area fill 0.5361)".
  std::string text;
  // The lamination as the tables write it, for SheetFor; empty for the
  // proposals.
  std::string_view lamination;
};

// "Proposed", then every lamination of both tables, the EI rows and then the
// M rows, each with the area fill the windings give it (which no
// construction changes).
std::vector<SheetChoice> SheetChoices(const DesignRecord& shown);

// The sheet of the proposals that fit (lamination empty), or of that
// lamination alone, whether or not the windings fit it; no entry for a name
// neither table holds.
SheetFigures SheetFor(const DesignRecord& shown, std::string_view lamination = {},
                      const Construction& construction = {});

// A short name for the drawings, for a screen reader: "Drawings of EI 54 and
// M 42", "Drawing of EI 66", "No drawing" when there is none.
std::string DrawingsName(const std::vector<Drawing>& drawings);

}  // namespace korvane
