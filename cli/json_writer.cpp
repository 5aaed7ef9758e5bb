#include "cli/json_writer.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>

namespace korvane {
namespace {

// How a byte is written inside a JSON string.
enum class ByteClass : std::uint8_t { Plain, Escaped, Multibyte };

constexpr std::array<ByteClass, 256> kByteClasses = [] {
  std::array<ByteClass, 256> classes{};
  for (std::size_t byte = 0; byte < classes.size(); ++byte) {
    if (byte < 0x20 || byte == '"' || byte == '\\') {
      classes[byte] = ByteClass::Escaped;
    } else if (byte >= 0x80) {
      classes[byte] = ByteClass::Multibyte;
    }
  }
  return classes;
}();

ByteClass ClassOf(char byte) { return kByteClasses[static_cast<unsigned char>(byte)]; }

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

void AppendEscape(std::string& out, unsigned char byte) {
  switch (byte) {
    case '"': out += "\\\""; return;
    case '\\': out += "\\\\"; return;
    case '\b': out += "\\b"; return;
    case '\f': out += "\\f"; return;
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    case '\t': out += "\\t"; return;
    default: {
      constexpr std::string_view kHex = "0123456789abcdef";
      const char escape[] = {'\\', 'u', '0', '0', kHex[byte >> 4], kHex[byte & 0xF]};
      out.append(escape, sizeof escape);
    }
  }
}

// The bytes at the start of text that form one UTF-8 sequence: the whole of a
// well-formed one, or the longest start of one that can still be completed
// (at least the first byte), which one U+FFFD replaces.
struct Utf8Sequence {
  std::size_t length;
  bool wellFormed;
};

Utf8Sequence ReadUtf8Sequence(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = 0;
  unsigned char low = 0x80;   // the range of the second byte: it excludes
  unsigned char high = 0xBF;  // overlong forms, surrogates and beyond U+10FFFF
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return {1, false};
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (i == text.size()) return {i, false};
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < low || byte > high) return {i, false};
    low = 0x80;
    high = 0xBF;
  }
  return {length, true};
}

}  // namespace

namespace {

// True when any of the eight bytes of word needs more than copying: a control
// character, a quote, a backslash or a byte above 0x7F.
bool AnyNotPlain(std::uint64_t word) {
  constexpr std::uint64_t kOnes = 0x0101010101010101;
  constexpr std::uint64_t kHighBits = 0x8080808080808080;
  const auto anyZero = [](std::uint64_t x) { return (x - kOnes) & ~x & kHighBits; };
  const std::uint64_t below0x20 = (word - kOnes * 0x20) & ~word & kHighBits;
  return ((word & kHighBits) | below0x20 | anyZero(word ^ (kOnes * '"')) |
          anyZero(word ^ (kOnes * '\\'))) != 0;
}

// Where the run of bytes that are copied as they are ends, from start on.
std::size_t PlainEnd(std::string_view text, std::size_t start) {
  std::size_t end = start;
  for (std::uint64_t word = 0; end + sizeof word <= text.size(); end += sizeof word) {
    std::memcpy(&word, text.data() + end, sizeof word);
    if (AnyNotPlain(word)) break;
  }
  while (end < text.size() && ClassOf(text[end]) == ByteClass::Plain) ++end;
  return end;
}

}  // namespace

void AppendJsonStringContent(std::string& out, std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t plainEnd = PlainEnd(text, i);
    out.append(text.data() + i, plainEnd - i);
    if (plainEnd == text.size()) return;
    i = plainEnd;
    if (ClassOf(text[i]) == ByteClass::Escaped) {
      AppendEscape(out, static_cast<unsigned char>(text[i]));
      ++i;
      continue;
    }
    const Utf8Sequence sequence = ReadUtf8Sequence(text.substr(i));
    out.append(sequence.wellFormed ? text.substr(i, sequence.length) : kReplacementCharacter);
    i += sequence.length;
  }
}

void JsonWriter::Separate() {
  if (afterValue_) out_ += ',';
}

JsonWriter& JsonWriter::Literal(std::string_view text) {
  Separate();
  out_.append(text);
  afterValue_ = true;
  return *this;
}

JsonWriter& JsonWriter::BeginObject() {
  Separate();
  out_ += '{';
  afterValue_ = false;
  return *this;
}

JsonWriter& JsonWriter::EndObject() {
  out_ += '}';
  afterValue_ = true;
  return *this;
}

JsonWriter& JsonWriter::BeginArray() {
  Separate();
  out_ += '[';
  afterValue_ = false;
  return *this;
}

JsonWriter& JsonWriter::EndArray() {
  out_ += ']';
  afterValue_ = true;
  return *this;
}

JsonWriter& JsonWriter::Key(std::string_view key) {
  String(key);
  out_ += ':';
  afterValue_ = false;
  return *this;
}

JsonWriter& JsonWriter::String(std::string_view text) {
  Separate();
  out_ += '"';
  AppendJsonStringContent(out_, text);
  out_ += '"';
  afterValue_ = true;
  return *this;
}

JsonWriter& JsonWriter::Integer(std::int64_t value) {
  char digits[24];
  return Literal({digits, std::to_chars(digits, std::end(digits), value).ptr});
}

JsonWriter& JsonWriter::Double(double value) {
  if (!std::isfinite(value)) return Null();
  char digits[64];
  // A whole number below 10^15 is shown as its digits and ".0": no shorter
  // text lies within half a unit of it, so nlohmann-json's conversion writes
  // exactly that, and integer arithmetic writes it faster.
  if (value != 0 && std::fabs(value) < 1e15 && std::trunc(value) == value) {
    char* end = std::to_chars(digits, std::end(digits), static_cast<std::int64_t>(value)).ptr;
    *end++ = '.';
    *end++ = '0';
    return Literal({digits, end});
  }
  // Otherwise the conversion that nlohmann-json's dump makes, so the digits
  // are its own.
  return Literal({digits, nlohmann::detail::to_chars(digits, std::end(digits), value)});
}

JsonWriter& JsonWriter::Bool(bool value) { return Literal(value ? "true" : "false"); }

JsonWriter& JsonWriter::Null() { return Literal("null"); }

}  // namespace korvane
