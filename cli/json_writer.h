#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace korvane {

// Writes one JSON text value by value at the end of a string that the caller
// keeps and reuses, with no document in memory. The bytes are those of
// nlohmann-json's compact dump with invalid UTF-8 replaced: no blanks, the
// escapes \" \\ \b \f \n \r \t and \u00XX (lower-case hex) for the other
// control characters, valid UTF-8 as it is, and one U+FFFD for each
// ill-formed sequence; doubles with the digits its dump chooses, which read
// back exactly (not always the fewest that would).
class JsonWriter {
 public:
  explicit JsonWriter(std::string& out) : out_(out) {}

  JsonWriter& BeginObject();
  JsonWriter& EndObject();
  JsonWriter& BeginArray();
  JsonWriter& EndArray();
  // The key of the next member of an object.
  JsonWriter& Key(std::string_view key);
  JsonWriter& String(std::string_view text);
  JsonWriter& Integer(std::int64_t value);
  // null when the value is not finite.
  JsonWriter& Double(double value);
  JsonWriter& Bool(bool value);
  JsonWriter& Null();

 private:
  // The comma before a member or an element that is not the first.
  void Separate();
  JsonWriter& Literal(std::string_view text);

  std::string& out_;
  bool afterValue_ = false;
};

// Appends the text escaped as a JSON string's content, without the quotes.
void AppendJsonStringContent(std::string& out, std::string_view text);

}  // namespace korvane
