#include "cli/command_reader.h"

#include <charconv>
#include <cstdint>
#include <span>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "cli/json_shape.h"
#include "cli/lamination_choice.h"

namespace korvane {
namespace {

// A decoded text keeps no more room than this beyond its size: the parser's
// buffer grows by doubling.
constexpr std::size_t kSlackBytes = std::size_t{64} * 1024;

// Takes the strings of a text that holds only strings (one, or an array of
// four) as nlohmann-json's SAX parser decodes them, into texts in their order.
class StringTaker {
 public:
  explicit StringTaker(std::span<std::string> texts) : texts_(texts) {}

  bool string(std::string& text) {
    if (taken_ == texts_.size()) return false;
    std::string& taken = texts_[taken_++];
    taken = std::move(text);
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
  std::span<std::string> texts_;
  std::size_t taken_ = 0;
};

// False when the line did not decode (which its shape rules out).
bool TakeStrings(std::string_view line, BoxTexts& texts) {
  StringTaker taker(texts);
  return nlohmann::json::sax_parse(line.begin(), line.end(), &taker);
}

// The text of a JSON string, its quotes included, decoded.
void DecodeString(std::string_view json, std::string& text) {
  const std::string_view inner = json.substr(1, json.size() - 2);
  if (inner.find('\\') == std::string_view::npos) {
    // Without escapes, the line's well-formed UTF-8 is the text.
    text.assign(inner);
  } else {
    StringTaker taker({&text, 1});
    nlohmann::json::sax_parse(json.begin(), json.end(), &taker);
  }
  if (text.capacity() - text.size() > kSlackBytes) text.shrink_to_fit();
}

// A number's JSON text as a double: a number too small for one is 0, as
// nlohmann-json reads it; false for any other value.
bool ReadJsonNumber(std::string_view json, double& value) {
  if (json.empty() || !(json.front() == '-' || (json.front() >= '0' && json.front() <= '9'))) {
    return false;
  }
  const auto [end, error] = std::from_chars(json.data(), json.data() + json.size(), value);
  if (error == std::errc::result_out_of_range) value = 0;
  return end == json.data() + json.size();
}

// Reads the members at the top of an object line as a sheet line's, as the
// line's syntax is checked: whether it has a member "sheet", and what its
// members say, up to the first fault from the left.
class SheetMembers final : public TopMemberVisitor {
 public:
  void Visit(const TopMember& member) override {
    DecodeString(member.key, key_);
    const std::size_t which = Which(key_);
    if (which == kSheetMember) isSheetLine_ = true;
    if (faulted_) return;
    if (which == kNoMember) return Fault(SheetFault::Kind::UnknownKey);
    const unsigned bit = 1U << which;
    if ((given_ & bit) != 0) return Fault(SheetFault::Kind::Repeated);
    given_ |= bit;
    if (which == kSheetMember) return Lamination(member);
    if (which == kSplitMember) return Split(member);
    Length(member, kConstructionLengths[which - 1]);
  }

  // What the line is, once it is known to be an object.
  Command::Kind Read(Command& command) {
    if (!isSheetLine_) return Command::Kind::NotACommand;
    if (faulted_) {
      command.fault = std::move(fault_);
      return Command::Kind::BadSheet;
    }
    command.lamination = std::move(lamination_);
    command.construction = construction_;
    return Command::Kind::Sheet;
  }

  bool IsSheetLine() const { return isSheetLine_; }

 private:
  // The members by number: "sheet", the lengths in their order, "split".
  static constexpr std::size_t kSheetMember = 0;
  static constexpr std::size_t kSplitMember = kConstructionLengths.size() + 1;
  static constexpr std::size_t kNoMember = kSplitMember + 1;

  static std::size_t Which(std::string_view key) {
    if (key == kSheetKey) return kSheetMember;
    if (key == kSplitKey) return kSplitMember;
    for (std::size_t i = 0; i < kConstructionLengths.size(); ++i) {
      if (key == kConstructionLengths[i].key) return i + 1;
    }
    return kNoMember;
  }

  void Lamination(const TopMember& member) {
    if (member.value == "null") return;
    if (!member.value.starts_with('"')) return Fault(SheetFault::Kind::NotANameOrNull);
    std::string name;
    DecodeString(member.value, name);
    if (!IsLamination(name)) return Fault(SheetFault::Kind::UnknownLamination);
    lamination_ = std::move(name);
  }

  void Split(const TopMember& member) {
    if (member.value != "true" && member.value != "false") {
      return Fault(SheetFault::Kind::NotAFlag);
    }
    construction_.split = member.value == "true";
  }

  void Length(const TopMember& member, const ConstructionLength& length) {
    double mm = 0;
    if (member.beyondDoubles || !ReadJsonNumber(member.value, mm) || !IsConstructionLength(mm)) {
      return Fault(SheetFault::Kind::NotALength);
    }
    // -0 is 0.
    construction_.*length.member = mm + 0.0;
  }

  void Fault(SheetFault::Kind kind) {
    faulted_ = true;
    fault_ = {kind, key_};
  }

  std::string key_;  // the member's, decoded, kept from member to member
  bool isSheetLine_ = false;
  bool faulted_ = false;
  SheetFault fault_;
  unsigned given_ = 0;  // a bit for each member by number
  std::optional<std::string> lamination_;
  Construction construction_;
};

}  // namespace

Command ReadCommand(std::string_view line, int nestingLimit) {
  using Kind = Command::Kind;
  Command command;
  SheetMembers members;
  switch (ShapeOf(line, nestingLimit, &members)) {
    case JsonShape::NotJson:
      break;
    case JsonShape::TooDeep:
      command.kind = Kind::TooDeep;
      break;
    case JsonShape::Other:
      command.kind = Kind::NotACommand;
      break;
    case JsonShape::ObjectBeyondDoubles:
      if (members.IsSheetLine()) command.kind = members.Read(command);
      break;
    case JsonShape::Object:
      command.kind = members.Read(command);
      break;
    case JsonShape::String:
      if (TakeStrings(line, command.texts)) {
        command.kind = command.texts[0] == "new"       ? Kind::New
                       : command.texts[0] == kSheetKey ? Kind::Sheet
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
