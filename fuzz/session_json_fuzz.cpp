// Any bytes as the standard input of korvane-calc --session: every line that
// holds more than blanks, tabs and carriage returns gets exactly one JSON line
// back, a command's or an error's, and the exit status is 0, or 1 exactly
// when some line was refused.

#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/session.h"
#include "fuzz/fuzz_report.h"

using namespace korvane::invariants;

namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::size_t CommandLineCount(const std::string& input) {
  std::size_t count = 0;
  for (const std::string& line : Lines(input)) {
    if (line.find_first_not_of(" \t\r") != std::string::npos) ++count;
  }
  return count;
}

// True for an error line; a finding for anything but an error or a command.
bool IsErrorLine(const std::string& line) {
  nlohmann::json reply = nlohmann::json::parse(line, nullptr, false);
  if (reply.is_discarded() || !reply.is_object()) Found("not a JSON object: " + line);
  if (reply.size() == 1 && reply.contains("error")) {
    if (!reply["error"].is_string() || !reply["error"].get<std::string>().starts_with("line ")) {
      Found("bad error line: " + line);
    }
    return true;
  }
  const auto command = reply.find("command");
  if (command == reply.end() || (*command != "calculate" && *command != "new")) Found("bad reply: " + line);
  const auto texts = reply.find("texts");
  if (texts == reply.end() || !texts->is_array() || texts->size() != 4) Found("reply without four texts: " + line);
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string input(reinterpret_cast<const char*>(data), size);
  std::istringstream in(input);
  std::ostringstream out;
  int status = korvane::RunSession(in, out);

  std::string output = out.str();
  if (!output.empty() && output.back() != '\n') Found("output does not end with a line feed");
  std::vector<std::string> replies = Lines(output);
  if (replies.size() != CommandLineCount(input)) {
    Found(std::to_string(CommandLineCount(input)) + " command lines got " + std::to_string(replies.size()) +
          " replies");
  }
  bool refused = false;
  for (const std::string& reply : replies) refused = IsErrorLine(reply) || refused;
  if (status != (refused ? 1 : 0)) Found("exit status " + std::to_string(status));
  return 0;
}
