#include "cli/json_writer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "window/utf8_sequence.h"

namespace korvane {
namespace {

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

// The bytes written inside a JSON string as they are: printable ASCII but the
// quote and the backslash.
constexpr std::array<bool, 256> kPlainBytes = [] {
  std::array<bool, 256> plain{};
  for (std::size_t byte = 0x20; byte < 0x80; ++byte) plain[byte] = byte != '"' && byte != '\\';
  return plain;
}();

bool IsPlain(char byte) { return kPlainBytes[static_cast<unsigned char>(byte)]; }

// The escape of a control character, a quote or a backslash.
std::string_view Escape(unsigned char byte, std::array<char, 6>& room) {
  switch (byte) {
    case '"':
      return "\\\"";
    case '\\':
      return "\\\\";
    case '\b':
      return "\\b";
    case '\f':
      return "\\f";
    case '\n':
      return "\\n";
    case '\r':
      return "\\r";
    case '\t':
      return "\\t";
    default: {
      constexpr std::string_view kHex = "0123456789abcdef";
      room = {'\\', 'u', '0', '0', kHex[byte >> 4], kHex[byte & 0xF]};
      return {room.data(), room.size()};
    }
  }
}

}  // namespace

void JsonWriter::Grow(std::size_t count) {
  constexpr std::size_t kFirstSize = 4096;
  buffer_.resize(std::max({kFirstSize, 2 * buffer_.size(), length_ + count}));
}

void JsonWriter::Clear() {
  length_ = 0;
  afterValue_ = false;
  // A text far longer than a reply gives its memory back.
  constexpr std::size_t kKeptBytes = std::size_t{64} * 1024;
  if (buffer_.size() > kKeptBytes) std::string().swap(buffer_);
}

void JsonWriter::PutQuotedName(std::string_view name, char after) {
  Reserve(name.size() + 4);
  char* out = End();
  if (afterValue_) *out++ = ',';
  *out++ = '"';
  std::memcpy(out, name.data(), name.size());
  out += name.size();
  *out++ = '"';
  if (after != '\0') *out++ = after;
  length_ = static_cast<std::size_t>(out - buffer_.data());
}

// Each run of plain bytes is copied at once; the escape or the UTF-8 sequence
// after it is written on its own.
void JsonWriter::PutStringContent(std::string_view text) {
  while (!text.empty()) {
    const std::size_t plain = static_cast<std::size_t>(
        std::find_if_not(text.begin(), text.end(), IsPlain) - text.begin());
    Put(text.substr(0, plain));
    text.remove_prefix(plain);
    if (!text.empty()) text.remove_prefix(PutNotPlain(text));
  }
}

std::size_t JsonWriter::PutNotPlain(std::string_view text) {
  const auto byte = static_cast<unsigned char>(text[0]);
  if (byte < 0x80) {
    std::array<char, 6> room;
    Put(Escape(byte, room));
    return 1;
  }
  const Utf8Sequence sequence = ReadUtf8Sequence(text);
  Put(sequence.wellFormed ? text.substr(0, sequence.length) : kReplacementCharacter);
  return sequence.length;
}

JsonWriter& JsonWriter::String(std::string_view text) {
  Separate();
  Put('"');
  PutStringContent(text);
  Put('"');
  afterValue_ = true;
  return *this;
}

JsonWriter& JsonWriter::Integer(std::int64_t value) {
  Separate();
  Reserve(kLongestNumber);
  length_ = static_cast<std::size_t>(std::to_chars(End(), Limit(), value).ptr - buffer_.data());
  afterValue_ = true;
  return *this;
}

// A finite double as nlohmann-json's dump lays it out: fixed from 1e-4 up to
// below 1e15 (a whole number then ending in ".0"), and zero; otherwise in the
// scientific form, "1e-05" or "1.5e+300". to_chars writes the fewest digits
// that read back as the same double; in that range every whole number is
// exact, so the fixed form holds the same digits as the scientific one.
// A whole number in that range is written by the integer to_chars: doubles
// there are at most 1/8 apart, so its shortest fixed text is its integer
// digits, the same bytes; and a fixed text of any other is not an integer, so
// it has its point. The text is written straight into the buffer.
void JsonWriter::PutDouble(double value) {
  Reserve(kLongestNumber);
  char* next = End();
  const double magnitude = std::fabs(value);
  if (magnitude < 1e15 && magnitude == std::trunc(magnitude)) {
    if (std::signbit(value)) *next++ = '-';
    next = std::to_chars(next, Limit(), static_cast<std::uint64_t>(magnitude)).ptr;
    *next++ = '.';
    *next++ = '0';
  } else {
    const bool fixed = magnitude >= 1e-4 && magnitude < 1e15;
    next = std::to_chars(next, Limit(), value,
                         fixed ? std::chars_format::fixed : std::chars_format::scientific)
               .ptr;
  }
  length_ = static_cast<std::size_t>(next - buffer_.data());
}

JsonWriter& JsonWriter::Double(double value) {
  if (!std::isfinite(value)) return Null();
  Separate();
  PutDouble(value);
  afterValue_ = true;
  return *this;
}

}  // namespace korvane
