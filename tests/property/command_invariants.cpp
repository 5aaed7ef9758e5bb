#include "tests/property/command_invariants.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/command_reader.h"
#include "cli/lamination_choice.h"

namespace korvane::invariants {
namespace {

using nlohmann::json;
using Kind = Command::Kind;
// Documents whose numbers go far beyond a double's range, to 1E+4932.
using WideJson = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t,
                                      std::uint64_t, long double>;

template <typename Document>
int Depth(const Document& document) {
  int deepest = 0;
  if (document.is_structured()) {
    for (const Document& member : document) deepest = std::max(deepest, Depth(member));
    ++deepest;
  }
  return deepest;
}

const char* KindName(Kind kind) {
  switch (kind) {
    case Kind::New:
      return "new";
    case Kind::Sheet:
      return "sheet";
    case Kind::BadSheet:
      return "malformed sheet";
    case Kind::Calculate:
      return "calculate";
    case Kind::NotJson:
      return "not JSON";
    case Kind::NotACommand:
      return "not a command";
    case Kind::TooDeep:
      return "too deep";
  }
  return "?";
}

struct TopMember {
  std::string key;
  WideJson value;
};

// The members at an object's top in the line's order, repeated ones too,
// which its document keeps once.
std::vector<TopMember> TopMembers(std::string_view line) {
  std::vector<TopMember> members;
  const WideJson::parser_callback_t keep = [&members](int depth, WideJson::parse_event_t event,
                                                      WideJson& parsed) {
    using Event = WideJson::parse_event_t;
    if (depth != 1) return true;
    if (event == Event::key) {
      members.push_back({parsed.get<std::string>(), {}});
    } else if (event == Event::value || event == Event::object_end || event == Event::array_end) {
      members.back().value = parsed;
    }
    return true;
  };
  [[maybe_unused]] const WideJson parsed =
      WideJson::parse(line.begin(), line.end(), keep, /*allow_exceptions=*/false);
  return members;
}

// What one member of a sheet line says, into the command; false at a fault.
bool ReadSheetMember(const TopMember& member, Command& command) {
  const auto fault = [&](SheetFault::Kind kind) {
    command.kind = Kind::BadSheet;
    command.fault = {kind, member.key};
    // A line at fault is nothing else.
    command.lamination.reset();
    command.construction = {};
    return false;
  };
  if (member.key == "sheet") {
    if (member.value.is_null()) return true;
    if (!member.value.is_string()) return fault(SheetFault::Kind::NotANameOrNull);
    const std::string name = member.value.get<std::string>();
    if (!IsLamination(name)) return fault(SheetFault::Kind::UnknownLamination);
    command.lamination = name;
    return true;
  }
  if (member.key == kSplitKey) {
    if (!member.value.is_boolean()) return fault(SheetFault::Kind::NotAFlag);
    command.construction.split = member.value.get<bool>();
    return true;
  }
  const ConstructionLength* length = FindConstructionLength(member.key);
  if (length == nullptr) return fault(SheetFault::Kind::UnknownKey);
  if (!member.value.is_number()) return fault(SheetFault::Kind::NotALength);
  // Rounded to a double as a double's document reads it, where one holds it.
  const long double wide = member.value.get<long double>();
  if (!(std::fabs(wide) <= 2 * kThickestConstructionMm)) return fault(SheetFault::Kind::NotALength);
  const double mm = static_cast<double>(wide);
  if (!IsConstructionLength(mm)) return fault(SheetFault::Kind::NotALength);
  command.construction.*length->member = mm == 0 ? 0.0 : mm;
  return true;
}

// An object with a member "sheet" at its top, read member by member from
// the left: its lamination and construction, or its first fault; a key
// given twice is a fault where it comes again.
void ReadSheetObject(const std::vector<TopMember>& members, Command& command) {
  command.kind = Kind::Sheet;
  std::vector<std::string> seen;
  for (const TopMember& member : members) {
    if (std::find(seen.begin(), seen.end(), member.key) != seen.end()) {
      command = Command{};
      command.kind = Kind::BadSheet;
      command.fault = {SheetFault::Kind::Repeated, member.key};
      return;
    }
    seen.push_back(member.key);
    if (!ReadSheetMember(member, command)) return;
  }
}

bool HasSheetMember(const std::vector<TopMember>& members) {
  return std::any_of(members.begin(), members.end(),
                     [](const TopMember& member) { return member.key == "sheet"; });
}

// What the line is, read by building its document; none where it holds a
// number beyond even the wide documents' range, which it cannot tell.
std::optional<Command> ReadByDocument(std::string_view line, int nestingLimit) {
  Command command;
  const json document = json::parse(line.begin(), line.end(), nullptr, /*allow_exceptions=*/false);
  if (document.is_discarded()) {
    // Numbers too large for a double make an object a sheet line's fault, and
    // any other line no JSON.
    WideJson wide;
    try {
      wide = WideJson::parse(line.begin(), line.end());
    } catch (const WideJson::out_of_range&) {
      return std::nullopt;
    } catch (const WideJson::exception&) {
      return command;
    }
    // Too deep a nesting beside such a number: not JSON, or too deep where
    // the nesting comes first.
    if (!wide.is_object() || Depth(wide) > nestingLimit) return command;
    const std::vector<TopMember> members = TopMembers(line);
    if (HasSheetMember(members)) ReadSheetObject(members, command);
    return command;
  }
  command.kind = Kind::NotACommand;
  if (Depth(document) > nestingLimit) {
    command.kind = Kind::TooDeep;
  } else if (document == "new") {
    command.kind = Kind::New;
  } else if (document == "sheet") {
    command.kind = Kind::Sheet;
  } else if (document.is_object()) {
    const std::vector<TopMember> members = TopMembers(line);
    if (HasSheetMember(members)) ReadSheetObject(members, command);
  } else if (document.is_array() && document.size() == command.texts.size() &&
             std::all_of(document.begin(), document.end(),
                         [](const json& item) { return item.is_string(); })) {
    command.kind = Kind::Calculate;
    for (std::size_t i = 0; i < command.texts.size(); ++i)
      command.texts[i] = document[i].get<std::string>();
  }
  return command;
}

// Replaces bytes that are not valid UTF-8, since dump would throw on them by default and the
// failure could not be reported.
std::string Quoted(std::string_view line) {
  return json(std::string(line))
      .dump(-1, ' ', /*ensure_ascii=*/true, json::error_handler_t::replace);
}

// Counts brackets inside strings too, so it may say yes too often, but a line nested beyond the
// limit can't get a no.
bool CouldBeTooDeep(std::string_view line, int nestingLimit) {
  return std::count_if(line.begin(), line.end(), [](char c) { return c == '[' || c == '{'; }) >
         nestingLimit;
}

}  // namespace

Failure CheckCommandReading(std::string_view line, int nestingLimit) {
  if (line.find('\0') != std::string_view::npos || line.starts_with("\xEF\xBB\xBF"))
    return std::nullopt;
  const Command read = ReadCommand(line, nestingLimit);
  const std::optional<Command> document = ReadByDocument(line, nestingLimit);
  if (!document) return std::nullopt;
  const Command& expected = *document;
  // Which of two faults comes first, a syntax error or too deep a nesting,
  // the document does not tell.
  const bool eitherFault = expected.kind == Kind::NotJson && read.kind == Kind::TooDeep &&
                           CouldBeTooDeep(line, nestingLimit);
  if (read.kind != expected.kind && !eitherFault) {
    return "read as " + std::string(KindName(read.kind)) + ", the document is " +
           KindName(expected.kind) + ": " + Quoted(line);
  }
  if (read.texts != expected.texts) return "texts read differ from the document's: " + Quoted(line);
  if (read.lamination != expected.lamination)
    return "lamination read differs from the document's: " + Quoted(line);
  if (read.construction != expected.construction)
    return "construction read differs from the document's: " + Quoted(line);
  if (read.kind == Kind::BadSheet &&
      (read.fault.kind != expected.fault.kind || read.fault.key != expected.fault.key)) {
    return "fault read differs from the document's: " + Quoted(line);
  }
  return std::nullopt;
}

}  // namespace korvane::invariants
