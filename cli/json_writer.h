#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "cli/json_double.h"

namespace korvane {

// Writes JSON texts value by value into one buffer that it keeps from text to
// text, with no document in memory. The bytes are those of nlohmann-json's
// compact dump with invalid UTF-8 replaced: no blanks, the escapes \" \\ \b
// \f \n \r \t and \u00XX (lower-case hex) for the other control characters,
// valid UTF-8 as it is, and one U+FFFD for each ill-formed sequence; doubles
// with the digits its dump chooses, which read back exactly (not always the
// fewest that would).
class JsonWriter {
 public:
  // A piece of JSON text made once, for the keys and values that every text
  // repeats: a string escaped and quoted, or the opening of a member whose
  // value is an array. Written in one block copy.
  class Escaped {
   public:
    static constexpr std::size_t kRoom = 48;

    // The text as a JSON string. Throws std::length_error when the quoted
    // text does not fit in kRoom, as for the openings below.
    explicit Escaped(std::string_view text);
    // "key":[first, the opening of a member whose array begins with first.
    static Escaped ArrayMember(const Escaped& key, const Escaped& first);

    std::string_view Json() const { return {json_.data(), size_}; }

    // An empty piece.
    Escaped() = default;

   private:
    void Append(std::string_view json);

    friend class JsonWriter;
    std::array<char, kRoom> json_{};
    std::size_t size_ = 0;
  };

  // Starts a new text. The buffer is kept unless it grew far beyond a reply.
  void Clear();
  // The text written since Clear; valid until the next write.
  std::string_view Text() const { return {storage_.data(), length_}; }

  JsonWriter& BeginObject() { return Open('{'); }
  JsonWriter& EndObject() { return Close('}'); }
  JsonWriter& BeginArray() { return Open('['); }
  JsonWriter& EndArray() { return Close(']'); }
  // The key of the next member of an object.
  JsonWriter& Key(std::string_view key);
  JsonWriter& Key(const Escaped& key) {
    String(key);
    Put(':');
    afterValue_ = false;
    return *this;
  }
  JsonWriter& String(std::string_view text);
  JsonWriter& String(const Escaped& text) {
    Separate();
    Copy(text);
    afterValue_ = true;
    return *this;
  }
  // Writes an opening made by Escaped::ArrayMember; the values that follow
  // continue its array.
  JsonWriter& BeginMember(const Escaped& opening) {
    Separate();
    Copy(opening);
    afterValue_ = false;
    return *this;
  }
  JsonWriter& Integer(std::int64_t value);
  // null when the value is not finite.
  JsonWriter& Double(double value);
  JsonWriter& Bool(bool value);
  JsonWriter& Null();

 private:
  // Room for count more bytes; returns where they go.
  char* Room(std::size_t count) {
    if (storage_.size() - length_ < count) Grow(count);
    return storage_.data() + length_;
  }
  void Grow(std::size_t count);
  void Copy(const Escaped& piece) {
    std::memcpy(Room(Escaped::kRoom), piece.json_.data(), Escaped::kRoom);
    length_ += piece.size_;
  }
  void Put(char byte) {
    *Room(1) = byte;
    ++length_;
  }
  // The comma before a member or an element that is not the first.
  void Separate() {
    if (afterValue_) Put(',');
  }
  JsonWriter& Open(char bracket) {
    Separate();
    Put(bracket);
    afterValue_ = false;
    return *this;
  }
  JsonWriter& Close(char bracket) {
    Put(bracket);
    afterValue_ = true;
    return *this;
  }
  // Writes text, which is JSON already, as one value.
  JsonWriter& Literal(std::string_view text);
  void WriteLongStringContent(std::string_view text);

  // The text of a double written before, kept because the same values come
  // back from text to text (table values, the unchanged part of a record).
  struct RememberedDouble {
    std::uint64_t bits = 0;
    std::uint8_t length = 0;  // 0: nothing remembered
    std::array<char, kJsonDoubleRoom> text;
  };
  RememberedDouble& RememberedSlot(std::uint64_t bits);
  char* WriteDouble(char* out, double value);

  std::string storage_;  // grown to its capacity; the text is its first length_ bytes
  std::size_t length_ = 0;
  bool afterValue_ = false;
  static constexpr int kRememberedBits = 8;
  std::array<RememberedDouble, std::size_t{1} << kRememberedBits> remembered_{};
};

}  // namespace korvane
