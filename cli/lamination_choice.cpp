#include "cli/lamination_choice.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "design/design_tables.h"
#include "window/utf8_sequence.h"

namespace korvane {
namespace {

// The bytes of a name that the line shows; the rest is cut.
constexpr std::size_t kShownNameBytes = 64;

// \xNN for one byte.
void AppendEscaped(std::string& text, unsigned char byte) {
  std::array<char, 5> escape{};
  std::snprintf(escape.data(), escape.size(), "\\x%02X", byte);
  text.append(escape.data());
}

// The name as a C string literal of printable text: "EI\x0A54".
std::string Quoted(std::string_view name) {
  std::string text = "\"";
  std::string_view rest = name.substr(0, kShownNameBytes);
  while (!rest.empty()) {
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
      AppendEscaped(text, byte);
    }
    rest.remove_prefix(taken);
  }
  text.append("\"");
  if (name.size() > kShownNameBytes) text.append("... (" + std::to_string(name.size()) + " bytes)");
  return text;
}

}  // namespace

bool IsLamination(std::string_view name) {
  return std::find(kLaminationNames.begin(), kLaminationNames.end(), name) !=
         kLaminationNames.end();
}

const std::string& LaminationNamesText() {
  static const std::string text = [] {
    std::string names;
    for (std::string_view name : kLaminationNames) {
      if (!names.empty()) names.append(", ");
      names.append("\"").append(name).append("\"");
    }
    return names;
  }();
  return text;
}

std::string UnknownLaminationLine(std::string_view name) {
  return "korvane-calc: no lamination " + Quoted(name) + " in the tables, which hold " +
         LaminationNamesText() + "\n";
}

}  // namespace korvane
