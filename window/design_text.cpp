#include "window/design_text.h"

#include "window/number_text.h"
#include "window/results_panel.h"

namespace korvane {

DesignInputs DesignInputsOf(const DesignRecord& record) {
  return {record.U1, record.U2, record.I2, record.f};
}

std::string InputsLine(const DesignInputs& inputs) {
  return "U1=" + NumberText(inputs.U1) + " [V]  U2=" + NumberText(inputs.U2) + " [V]  I2=" +
         NumberText(inputs.I2) + " [A]  f=" + NumberText(inputs.f) + " [Hz]";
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
