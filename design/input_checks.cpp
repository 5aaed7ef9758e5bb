/*
 * Turns the box texts into numbers on the record and decides whether a design may be computed from
 * them. ReadInputs must run before CheckInputs, which reads the values it stored and sets
 * InputsValid only when nothing is refused.
 */
#include "design/input_checks.h"

#include "design/read_number.h"

namespace korvane {
namespace {

std::optional<InputRefusal> RefuseNegativeInputs(const DesignRecord& record) {
  const std::array<std::pair<InputBox, double>, 3> values{{{InputBox::Text1, record.U1.Value()},
                                                           {InputBox::Text2, record.U2.Value()},
                                                           {InputBox::Text3, record.I2.Value()}}};
  std::optional<InputRefusal> refusal;
  for (const auto& [box, value] : values) {
    if (value >= 0) continue;
    // The first negative box creates the refusal and takes the focus; later ones are only added to
    // the boxes to empty.
    if (!refusal) refusal = InputRefusal::Emptying("Error", kNegativeInputsText, {}, box);
    refusal->emptied.Add(box);
  }
  return refusal;
}

}  // namespace

void ReadInputs(DesignRecord& record, const BoxTexts& texts) {
  record.InputsValid = false;
  record.U1 = Number::Double(ReadNumber(texts[0]));
  record.U2 = Number::Double(ReadNumber(texts[1]));
  record.I2 = Number::Double(ReadNumber(texts[2]));
  record.f = ToSingle(ReadNumber(texts[3]));
  record.P2 = Number::Double(record.U2.Value() * record.I2.Value());
}

std::optional<InputRefusal> CheckInputs(DesignRecord& record) {
  for (const InputCheck& check : InputChecks) {
    if (!check.holds(record)) continue;
    if (check.inputVoltageBecomesOne) record.U1 = Number::Whole(1);
    return check.refusal;
  }
  // The product of two negatives passes the power limits: U2 = -10 and I2 = -2 give P2 = 20, so
  // the signs need this separate check.
  std::optional<InputRefusal> refusal = RefuseNegativeInputs(record);
  if (!refusal) record.InputsValid = true;
  return refusal;
}

}  // namespace korvane
