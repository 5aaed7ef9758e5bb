#pragma once

#include <string>

#include "window/commands.h"
#include "cli/headless_window.h"
#include "design/design_record.h"

namespace korvane::testing {

// A newly opened window with its record; Calculate and New as the user runs them.
struct DesignSession {
  DesignRecord record;
  HeadlessWindow window;

  Number Calculate(const std::string& u1, const std::string& u2, const std::string& i2,
                   const std::string& f) {
    window.BeginCommand();
    window.SetBoxTexts({u1, u2, i2, f});
    return CalculateCommand(record, window);
  }

  void New() {
    window.BeginCommand();
    NewCommand(window);
  }

  std::string Caption(int label) const {
    const auto found = window.Captions().find(label);
    return found == window.Captions().end() ? std::string() : found->second;
  }
};

// A record that holds only what a step reads.
inline DesignRecord RecordWithPower(double p2) {
  DesignRecord record;
  record.P2 = Number::Double(p2);
  return record;
}

// The next single-precision number above or below.
float NextSingleUp(float value);
float NextSingleDown(float value);

}  // namespace korvane::testing
