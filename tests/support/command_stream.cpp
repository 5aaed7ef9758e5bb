#include "tests/support/command_stream.h"

#include <array>
#include <random>
#include <string_view>

#include <nlohmann/json.hpp>

namespace korvane::testing {
namespace {

// Draws from a seeded generator with its own arithmetic, so that a seed gives
// the same stream whatever the standard library's distributions do.
class Draw {
 public:
  explicit Draw(std::uint64_t seed) : engine_(seed) {}

  // A whole number in [low, high].
  std::int64_t Between(std::int64_t low, std::int64_t high) {
    return low + static_cast<std::int64_t>(engine_() % static_cast<std::uint64_t>(high - low + 1));
  }
  bool OneIn(std::int64_t n) { return Between(1, n) == 1; }
  template <typename Item, std::size_t N>
  const Item& Of(const std::array<Item, N>& items) {
    return items[static_cast<std::size_t>(Between(0, N - 1))];
  }

 private:
  std::mt19937_64 engine_;
};

// tenths / 10 as a user types it: "230", "12.5".
std::string Decimal(std::int64_t tenths) {
  std::string text = std::to_string(tenths / 10);
  if (tenths % 10 != 0) {
    // Appended piece by piece: GCC 12 takes "." + a string for an overlapping copy (-Wrestrict).
    text += '.';
    text += std::to_string(tenths % 10);
  }
  return text;
}

// The ways a number is typed into a box, most often plainly.
std::string Typed(Draw& draw, std::int64_t tenths, std::string_view unit) {
  switch (draw.Between(0, 9)) {
    case 0:
      return " " + Decimal(tenths) + " " + std::string(unit);
    case 1:
      return Decimal(tenths) + std::string(unit);
    case 2:
      return tenths % 10 == 0 ? std::to_string(tenths / 10) + "E0" : Decimal(tenths);
    default:
      return Decimal(tenths);
  }
}

std::string CalculateLine(const std::array<std::string, 4>& texts) {
  return nlohmann::json(texts).dump();
}

// Four texts whose design passes every check: a mains voltage, an output
// between 5 VA and 3500 VA with at most 18 A, 50 Hz to 60 Hz.
std::string ValidDesign(Draw& draw) {
  static constexpr std::array<std::int64_t, 8> kMains{1100, 1150, 1200, 1270,
                                                      2200, 2300, 2400, 4000};
  const std::int64_t u1 = draw.OneIn(4) ? draw.Between(500, 4500) : draw.Of(kMains);
  const std::int64_t u2 = draw.Between(30, 600);  // 3 V to 60 V
  const std::int64_t maxCurrent = std::min<std::int64_t>(180, std::int64_t{35000} * 10 / u2);
  const std::int64_t minCurrent = std::int64_t{50} * 10 / u2 + 1;
  const std::int64_t i2 = draw.Between(minCurrent, std::max(minCurrent, maxCurrent));
  static constexpr std::array<std::int64_t, 3> kFrequencies{500, 500, 600};
  const std::int64_t f = draw.OneIn(5) ? draw.Between(500, 600) : draw.Of(kFrequencies);
  return CalculateLine(
      {Typed(draw, u1, "V"), Typed(draw, u2, "V"), Typed(draw, i2, "A"), Typed(draw, f, "Hz")});
}

// Four texts that one of the input checks refuses.
std::string FailingCheck(Draw& draw) {
  static constexpr std::array<std::array<const char*, 4>, 12> kFailures{{
      {"230", "350", "11", "50"},  // more than 3500 VA
      {"230", "1", "2", "50"},     // less than 5 VA
      {"230", "12", "2", "70"},    // frequency above 60 Hz
      {"230", "12", "2", "40"},    // below 50 Hz
      {"230", "5", "19", "50"},    // more than 18 A
      {"-230", "12", "2", "50"},   // negative
      {"", "", "", ""},            // nothing typed
      {"230", "", "2", "50"},
      {"abc", "12", "2", "50"},    // not a number
      {"1E400", "12", "2", "50"},  // too large to read
      {"1E308", "12", "2", "50"},  // too large to show
      {"0", "12", "2", "50"},
  }};
  const auto& texts = draw.Of(kFailures);
  return CalculateLine({texts[0], texts[1], texts[2], texts[3]});
}

// Texts that reach the reply only through its escapes: quotes, backslashes,
// control characters, and letters beyond ASCII.
std::string EscapedTexts(Draw& draw) {
  static constexpr std::array<const char*, 8> kTexts{
      "230\t",          "12 \"V\"",        "2\\A", "50\nHz", "\xC3\xA9t\xC3\xA9", "\x01\x1F",
      "\xE2\x82\xAC 5", "\xF0\x9F\x98\x80"};
  return CalculateLine({draw.Of(kTexts), "12", "2", draw.Of(kTexts)});
}

std::string RefusedLine(Draw& draw) {
  static constexpr std::array<const char*, 10> kRefused{
      "not json", R"(["230","12","2"])",       R"([230,12,2,50])",           R"({"command":"new"})",
      R"("old")", R"(["230","12","2","50")",   R"([["230"],"12","2","50"])", "[]",
      "null",     R"(["230","12","2","50"] x)"};
  return draw.Of(kRefused);
}

}  // namespace

std::vector<std::string> CommandStream(std::size_t count, std::uint64_t seed) {
  Draw draw(seed);
  std::vector<std::string> lines;
  lines.reserve(count);
  while (lines.size() < count) {
    const std::int64_t roll = draw.Between(1, 100);
    if (roll <= 72) {
      lines.push_back(ValidDesign(draw));
    } else if (roll <= 84) {
      lines.push_back(FailingCheck(draw));
    } else if (roll <= 92) {
      lines.push_back("\"new\"");
    } else if (roll <= 96) {
      lines.push_back(EscapedTexts(draw));
    } else {
      lines.push_back(RefusedLine(draw));
    }
  }
  return lines;
}

}  // namespace korvane::testing
