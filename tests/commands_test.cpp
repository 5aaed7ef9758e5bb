#include <gtest/gtest.h>

#include "test_support.h"

namespace korvane::testing {
namespace {

// The examples at the head of window/commands.h.
TEST(Commands, DoWhatTheExamplesOfTheirHeaderSay) {
  DesignSession session;
  const CalculatePass shown = session.Calculate("230", "12", "2", "50");
  EXPECT_EQ(shown.gEI, Number::Double(0.9));
  EXPECT_TRUE(shown.filledPanel);
  EXPECT_EQ(session.record.EiCore, "EI 54");
  EXPECT_EQ(session.record.MCore, "M 42");
  EXPECT_EQ(session.Caption(27), "EI Core : EI 54");

  session.window.BeginCommand();
  const CalculatePass refused = session.Calculate("230", "350", "11", "50");
  EXPECT_EQ(refused.gEI, Number::Whole(0));
  EXPECT_FALSE(refused.filledPanel);
  ASSERT_TRUE(session.window.LastMessage().has_value());
  EXPECT_EQ(session.window.LastMessage()->text,
            "The Power Is More Than Allowable,Maximum Power Is 3500 [VA]");
  EXPECT_EQ(session.window.Texts(), (BoxTexts{"230", "", "", "50"}));
  EXPECT_EQ(session.window.LastFocus(), InputBox::Text2);
  EXPECT_EQ(session.window.LastFlash(), FlashSignal::Red);
  EXPECT_EQ(session.Caption(3), "U2= 12 [V]");
  EXPECT_TRUE(session.window.ResultsVisible());

  session.New();
  EXPECT_EQ(session.window.Texts(), (BoxTexts{"", "", "", ""}));
  EXPECT_EQ(session.window.LastFocus(), InputBox::Text1);
  EXPECT_FALSE(session.window.ResultsVisible());

  HeadlessWindow yes(MessageAnswer::Yes);
  HeadlessWindow no(MessageAnswer::No);
  EXPECT_TRUE(ExitCommand(yes));
  EXPECT_FALSE(ExitCommand(no));
}

TEST(CalculateCommand, FirstPassBelowTheDropTableLeavesTheDropEmpty) {
  DesignSession session;
  session.Calculate("230", "4", "1", "50");
  EXPECT_TRUE(session.record.DeltaU.IsEmpty());
  EXPECT_FALSE(session.record.InputsValid);
}

TEST(CalculateCommand, FailedPassKeepsTheDropOfTheLastPassThatMatched) {
  DesignSession session;
  session.Calculate("230", "12", "2", "50");
  const Number drop = session.record.DeltaU;
  session.Calculate("230", "4", "1", "50");
  EXPECT_EQ(session.record.DeltaU, drop);
}

TEST(CalculateCommand, AValidDesignDependsOnlyOnItsOwnInputs) {
  DesignSession fresh;
  fresh.Calculate("230", "320", "10", "50");  // 3200 VA
  for (const char* earlier : {"4", "12", "1000"}) {
    DesignSession used;
    used.Calculate("230", earlier, "1", "50");
    used.Calculate("1E5", "12", "2", "50");  // no lamination fits
    used.Calculate("230", "320", "10", "50");
    EXPECT_EQ(used.window.Captions(), fresh.window.Captions()) << "after " << earlier << " VA";
  }
}

TEST(CalculateCommand, ReturnsTheGOfTheChosenLaminationForThisPassOnly) {
  DesignSession session;
  EXPECT_EQ(session.Calculate("230", "12", "2", "50").gEI, Number::Double(0.9));
  EXPECT_EQ(session.Calculate("1E5", "12", "2", "50").gEI, Number::Whole(0));
}

// Each pass after a valid one, so that a pass that fills nothing leaves a
// panel showing.
TEST(CalculateCommand, SaysWhetherItFilledThePanel) {
  struct Case {
    BoxTexts texts;
    bool filled;
  };
  const Case cases[] = {
      {{"230", "12", "2", "50"}, true},
      {{"1E5", "12", "2", "50"}, true},     // no lamination fits, still shown
      {{"230", "12", "2", "70"}, false},    // refused by a check
      {{"", "", "", ""}, false},            // refused, U1 set to 1
      {{"1E308", "12", "2", "50"}, false},  // passes the checks, too large to show
  };
  for (const Case& c : cases) {
    DesignSession session;
    session.Calculate("230", "24", "2", "50");
    const CalculatePass pass = session.Calculate(c.texts[0], c.texts[1], c.texts[2], c.texts[3]);
    EXPECT_EQ(pass.filledPanel, c.filled) << c.texts[0] << " " << c.texts[3];
    EXPECT_EQ(session.Caption(3) == "U2= 12 [V]", c.filled) << c.texts[0] << " " << c.texts[3];
  }
}

TEST(NewCommand, EmptiesTheBoxesFocusesText1AndLeavesTheRecordAlone) {
  DesignSession session;
  session.Calculate("230", "12", "2", "50");
  const DesignRecord before = session.record;
  session.New();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(session.window.BoxText(static_cast<InputBox>(i)), "");
  EXPECT_EQ(session.window.LastFocus(), InputBox::Text1);
  EXPECT_FALSE(session.window.LastMessage().has_value());
  EXPECT_FALSE(session.window.LastFlash().has_value());

  EXPECT_TRUE(session.record == before);
}

TEST(ExitCommand, IsTrueOnlyWhenAnsweredYes) {
  HeadlessWindow yes(MessageAnswer::Yes);
  EXPECT_TRUE(ExitCommand(yes));
  ASSERT_TRUE(yes.LastMessage().has_value());
  EXPECT_EQ(yes.LastMessage()->title, "Exit");
  EXPECT_EQ(yes.LastMessage()->text, "Do You Want To Exit?");
  EXPECT_EQ(yes.LastMessage()->buttons, MessageButtons::YesNo);

  HeadlessWindow no(MessageAnswer::No);
  no.SetBoxText(InputBox::Text1, "230");
  EXPECT_FALSE(ExitCommand(no));
  EXPECT_EQ(no.BoxText(InputBox::Text1), "230");
}

}  // namespace
}  // namespace korvane::testing
