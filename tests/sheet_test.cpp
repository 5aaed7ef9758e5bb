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

// Opened as binary so that the comparison is byte for byte. A file that cannot be read gives an
// empty text, which fails the comparison with the sheet.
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

// Takes the same record for the inputs and for the figures, so the heading and the blocks of the
// text describe one design.
std::string SheetTextOf(const BoxTexts& texts) {
  const DesignRecord shown = ShownDesign(texts);
  return SheetText(DesignInputsOf(shown), WindingSheetFigures(shown));
}

bool Holds(const std::string& text, const std::string& piece) {
  return text.find(piece) != std::string::npos;
}

// What one of the sheet's Append functions appends to an empty text.
template <typename Append, typename... Arguments>
std::string Appended(Append append, Arguments... arguments) {
  std::string text;
  append(text, arguments...);
  return text;
}

std::string SheetFixed(double value, int decimals) {
  return Appended(AppendSheetFixed, value, decimals);
}
std::string SheetSignificant(double value, int digits) {
  return Appended(AppendSheetSignificant, value, digits);
}
std::string SheetWhole(double value) { return Appended(AppendSheetWhole, value); }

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
  // More whole digits than significant ones: rounded to them.
  EXPECT_EQ(SheetSignificant(1234567, 4), "1235000");
  EXPECT_EQ(SheetSignificant(1477.71, 3), "1480");
  EXPECT_EQ(SheetSignificant(999.96, 3), "1000");
}

// A figure keeps its field's significant digits at any size: in thousands of
// its unit where the unit takes SI prefixes, rounded to them where it does not.
TEST(SheetNumbers, FieldsKeepTheirSignificantDigitsAtAnySize) {
  using namespace sheet_field;
  struct Case {
    std::string written;
    std::string expected;
  };
  for (const Case& c : {
           Case{FieldText(kResistance, 77.0709), "77.07 \u03A9"},
           Case{FieldText(kResistance, 2073536), "2.074 M\u03A9"},
           Case{FieldText(kResistance, 9999.4), "9999 \u03A9"},
           Case{FieldText(kResistance, 9999.6), "10.00 k\u03A9"},
           Case{FieldText(kResistance, 0.0005483), "0.0005483 \u03A9"},
           Case{FieldText(kResistance, 4.2e17), "420.0 P\u03A9"},
           Case{FieldText(kResistance, 4.2e30), "4.2E+30 \u03A9"},
           Case{FieldText(kWireLength, 165.4629), "165.46 m"},
           Case{FieldText(kWireLength, 123456.7), "123.46 km"},
           Case{FieldText(kMass, 639.66), "640 g"},
           Case{FieldText(kMass, 19596.05), "19.6 kg"},
           Case{FieldText(kSurface, 1477.71), "1480 cm\u00B2"},
           Case{FieldText(kRise, 26.1004), "26.1 K"},
           Case{FieldText(kFullLoad, 12.4631), "12.5 V"},
           Case{FieldText(kEfficiency, 99.97), "100 %"},
           Case{FieldText(kVoltage, 230), "230 V"},
           Case{FieldText(kVoltage, 100000), "100 kV"},
           Case{FieldText(kCurrent, 0.12725344), "0.12725 A"},
           Case{FieldText(kCurrent, 2.9268e201), "2.9268E+201 A"},
           Case{FieldText(kRise, std::numeric_limits<double>::infinity()), "Infinity K"},
       }) {
    EXPECT_EQ(c.written, c.expected);
  }
}

// Counts of one take the singular; flags are yes or no.
TEST(SheetNumbers, OneLayerIsALayer) {
  using namespace sheet_field;
  EXPECT_EQ(FieldText(kLayers, 1), "1 layer");
  EXPECT_EQ(FieldText(kLayers, 3), "3 layers");
  EXPECT_EQ(FieldText(kTurns, 1), "1 turn");
  EXPECT_EQ(FieldText(kTurnsPerLayer, 1), "1 turn a layer");
  EXPECT_EQ(FieldText(kTurnsPerLayer, 0), "0 turns a layer");
  EXPECT_EQ(FieldText(kLaminations, 1), "1 lamination");
  EXPECT_EQ(FigureText(kFits, 1), "yes");
  EXPECT_EQ(FigureText(kStackUsual, 0), "no");
}

// A figure that is not finite or too long for its room is written as the
// panel writes such numbers, shortened; one that fits, in full.
TEST(SheetNumbers, FiguresStayWithinTheirRoom) {
  struct Case {
    std::string written;
    std::string expected;
  };
  const double infinity = std::numeric_limits<double>::infinity();
  // The pairs around the limit show a room of ten characters for the plain form: 1234567.89 and
  // 9999999999 take exactly ten and stay, 12345678.91 and 10000000000 take eleven and are
  // shortened to four digits at most. A trimmed figure is measured after its zeros are dropped, so
  // 12345678.9 stays although two full decimals would make it eleven.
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
  EXPECT_TRUE(Holds(SheetTextOf({"1e-100", "12", "2", "50"}),
                    "2.9268E+101 A: 1 turn of 2.139E+100 strands of 2 mm wire"));
}

// A number with a point, without its trailing zeros and then its trailing point.
std::string Trimmed(std::string text) {
  if (text.find('.') == std::string::npos) return text;
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text;
}

// The quick way of writing fixed decimals gives the digits of the full
// conversion, halves and near-halves included: trimmed for the drawings, and
// whole for a figure that fits its room.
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
      const std::string full(text, end);
      ASSERT_EQ(TrimmedDecimals(value, decimals), Trimmed(full)) << value << " " << decimals;
      if (full.size() <= kFigureRoom) {
        ASSERT_EQ(SheetFixed(value, decimals), full) << value << " " << decimals;
      }
    }
  }
}

// The block of text of the lamination with this name: from its name line to
// the next empty line.
std::string BlockOf(const std::string& text, std::string_view name) {
  // The newlines on both sides make this match a line holding nothing but the name, so a mention
  // of it within a sentence does not count. A name without such a line gives an empty block.
  const std::size_t start = text.find("\n" + std::string(name) + "\n");
  if (start == std::string::npos) return {};
  // For the last block there may be no empty line left to find; the length is then far too large
  // and substr cuts it at the end of the text.
  return text.substr(start, text.find("\n\n", start + 1) - start);
}

// The estimates of the model's cases (sheet_cases.h) as the text writes them,
// to three significant digits, in the model's order.
struct ShownEstimates {
  const char* lamination;
  std::vector<std::string> pieces;
};
const std::vector<ShownEstimates> kShownEstimates = {
    {"EI 54",
     {"Estimated iron 536 g, its loss 1.82 W; mass with the copper 640 g",
      "Estimated heat: surface 159 cm\u00B2, rise 26.1 K, copper loss when warm 3.24 W",
      "Estimated output: 14.0 V at no load, 12.5 V at full load",
      "Estimated regulation 12.5 % (the design's voltage drop 15.13333 %), efficiency 83.1 % "
      "(the design's 82 %)"}},
    {"M 42",
     {"Estimated iron 507 g, its loss 1.72 W; mass with the copper 628 g",
      "surface 161 cm\u00B2, rise 27.9 K, copper loss when warm 3.83 W",
      "14.0 V at no load, 12.2 V at full load", "regulation 15.1 %", "efficiency 81.5 %"}},
    {"EI 66",
     {"Estimated iron 656 g, its loss 2.22 W; mass with the copper 751 g",
      "surface 186 cm\u00B2, rise 23.5 K, copper loss when warm 2.97 W",
      "14.0 V at no load, 12.6 V at full load", "regulation 11.4 %", "efficiency 82.9 %"}},
    {"M 102 a,b",
     {"Estimated iron 1.18 kg, its loss 4.01 W; mass with the copper 1.27 kg",
      "surface 331 cm\u00B2, rise 18.1 K, copper loss when warm 2.75 W",
      "14.0 V at no load, 12.7 V at full load", "regulation 10.4 %", "efficiency 79.0 %"}},
    {"EI 150",
     {"Estimated iron 12.8 kg, its loss 57.3 W; mass with the copper 19.6 kg",
      "surface 1480 cm\u00B2, rise 44.7 K, copper loss when warm 33.0 W",
      "117 V at no load, 115 V at full load", "regulation 1.55 %", "efficiency 95.8 %"}},
};

// The worked example with the default construction, to the figures of the
// independent model: the windings over their enamel with the former, the
// layer paper and the tape, the wire to buy with its leads and spare, and the
// estimates with the copper as warm as the rise makes it.
TEST(SheetText, WorkedExampleHoldsTheFiguresOfTheIndependentModel) {
  const std::string text = SheetTextOf(kWorkedExample);
  EXPECT_EQ(text, WorkedExampleSheet());
  const std::string ei54 = BlockOf(text, "EI 54");
  for (const char* figure :
       {"outline 54 x 45 mm", "centre leg a 18 mm", "b 40.07 mm (b/a 2.226)",
        "Fill: area 0.8008, build 7.845 mm of the window width g 9 mm (build fill 0.8717): fits",
        "1230 turns of 0.21 mm wire (nearest AWG 32, 0.2019 mm)",
        "0.250 mm overall, 100 turns a layer on 25 mm, 13 layers, build 3.849 mm",
        "75 turns of 0.8 mm wire (nearest AWG 20, 0.8118 mm)",
        "0.882 mm overall, 28 turns a layer on 25 mm, 3 layers, build 2.747 mm",
        "82.36 \u03A9 at 20 \u00B0C", "0.4018 \u03A9 at 20 \u00B0C",
        "0.21 mm copper wire, grade 2, 0.250 mm overall: 174.16 m, 53.63 g",
        "0.8 mm copper wire, grade 2, 0.882 mm overall: 12.720 m, 56.84 g",
        "Primary (inner), 230 V and 0.12725 A: 1230 turns",
        "Secondary (outer), 12 V and 2 A: 75 turns",
        "Test values: S1-F1 82.36 \u03A9, S2-F2 0.4018 \u03A9 at 20 \u00B0C",
        "no-load output 14.0 V (estimated) at S2-F2 with 230 V on S1-F1"}) {
    EXPECT_TRUE(Holds(ei54, figure)) << figure;
  }
  const std::string m42 = BlockOf(text, "M 42");
  for (const char* figure :
       {"outline 42 x 42 mm", "b 60.11 mm (b/a 5.009)", "(build fill 0.8051): fits",
        "112 turns a layer on 28 mm, 11 layers, build 3.249 mm",
        "31 turns a layer on 28 mm, 3 layers, build 2.747 mm", "98.40 \u03A9", "0.4643 \u03A9",
        ": 207.98 m, ", ": 14.634 m, "}) {
    EXPECT_TRUE(Holds(m42, figure)) << figure;
  }
  for (const ShownEstimates& shown : {kShownEstimates.at(0), kShownEstimates.at(1)}) {
    const std::string block = BlockOf(text, shown.lamination);
    for (const std::string& piece : shown.pieces) {
      EXPECT_TRUE(Holds(block, piece)) << shown.lamination << ": " << piece;
    }
  }
  EXPECT_TRUE(text.starts_with("Winding Sheet\n" + kWorkedExampleInputsLine));
  EXPECT_FALSE(Holds(text, "not fit"));
}

// The construction and every assumption, in the sheet itself; "ambient",
// "cm²" and the line that the sheet certifies no insulation.
TEST(SheetText, StatesTheConstructionAndEveryAssumption) {
  const std::string text = SheetTextOf(kWorkedExample);
  for (const std::string& piece : std::vector<std::string>{
           ("Construction: former 1 mm, margin 0 mm, layer insulation 0.05 mm, winding insulation "
            "0.15 mm, wrap 0.1 mm;\n  the windings one over the other\n"),
           "grade 2 enamel, counted at its largest overall diameter",
           "strands\n  side by side for wire thicker than 2.09 mm",
           "leads of 0.2 m at each end and 5 % spare",
           "copper at 20 \u00B0C of 0.017241 \u03A9 mm\u00B2/m and 8.89 g/cm\u00B3",
           "laminations 0.5 mm thick", "at an iron fill factor of 0.9",
           "M530-50A steel at 1.2 T, 20 \u00B0C ambient, natural cooling",
           "winding resistance only, with the copper as warm as the rise makes it",
           "Estimated, to 3 significant digits", std::string(kNotCertifiedLine) + "\n"}) {
    EXPECT_TRUE(Holds(text, piece)) << piece;
  }
  EXPECT_FALSE(Holds(text, "around,"));
  EXPECT_FALSE(Holds(text, "cm2"));
  const DesignRecord shown = ShownDesign(kWorkedExample);
  const std::string split =
      SheetText(DesignInputsOf(shown), WindingSheetFigures(shown, {2, 0.5, 0, 0.3, 0.125, true}));
  EXPECT_TRUE(Holds(split,
                    "Construction: former 2 mm, margin 0.5 mm, layer insulation 0 mm, winding "
                    "insulation 0.3 mm, wrap 0.125 mm;\n  the windings side by side in chambers"));
}

// The steps in winding order, numbered, every winding started at the same
// flange and finished where its layers end: at the other after an odd number.
TEST(SheetText, TheStepsGoInWindingOrder) {
  const std::string ei54 = BlockOf(SheetTextOf(kWorkedExample), "EI 54");
  const std::vector<std::string> steps = {
      ("  Winding, every winding the same way round (clockwise seen from flange A):\n"
       "    1. Former: a bobbin with walls of 1 mm on the centre leg (18 x 40.07 mm)\n"),
      ("    2. Primary, 1230 turns: start lead S1 at flange A; 13 layers of 100 turns, the last of "
       "30;\n       0.05 mm paper after each layer but the last; finish lead F1 at flange B\n"),
      "    3. Between the windings: 0.15 mm of insulating tape over the whole width\n",
      ("    4. Secondary, 75 turns: start lead S2 at flange A; 3 layers of 28 turns, the last of "
       "19;\n       0.05 mm paper after each layer but the last; finish lead F2 at flange B\n"),
      "    5. Wrap: 0.1 mm of insulating tape around the outside\n",
      "    6. Laminations: 73 E and 73 I, interleaved\n"};
  std::size_t at = 0;
  for (const std::string& step : steps) {
    const std::size_t found = ei54.find(step, at);
    ASSERT_NE(found, std::string::npos) << step;
    at = found + step.size();
  }
  // An even number of layers ends at the start; an M core is stacked from both sides.
  const std::string m42 = BlockOf(SheetTextOf(kWorkedExample), "M 42");
  EXPECT_TRUE(Holds(m42,
                    "6. Laminations: 109 laminations, each pushed in from the side "
                    "opposite the one before\n"));
  const DesignRecord shown = ShownDesign(kWorkedExample);
  const std::string ei30 = SheetText(DesignInputsOf(shown), {{*CoreFiguresFor(shown, "EI 30")}});
  EXPECT_TRUE(Holds(ei30,
                    "24 layers of 52 turns, the last of 34;\n       0.05 mm paper after "
                    "each layer but the last; finish lead F1 at flange A\n"));
}

// Split: each winding in its chamber, between the flanges and the middle
// wall; with margins, and without a former.
TEST(SheetText, StepsFollowTheConstruction) {
  const DesignRecord shown = ShownDesign(kWorkedExample);
  const Construction split{1, 1.5, 0.05, 0.15, 0.1, true};
  const std::string ei66 =
      SheetText(DesignInputsOf(shown), {{*CoreFiguresFor(shown, "EI 66", split)}, split});
  for (const char* piece :
       {"Primary (chamber 1), 230 V", "Secondary (chamber 2), 12 V",
        ("1. Former: a bobbin of 2 chambers with walls of 1 mm on the centre leg (22 x 32.79 mm),\n"
         "       chamber 1 from flange A to the middle wall, chamber 2 from the middle wall to "
         "flange B;\n       every winding 1.5 mm clear of its chamber's walls\n"),
        "2. Primary, 1230 turns: start lead S1 at flange A; 26 layers of 48 turns",
        "finish lead F1 at flange A\n", "3. Secondary, 75 turns: start lead S2 at the middle wall;",
        "finish lead F2 at the middle wall\n", "4. Wrap: 0.1 mm",
        "a bobbin for EI 66 of 2 chambers", "(build fill 0.8043): fits", "12.6 V at full load"}) {
    EXPECT_TRUE(Holds(ei66, piece)) << piece;
  }
  EXPECT_FALSE(Holds(ei66, "Between the windings"));
  const Construction bare{0, 0, 0, 0, 0, false};
  const std::string ei54 =
      SheetText(DesignInputsOf(shown), {{*CoreFiguresFor(shown, "EI 54", bare)}, bare});
  for (const char* piece : {"1. No former: wind on a mandrel of the centre leg (18 x 40.07 mm)\n",
                            "start lead S1 at end A; 12 layers of 108 turns",
                            "3. Between the windings: no insulation\n",
                            "5. No wrap around the outside\n", "12.6 V at full load"}) {
    EXPECT_TRUE(Holds(ei54, piece)) << piece;
  }
  EXPECT_FALSE(Holds(ei54, "paper"));
  EXPECT_FALSE(Holds(ei54, "bobbin"));
  EXPECT_FALSE(Holds(ei54, "tape"));
}

// Every figure of every lamination is in that lamination's block, written as
// its field writes it; a flag in words.
TEST(SheetText, HoldsEveryFigureAsItsFieldWritesIt) {
  for (const BoxTexts& texts : {kWorkedExample, BoxTexts{"12", "3", "18", "50"}}) {
    const DesignRecord shown = ShownDesign(texts);
    const SheetFigures sheet = WindingSheetFigures(shown);
    const std::string text = SheetText(DesignInputsOf(shown), sheet);
    for (const CoreFigures& core : sheet.cores) {
      const std::string block = BlockOf(text, core.name);
      ASSERT_FALSE(block.empty()) << core.name;
      const auto holds = [&](const SheetField& field, std::optional<double> value) {
        // Flags in words (below), the wire to buy by its diameter (its own test).
        if (!value || field.writing.style == FigureStyle::Flag ||
            &field == &sheet_field::kBuyLength || &field == &sheet_field::kBuyMass) {
          return;
        }
        const std::string figure = FigureText(field, *value);
        const std::string withUnit = FieldText(field, *value);
        EXPECT_TRUE(Holds(block, withUnit) || Holds(block, figure))
            << core.name << ": " << field.key << " " << withUnit;
      };
      VisitLaminationFields(core, holds);
      for (const WindingFigures& w : core.windings) VisitWindingFields(w, holds);
      VisitTotalFields(core, holds);
      VisitEstimateFields(core, holds);
      EXPECT_EQ(Holds(block, "): fits\n"), core.fits) << core.name;
      EXPECT_EQ(Holds(block, "Bobbins are seldom made for such a stack"), !core.stackUsual)
          << core.name;
    }
  }
}

// What to buy: the wire by its diameter, the windings of one diameter
// together, with its leads and spare; the laminations; the insulation.
TEST(SheetText, TheBuyListGroupsTheWireByItsDiameter) {
  const DesignRecord shown = ShownDesign({"230", "115", "18", "60"});
  const CoreFigures core = *CoreFiguresFor(shown, "EI 150");
  ASSERT_EQ(core.windings[0].wireMm, core.windings[1].wireMm);
  const std::string text = SheetText(DesignInputsOf(shown), {{core}});
  const std::string wire =
      "    2 mm copper wire, grade 2, 2.120 mm overall: " +
      FieldText(sheet_field::kBuyLength, core.windings[0].buyM + core.windings[1].buyM) + ", " +
      FieldText(sheet_field::kBuyMass, core.windings[0].buyG + core.windings[1].buyG) + "\n";
  EXPECT_TRUE(Holds(text, "  To buy (wire with its leads and spare):\n" + wire)) << wire;
  EXPECT_TRUE(Holds(text, ": 256.19 m, "));
  for (const char* piece :
       {"    EI 150 laminations, 0.5 mm: 224 E and 224 I\n",
        "    a bobbin for EI 150 and a 124.41 mm stack, with walls of 1 mm\n",
        "    layer paper, 0.05 mm\n",
        "    insulating tape for 0.15 mm between the windings and 0.1 mm around the outside\n",
        "128 turns of 2 strands of 2 mm wire", "65 turns of 4 strands of 2 mm wire",
        "each 2.120 mm overall, 17 turns a layer on 73 mm, 8 layers",
        "each 2.120 mm overall, 8 turns a layer on 73 mm, 9 layers",
        "the 4 strands side by side as one wire;"}) {
    EXPECT_TRUE(Holds(text, piece)) << piece;
  }
}

// The sheet of each lamination of the model's cases alone, chosen or
// proposed: one block with its estimates, to three significant digits,
// beside the design's own assumptions.
TEST(SheetText, ALaminationAloneHasItsOwnBlockAndEstimates) {
  ASSERT_EQ(kShownEstimates.size(), kIndependentEstimates.size());
  for (std::size_t i = 0; i < kIndependentEstimates.size(); ++i) {
    const EstimatedLamination& c = kIndependentEstimates[i];
    ASSERT_EQ(std::string(kShownEstimates[i].lamination), c.lamination);
    const DesignRecord shown = ShownDesign(c.design);
    const std::string text =
        SheetText(DesignInputsOf(shown), SheetFigures{{*CoreFiguresFor(shown, c.lamination)}});
    // The heading lines, then one block.
    EXPECT_EQ(text.find("\n\n"), text.rfind("\n\n")) << c.lamination;
    EXPECT_TRUE(Holds(text, "\n" + std::string(c.lamination) + "\n")) << c.lamination;
    for (const std::string& piece : kShownEstimates[i].pieces) {
      EXPECT_TRUE(Holds(text, piece)) << c.lamination << ": " << piece;
    }
  }
  // For a design no lamination holds, EI 150 does not fit, and says by how
  // much; the design's voltage drop, held in a double from a single, at a
  // single's precision.
  const DesignRecord shown = ShownDesign({"230", "115", "18", "60"});
  const std::string text =
      SheetText(DesignInputsOf(shown), SheetFigures{{*CoreFiguresFor(shown, "EI 150")}});
  for (const char* piece :
       {("Fill: area 1.9762, build 38.040 mm of the window width g 25 mm (build fill 1.5216): "
         "does not fit\n"),
        "    by its build: 13.040 mm more than the window width g\n",
        "    by its area: the windings need 97.6 % more than e x g\n",
        "the design's voltage drop 1.965 %", "(the design's 95.1 %)"}) {
    EXPECT_TRUE(Holds(text, piece)) << piece;
  }
  EXPECT_FALSE(Holds(text, "1.96500000357628"));
}

TEST(SheetText, SaysHowFarTheAreaOrTheBuildIsTooLarge) {
  // 110 V, 3 V, 18 A on EI 60: the area is too small, the build fits.
  const DesignRecord areaOnly = ShownDesign({"110", "3", "18", "50"});
  const CoreFigures ei60 = *CoreFiguresFor(areaOnly, "EI 60");
  ASSERT_TRUE(TooLargeByArea(ei60));
  ASSERT_FALSE(TooLargeByBuild(ei60));
  const std::string area = SheetText(DesignInputsOf(areaOnly), {{ei60}});
  EXPECT_TRUE(Holds(area,
                    "): does not fit\n    by its area: the windings need 32.4 % more than "
                    "e x g\n"));
  EXPECT_FALSE(Holds(area, "by its build"));
  // 110 V, 6 V, 5 A: the proposal EI 54 has the window area but not the
  // build, and the sheet of the proposals says that no EI lamination fits.
  const std::string proposals = SheetTextOf({"110", "6", "5", "50"});
  const std::string ei54 = BlockOf(proposals, "EI 54");
  EXPECT_TRUE(Holds(ei54,
                    "(build fill 1.0313): does not fit\n    by its build: 0.281 mm more "
                    "than the window width g\n"));
  EXPECT_FALSE(Holds(ei54, "by its area"));
  EXPECT_TRUE(Holds(proposals,
                    "\nNo EI lamination among the proposals fits: EI 54 does not, "
                    "built as this construction says.\n"));
  EXPECT_FALSE(Holds(proposals, "No M lamination"));
}

// Not one turn on the leg the construction leaves: no room, and no steps.
TEST(SheetText, SaysWhenAWindingHasNoRoom) {
  const DesignRecord shown = ShownDesign(kWorkedExample);
  const Construction thick{5, 2.5, 0.05, 0.15, 0.1, false};
  const std::string text =
      SheetText(DesignInputsOf(shown), {{*CoreFiguresFor(shown, "EI 30", thick)}, thick});
  EXPECT_TRUE(Holds(text,
                    "    no room for Primary (inner): the construction leaves it no leg\n"
                    "    no room for Secondary (outer): the construction leaves it no leg\n"));
  EXPECT_TRUE(Holds(text,
                    "  With no room for a winding there are no steps, buy list or "
                    "estimates\n"));
  EXPECT_FALSE(Holds(text, "Winding,"));
  EXPECT_FALSE(Holds(text, "Estimated iron"));
  const Construction narrow{1, 6.4, 0.05, 0.15, 0.1, false};
  EXPECT_TRUE(
      Holds(SheetText(DesignInputsOf(shown), {{*CoreFiguresFor(shown, "EI 30", narrow)}, narrow}),
            "no room for Secondary (outer): not one turn of 0.882 mm fits its 0.2 mm of leg\n"));
}

// A stack the bobbin makers seldom make: which way to go.
TEST(SheetText, SaysWhichWayToGoForAnUnusualStack) {
  const std::string text = SheetTextOf(kWorkedExample);
  EXPECT_TRUE(Holds(BlockOf(text, "M 42"),
                    "  Bobbins are seldom made for such a stack (b/a above "
                    "2.5): a larger lamination takes a shorter one\n"));
  EXPECT_FALSE(Holds(BlockOf(text, "EI 54"), "seldom"));
  const DesignRecord shown = ShownDesign(kWorkedExample);
  EXPECT_TRUE(Holds(SheetText(DesignInputsOf(shown), {{*CoreFiguresFor(shown, "EI 150")}}),
                    "(b/a below 0.8): a smaller lamination takes a deeper one\n"));
}

TEST(SheetText, OneLayerIsALayer) {
  const DesignRecord shown = ShownDesign(kWorkedExample);
  const std::string text = SheetText(DesignInputsOf(shown), {{*CoreFiguresFor(shown, "EI 150")}});
  EXPECT_TRUE(Holds(text, "82 turns a layer on 73 mm, 1 layer, build 0.882 mm"));
  EXPECT_TRUE(Holds(text, "start lead S2 at flange A; 1 layer of 75 turns;\n"));
  EXPECT_FALSE(Holds(text, "1 layers"));
}

TEST(SheetText, ANoneFitsProposalHasNoBlock) {
  const std::string text = SheetTextOf({"230", "36", "10", "50"});
  EXPECT_TRUE(Holds(text, "\nEI 150\n"));
  EXPECT_FALSE(Holds(text, "\nM "));
  EXPECT_FALSE(Holds(text, "None Fits"));
  EXPECT_TRUE(Holds(text, "\nNo M lamination of the tables has the window area they need.\n"));
}

TEST(SheetText, SaysWhenNoLaminationFits) {
  const std::string text = SheetTextOf({"110", "48", "12", "50"});
  EXPECT_TRUE(Holds(text, "\n" + std::string(kNoCoreFitsLine) + "\n"));
  EXPECT_FALSE(Holds(text, "Windings together"));
  EXPECT_FALSE(Holds(text, "No EI lamination"));
}

// 3 V at 18 A: thick secondary wire, counted over its enamel, whose 13 turns
// fit M 55 with room to spare.
TEST(SheetText, ThickWireCountedOverItsEnamelFits) {
  const std::string m55 = BlockOf(SheetTextOf({"12", "3", "18", "50"}), "M 55");
  ASSERT_FALSE(m55.empty());
  EXPECT_TRUE(Holds(m55, "): fits\n"));
  EXPECT_FALSE(Holds(m55, "not fit"));
}

// The rectangles of a drawing that show part.
std::vector<DrawnRect> RectsOf(const Drawing& drawing, Part part) {
  // Keeps the order in which the rectangles were drawn. The callers rely on it: of a pair, index 0
  // is in the left window and index 1 in the right one.
  std::vector<DrawnRect> rects;
  std::copy_if(drawing.rects.begin(), drawing.rects.end(), std::back_inserter(rects),
               [part](const DrawnRect& r) { return r.part == part; });
  return rects;
}

// A band's rectangle in the left window (drawn first) and the right one.
struct BandPair {
  DrawnRect left;
  DrawnRect right;
};
BandPair PairOf(const std::vector<DrawnRect>& rects, std::size_t pair) {
  return {rects.at(2 * pair), rects.at(2 * pair + 1)};
}

// Where a band from `from` to `to` mm out from the leg, `top` to `bottom` mm
// down the window, lies in both windows at scale s.
void ExpectBand(const BandPair& band, const DrawnRect& leftWindow, const DrawnRect& rightWindow,
                double g, double s, double from, double to, double top, double bottom) {
  EXPECT_NEAR(band.left.x + band.left.width, leftWindow.x + (g - from) * s, 1e-9);
  EXPECT_NEAR(band.left.width, (to - from) * s, 1e-9);
  EXPECT_NEAR(band.right.x, rightWindow.x + from * s, 1e-9);
  EXPECT_NEAR(band.right.width, (to - from) * s, 1e-9);
  for (const DrawnRect& r : {band.left, band.right}) {
    EXPECT_NEAR(r.y, leftWindow.y + top * s, 1e-9);
    EXPECT_NEAR(r.height, (bottom - top) * s, 1e-9);
  }
}

// At 1:1 and at 1:2, every shape of the lamination at its scale: the former
// with its flanges, the windings between the margins, the tape between them
// and the wrap.
TEST(SheetDrawing, OutlineWindowsAndBandsAreToScale) {
  const Construction c{1, 0.5, 0.05, 0.15, 0.1, false};
  const SheetFigures sheet = WindingSheetFigures(ShownDesign(kWorkedExample), c);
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
      const double g = core.windowWidthMm;
      const double e = core.windowHeightMm;
      EXPECT_DOUBLE_EQ(windows[0].x, left + a / 2);
      EXPECT_DOUBLE_EQ(windows[1].x, left + core.outlineWidthMm * s / 2 + a / 2);
      EXPECT_DOUBLE_EQ(windows[0].width, g * s);
      EXPECT_DOUBLE_EQ(windows[0].height, e * s);
      EXPECT_DOUBLE_EQ(windows[0].y, outline[0].y + a / 2);
      // The primary from the former, the tape, the secondary, the wrap.
      const WindingFigures& p = core.windings[0];
      const WindingFigures& q = core.windings[1];
      const std::vector<DrawnRect> primary = RectsOf(drawing, Part::Primary);
      const std::vector<DrawnRect> secondary = RectsOf(drawing, Part::Secondary);
      ASSERT_EQ(primary.size(), 2u);
      ASSERT_EQ(secondary.size(), 2u);
      ExpectBand(PairOf(primary, 0), windows[0], windows[1], g, s, 1, 1 + p.buildMm, 1.5, e - 1.5);
      const double r2 = 1 + p.buildMm + 0.15;
      ExpectBand(PairOf(secondary, 0), windows[0], windows[1], g, s, r2, r2 + q.buildMm, 1.5,
                 e - 1.5);
      const std::vector<DrawnRect> tape = RectsOf(drawing, Part::Insulation);
      ASSERT_EQ(tape.size(), 2u);
      ExpectBand(PairOf(tape, 0), windows[0], windows[1], g, s, 1 + p.buildMm, r2, 1, e - 1);
      const std::vector<DrawnRect> wrap = RectsOf(drawing, Part::Wrap);
      ASSERT_EQ(wrap.size(), 2u);
      ExpectBand(PairOf(wrap, 0), windows[0], windows[1], g, s, core.buildMm - 0.1, core.buildMm, 1,
                 e - 1);
      // The wall on the leg, and the flanges out to the build.
      const std::vector<DrawnRect> former = RectsOf(drawing, Part::Former);
      ASSERT_EQ(former.size(), 6u);
      ExpectBand(PairOf(former, 0), windows[0], windows[1], g, s, 0, 1, 0, e);
      ExpectBand(PairOf(former, 1), windows[0], windows[1], g, s, 1, core.buildMm, 0, 1);
      ExpectBand(PairOf(former, 2), windows[0], windows[1], g, s, 1, core.buildMm, e - 1, e);
      EXPECT_TRUE(RectsOf(drawing, Part::Overflow).empty());
      EXPECT_EQ(primary[0].fill, Ink::Primary);
      EXPECT_EQ(secondary[0].fill, Ink::Secondary);
      EXPECT_EQ(former[0].fill, Ink::Former);
      EXPECT_EQ(tape[0].fill, Ink::Insulation);
      EXPECT_GE(drawing.widthMm, left + core.outlineWidthMm * s);
    }
  }
}

// Split: the chambers side by side along the leg, each winding from the
// former between its margins, the walls between the chambers as thick as
// the former, no tape between the windings.
TEST(SheetDrawing, ASplitBobbinHasItsChambersSideBySide) {
  const Construction c{1, 1.5, 0.05, 0.15, 0.1, true};
  const CoreFigures core = *CoreFiguresFor(ShownDesign(kWorkedExample), "EI 66", c);
  const Drawing drawing = CoreDrawing(core, c);
  const std::vector<DrawnRect> windows = RectsOf(drawing, Part::Window);
  const double g = core.windowWidthMm;
  const double e = core.windowHeightMm;
  ASSERT_EQ(e, 33);
  ExpectBand(PairOf(RectsOf(drawing, Part::Primary), 0), windows[0], windows[1], g, 1, 1,
             1 + core.windings[0].buildMm, 2.5, 14.5);
  ExpectBand(PairOf(RectsOf(drawing, Part::Secondary), 0), windows[0], windows[1], g, 1, 1,
             1 + core.windings[1].buildMm, 18.5, 30.5);
  const std::vector<DrawnRect> former = RectsOf(drawing, Part::Former);
  ASSERT_EQ(former.size(), 8u);
  ExpectBand(PairOf(former, 3), windows[0], windows[1], g, 1, 1, core.buildMm, 16, 17);
  EXPECT_TRUE(RectsOf(drawing, Part::Insulation).empty());
  EXPECT_EQ(RectsOf(drawing, Part::Wrap).size(), 2u);
}

// On the bare leg with nothing else, only the windings, over the whole
// window height.
TEST(SheetDrawing, WithoutAFormerOrInsulationOnlyTheWindings) {
  const Construction bare{0, 0, 0, 0, 0, false};
  const CoreFigures core = *CoreFiguresFor(ShownDesign(kWorkedExample), "EI 54", bare);
  const Drawing drawing = CoreDrawing(core, bare);
  for (const Part part : {Part::Former, Part::Insulation, Part::Wrap}) {
    EXPECT_TRUE(RectsOf(drawing, part).empty());
  }
  const std::vector<DrawnRect> windows = RectsOf(drawing, Part::Window);
  ExpectBand(PairOf(RectsOf(drawing, Part::Primary), 0), windows[0], windows[1], 9, 1, 0,
             core.windings[0].buildMm, 0, 27);
}

// Compares the whole label, not a part of it, and returns the first match. The pointer refers into
// the drawing, which must outlive it.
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
    const Drawing drawing = CoreDrawing(core, {}, denominator);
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
  const Drawing full = CoreDrawing(core, {}, 1);
  const Drawing half = CoreDrawing(core, {}, 2);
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
  const Drawing legend = CoreLegend(core, {});
  const Drawing shapes = CoreShapes(core, {}, 2);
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

std::vector<std::string> TextsOf(const Drawing& drawing) {
  std::vector<std::string> texts;
  for (const DrawnText& t : drawing.texts) texts.emplace_back(t.text.View());
  return texts;
}

// Each drawn lamination's legend says what the transformer will weigh, how
// warm it gets and what it gives at full load, as estimates to three
// digits, and what each colour shows, from the leg outwards.
TEST(SheetDrawing, TheLegendSaysTheEstimatesAndEachPart) {
  const std::vector<Drawing> drawings =
      SheetDrawings(WindingSheetFigures(ShownDesign(kWorkedExample)));
  ASSERT_EQ(drawings.size(), 2u);
  const std::vector<std::string> ei54 = TextsOf(drawings[0]);
  const std::vector<std::string> legend(ei54.end() - 9, ei54.end());
  EXPECT_EQ(legend,
            (std::vector<std::string>{
                "stack b 40.07 mm, b/a 2.226", "area fill 0.8008, build fill 0.8717",
                "estimated mass 640 g, rise 26.1 K", "estimated full-load output 12.5 V",
                "former 1 mm", "primary, 1230 turns, h1 3.849 mm", "between the windings 0.15 mm",
                "secondary, 75 turns, h2 2.747 mm", "wrap 0.1 mm"}));
  for (const char* label : {"estimated mass 628 g, rise 27.9 K",
                            "estimated full-load output 12.2 V", "a 12 mm", "e 30 mm", "g 9 mm"}) {
    EXPECT_NE(TextNamed(drawings[1], label), nullptr) << label;
  }
  const std::vector<DrawnRect> swatches = RectsOf(drawings[0], Part::Legend);
  ASSERT_EQ(swatches.size(), 5u);
  EXPECT_EQ(swatches[0].fill, Ink::Former);
  EXPECT_EQ(swatches[1].fill, Ink::Primary);
  EXPECT_EQ(swatches[2].fill, Ink::Insulation);
  EXPECT_EQ(swatches[3].fill, Ink::Secondary);
  EXPECT_EQ(swatches[4].fill, Ink::Insulation);
  // Split, with margins: the walls and the margins, no tape between.
  const Construction split{1, 1.5, 0.05, 0.15, 0.1, true};
  const Drawing ei66 =
      CoreDrawing(*CoreFiguresFor(ShownDesign(kWorkedExample), "EI 66", split), split);
  EXPECT_NE(TextNamed(ei66, "former and walls 1 mm"), nullptr);
  EXPECT_NE(TextNamed(ei66, "margins 1.5 mm at each winding's ends"), nullptr);
  EXPECT_EQ(TextNamed(ei66, "between the windings 0.15 mm"), nullptr);
}

// A seam is a horizontal line across the full width, strictly between the top and bottom edges, so
// the outline's own edges do not count. The ends are compared exactly, which requires the seam to
// be drawn from the same x and width as the outline.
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

// 230 V, 115 V, 18 A on EI 150: the build is 13 mm more than the window
// width; what lies beyond it is drawn as overflow, and the flanges stop at it.
TEST(SheetDrawing, WindingsBeyondTheWindowWidthAreDrawnAsOverflow) {
  const CoreFigures core = *CoreFiguresFor(ShownDesign({"230", "115", "18", "60"}), "EI 150");
  ASSERT_GT(core.buildFill, 1);
  const Drawing drawing = CoreDrawing(core, {});
  const std::vector<DrawnRect> overflow = RectsOf(drawing, Part::Overflow);
  const DrawnRect window = RectsOf(drawing, Part::Window)[0];
  const DrawnRect outline = RectsOf(drawing, Part::Outline)[0];
  // The secondary's part beyond, and the wrap, in both windows.
  ASSERT_EQ(overflow.size(), 4u);
  double beyond = 0;
  for (const DrawnRect& r : overflow) {
    EXPECT_EQ(r.fill, Ink::Overflow);
    EXPECT_GE(r.x, outline.x);
    if (r.x < window.x) beyond += r.width;
  }
  EXPECT_NEAR(beyond, core.buildMm - core.windowWidthMm, 1e-9);
  EXPECT_NEAR(overflow[0].x + overflow[0].width, window.x, 1e-9);
  for (const Part part : {Part::Secondary, Part::Former}) {
    for (const DrawnRect& band : RectsOf(drawing, part)) {
      EXPECT_GE(band.x, window.x - 1e-9);
    }
  }
  EXPECT_NE(TextNamed(drawing, "beyond the window width"), nullptr);
  EXPECT_NE(TextNamed(drawing, "does not fit: area and build fill above 1"), nullptr);
}

TEST(SheetDrawing, ThePartsDifferInGreyscale) {
  const auto grey = [](Ink ink) {
    const InkColour c = ColourOf(ink);
    return 0.299 * c.red + 0.587 * c.green + 0.114 * c.blue;
  };
  EXPECT_GT(grey(Ink::Secondary) - grey(Ink::Primary), 80);
  EXPECT_GT(grey(Ink::Window) - grey(Ink::Secondary), 30);
  EXPECT_GT(grey(Ink::Former) - grey(Ink::Primary), 25);
  EXPECT_GT(grey(Ink::Insulation) - grey(Ink::Former), 25);
  EXPECT_GT(grey(Ink::Secondary) - grey(Ink::Insulation), 20);
}

// How many rectangles a band from `from` to `to` mm out from the centre leg
// draws, in both windows: inside the window width, and beyond it up to the
// outline.
std::pair<std::size_t, std::size_t> BandRects(const CoreFigures& core, double from, double to) {
  const double g = core.windowWidthMm;
  // The distance from the centre leg to the outline: the window plus the outer leg. On EI 54 that
  // is 9 + 9 = 18 mm, so a band from 7 to 11 would give rectangles inside and beyond, and one from
  // 19 to 21 none at all.
  const double leg = core.centreLegMm / 2 + g;
  // Both ends are limited before the subtraction, so even an infinite build gives a finite result
  // rather than infinity minus infinity.
  const bool inside = std::min(to, g) - std::min(from, g) > 0;
  const bool beyond = std::clamp(to, g, leg) - std::clamp(from, g, leg) > 0;
  return {inside ? 2 : 0, beyond ? 2 : 0};
}

void ExpectEveryShapeAndLabel(const CoreFigures& core, const Drawing& drawing) {
  using namespace sheet_field;
  const Construction c;
  const WindingFigures& p = core.windings[0];
  const WindingFigures& q = core.windings[1];
  const bool room = HasRoom(p) && HasRoom(q);
  const auto [primary, primaryBeyond] = BandRects(core, p.distanceMm, p.distanceMm + p.buildMm);
  const auto [tape, tapeBeyond] = BandRects(core, p.distanceMm + p.buildMm, q.distanceMm);
  const auto [secondary, secondaryBeyond] = BandRects(core, q.distanceMm, q.distanceMm + q.buildMm);
  const auto [wrap, wrapBeyond] = BandRects(core, core.buildMm - c.wrap, core.buildMm);
  const bool overflow = TooLargeByBuild(core);
  EXPECT_EQ(RectsOf(drawing, Part::Outline).size(), 1u);
  EXPECT_EQ(RectsOf(drawing, Part::Window).size(), 2u);
  EXPECT_EQ(RectsOf(drawing, Part::Former).size(), 6u);
  EXPECT_EQ(RectsOf(drawing, Part::Primary).size(), primary);
  EXPECT_EQ(RectsOf(drawing, Part::Insulation).size(), tape);
  EXPECT_EQ(RectsOf(drawing, Part::Secondary).size(), secondary);
  EXPECT_EQ(RectsOf(drawing, Part::Wrap).size(), wrap);
  EXPECT_EQ(RectsOf(drawing, Part::Overflow).size(),
            primaryBeyond + tapeBeyond + secondaryBeyond + wrapBeyond);
  EXPECT_EQ(RectsOf(drawing, Part::Legend).size(), overflow ? 6u : 5u);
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
  if (!room) {
    expected.emplace_back("does not fit: no room for a winding");
  } else if (TooLargeByArea(core)) {
    expected.emplace_back(TooLargeByBuild(core) ? "does not fit: area and build fill above 1"
                                                : "does not fit: area fill above 1");
  } else if (TooLargeByBuild(core)) {
    expected.emplace_back("does not fit: build fill above 1");
  }
  if (room) {
    expected.push_back("estimated mass " + FieldText(kMass, e.massG) + ", rise " +
                       FieldText(kRise, e.riseK));
    expected.push_back("estimated full-load output " + FieldText(kFullLoad, e.fullLoadV));
  }
  expected.emplace_back("former 1 mm");
  expected.push_back("primary, " + FieldText(kTurns, p.turns) + ", h1 " +
                     FieldText(kBuild, p.buildMm));
  expected.emplace_back("between the windings 0.15 mm");
  expected.push_back("secondary, " + FieldText(kTurns, q.turns) + ", h2 " +
                     FieldText(kBuild, q.buildMm));
  expected.emplace_back("wrap 0.1 mm");
  if (overflow) expected.emplace_back("beyond the window width");
  EXPECT_EQ(TextsOf(drawing), expected);
  for (const DrawnText& t : drawing.texts) {
    EXPECT_GE(t.x, 0) << t.text.View();
    EXPECT_LE(t.x, drawing.widthMm) << t.text.View();
    EXPECT_GE(t.y, 0) << t.text.View();
    EXPECT_LE(t.y, drawing.heightMm) << t.text.View();
    EXPECT_LE(t.text.View().size(), 56u) << t.text.View();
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
        ExpectEveryShapeAndLabel(core, CoreDrawing(core, {}, denominator));
      }
    }
  }
}

// The drawings in mm; the sheet's text as the description, and its head,
// the inputs, the construction and the assumptions, as text under them.
TEST(SheetSvg, IsAnSvgDocumentInMillimetres) {
  const DesignRecord shown = ShownDesign(kWorkedExample);
  const SheetFigures sheet = WindingSheetFigures(shown);
  const std::vector<Drawing> drawings = SheetDrawings(sheet);
  const std::string text = SheetText(DesignInputsOf(shown), sheet);
  const std::string svg = SheetSvg(drawings, text);
  EXPECT_TRUE(svg.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\""));
  EXPECT_TRUE(Holds(svg, "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\""));
  const std::size_t width = svg.find(" width=\"") + 8;
  const double widthMm = std::stod(svg.substr(width, svg.find("mm\"", width) - width));
  EXPECT_GE(widthMm, drawings[0].widthMm + drawings[1].widthMm);
  EXPECT_TRUE(Holds(svg, " viewBox=\"0 0 " + TrimmedDecimals(widthMm, 5) + " "));
  EXPECT_TRUE(Holds(svg, "<rect class=\"outline\" x=\"16\" y=\"18\" width=\"54\" height=\"45\""));
  EXPECT_TRUE(Holds(svg, ">Scale 1:1</text>"));
  EXPECT_TRUE(Holds(svg, "<desc>Winding Sheet\nU1= 230 [V]  U2= 12 [V]  I2= 2 [A]  f= 50 [Hz]\n"));
  EXPECT_TRUE(Holds(svg, "1230 turns of 0.21 mm wire"));
  EXPECT_TRUE(Holds(svg, "(the design&apos;s 82 %)") || Holds(svg, "(the design's 82 %)"));
  for (const std::string& line :
       {std::string(">U1= 230 [V]  U2= 12 [V]  I2= 2 [A]  f= 50 [Hz]</text>"),
        std::string(" xml:space=\"preserve\">  the windings one over the other</text>"),
        ">" + std::string(kNotCertifiedLine) + "</text>"}) {
    EXPECT_TRUE(Holds(svg, line)) << line;
  }
  EXPECT_TRUE(svg.ends_with("</svg>\n"));
}

TEST(SheetSvg, SaysSoWhenNoLaminationFits) {
  const DesignRecord shown = ShownDesign({"110", "48", "12", "50"});
  const std::string svg =
      SheetSvg({}, SheetText(DesignInputsOf(shown), WindingSheetFigures(shown)));
  EXPECT_TRUE(Holds(svg, ">" + std::string(kNoCoreFitsLine) + "</text>"));
  EXPECT_TRUE(Holds(svg, ">U1= 110 [V]  U2= 48 [V]  I2= 12 [A]  f= 50 [Hz]</text>"));
  EXPECT_TRUE(Holds(svg, " viewBox=\"0 0 "));
}

}  // namespace
}  // namespace korvane::testing
