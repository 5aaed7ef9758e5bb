#include "cli/session.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <new>
#include <optional>
#include <string>
#include <utility>

#include "cli/command_reader.h"
#include "cli/construction_options.h"
#include "cli/exit_status.h"
#include "cli/headless_window.h"
#include "cli/json_writer.h"
#include "cli/lamination_choice.h"
#include "cli/line_reader.h"
#include "cli/reply_writer.h"
#include "cli/session_reply.h"
#include "cli/sheet_reply.h"
#include "cli/stop_signals.h"
#include "window/commands.h"
#include "window/quoted_text.h"

namespace korvane {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsBlank(std::string_view line) {
  return line.find_first_not_of(" \t\r") == std::string_view::npos;
}

// What a sheet line takes: "a sheet line takes \"sheet\", \"former\", ... and \"split\"".
std::string SheetKeysWords() {
  std::string words = "a sheet line takes \"" + std::string(kSheetKey) + "\"";
  for (const ConstructionLength& length : kConstructionLengths) {
    words += ", \"" + std::string(length.key) + "\"";
  }
  return words + " and \"" + std::string(kSplitKey) + "\"";
}

// {"error":"line N: WHAT"}, the bytes the JSON writer makes of it, built
// without taking memory so that it can answer a line that ran out of it.
// WHAT is printable ASCII or UTF-8; its characters to escape are '"' and
// '\\'.
class ErrorReply {
 public:
  ErrorReply(std::size_t lineNumber, std::string_view what) {
    Add("{\"error\":\"line ");
    const auto [end, error] = std::to_chars(next_, bytes_.end(), lineNumber);
    next_ = error == std::errc() ? end : next_;
    Add(": ");
    for (char c : what) {
      if (c == '"' || c == '\\') Add("\\");
      Add(std::string_view(&c, 1));
    }
    Add("\"}");
  }

  std::string_view Bytes() const { return std::string_view(bytes_.data(), next_ - bytes_.data()); }

 private:
  void Add(std::string_view text) {
    const std::size_t room = static_cast<std::size_t>(bytes_.end() - next_);
    next_ = std::copy_n(text.begin(), std::min(text.size(), room), next_);
  }

  // Room for the longest reply: a line number of 20 digits and the names of
  // every lamination, or a key cut short with its escapes.
  std::array<char, 1024> bytes_;
  char* next_ = bytes_.data();
};

class Session {
 public:
  Session(ReplyWriter& out, const SessionLimits& limits)
      : out_(out),
        nestingLevels_(limits.nestingLevels),
        tooLong_("longer than " + std::to_string(limits.lineBytes) + " bytes"),
        tooDeep_("nested deeper than " + std::to_string(limits.nestingLevels) + " levels"),
        unknownLamination_("no lamination of that name in the tables, which hold " +
                           LaminationNamesText()),
        notALength_("expected " + ConstructionLengthWords()),
        unknownKey_(SheetKeysWords()) {}

  void Answer(LineReader::Outcome outcome, LineReader& reader) {
    const std::size_t lineNumber = reader.LineNumber();
    try {
      if (outcome == LineReader::Outcome::TooLong) return Refuse(lineNumber, tooLong_);
      if (outcome == LineReader::Outcome::OutOfMemory) return Refuse(lineNumber, kOutOfMemory);
      Run(reader, lineNumber);
    } catch (const std::bad_alloc&) {
      // The command may have been carried out in part.
      Refuse(lineNumber, kOutOfMemory);
    }
  }

  bool AnyRefused() const { return anyRefused_; }

 private:
  static constexpr std::string_view kOutOfMemory = "out of memory";
  // A line that is no command is told every form a command takes.
  static constexpr std::string_view kNotACommand =
      "expected an array of four strings, \"new\", \"sheet\" or {\"sheet\": NAME} with NAME a "
      "lamination of the tables or null, and any keys of the construction";

  void Run(LineReader& reader, std::size_t lineNumber) {
    std::string_view line = reader.Line();
    if (IsBlank(line)) return;
    if (line.back() == '\r') line.remove_suffix(1);
    if (line.find('\0') != std::string_view::npos) return Refuse(lineNumber, "holds a NUL byte");
    if (line.starts_with(kByteOrderMark))
      return Refuse(lineNumber, "starts with a byte order mark");
    Command command = ReadCommand(line, nestingLevels_);
    // The line's memory goes back before the reply takes more.
    reader.Forget();
    switch (command.kind) {
      case Command::Kind::NotJson:
        return Refuse(lineNumber, "not valid JSON");
      case Command::Kind::TooDeep:
        return Refuse(lineNumber, tooDeep_);
      case Command::Kind::NotACommand:
        return Refuse(lineNumber, kNotACommand);
      case Command::Kind::BadSheet:
        return Refuse(lineNumber, FaultWords(command.fault));
      case Command::Kind::New:
        window_.BeginCommand();
        NewCommand(window_);
        Reply("new", std::nullopt);
        return;
      case Command::Kind::Sheet:
        ReplySheet(command.lamination, command.construction);
        return;
      case Command::Kind::Calculate:
        window_.BeginCommand();
        window_.SetBoxTexts(std::move(command.texts));
        const CalculatePass pass = CalculateCommand(record_, window_);
        if (pass.filledPanel) shownDesign_ = record_;
        Reply("calculate", pass.gEI);
        return;
    }
  }

  // What is wrong with a sheet line, its key first: "\"former\": expected ...".
  std::string FaultWords(const SheetFault& fault) const {
    using Kind = SheetFault::Kind;
    if (fault.kind == Kind::UnknownLamination) return unknownLamination_;
    std::string words = Quoted(fault.key) + ": ";
    switch (fault.kind) {
      case Kind::NotANameOrNull:
        return words + "expected the name of a lamination of the tables, or null";
      case Kind::UnknownLamination:
        break;
      case Kind::NotALength:
        return words + notALength_;
      case Kind::NotAFlag:
        return words + "expected true or false";
      case Kind::UnknownKey:
        return words + unknownKey_;
      case Kind::Repeated:
        return words + "given twice";
    }
    return words;
  }

  // The winding sheet of the design the panel shows, of its proposals or of
  // one lamination, built as the construction says; the window is left as
  // it is.
  void ReplySheet(const std::optional<std::string>& lamination, const Construction& construction) {
    reply_.Clear();
    const DesignRecord* shown = window_.ResultsVisible() ? &shownDesign_ : nullptr;
    WriteSheetReply(reply_, shown, lamination.value_or(std::string()), construction);
    out_.Put(reply_.Text());
    reply_.Clear();
  }

  void Refuse(std::size_t lineNumber, std::string_view what) {
    anyRefused_ = true;
    out_.Put(ErrorReply(lineNumber, what).Bytes());
  }

  void Reply(std::string_view command, std::optional<Number> gEI) {
    reply_.Clear();
    WriteCommandReply(reply_, command, window_, record_, gEI);
    out_.Put(reply_.Text());
    reply_.Clear();  // a long reply's memory goes back before the next line is read
  }

  ReplyWriter& out_;
  int nestingLevels_;
  std::string tooLong_;
  std::string tooDeep_;
  std::string unknownLamination_;
  std::string notALength_;
  std::string unknownKey_;
  bool anyRefused_ = false;
  HeadlessWindow window_;
  DesignRecord record_;
  DesignRecord shownDesign_;  // what the panel shows while it is visible
  JsonWriter reply_;          // one reply at a time, its buffer kept from reply to reply
};

bool EndsTheSession(LineReader::Outcome outcome) {
  using Outcome = LineReader::Outcome;
  return outcome == Outcome::End || outcome == Outcome::ReadFailed || outcome == Outcome::Stopped;
}

}  // namespace

SessionResult RunSession(ByteSource& in, ByteSink& out, const SessionLimits& limits) {
  ReplyWriter writer(out);
  // Before a read that may wait, the replies so far go out.
  LineReader reader(in, limits.lineBytes, [&writer] { return writer.Flush(); });
  Session session(writer, limits);
  LineReader::Outcome outcome = LineReader::Outcome::End;
  while (StopSignalReceived() == 0 && writer.Error() == 0) {
    outcome = reader.Next();
    if (EndsTheSession(outcome)) break;
    session.Answer(outcome, reader);
  }
  writer.Flush();
  if (writer.Error() != 0) return {kStatusSystemFailure, {IoFailure::Side::Write, writer.Error()}};
  if (outcome == LineReader::Outcome::ReadFailed) {
    return {kStatusSystemFailure, {IoFailure::Side::Read, reader.Error()}};
  }
  if (const int signal = StopSignalReceived()) return {SignalStatus(signal), {}};
  return {session.AnyRefused() ? kStatusRefused : kStatusDone, {}};
}

SessionResult RunSession(std::string_view input, std::string& output, const SessionLimits& limits) {
  MemorySource in(input);
  StringSink out(output);
  return RunSession(in, out, limits);
}

}  // namespace korvane
