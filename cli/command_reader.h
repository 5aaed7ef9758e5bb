#pragma once

#include <string>
#include <string_view>

#include "design/input_checks.h"

namespace korvane {

// A session line read as a command.
struct Command {
  enum class Kind {
    New,          // the string "new"
    Sheet,        // the string "sheet"
    SheetFor,     // an object of one member, "sheet", whose value is a string
    BadSheet,     // any other object with a member "sheet"
    Calculate,    // an array of four strings, the box texts
    NotJson,      // not one JSON value
    NotACommand,  // JSON, but none of these
    TooDeep,      // nested deeper than the limit
  };
  Kind kind = Kind::NotJson;
  // The box texts of a Calculate, decoded.
  BoxTexts texts;
  // The lamination of a SheetFor, decoded.
  std::string lamination;
};

// Reads a line of JSON without building it in memory: its syntax is checked
// first, and only the strings of a line that can be a command are decoded.
// Arrays and objects nested deeper than nestingLimit are not read.
Command ReadCommand(std::string_view line, int nestingLimit);

}  // namespace korvane
