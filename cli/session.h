#pragma once

#include <iosfwd>

namespace korvane {

// korvane-calc --session: reads one JSON command a line (an array of four
// strings runs Calculate with them as the box texts, "new" runs New), skips
// empty lines and writes one JSON line per command, flushed. A refused line
// gets {"error": "line N: ..."} and changes nothing. Returns the exit status:
// 1 when any line was refused, else 0.
int RunSession(std::istream& in, std::ostream& out);

}  // namespace korvane
