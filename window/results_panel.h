#pragma once

#include <array>
#include <string>

#include "design/design_record.h"
#include "window/window_port.h"

namespace korvane {

// One result label of the panel. Positions are in twips inside the main window.
struct ResultLabel {
  int number;  // Label<number>
  int left;
  int top;
  bool centred;
};

inline constexpr int kResultLabelWidth = 3735;
inline constexpr int kResultLabelHeight = 375;

// The 33 result labels, column 1 top to bottom, then column 2, then column 3.
inline constexpr std::array<ResultLabel, 33> ResultLabels{{
    // Column 1
    {1, 720, 4080, false},
    {3, 720, 4680, false},
    {4, 720, 5280, false},
    {5, 720, 5880, false},
    {6, 720, 6480, false},
    {7, 720, 7080, false},
    {25, 720, 7680, false},
    {26, 720, 8280, false},
    {8, 720, 8880, false},
    {9, 720, 9480, false},
    {21, 720, 10080, false},
    // Column 2
    {13, 5640, 4080, false},
    {14, 5640, 4680, false},
    {10, 5640, 5280, false},
    {11, 5640, 5880, false},
    {12, 5640, 6480, false},
    {15, 5640, 7080, false},
    {16, 5640, 7680, false},
    {27, 5640, 8400, true},
    {29, 5640, 9000, true},
    {31, 5640, 9600, true},
    {32, 5640, 10200, true},
    // Column 3
    {17, 10680, 4080, false},
    {18, 10680, 4680, false},
    {19, 10680, 5280, false},
    {20, 10680, 5880, false},
    {22, 10680, 6480, false},
    {23, 10680, 7080, false},
    {24, 10680, 7680, false},
    {28, 10680, 8400, true},
    {33, 10680, 9000, true},
    {34, 10680, 9600, true},
    {35, 10680, 10200, true},
}};

// The captions of the 33 result labels, in the order of ResultLabels, for a
// record whose EtaPct and DeltaU12Pct are set.
std::array<std::string, 33> ResultCaptions(const DesignRecord& record, Number gEI);

// Last step of a Calculate pass: fills and shows the panel when the inputs of
// this pass are valid and every number to show is finite.
void ShowResults(DesignRecord& record, Number gEI, WindowPort& window);

// Empties and hides the panel; writes nothing of the record.
void ClearResults(WindowPort& window);

}  // namespace korvane
