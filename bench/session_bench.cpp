// Time of korvane-calc --session over the seeded stream of generated commands
// (tests/support/command_stream.h), read from memory and written into a sink that
// discards it. Reported per command as the counter per_command. Run with
// --benchmark_repetitions=N --benchmark_report_aggregates_only=true for medians.
#include <string>

#include <benchmark/benchmark.h>

#include "cli/byte_stream.h"
#include "cli/session.h"
#include "tests/support/command_stream.h"

namespace {

using korvane::testing::kBenchmarkCommands;

std::string StreamText() {
  std::string text;
  for (const std::string& line :
       korvane::testing::CommandStream(kBenchmarkCommands, korvane::testing::kBenchmarkSeed)) {
    text += line;
    text += '\n';
  }
  return text;
}

void BM_Session(benchmark::State& state) {
  const std::string commands = StreamText();
  korvane::DiscardingSink out;
  for (auto _ : state) {
    korvane::MemorySource in(commands);
    benchmark::DoNotOptimize(korvane::RunSession(in, out).status);
  }
  state.counters["per_command"] =
      benchmark::Counter(kBenchmarkCommands, benchmark::Counter::kIsIterationInvariantRate |
                                                 benchmark::Counter::kInvert);
}
BENCHMARK(BM_Session)->Unit(benchmark::kMillisecond);

}  // namespace
