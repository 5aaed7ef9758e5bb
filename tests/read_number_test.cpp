/*
 * Holds ReadNumber to exact doubles in three ways: a table of hand-picked texts run through one
 * parameterized body, 200000 drawn decimals compared with std::from_chars, and a reading repeated
 * under a locale whose decimal sign is a comma. No comparison has a tolerance, since a correctly
 * rounded reading has just one right result. The seed of the draws is fixed, so a failing text
 * comes back on the next run.
 */
#include "design/read_number.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <limits>
#include <ostream>
#include <random>
#include <string>

#include <gtest/gtest.h>

namespace korvane {
namespace {

struct ReadCase {
  std::string text;
  double expected;
};

// GoogleTest finds this by argument-dependent lookup when it names a case; the cut at 40 bytes
// matters for the texts with hundreds of digits.
void PrintTo(const ReadCase& c, std::ostream* out) { *out << '"' << c.text.substr(0, 40) << '"'; }

class ReadNumberCases : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadNumberCases, ReadsTheLeadingNumber) {
  const ReadCase& c = GetParam();
  const double value = ReadNumber(c.text);
  EXPECT_EQ(value, c.expected) << '"' << c.text << '"';
  // -0.0 == 0.0 holds, so the comparison above would let "-0" and "-1E-400" come back as negative
  // zero.
  EXPECT_FALSE(std::signbit(value) && value == 0) << "negative zero from \"" << c.text << '"';
}

constexpr double kInf = std::numeric_limits<double>::infinity();

// 9007199254740993 is 2^53 + 1, halfway between two doubles, and goes to the even one below. A 1
// with 400 zeros and E-400 is 1, so the digits must not overflow before the exponent is applied.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadNumberCases,
    ::testing::Values(
        ReadCase{"230", 230}, ReadCase{"", 0}, ReadCase{"abc", 0}, ReadCase{"1 2", 12},
        ReadCase{" \t2\n3\r0 ", 230}, ReadCase{"1,5", 1}, ReadCase{"2.5E1", 25},
        ReadCase{"2.5e-1", 0.25}, ReadCase{"230V", 230}, ReadCase{"230 V", 230},
        ReadCase{"+12", 12}, ReadCase{"-5", -5}, ReadCase{"- 5", -5}, ReadCase{".5", 0.5},
        ReadCase{"5.", 5}, ReadCase{".", 0}, ReadCase{"-", 0}, ReadCase{"+.", 0},
        ReadCase{"1.2.3", 1.2}, ReadCase{"1E", 1}, ReadCase{"1E+", 1}, ReadCase{"1e-x", 1},
        ReadCase{"1E2E3", 100}, ReadCase{"1D2", 1}, ReadCase{"0x10", 0}, ReadCase{"inf", 0},
        ReadCase{"nan", 0}, ReadCase{"-0", 0}, ReadCase{"-0.0E5", 0}, ReadCase{"++1", 0},
        ReadCase{"&H10", 16}, ReadCase{"&hff", 255}, ReadCase{"&H", 0}, ReadCase{"&Hxyz", 0},
        ReadCase{"& H 1 F", 31}, ReadCase{"&O17", 15}, ReadCase{"&o777", 511}, ReadCase{"&O8", 0},
        ReadCase{"&H123456789ABCDEF", 81985529216486895.0},
        ReadCase{"&HFFFFFFFFFFFFFFFFF", 295147905179352825856.0},
        ReadCase{"&O1777777777777777777777", 18446744073709551615.0},
        ReadCase{"&" + std::string(300, 'F'), 0}, ReadCase{"&H" + std::string(300, 'F'), kInf},
        ReadCase{"1E400", kInf}, ReadCase{"-1E400", -kInf}, ReadCase{"1E-400", 0},
        ReadCase{"-1E-400", 0}, ReadCase{"1E99999999999999999999999", kInf},
        ReadCase{"0E99999999999999999999999", 0},
        ReadCase{"0." + std::string(500, '0') + "1E501", 1},
        ReadCase{"1" + std::string(400, '0') + "E-400", 1},
        ReadCase{"4.9406564584124654E-324", 4.9406564584124654E-324},
        ReadCase{"1.7976931348623157E308", 1.7976931348623157E308},
        ReadCase{"1.7976931348623159E308", kInf},
        ReadCase{"0.1000000000000000055511151231257827021181583404541015625", 0.1},
        ReadCase{"9007199254740993", 9007199254740992.0}));

// Drawn decimals, short and long, with and without an exponent: every
// reading must equal the correctly rounded value of the whole text.
TEST(ReadNumber, ReadsDrawnDecimalsAsTheirCorrectlyRoundedValue) {
  std::mt19937_64 engine(17);
  const auto digitsOf = [&engine](std::size_t count) {
    std::string digits;
    for (std::size_t i = 0; i < count; ++i) digits += static_cast<char>('0' + engine() % 10);
    return digits;
  };
  for (int i = 0; i < 200000; ++i) {
    std::string text = digitsOf(engine() % 19);
    if (engine() % 2 == 0) text += '.' + digitsOf(engine() % 19);
    // Tested before the exponent is added, whose own digits would make a text such as "E5" look
    // like a number.
    if (text.find_first_of("0123456789") == std::string::npos) continue;
    // Exponents run from -30 to 30; with at most 18 digits on either side of the point the value
    // stays far inside the range of a double, so from_chars can't report an overflow.
    if (engine() % 3 == 0) text += 'E' + std::to_string(static_cast<int>(engine() % 61) - 30);
    double expected = 0.0;
    const std::string exact = (text[0] == '.' ? "0" : "") + text;
    ASSERT_EQ(std::from_chars(exact.data(), exact.data() + exact.size(), expected).ec, std::errc())
        << exact;
    ASSERT_EQ(ReadNumber(text), expected) << text;
  }
}

TEST(ReadNumber, IgnoresACommaDecimalLocale) {
  // The test switches the locale on its one thread, where nothing else reads it.
  // NOLINTBEGIN(concurrency-mt-unsafe)
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  // A failed setlocale leaves the locale as it was, so the skip has nothing to restore.
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
  const double comma = ReadNumber("3,75");
  const double point = ReadNumber("3.75");
  std::setlocale(LC_ALL, previous.c_str());
  // NOLINTEND(concurrency-mt-unsafe)
  EXPECT_EQ(comma, 3.0);
  EXPECT_EQ(point, 3.75);
}

}  // namespace
}  // namespace korvane
