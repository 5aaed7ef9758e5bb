// Writes COUNT seeded designs, as Save Design As saves them, into FOLDER:
// 1.txt, 2.txt, ... of those the window shows (the typed texts that the
// checks refuse are drawn again).
//   korvane_saved_designs COUNT SEED FOLDER
#include <charconv>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "cli/headless_window.h"
#include "tests/support/typed_designs.h"
#include "window/commands.h"
#include "window/design_text.h"
#include "window/results_panel.h"

namespace {

template <typename Number>
bool Parse(std::string_view text, Number& number) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

int main(int argc, char* argv[]) {
  int count = 0;
  std::uint64_t seed = 0;
  if (argc != 4 || !Parse(argv[1], count) || !Parse(argv[2], seed)) {
    std::cerr << "usage: korvane_saved_designs COUNT SEED FOLDER\n";
    return 2;
  }
  korvane::testing::TypedDesigns typed(seed);
  for (int written = 0; written < count;) {
    korvane::DesignRecord record;
    korvane::HeadlessWindow window;
    window.SetBoxTexts(typed.Next());
    if (!korvane::CalculateCommand(record, window).filledPanel) continue;
    const std::string text = korvane::DesignText(
        korvane::DesignInputsOf(record),
        [&window](int label) { return window.Caption(korvane::ResultLabelRow(label)); });
    std::ofstream file(std::string(argv[3]) + "/" + std::to_string(++written) + ".txt");
    if (!(file << text) || !file.flush()) {
      std::cerr << "korvane_saved_designs: cannot write into " << argv[3] << "\n";
      return 1;
    }
  }
  return 0;
}
