// Any bytes as the standard input of korvane-calc --session, handed out in
// reads of changing sizes, with a line limit of kLineBytes: every line that
// holds more than blanks, tabs and carriage returns, or is longer than the
// limit, gets exactly one JSON line back; a line over the limit, one holding
// a NUL byte and one starting with a byte order mark get their own errors;
// every line is read as its JSON document says, and its reply is of its
// kind: a command's for "new" and four strings, a winding sheet's for a
// sheet line, an error for anything else, which names the member at fault
// of a sheet line; a sheet is null while the panel is empty and else holds
// the inputs of the design the panel shows and the construction the line
// gave; each write holds whole lines; and the exit status is 0, or 1
// exactly when some line was refused.

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/byte_stream.h"
#include "cli/command_reader.h"
#include "cli/session.h"
#include "design/design_tables.h"
#include "fuzz/fuzz_report.h"
#include "tests/property/command_invariants.h"
#include "window/quoted_text.h"

using namespace korvane::invariants;

namespace {

constexpr std::size_t kLineBytes = 200;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool IsBlank(std::string_view line) {
  return line.find_first_not_of(" \t\r") == std::string_view::npos;
}

// The error a line gets before it is read as JSON, if any.
std::string ErrorBeforeReading(std::string_view line, std::size_t number) {
  const std::string prefix = "line " + std::to_string(number) + ": ";
  if (line.size() > kLineBytes)
    return prefix + "longer than " + std::to_string(kLineBytes) + " bytes";
  if (IsBlank(line)) return {};
  if (line.find('\0') != std::string_view::npos) return prefix + "holds a NUL byte";
  if (line.starts_with("\xEF\xBB\xBF")) return prefix + "starts with a byte order mark";
  return {};
}

// Reads of sizes that change from read to read, drawn from the input's size.
class ChangingReads final : public korvane::ByteSource {
 public:
  explicit ChangingReads(std::string_view input) : rest_(input), step_(input.size() % 97) {}

  korvane::IoResult Read(char* buffer, std::size_t size) override {
    step_ = (step_ * 31 + 7) % 97;
    const std::size_t count = std::min({size, rest_.size(), step_ * step_ + 1});
    rest_.copy(buffer, count);
    rest_.remove_prefix(count);
    return {count, 0};
  }

 private:
  std::string_view rest_;
  std::size_t step_;
};

class WholeLineSink final : public korvane::ByteSink {
 public:
  korvane::IoResult Write(std::span<const std::string_view> pieces) override {
    std::string write;
    for (std::string_view piece : pieces) write += piece;
    if (write.empty() || write.back() != '\n') Found("a write that does not end a line: " + write);
    output += write;
    return {write.size(), 0};
  }

  std::string output;
};

nlohmann::json Parsed(const std::string& reply) {
  nlohmann::json parsed = nlohmann::json::parse(reply, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) Found("not a JSON object: " + reply);
  return parsed;
}

bool IsErrorReply(const nlohmann::json& reply) {
  return reply.size() == 1 && reply.contains("error");
}

void CheckErrorReply(const nlohmann::json& reply, const std::string& line) {
  if (!reply["error"].is_string() || !reply["error"].get<std::string>().starts_with("line "))
    Found("bad error line: " + line);
}

// What the replies so far say the results panel shows.
struct PanelState {
  bool shown = false;
  // U1, U2, I2 and f of the design on the panel, as the sheet writes them
  // (dumped).
  std::string inputs;
};

bool InputsValid(const nlohmann::json& record) {
  return record.is_object() &&
         record.value("InputsValid", nlohmann::json()) == nlohmann::json::array({"flag", true});
}

// The four inputs of a design record reply ({"U1": [kind, value], ...}).
nlohmann::json RecordInputs(const nlohmann::json& record, const std::string& line) {
  nlohmann::json inputs = nlohmann::json::object();
  for (const char* name : {"U1", "U2", "I2", "f"}) {
    const auto quantity = record.find(name);
    if (quantity == record.end() || !quantity->is_array() || quantity->size() != 2 ||
        !(*quantity)[1].is_number())
      Found(std::string("record without ") + name + ": " + line);
    inputs[name] = (*quantity)[1];
  }
  return inputs;
}

void CheckCommandReply(const nlohmann::json& reply, std::string_view command,
                       const std::string& line, PanelState& panel) {
  if (reply.value("command", nlohmann::json()) != command)
    Found("expected the reply of " + std::string(command) + ": " + line);
  const auto texts = reply.find("texts");
  if (texts == reply.end() || !texts->is_array() || texts->size() != 4)
    Found("reply without four texts: " + line);
  const auto shown = reply.find("panel");
  if (shown == reply.end() || !(shown->is_null() || shown->is_object()))
    Found("reply without a panel or null: " + line);
  panel.shown = shown->is_object();
  const nlohmann::json record = reply.value("record", nlohmann::json());
  if (command == "calculate" && InputsValid(record))
    panel.inputs = RecordInputs(record, line).dump();
}

bool IsWindingObject(const nlohmann::json& core) {
  const auto family = core.find("family");
  const auto name = core.find("name");
  return family != core.end() && (*family == "EI" || *family == "M") && name != core.end() &&
         name->is_string();
}

// The construction as the reply writes it: the lengths under their keys, then the flag.
nlohmann::json ConstructionObject(const korvane::Construction& construction) {
  nlohmann::json object = nlohmann::json::object();
  for (const korvane::ConstructionLength& length : korvane::kConstructionLengths) {
    object[std::string(length.key)] = construction.*length.member;
  }
  object[std::string(korvane::kSplitKey)] = construction.split;
  return object;
}

void CheckSheetReply(const nlohmann::json& reply, const std::string& line, const PanelState& panel,
                     const korvane::Construction& construction) {
  const auto sheet = reply.find("sheet");
  if (reply.size() != 1 || sheet == reply.end()) Found("expected a sheet: " + line);
  if (sheet->is_null()) {
    if (panel.shown) Found("no sheet while the panel shows a design: " + line);
    return;
  }
  if (!panel.shown) Found("a sheet while the panel is empty: " + line);
  if (!sheet->is_object() || sheet->value("inputs", nlohmann::json()).dump() != panel.inputs)
    Found("a sheet of other inputs than the panel's: " + line);
  if (sheet->value("construction", nlohmann::json()) != ConstructionObject(construction))
    Found("a sheet of another construction than the line's: " + line);
  const auto cores = sheet->find("cores");
  if (cores == sheet->end() || !cores->is_array() ||
      !std::all_of(cores->begin(), cores->end(), IsWindingObject))
    Found("a sheet without its laminations: " + line);
}

// The sheet of one lamination holds that lamination alone.
void CheckOneLaminationSheet(const nlohmann::json& reply, const std::string& lamination,
                             const std::string& line) {
  const nlohmann::json& sheet = reply["sheet"];
  if (sheet.is_null()) return;
  const nlohmann::json& cores = sheet["cores"];
  if (cores.size() != 1 || cores[0].value("name", std::string()) != lamination)
    Found("a sheet of other laminations than " + lamination + ": " + line);
}

bool IsLaminationName(const std::string& name) {
  return std::find(korvane::kLaminationNames.begin(), korvane::kLaminationNames.end(), name) !=
         korvane::kLaminationNames.end();
}

// A sheet line's error names the member at fault first, or says that no
// table holds the lamination named.
void CheckSheetError(const nlohmann::json& reply, const korvane::SheetFault& fault,
                     std::size_t lineNumber, const std::string& text) {
  const std::string prefix = "line " + std::to_string(lineNumber) + ": ";
  const std::string expected = fault.kind == korvane::SheetFault::Kind::UnknownLamination
                                   ? prefix + "no lamination of that name in the tables"
                                   : prefix + korvane::Quoted(fault.key) + ": ";
  if (!reply["error"].get<std::string>().starts_with(expected))
    Found("a sheet line's error that does not name its fault: " + text);
}

// Checks the reply against the kind of the line it answers; true when it
// refused the line.
bool CheckReply(std::string_view json, const nlohmann::json& reply, const std::string& text,
                std::size_t lineNumber, PanelState& panel) {
  using Kind = korvane::Command::Kind;
  const korvane::Command command =
      korvane::ReadCommand(json, korvane::SessionLimits{}.nestingLevels);
  const Kind kind = command.kind;
  const bool refused = IsErrorReply(reply);
  if (refused) {
    CheckErrorReply(reply, text);
    if (kind == Kind::New || kind == Kind::Calculate || kind == Kind::Sheet)
      Found("a command refused: " + text);
    if (kind == Kind::BadSheet) CheckSheetError(reply, command.fault, lineNumber, text);
    return true;
  }
  switch (kind) {
    case Kind::New:
      CheckCommandReply(reply, "new", text, panel);
      break;
    case Kind::Calculate:
      CheckCommandReply(reply, "calculate", text, panel);
      break;
    case Kind::Sheet:
      CheckSheetReply(reply, text, panel, command.construction);
      if (command.lamination) {
        if (!IsLaminationName(*command.lamination))
          Found("a sheet of a lamination no table holds: " + text);
        CheckOneLaminationSheet(reply, *command.lamination, text);
      }
      break;
    case Kind::BadSheet:
      Found("a malformed sheet line not refused: " + text);
      break;
    case Kind::NotJson:
    case Kind::NotACommand:
    case Kind::TooDeep:
      Found("a line that is no command not refused: " + text);
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // libFuzzer hands the input over as bytes.
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast)
  const std::string input(reinterpret_cast<const char*>(data), size);
  ChangingReads in(input);
  WholeLineSink out;
  const korvane::SessionResult result =
      RunSession(in, out, korvane::SessionLimits{.lineBytes = kLineBytes});
  if (result.failure) Found("a failed read or write");

  const std::vector<std::string> lines = Lines(input);
  const std::vector<std::string> replies = Lines(out.output);
  std::size_t next = 0;
  bool refused = false;
  PanelState panel;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const std::string error = ErrorBeforeReading(line, i + 1);
    if (error.empty() && IsBlank(line)) continue;
    if (next == replies.size()) Found("no reply to line " + std::to_string(i + 1));
    const std::string& text = replies[next++];
    const nlohmann::json reply = Parsed(text);
    if (!error.empty()) {
      if (reply != nlohmann::json{{"error", error}})
        Found("line " + std::to_string(i + 1) + " got " + text + ", expected " + error);
      refused = true;
      continue;
    }
    std::string_view json(line);
    if (json.ends_with('\r')) json.remove_suffix(1);
    const Failure failure = CheckCommandReading(json, korvane::SessionLimits{}.nestingLevels);
    if (failure) Found(*failure);
    refused = CheckReply(json, reply, text, i + 1, panel) || refused;
  }
  if (next != replies.size()) Found(std::to_string(replies.size() - next) + " replies too many");
  if (result.status != (refused ? 1 : 0)) Found("exit status " + std::to_string(result.status));
  return 0;
}
