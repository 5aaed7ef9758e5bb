// korvane-calc: the transformer design of the Korvane window, without a window.
#include <cstdio>
#include <iostream>
#include <string_view>

#include "window/commands.h"
#include "cli/headless_window.h"
#include "cli/session.h"
#include "window/design_text.h"

namespace {

constexpr std::string_view kUsage =
    "usage: korvane-calc U1 U2 I2 F | korvane-calc --session | korvane-calc --help\n";

constexpr std::string_view kHelp =
    "\n"
    "  korvane-calc U1 U2 I2 F\n"
    "      Designs a transformer from the input voltage U1 (V), the output voltage U2 (V),\n"
    "      the output current I2 (A) and the frequency F (Hz), read as the window reads its\n"
    "      four boxes, and prints the 33 result lines. An input the window would refuse\n"
    "      prints 'TITLE: MESSAGE' on standard error and exits with status 1.\n"
    "  korvane-calc --session\n"
    "      Reads one command a line from standard input: a JSON array of four strings runs\n"
    "      Calculate with them as the box texts, the string \"new\" runs New. Writes one JSON\n"
    "      line per command with the message, box texts, focus, flash, panel and record.\n"
    "  korvane-calc --version\n"
    "      Prints the version.\n";

int Calculate(char* texts[]) {
  korvane::DesignRecord record;
  korvane::HeadlessWindow window;
  window.SetBoxTexts({texts[0], texts[1], texts[2], texts[3]});
  korvane::CalculateCommand(record, window);
  if (const auto& message = window.LastMessage()) {
    std::cerr << message->title << ": " << message->text << '\n';
    return 1;
  }
  std::cout << korvane::ResultLines(
      [&window](int labelNumber) { return window.Captions().at(labelNumber); });
  return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  std::ios::sync_with_stdio(false);
  if (argc == 2 && std::string_view(argv[1]) == "--help") {
    std::cout << kUsage << kHelp;
    return 0;
  }
  if (argc == 2 && std::string_view(argv[1]) == "--version") {
    std::cout << "korvane-calc " KORVANE_VERSION "\n";
    return 0;
  }
  if (argc == 2 && std::string_view(argv[1]) == "--session") {
    return korvane::RunSession(std::cin, std::cout);
  }
  if (argc == 5) return Calculate(argv + 1);
  std::cerr << kUsage;
  return 2;
}
