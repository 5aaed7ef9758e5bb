// korvane-calc: the transformer design of the Korvane window, without a window.
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "cli/byte_stream.h"
#include "cli/construction_options.h"
#include "cli/exit_status.h"
#include "cli/headless_window.h"
#include "cli/io_failure.h"
#include "cli/lamination_choice.h"
#include "cli/session.h"
#include "cli/stop_signals.h"
#include "window/commands.h"
#include "window/design_text.h"
#include "window/sheet_choice.h"
#include "window/sheet_drawing.h"
#include "window/sheet_svg.h"
#include "window/sheet_text.h"

namespace {

using korvane::IoFailure;

constexpr std::string_view kUsage =
    "usage: korvane-calc U1 U2 I2 F | korvane-calc --session | korvane-calc --help\n";

constexpr std::string_view kHelp =
    "\n"
    "  korvane-calc U1 U2 I2 F\n"
    "      Designs a transformer from the input voltage U1 (V), the output voltage U2 (V),\n"
    "      the output current I2 (A) and the frequency F (Hz), read as the window reads its\n"
    "      four boxes, and prints the 33 result lines. An input the window would refuse\n"
    "      prints 'TITLE: MESSAGE' on standard error and exits with status 1.\n"
    "  korvane-calc --sheet [--core NAME] [CONSTRUCTION] U1 U2 I2 F\n"
    "      Prints the 33 lines, a blank line and the winding sheet: for each proposed\n"
    "      lamination, or for the lamination NAME alone, what to wind and buy, how the\n"
    "      windings fill the window, how to wind it, and estimates of what the transformer\n"
    "      will do (mass, losses, temperature rise, output at no load and full load).\n"
    "  korvane-calc --svg [--core NAME] [CONSTRUCTION] U1 U2 I2 F\n"
    "      Prints the sheet's drawings, to scale, as one SVG document in millimetres.\n"
    "  --core NAME\n"
    "      The lamination of the sheet, exactly as the tables write it (\"EI 84 a,b\"),\n"
    "      fitting or not; an unknown NAME is named on standard error with the known\n"
    "      ones, status 2. The argument after --core is always its NAME.\n"
    "  korvane-calc --session\n"
    "      Reads one command a line from standard input: a JSON array of four strings runs\n"
    "      Calculate with them as the box texts, the string \"new\" runs New. Writes one JSON\n"
    "      line per command with the message, box texts, focus, flash, panel and record.\n"
    "      The string \"sheet\" answers the winding sheet of the design the panel shows,\n"
    "      {\"sheet\": NAME} that of the lamination NAME; both change nothing.\n"
    "  korvane-calc --version\n"
    "      Prints the version.\n"
    "  CONSTRUCTION, with --sheet or --svg, each at most once (default):\n";

// After the construction's options.
constexpr std::string_view kHelpEnd =
    "  --help and --version win wherever they stand; after --, every argument is a box text.\n";

// Writes the pieces whole to a standard descriptor; the errno value on failure, else 0.
int WriteTo(int fd, std::initializer_list<std::string_view> pieces) {
  korvane::FileDescriptorSink sink(fd);
  return korvane::WriteWhole(sink, std::span(pieces.begin(), pieces.size()));
}

// Says on standard error what failed, and gives the status to end with.
int Failed(const IoFailure& failure) {
  const std::string line = korvane::FailureLine(failure);
  if (!line.empty()) WriteTo(STDERR_FILENO, {line});
  return korvane::kStatusSystemFailure;
}

// Ends with `status` once what was written to standard output is known to be
// there: a file system may report a failed write only when the file is closed.
int Finish(int status) {
  if (close(STDOUT_FILENO) != 0 && errno != EBADF && errno != EINTR) {
    return Failed({IoFailure::Side::Write, errno});
  }
  return status;
}

int WriteOut(std::initializer_list<std::string_view> pieces, int status) {
  if (const int error = WriteTo(STDOUT_FILENO, pieces))
    return Failed({IoFailure::Side::Write, error});
  return Finish(status);
}

int WriteError(std::initializer_list<std::string_view> pieces, int status) {
  return WriteTo(STDERR_FILENO, pieces) == 0 ? status : korvane::kStatusSystemFailure;
}

// What korvane-calc prints for a design besides, or instead of, the 33 lines.
enum class Output { Lines, LinesAndSheet, Svg };

// lamination: the one lamination of the sheet, or empty for the proposals.
int Calculate(char* texts[], Output output, std::string_view lamination,
              const korvane::Construction& construction) {
  korvane::DesignRecord record;
  korvane::HeadlessWindow window;
  window.SetBoxTexts({texts[0], texts[1], texts[2], texts[3]});
  korvane::CalculateCommand(record, window);
  if (const auto& message = window.LastMessage()) {
    return WriteError({message->title, ": ", message->text, "\n"}, korvane::kStatusRefused);
  }
  const korvane::SheetFigures sheet = korvane::SheetFor(record, lamination, construction);
  if (output == Output::Svg) {
    const std::string svg = korvane::SheetSvg(
        korvane::SheetDrawings(sheet), korvane::SheetText(korvane::DesignInputsOf(record), sheet));
    return WriteOut({svg}, korvane::kStatusDone);
  }
  const std::string lines = korvane::ResultLines(
      [&window](int labelNumber) { return window.Caption(korvane::ResultLabelRow(labelNumber)); });
  if (output == Output::LinesAndSheet) {
    const std::string text = korvane::SheetText(korvane::DesignInputsOf(record), sheet);
    return WriteOut({lines, "\n", text}, korvane::kStatusDone);
  }
  return WriteOut({lines}, korvane::kStatusDone);
}

int Session() {
  korvane::CatchStopSignals();
  korvane::FileDescriptorSource in(STDIN_FILENO);
  korvane::FileDescriptorSink out(STDOUT_FILENO);
  const korvane::SessionResult result = korvane::RunSession(in, out);
  if (result.failure) return Failed(result.failure);
  return Finish(result.status);
}

// --help and --version win wherever they stand before "--", which ends the
// options: the arguments after it are box texts, whatever they look like.
// The argument after --core is its name, and the one after a length of the
// construction its value, whatever they look like.
int Run(int argc, char* argv[]) {
  std::vector<char*> texts;
  int sessions = 0;
  // --sheet or --svg: what a design prints.
  Output output = Output::Lines;
  int outputs = 0;
  const char* core = nullptr;
  int cores = 0;
  korvane::ConstructionOptions construction;
  bool options = true;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument(argv[i]);
    if (options && argument == "--") {
      options = false;
    } else if (options && argument == "--help") {
      return WriteOut({kUsage, kHelp, korvane::ConstructionOptionsHelp(), kHelpEnd},
                      korvane::kStatusDone);
    } else if (options && argument == "--version") {
      return WriteOut({"korvane-calc " KORVANE_VERSION "\n"}, korvane::kStatusDone);
    } else if (options && argument == "--session") {
      ++sessions;
    } else if (options && (argument == "--sheet" || argument == "--svg")) {
      output = argument == "--sheet" ? Output::LinesAndSheet : Output::Svg;
      ++outputs;
    } else if (options && argument == "--core") {
      ++cores;
      if (i + 1 < argc) core = argv[++i];
    } else if (const std::size_t taken = options ? construction.Take({argv + i, argv + argc}) : 0) {
      i += static_cast<int>(taken) - 1;
    } else {
      texts.push_back(argv[i]);
    }
  }
  if (sessions == 1 && outputs == 0 && cores == 0 && !construction.Any() && texts.empty()) {
    return Session();
  }
  // --core and the construction only with --sheet or --svg.
  const bool sheetOptionsFit = (cores == 0 || (cores == 1 && core != nullptr && outputs == 1)) &&
                               (!construction.Any() || outputs == 1);
  if (sessions == 0 && outputs <= 1 && sheetOptionsFit && texts.size() == 4) {
    if (core != nullptr && !korvane::IsLamination(core)) {
      return WriteError({korvane::UnknownLaminationLine(core)}, korvane::kStatusUsage);
    }
    if (!construction.Fault().empty()) {
      return WriteError({construction.Fault()}, korvane::kStatusUsage);
    }
    return Calculate(texts.data(), output, core == nullptr ? "" : core, construction.Value());
  }
  return WriteError({kUsage}, korvane::kStatusUsage);
}

}  // namespace

int main(int argc, char* argv[]) {
  // A reader that went away shows as the write error EPIPE, which ends the
  // program quietly with the status of a failed write.
  std::signal(SIGPIPE, SIG_IGN);
  try {
    return Run(argc, argv);
  } catch (const std::bad_alloc&) {
    WriteTo(STDERR_FILENO, {"korvane-calc: out of memory\n"});
    return korvane::kStatusSystemFailure;
  }
}
