/*
 * Checks how numbers become text, by fixed pairs, by comparison with std::to_chars, and by single
 * cases for non-finite values, appending, the short form and the locale. The TextOf overloads
 * bring a Number or a plain floating value to NumberText. GeneralFormat builds the expected text
 * for the finite values of the comparison, with 15 significant digits for double and 7 for float.
 * Its random values come from a fixed seed, so a failure can be repeated.
 */
#include "window/number_text.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <clocale>
#include <cmath>
#include <ostream>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "test_support.h"

namespace korvane::testing {
namespace {

std::string TextOf(Number number) { return NumberText(number); }

struct TextCase {
  Number number;
  std::string text;
};

// GoogleTest finds this by argument-dependent lookup and names a failing case by its text instead
// of its raw bytes.
void PrintTo(const TextCase& c, std::ostream* out) { *out << '"' << c.text << '"'; }

class NumberTextCases : public ::testing::TestWithParam<TextCase> {};

// The blank stands where a minus would: 230 gives " 230", -5 gives "-5".
TEST_P(NumberTextCases, WriteLikeGeneralFormatWithALeadingBlank) {
  EXPECT_EQ(TextOf(GetParam().number), GetParam().text);
}

// Many rows sit where the layout turns. 999999999999999 has 15 digits and stays whole, while 1e15
// needs 16 and goes scientific; 0.0001 stays fixed, 1.5e-5 does not. The sum 0.1 + 0.2 is slightly
// above 0.3 in binary and rounds back to it at 15 digits. 1.2f widened to double shows the float's
// error, as 1.20000004768372. Negative zero loses its sign.
INSTANTIATE_TEST_SUITE_P(
    Numbers, NumberTextCases,
    ::testing::Values(TextCase{D(230), " 230"}, TextCase{D(12), " 12"}, TextCase{D(-5), "-5"},
                      TextCase{W(-5), "-5"}, TextCase{W(20000), " 20000"}, TextCase{Number(), " 0"},
                      TextCase{D(0), " 0"}, TextCase{D(-0.0), " 0"}, TextCase{S(-0.0f), " 0"},
                      TextCase{D(2.1 * 0.7), " 1.47"}, TextCase{S(1.2f), " 1.2"},
                      TextCase{D(static_cast<double>(1.2f)), " 1.20000004768372"},
                      TextCase{D(0.5), " 0.5"}, TextCase{D(-0.25), "-0.25"},
                      TextCase{S(15.133333f), " 15.13333"},
                      TextCase{D(1.3 * static_cast<double>(0.4f)), " 0.520000007748604"},
                      TextCase{D(0.82 * 100), " 82"}, TextCase{D(0.888 * 100), " 88.8"},
                      TextCase{D(1e15), " 1E+15"}, TextCase{D(999999999999999), " 999999999999999"},
                      TextCase{D(9999999999999999), " 1E+16"}, TextCase{D(1.5e-5), " 1.5E-05"},
                      TextCase{D(0.0001), " 0.0001"}, TextCase{D(0.00012345), " 0.00012345"},
                      TextCase{D(-1.5e-300), "-1.5E-300"},
                      TextCase{D(1.7976931348623157e308), " 1.79769313486232E+308"},
                      TextCase{S(1e7f), " 1E+07"}, TextCase{S(9999999.0f), " 9999999"},
                      TextCase{S(3.4028235e38f), " 3.402823E+38"},
                      TextCase{S(0.7990307f), " 0.7990307"}, TextCase{D(0.1 + 0.2), " 0.3"},
                      TextCase{D(123456.7890123456), " 123456.789012346"}));

// The library's general format, which NumberText's layout of the scientific
// form must match.
template <typename Floating>
std::string GeneralFormat(Floating value, int significant) {
  char text[64];
  // The sign has its own slot and to_chars gets the absolute value, so it writes no minus itself.
  // Negative zero is not below 0 and gets the blank.
  text[0] = value < 0 ? '-' : ' ';
  // General format goes scientific for an exponent below -4 or not below significant, and drops
  // trailing zeros: 1.5e-5 gives 1.5e-05. Infinities come out as "inf", so this serves finite
  // values alone.
  const auto written = std::to_chars(text + 1, std::end(text), std::fabs(value),
                                     std::chars_format::general, significant);
  std::replace(text + 1, written.ptr, 'e', 'E');
  return std::string(text, written.ptr);
}

// A float or double matches this exactly and is not converted to Number first, so each type's own
// digit count is tested.
template <typename Floating>
std::string TextOf(Floating value) {
  return NumberText(value);
}

// Finite values of every magnitude the panel can show and far beyond, the
// values next to powers of ten, and ties at the last digit kept.
TEST(NumberText, RoundsAsTheGeneralFormatDoes) {
  std::mt19937_64 engine(5);
  for (int i = 0; i < 300000; ++i) {
    // Builds a double from its bits: a biased exponent for 2^-90 to 2^69 and 52 random mantissa
    // bits. This range also lies within float's normal range, so narrowing below neither overflows
    // nor underflows.
    const std::uint64_t bits = ((1023 - 90 + engine() % 160) << 52) | (engine() >> 12);
    auto value = std::bit_cast<double>(bits);
    if (engine() % 2 == 0) value = -value;
    ASSERT_EQ(TextOf(value), GeneralFormat(value, 15)) << value;
    const auto single = static_cast<float>(value);
    ASSERT_EQ(TextOf(single), GeneralFormat(single, 7)) << single;
    // Half way between two texts of 15 and of 7 digits.
    const double tie =
        static_cast<double>(100'000'000'000'000 + engine() % 900'000'000'000'000) + 0.5;
    // The tie has 15 whole digits and .5. It is below 2^50, where doubles lie at most 0.125 apart,
    // so the half is held exactly.
    ASSERT_EQ(TextOf(tie), GeneralFormat(tie, 15)) << tie;
    // Stays below 8,000,000 because floats from 2^23 = 8,388,608 on have no halves.
    const float singleTie = static_cast<float>(1'000'000 + engine() % 7'000'000) + 0.5f;
    ASSERT_EQ(TextOf(singleTie), GeneralFormat(singleTie, 7)) << singleTie;
  }
  // Whole numbers, which are written as integers below 10^15 and 10^7, and
  // those at the bounds.
  for (int i = 0; i < 100000; ++i) {
    // The random shift of 0 to 63 spreads the values over all bit lengths, so short numbers occur
    // as well as those of 20 digits.
    const auto whole = static_cast<double>(engine() >> (engine() % 64));
    for (double value : {whole, -whole}) {
      ASSERT_EQ(TextOf(value), GeneralFormat(value, 15)) << value;
      const auto single = static_cast<float>(value);
      ASSERT_EQ(TextOf(single), GeneralFormat(single, 7)) << single;
    }
  }
  for (double bound : {1e7, 1e15}) {
    // Crosses from 7 to 8 digits and from 15 to 16, where whole numbers change to the scientific
    // form.
    for (int step = -3; step <= 3; ++step) {
      const double value = bound + step;
      ASSERT_EQ(TextOf(value), GeneralFormat(value, 15)) << value;
      const auto single = static_cast<float>(value);
      ASSERT_EQ(TextOf(single), GeneralFormat(single, 7)) << single;
    }
  }
  for (int exponent = -30; exponent <= 30; ++exponent) {
    const double power = std::pow(10.0, exponent);
    // The neighbours of each power test the choice of exponent. The two products lie just below
    // the next power, near half a unit of the 15th or 7th digit, where rounding up would carry
    // into a new exponent.
    for (double value : {power, std::nextafter(power, 0.0), std::nextafter(power, HUGE_VAL),
                         power * 9.999999999999995, power * 9.9999995}) {
      ASSERT_EQ(TextOf(value), GeneralFormat(value, 15)) << value;
      const auto single = static_cast<float>(value);
      ASSERT_EQ(TextOf(single), GeneralFormat(single, 7)) << single;
    }
  }
}

// Also covers whole numbers at the edges: 1e19 is beyond a signed 64-bit integer and goes
// scientific. The literal ending in 993 is 2^53 + 1, which no double holds, so 992 is expected;
// its 16 digits show that Number::Whole is not cut to 15.
TEST(NumberText, WritesWhatIsNotANumber) {
  EXPECT_EQ(TextOf(NAN), " NaN");
  EXPECT_EQ(TextOf(-HUGE_VAL), "-Infinity");
  EXPECT_EQ(TextOf(HUGE_VALF), " Infinity");
  EXPECT_EQ(TextOf(Number::Whole(1e19)), " 1E+19");
  EXPECT_EQ(TextOf(Number::Whole(-9007199254740993.0)), "-9007199254740992");
}

// The text already there must survive, and no separator is added: the second number's minus
// follows the 230 directly.
TEST(NumberText, IsAppendedToTheTextGiven) {
  std::string text = "U1=";
  AppendNumberText(Number::Double(230), text);
  AppendNumberText(-1.5e-5f, text);
  EXPECT_EQ(text, "U1= 230-1.5E-05");
}

// The short form: the panel's layout to fewer digits, with no blank before it.
TEST(NumberText, ShortFormIsThePanelsLayoutToFewerDigits) {
  // The "=" put in first shows both that the text is appended to and that no blank comes before
  // the number.
  const auto shortText = [](double value, int digits) {
    std::string text = "=";
    AppendShortNumberText(value, digits, text);
    return text;
  };
  EXPECT_EQ(shortText(0.12725344644750797, 4), "=0.1273");
  EXPECT_EQ(shortText(230, 4), "=230");
  EXPECT_EQ(shortText(4.6965734108386762e199, 4), "=4.697E+199");
  EXPECT_EQ(shortText(-2.5e-7, 4), "=-2.5E-07");
  // Five whole digits do not fit into four, so the number is rounded and goes scientific.
  EXPECT_EQ(shortText(12346, 4), "=1.235E+04");
  EXPECT_EQ(shortText(0, 4), "=0");
  EXPECT_EQ(shortText(HUGE_VAL, 4), "=Infinity");
  EXPECT_EQ(shortText(-HUGE_VAL, 4), "=-Infinity");
  EXPECT_EQ(shortText(NAN, 4), "=NaN");
  for (const double value : {1229.25586754952, 7.5e-5, 3.14159e20}) {
    // At 15 digits the short form must equal the long one but for the blank. The values are
    // positive, since a minus would take the blank's place.
    EXPECT_EQ(" " + shortText(value, 15).substr(1), TextOf(value)) << value;
  }
}

TEST(NumberText, WritesAPointUnderACommaDecimalLocale) {
  // The test switches the locale on its one thread, where nothing else reads it.
  // NOLINTBEGIN(concurrency-mt-unsafe)
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  // A failed setlocale returns null and changes nothing, so skipping here leaves no locale to
  // restore.
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
  const std::string text = TextOf(Number::Double(1.5));
  // Restored before the check, so a failure cannot leave the comma locale to later tests. The old
  // name was copied into a string because later setlocale calls may overwrite the buffer returned.
  std::setlocale(LC_ALL, previous.c_str());
  // NOLINTEND(concurrency-mt-unsafe)
  EXPECT_EQ(text, " 1.5");
}

}  // namespace
}  // namespace korvane::testing
