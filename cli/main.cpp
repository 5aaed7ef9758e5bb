// korvane-calc: the transformer design of the Korvane window, without a window.
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "cli/byte_stream.h"
#include "cli/construction_options.h"
#include "cli/design_file.h"
#include "cli/exit_status.h"
#include "cli/headless_window.h"
#include "cli/io_failure.h"
#include "cli/lamination_choice.h"
#include "cli/session.h"
#include "cli/stop_signals.h"
#include "window/commands.h"
#include "window/design_reading.h"
#include "window/design_text.h"
#include "window/quoted_text.h"
#include "window/sheet_choice.h"
#include "window/sheet_drawing.h"
#include "window/sheet_svg.h"
#include "window/sheet_text.h"

namespace {

using korvane::IoFailure;

// One form of the command line and what it does, as --help writes it.
struct Form {
  std::string_view synopsis;
  std::string_view description;  // its lines, indented, each ending in a line feed
};

// The forms, in the order of the usage line and of --help; the manual's
// synopsis lists the same.
constexpr auto kForms = std::to_array<Form>({
    {"korvane-calc U1 U2 I2 F",
     "      Designs a transformer from the input voltage U1 (V), the output voltage U2 (V),\n"
     "      the output current I2 (A) and the frequency F (Hz), read as the window reads its\n"
     "      four boxes, and prints the 33 result lines. An input the window would refuse\n"
     "      prints 'TITLE: MESSAGE' on standard error and exits with status 1.\n"},
    {"korvane-calc --sheet [--core NAME] [CONSTRUCTION] U1 U2 I2 F",
     "      Prints the 33 lines, a blank line and the winding sheet: for each proposed\n"
     "      lamination, or for the lamination NAME alone, what to wind and buy, how the\n"
     "      windings fill the window, how to wind it, and estimates of what the transformer\n"
     "      will do (mass, losses, temperature rise, output at no load and full load).\n"},
    {"korvane-calc --svg [--core NAME] [CONSTRUCTION] U1 U2 I2 F",
     "      Prints the sheet's drawings, to scale, as one SVG document in millimetres.\n"},
    {"korvane-calc [--sheet | --svg] [--core NAME] [CONSTRUCTION] --from FILE",
     "      The same for the inputs of a design saved with the window's Save Design As,\n"
     "      read from its inputs line as if typed. Where the file's result lines are not\n"
     "      those the design gives now, 'Open Design: MESSAGE' on standard error names\n"
     "      the first that differs. A file that cannot be read, or holds no design, is\n"
     "      one line on standard error and status 2.\n"},
    {"korvane-calc --session",
     "      Reads one command a line from standard input: a JSON array of four strings runs\n"
     "      Calculate with them as the box texts, the string \"new\" runs New. Writes one JSON\n"
     "      line per command with the message, box texts, focus, flash, panel and record.\n"
     "      The string \"sheet\" answers the winding sheet of the design the panel shows,\n"
     "      {\"sheet\": NAME} that of the lamination NAME; both change nothing.\n"},
    {"korvane-calc --help", "      Prints this text.\n"},
    {"korvane-calc --version", "      Prints the version.\n"},
});

// What --help writes after the forms, before the construction's options.
constexpr std::string_view kHelpNotes =
    "  --core NAME\n"
    "      The lamination of the sheet, exactly as the tables write it (\"EI 84 a,b\"),\n"
    "      fitting or not; an unknown NAME is named on standard error with the known\n"
    "      ones, status 2. The argument after --core is always its NAME.\n"
    "  --from FILE\n"
    "      The argument after --from is always its FILE.\n"
    "  CONSTRUCTION, with --sheet or --svg, each at most once (default):\n";

// After the construction's options.
constexpr std::string_view kHelpEnd =
    "  --help and --version win wherever they stand; after --, every argument is a box text.\n";

// "usage: " and every form, one line.
std::string UsageLine() {
  std::string line = "usage: ";
  for (const Form& form : kForms) {
    if (&form != kForms.data()) line.append(" | ");
    line.append(form.synopsis);
  }
  return line.append("\n");
}

// The usage line, a blank line, each form with what it does, and the notes
// with the construction's options.
std::string Help() {
  std::string text = UsageLine() + "\n";
  for (const Form& form : kForms) {
    text.append("  ").append(form.synopsis).append("\n").append(form.description);
  }
  return text.append(kHelpNotes).append(korvane::ConstructionOptionsHelp()).append(kHelpEnd);
}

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

// What a sheet is for: its lamination (empty: the proposals) and how its
// windings are built.
struct SheetAsked {
  std::string_view lamination;
  korvane::Construction construction;
};

// What a design prints once a pass has filled the panel.
int Print(const korvane::DesignRecord& record, const korvane::HeadlessWindow& window, Output output,
          const SheetAsked& asked) {
  if (output == Output::Svg) {
    const korvane::SheetFigures sheet =
        korvane::SheetFor(record, asked.lamination, asked.construction);
    const std::string svg = korvane::SheetSvg(
        korvane::SheetDrawings(sheet), korvane::SheetText(korvane::DesignInputsOf(record), sheet));
    return WriteOut({svg}, korvane::kStatusDone);
  }
  const std::string lines = korvane::ResultLines(
      [&window](int labelNumber) { return window.Caption(korvane::ResultLabelRow(labelNumber)); });
  if (output == Output::LinesAndSheet) {
    const std::string text =
        korvane::SheetText(korvane::DesignInputsOf(record),
                           korvane::SheetFor(record, asked.lamination, asked.construction));
    return WriteOut({lines, "\n", text}, korvane::kStatusDone);
  }
  return WriteOut({lines}, korvane::kStatusDone);
}

int Calculate(char* const texts[], Output output, const SheetAsked& asked) {
  korvane::DesignRecord record;
  korvane::HeadlessWindow window;
  window.SetBoxTexts({texts[0], texts[1], texts[2], texts[3]});
  korvane::CalculateCommand(record, window);
  if (const auto& message = window.LastMessage()) {
    return WriteError({message->title, ": ", message->text, "\n"}, korvane::kStatusRefused);
  }
  return Print(record, window, output, asked);
}

// The design saved in the file at path, opened as the window opens one.
int CalculateFrom(const char* path, Output output, const SheetAsked& asked) {
  const korvane::DesignFile file = korvane::ReadDesignFile(path);
  const korvane::DesignReading reading =
      file.problem.empty() ? korvane::ReadDesignText(file.bytes) : korvane::DesignReading{};
  if (!reading.design) {
    const std::string& why = file.problem.empty() ? reading.refusal : file.problem;
    return WriteError({"korvane-calc: cannot open ", korvane::Quoted(path), ": ", why, "\n"},
                      korvane::kStatusUsage);
  }
  korvane::DesignRecord record;
  korvane::HeadlessWindow window;
  const korvane::CalculatePass pass =
      korvane::OpenCommand(record, window, *reading.design, korvane::Quoted(path));
  if (const auto& message = window.LastMessage()) {
    const int status = pass.filledPanel ? korvane::kStatusDone : korvane::kStatusRefused;
    if (WriteError({message->title, ": ", message->text, "\n"}, status) != status) {
      return korvane::kStatusSystemFailure;
    }
    if (!pass.filledPanel) return status;
  }
  return Print(record, window, output, asked);
}

int Session() {
  korvane::CatchStopSignals();
  korvane::FileDescriptorSource in(STDIN_FILENO);
  korvane::FileDescriptorSink out(STDOUT_FILENO);
  const korvane::SessionResult result = korvane::RunSession(in, out);
  if (result.failure) return Failed(result.failure);
  return Finish(result.status);
}

// What the arguments ask for, before it is decided whether they make one of
// the forms.
struct Arguments {
  // The first --help or --version, which wins wherever it stands.
  enum class Answer { None, Help, Version } answer = Answer::None;
  std::vector<char*> texts;  // the box texts
  int sessions = 0;
  Output output = Output::Lines;  // what the last --sheet or --svg asks
  int outputs = 0;                // how many of them
  const char* core = nullptr;     // the name after the last --core
  int cores = 0;
  const char* from = nullptr;  // the file after the last --from
  int froms = 0;
  korvane::ConstructionOptions construction;
};

// Reads the arguments up to the first --help or --version. "--" ends the
// options: the arguments after it are box texts, whatever they look like.
// The argument after --core is its name, the one after --from its file, and
// the one after a length of the construction its value, whatever they look
// like.
Arguments ReadArguments(int argc, char* argv[]) {
  Arguments read;
  bool options = true;
  for (int i = 1; i < argc && read.answer == Arguments::Answer::None; ++i) {
    const std::string_view argument(argv[i]);
    if (!options) {
      read.texts.push_back(argv[i]);
    } else if (argument == "--") {
      options = false;
    } else if (argument == "--help") {
      read.answer = Arguments::Answer::Help;
    } else if (argument == "--version") {
      read.answer = Arguments::Answer::Version;
    } else if (argument == "--session") {
      ++read.sessions;
    } else if (argument == "--sheet" || argument == "--svg") {
      read.output = argument == "--sheet" ? Output::LinesAndSheet : Output::Svg;
      ++read.outputs;
    } else if (argument == "--core") {
      ++read.cores;
      if (i + 1 < argc) read.core = argv[++i];
    } else if (argument == "--from") {
      ++read.froms;
      if (i + 1 < argc) read.from = argv[++i];
    } else if (const std::size_t taken = read.construction.Take({argv + i, argv + argc})) {
      i += static_cast<int>(taken) - 1;
    } else {
      read.texts.push_back(argv[i]);
    }
  }
  return read;
}

// Runs the form the arguments make, or says the usage.
int RunForm(const Arguments& asked) {
  if (asked.sessions == 1 && asked.outputs == 0 && asked.cores == 0 && asked.froms == 0 &&
      !asked.construction.Any() && asked.texts.empty()) {
    return Session();
  }
  // --core and the construction only with --sheet or --svg.
  const bool sheetOptionsFit =
      (asked.cores == 0 || (asked.cores == 1 && asked.core != nullptr && asked.outputs == 1)) &&
      (!asked.construction.Any() || asked.outputs == 1);
  const bool fromFits = asked.froms == 0
                            ? asked.texts.size() == 4
                            : asked.froms == 1 && asked.from != nullptr && asked.texts.empty();
  if (asked.sessions == 0 && asked.outputs <= 1 && sheetOptionsFit && fromFits) {
    if (asked.core != nullptr && !korvane::IsLamination(asked.core)) {
      return WriteError({korvane::UnknownLaminationLine(asked.core)}, korvane::kStatusUsage);
    }
    if (!asked.construction.Fault().empty()) {
      return WriteError({asked.construction.Fault()}, korvane::kStatusUsage);
    }
    const SheetAsked sheet{asked.core == nullptr ? "" : asked.core, asked.construction.Value()};
    if (asked.from != nullptr) return CalculateFrom(asked.from, asked.output, sheet);
    return Calculate(asked.texts.data(), asked.output, sheet);
  }
  return WriteError({UsageLine()}, korvane::kStatusUsage);
}

int Run(int argc, char* argv[]) {
  const Arguments arguments = ReadArguments(argc, argv);
  switch (arguments.answer) {
    case Arguments::Answer::Help:
      return WriteOut({Help()}, korvane::kStatusDone);
    case Arguments::Answer::Version:
      return WriteOut({"korvane-calc " KORVANE_VERSION "\n"}, korvane::kStatusDone);
    case Arguments::Answer::None:
      break;
  }
  return RunForm(arguments);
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
