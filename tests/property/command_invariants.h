#pragma once

#include <string_view>

#include "tests/property/reading_invariants.h"

namespace korvane::invariants {

// ReadCommand reads the line as nlohmann-json's document of it says: not
// JSON, "new", "sheet", four strings (with the same decoded texts), an
// object with a member "sheet" at its top, read member by member from the
// left (the lamination, the construction, or the first fault with its key,
// a key given again being a fault where it comes again), or anything else;
// and a line nested deeper than nestingLimit as too deep. An object whose
// numbers go beyond a double's range, which a double's document does not
// read, is read as a document of wider numbers: a sheet line if it has the
// member "sheet", else not JSON. A line that holds a NUL byte or starts
// with a byte order mark is refused before it is read, and one with numbers
// beyond even the wider range cannot be told, so for them it always holds.
Failure CheckCommandReading(std::string_view line, int nestingLimit);

}  // namespace korvane::invariants
