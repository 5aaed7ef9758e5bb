// Time of korvane-calc --session over a seeded stream of generated commands
// (bench/command_stream.h), read from memory and written into a sink that
// discards it. Reported
// per command as the counter per_command. Run with
// --benchmark_repetitions=N --benchmark_report_aggregates_only=true for medians.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/command_stream.h"
#include "cli/byte_stream.h"
#include "cli/session.h"

namespace {

constexpr std::size_t kCommands = 20'000;
constexpr std::uint64_t kSeed = 20'260'101;

std::string StreamText() {
  std::string text;
  for (const std::string& line : korvane::bench::CommandStream(kCommands, kSeed)) {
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
  state.counters["per_command"] = benchmark::Counter(
      kCommands, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Session)->Unit(benchmark::kMillisecond);

}  // namespace
