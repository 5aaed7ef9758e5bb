/*
 * Checks the list of laminations offered for a shown design and the winding sheet that each entry
 * leads to. Most tests run a design through a session, build the choices from its record and hand
 * a choice's lamination back to the sheet lookup, where an empty lamination stands for the
 * proposals. Area fills are compared with fixed texts, the other figures with those computed
 * straight from the same record. The last test covers the title put together from the laminations
 * drawn.
 */
#include "window/sheet_choice.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "design/design_tables.h"
#include "test_support.h"
#include "window/sheet_drawing.h"

namespace korvane::testing {
namespace {

// Uses a session of its own, so no state passes from one test to the next, and returns the record
// by value because the session ends here. The visibility check is an EXPECT, since gtest's ASSERT
// macros need a function that returns void.
DesignRecord ShownDesign(const BoxTexts& texts) {
  DesignSession session;
  session.Calculate(texts[0], texts[1], texts[2], texts[3]);
  EXPECT_TRUE(session.window.ResultsVisible());
  return session.record;
}

// 2070 VA needs 37.05 cm2 of window: more than the largest lamination of either table has.
const BoxTexts kNoneFits{"230", "115", "18", "60"};

// The pointer leads into the caller's vector, so that vector must stay alive and unchanged while
// it is used. A name that is not found gives null, which callers must check first.
const SheetChoice* ChoiceFor(const std::vector<SheetChoice>& choices, std::string_view name) {
  for (const SheetChoice& choice : choices) {
    if (choice.lamination == name) return &choice;
  }
  return nullptr;
}

// The result holds views, so the names must point at storage that outlives the temporary sheets
// some tests pass in.
std::vector<std::string_view> CoreNames(const SheetFigures& sheet) {
  std::vector<std::string_view> names;
  for (const CoreFigures& core : sheet.cores) names.push_back(core.name);
  return names;
}

TEST(SheetChoices, ProposedFirstThenEveryLaminationOfBothTablesInTheirOrder) {
  const std::vector<SheetChoice> choices = SheetChoices(ShownDesign(kWorkedExample));
  // An ASSERT, because the loops below index the choices: entry 0 is the proposals, the EI rows
  // start at 1 and the M rows right after them.
  ASSERT_EQ(choices.size(), EiCoreTable.size() + MCoreTable.size() + 1);
  EXPECT_EQ(choices[0].text, "Proposed");
  EXPECT_TRUE(choices[0].lamination.empty());
  for (std::size_t i = 0; i < EiCoreTable.size(); ++i) {
    EXPECT_EQ(choices[1 + i].lamination, EiCoreTable[i].name);
  }
  for (std::size_t i = 0; i < MCoreTable.size(); ++i) {
    EXPECT_EQ(choices[1 + EiCoreTable.size() + i].lamination, MCoreTable[i].name);
  }
}

// FTr over e x g of the table's window, worked out apart from the program.
TEST(SheetChoices, EachLaminationShowsTheAreaFillOfTheWindings) {
  struct Case {
    const BoxTexts& inputs;
    std::string_view name;
    const char* text;
  };
  // A fill above 1 means the windings need more than the window: at 2.5946 they take over two and
  // a half times that of EI 30, yet the entry stays in the list.
  for (const Case& c : {Case{kWorkedExample, "EI 54", "EI 54 (area fill 0.8008)"},
                        Case{kWorkedExample, "EI 66", "EI 66 (area fill 0.5361)"},
                        Case{kWorkedExample, "EI 30", "EI 30 (area fill 2.5946)"},
                        Case{kWorkedExample, "M 42", "M 42 (area fill 0.7207)"},
                        Case{kWorkedExample, "M 102 a,b", "M 102 a,b (area fill 0.1683)"},
                        Case{kNoneFits, "EI 150", "EI 150 (area fill 1.9762)"},
                        Case{kNoneFits, "M 102 a,b", "M 102 a,b (area fill 3.2054)"}}) {
    const std::vector<SheetChoice> choices = SheetChoices(ShownDesign(c.inputs));
    const SheetChoice* choice = ChoiceFor(choices, c.name);
    ASSERT_NE(choice, nullptr) << c.name;
    EXPECT_EQ(choice->text, c.text);
  }
}

TEST(SheetFor, ProposedGivesTheProposalsThatFit) {
  // These designs have two, one and no proposal that fits, so the empty lamination is tried with
  // each length of list.
  for (const BoxTexts& inputs : {kWorkedExample, BoxTexts{"230", "36", "10", "50"}, kNoneFits}) {
    const DesignRecord shown = ShownDesign(inputs);
    EXPECT_EQ(CoreNames(SheetFor(shown, SheetChoices(shown)[0].lamination)),
              CoreNames(WindingSheetFigures(shown)));
  }
  const DesignRecord shown = ShownDesign(kWorkedExample);
  EXPECT_EQ(CoreNames(SheetFor(shown)), (std::vector<std::string_view>{"EI 54", "M 42"}));
}

// The examples that stand in window/sheet_choice.h.
TEST(SheetFor, GivesWhatItsHeaderShows) {
  const DesignRecord shown = ShownDesign(kWorkedExample);
  const SheetFigures ei66 = SheetFor(shown, "EI 66");
  ASSERT_EQ(CoreNames(ei66), std::vector<std::string_view>{"EI 66"});
  EXPECT_LE(ei66.cores[0].areaFill, 1);
  const SheetFigures ei30 = SheetFor(shown, "EI 30");
  ASSERT_EQ(CoreNames(ei30), std::vector<std::string_view>{"EI 30"});
  EXPECT_GT(ei30.cores[0].areaFill, 1);
  // An unknown name gives a sheet without cores and does not fall back to the proposals.
  EXPECT_TRUE(SheetFor(shown, "EI 31").cores.empty());
  const std::vector<SheetChoice> choices = SheetChoices(shown);
  EXPECT_EQ(choices.front().text, "Proposed");
  EXPECT_EQ(choices[1].text, "EI 30 (area fill 2.5946)");
  EXPECT_EQ(choices.back().text, "M 102 a,b (area fill 0.1683)");
}

// The same windings on the lamination chosen, with its own figures: whether
// they fit it or not, the sheet is there.
TEST(SheetFor, ALaminationGivesItsOwnSheetFitOrNot) {
  struct Case {
    const BoxTexts& inputs;
    std::string_view name;
    bool fits;
  };
  for (const Case& c :
       {Case{kWorkedExample, "EI 66", true}, Case{kWorkedExample, "M 102 a,b", true},
        Case{kWorkedExample, "EI 30", false}, Case{kNoneFits, "EI 150", false},
        Case{kNoneFits, "M 20", false}}) {
    const DesignRecord shown = ShownDesign(c.inputs);
    const std::vector<SheetChoice> choices = SheetChoices(shown);
    const SheetChoice* choice = ChoiceFor(choices, c.name);
    ASSERT_NE(choice, nullptr) << c.name;
    // Passes the lamination taken from the list, not the name of the case, so the way from entry
    // to sheet is covered.
    const SheetFigures sheet = SheetFor(shown, choice->lamination);
    ASSERT_EQ(CoreNames(sheet), std::vector<std::string_view>{c.name});
    const std::optional<CoreFigures> own = CoreFiguresFor(shown, c.name);
    ASSERT_TRUE(own.has_value());
    EXPECT_EQ(sheet.cores[0].stackMm, own->stackMm) << c.name;
    EXPECT_EQ(sheet.cores[0].windings[0].turns, own->windings[0].turns) << c.name;
    EXPECT_EQ(sheet.cores[0].areaFill <= 1, c.fits) << c.name;
  }
}

TEST(SheetFor, WhenNoLaminationFitsEveryEntryShowsAFillAboveOne) {
  const DesignRecord shown = ShownDesign(kNoneFits);
  const std::vector<SheetChoice> choices = SheetChoices(shown);
  EXPECT_TRUE(SheetFor(shown, choices[0].lamination).cores.empty());
  // Starts at 1 because entry 0, the proposals, has no core here; at(0) throws if a sheet is
  // empty, which fails the test.
  for (std::size_t i = 1; i < choices.size(); ++i) {
    EXPECT_GT(SheetFor(shown, choices[i].lamination).cores.at(0).areaFill, 1) << choices[i].text;
  }
}

TEST(DrawingsName, NamesTheLaminationsDrawn) {
  const DesignRecord shown = ShownDesign(kWorkedExample);
  const SheetFigures proposed = WindingSheetFigures(shown);
  EXPECT_EQ(DrawingsName(SheetDrawings(proposed)), "Drawings of EI 54 and M 42");
  EXPECT_EQ(DrawingsName(SheetDrawings(SheetFigures{{*CoreFiguresFor(shown, "EI 66")}})),
            "Drawing of EI 66");
  // Three cores, which no proposal gives, show the comma between the first names; the comma inside
  // "EI 84 a,b" stays as it is.
  SheetFigures three = proposed;
  three.cores.push_back(*CoreFiguresFor(shown, "EI 84 a,b"));
  EXPECT_EQ(DrawingsName(SheetDrawings(three)), "Drawings of EI 54, M 42 and EI 84 a,b");
  EXPECT_EQ(DrawingsName({}), "No drawing");
}

}  // namespace
}  // namespace korvane::testing
