/*
 * Checks ReadCommand against a second, slower reading of the same line. ReadByDocument lets
 * nlohmann-json build the whole document and sorts it into the same kinds, and CheckCommandReading
 * compares kind, texts and lamination and describes the first difference. An empty Failure means
 * that the two agree.
 */
#include "tests/property/command_invariants.h"

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/command_reader.h"

namespace korvane::invariants {
namespace {

using nlohmann::json;
using Kind = Command::Kind;

// Counts nested arrays and objects: 0 for a plain value, 1 for [] and 2 for [["a"]].
int Depth(const json& document) {
  int deepest = 0;
  if (document.is_structured()) {
    for (const json& member : document) deepest = std::max(deepest, Depth(member));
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
    case Kind::SheetFor:
      return "sheet of a lamination";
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

// The keys of an object's members at its top, repeated ones too, which its
// document keeps once.
std::vector<std::string> TopKeys(std::string_view line) {
  std::vector<std::string> keys;
  // The parser reports the keys of the outermost object at depth 1, so keys of nested objects are
  // passed over. Returning true keeps each value.
  const json::parser_callback_t keep = [&keys](int depth, json::parse_event_t event, json& parsed) {
    if (event == json::parse_event_t::key && depth == 1) keys.push_back(parsed.get<std::string>());
    return true;
  };
  [[maybe_unused]] const json parsed =
      json::parse(line.begin(), line.end(), keep, /*allow_exceptions=*/false);
  return keys;
}

// An object as a sheet command: of the one member "sheet" holding a string,
// else, with a member "sheet" among others or holding another value, malformed.
void ReadObject(std::string_view line, const json& document, Command& command) {
  const std::vector<std::string> keys = TopKeys(line);
  if (std::find(keys.begin(), keys.end(), "sheet") == keys.end()) return;
  // Counts the keys as written: {"sheet":"a","sheet":"b"} has two and is malformed, although the
  // document holds a single member.
  if (keys.size() == 1 && document["sheet"].is_string()) {
    command.kind = Kind::SheetFor;
    command.lamination = document["sheet"].get<std::string>();
  } else {
    command.kind = Kind::BadSheet;
  }
}

// What the line is, read by building its document.
Command ReadByDocument(std::string_view line, int nestingLimit) {
  Command command;
  const json document = json::parse(line.begin(), line.end(), nullptr, /*allow_exceptions=*/false);
  // Returns the Command untouched, which relies on a new Command having the kind NotJson.
  if (document.is_discarded()) return command;
  command.kind = Kind::NotACommand;
  // Depth comes before shape, so an array or object nested too deep is never sorted further. With
  // a limit of 32, depth 32 passes and 33 does not.
  if (Depth(document) > nestingLimit) {
    command.kind = Kind::TooDeep;
  } else if (document == "new") {
    command.kind = Kind::New;
  } else if (document == "sheet") {
    command.kind = Kind::Sheet;
  } else if (document.is_object()) {
    ReadObject(line, document, command);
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
  // nlohmann-json skips a leading byte order mark and takes a NUL as the end of input, so its
  // document is no measure for such lines.
  if (line.find('\0') != std::string_view::npos || line.starts_with("\xEF\xBB\xBF"))
    return std::nullopt;
  const Command read = ReadCommand(line, nestingLimit);
  const Command expected = ReadByDocument(line, nestingLimit);
  // Which of two faults comes first, a syntax error or too deep a nesting,
  // the document does not tell.
  const bool eitherFault = expected.kind == Kind::NotJson && read.kind == Kind::TooDeep &&
                           CouldBeTooDeep(line, nestingLimit);
  // With a limit of 32, a line of 33 "[" and nothing else is not JSON as a document, yet a reader
  // may stop at the last bracket and call it too deep. Only this direction is excused.
  if (read.kind != expected.kind && !eitherFault) {
    return "read as " + std::string(KindName(read.kind)) + ", the document is " +
           KindName(expected.kind) + ": " + Quoted(line);
  }
  // Expected texts are filled only for a calculate command, so texts left over from a line refused
  // halfway count as a difference.
  if (read.texts != expected.texts) return "texts read differ from the document's: " + Quoted(line);
  if (read.lamination != expected.lamination)
    return "lamination read differs from the document's: " + Quoted(line);
  return std::nullopt;
}

}  // namespace korvane::invariants
