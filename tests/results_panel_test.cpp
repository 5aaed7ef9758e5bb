/*
 * Tests the captions that a design pass puts on the results panel, and what remains there after a
 * failed pass or after New. Some tests run whole commands through a DesignSession from four box
 * texts. Others set only the required window in a record, choose the cores and call ShowResults
 * directly, which reaches a given lamination without having to find inputs that lead to it.
 */
#include "window/results_panel.h"

#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "test_support.h"
#include "worked_example.h"

namespace korvane::testing {
namespace {

// Each line is one caption, matched by position, so the lines must follow the order of
// ResultLabels and a blank line counts as an empty caption.
std::vector<std::string> WorkedExampleCaptions() {
  std::istringstream file(WorkedExampleLines());
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

// Follows the order of ResultLabels; walking the window's caption map would give the order of the
// label numbers instead.
std::vector<std::string> CaptionsInColumnOrder(const DesignSession& session) {
  std::vector<std::string> captions;
  for (const ResultLabel& label : ResultLabels) captions.push_back(session.Caption(label.number));
  return captions;
}

TEST(ShowResults, WorkedExample) {
  DesignSession session;
  session.Calculate("230", "12", "2", "50");
  // Stops the test here if the pass failed, as the caption checks would then only add noise.
  ASSERT_TRUE(session.window.ResultsVisible());
  EXPECT_EQ(CaptionsInColumnOrder(session), WorkedExampleCaptions());
  // The captions that the design is read by.
  const std::map<int, std::string> expected{{1, "U1= 230 [V]"},
                                            {3, "U2= 12 [V]"},
                                            {5, "I2= 2 [A]"},
                                            {7, "P2= 24 [VA]"},
                                            {9, "Eta= 82 %"},
                                            {8, " J = 4 [A/mm2]"},
                                            {25, "Kfe= 0.9      K= 1.2"},
                                            {26, "B  = 1.2 [T]"},
                                            {27, "EI Core : EI 54"},
                                            {20, "Core Size1=EI 54"},
                                            {28, "M Core : M 42"},
                                            {22, "Core Size2=M 42"},
                                            {23, "d1= 0.21 [mm]"},
                                            {24, "d2= 0.8 [mm]"},
                                            {29, "e*g = 2.43"},
                                            {33, "e*g = 2.7"}};
  // These texts are spelled out here apart from the worked example's lines, so a mistaken change
  // to those lines does not go unnoticed.
  for (const auto& [label, caption] : expected) EXPECT_EQ(session.Caption(label), caption);
  // The record holds the percentage as a Double, 0.82 times 100, which the panel shows as 82 %.
  EXPECT_EQ(session.record.EtaPct, Number::Double(0.82 * 100));
}

// The captions of a record whose cores were chosen for this required window.
std::map<int, std::string> CaptionsForRequiredWindow(float ftr) {
  DesignRecord record;
  record.FTr = ftr;
  const Number gEI = SelectEiCore(record);
  SelectMCore(record);
  record.InputsValid = true;
  HeadlessWindow window;
  ShowResults(record, gEI, window);
  // An ASSERT is not possible in a function that returns a value, so a hidden panel is recorded as
  // a failure and the captions are still returned.
  EXPECT_TRUE(window.ResultsVisible());
  return window.Captions();
}

TEST(ShowResults, CaptionsOfARequiredWindowOf1point2) {
  // The map is not const because operator[] is used below; a label without a caption reads as an
  // empty string and fails its comparison.
  std::map<int, std::string> byLabel = CaptionsForRequiredWindow(1.2f);
  EXPECT_EQ(byLabel[19], "FT= 1.2 [Cm2]");
  EXPECT_EQ(byLabel[31], "FT = 1.2");
  EXPECT_EQ(byLabel[34], "FT = 1.2");
  EXPECT_EQ(byLabel[27], "EI Core : EI 42");
  EXPECT_EQ(byLabel[29], "e*g = 1.47");
  // The chosen core's product stands before the arrow and the required window after it. Both
  // choices cover the requirement: 1.47 and 1.3 are each at least 1.2.
  EXPECT_EQ(byLabel[32], " 1.47 =>  1.2");
  EXPECT_EQ(byLabel[28], "M Core : M 30 a,b");
  EXPECT_EQ(byLabel[33], "e*g = 1.3");
  EXPECT_EQ(byLabel[35], " 1.3 =>  1.2");
}

struct ProductCase {
  float ftr;
  std::string eiProduct;
  std::string mProduct;
};

void PrintTo(const ProductCase& c, std::ostream* out) { *out << "FTr " << Exactly(c.ftr); }

class WindowProducts : public ::testing::TestWithParam<ProductCase> {};

// The digits of a product depend on the kinds of its factors. A tail such as 0.520000007748604 is
// the rounding error of a float made visible in a double, so it must not be tidied to 0.52.
TEST_P(WindowProducts, ShowTheKindOfTheirFactors) {
  std::map<int, std::string> byLabel = CaptionsForRequiredWindow(GetParam().ftr);
  EXPECT_EQ(byLabel[29], "e*g =" + GetParam().eiProduct);
  EXPECT_EQ(byLabel[33], "e*g =" + GetParam().mProduct);
}

// Each nonzero product is at least its FTr. At 15 only an EI core is large enough, with 15.1875,
// and the M product is 0; at 19 neither family has a fit. The leading space is part of the
// caption.
INSTANTIATE_TEST_SUITE_P(Laminations, WindowProducts,
                         ::testing::Values(ProductCase{0.1f, " 0.75", " 0.520000007748604"},
                                           ProductCase{2.5f, " 3", " 2.7"},
                                           ProductCase{3.5f, " 3.63", " 3.98999981880188"},
                                           ProductCase{5.0f, " 5.07", " 5.625"},
                                           ProductCase{7.2f, " 7.68", " 7.5600001335144"},
                                           ProductCase{10.0f, " 12", " 11.5600003242493"},
                                           ProductCase{15.0f, " 15.1875", " 0"},
                                           ProductCase{19.0f, " 0", " 0"}));

TEST(ShowResults, NoneFitsShowsAZeroWindowProduct) {
  DesignSession session;
  // A good pass comes first, so the none-fits pass has to replace real core names and products on
  // the panel.
  session.Calculate("230", "12", "2", "50");
  session.Calculate("1E5", "12", "2", "50");  // 100 kV in: a primary beyond any lamination
  ASSERT_TRUE(session.window.ResultsVisible());
  EXPECT_EQ(session.Caption(27), "EI Core : None Fits");
  EXPECT_EQ(session.Caption(20), "Core Size1=None Fits");
  EXPECT_EQ(session.Caption(29), "e*g = 0");
  // Only the start is compared, since the required window after the arrow follows from the inputs.
  EXPECT_EQ(session.Caption(32).substr(0, 6), " 0 => ");
  EXPECT_EQ(session.Caption(28), "M Core : None Fits");
  EXPECT_EQ(session.Caption(33), "e*g = 0");
}

TEST(ShowResults, FailedPassLeavesThePanelAsItWas) {
  DesignSession session;
  // A failure before any good pass leaves the panel hidden and without captions.
  session.Calculate("", "", "", "");
  EXPECT_FALSE(session.window.ResultsVisible());
  EXPECT_TRUE(session.window.Captions().empty());

  session.Calculate("230", "12", "2", "50");
  const auto shown = session.window.Captions();
  // The pass with 70 in the fourth box fails, and the panel stays visible with the captions of the
  // good pass before it.
  session.Calculate("230", "12", "2", "70");
  EXPECT_TRUE(session.window.ResultsVisible());
  EXPECT_EQ(session.window.Captions(), shown);
}

TEST(ShowResults, RefusesNumbersTooLargeToShow) {
  // The two voltages are extreme in opposite ways: 1E308 is close to the largest double, and
  // 1E-320 is so small that its reciprocal overflows. Both must end in the same message.
  for (const char* u1 : {"1E308", "1E-320"}) {
    DesignSession session;
    session.Calculate("230", "12", "2", "50");
    const auto shown = session.window.Captions();
    session.window.SetBoxText(InputBox::Text2, "12");
    session.Calculate(u1, "12", "2", "50");
    ASSERT_TRUE(session.window.LastMessage().has_value()) << u1;
    EXPECT_EQ(session.window.LastMessage()->title, "Error");
    EXPECT_EQ(session.window.LastMessage()->text, "The Values Are Too Large To Calculate");
    EXPECT_FALSE(session.record.InputsValid);
    EXPECT_EQ(session.window.LastFocus(), InputBox::Text1);
    // The refused text stays in its box, with the focus on it, so that it can be edited.
    EXPECT_EQ(session.window.BoxText(InputBox::Text1), u1);
    EXPECT_EQ(session.window.Captions(), shown);
    // EtaPct still reads 82 although the pass was refused and InputsValid is false.
    EXPECT_EQ(session.record.EtaPct, Number::Double(82));
  }
}

TEST(ClearResults, EmptiesAndHidesThePanelButLeavesTheRecord) {
  DesignSession session;
  session.Calculate("230", "12", "2", "50");
  // A copy, so the comparisons below are with the values held before New ran.
  const DesignRecord before = session.record;
  session.New();
  EXPECT_FALSE(session.window.ResultsVisible());
  for (const ResultLabel& label : ResultLabels) {
    if (label.number == 35) continue;
    EXPECT_EQ(session.Caption(label.number), "") << label.number;
  }
  // Label35 keeps its caption, hidden with the rest.
  EXPECT_EQ(session.Caption(35), " 2.7 =>  1.945978");
  EXPECT_EQ(session.record.U1, before.U1);
  EXPECT_EQ(session.record.InputsValid, before.InputsValid);
  EXPECT_EQ(session.record.EiCore, before.EiCore);

  // Clearing must not stop a later pass from showing the panel again with its own values.
  session.Calculate("230", "24", "2", "50");
  EXPECT_TRUE(session.window.ResultsVisible());
  EXPECT_EQ(session.Caption(3), "U2= 24 [V]");
}

}  // namespace
}  // namespace korvane::testing
