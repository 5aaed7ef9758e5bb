/*
 * Reads construction options from the command line, one per call of Take, and words their refusals
 * and the help. A caller moves on by the count Take returns, 0 meaning that the argument is no
 * construction option. A bad option does not end the reading: its arguments are still counted, and
 * Refuse keeps only the first fault, so an empty Fault is final only after the last call. Take and
 * the help both walk kConstructionLengths, whose order also gives each length its bit in given_.
 */
#include "cli/construction_options.h"

#include <array>
#include <charconv>
#include <sstream>
#include <string_view>
#include <system_error>

#include "window/quoted_text.h"

namespace korvane {
namespace {

// A number as std::to_chars writes it most briefly: "0", "10".
std::string Brief(double value) {
  // The shortest form of a double fits in 32 characters, so no error is checked for. std::to_chars
  // writes no terminating null, hence the length from written.ptr.
  std::array<char, 32> text{};
  const auto written = std::to_chars(text.data(), text.data() + text.size(), value);
  return std::string(text.data(), written.ptr);
}

// What a length's option takes, for the line that refuses its value.
std::string LengthTaken(std::string_view option) {
  return "korvane-calc: " + std::string(option) + " takes " + ConstructionLengthWords();
}

// The whole of text as a number, if it is one.
bool ReadWhole(std::string_view text, double& value) {
  const char* const end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // Both tests are needed: "5mm" reads as 5 without an error but stops at the m, and an empty text
  // is an error although stop equals end.
  return error == std::errc() && stop == end;
}

}  // namespace

std::size_t ConstructionOptions::Take(std::span<char* const> arguments) {
  // There must be at least one argument, as front() does not check.
  const std::string_view option(arguments.front());
  if (option == kSplitOption) {
    if (GivenBefore(kConstructionLengths.size())) {
      Refuse("korvane-calc: " + std::string(option) + " is given twice\n");
    }
    construction_.split = true;
    return 1;
  }
  for (std::size_t i = 0; i < kConstructionLengths.size(); ++i) {
    const ConstructionLength& length = kConstructionLengths[i];
    if (option != length.option) continue;
    if (GivenBefore(i)) Refuse("korvane-calc: " + std::string(option) + " is given twice\n");
    if (arguments.size() < 2) {
      Refuse(LengthTaken(option) + " after it\n");
      return 1;
    }
    const std::string_view text(arguments[1]);
    double mm = 0;
    if (ReadWhole(text, mm) && IsConstructionLength(mm)) {
      // -0 is 0.
      construction_.*length.member = mm + 0.0;
    } else {
      Refuse(LengthTaken(option) + ", not " + Quoted(text) + "\n");
    }
    return 2;
  }
  return 0;
}

std::string ConstructionLengthWords() {
  return "a length from " + Brief(kThinnestConstructionMm) + " to " +
         Brief(kThickestConstructionMm) + " mm";
}

// Written through a stream, which keeps each literal whole in the program:
// one copied into a string in pieces leaves parts of words ("buil") that
// read as misspellings in the program's data.
std::string ConstructionOptionsHelp() {
  const Construction defaults;
  constexpr std::string_view kIndent = "      ";
  constexpr std::size_t kWidth = 92;
  std::ostringstream help;
  std::size_t column = kIndent.size();
  help << kIndent;
  const auto add = [&](std::string_view option, const std::string& value, bool last) {
    const std::size_t size = option.size() + value.size() + (last ? 0 : 1);
    // An item moves to a new line when its space and text would pass column 92: at column 80, 11
    // characters still fit (80 + 1 + 11 = 92) and 12 do not. The first test keeps an overlong item
    // from leaving an empty line before it.
    if (column > kIndent.size() && column + 1 + size > kWidth) {
      help << '\n' << kIndent;
      column = kIndent.size();
    } else if (column > kIndent.size()) {
      help << ' ';
      ++column;
    }
    help << option << value << (last ? "" : ",");
    column += size;
  };
  for (const ConstructionLength& length : kConstructionLengths) {
    add(length.option, " MM (" + Brief(defaults.*length.member) + ")", false);
  }
  add(kSplitOption, defaults.split ? " (on)" : " (off)", true);
  help << "\n      How the windings are built, each MM " << ConstructionLengthWords()
       << "; the windings in\n"
          "      chambers of their own with --split. A bad, missing or repeated value is named\n"
          "      on standard error, status 2. The argument after a length's option is its "
          "value.\n";
  return help.str();
}

bool ConstructionOptions::GivenBefore(std::size_t bit) {
  // The bit is set before the value is read, so an option with a bad value also counts as given,
  // for Any and for a repeat.
  const unsigned mask = 1U << bit;
  const bool before = (given_ & mask) != 0;
  given_ |= mask;
  return before;
}

void ConstructionOptions::Refuse(std::string line) {
  if (fault_.empty()) fault_ = std::move(line);
}

}  // namespace korvane
