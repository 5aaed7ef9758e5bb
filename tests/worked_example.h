#pragma once

#include <fstream>
#include <iterator>
#include <string>

namespace korvane::testing {

// The result lines korvane-calc prints for the worked example (230 V, 12 V, 2 A,
// 50 Hz), each ended by a line feed; empty when the file cannot be read.
inline std::string WorkedExampleLines() {
  std::ifstream file(KORVANE_TEST_DATA "/worked_example.txt", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The first line of the worked example's design text.
inline const std::string kWorkedExampleInputsLine =
    "U1= 230 [V]  U2= 12 [V]  I2= 2 [A]  f= 50 [Hz]\n";

}  // namespace korvane::testing
