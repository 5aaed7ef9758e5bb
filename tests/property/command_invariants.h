#pragma once

#include <string_view>

#include "tests/property/reading_invariants.h"

namespace korvane::invariants {

// ReadCommand reads the line as nlohmann-json's document of it says: not
// JSON, "new", "sheet", four strings (with the same decoded texts), an
// object of the one member "sheet" holding a string (the same decoded
// lamination), another object with a member "sheet" (a key repeated counts
// as another member), or anything else;
// and a line nested deeper than nestingLimit as too deep. A line that
// holds a NUL byte or starts with a byte order mark is refused before it is
// read, so it always holds.
Failure CheckCommandReading(std::string_view line, int nestingLimit);

}  // namespace korvane::invariants
