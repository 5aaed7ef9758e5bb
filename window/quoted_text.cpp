/*
 * Walks at most the first kQuotedBytes bytes of a text, copying printable characters and escaping
 * the rest, and notes the full size after a cut.
 */
#include "window/quoted_text.h"

#include <array>
#include <cstdio>

#include "window/utf8_sequence.h"

namespace korvane {
namespace {

// \xNN for one byte.
void AppendEscaped(std::string& text, unsigned char byte) {
  // Backslash, x, two hex digits and the terminating null: exactly five chars.
  std::array<char, 5> escape{};
  std::snprintf(escape.data(), escape.size(), "\\x%02X", byte);
  text.append(escape.data());
}

}  // namespace

std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  std::string_view rest = text.substr(0, kQuotedBytes);
  while (!rest.empty()) {
    const auto byte = static_cast<unsigned char>(rest.front());
    std::size_t taken = 1;
    if (byte == '"' || byte == '\\') {
      quoted.append(1, '\\').append(1, static_cast<char>(byte));
    } else if (byte >= 0x20 && byte < 0x7F) {
      quoted.append(1, static_cast<char>(byte));
    } else if (byte < 0x80) {
      AppendEscaped(quoted, byte);
    } else if (const Utf8Sequence sequence = ReadUtf8Sequence(rest); sequence.wellFormed) {
      taken = sequence.length;
      quoted.append(rest.substr(0, taken));
    } else {
      // Takes one byte only, so a well-formed character right after a bad byte is still copied.
      AppendEscaped(quoted, byte);
    }
    rest.remove_prefix(taken);
  }
  quoted.append("\"");
  // 64 bytes get no note, 65 do.
  if (text.size() > kQuotedBytes) quoted.append("... (" + std::to_string(text.size()) + " bytes)");
  return quoted;
}

}  // namespace korvane
