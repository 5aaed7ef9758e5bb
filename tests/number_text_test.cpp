#include <gtest/gtest.h>

#include <ostream>

#include <clocale>
#include <cmath>
#include <string>

#include "test_support.h"
#include "window/number_text.h"

namespace korvane::testing {
namespace {

struct TextCase {
  Number number;
  std::string text;
};

void PrintTo(const TextCase& c, std::ostream* out) { *out << '"' << c.text << '"'; }

class NumberTextCases : public ::testing::TestWithParam<TextCase> {};

TEST_P(NumberTextCases, WriteLikeGeneralFormatWithALeadingBlank) {
  EXPECT_EQ(NumberText(GetParam().number), GetParam().text);
}


INSTANTIATE_TEST_SUITE_P(
    Numbers, NumberTextCases,
    ::testing::Values(
        TextCase{D(230), " 230"}, TextCase{D(12), " 12"}, TextCase{D(-5), "-5"},
        TextCase{W(-5), "-5"}, TextCase{W(20000), " 20000"}, TextCase{Number(), " 0"},
        TextCase{D(0), " 0"}, TextCase{D(-0.0), " 0"}, TextCase{S(-0.0f), " 0"},
        TextCase{D(2.1 * 0.7), " 1.47"}, TextCase{S(1.2f), " 1.2"},
        TextCase{D(static_cast<double>(1.2f)), " 1.20000004768372"}, TextCase{D(0.5), " 0.5"},
        TextCase{D(-0.25), "-0.25"}, TextCase{S(15.133333f), " 15.13333"},
        TextCase{D(1.3 * static_cast<double>(0.4f)), " 0.520000007748604"},
        TextCase{D(0.82 * 100), " 82"}, TextCase{D(0.888 * 100), " 88.8"},
        TextCase{D(1e15), " 1E+15"}, TextCase{D(999999999999999), " 999999999999999"},
        TextCase{D(9999999999999999), " 1E+16"}, TextCase{D(1.5e-5), " 1.5E-05"},
        TextCase{D(0.0001), " 0.0001"}, TextCase{D(0.00012345), " 0.00012345"},
        TextCase{D(-1.5e-300), "-1.5E-300"}, TextCase{D(1.7976931348623157e308), " 1.79769313486232E+308"},
        TextCase{S(1e7f), " 1E+07"}, TextCase{S(9999999.0f), " 9999999"},
        TextCase{S(3.4028235e38f), " 3.402823E+38"}, TextCase{S(0.7990307f), " 0.7990307"},
        TextCase{D(0.1 + 0.2), " 0.3"}, TextCase{D(123456.7890123456), " 123456.789012346"}));

TEST(NumberText, WritesAPointUnderACommaDecimalLocale) {
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
  const std::string text = NumberText(Number::Double(1.5));
  std::setlocale(LC_ALL, previous.c_str());
  EXPECT_EQ(text, " 1.5");
}

}  // namespace
}  // namespace korvane::testing
