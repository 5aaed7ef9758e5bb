#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace korvane::testing {

// The stream the session benchmark and the whole-process comparison run.
inline constexpr std::size_t kBenchmarkCommands = 20'000;
inline constexpr std::uint64_t kBenchmarkSeed = 20'260'101;

// A seeded stream of korvane-calc --session lines, as a batch run or a test
// harness sends them: mostly valid designs, then inputs that fail a check,
// "new", texts that need escaping in the reply, and lines the session refuses.
// The same count and seed give the same lines.
std::vector<std::string> CommandStream(std::size_t count, std::uint64_t seed);

}  // namespace korvane::testing
