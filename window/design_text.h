#pragma once

#include <functional>
#include <string>

#include "design/design_record.h"

namespace korvane {

// The four inputs a design was calculated from, as the boxes were read.
struct DesignInputs {
  Number U1;
  Number U2;
  Number I2;
  float f = 0.0f;
};

DesignInputs DesignInputsOf(const DesignRecord& record);

// The inputs on one line, named and with their units as the captions write
// them: "U1= 230 [V]  U2= 12 [V]  I2= 2 [A]  f= 50 [Hz]", each number with
// the digits that read back as it (AppendExactNumberText), so that the line
// gives the same design again.
std::string InputsLine(const DesignInputs& inputs);

// The caption a result label shows, by the number in its name.
using CaptionOf = std::function<std::string(int labelNumber)>;

// The captions of ResultLabels, one a line in its order, each line ended by a
// line feed: what korvane-calc prints for a design.
std::string ResultLines(const CaptionOf& captionOf);

// A whole design as plain text: the inputs line, then the result lines.
std::string DesignText(const DesignInputs& inputs, const CaptionOf& captionOf);

}  // namespace korvane
