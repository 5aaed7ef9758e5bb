// korvane_command_stream [COUNT [SEED]]: prints the seeded stream of session
// commands, one line each; without arguments the session benchmark's stream.
#include <charconv>
#include <iostream>
#include <string_view>

#include "tests/support/command_stream.h"

namespace {

template <typename Whole>
bool ReadWhole(std::string_view text, Whole& value) {
  const auto read = std::from_chars(text.data(), text.data() + text.size(), value);
  return read.ec == std::errc() && read.ptr == text.data() + text.size();
}

}  // namespace

int main(int argc, char* argv[]) {
  std::size_t count = korvane::testing::kBenchmarkCommands;
  std::uint64_t seed = korvane::testing::kBenchmarkSeed;
  if (argc > 3 || (argc > 1 && !ReadWhole(argv[1], count)) ||
      (argc > 2 && !ReadWhole(argv[2], seed))) {
    std::cerr << "usage: korvane_command_stream [COUNT [SEED]]\n";
    return 2;
  }
  for (const std::string& line : korvane::testing::CommandStream(count, seed))
    std::cout << line << '\n';
  std::cout.flush();
  if (!std::cout) {
    std::cerr << "korvane_command_stream: cannot write the stream\n";
    return 1;
  }
  return 0;
}
