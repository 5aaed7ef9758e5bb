// A short session on one design record: each line of the input is one
// command, "new" for New, anything else four box texts separated by '|'
// (missing ones empty) for Calculate.

#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_report.h"
#include "tests/property/session_invariants.h"

using korvane::BoxTexts;
using namespace korvane::invariants;

namespace {

constexpr int kMostCommands = 32;

BoxTexts SplitIntoBoxes(std::string_view line) {
  BoxTexts texts;
  for (std::string& text : texts) {
    std::size_t bar = line.find('|');
    text = std::string(line.substr(0, bar));
    line = bar == std::string_view::npos ? std::string_view() : line.substr(bar + 1);
  }
  return texts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // libFuzzer hands the input over as bytes.
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast)
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  CheckedSession session;
  std::string trail;
  for (int command = 0; command < kMostCommands && !rest.empty(); ++command) {
    std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    trail += "\n  " + std::string(line);
    FoundAny(line == "new" ? session.New() : session.Calculate(SplitIntoBoxes(line)),
             "after" + trail);
  }
  return 0;
}
