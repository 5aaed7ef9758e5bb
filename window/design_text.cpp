/*
 * Writes a design as text: its inputs on one line, then a caption for each result label, fetched
 * through a callback so that the text does not depend on where captions are kept.
 */
#include "window/design_text.h"

#include "window/number_text.h"
#include "window/results_panel.h"

namespace korvane {

DesignInputs DesignInputsOf(const DesignRecord& record) {
  return {record.U1, record.U2, record.I2, record.f};
}

std::string InputsLine(const DesignInputs& inputs) {
  std::string line;
  const auto add = [&line](std::string_view name, auto number, std::string_view unit) {
    line.append(name);
    // The number's text brings its own leading space or minus sign, hence "U1= 230" but "U1=-5"
    // from the same name.
    AppendExactNumberText(number, line);
    line.append(unit);
  };
  add("U1=", inputs.U1, " [V]  ");
  add("U2=", inputs.U2, " [V]  ");
  add("I2=", inputs.I2, " [A]  ");
  add("f=", inputs.f, " [Hz]");
  return line;
}

std::string ResultLines(const CaptionOf& captionOf) {
  std::string lines;
  for (const ResultLabel& label : ResultLabels) {
    lines += captionOf(label.number);
    lines += '\n';
  }
  return lines;
}

std::string DesignText(const DesignInputs& inputs, const CaptionOf& captionOf) {
  return InputsLine(inputs) + '\n' + ResultLines(captionOf);
}

}  // namespace korvane
