#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "test_support.h"

namespace korvane::testing {
namespace {

using Texts = std::array<std::string, 4>;

struct CheckCase {
  const char* name;
  Texts typed;
  std::string title;  // empty: every check passes
  std::string text;
  Texts left;  // the box texts after the pass
  std::optional<InputBox> focus;
  std::optional<FlashSignal> flash;
};

void PrintTo(const CheckCase& c, std::ostream* out) { *out << c.name; }

const std::string kAllZero =
    "        Please Enter Information Currectly                          ";

const CheckCase kCheckCases[] = {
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

class InputChecks : public ::testing::TestWithParam<CheckCase> {};

TEST_P(InputChecks, ReportTheFirstFailingCheck) {
  const CheckCase& c = GetParam();
  DesignSession session;
  session.Calculate(c.typed[0], c.typed[1], c.typed[2], c.typed[3]);

  const auto& message = session.window.LastMessage();
  if (c.title.empty()) {
    EXPECT_FALSE(message.has_value()) << message->title << ": " << message->text;
  } else {
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(message->title, c.title);
    EXPECT_EQ(message->text, c.text);
    EXPECT_EQ(message->buttons, MessageButtons::Ok);
  }
  EXPECT_EQ(session.record.InputsValid, c.title.empty());
  EXPECT_EQ(session.window.ResultsVisible(), c.title.empty());
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(session.window.BoxText(static_cast<InputBox>(i)), c.left[i]) << "Text" << i + 1;
  }
  EXPECT_EQ(session.window.LastFocus(), c.focus);
  EXPECT_EQ(session.window.LastFlash(), c.flash);
}

INSTANTIATE_TEST_SUITE_P(Cases, InputChecks, ::testing::ValuesIn(kCheckCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(InputChecks, ReplaceAZeroInputVoltageByTheWholeNumberOne) {
  for (const Texts& typed : {Texts{"", "", "", ""}, Texts{"0", "12", "2", "50"}}) {
    DesignSession session;
    session.Calculate(typed[0], typed[1], typed[2], typed[3]);
    EXPECT_EQ(session.record.U1, Number::Whole(1));
    // The pass runs on with the divisor 1.
    EXPECT_EQ(session.record.I1.Value(), session.record.P1.Value());
  }
}

TEST(InputChecks, KeepTheValuesReadAfterALaterCheckFails) {
  DesignSession session;
  session.Calculate("230", "12", "20", "50");
  EXPECT_EQ(session.record.U1, Number::Double(230));
  EXPECT_EQ(session.record.I2, Number::Double(20));
  EXPECT_EQ(session.record.P2, Number::Double(240));
  EXPECT_EQ(session.record.f, 50.0f);
  // The design steps ran on the values read.
  EXPECT_EQ(session.record.J, 2.5f);
}

TEST(InputChecks, RoundTheFrequencyToSingleBeforeComparing) {
  DesignSession session;
  session.Calculate("230", "12", "2", "49.999999");
  EXPECT_EQ(session.record.f, 50.0f);
  session.Calculate("230", "12", "2", "49.999996");
  EXPECT_EQ(session.record.f, NextSingleDown(50.0f));
}

}  // namespace
}  // namespace korvane::testing
