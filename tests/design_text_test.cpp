/*
 * Checks the text of a saved design: one line with the four inputs, followed by the result lines.
 * Designs are calculated in a session, then the inputs are taken from its record and the results
 * from the window's captions. The parameterized cases look at the inputs line alone, where the
 * digits written must read back as the number the record holds.
 */
#include "window/design_text.h"

#include <string>

#include <gtest/gtest.h>

#include "test_support.h"
#include "worked_example.h"

namespace korvane::testing {
namespace {

std::string DesignTextOf(const DesignSession& session) {
  // DesignText asks for captions by label number through this callback, which refers to the
  // session and so must not outlive it.
  return DesignText(DesignInputsOf(session.record),
                    [&session](int labelNumber) { return session.Caption(labelNumber); });
}

TEST(DesignText, WorkedExampleIsTheInputsThenWhatKorvaneCalcPrints) {
  DesignSession session;
  session.Calculate("230", "12", "2", "50");
  EXPECT_EQ(DesignTextOf(session), kWorkedExampleInputsLine + WorkedExampleLines());
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct InputsLineCase {
  const char* name;
  BoxTexts typed;
  std::string line;
};

// GoogleTest finds this by argument lookup and prints the case's name instead of its raw bytes.
void PrintTo(const InputsLineCase& c, std::ostream* out) { *out << c.name; }

class InputsLine : public ::testing::TestWithParam<InputsLineCase> {};

// The line holds the numbers as the boxes were read, not the texts typed:
// each as the captions write it where that reads back as the same number of
// the same kind (the frequency is a single: 7 digits), else with the digits
// of its shortest form.
TEST_P(InputsLine, ShowsTheValuesRead) {
  const InputsLineCase& c = GetParam();
  DesignSession session;
  session.Calculate(c.typed[0], c.typed[1], c.typed[2], c.typed[3]);
  // A refused input would leave nothing meaningful to compare, so the test stops here.
  ASSERT_TRUE(session.record.InputsValid);
  // The fixture class hides the function of the same name, hence the qualified call.
  EXPECT_EQ(korvane::InputsLine(DesignInputsOf(session.record)), c.line);
}

// "1,5" reads as 1 because reading stops at the comma, and &H3C is hexadecimal, 3 * 16 + 12 = 60.
// As a single, 50.123456789 needs eight digits, 50.123455, since seven would read back as another
// number, while 59.99999 fits in seven.
INSTANTIATE_TEST_SUITE_P(
    Cases, InputsLine,
    ::testing::Values(
        InputsLineCase{"worked_example",
                       {"230", "12", "2", "50"},
                       "U1= 230 [V]  U2= 12 [V]  I2= 2 [A]  f= 50 [Hz]"},
        InputsLineCase{"units_and_notations",
                       {"230 V", "2.5E1", "1,5", "&H3C"},
                       "U1= 230 [V]  U2= 25 [V]  I2= 1 [A]  f= 60 [Hz]"},
        InputsLineCase{"many_digits",
                       {"0.3333333333333333", "12", "2", "50.123456789"},
                       "U1= 0.3333333333333333 [V]  U2= 12 [V]  I2= 2 [A]  f= 50.123455 [Hz]"},
        InputsLineCase{"fifteen_digits_stay",
                       {"230.123456789012", "12", "2", "59.99999"},
                       "U1= 230.123456789012 [V]  U2= 12 [V]  I2= 2 [A]  f= 59.99999 [Hz]"},
        InputsLineCase{"shortest_form",
                       {"0.1234567890123456789", "1.0000000000000002", "10", "50"},
                       "U1= 0.12345678901234568 [V]  U2= 1.0000000000000002 [V]  "
                       "I2= 10 [A]  f= 50 [Hz]"},
        InputsLineCase{"exponents",
                       {"1.2345678901234567E+30", "1.0000000000000001E+2", "1.25E-1", "6E+1"},
                       "U1= 1.2345678901234567E+30 [V]  U2= 100.00000000000001 [V]  "
                       "I2= 0.125 [A]  f= 60 [Hz]"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korvane::testing
