/*
 * Words a failed read or write for standard error.
 */
#include "cli/io_failure.h"

#include <cerrno>
#include <cstring>

namespace korvane {

std::string FailureLine(const IoFailure& failure) {
  // EPIPE is silent on the write side only; a read that fails with it still gets its line.
  if (!failure || (failure.side == IoFailure::Side::Write && failure.error == EPIPE)) return {};
  const char* what =
      failure.side == IoFailure::Side::Read ? "cannot read the input" : "cannot write the output";
  // korvane-calc runs one thread.
  // NOLINTNEXTLINE(concurrency-mt-unsafe)
  return std::string("korvane-calc: ") + what + ": " + std::strerror(failure.error) + "\n";
}

}  // namespace korvane
