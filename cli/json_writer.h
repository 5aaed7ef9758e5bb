#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace korvane {

// Writes JSON texts value by value into one buffer that it keeps from text to
// text, with no document in memory. The bytes are those of nlohmann-json's
// compact dump with invalid UTF-8 replaced: no blanks, the escapes \" \\ \b
// \f \n \r \t and \u00XX (lower-case hex) for the other control characters,
// valid UTF-8 as it is, and one U+FFFD for each ill-formed sequence; doubles
// laid out as its dump lays them out ("230.0", "0.001", "1e-05"), with the
// fewest digits that read back as the same double.
//
// Written by hand, not as a document that nlohmann-json dumps: the reply to
// the worked example's Calculate took 2.11 us through this writer, and the
// library's dump alone of the same reply, its document already built, took
// 7.29 us, 3.45 times as long, beside a Calculate pass of 1.94 us (bench/'s
// BM_CommandReply, BM_CommandReplyAsLibraryDump and BM_CalculatePass, medians
// of 25 in one run, loaded machine). A whole double below 1e15, about one in
// seven of a reply (230, 2, 0), goes through the integer to_chars, a tenth of
// the instructions of the double one.
class JsonWriter {
 public:
  // Starts a new text. The buffer is kept unless it grew far beyond a reply.
  void Clear();
  // The text written since Clear; valid until the next write.
  std::string_view Text() const { return {buffer_.data(), length_}; }

  JsonWriter& BeginObject() { return Open('{'); }
  JsonWriter& EndObject() { return Close('}'); }
  JsonWriter& BeginArray() { return Open('['); }
  JsonWriter& EndArray() { return Close(']'); }
  // The key of the next member of an object: one of the program's own
  // names, printable ASCII without quotes or backslashes, written as it is.
  JsonWriter& Key(std::string_view key) {
    PutQuotedName(key, ':');
    afterValue_ = false;
    return *this;
  }
  JsonWriter& String(std::string_view text);
  // A string value that is one of the program's own names, as Key takes
  // them ("double", "Text1"), written as it is.
  JsonWriter& Name(std::string_view name) {
    PutQuotedName(name, '\0');
    afterValue_ = true;
    return *this;
  }
  JsonWriter& Integer(std::int64_t value);
  // null when the value is not finite.
  JsonWriter& Double(double value);
  JsonWriter& Bool(bool value) { return value ? Literal("true") : Literal("false"); }
  JsonWriter& Null() { return Literal("null"); }

 private:
  void Put(char byte) {
    Reserve(1);
    buffer_[length_++] = byte;
  }
  // Room for count more bytes.
  void Reserve(std::size_t count) {
    if (buffer_.size() - length_ < count) Grow(count);
  }
  void Put(std::string_view bytes) {
    Reserve(bytes.size());
    std::memcpy(buffer_.data() + length_, bytes.data(), bytes.size());
    length_ += bytes.size();
  }
  void Grow(std::size_t count);
  // Room for the longest number written: "-1.7976931348623157e+308",
  // "-0.00012345678901234567", "-999999999999999.0".
  static constexpr std::size_t kLongestNumber = 32;
  // Where the next byte goes, and the end of the buffer.
  char* End() { return buffer_.data() + length_; }
  char* Limit() { return buffer_.data() + buffer_.size(); }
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
  // Writes json, which is JSON text already, as one value.
  JsonWriter& Literal(std::string_view json) {
    Separate();
    Put(json);
    afterValue_ = true;
    return *this;
  }
  // The comma if needed, then name in quotes, then after unless it is '\0'.
  // Out of line: a key inlined as a literal would leave its letters in the
  // program's code, where they read as misspelled words ("lengH").
  void PutQuotedName(std::string_view name, char after);
  void PutStringContent(std::string_view text);
  // Writes the escape or the UTF-8 sequence (or U+FFFD for an ill-formed
  // one) at the start of text; returns how many bytes of text it took.
  std::size_t PutNotPlain(std::string_view text);
  void PutDouble(double value);

  std::string buffer_;  // grown as needed; the text is its first length_ bytes
  std::size_t length_ = 0;
  bool afterValue_ = false;
};

}  // namespace korvane
