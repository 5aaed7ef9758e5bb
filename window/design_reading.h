#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "design/input_checks.h"

namespace korvane {

// Reading a design saved as text (DesignText: its inputs line, then its
// result lines) to open it again. Qt-free: the window and korvane-calc
// --from read the file's bytes each in their own way and give them here.
//   "U1= 230 [V]  U2= 12 [V]  I2= 2 [A]  f= 50 [Hz]\nU1= 230 [V]\n..."
//     -> texts {"230", "12", "2", "50"}, the result lines after it
//   "U1=-5 [V]  U2= 1E+30 [V]  ..." -> {"-5", "1E+30", ...}: whatever the line
//     holds, which Calculate then reads and checks as if typed
//   "hello\n" -> refused: "it holds no inputs line (U1= ... [Hz])"

// A design file is never larger: a saved design takes some 1.2 KiB.
inline constexpr std::size_t kLargestDesignFileBytes = std::size_t{64} * 1024;

struct SavedDesign {
  // The four numbers of the inputs line, blanks around them dropped, in the
  // order of the boxes.
  BoxTexts texts;
  // The lines after the inputs line, without their line ends.
  std::vector<std::string> resultLines;
};

// The design in text, or why it is none: text that is not UTF-8 or holds
// a NUL, more than kLargestDesignFileBytes, no inputs line. The reason is
// words for a message that names the file: "it holds no inputs line ...".
struct DesignReading {
  std::optional<SavedDesign> design;
  std::string refusal;
};
DesignReading ReadDesignText(std::string_view text);

// The first of the file's result lines that differs from those the design
// gives now, counted from 1 after the inputs line; nothing when all agree. A
// line that one of them lacks differs.
struct DifferentLine {
  std::size_t number;
  std::string saved;  // empty where the file has no such line
  std::string now;    // empty where the design gives no such line
};
std::optional<DifferentLine> FirstDifferentLine(const std::vector<std::string>& saved,
                                                const std::vector<std::string>& now);

// The lines of a text without their line ends ("\n" or "\r\n"); a last line
// without one counts too.
std::vector<std::string> LinesOf(std::string_view text);

}  // namespace korvane
