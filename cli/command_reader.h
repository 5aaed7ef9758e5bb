#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "design/construction.h"
#include "design/input_checks.h"

namespace korvane {

// What is wrong with a sheet line, at the first member from the left that
// is wrong: its key and why.
struct SheetFault {
  enum class Kind {
    NotANameOrNull,     // "sheet" holds neither a string nor null
    UnknownLamination,  // "sheet" names a lamination neither table holds
    NotALength,         // a length of the construction that is not a number from 0 to 10 mm
    NotAFlag,           // "split" that is neither true nor false
    UnknownKey,         // a member no sheet line has
    Repeated,           // a member given twice
  };
  Kind kind = Kind::UnknownKey;
  std::string key;  // decoded
};

// A session line read as a command.
struct Command {
  enum class Kind {
    New,          // the string "new"
    Sheet,        // the string "sheet", or an object with a member "sheet", all well
    BadSheet,     // an object with a member "sheet" and a fault
    Calculate,    // an array of four strings, the box texts
    NotJson,      // not one JSON value
    NotACommand,  // JSON, but none of these
    TooDeep,      // nested deeper than the limit
  };
  Kind kind = Kind::NotJson;
  // The box texts of a Calculate, decoded.
  BoxTexts texts;
  // A Sheet's lamination, decoded; none for the proposals.
  std::optional<std::string> lamination;
  // A Sheet's construction: the defaults, and the values its members give.
  Construction construction;
  // A BadSheet's first fault.
  SheetFault fault;
};

// The key of a sheet line's member "sheet", whose value is the name of a
// lamination or null; beside it the keys of kConstructionLengths, whose
// values are numbers from 0 to 10 (mm), and kSplitKey, true or false.
inline constexpr std::string_view kSheetKey = "sheet";

// Reads a line of JSON without building it in memory: its syntax is checked
// first, and only the strings and numbers of a line that can be a command are
// decoded. Arrays and objects nested deeper than nestingLimit are not read.
// An object is a sheet line when a member at its top has the key "sheet";
// a number too large for a double in one is that member's fault, where any
// other line with one is not JSON, as nlohmann-json has it.
Command ReadCommand(std::string_view line, int nestingLimit);

}  // namespace korvane
