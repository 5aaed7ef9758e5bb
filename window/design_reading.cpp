/*
 * Turns the text of a saved design back into box texts and result lines. ReadDesignText refuses
 * text that is too large or not text, splits the rest into lines and takes the first that parses
 * as an inputs line; what follows it becomes the result lines. FirstDifferentLine later compares
 * those with freshly calculated ones.
 */
#include "window/design_reading.h"

#include <algorithm>
#include <array>

#include "window/utf8_sequence.h"

namespace korvane {
namespace {

// The inputs line as InputsLine writes it: each name, a number, its unit.
struct InputsField {
  std::string_view before;  // what stands before the number
  std::string_view after;   // what ends it
};
// The spaces in the units are matched exactly and also separate the fields, so these strings must
// stay equal to those InputsLine writes.
constexpr std::array<InputsField, 4> kInputsFields{{
    {"U1=", " [V]  "},
    {"U2=", " [V]  "},
    {"I2=", " [A]  "},
    {"f=", " [Hz]"},
}};

constexpr std::string_view kNoInputsLine =
    "it holds no inputs line (\"U1= ... [V]  U2= ... [V]  I2= ... [A]  f= ... [Hz]\")";

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  // Blank text has to leave here, since substr throws when given npos as its start.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The four numbers of an inputs line; nothing for another line.
std::optional<BoxTexts> InputsOf(std::string_view line) {
  BoxTexts texts;
  for (std::size_t i = 0; i < kInputsFields.size(); ++i) {
    const InputsField& field = kInputsFields[i];
    if (!line.starts_with(field.before)) return std::nullopt;
    line.remove_prefix(field.before.size());
    const bool last = i + 1 == kInputsFields.size();
    // The last unit must end the line, so its place is counted from the back. On a line too short
    // for it the subtraction wraps to a huge value, which the test of end against line.size()
    // catches before substr could throw. For the first field, " 230 [V]  U2=..." gives end 4 and
    // the text "230".
    const std::size_t end = last ? line.size() - field.after.size() : line.find(field.after);
    if (end == std::string_view::npos || end > line.size() ||
        line.substr(end).substr(0, field.after.size()) != field.after) {
      return std::nullopt;
    }
    texts[i] = std::string(Trimmed(line.substr(0, end)));
    if (texts[i].empty()) return std::nullopt;
    line.remove_prefix(end + field.after.size());
  }
  return texts;
}

// Why text is not text: a NUL, or bytes that are not UTF-8.
std::optional<std::string> NotText(std::string_view text) {
  // NUL needs its own search, as the loop below would pass it as a plain byte under 0x80.
  if (text.find('\0') != std::string_view::npos) return "it holds a NUL byte: it is not text";
  for (std::size_t at = 0; at < text.size();) {
    if (static_cast<unsigned char>(text[at]) < 0x80) {
      ++at;
      continue;
    }
    const Utf8Sequence sequence = ReadUtf8Sequence(text.substr(at));
    if (!sequence.wellFormed) {
      return "byte " + std::to_string(at + 1) + " is not UTF-8: it is not text";
    }
    at += sequence.length;
  }
  return std::nullopt;
}

}  // namespace

std::vector<std::string> LinesOf(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.emplace_back(line);
    // The min keeps a last line without a line feed from removing more than is left. "a\nb" gives
    // two lines, and "a\n" gives one, with no empty line after it.
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return lines;
}

DesignReading ReadDesignText(std::string_view text) {
  if (text.size() > kLargestDesignFileBytes) {
    return {std::nullopt, "it is larger than " + std::to_string(kLargestDesignFileBytes / 1024) +
                              " KiB, which no saved design is"};
  }
  if (std::optional<std::string> why = NotText(text)) return {std::nullopt, std::move(*why)};
  std::vector<std::string> lines = LinesOf(text);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (std::optional<BoxTexts> texts = InputsOf(lines[i])) {
      // Drops the inputs line itself and any lines before it, so result lines count from 1 right
      // after it.
      lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(i) + 1);
      return {SavedDesign{std::move(*texts), std::move(lines)}, {}};
    }
  }
  return {std::nullopt, std::string(kNoInputsLine)};
}

std::optional<DifferentLine> FirstDifferentLine(const std::vector<std::string>& saved,
                                                const std::vector<std::string>& now) {
  const std::size_t count = std::max(saved.size(), now.size());
  for (std::size_t i = 0; i < count; ++i) {
    const std::string none;
    const std::string& in = i < saved.size() ? saved[i] : none;
    const std::string& given = i < now.size() ? now[i] : none;
    // The index tests come first because a missing line is held as an empty string, which would
    // otherwise equal a blank line on the other side.
    if (i >= saved.size() || i >= now.size() || in != given) return DifferentLine{i + 1, in, given};
  }
  return std::nullopt;
}

}  // namespace korvane
