/*
 * Checks the file name made from a design's four inputs, the laminations on its sheet and an
 * extension. A table of cases fixes the exact name for ordinary, extreme, non-finite and empty
 * inputs, and each name must also be portable. A second test takes the laminations from the
 * choices of a real design and works out the expected name by a simple rule of its own.
 */
#include "window/sheet_file_name.h"

#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "test_support.h"
#include "window/sheet_choice.h"

namespace korvane::testing {
namespace {

// Only the names are set, so the expected file names rest on them and on no other figure of a
// core.
SheetFigures SheetOf(std::vector<std::string_view> laminations) {
  SheetFigures sheet;
  for (const std::string_view name : laminations) {
    CoreFigures core;
    core.name = name;
    sheet.cores.push_back(core);
  }
  return sheet;
}

// The frequency is a float while the other inputs are Numbers. It must be written with a float's
// digits: 59.9f gives 59.9, not the longer 59.9000015 that its value as a double would show.
const DesignInputs kWorkedInputs{Number::Whole(230), Number::Whole(12), Number::Whole(2), 50.0f};

struct NameCase {
  const char* why;
  DesignInputs inputs;
  std::vector<std::string_view> laminations;
  const char* extension;
  const char* name;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// NameCase; without it a failing case is printed as raw bytes.
void PrintTo(const NameCase& c, std::ostream* out) { *out << c.why; }

constexpr double kLargest = std::numeric_limits<double>::max();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// A hyphen separates the parts and a minus sign is kept, so -5 V after the first part reads
// "korvane--5V". The plus of an exponent is dropped, so 1E+30 becomes 1E30.
const NameCase kNameCases[] = {
    {"one lamination", kWorkedInputs, {"EI 54"}, "pdf", "korvane-230V-12V-2A-50Hz-EI54.pdf"},
    {"the proposals, both",
     kWorkedInputs,
     {"EI 54", "M 42"},
     "svg",
     "korvane-230V-12V-2A-50Hz-EI54-M42.svg"},
    {"a name with a blank and a comma",
     kWorkedInputs,
     {"M 102 a,b"},
     "pdf",
     "korvane-230V-12V-2A-50Hz-M102ab.pdf"},
    {"no lamination", kWorkedInputs, {}, "pdf", "korvane-230V-12V-2A-50Hz.pdf"},
    {"decimals and a single",
     {Number::Double(230.5), Number::Whole(12), Number::Double(0.25), 59.9f},
     {"EI 66"},
     "pdf",
     "korvane-230.5V-12V-0.25A-59.9Hz-EI66.pdf"},
    {"a positive exponent loses its plus",
     {Number::Double(1e30), Number::Double(1.5e-7), Number::Whole(2), 50.0f},
     {"EI 54"},
     "pdf",
     "korvane-1E30V-1.5E-07V-2A-50Hz-EI54.pdf"},
    {"minus signs",
     {Number::Whole(-5), Number::Double(-0.5), Number::Whole(-2), -50.0f},
     {"EI 30"},
     "svg",
     "korvane--5V--0.5V--2A--50Hz-EI30.svg"},
    {"the largest numbers",
     {Number::Double(-kLargest), Number::Double(kLargest), Number::Double(-4.9e-324),
      -std::numeric_limits<float>::max()},
     {"EI 54", "M 42"},
     "pdf",
     "korvane--1.79769313486232E308V-1.79769313486232E308V--4.94065645841247E-324A-"
     "-3.402823E38Hz-EI54-M42.pdf"},
    {"not finite",
     {Number::Double(kInfinity), Number::Double(-kInfinity), Number::Double(std::nan("")),
      static_cast<float>(kInfinity)},
     {"EI 54"},
     "pdf",
     "korvane-InfinityV--InfinityV-NaNA-InfinityHz-EI54.pdf"},
    {"empty cells count as 0",
     {Number(), Number(), Number(), 0.0f},
     {},
     "pdf",
     "korvane-0V-0V-0A-0Hz.pdf"},
};

class SheetFileNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(SheetFileNames, NameTheDesignInPortableLetters) {
  const NameCase& c = GetParam();
  const std::string name = SheetFileName(c.inputs, SheetOf(c.laminations), c.extension);
  EXPECT_EQ(name, c.name);
  // Common file systems allow 255 bytes for one name. A leading hyphen could be taken for a
  // command option, and a leading dot hides a file on Unix.
  EXPECT_LE(name.size(), 255U);
  EXPECT_NE(name.front(), '-');
  EXPECT_NE(name.front(), '.');
  EXPECT_EQ(name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                   "0123456789._-"),
            std::string::npos)
      << name;
}

INSTANTIATE_TEST_SUITE_P(Cases, SheetFileNames, ::testing::ValuesIn(kNameCases));

// Every lamination of both tables, chosen alone, names the file by its letters and digits.
TEST(SheetFileName, EveryLaminationChosenAloneNamesItsFile) {
  DesignSession session;
  session.Calculate(kWorkedExample[0], kWorkedExample[1], kWorkedExample[2], kWorkedExample[3]);
  for (const SheetChoice& choice : SheetChoices(session.record)) {
    // The entry for the proposals has no lamination of its own and would put two names into the
    // file name.
    if (choice.lamination.empty()) continue;
    std::string expected = "korvane-230V-12V-2A-50Hz-";
    for (const char c : choice.lamination) {
      // Dropping blanks and commas turns "M 102 a,b" into "M102ab".
      if (c != ' ' && c != ',') expected += c;
    }
    EXPECT_EQ(SheetFileName(DesignInputsOf(session.record),
                            SheetFor(session.record, choice.lamination), "pdf"),
              expected + ".pdf");
  }
}

}  // namespace
}  // namespace korvane::testing
