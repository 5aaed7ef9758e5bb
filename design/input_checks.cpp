#include <array>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <utility>

#include "design/design_record.h"
#include "design/read_number.h"

namespace korvane {
namespace {

void Report(WindowPort& window, std::string_view title, std::string_view text) {
  window.ShowMessage(Message{title, text, MessageButtons::Ok});
}

// Empties the boxes, then moves the focus.
void EmptyAndFocus(WindowPort& window, std::initializer_list<InputBox> boxes, InputBox focus) {
  for (InputBox box : boxes) window.EmptyBox(box);
  window.FocusBox(focus);
}

// A power outside its range: the focus moves before the two boxes are
// emptied, and the flash starts once the message is closed.
void RefusePower(WindowPort& window, std::string_view title, std::string_view text,
                 FlashSignal signal) {
  Report(window, title, text);
  window.FocusBox(InputBox::Text2);
  window.EmptyBox(InputBox::Text2);
  window.EmptyBox(InputBox::Text3);
  window.StartFlash(signal);
}

// Negative voltages and currents make the wire cross-sections negative and
// their diameters meaningless, so they are refused.
bool RefuseNegativeInputs(DesignRecord& record, WindowPort& window) {
  const std::array<std::pair<InputBox, double>, 3> values{{{InputBox::Text1, record.U1.Value()},
                                                           {InputBox::Text2, record.U2.Value()},
                                                           {InputBox::Text3, record.I2.Value()}}};
  std::optional<InputBox> first;
  for (const auto& [box, value] : values) {
    if (value < 0 && !first) first = box;
  }
  if (!first) return false;
  Report(window, "Error", "Please Enter Positive Values");
  for (const auto& [box, value] : values) {
    if (value < 0) window.EmptyBox(box);
  }
  window.FocusBox(*first);
  return true;
}

// Runs the checks in order; true when one of them failed (and was reported).
bool RefuseInputs(DesignRecord& record, WindowPort& window) {
  const double u1 = record.U1.Value();
  const double u2 = record.U2.Value();
  const double i2 = record.I2.Value();
  const double p2 = record.P2.Value();
  const float f = record.f;

  if (u1 == 0 && u2 == 0 && i2 == 0 && f == 0) {
    Report(window, "Error",
           "        Please Enter Information Currectly                          ");
    EmptyAndFocus(window, {InputBox::Text1, InputBox::Text2, InputBox::Text3, InputBox::Text4},
                  InputBox::Text1);
    record.U1 = Number::Whole(1);
    return true;
  }
  if (u1 == 0) {
    Report(window, "Error", "Please Enter Input Voltage currectly");
    EmptyAndFocus(window, {InputBox::Text1}, InputBox::Text1);
    record.U1 = Number::Whole(1);
    return true;
  }
  if (u2 == 0) {
    Report(window, "Error", "Please Enter Output Voltage Currectly");
    EmptyAndFocus(window, {InputBox::Text2}, InputBox::Text2);
    return true;
  }
  if (i2 == 0) {
    Report(window, "Error", "Please Enter Output Current Currectly");
    EmptyAndFocus(window, {InputBox::Text3}, InputBox::Text3);
    return true;
  }
  if (f == 0) {
    Report(window, "Error", "Please Enter Frecuency Currectly");
    EmptyAndFocus(window, {InputBox::Text4}, InputBox::Text4);
    return true;
  }
  if (p2 > 3500) {
    RefusePower(window, "Error", "The Power Is More Than Allowable,Maximum Power Is 3500 [VA]",
                FlashSignal::Red);
    return true;
  }
  if (p2 < 5) {
    RefusePower(window, "Power Error", "The Power Is Very Low,Minimum Power Is 5 [va]",
                FlashSignal::Green);
    return true;
  }
  if (f < 50) {
    Report(window, "Frequency Error", "Minimum Frequency Is 50[Hz]");
    EmptyAndFocus(window, {InputBox::Text4}, InputBox::Text4);
    return true;
  }
  if (f > 60) {
    Report(window, "Frequency Error", "Maximum Frequency Is 60[Hz]");
    EmptyAndFocus(window, {InputBox::Text4}, InputBox::Text4);
    return true;
  }
  if (i2 > 18) {
    Report(window, "Current Error", "Maximum Output Current Is 18[A]");
    EmptyAndFocus(window, {InputBox::Text3}, InputBox::Text3);
    return true;
  }
  return RefuseNegativeInputs(record, window);
}

}  // namespace

void ReadInputs(DesignRecord& record, const WindowPort& window) {
  record.InputsValid = false;
  record.U1 = Number::Double(ReadNumber(window.BoxText(InputBox::Text1)));
  record.U2 = Number::Double(ReadNumber(window.BoxText(InputBox::Text2)));
  record.I2 = Number::Double(ReadNumber(window.BoxText(InputBox::Text3)));
  record.f = ToSingle(ReadNumber(window.BoxText(InputBox::Text4)));
  record.P2 = Number::Double(record.U2.Value() * record.I2.Value());
}

void CheckInputs(DesignRecord& record, WindowPort& window) {
  if (!RefuseInputs(record, window)) record.InputsValid = true;
}

}  // namespace korvane
