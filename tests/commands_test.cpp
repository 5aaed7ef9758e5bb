/*
 * Runs the Calculate, New, Open and Exit commands against a headless window and checks what they
 * leave behind. A DesignSession keeps its record and window from one pass to the next, so a second
 * pass in the same session shows what a refused or failed pass keeps and what it replaces. The
 * pass itself comes back as a CalculatePass, while boxes, captions, message, focus and flash are
 * read from the window. The open tests make their saved design by calculating it first, then edit
 * its texts or lines before opening it.
 */
#include "window/commands.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "test_support.h"
#include "window/results_panel.h"

namespace korvane::testing {
namespace {

// The examples at the head of window/commands.h.
TEST(Commands, DoWhatTheExamplesOfTheirHeaderSay) {
  DesignSession session;
  // 12 V at 2 A is 24 VA, for which the EI 54 core with a g of 0.9 is chosen.
  const CalculatePass shown = session.Calculate("230", "12", "2", "50");
  EXPECT_EQ(shown.gEI, Number::Double(0.9));
  EXPECT_TRUE(shown.filledPanel);
  EXPECT_EQ(session.record.EiCore, "EI 54");
  EXPECT_EQ(session.record.MCore, "M 42");
  EXPECT_EQ(session.Caption(27), "EI Core : EI 54");

  session.window.BeginCommand();
  // 350 V at 11 A is 3850 VA, above the 3500 VA limit, so the power check refuses the pass.
  const CalculatePass refused = session.Calculate("230", "350", "11", "50");
  EXPECT_EQ(refused.gEI, Number::Whole(0));
  EXPECT_FALSE(refused.filledPanel);
  ASSERT_TRUE(session.window.LastMessage().has_value());
  EXPECT_EQ(session.window.LastMessage()->text,
            "The Power Is More Than Allowable,Maximum Power Is 3500 [VA]");
  // The refusal empties U2 and I2, the two factors of the power, and keeps U1 and the frequency as
  // typed.
  EXPECT_EQ(session.window.Texts(), (BoxTexts{"230", "", "", "50"}));
  EXPECT_EQ(session.window.LastFocus(), InputBox::Text2);
  EXPECT_EQ(session.window.LastFlash(), FlashSignal::Red);
  // The panel still shows the 12 V of the earlier pass, because a refused pass neither rewrites
  // nor hides it.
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

// 4 V at 1 A is 4 VA, which finds no drop. With no earlier pass to leave one behind, DeltaU stays
// empty, which is a state of its own and not a zero.
TEST(CalculateCommand, FirstPassBelowTheDropTableLeavesTheDropEmpty) {
  DesignSession session;
  session.Calculate("230", "4", "1", "50");
  EXPECT_TRUE(session.record.DeltaU.IsEmpty());
  EXPECT_FALSE(session.record.InputsValid);
}

TEST(CalculateCommand, FailedPassKeepsTheDropOfTheLastPassThatMatched) {
  DesignSession session;
  session.Calculate("230", "12", "2", "50");
  // A copy taken before the second pass, so that the comparison is with the drop found for 24 VA
  // and not with the record's own field.
  const Number drop = session.record.DeltaU;
  session.Calculate("230", "4", "1", "50");
  EXPECT_EQ(session.record.DeltaU, drop);
}

TEST(CalculateCommand, AValidDesignDependsOnlyOnItsOwnInputs) {
  DesignSession fresh;
  fresh.Calculate("230", "320", "10", "50");  // 3200 VA
  // At 1 A the voltage is also the power, so these give 4 VA, below the 5 VA minimum, then 12 VA
  // and 1000 VA. Whatever such a pass leaves in the record must not reach the captions of the 3200
  // VA design.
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
  // The 0.9 of the pass before must not be returned again when no lamination fits.
  EXPECT_EQ(session.Calculate("1E5", "12", "2", "50").gEI, Number::Whole(0));
}

// Each pass after a valid one, so that a pass that fills nothing leaves a
// panel showing.
TEST(CalculateCommand, SaysWhetherItFilledThePanel) {
  // Here filled means that the captions were rewritten, not that the design succeeded: a pass that
  // finds no lamination still counts as filled.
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
    // This pass sets U2 to 24 V, while the filled cases below type 12 V. Caption 3 therefore reads
    // "U2= 12 [V]" only if the second pass wrote the panel, which checks filledPanel against what
    // is shown.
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
  // The cast relies on the four InputBox values running from 0 to 3.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(session.window.BoxText(static_cast<InputBox>(i)), "");
  EXPECT_EQ(session.window.LastFocus(), InputBox::Text1);
  EXPECT_FALSE(session.window.LastMessage().has_value());
  EXPECT_FALSE(session.window.LastFlash().has_value());

  EXPECT_TRUE(session.record == before);
}

TEST(ExitCommand, IsTrueOnlyWhenAnsweredYes) {
  HeadlessWindow yes(MessageAnswer::Yes);
  EXPECT_TRUE(ExitCommand(yes));
  // ASSERT stops the test here if there is no message, since the lines below dereference the
  // optional.
  ASSERT_TRUE(yes.LastMessage().has_value());
  EXPECT_EQ(yes.LastMessage()->title, "Exit");
  EXPECT_EQ(yes.LastMessage()->text, "Do You Want To Exit?");
  EXPECT_EQ(yes.LastMessage()->buttons, MessageButtons::YesNo);

  HeadlessWindow no(MessageAnswer::No);
  // Text typed before the question must still be there after a No.
  no.SetBoxText(InputBox::Text1, "230");
  EXPECT_FALSE(ExitCommand(no));
  EXPECT_EQ(no.BoxText(InputBox::Text1), "230");
}

// A saved design as Save Design As writes it.
SavedDesign SavedWorkedExample() {
  DesignSession saved;
  saved.Calculate("230", "12", "2", "50");
  std::vector<std::string> lines;
  // The lines follow the order of ResultLabels, not the label numbers: the third line is I1, which
  // label 4 shows, while label 3 shows U2.
  for (const ResultLabel& label : ResultLabels) lines.push_back(saved.Caption(label.number));
  return {kWorkedExample, lines};
}

TEST(OpenCommand, PutsTheTextsIntoTheBoxesAndCalculates) {
  DesignSession session;
  // Starts from a refused pass on empty boxes, so the open has to replace the state that pass left
  // and end with no message of its own.
  session.Calculate("", "", "", "");
  session.window.BeginCommand();
  const CalculatePass pass = OpenCommand(session.record, session.window, SavedWorkedExample(), "a");
  EXPECT_TRUE(pass.filledPanel);
  EXPECT_EQ(session.window.Texts(), kWorkedExample);
  EXPECT_EQ(session.window.Captions(), FreshCaptions(kWorkedExample));
  EXPECT_FALSE(session.window.LastMessage().has_value());
}

// An input the checks refuse gives the message and the focus typing it gives,
// and nothing is said of the file's lines.
TEST(OpenCommand, ARefusedInputIsRefusedAsTyped) {
  SavedDesign saved = SavedWorkedExample();
  // Only the frequency changes. The result lines are still those of 50 Hz, yet the message must be
  // the one for the refused input.
  saved.texts[3] = "70";
  DesignSession opened;
  const CalculatePass pass = OpenCommand(opened.record, opened.window, saved, "a");
  DesignSession typed;
  typed.Calculate("230", "12", "2", "70");
  EXPECT_FALSE(pass.filledPanel);
  ASSERT_TRUE(opened.window.LastMessage().has_value());
  EXPECT_EQ(opened.window.LastMessage()->text, typed.window.LastMessage()->text);
  EXPECT_EQ(opened.window.LastFocus(), typed.window.LastFocus());
  EXPECT_EQ(opened.window.Texts(), typed.window.Texts());
}

// An edited file, or one of another version: the panel shows what Korvane
// calculates now, and one message names the first line that differs.
TEST(OpenCommand, SaysWhichLineOfTheFileDiffers) {
  // The edit changes only the result lines, so the four inputs stay valid and the pass fills the
  // panel. It is a plain function pointer, which the lambdas convert to because they capture
  // nothing. An empty message means that the exact wording is not compared.
  struct Case {
    const char* name;
    void (*edit)(std::vector<std::string>&);
    std::string message;
  };
  const std::string start = "The results in design.txt differ from those its inputs give now, ";
  const Case cases[] = {
      {"edited", [](std::vector<std::string>& lines) { lines[2] = "I1= 1 [A]"; },
       start + "first in result line 3: the file holds \"I1= 1 [A]\" where Korvane gives "
               "\"I1= 0.127253446447508 [A]\". The panel shows the results of now."},
      {"cut short", [](std::vector<std::string>& lines) { lines.resize(30); },
       start + "first in result line 31: the file holds nothing where Korvane gives \"" +
           FreshCaptions(kWorkedExample).at(ResultLabels[30].number) +
           "\". The panel shows the results of now."},
      // A line of control characters is quoted, never written as it is.
      {"a line more",
       [](std::vector<std::string>& lines) { lines.push_back(std::string(100, '\x1b')); }, ""},
  };
  for (const Case& c : cases) {
    SavedDesign saved = SavedWorkedExample();
    c.edit(saved.resultLines);
    DesignSession session;
    EXPECT_TRUE(OpenCommand(session.record, session.window, saved, "design.txt").filledPanel);
    EXPECT_EQ(session.window.Captions(), FreshCaptions(kWorkedExample)) << c.name;
    ASSERT_TRUE(session.window.LastMessage().has_value()) << c.name;
    EXPECT_EQ(session.window.LastMessage()->title, "Open Design");
    const std::string& text = session.window.LastMessage()->text;
    if (!c.message.empty()) {
      EXPECT_EQ(text, c.message) << c.name;
    }
    // Checked for all the cases, but it matters for the added line of 100 escape characters, none
    // of which may reach the message raw.
    EXPECT_EQ(text.find('\x1b'), std::string::npos) << c.name;
  }
}

}  // namespace
}  // namespace korvane::testing
