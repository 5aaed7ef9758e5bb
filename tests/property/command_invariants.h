#pragma once

#include <string_view>

#include "tests/property/reading_invariants.h"

namespace korvane::invariants {

// ReadCommand reads the line as nlohmann-json's document of it says: not
// JSON, "new", four strings (with the same decoded texts) or anything else;
// and a line nested deeper than nestingLimit as too deep. A line that
// holds a NUL byte or starts with a byte order mark is refused before it is
// read, so it always holds.
Failure CheckCommandReading(std::string_view line, int nestingLimit);

}  // namespace korvane::invariants
