// Time of korvane-calc --session over the seeded stream of generated commands
// (tests/support/command_stream.h), read from memory and written into a sink that
// discards it, and of streams of "sheet" and {"sheet": NAME} commands. Reported per command as the
// counter per_command. And the JSON writer's reply beside nlohmann-json's dump of it. Run with
// --benchmark_repetitions=N
// --benchmark_report_aggregates_only=true for medians.
#include <string>
#include <string_view>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "cli/byte_stream.h"
#include "cli/headless_window.h"
#include "cli/json_writer.h"
#include "cli/session.h"
#include "cli/session_reply.h"
#include "design/design_record.h"
#include "tests/support/command_stream.h"
#include "window/commands.h"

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

// The time of one command, as the counter per_command.
void ReportPerCommand(benchmark::State& state) {
  state.counters["per_command"] =
      benchmark::Counter(kBenchmarkCommands, benchmark::Counter::kIsIterationInvariantRate |
                                                 benchmark::Counter::kInvert);
}

void BM_Session(benchmark::State& state) {
  const std::string commands = StreamText();
  korvane::DiscardingSink out;
  for (auto _ : state) {
    korvane::MemorySource in(commands);
    benchmark::DoNotOptimize(korvane::RunSession(in, out).status);
  }
  ReportPerCommand(state);
}
BENCHMARK(BM_Session)->Unit(benchmark::kMillisecond);

// The worked example once, then `line` again and again: the cost of its reply.
void SessionOfRepliesTo(benchmark::State& state, std::string_view line) {
  std::string commands = "[\"230\",\"12\",\"2\",\"50\"]\n";
  for (std::size_t i = 0; i < kBenchmarkCommands; ++i) commands.append(line).append("\n");
  korvane::DiscardingSink out;
  for (auto _ : state) {
    korvane::MemorySource in(commands);
    benchmark::DoNotOptimize(korvane::RunSession(in, out).status);
  }
  ReportPerCommand(state);
}

void BM_SessionSheet(benchmark::State& state) { SessionOfRepliesTo(state, "\"sheet\""); }
BENCHMARK(BM_SessionSheet)->Unit(benchmark::kMillisecond);

// The sheet of one lamination by name.
void BM_SessionSheetOfALamination(benchmark::State& state) {
  SessionOfRepliesTo(state, R"({"sheet":"EI 66"})");
}
BENCHMARK(BM_SessionSheetOfALamination)->Unit(benchmark::kMillisecond);

// The same with every key of the construction.
void BM_SessionSheetWithAConstruction(benchmark::State& state) {
  SessionOfRepliesTo(state, R"({"sheet":"EI 66","former":1,"margin":1.5,"layerInsulation":0.05,)"
                            R"("windingInsulation":0.15,"wrap":0.1,"split":true})");
}
BENCHMARK(BM_SessionSheetWithAConstruction)->Unit(benchmark::kMillisecond);

// The reply to the worked example's Calculate, written by the JSON writer,
// and the same reply as a document of nlohmann-json, already built, dumped:
// the library's cost of the writing alone.
struct WorkedExampleReply {
  WorkedExampleReply() {
    window.SetBoxTexts({"230", "12", "2", "50"});
    gEI = korvane::CalculateCommand(record, window).gEI;
  }
  korvane::DesignRecord record;
  korvane::HeadlessWindow window;
  korvane::Number gEI;
};

void BM_CommandReply(benchmark::State& state) {
  const WorkedExampleReply reply;
  korvane::JsonWriter json;
  for (auto _ : state) {
    json.Clear();
    korvane::WriteCommandReply(json, "calculate", reply.window, reply.record, reply.gEI);
    benchmark::DoNotOptimize(json.Text().data());
  }
}
BENCHMARK(BM_CommandReply);

void BM_CommandReplyAsLibraryDump(benchmark::State& state) {
  const WorkedExampleReply reply;
  korvane::JsonWriter json;
  korvane::WriteCommandReply(json, "calculate", reply.window, reply.record, reply.gEI);
  const auto document = nlohmann::ordered_json::parse(json.Text());
  for (auto _ : state) benchmark::DoNotOptimize(document.dump());
}
BENCHMARK(BM_CommandReplyAsLibraryDump);

}  // namespace
