#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "design/design_tables.h"
#include "sheet_cases.h"
#include "test_support.h"
#include "window/sheet_drawing.h"
#include "window/sheet_fields.h"
#include "window/sheet_numbers.h"
#include "window/sheet_svg.h"
#include "window/sheet_text.h"
#include "worked_example.h"

namespace korvane::testing {
namespace {

std::string WorkedExampleSheet() {
  std::ifstream file(KORVANE_TEST_DATA "/worked_example_sheet.txt", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

DesignRecord ShownDesign(const BoxTexts& texts) {
  DesignSession session;
  session.Calculate(texts[0], texts[1], texts[2], texts[3]);
  EXPECT_TRUE(session.window.ResultsVisible());
  return session.record;
}

std::string SheetTextOf(const BoxTexts& texts) {
  const DesignRecord shown = ShownDesign(texts);
  return SheetText(DesignInputsOf(shown), WindingSheetFigures(shown));
}

bool Holds(const std::string& text, const std::string& piece) {
  return text.find(piece) != std::string::npos;
}

TEST(SheetNumbers, WriteEachKindOfFigureWithItsDigits) {
  EXPECT_EQ(SheetTrimmed(18, 2), "18");
  EXPECT_EQ(SheetTrimmed(6.5, 2), "6.5");
  EXPECT_EQ(SheetTrimmed(40.074205985219216, 2), "40.07");
  EXPECT_EQ(SheetTrimmed(0.9, 2), "0.9");
  EXPECT_EQ(SheetWhole(1230), "1230");
  EXPECT_EQ(SheetFixed(58.00148, 2), "58.00");
  EXPECT_EQ(SheetSignificant(12.800373745819481, 5), "12.800");
  EXPECT_EQ(SheetSignificant(0.3710040193284164, 4), "0.3710");
  EXPECT_EQ(SheetSignificant(154.8352053751134, 5), "154.84");
  EXPECT_EQ(SheetSignificant(99.9996, 5), "100.00");
  EXPECT_EQ(SheetSignificant(0, 4), "0.000");
  EXPECT_EQ(SheetSignificant(1234567, 4), "1234567");
}

// A figure that is not finite or too long for its room is written as the
// panel writes such numbers, shortened; one that fits, in full.
TEST(SheetNumbers, FiguresStayWithinTheirRoom) {
  struct Case {
    std::string written;
    std::string expected;
  };
  const double infinity = std::numeric_limits<double>::infinity();
  for (const Case& c : {
           Case{SheetFixed(infinity, 3), "Infinity"},
           Case{SheetFixed(-infinity, 3), "-Infinity"},
           Case{SheetSignificant(std::nan(""), 4), "NaN"},
           Case{SheetWhole(infinity), "Infinity"},
           Case{SheetFixed(4.6965734108386762e203, 3), "4.697E+203"},
           Case{SheetFixed(-4.6965734108386762e203, 3), "-4.697E+203"},
           Case{SheetSignificant(5.483e-100, 4), "5.483E-100"},
           Case{SheetSignificant(1e-100, 4), "1E-100"},
           Case{SheetSignificant(0.0005483, 4), "0.0005483"},
           Case{SheetFixed(1234567.891, 2), "1234567.89"},
           Case{SheetFixed(12345678.91, 2), "1.235E+07"},
           Case{SheetTrimmed(12345678.9, 2), "12345678.9"},
           Case{SheetTrimmed(123456789.12, 2), "1.235E+08"},
           Case{SheetWhole(9999999999), "9999999999"},
           Case{SheetWhole(10000000000), "1E+10"},
           Case{SheetWhole(6.0e30), "6E+30"},
           Case{SheetFixed(-0.0001, 3), "-0.000"},
       }) {
    EXPECT_EQ(c.written, c.expected);
  }
}

// Designs whose figures run to infinity and to hundreds of digits: every
// line of the sheet stays short.
TEST(SheetText, FiguresOutOfAllProportionStayShort) {
  for (const BoxTexts& texts :
       {BoxTexts{"1e-200", "12", "2", "50"}, BoxTexts{"1e-100", "12", "2", "50"}}) {
    const DesignRecord shown = ShownDesign(texts);
    std::string text = SheetText(DesignInputsOf(shown), WindingSheetFigures(shown)) +
                       SheetText(DesignInputsOf(shown), {{*CoreFiguresFor(shown, "EI 30")}});
    EXPECT_FALSE(Holds(text, "inf")) << texts[0];
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
      EXPECT_LE(line.size(), 140u) << texts[0] << ": " << line;
    }
  }
  EXPECT_TRUE(Holds(SheetTextOf({"1e-200", "12", "2", "50"}), "loss Infinity W"));
  EXPECT_TRUE(Holds(SheetTextOf({"1e-100", "12", "2", "50"}), "loss 4.697E+199 W"));
}

// The quick way of writing fixed decimals gives the digits of the full
// conversion, halves and near-halves included.
TEST(SheetNumbers, FixedDecimalsAreThoseOfTheFullConversion) {
  std::mt19937_64 random(18);
  std::uniform_real_distribution<double> magnitude(-4, 7);
  std::vector<double> values = {0.5,  1.5,  2.5,    0.125, 0.0625,    2.675,  1.005,  0.045,
                                1e15, -0.0, -0.001, -2.5,  1234.5678, 9.9995, 0.99995};
  for (int i = 0; i < 20000; ++i) {
    const double value = std::pow(10.0, magnitude(random));
    values.push_back(i % 2 == 0 ? value : -value);
  }
  for (double value : values) {
    for (int decimals = 0; decimals <= 7; ++decimals) {
      char text[400];
      const auto end =
          std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals).ptr;
      ASSERT_EQ(FixedDecimals(value, decimals), std::string(text, end)) << value << " " << decimals;
    }
  }
}

// The block of text of the lamination with this name: from its name line to
// the next empty line.
std::string BlockOf(const std::string& text, std::string_view name) {
  const std::size_t start = text.find("\n" + std::string(name) + "\n");
  if (start == std::string::npos) return {};
  return text.substr(start, text.find("\n\n", start + 1) - start);
}

// How the text writes the estimates of one of the model's cases.
std::vector<std::string> EstimatePieces(const EstimatedLamination& c) {
  return {std::to_string(c.laminations) + " laminations of 0.5 mm",
          "Core: " + std::string(c.coreG) + " g of iron, loss " + c.coreLossW +
              " W; mass with the copper " + c.massG + " g",
          "Heat: surface " + std::string(c.surfaceCm2) + " cm\u00B2, rise " + c.riseK +
              " K, copper loss when warm " + c.hotLossW + " W",
          "Output: " + std::string(c.noLoadV) + " V at no load, " + c.fullLoadV + " V at full load",
          "Regulation " + std::string(c.regulationPct) + " % (the design's voltage drop ",
          "), efficiency " + std::string(c.efficiencyPct) + " % (the design's "};
}

TEST(SheetText, WorkedExampleHoldsTheFiguresOfTheIndependentModel) {
  const std::string text = SheetTextOf(kWorkedExample);
  EXPECT_EQ(text, WorkedExampleSheet());
  for (const char* figure :
       {"EI 54\n",
        "M 42\n",
        "outline 54 x 45 mm",
        "outline 42 x 42 mm",
        "centre leg a 18 mm",
        "centre leg a 12 mm",
        "b 40.07 mm (b/a 2.226)",
        "b 60.11 mm (b/a 5.009)",
        "area 0.8008, build 0.6486",
        "area 0.7207, build 0.6199",
        "1230 turns of 0.21 mm wire (nearest AWG 32, 0.2019 mm)",
        "75 turns of 0.8 mm wire (nearest AWG 20, 0.8118 mm)",
        "104 turns a layer",
        "12 layers, build 3.098 mm",
        "116 turns a layer",
        "11 layers, build 2.840 mm",
        "29 turns a layer",
        "32 turns a layer",
        "3 layers, build 2.739 mm",
        "mean turn 125.88 mm, wire 154.84 m, 77.07 \u03A9",
        "copper 47.68 g, loss 1.248 W",
        "mean turn 144.22 mm, wire 10.816 m, 0.3710 \u03A9",
        "copper 48.33 g, loss 1.484 W",
        "mean turn 153.15 mm, wire 188.37 m, 93.77 \u03A9",
        "copper 58.00 g, loss 1.518 W",
        "mean turn 170.67 mm, wire 12.800 m, 0.4391 \u03A9",
        "copper 57.20 g, loss 1.756 W",
        "Both windings: copper 96.01 g, loss 2.732 W",
        "Both windings: copper 115.20 g, loss 3.275 W",
        "Primary (inner), 230 V and 0.12725 A: 1230 turns",
        "Secondary (outer), 12 V and 2 A: 75 turns",
        "the design's voltage drop 15.13333 %), efficiency",
        "% (the design's 82 %)",
        "M530-50A steel at 1.2 T, 20 \u00B0C around, natural cooling, winding resistance only"}) {
    EXPECT_TRUE(Holds(text, figure)) << figure;
  }
  // The proposals' estimates, the model's first two cases, in their blocks.
  for (const EstimatedLamination& c : {kIndependentEstimates.at(0), kIndependentEstimates.at(1)}) {
    const std::string block = BlockOf(text, c.lamination);
    for (const std::string& piece : EstimatePieces(c)) {
      EXPECT_TRUE(Holds(block, piece)) << c.lamination << ": " << piece;
    }
  }
  EXPECT_TRUE(text.starts_with("Winding Sheet\n" + kWorkedExampleInputsLine));
  EXPECT_TRUE(Holds(text, std::string(kSheetEstimateLine) + "\n"));
  EXPECT_FALSE(Holds(text, "may not fit"));
}

// Every figure of every lamination is in that lamination's block, written as
// its field writes it.
TEST(SheetText, HoldsEveryFigureAsItsFieldWritesIt) {
  for (const BoxTexts& texts : {kWorkedExample, BoxTexts{"12", "3", "18", "50"}}) {
    const DesignRecord shown = ShownDesign(texts);
    const SheetFigures sheet = WindingSheetFigures(shown);
    const std::string text = SheetText(DesignInputsOf(shown), sheet);
    for (const CoreFigures& core : sheet.cores) {
      const std::string block = BlockOf(text, core.name);
      ASSERT_FALSE(block.empty()) << core.name;
      const auto holds = [&](const SheetField& field, std::optional<double> value) {
        if (!value) return;
        const std::string figure = FigureText(field, *value);
        EXPECT_TRUE(Holds(block, figure)) << core.name << ": " << field.key << " " << figure;
      };
      VisitLaminationFields(core, holds);
      for (const WindingFigures& w : core.windings) VisitWindingFields(w, holds);
      VisitTotalFields(core, holds);
      VisitEstimateFields(core, holds);
    }
  }
}

// The sheet of each lamination of the model's cases alone, chosen or
// proposed: one block with its estimates to the model's digits, beside the
// design's own assumptions.
TEST(SheetText, ALaminationAloneHasItsOwnBlockAndEstimates) {
  for (const EstimatedLamination& c : kIndependentEstimates) {
    const DesignRecord shown = ShownDesign(c.design);
    const std::string text =
        SheetText(DesignInputsOf(shown), SheetFigures{{*CoreFiguresFor(shown, c.lamination)}});
    // The heading lines, then one block.
    EXPECT_EQ(text.find("\n\n"), text.rfind("\n\n")) << c.lamination;
    EXPECT_TRUE(Holds(text, "\n" + std::string(c.lamination) + "\n")) << c.lamination;
    for (const std::string& piece : EstimatePieces(c)) {
      EXPECT_TRUE(Holds(text, piece)) << c.lamination << ": " << piece;
    }
  }
  // For a design no lamination holds, EI 150 may not fit, and says so.
  const DesignRecord shown = ShownDesign({"230", "115", "18", "60"});
  const std::string text =
      SheetText(DesignInputsOf(shown), SheetFigures{{*CoreFiguresFor(shown, "EI 150")}});
  for (const char* piece :
       {"Fill: area 1.9762, build 1.6630",
        "The windings may not fit the window: their area and their layers "
        "are larger than it (area and build fill above 1).",
        "the design's voltage drop 1.96500000357628 %", "(the design's 95.1 %)"}) {
    EXPECT_TRUE(Holds(text, piece)) << piece;
  }
}

TEST(SheetText, SaysInWordsWhenTheAreaMayNotFit) {
  // 24 VA on EI 48: the area is just too small, the layers fit.
  const DesignRecord shown = ShownDesign(kWorkedExample);
  const CoreFigures core = *CoreFiguresFor(shown, "EI 48");
  ASSERT_GT(core.areaFill, 1);
  ASSERT_LE(core.buildFill, 1);
  const std::string text = SheetText(DesignInputsOf(shown), {{core}});
  EXPECT_TRUE(Holds(text,
                    "  The windings may not fit the window: their area is larger than it "
                    "(area fill above 1).\n"));
  EXPECT_FALSE(Holds(text, "layers (build fill"));
}

TEST(SheetText, ANoneFitsProposalHasNoBlock) {
  const std::string text = SheetTextOf({"230", "36", "10", "50"});
  EXPECT_TRUE(Holds(text, "\nEI 150\n"));
  EXPECT_FALSE(Holds(text, "\nM "));
  EXPECT_FALSE(Holds(text, "None Fits"));
}

TEST(SheetText, SaysWhenNoLaminationFits) {
  const std::string text = SheetTextOf({"110", "48", "12", "50"});
  EXPECT_TRUE(Holds(text, "\n" + std::string(kNoCoreFitsLine) + "\n"));
  EXPECT_FALSE(Holds(text, "Both windings"));
}

TEST(SheetText, SaysInWordsWhenTheLayersMayNotFit) {
  const std::string text = SheetTextOf({"12", "3", "18", "50"});
  const std::size_t m55 = text.find("\nM 55\n");
  ASSERT_NE(m55, std::string::npos);
  EXPECT_EQ(text.find("may not fit the window by layers"),
            text.find("may not fit the window by layers", m55));
}

// The rectangles of a drawing that show part.
std::vector<DrawnRect> RectsOf(const Drawing& drawing, Part part) {
  std::vector<DrawnRect> rects;
  std::copy_if(drawing.rects.begin(), drawing.rects.end(), std::back_inserter(rects),
               [part](const DrawnRect& r) { return r.part == part; });
  return rects;
}

// At 1:1 and at 1:2, every shape of the lamination at its scale.
TEST(SheetDrawing, OutlineWindowsAndBandsAreToScale) {
  const SheetFigures sheet = WindingSheetFigures(ShownDesign(kWorkedExample));
  for (const int denominator : {1, 2}) {
    const std::vector<Drawing> drawings = SheetDrawings(sheet, denominator);
    ASSERT_EQ(drawings.size(), 2u);
    const double s = 1.0 / denominator;
    for (std::size_t i = 0; i < drawings.size(); ++i) {
      const CoreFigures& core = sheet.cores[i];
      const Drawing& drawing = drawings[i];
      SCOPED_TRACE(std::string(core.name) + " at 1:" + std::to_string(denominator));
      EXPECT_EQ(drawing.name, core.name);
      EXPECT_EQ(drawing.denominator, denominator);
      const std::vector<DrawnRect> outline = RectsOf(drawing, Part::Outline);
      ASSERT_EQ(outline.size(), 1u);
      EXPECT_DOUBLE_EQ(outline[0].width, static_cast<double>(core.outlineWidthMm) * s);
      EXPECT_DOUBLE_EQ(outline[0].height, core.outlineHeightMm * s);
      const std::vector<DrawnRect> windows = RectsOf(drawing, Part::Window);
      ASSERT_EQ(windows.size(), 2u);
      const double left = outline[0].x;
      const double a = core.centreLegMm * s;
      const double g = core.windowWidthMm * s;
      EXPECT_DOUBLE_EQ(windows[0].x, left + a / 2);
      EXPECT_DOUBLE_EQ(windows[1].x, left + core.outlineWidthMm * s / 2 + a / 2);
      EXPECT_DOUBLE_EQ(windows[0].width, g);
      EXPECT_DOUBLE_EQ(windows[0].height, core.windowHeightMm * s);
      EXPECT_DOUBLE_EQ(windows[0].y, outline[0].y + a / 2);
      // The primary lies next to the centre leg, the secondary beyond it.
      const std::vector<DrawnRect> primary = RectsOf(drawing, Part::Primary);
      const std::vector<DrawnRect> secondary = RectsOf(drawing, Part::Secondary);
      ASSERT_EQ(primary.size(), 2u);
      ASSERT_EQ(secondary.size(), 2u);
      EXPECT_NEAR(primary[0].x + primary[0].width, windows[0].x + g, 1e-9);
      EXPECT_NEAR(primary[0].width, core.windings[0].buildMm * s, 1e-9);
      EXPECT_NEAR(primary[1].x, windows[1].x, 1e-9);
      EXPECT_NEAR(secondary[0].x + secondary[0].width, primary[0].x, 1e-9);
      EXPECT_NEAR(secondary[1].x, primary[1].x + primary[1].width, 1e-9);
      EXPECT_NEAR(secondary[1].width, core.windings[1].buildMm * s, 1e-9);
      EXPECT_TRUE(RectsOf(drawing, Part::Overflow).empty());
      EXPECT_EQ(primary[0].fill, Ink::Primary);
      EXPECT_EQ(secondary[0].fill, Ink::Secondary);
      EXPECT_GE(drawing.widthMm, left + core.outlineWidthMm * s);
    }
  }
}

const DrawnText* TextNamed(const Drawing& drawing, std::string_view text) {
  for (const DrawnText& t : drawing.texts) {
    if (t.text.View() == text) return &t;
  }
  return nullptr;
}

// The scale bar: the thick line under the outline as long as 10 mm of the
// lamination at the drawing's scale, ticked at its ends, labelled "10 mm".
TEST(SheetDrawing, EveryDrawingCarriesATenMillimetreScaleBar) {
  const CoreFigures core = WindingSheetFigures(ShownDesign(kWorkedExample)).cores[0];
  for (const int denominator : {1, 2}) {
    SCOPED_TRACE(denominator);
    const Drawing drawing = CoreDrawing(core, denominator);
    const DrawnRect outline = RectsOf(drawing, Part::Outline)[0];
    std::vector<DrawnLine> bars;
    std::copy_if(drawing.lines.begin(), drawing.lines.end(), std::back_inserter(bars),
                 [&](const DrawnLine& l) {
                   return l.widthMm == kOutlineWidthMm && l.y1 == l.y2 &&
                          l.y1 > outline.y + outline.height;
                 });
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_DOUBLE_EQ(bars[0].x1, outline.x);
    EXPECT_DOUBLE_EQ(bars[0].x2 - bars[0].x1, kScaleBarMm / denominator);
    const DrawnText* label = TextNamed(drawing, "10 mm");
    ASSERT_NE(label, nullptr);
    EXPECT_NEAR(label->x, bars[0].x2 + 2, 1e-9);
    EXPECT_EQ(label->sizeMm, kLabelSizeMm);
  }
}

// At 1:2 only the shapes shrink: every text keeps its size, and each label
// its distance in mm of paper from the point of the shapes it belongs to.
TEST(SheetDrawing, AtHalfScaleLabelsKeepTheirPaperSizeAndPlace) {
  const CoreFigures core = WindingSheetFigures(ShownDesign(kWorkedExample)).cores[0];
  const Drawing full = CoreDrawing(core, 1);
  const Drawing half = CoreDrawing(core, 2);
  ASSERT_EQ(full.texts.size(), half.texts.size());
  for (std::size_t i = 0; i < full.texts.size(); ++i) {
    EXPECT_EQ(half.texts[i].text.View(), full.texts[i].text.View());
    EXPECT_EQ(half.texts[i].sizeMm, full.texts[i].sizeMm);
    EXPECT_GE(half.texts[i].sizeMm, 7 * 25.4 / 72) << half.texts[i].text.View();  // 7 pt
  }
  for (const Drawing* drawing : {&full, &half}) {
    const DrawnRect outline = RectsOf(*drawing, Part::Outline)[0];
    const DrawnText* a = TextNamed(*drawing, "a 18 mm");
    const DrawnText* e = TextNamed(*drawing, "e 27 mm");
    const DrawnText* width = TextNamed(*drawing, "54 mm");
    ASSERT_TRUE(a && e && width);
    EXPECT_DOUBLE_EQ(a->y, outline.y - 4.5);
    EXPECT_DOUBLE_EQ(a->x, outline.x + outline.width / 2);
    EXPECT_DOUBLE_EQ(e->x, outline.x + outline.width + 9);
    EXPECT_DOUBLE_EQ(width->y, outline.y + outline.height + 15);
  }
  // The legend is a block of its own, the same at every scale, under the shapes.
  const Drawing legend = CoreLegend(core);
  const Drawing shapes = CoreShapes(core, 2);
  ASSERT_EQ(half.texts.size(), shapes.texts.size() + legend.texts.size());
  for (std::size_t i = 0; i < legend.texts.size(); ++i) {
    const DrawnText& placed = half.texts[shapes.texts.size() + i];
    EXPECT_EQ(placed.text.View(), legend.texts[i].text.View());
    EXPECT_DOUBLE_EQ(placed.y, legend.texts[i].y + shapes.heightMm);
  }
  EXPECT_DOUBLE_EQ(half.heightMm, shapes.heightMm + legend.heightMm);
  EXPECT_LT(half.heightMm, full.heightMm);
  EXPECT_GE(legend.widthMm, 60);
}

// Each drawn lamination's legend says what the transformer will weigh, how
// warm it gets and what it gives at full load.
TEST(SheetDrawing, TheLegendSaysTheMassTheRiseAndTheFullLoadOutput) {
  const std::vector<Drawing> drawings =
      SheetDrawings(WindingSheetFigures(ShownDesign(kWorkedExample)));
  ASSERT_EQ(drawings.size(), 2u);
  for (const char* label : {"mass 632.38 g, rise 24.94 K", "full-load output 12.5804 V", "a 18 mm",
                            "e 27 mm", "g 9 mm"}) {
    EXPECT_NE(TextNamed(drawings[0], label), nullptr) << label;
  }
  for (const char* label : {"mass 621.77 g, rise 26.35 K", "full-load output 12.2859 V", "a 12 mm",
                            "e 30 mm", "g 9 mm"}) {
    EXPECT_NE(TextNamed(drawings[1], label), nullptr) << label;
  }
}

bool HasSeam(const Drawing& drawing, const DrawnRect& outline) {
  return std::any_of(drawing.lines.begin(), drawing.lines.end(), [&](const DrawnLine& l) {
    return l.y1 == l.y2 && l.x1 == outline.x && l.x2 == outline.x + outline.width &&
           l.y1 > outline.y && l.y1 < outline.y + outline.height;
  });
}

TEST(SheetDrawing, TheEiLaminationHasItsSeamAndTheMLaminationNone) {
  const std::vector<Drawing> drawings =
      SheetDrawings(WindingSheetFigures(ShownDesign(kWorkedExample)));
  const DrawnRect ei = RectsOf(drawings[0], Part::Outline)[0];
  const DrawnRect m = RectsOf(drawings[1], Part::Outline)[0];
  EXPECT_TRUE(HasSeam(drawings[0], ei));
  EXPECT_FALSE(HasSeam(drawings[1], m));
}

TEST(SheetDrawing, WindingsBeyondTheWindowWidthAreDrawnAsOverflow) {
  const SheetFigures sheet = WindingSheetFigures(ShownDesign({"12", "3", "18", "50"}));
  const CoreFigures& core = sheet.cores[1];
  ASSERT_GT(core.buildFill, 1);
  const Drawing drawing = CoreDrawing(core);
  const std::vector<DrawnRect> overflow = RectsOf(drawing, Part::Overflow);
  const DrawnRect window = RectsOf(drawing, Part::Window)[0];
  const DrawnRect outline = RectsOf(drawing, Part::Outline)[0];
  ASSERT_EQ(overflow.size(), 2u);
  const double beyond = core.windings[0].buildMm + core.windings[1].buildMm - core.windowWidthMm;
  EXPECT_NEAR(overflow[0].width, std::min(beyond, core.centreLegMm / 2), 1e-9);
  EXPECT_NEAR(overflow[0].x + overflow[0].width, window.x, 1e-9);
  EXPECT_GE(overflow[0].x, outline.x);
  EXPECT_EQ(overflow[0].fill, Ink::Overflow);
  for (const DrawnRect& band : RectsOf(drawing, Part::Secondary)) {
    EXPECT_GE(band.x, window.x - 1e-9);
  }
}

TEST(SheetDrawing, PrimaryAndSecondaryDifferInGreyscale) {
  const auto grey = [](Ink ink) {
    const InkColour c = ColourOf(ink);
    return 0.299 * c.red + 0.587 * c.green + 0.114 * c.blue;
  };
  EXPECT_GT(grey(Ink::Secondary) - grey(Ink::Primary), 80);
  EXPECT_GT(grey(Ink::Window) - grey(Ink::Secondary), 30);
}

std::vector<std::string> TextsOf(const Drawing& drawing) {
  std::vector<std::string> texts;
  for (const DrawnText& t : drawing.texts) texts.emplace_back(t.text.View());
  return texts;
}

// How many rectangles of each winding a band from `from` to `to` mm out from
// the centre leg draws, in both windows: inside the window width, and beyond
// it up to the outline.
std::pair<std::size_t, std::size_t> BandRects(const CoreFigures& core, double from, double to) {
  const double g = core.windowWidthMm;
  const double leg = core.centreLegMm / 2 + g;
  const bool inside = std::min(to, g) - std::min(from, g) > 0;
  const bool beyond = std::clamp(to, g, leg) - std::clamp(from, g, leg) > 0;
  return {inside ? 2 : 0, beyond ? 2 : 0};
}

void ExpectEveryShapeAndLabel(const CoreFigures& core, const Drawing& drawing) {
  using namespace sheet_field;
  const double h1 = core.windings[0].buildMm;
  const double h2 = core.windings[1].buildMm;
  const auto [primary, primaryBeyond] = BandRects(core, 0, h1);
  const auto [secondary, secondaryBeyond] = BandRects(core, h1, h1 + h2);
  const bool overflow = h1 + h2 > core.windowWidthMm;
  EXPECT_EQ(RectsOf(drawing, Part::Outline).size(), 1u);
  EXPECT_EQ(RectsOf(drawing, Part::Window).size(), 2u);
  EXPECT_EQ(RectsOf(drawing, Part::Primary).size(), primary);
  EXPECT_EQ(RectsOf(drawing, Part::Secondary).size(), secondary);
  EXPECT_EQ(RectsOf(drawing, Part::Overflow).size(), primaryBeyond + secondaryBeyond);
  EXPECT_EQ(RectsOf(drawing, Part::Legend).size(), overflow ? 3u : 2u);
  // Five dimensions of seven lines each, the scale bar and its three ticks,
  // and the seam of an EI lamination.
  EXPECT_EQ(drawing.lines.size(), 39u + (core.family == CoreFamily::EI ? 1 : 0));
  const SheetEstimates& e = core.estimates;
  std::vector<std::string> expected = {
      "a " + FieldText(kCentreLeg, core.centreLegMm),
      FieldText(kOutlineHeight, core.outlineHeightMm),
      "e " + FieldText(kWindowHeight, core.windowHeightMm),
      "g " + FieldText(kWindowWidth, core.windowWidthMm),
      FieldText(kOutlineWidth, static_cast<double>(core.outlineWidthMm)),
      "10 mm",
      std::string(core.name),
      "stack b " + FieldText(kStack, core.stackMm) + ", b/a " +
          FigureText(kStackToLeg, core.stackToLeg),
      "area fill " + FigureText(kAreaFill, core.areaFill) + ", build fill " +
          FigureText(kBuildFill, core.buildFill)};
  if (TooLargeByArea(core)) {
    expected.emplace_back(TooLargeByBuild(core) ? "may not fit: area and build fill above 1"
                                                : "may not fit: area fill above 1");
  } else if (TooLargeByBuild(core)) {
    expected.emplace_back("may not fit by layers");
  }
  expected.push_back("mass " + FieldText(kMass, e.massG) + ", rise " + FieldText(kRise, e.riseK));
  expected.push_back("full-load output " + FieldText(kFullLoad, e.fullLoadV));
  expected.push_back("primary, h1 " + FieldText(kBuild, h1));
  expected.push_back("secondary, h2 " + FieldText(kBuild, h2));
  if (overflow) expected.emplace_back("beyond the window width");
  EXPECT_EQ(TextsOf(drawing), expected);
  for (const DrawnText& t : drawing.texts) {
    EXPECT_GE(t.x, 0) << t.text.View();
    EXPECT_LE(t.x, drawing.widthMm) << t.text.View();
    EXPECT_GE(t.y, 0) << t.text.View();
    EXPECT_LE(t.y, drawing.heightMm) << t.text.View();
    EXPECT_LE(t.text.View().size(), 48u) << t.text.View();
  }
  for (const DrawnRect& r : drawing.rects) {
    EXPECT_TRUE(r.x >= 0 && r.x + r.width <= drawing.widthMm && r.width > 0 && r.height > 0);
  }
}

// Every lamination of both tables, for designs that fit it, overflow it and
// fill it many times over, at 1:1 and 1:2: every shape and label is drawn,
// and every label lies on the drawing.
TEST(SheetDrawing, EveryLaminationHasEveryShapeAndLabel) {
  for (const BoxTexts& texts :
       {kWorkedExample, BoxTexts{"12", "3", "18", "50"}, BoxTexts{"230", "115", "18", "60"},
        BoxTexts{"1e-200", "12", "2", "50"}}) {
    const DesignRecord shown = ShownDesign(texts);
    for (std::string_view name : kLaminationNames) {
      const std::optional<CoreFigures> found = CoreFiguresFor(shown, name);
      ASSERT_TRUE(found.has_value()) << name;
      const CoreFigures& core = *found;
      for (const int denominator : {1, 2}) {
        SCOPED_TRACE(texts[0] + " " + texts[1] + " " + texts[2] + " " + std::string(name) +
                     " at 1:" + std::to_string(denominator));
        ExpectEveryShapeAndLabel(core, CoreDrawing(core, denominator));
      }
    }
  }
}

TEST(SheetSvg, IsAnSvgDocumentInMillimetres) {
  const std::vector<Drawing> drawings =
      SheetDrawings(WindingSheetFigures(ShownDesign(kWorkedExample)));
  const std::string svg = SheetSvg(drawings);
  const double width = drawings[0].widthMm + drawings[1].widthMm;
  EXPECT_TRUE(svg.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\""));
  EXPECT_TRUE(Holds(svg, "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\""));
  EXPECT_TRUE(Holds(svg, " width=\"" + TrimmedDecimals(width, 5) + "mm\""));
  EXPECT_TRUE(Holds(svg, " viewBox=\"0 0 " + TrimmedDecimals(width, 5) + " "));
  EXPECT_TRUE(Holds(svg, "<rect class=\"outline\" x=\"16\" y=\"18\" width=\"54\" height=\"45\""));
  EXPECT_TRUE(Holds(svg, ">Scale 1:1</text>"));
  EXPECT_TRUE(svg.ends_with("</svg>\n"));
}

TEST(SheetSvg, SaysSoWhenNoLaminationFits) {
  const std::string svg = SheetSvg({});
  EXPECT_TRUE(Holds(svg, ">" + std::string(kNoCoreFitsLine) + "</text>"));
  EXPECT_TRUE(Holds(svg, " viewBox=\"0 0 "));
}

}  // namespace
}  // namespace korvane::testing
