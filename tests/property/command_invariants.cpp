#include "tests/property/command_invariants.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "cli/command_reader.h"

namespace korvane::invariants {
namespace {

using nlohmann::json;
using Kind = Command::Kind;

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

// What the line is, read by building its document.
Command ReadByDocument(std::string_view line, int nestingLimit) {
  Command command;
  const json document = json::parse(line.begin(), line.end(), nullptr, /*allow_exceptions=*/false);
  if (document.is_discarded()) return command;
  command.kind = Kind::NotACommand;
  if (Depth(document) > nestingLimit) {
    command.kind = Kind::TooDeep;
  } else if (document == "new") {
    command.kind = Kind::New;
  } else if (document == "sheet") {
    command.kind = Kind::Sheet;
  } else if (document.is_array() && document.size() == command.texts.size() &&
             std::all_of(document.begin(), document.end(),
                         [](const json& item) { return item.is_string(); })) {
    command.kind = Kind::Calculate;
    for (std::size_t i = 0; i < command.texts.size(); ++i)
      command.texts[i] = document[i].get<std::string>();
  }
  return command;
}

std::string Quoted(std::string_view line) {
  return json(std::string(line))
      .dump(-1, ' ', /*ensure_ascii=*/true, json::error_handler_t::replace);
}

bool CouldBeTooDeep(std::string_view line, int nestingLimit) {
  return std::count_if(line.begin(), line.end(), [](char c) { return c == '[' || c == '{'; }) >
         nestingLimit;
}

}  // namespace

Failure CheckCommandReading(std::string_view line, int nestingLimit) {
  if (line.find('\0') != std::string_view::npos || line.starts_with("\xEF\xBB\xBF"))
    return std::nullopt;
  const Command read = ReadCommand(line, nestingLimit);
  const Command expected = ReadByDocument(line, nestingLimit);
  // Which of two faults comes first, a syntax error or too deep a nesting,
  // the document does not tell.
  const bool eitherFault = expected.kind == Kind::NotJson && read.kind == Kind::TooDeep &&
                           CouldBeTooDeep(line, nestingLimit);
  if (read.kind != expected.kind && !eitherFault) {
    return "read as " + std::string(KindName(read.kind)) + ", the document is " +
           KindName(expected.kind) + ": " + Quoted(line);
  }
  if (read.texts != expected.texts) return "texts read differ from the document's: " + Quoted(line);
  return std::nullopt;
}

}  // namespace korvane::invariants
