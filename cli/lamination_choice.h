#pragma once

#include <string>
#include <string_view>

namespace korvane {

// The lamination a winding sheet is asked for by name (korvane-calc --core,
// the session's {"sheet": NAME}), exactly as the tables write it.

bool IsLamination(std::string_view name);

// Every lamination of both tables, quoted, EI rows then M rows:
// "\"EI 30\", \"EI 36\", ..., \"M 102 a,b\"".
const std::string& LaminationNamesText();

// The line korvane-calc prints on standard error for a name no table holds:
// the name as given, quoted, with control characters, quotes, backslashes
// and bytes that are not UTF-8 written as escapes and a long name cut short,
// then the names there are. Ends with a line feed.
std::string UnknownLaminationLine(std::string_view name);

}  // namespace korvane
