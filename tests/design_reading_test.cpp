#include "window/design_reading.h"

#include <clocale>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "test_support.h"
#include "tests/support/typed_designs.h"
#include "window/design_text.h"
#include "worked_example.h"

namespace korvane::testing {
namespace {

std::string DesignTextOf(const DesignSession& session) {
  return DesignText(DesignInputsOf(session.record),
                    [&session](int labelNumber) { return session.Caption(labelNumber); });
}

std::vector<std::string> ResultLinesOf(const DesignSession& session) {
  return LinesOf(ResultLines([&session](int labelNumber) { return session.Caption(labelNumber); }));
}

// Saves the design these texts give as Save Design As does, opens the text
// again as if its numbers were typed, and checks that the boxes read the same
// four numbers and the panel shows the same lines.
void ExpectSameDesignAgain(const BoxTexts& typed) {
  DesignSession saved;
  saved.Calculate(typed[0], typed[1], typed[2], typed[3]);
  ASSERT_TRUE(saved.window.ResultsVisible())
      << typed[0] << " " << typed[1] << " " << typed[2] << " " << typed[3];
  const DesignReading reading = ReadDesignText(DesignTextOf(saved));
  ASSERT_TRUE(reading.design.has_value()) << reading.refusal;
  const BoxTexts& texts = reading.design->texts;
  DesignSession opened;
  opened.Calculate(texts[0], texts[1], texts[2], texts[3]);
  const std::string what = typed[0] + " " + typed[1] + " " + typed[2] + " " + typed[3];
  EXPECT_EQ(RecordSnapshot(opened.record), RecordSnapshot(saved.record)) << what;
  EXPECT_EQ(opened.window.Captions(), saved.window.Captions()) << what;
  EXPECT_EQ(FirstDifferentLine(reading.design->resultLines, ResultLinesOf(opened)), std::nullopt)
      << what;
  EXPECT_EQ(DesignTextOf(opened), DesignTextOf(saved)) << what;
}

TEST(ReadDesignText, TheWorkedExampleGivesItsFourTextsAndItsLines) {
  const DesignReading reading = ReadDesignText(kWorkedExampleInputsLine + WorkedExampleLines());
  ASSERT_TRUE(reading.design.has_value()) << reading.refusal;
  EXPECT_EQ(reading.design->texts, kWorkedExample);
  EXPECT_EQ(reading.design->resultLines, LinesOf(WorkedExampleLines()));
  EXPECT_EQ(reading.design->resultLines.size(), ResultLabels.size());
}

// Awkward numbers come back as the same numbers: many digits, exponents, the
// bounds of the checks, units typed after them, a comma in a comma locale.
TEST(ReadDesignText, SaveThenOpenGivesTheSameDesign) {
  for (const BoxTexts& typed :
       {kWorkedExample, BoxTexts{"0.1234567890123456789", "1.0000000000000002", "10", "50"},
        BoxTexts{"230.000000000000001", "12.345678901234567", "2", "59.9"},
        BoxTexts{"1.2345678901234567E+30", "1E+2", "0.125", "6E+1"},
        BoxTexts{"230", "5", "1", "50"},       // 5 VA, the least
        BoxTexts{"230", "3500", "1", "60"},    // 3500 VA, the most
        BoxTexts{"230", "194.4", "18", "50"},  // 18 A, the most
        BoxTexts{"230 V", "2.5E1", "1,5", "&H3C"},
        BoxTexts{"  230", "12\t", "2", "50.00000000001"}}) {
    ExpectSameDesignAgain(typed);
  }
}

TEST(ReadDesignText, ACommaLocaleChangesNothing) {
  // The test switches the locale on its one thread, where nothing else reads it.
  // NOLINTBEGIN(concurrency-mt-unsafe)
  const char* before = std::setlocale(LC_ALL, nullptr);
  const std::string kept = before != nullptr ? before : "C";
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no de_DE.UTF-8 locale";
  ExpectSameDesignAgain({"230", "12", "1,5", "50"});
  ExpectSameDesignAgain({"0.1234567890123456789", "12", "2", "50.123456789"});
  std::setlocale(LC_ALL, kept.c_str());
  // NOLINTEND(concurrency-mt-unsafe)
}

// Numbers of every size and digit count, as a person might type them.
TEST(ReadDesignText, TenThousandTypedDesignsComeBackTheSame) {
  TypedDesigns typed(20270104);
  int opened = 0;
  for (int i = 0; i < 10000; ++i) {
    const BoxTexts texts = typed.Next();
    DesignSession check;
    check.Calculate(texts[0], texts[1], texts[2], texts[3]);
    if (!check.window.ResultsVisible()) continue;
    ExpectSameDesignAgain(texts);
    if (::testing::Test::HasFailure()) return;
    ++opened;
  }
  EXPECT_GT(opened, 9000);
}

struct RefusedText {
  const char* name;
  std::string text;
  std::string reason;
};

void PrintTo(const RefusedText& c, std::ostream* out) { *out << c.name; }

class Refused : public ::testing::TestWithParam<RefusedText> {};

TEST_P(Refused, SaysWhy) {
  const DesignReading reading = ReadDesignText(GetParam().text);
  EXPECT_FALSE(reading.design.has_value());
  EXPECT_EQ(reading.refusal, GetParam().reason);
}

const std::string kNoInputsLine =
    "it holds no inputs line (\"U1= ... [V]  U2= ... [V]  I2= ... [A]  f= ... [Hz]\")";

INSTANTIATE_TEST_SUITE_P(
    Texts, Refused,
    ::testing::Values(
        RefusedText{"empty", "", kNoInputsLine},
        RefusedText{"lines_only", WorkedExampleLines(), kNoInputsLine},
        RefusedText{"one_blank_between", "U1= 230 [V] U2= 12 [V]  I2= 2 [A]  f= 50 [Hz]\n",
                    kNoInputsLine},
        RefusedText{"no_number", "U1= [V]  U2= 12 [V]  I2= 2 [A]  f= 50 [Hz]\n", kNoInputsLine},
        RefusedText{"no_unit", "U1= 230 [V]  U2= 12 [V]  I2= 2 [A]  f= 50\n", kNoInputsLine},
        RefusedText{"nul", kWorkedExampleInputsLine + std::string(1, '\0'),
                    "it holds a NUL byte: it is not text"},
        RefusedText{"latin1", "U1= 230 [V]  U2= 12 [V]  I2= 2 [A]  f= 50 [Hz]\n\xE9t\xE9\n",
                    "byte 48 is not UTF-8: it is not text"},
        RefusedText{"cut_sequence", "\xE2\x82", "byte 1 is not UTF-8: it is not text"},
        RefusedText{"too_large", std::string(kLargestDesignFileBytes + 1, 'x'),
                    "it is larger than 64 KiB, which no saved design is"}),
    [](const auto& info) { return std::string(info.param.name); });

// Lines a person wrote around the design, a file saved on another system,
// and numbers the window will refuse: the reader takes what the line holds.
TEST(ReadDesignText, FindsTheInputsLineWhereverItStands) {
  const DesignReading reading = ReadDesignText(
      "My transformer\r\nU1=-5 [V]  U2= 1E+30 [V]  I2= abc [A]  f= 50 [Hz]\r\n"
      "U1= 230 [V]\r\n");
  ASSERT_TRUE(reading.design.has_value()) << reading.refusal;
  EXPECT_EQ(reading.design->texts, (BoxTexts{"-5", "1E+30", "abc", "50"}));
  EXPECT_EQ(reading.design->resultLines, std::vector<std::string>{"U1= 230 [V]"});
  EXPECT_TRUE(
      ReadDesignText(std::string(kLargestDesignFileBytes - 60, '\n') + kWorkedExampleInputsLine)
          .design.has_value());
}

TEST(FirstDifferentLine, NamesTheFirstLineThatDiffersOrIsMissing) {
  const std::vector<std::string> now{"a", "b", "c"};
  EXPECT_EQ(FirstDifferentLine(now, now), std::nullopt);
  const std::optional<DifferentLine> edited = FirstDifferentLine({"a", "B", "c"}, now);
  ASSERT_TRUE(edited.has_value());
  EXPECT_EQ(edited->number, 2u);
  EXPECT_EQ(edited->saved, "B");
  EXPECT_EQ(edited->now, "b");
  const std::optional<DifferentLine> shorter = FirstDifferentLine({"a", "b"}, now);
  ASSERT_TRUE(shorter.has_value());
  EXPECT_EQ(shorter->number, 3u);
  EXPECT_EQ(shorter->saved, "");
  const std::optional<DifferentLine> longer = FirstDifferentLine({"a", "b", "c", "d"}, now);
  ASSERT_TRUE(longer.has_value());
  EXPECT_EQ(longer->number, 4u);
  EXPECT_EQ(longer->now, "");
}

}  // namespace
}  // namespace korvane::testing
