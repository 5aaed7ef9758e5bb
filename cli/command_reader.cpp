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
  static constexpr std::size_t kSlackBytes = std::size_t{64} * 1024;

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

// Reads an object line as far as it can be a sheet command: its members, and
// the value of a member "sheet" at the top, decoded by nlohmann-json's SAX
// parser. Stops as soon as the line cannot be one.
class SheetTaker {
 public:
  explicit SheetTaker(std::string& lamination) : lamination_(lamination) {}

  // A member "sheet" at the top, but not alone or not a string: a malformed
  // sheet line; none: no sheet line at all.
  Command::Kind Kind() const {
    if (!sheetMember_) return Command::Kind::NotACommand;
    return members_ == 1 && sheetIsString_ ? Command::Kind::SheetFor : Command::Kind::BadSheet;
  }

  bool key(std::string& name) {
    if (depth_ != 1) return true;
    ++members_;
    inSheet_ = name == "sheet";
    sheetMember_ = sheetMember_ || inSheet_;
    // A member beside "sheet" settles it.
    return !(sheetMember_ && members_ > 1);
  }
  bool string(std::string& text) {
    if (depth_ == 1 && inSheet_) {
      sheetIsString_ = true;
      lamination_ = std::move(text);
      if (lamination_.capacity() - lamination_.size() > kSlackBytes) lamination_.shrink_to_fit();
    }
    return true;
  }
  bool start_object(std::size_t) { return Open(); }
  bool start_array(std::size_t) { return Open(); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }
  bool null() { return Scalar(); }
  bool boolean(bool) { return Scalar(); }
  bool number_integer(std::int64_t) { return Scalar(); }
  bool number_unsigned(std::uint64_t) { return Scalar(); }
  bool number_float(double, const std::string&) { return Scalar(); }
  bool binary(nlohmann::json::binary_t&) { return Scalar(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
    return false;
  }

 private:
  static constexpr std::size_t kSlackBytes = std::size_t{64} * 1024;

  // A value other than a string: the sheet member's, if at the top, is not a name.
  bool Scalar() const { return !(depth_ == 1 && inSheet_); }
  bool Open() {
    if (depth_ == 1 && inSheet_) return false;
    ++depth_;
    return true;
  }
  bool Close() {
    --depth_;
    return true;
  }

  std::string& lamination_;
  int depth_ = 0;
  int members_ = 0;
  bool inSheet_ = false;
  bool sheetMember_ = false;
  bool sheetIsString_ = false;
};

Command::Kind TakeSheet(std::string_view line, std::string& lamination) {
  SheetTaker taker(lamination);
  nlohmann::json::sax_parse(line.begin(), line.end(), &taker);
  return taker.Kind();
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
    case JsonShape::Object:
      command.kind = TakeSheet(line, command.lamination);
      if (command.kind != Kind::SheetFor) command.lamination = {};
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
