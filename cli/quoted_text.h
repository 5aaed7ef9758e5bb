#pragma once

#include <string>
#include <string_view>

namespace korvane {

// What a user gave, for a line on standard error: the text as a C string
// literal of printable text, in quotes, with control characters, quotes,
// backslashes and bytes that are not UTF-8 written as escapes ("EI\x0A54"),
// and a text longer than 64 bytes cut short with its length after it.
std::string QuotedText(std::string_view given);

}  // namespace korvane
