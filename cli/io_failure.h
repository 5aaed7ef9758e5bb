#pragma once

#include <string>

namespace korvane {

// A read or a write that failed, with its errno value.
struct IoFailure {
  enum class Side { None, Read, Write };
  Side side = Side::None;
  int error = 0;

  explicit operator bool() const { return side != Side::None; }
};

// The line that names the failure on standard error
// ("korvane-calc: cannot write the output: No space left on device"), or
// nothing for a reader that went away (EPIPE), which ends the program quietly.
std::string FailureLine(const IoFailure& failure);

}  // namespace korvane
