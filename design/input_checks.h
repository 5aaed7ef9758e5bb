#pragma once

#include <array>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "design/design_record.h"

namespace korvane {

// The four input boxes, top to bottom: they hold U1, U2, I2 and f.
enum class InputBox { Text1, Text2, Text3, Text4 };
inline constexpr std::array<InputBox, 4> kInputBoxes{InputBox::Text1, InputBox::Text2,
                                                     InputBox::Text3, InputBox::Text4};

constexpr std::string_view BoxName(InputBox box) {
  constexpr std::array<std::string_view, 4> names{"Text1", "Text2", "Text3", "Text4"};
  return names[static_cast<std::size_t>(box)];
}

// The texts of the four boxes, in the order of kInputBoxes.
using BoxTexts = std::array<std::string, kInputBoxes.size()>;

// The red signal (power too high) and the green one (power too low) on the
// output voltage and current boxes.
enum class FlashSignal { Red, Green };

// Some of the four boxes.
class BoxSet {
 public:
  constexpr BoxSet() = default;
  constexpr BoxSet(std::initializer_list<InputBox> boxes) {
    for (InputBox box : boxes) bits_ |= Bit(box);
  }
  constexpr bool Contains(InputBox box) const { return (bits_ & Bit(box)) != 0; }
  constexpr void Add(InputBox box) { bits_ |= Bit(box); }
  friend constexpr bool operator==(BoxSet, BoxSet) = default;

 private:
  static constexpr unsigned Bit(InputBox box) { return 1u << static_cast<unsigned>(box); }
  unsigned bits_ = 0;
};

// What a failed check asks of the window: a message box (one OK button, the
// warning icon), once it is closed the boxes to empty and the focus (the
// power checks move the focus first), and last a flash signal.
struct InputRefusal {
  std::string_view title;
  std::string_view text;
  BoxSet emptied;
  InputBox focus;
  bool focusBeforeEmptying = false;
  std::optional<FlashSignal> flash;

  // Empties the boxes, then moves the focus.
  static constexpr InputRefusal Emptying(std::string_view title, std::string_view text,
                                         BoxSet emptied, InputBox focus) {
    return {title, text, emptied, focus, false, std::nullopt};
  }
  // A power outside its range: the focus to Text2, then Text2 and Text3
  // emptied, then the flash.
  static constexpr InputRefusal OfPower(std::string_view title, std::string_view text,
                                        FlashSignal flash) {
    return {title, text, {InputBox::Text2, InputBox::Text3}, InputBox::Text2, true, flash};
  }

  friend constexpr bool operator==(const InputRefusal&, const InputRefusal&) = default;
};

// One check of the inputs as read; its condition holding means refusal.
struct InputCheck {
  bool (*holds)(const DesignRecord& record);
  InputRefusal refusal;
  bool inputVoltageBecomesOne = false;  // U1 = the whole number 1, so I1 = P1 / U1 has a divisor
};

// The checks in the order they are made; the first whose condition holds is
// reported. Every limit value itself is accepted. The message texts are the
// program's own, letter for letter ("Frecuency", "Currectly", "[va]" and the
// blanks included): users and scripts compare them, so none is corrected.
inline constexpr std::array<InputCheck, 10> InputChecks{{
    {[](const DesignRecord& r) {
       return r.U1.Value() == 0 && r.U2.Value() == 0 && r.I2.Value() == 0 && r.f == 0;
     },
     InputRefusal::Emptying(
         "Error", "        Please Enter Information Currectly                          ",
         {InputBox::Text1, InputBox::Text2, InputBox::Text3, InputBox::Text4}, InputBox::Text1),
     true},
    {[](const DesignRecord& r) { return r.U1.Value() == 0; },
     InputRefusal::Emptying("Error", "Please Enter Input Voltage currectly", {InputBox::Text1},
                            InputBox::Text1),
     true},
    {[](const DesignRecord& r) { return r.U2.Value() == 0; },
     InputRefusal::Emptying("Error", "Please Enter Output Voltage Currectly", {InputBox::Text2},
                            InputBox::Text2)},
    {[](const DesignRecord& r) { return r.I2.Value() == 0; },
     InputRefusal::Emptying("Error", "Please Enter Output Current Currectly", {InputBox::Text3},
                            InputBox::Text3)},
    {[](const DesignRecord& r) { return r.f == 0; },
     InputRefusal::Emptying("Error", "Please Enter Frecuency Currectly", {InputBox::Text4},
                            InputBox::Text4)},
    {[](const DesignRecord& r) { return r.P2.Value() > 3500; },
     InputRefusal::OfPower("Error", "The Power Is More Than Allowable,Maximum Power Is 3500 [VA]",
                           FlashSignal::Red)},
    {[](const DesignRecord& r) { return r.P2.Value() < 5; },
     InputRefusal::OfPower("Power Error", "The Power Is Very Low,Minimum Power Is 5 [va]",
                           FlashSignal::Green)},
    {[](const DesignRecord& r) { return r.f < 50; },
     InputRefusal::Emptying("Frequency Error", "Minimum Frequency Is 50[Hz]", {InputBox::Text4},
                            InputBox::Text4)},
    {[](const DesignRecord& r) { return r.f > 60; },
     InputRefusal::Emptying("Frequency Error", "Maximum Frequency Is 60[Hz]", {InputBox::Text4},
                            InputBox::Text4)},
    {[](const DesignRecord& r) { return r.I2.Value() > 18; },
     InputRefusal::Emptying("Current Error", "Maximum Output Current Is 18[A]", {InputBox::Text3},
                            InputBox::Text3)},
}};

// After the checks above: negative voltages and currents make the wire
// cross-sections negative and their diameters meaningless, so they are
// refused too, every negative box emptied and the first of them focused.
inline constexpr std::string_view kNegativeInputsText = "Please Enter Positive Values";

// Reads the four box texts into U1, U2, I2 and f, computes P2 and clears
// InputsValid.
void ReadInputs(DesignRecord& record, const BoxTexts& texts);

// Runs the checks over what ReadInputs read. The first failing check is
// returned, after U1 has been set to 1 where it says so; when none fails,
// InputsValid is set and nothing is returned.
std::optional<InputRefusal> CheckInputs(DesignRecord& record);

}  // namespace korvane
