/*
 * Looks names up by exact match in one table of laminations and lists that same table in the
 * message for a name it lacks, so check and message agree.
 */
#include "cli/lamination_choice.h"

#include <algorithm>

#include "cli/quoted_text.h"
#include "design/design_tables.h"

namespace korvane {

bool IsLamination(std::string_view name) {
  return std::find(kLaminationNames.begin(), kLaminationNames.end(), name) !=
         kLaminationNames.end();
}

const std::string& LaminationNamesText() {
  // Built on the first call and shared by later ones, so callers may keep the reference.
  static const std::string text = [] {
    std::string names;
    for (std::string_view name : kLaminationNames) {
      if (!names.empty()) names.append(", ");
      names.append("\"").append(name).append("\"");
    }
    return names;
  }();
  return text;
}

std::string UnknownLaminationLine(std::string_view name) {
  return "korvane-calc: no lamination " + QuotedText(name) + " in the tables, which hold " +
         LaminationNamesText() + "\n";
}

}  // namespace korvane
