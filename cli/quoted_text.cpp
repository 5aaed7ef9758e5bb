/*
 * Turns a user's text into one quoted line by walking its first 64 bytes, copying what can be
 * shown as it is and escaping the rest byte by byte.
 */
#include "cli/quoted_text.h"

#include <array>
#include <cstdio>

#include "cli/utf8_sequence.h"

namespace korvane {
namespace {

// The bytes of a text that the line shows; the rest is cut.
constexpr std::size_t kShownBytes = 64;

// \xNN for one byte.
void AppendEscaped(std::string& text, unsigned char byte) {
  // Four characters, as in \x0A, and the terminating NUL.
  std::array<char, 5> escape{};
  std::snprintf(escape.data(), escape.size(), "\\x%02X", byte);
  text.append(escape.data());
}

}  // namespace

std::string QuotedText(std::string_view given) {
  std::string text = "\"";
  std::string_view rest = given.substr(0, kShownBytes);
  while (!rest.empty()) {
    // Unsigned, since a byte from 0x80 up held in a signed char would be negative and pass for a
    // control character.
    const auto byte = static_cast<unsigned char>(rest.front());
    std::size_t taken = 1;
    if (byte == '"' || byte == '\\') {
      text.append(1, '\\').append(1, static_cast<char>(byte));
    } else if (byte >= 0x20 && byte < 0x7F) {
      text.append(1, static_cast<char>(byte));
    } else if (byte < 0x80) {
      AppendEscaped(text, byte);
    } else if (const Utf8Sequence sequence = ReadUtf8Sequence(rest); sequence.wellFormed) {
      taken = sequence.length;
      text.append(rest.substr(0, taken));
    } else {
      // Takes one byte only, so reading resumes at the very next one.
      AppendEscaped(text, byte);
    }
    rest.remove_prefix(taken);
  }
  text.append("\"");
  if (given.size() > kShownBytes) {
    text.append("... (" + std::to_string(given.size()) + " bytes)");
  }
  return text;
}

}  // namespace korvane
