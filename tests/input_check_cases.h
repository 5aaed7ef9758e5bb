/*
 * Lists input rows with their expected outcome, and so pins both the limits and the order of the
 * checks. Rows that break several rules show which check wins: output 400 x 10 with frequency 99
 * reports the power, not the frequency. The power check also precedes the sign check: 12 x -2
 * gives -24 and fails as too low, while -12 x -2 gives 24, passes it and fails as negative.
 */
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "design/input_checks.h"

// Texts typed into the four boxes and what one Calculate pass makes of them:
// the first failing check's message, the box texts left, the focus and the
// flash signal. The core's tests and the window's tests both run these.

namespace korvane::testing {

// The rows fill this by position, so a new or moved field means changing every row.
struct CheckCase {
  const char* name;
  // In box order: input voltage, output voltage, output current, frequency. They are texts because
  // reading them is part of the pass: "abc" counts as zero and "1E5" as a number.
  BoxTexts typed;
  // Empty together with text, focus and flash when the pass succeeds.
  std::string title;  // empty: every check passes
  std::string text;
  // Just the boxes the failing check blames are emptied; the others keep their text as typed. With
  // output voltage and current both "0", the voltage check fails first, so the current box still
  // holds "0". A power failure empties both, as either may be the cause.
  BoxTexts left;  // the box texts after the pass
  // The first box the failing check emptied or, where all were empty already, the first box.
  std::optional<InputBox> focus;
  // Set by power failures alone: Red above 3500, Green below 5. Both limits themselves pass, as
  // 350 x 10 and 5 x 1 show.
  std::optional<FlashSignal> flash;
};

// Test listings name a case by its name.
inline void PrintTo(const CheckCase& c, std::ostream* out) { *out << c.name; }

// Must stay above kCheckCases, which copies it while being initialised. The spaces at both ends
// are part of the expected message. It applies when all four boxes read as zero, whether empty,
// "abc" or "-0".
inline const std::string kAllZero =
    "        Please Enter Information Currectly                          ";

// clang-format off
inline const CheckCase kCheckCases[] = {
    {"Valid", {"230", "12", "2", "50"}, "", "", {"230", "12", "2", "50"}, {}, {}},
    {"AllEmpty", {"", "", "", ""}, "Error", kAllZero, {"", "", "", ""}, InputBox::Text1, {}},
    {"AllZeroTexts", {"0", "abc", "0.0", "-0"}, "Error", kAllZero, {"", "", "", ""},
     InputBox::Text1, {}},
    {"InputVoltageMissing", {"", "12", "2", "50"}, "Error",
     "Please Enter Input Voltage currectly", {"", "12", "2", "50"}, InputBox::Text1, {}},
    {"InputVoltageNotANumber", {"abc", "12", "2", "50"}, "Error",
     "Please Enter Input Voltage currectly", {"", "12", "2", "50"}, InputBox::Text1, {}},
    {"OutputVoltageAndCurrentZero", {"230", "0", "0", "50"}, "Error",
     "Please Enter Output Voltage Currectly", {"230", "", "0", "50"}, InputBox::Text2, {}},
    {"OutputCurrentZero", {"230", "12", "0", "50"}, "Error",
     "Please Enter Output Current Currectly", {"230", "12", "", "50"}, InputBox::Text3, {}},
    {"FrequencyZero", {"230", "12", "2", "x"}, "Error", "Please Enter Frecuency Currectly",
     {"230", "12", "2", ""}, InputBox::Text4, {}},
    {"PowerLargestAccepted", {"230", "350", "10", "50"}, "", "", {"230", "350", "10", "50"}, {},
     {}},
    {"PowerAboveRange", {"230", "350", "10.0000001", "70"}, "Error",
     "The Power Is More Than Allowable,Maximum Power Is 3500 [VA]", {"230", "", "", "70"},
     InputBox::Text2, FlashSignal::Red},
    {"PowerSmallestAccepted", {"230", "5", "1", "50"}, "", "", {"230", "5", "1", "50"}, {}, {}},
    {"PowerBelowRange", {"230", "4.99", "1", "40"}, "Power Error",
     "The Power Is Very Low,Minimum Power Is 5 [va]", {"230", "", "", "40"}, InputBox::Text2,
     FlashSignal::Green},
    {"TinyFrequency", {"230", "12", "2", "1E-7"}, "Frequency Error",
     "Minimum Frequency Is 50[Hz]", {"230", "12", "2", ""}, InputBox::Text4, {}},
    // Rounds to the single 50 and to the single just below 50.
    {"FrequencyRoundingTo50", {"230", "12", "2", "49.999999"}, "", "",
     {"230", "12", "2", "49.999999"}, {}, {}},
    {"FrequencyRoundingBelow50", {"230", "12", "2", "49.999996"}, "Frequency Error",
     "Minimum Frequency Is 50[Hz]", {"230", "12", "2", ""}, InputBox::Text4, {}},
    {"FrequencyRoundingTo60", {"230", "12", "2", "60.000001"}, "", "",
     {"230", "12", "2", "60.000001"}, {}, {}},
    {"FrequencyRoundingAbove60", {"230", "12", "2", "60.000003"}, "Frequency Error",
     "Maximum Frequency Is 60[Hz]", {"230", "12", "2", ""}, InputBox::Text4, {}},
    {"Frequency60", {"230", "12", "2", "60"}, "", "", {"230", "12", "2", "60"}, {}, {}},
    {"CurrentLargestAccepted", {"230", "12", "18", "50"}, "", "", {"230", "12", "18", "50"}, {},
     {}},
    {"CurrentAboveLimit", {"230", "12", "18.0001", "50"}, "Current Error",
     "Maximum Output Current Is 18[A]", {"230", "12", "", "50"}, InputBox::Text3, {}},
    {"HundredThousandVolts", {"1E5", "12", "2", "50"}, "", "", {"1E5", "12", "2", "50"}, {}, {}},
    {"NegativeInputVoltage", {"-230", "12", "2", "50"}, "Error", "Please Enter Positive Values",
     {"", "12", "2", "50"}, InputBox::Text1, {}},
    {"NegativeVoltageAndCurrent", {"230", "-12", "-2", "50"}, "Error",
     "Please Enter Positive Values", {"230", "", "", "50"}, InputBox::Text2, {}},
    {"NegativeCurrentFailsThePowerCheckFirst", {"230", "12", "-2", "50"}, "Power Error",
     "The Power Is Very Low,Minimum Power Is 5 [va]", {"230", "", "", "50"}, InputBox::Text2,
     FlashSignal::Green},
    {"PowerCheckBeforeFrequencyRange", {"230", "400", "10", "99"}, "Error",
     "The Power Is More Than Allowable,Maximum Power Is 3500 [VA]", {"230", "", "", "99"},
     InputBox::Text2, FlashSignal::Red},
};
// clang-format on

}  // namespace korvane::testing
