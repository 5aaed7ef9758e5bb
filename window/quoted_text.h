#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace korvane {

// A text from outside the program (a name typed on the command line, a line
// of a file) quoted for a message or a line on standard error, as a C string
// literal of printable text: control characters, quotes, backslashes and
// bytes that are not UTF-8 as escapes, a long text cut short.
//   Quoted("EI\n54") -> "\"EI\\x0A54\""
//   Quoted(100 x "x") -> "\"xxx...x\"... (100 bytes)", 64 of them shown
inline constexpr std::size_t kQuotedBytes = 64;
std::string Quoted(std::string_view text);

}  // namespace korvane
