/*
 * Runs typed input through a DesignSession and compares what it leaves in the window and the
 * record with a table of expected outcomes. A case with an empty title stands for a pass: no
 * message, valid inputs and visible results; a title that is not empty asks for that message
 * instead. The tests below the table follow the values kept in the record.
 */
#include <array>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "test_support.h"
#include "tests/input_check_cases.h"

namespace korvane::testing {
namespace {

class InputChecks : public ::testing::TestWithParam<CheckCase> {};

TEST_P(InputChecks, ReportTheFirstFailingCheck) {
  const CheckCase& c = GetParam();
  DesignSession session;
  session.Calculate(c.typed[0], c.typed[1], c.typed[2], c.typed[3]);

  const auto& message = session.window.LastMessage();
  if (c.title.empty()) {
    // The text streamed here is evaluated only when the expectation fails, so message is
    // dereferenced only while it holds a value.
    EXPECT_FALSE(message.has_value()) << message->title << ": " << message->text;
  } else {
    // Asserts, because the lines below dereference message.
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
  for (const BoxTexts& typed : {BoxTexts{"", "", "", ""}, BoxTexts{"0", "12", "2", "50"}}) {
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
  // Singles just under 50 lie about 0.0000038 apart. 49.999999 is above the midpoint 49.9999981
  // and becomes 50; 49.999996 is below it and becomes the single before 50.
  session.Calculate("230", "12", "2", "49.999999");
  EXPECT_EQ(session.record.f, 50.0f);
  session.Calculate("230", "12", "2", "49.999996");
  EXPECT_EQ(session.record.f, NextSingleDown(50.0f));
}

}  // namespace
}  // namespace korvane::testing
