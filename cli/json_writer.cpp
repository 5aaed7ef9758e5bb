#include "cli/json_writer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <tuple>
#include <utility>

#include "cli/json_double.h"
#include "cli/utf8_sequence.h"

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

char* WriteEscape(char* out, unsigned char byte) {
  const auto twoBytes = [out](char second) {
    out[0] = '\\';
    out[1] = second;
    return out + 2;
  };
  switch (byte) {
    case '"': return twoBytes('"');
    case '\\': return twoBytes('\\');
    case '\b': return twoBytes('b');
    case '\f': return twoBytes('f');
    case '\n': return twoBytes('n');
    case '\r': return twoBytes('r');
    case '\t': return twoBytes('t');
    default: {
      constexpr std::string_view kHex = "0123456789abcdef";
      const char escape[] = {'\\', 'u', '0', '0', kHex[byte >> 4], kHex[byte & 0xF]};
      std::memcpy(out, escape, sizeof escape);
      return out + sizeof escape;
    }
  }
}

// Sixteen bytes at a time: the compiler makes one vector instruction of each
// operation on this type.
using Block = unsigned char __attribute__((vector_size(16)));
constexpr std::size_t kBlock = sizeof(Block);

Block BlockAt(std::string_view text, std::size_t i) {
  Block block;
  std::memcpy(&block, text.data() + i, kBlock);
  return block;
}

// True when any byte of block needs more than copying: a control character,
// a quote, a backslash or a byte above 0x7F.
bool AnyNotPlain(Block block) {
  const auto notPlain = (block < 0x20) | (block > 0x7F) | (block == '"') | (block == '\\');
  std::uint64_t halves[2];
  std::memcpy(halves, &notPlain, sizeof halves);
  return (halves[0] | halves[1]) != 0;
}

// Two words side by side as one block, built in registers.
using Words = std::uint64_t __attribute__((vector_size(16)));

template <typename Word>
Word WordAt(const char* bytes) {
  Word word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

// Copies a rest of 4 to 15 bytes whole when none needs an escape: its first
// and last words (which may overlap) are checked and stored as they are.
bool CopyShortPlain(std::string_view rest, char* out) {
  const std::size_t size = rest.size();
  if (size >= 8) {
    const auto first = WordAt<std::uint64_t>(rest.data());
    const auto last = WordAt<std::uint64_t>(rest.data() + size - 8);
    if (AnyNotPlain(std::bit_cast<Block>(Words{first, last}))) return false;
    std::memcpy(out, &first, sizeof first);
    std::memcpy(out + size - 8, &last, sizeof last);
    return true;
  }
  if (size < 4) return false;
  constexpr std::uint64_t kPlainBytes = 0x2E2E'2E2E'2E2E'2E2E;  // "........"
  const auto first = WordAt<std::uint32_t>(rest.data());
  const auto last = WordAt<std::uint32_t>(rest.data() + size - 4);
  const std::uint64_t both = first | (std::uint64_t{last} << 32);
  if (AnyNotPlain(std::bit_cast<Block>(Words{both, kPlainBytes}))) return false;
  std::memcpy(out, &first, sizeof first);
  std::memcpy(out + size - 4, &last, sizeof last);
  return true;
}

// Copies the bytes from text[i] on that need no escape, sixteen at a time
// while it can, and the last ones as one block too if they are all plain;
// returns where the copy ends in text and in out.
std::pair<std::size_t, char*> CopyPlain(std::string_view text, std::size_t i, char* out) {
  for (; i + kBlock <= text.size(); i += kBlock, out += kBlock) {
    const Block block = BlockAt(text, i);
    if (AnyNotPlain(block)) break;
    std::memcpy(out, &block, kBlock);
  }
  if (i + kBlock > text.size() && i < text.size()) {
    const std::size_t rest = text.size() - i;
    if (text.size() >= kBlock) {
      // The last block of a long text overlaps what was copied already.
      const Block last = BlockAt(text, text.size() - kBlock);
      if (!AnyNotPlain(last)) {
        std::memcpy(out + rest - kBlock, &last, kBlock);
        return {text.size(), out + rest};
      }
    } else if (CopyShortPlain(text.substr(i), out)) {
      return {text.size(), out + rest};
    }
  }
  while (i < text.size() && ClassOf(text[i]) == ByteClass::Plain) *out++ = text[i++];
  return {i, out};
}

// The most a text's content can take written out: each byte takes at most
// six, \u00XX, and a sequence that runs past the end of a piece four more.
constexpr std::size_t RoomFor(std::size_t bytes) { return 6 * bytes + 4; }

// Writes the content of text from text[i] on until at least end (a sequence
// begun before end is written whole), escaped; returns where out ends.
char* WriteStringContent(char* out, std::string_view text, std::size_t& i, std::size_t end) {
  const std::string_view piece = text.substr(0, end);
  while (i < end) {
    std::tie(i, out) = CopyPlain(piece, i, out);
    if (i >= end) break;
    if (ClassOf(text[i]) == ByteClass::Escaped) {
      out = WriteEscape(out, static_cast<unsigned char>(text[i]));
      ++i;
      continue;
    }
    const Utf8Sequence sequence = ReadUtf8Sequence(text.substr(i));
    const std::string_view written =
        sequence.wellFormed ? text.substr(i, sequence.length) : kReplacementCharacter;
    out = std::copy(written.begin(), written.end(), out);
    i += sequence.length;
  }
  return out;
}

// A text longer than this is written a piece at a time, so that it takes
// room for what it becomes rather than for six times its size at once.
constexpr std::size_t kPieceBytes = 4096;

}  // namespace

JsonWriter::Escaped::Escaped(std::string_view text) {
  std::string quoted(RoomFor(text.size()) + 2, '\0');
  char* out = quoted.data();
  *out++ = '"';
  std::size_t i = 0;
  out = WriteStringContent(out, text, i, text.size());
  *out++ = '"';
  Append({quoted.data(), static_cast<std::size_t>(out - quoted.data())});
}

JsonWriter::Escaped JsonWriter::Escaped::ArrayMember(const Escaped& key, const Escaped& first) {
  Escaped opening;
  opening.Append(key.Json());
  opening.Append(":[");
  opening.Append(first.Json());
  opening.Append(",");
  return opening;
}

void JsonWriter::Escaped::Append(std::string_view json) {
  if (json.size() > json_.size() - size_) throw std::length_error("too long to keep escaped");
  size_ += json.copy(json_.data() + size_, json.size());
}

void JsonWriter::Grow(std::size_t count) {
  constexpr std::size_t kFirstSize = 256;
  storage_.resize(std::max({kFirstSize, 2 * storage_.size(), length_ + count}));
}

void JsonWriter::WriteLongStringContent(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t end = std::min(text.size(), i + kPieceBytes);
    char* const start = Room(RoomFor(end - i));
    length_ += static_cast<std::size_t>(WriteStringContent(start, text, i, end) - start);
  }
}

void JsonWriter::Clear() {
  length_ = 0;
  afterValue_ = false;
  // A text far longer than a reply gives its memory back.
  constexpr std::size_t kKeptBytes = 64 * 1024;
  if (storage_.size() > kKeptBytes) std::string().swap(storage_);
}

JsonWriter& JsonWriter::Literal(std::string_view text) {
  Separate();
  text.copy(Room(text.size()), text.size());
  length_ += text.size();
  afterValue_ = true;
  return *this;
}

JsonWriter& JsonWriter::Key(std::string_view key) {
  String(key);
  Put(':');
  afterValue_ = false;
  return *this;
}

JsonWriter& JsonWriter::String(std::string_view text) {
  Separate();
  if (text.size() > kPieceBytes) {
    Put('"');
    WriteLongStringContent(text);
    Put('"');
  } else {
    char* const start = Room(RoomFor(text.size()) + 2);
    char* out = start;
    *out++ = '"';
    std::size_t i = 0;
    out = WriteStringContent(out, text, i, text.size());
    *out++ = '"';
    length_ += static_cast<std::size_t>(out - start);
  }
  afterValue_ = true;
  return *this;
}

JsonWriter& JsonWriter::Integer(std::int64_t value) {
  Separate();
  char* const out = Room(24);
  length_ += static_cast<std::size_t>(std::to_chars(out, out + 24, value).ptr - out);
  afterValue_ = true;
  return *this;
}

JsonWriter::RememberedDouble& JsonWriter::RememberedSlot(std::uint64_t bits) {
  constexpr std::uint64_t kGoldenRatio = 0x9E3779B97F4A7C15;  // spreads the bits over the slots
  return remembered_[static_cast<std::size_t>((bits * kGoldenRatio) >> (64 - kRememberedBits))];
}

char* JsonWriter::WriteDouble(char* out, double value) {
  // A whole number below 10^15 is shown as its digits and ".0": no shorter
  // text lies within half a unit of it, so nlohmann-json's conversion writes
  // exactly that, and integer arithmetic writes it faster.
  if (value != 0 && std::fabs(value) < 1e15 &&
      static_cast<double>(static_cast<std::int64_t>(value)) == value) {
    char* end = std::to_chars(out, out + 24, static_cast<std::int64_t>(value)).ptr;
    *end++ = '.';
    *end++ = '0';
    return end;
  }
  // Otherwise the conversion that nlohmann-json's dump makes, so the digits
  // are its own, written once for each value while it stays remembered.
  const auto bits = std::bit_cast<std::uint64_t>(value);
  RememberedDouble& slot = RememberedSlot(bits);
  if (slot.length != 0 && slot.bits == bits) {
    std::memcpy(out, slot.text.data(), slot.text.size());
    return out + slot.length;
  }
  char* const end = WriteJsonDouble(out, value);
  slot.bits = bits;
  slot.length = static_cast<std::uint8_t>(end - out);
  std::memcpy(slot.text.data(), out, slot.text.size());
  return end;
}

JsonWriter& JsonWriter::Double(double value) {
  if (!std::isfinite(value)) return Null();
  Separate();
  char* const out = Room(std::tuple_size_v<decltype(RememberedDouble::text)>);
  length_ += static_cast<std::size_t>(WriteDouble(out, value) - out);
  afterValue_ = true;
  return *this;
}

JsonWriter& JsonWriter::Bool(bool value) { return Literal(value ? "true" : "false"); }

JsonWriter& JsonWriter::Null() { return Literal("null"); }

}  // namespace korvane
