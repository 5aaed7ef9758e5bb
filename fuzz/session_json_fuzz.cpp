// Any bytes as the standard input of korvane-calc --session, handed out in
// reads of changing sizes, with a line limit of kLineBytes: every line that
// holds more than blanks, tabs and carriage returns, or is longer than the
// limit, gets exactly one JSON line back, a command's or an error's; a line
// over the limit, one holding a NUL byte and one starting with a byte order
// mark get their own errors; every line is read as its JSON document says;
// each write holds whole lines; and the exit status is 0, or 1 exactly when
// some line was refused.

#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/byte_stream.h"
#include "cli/session.h"
#include "fuzz/fuzz_report.h"
#include "tests/property/command_invariants.h"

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

// True for an error line; a finding for anything but an error or a command.
bool IsErrorLine(const nlohmann::json& reply, const std::string& line) {
  if (reply.size() == 1 && reply.contains("error")) {
    if (!reply["error"].is_string() || !reply["error"].get<std::string>().starts_with("line ")) {
      Found("bad error line: " + line);
    }
    return true;
  }
  const auto command = reply.find("command");
  if (command == reply.end() || (*command != "calculate" && *command != "new"))
    Found("bad reply: " + line);
  const auto texts = reply.find("texts");
  if (texts == reply.end() || !texts->is_array() || texts->size() != 4)
    Found("reply without four texts: " + line);
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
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
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const std::string error = ErrorBeforeReading(line, i + 1);
    if (error.empty() && IsBlank(line)) continue;
    if (next == replies.size()) Found("no reply to line " + std::to_string(i + 1));
    const nlohmann::json reply = Parsed(replies[next++]);
    refused = IsErrorLine(reply, replies[next - 1]) || refused;
    if (!error.empty() && reply != nlohmann::json{{"error", error}}) {
      Found("line " + std::to_string(i + 1) + " got " + replies[next - 1] + ", expected " + error);
    }
    if (error.empty()) {
      std::string_view json(line);
      if (json.ends_with('\r')) json.remove_suffix(1);
      const Failure failure = CheckCommandReading(json, korvane::SessionLimits{}.nestingLevels);
      if (failure) Found(*failure);
    }
  }
  if (next != replies.size()) Found(std::to_string(replies.size() - next) + " replies too many");
  if (result.status != (refused ? 1 : 0)) Found("exit status " + std::to_string(result.status));
  return 0;
}
