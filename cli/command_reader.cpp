#include "cli/command_reader.h"

#include <cstdint>
#include <utility>

#include <nlohmann/json.hpp>

#include "cli/json_shape.h"

namespace korvane {
namespace {

// Takes the strings of a line that holds only strings (one, or an array of
// four) as nlohmann-json's SAX parser decodes them.
class StringTaker {
 public:
  static constexpr std::size_t kSlackBytes = 64 * 1024;

  explicit StringTaker(BoxTexts& texts) : texts_(texts) {}

  bool string(std::string& text) {
    if (taken_ == texts_.size()) return false;
    std::string& taken = texts_[taken_++];
    taken = std::move(text);
    // The parser's buffer grows by doubling; a long text keeps only its size.
    if (taken.capacity() - taken.size() > kSlackBytes) taken.shrink_to_fit();
    return true;
  }
  bool start_array(std::size_t) { return true; }
  bool end_array() { return true; }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
    return false;
  }

  // Nothing else is in such a line.
  bool null() { return false; }
  bool boolean(bool) { return false; }
  bool number_integer(std::int64_t) { return false; }
  bool number_unsigned(std::uint64_t) { return false; }
  bool number_float(double, const std::string&) { return false; }
  bool binary(nlohmann::json::binary_t&) { return false; }
  bool key(std::string&) { return false; }
  bool start_object(std::size_t) { return false; }
  bool end_object() { return false; }

 private:
  BoxTexts& texts_;
  std::size_t taken_ = 0;
};

// False when the line did not decode (which its shape rules out).
bool TakeStrings(std::string_view line, BoxTexts& texts) {
  StringTaker taker(texts);
  return nlohmann::json::sax_parse(line.begin(), line.end(), &taker);
}

}  // namespace

Command ReadCommand(std::string_view line, int nestingLimit) {
  using Kind = Command::Kind;
  Command command;
  switch (ShapeOf(line, nestingLimit)) {
    case JsonShape::NotJson:
      break;
    case JsonShape::TooDeep:
      command.kind = Kind::TooDeep;
      break;
    case JsonShape::Other:
      command.kind = Kind::NotACommand;
      break;
    case JsonShape::String:
      if (TakeStrings(line, command.texts)) {
        command.kind = command.texts[0] == "new"     ? Kind::New
                       : command.texts[0] == "sheet" ? Kind::Sheet
                                                     : Kind::NotACommand;
      }
      command.texts = {};
      break;
    case JsonShape::FourStrings:
      if (TakeStrings(line, command.texts)) {
        command.kind = Kind::Calculate;
      } else {
        command.texts = {};
      }
      break;
  }
  return command;
}

}  // namespace korvane
