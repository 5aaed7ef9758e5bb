#include <gtest/gtest.h>

#include "test_support.h"

namespace korvane::testing {
namespace {

TEST(CalculateCommand, FirstPassBelowTheDropTableLeavesTheDropEmpty) {
  Bench bench;
  bench.Calculate("230", "4", "1", "50");
  EXPECT_TRUE(bench.record.DeltaU.IsEmpty());
  EXPECT_FALSE(bench.record.InputsValid);
}

TEST(CalculateCommand, FailedPassKeepsTheDropOfTheLastPassThatMatched) {
  Bench bench;
  bench.Calculate("230", "12", "2", "50");
  const Number drop = bench.record.DeltaU;
  bench.Calculate("230", "4", "1", "50");
  EXPECT_EQ(bench.record.DeltaU, drop);
}

TEST(CalculateCommand, AValidDesignDependsOnlyOnItsOwnInputs) {
  Bench fresh;
  fresh.Calculate("230", "320", "10", "50");  // 3200 VA
  for (const char* earlier : {"4", "12", "1000"}) {
    Bench used;
    used.Calculate("230", earlier, "1", "50");
    used.Calculate("1E5", "12", "2", "50");  // no lamination fits
    used.Calculate("230", "320", "10", "50");
    EXPECT_EQ(used.window.Captions(), fresh.window.Captions()) << "after " << earlier << " VA";
  }
}

TEST(CalculateCommand, ReturnsTheGOfTheChosenLaminationForThisPassOnly) {
  Bench bench;
  EXPECT_EQ(bench.Calculate("230", "12", "2", "50"), Number::Double(0.9));
  EXPECT_EQ(bench.Calculate("1E5", "12", "2", "50"), Number::Whole(0));
}

TEST(NewCommand, EmptiesTheBoxesFocusesText1AndLeavesTheRecordAlone) {
  Bench bench;
  bench.Calculate("230", "12", "2", "50");
  const DesignRecord before = bench.record;
  bench.New();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(bench.window.BoxText(static_cast<InputBox>(i)), "");
  EXPECT_EQ(bench.window.LastFocus(), InputBox::Text1);
  EXPECT_FALSE(bench.window.LastMessage().has_value());
  EXPECT_FALSE(bench.window.LastFlash().has_value());

  EXPECT_TRUE(bench.record == before);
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
