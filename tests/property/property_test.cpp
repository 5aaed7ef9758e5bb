// Seeded random sessions and texts through the design core. Every run draws
// the same cases, so a failure is reproduced by running the test again.

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/property/command_invariants.h"
#include "tests/property/reading_invariants.h"
#include "tests/property/session_invariants.h"

namespace korvane::invariants {
namespace {

// Tests add a small offset to it where they want a different stream of cases.
constexpr std::uint64_t kSeed = 20240611;

// Makes the random inputs for the tests below. Inputs gives the four box texts of one calculation,
// AnyText a single text for the number reader and AnyDouble a value for the round trip. The
// private makers supply the plausible, extreme and broken pieces that these mix.
class TextMaker {
 public:
  explicit TextMaker(std::uint64_t seed) : random_(seed) {}

  bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }
  // Gives 0 to n - 1, so n must be at least 1.
  int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

  // A number between lo and hi, spread evenly over the orders of magnitude.
  double Between(double lo, double hi) {
    // Draws evenly between the logarithms, so 1 to 10 is as likely as 1000 to 10000. Both bounds
    // must be above zero.
    return std::exp(std::uniform_real_distribution<double>(std::log(lo), std::log(hi))(random_));
  }

  std::string Decimal(double value) {
    char buffer[64];
    auto format = Chance(0.3) ? std::chars_format::scientific : std::chars_format::fixed;
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value, format, Below(8)).ptr;
    return std::string(buffer, end);
  }

  // Mostly what a person would type into each box, with junk, bounds and
  // texts from the edges of the reading rule mixed in.
  BoxTexts Inputs() {
    // Each text is then spoiled on its own, and the steps can add up: an edge text may also get a
    // minus and blanks. Blanks come last, so they can land before or after the minus.
    BoxTexts texts = Chance(0.6) ? Acceptable() : Wild();
    for (std::string& text : texts) {
      if (Chance(0.1)) text = Edge();
      if (Chance(0.05)) text = "-" + text;
      if (Chance(0.05)) text = Blanked(text);
    }
    return texts;
  }

  std::string AnyText() {
    switch (Below(5)) {
      case 0:
        return Edge();
      case 1:
        return Blanked(Decimal(Between(1e-9, 1e9)));
      case 2:
        return Decimal(std::bit_cast<double>(Bits()));
      case 3:
        return WholeInBase();
      default:
        return Junk();
    }
  }

  // Random bits can also give an infinity or a NaN, which CheckRoundTrip passes over.
  double AnyDouble() {
    if (Chance(0.5)) return std::bit_cast<double>(Bits());
    return (Chance(0.5) ? -1 : 1) * Between(1e-300, 1e300);
  }

 private:
  // Inside every limit of the checks, before the texts are spoiled.
  BoxTexts Acceptable() {
    // Draws the current and the power and derives the voltage, so that the product stays within
    // its range: a power of 100 at a current of 2 gives a voltage of 50. Decimal may still round a
    // value across a limit, as 0.04 written with no decimals becomes 0.
    double current = Between(0.01, 18.0);
    double power = Between(5.0, 3500.0);
    return {Decimal(Between(1.0, 1e5)), Decimal(power / current), Decimal(current),
            Decimal(Between(50.0, 60.0))};
  }

  // Ranges reach well past those of Acceptable, so the checks often fail. For the last box, only
  // about 4 in 100 draws fall between 50 and 60.
  BoxTexts Wild() {
    double u2 = Between(1e-3, 1e4);
    double power = Between(1e-3, 1e5);
    return {Decimal(Between(1e-6, 1e9)), Decimal(u2), Decimal(power / u2),
            Decimal(Between(1.0, 100.0))};
  }

  std::uint64_t Bits() { return std::uniform_int_distribution<std::uint64_t>()(random_); }

  // Holds texts on and just past a bound, such as 18 and 18.000001, values too large or too small
  // for a double, and malformed or partly readable numbers.
  std::string Edge() {
    // clang-format off
    static const std::vector<std::string> edges{
        "", "0", "5", "10", "0.5", "1", "4.99", "18", "18.000001", "50", "60", "49.999999", "60.000001",
        "350", "3000", "3000.5", "3500", "3500.0001", "230", "12", "2", "1E-7", "1E300", "1E-300", "1E400",
        "-1E400", "1E-400", "abc", "1,5", "2.5E1", "230V", "&H1F", "&O17", "&HFFFFFFFFFFFFFFFFFFFF", "&H",
        ".", ".5", "-0", "1E", "1E+", "inf", "nan", "0x10", "1D3", "1 2", "\t7\n", "+", "--1", "1..2",
        "100000", "0.0001", "3.4E38", "3.5E38", "1.7976931348623157E308"};
    // clang-format on
    return edges[Below(static_cast<int>(edges.size()))];
  }

  // Long enough, often, that the whole number needs rounding to fit a double.
  std::string WholeInBase() {
    // The length runs from 0 to 39, so a bare prefix without digits occurs too. 39 hexadecimal
    // digits are 156 bits, far more than the 53 a double keeps. Octal picks from the first 8
    // characters of the digit string.
    bool hex = Chance(0.5);
    std::string text = hex ? (Chance(0.5) ? "&H" : "&h") : (Chance(0.5) ? "&O" : "&o");
    for (int length = Below(40); length > 0; --length)
      text.push_back("0123456789abcdefABCDEF"[Below(hex ? 22 : 8)]);
    return text;
  }

  std::string Junk() {
    // The last two bytes form one UTF-8 character but are drawn separately, so broken UTF-8 comes
    // up as well.
    static constexpr std::string_view kAlphabet = "0123456789+-.eEdD&HhOo, \t\n\rxX\xc3\xa9";
    std::string junk;
    for (int length = Below(12); length > 0; --length)
      junk.push_back(kAlphabet[Below(kAlphabet.size())]);
    return junk;
  }

  std::string Blanked(std::string text) {
    static constexpr std::string_view kBlanks = " \t\n\r";
    // Puts in one to three blanks at any gap, also between digits. The + 1 counts the gap after
    // the last character and keeps Below valid for an empty text.
    for (int count = 1 + Below(3); count > 0; --count) {
      text.insert(static_cast<std::size_t>(Below(static_cast<int>(text.size()) + 1)), 1,
                  kBlanks[Below(4)]);
    }
    return text;
  }

  // The one source of randomness: adding, removing or reordering a draw changes each case after
  // it. The distributions are not fixed by the standard, so another standard library may draw
  // other cases.
  std::mt19937_64 random_;
};

std::string Described(const BoxTexts& texts) {
  std::string described = "Calculate";
  for (const std::string& text : texts) described += " [" + text + "]";
  return described;
}

// Runs 3000 sessions of 1 to 8 commands, each with a fresh CheckedSession whose calls return the
// invariants they found broken. About 15 commands in 100 are New and the rest Calculate, so state
// carried over from earlier commands is tested too.
TEST(SessionProperty, EveryCommandOfRandomSessionsKeepsTheInvariants) {
  TextMaker maker(kSeed);
  int passes = 0;
  int validPasses = 0;
  for (int session = 0; session < 3000; ++session) {
    CheckedSession checked;
    std::vector<std::string> history;
    for (int command = 1 + maker.Below(8); command > 0; --command) {
      std::vector<std::string> broken;
      if (maker.Chance(0.15)) {
        history.push_back("New");
        broken = checked.New();
      } else {
        BoxTexts texts = maker.Inputs();
        history.push_back(Described(texts));
        broken = checked.Calculate(texts);
        ++passes;
        validPasses += checked.Record().InputsValid ? 1 : 0;
      }
      // FAIL leaves the test at the first broken command, with the session's commands so far as
      // the trail to repeat it.
      if (!broken.empty()) {
        std::string trail;
        for (const std::string& step : history) trail += "\n  " + step;
        std::string what;
        for (const std::string& violation : broken) what += "\n  " + violation;
        FAIL() << "session " << session << ":" << trail << "\nbroke:" << what;
      }
    }
  }
  // Both sides of the checks must be well exercised for the invariants to mean much.
  EXPECT_GT(validPasses, passes / 4);
  // With 10000 passes, between 2501 and 7499 must be valid. A change to the odds or ranges in
  // TextMaker can break this without a fault in the design code.
  EXPECT_LT(validPasses, passes * 3 / 4);
}

TEST(ReadingProperty, TextsReadByTheRuleWhateverTheBlanks) {
  TextMaker maker(kSeed + 1);
  for (int i = 0; i < 5000; ++i) {
    std::string text = maker.AnyText();
    if (Failure failure = CheckReading(text)) FAIL() << *failure;
  }
}

TEST(ReadingProperty, SeventeenDigitTextReadsBackExactly) {
  TextMaker maker(kSeed + 2);
  // Both zeros, the smallest subnormals, the smallest normal and the largest double, which random
  // draws would hardly hit.
  for (double value : {0.0, -0.0, 5e-324, -5e-324, 2.2250738585072014e-308, 1.7976931348623157e308,
                       0.1, 49.999998}) {
    if (Failure failure = CheckRoundTrip(value)) FAIL() << *failure;
  }
  for (int i = 0; i < 5000; ++i) {
    if (Failure failure = CheckRoundTrip(maker.AnyDouble())) FAIL() << *failure;
  }
}

// Session lines made by changing, adding and dropping bytes of commands, from
// an alphabet of the bytes that matter to JSON.
TEST(CommandReadingProperty, ChangedCommandsReadAsTheirJsonDocuments) {
  const std::vector<std::string> seeds = {
      R"(["230","12","2","50"])",
      R"("new")",
      R"(["\u00e9","\ud83d\ude00","1e3","&H10"])",
      R"({"a":[1,-2.5e3,true,false,null]})",
      "[\"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\"]",
      "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[\"a\"]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]",
  };
  // The bytes from 0x7f up include UTF-8 lead and continuation bytes, so changes also break
  // characters apart or make invalid ones.
  const std::string alphabet =
      "[]{}\",:\\/ \t\r0123456789-+.eEuntrfalsbdDcA\x7f\x80\xbf\xc2\xc3\xe0\xed\xef\xf0\xf4\xff";
  TextMaker maker(kSeed);
  for (int i = 0; i < 200'000; ++i) {
    std::string line = seeds[maker.Below(static_cast<int>(seeds.size()))];
    // Counts down to 0 inclusive, so each line gets one to four changes.
    for (int change = maker.Below(4); change >= 0; --change) {
      // May be one past the last byte, which suits an insertion; the other two changes check for
      // it and then do nothing.
      const std::size_t at = maker.Below(static_cast<int>(line.size()) + 1);
      const char byte = alphabet[maker.Below(static_cast<int>(alphabet.size()))];
      switch (maker.Below(3)) {
        case 0:
          line.insert(at, 1, byte);
          break;
        case 1:
          if (at < line.size()) line[at] = byte;
          break;
        default:
          if (at < line.size()) line.erase(at, 1);
      }
    }
    const Failure failure = CheckCommandReading(line, /*nestingLimit=*/32);
    ASSERT_FALSE(failure) << *failure;
  }
}

}  // namespace
}  // namespace korvane::invariants
