#include "cli/session.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <new>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>

#include "cli/command_reader.h"
#include "cli/exit_status.h"
#include "cli/headless_window.h"
#include "cli/line_reader.h"
#include "cli/reply_writer.h"
#include "cli/stop_signals.h"
#include "design/record_fields.h"
#include "window/commands.h"

namespace korvane {
namespace {

using Json = nlohmann::ordered_json;

Json NumberValue(double value) { return std::isfinite(value) ? Json(value) : Json(nullptr); }

Json KindAndValue(const Number& number) {
  const char* kind = KindName(number.Kind());
  if (number.IsEmpty()) return Json::array({kind, nullptr});
  if (number.Kind() == NumberKind::Whole && FitsInt64(number.Value())) {
    return Json::array({kind, static_cast<std::int64_t>(number.Value())});
  }
  return Json::array({kind, NumberValue(number.Value())});
}

struct QuantityJson {
  Json operator()(const Number& number) const { return KindAndValue(number); }
  Json operator()(float single) const { return Json::array({"single", NumberValue(single)}); }
  Json operator()(const std::string& text) const { return Json::array({"text", text}); }
  Json operator()(bool flag) const { return Json::array({"flag", flag}); }
};

// An object with room for its members: growing it would copy and destroy
// them, which takes memory in nlohmann-json's destructor (see Dismantle).
Json ObjectFor(std::size_t members) {
  Json json = Json::object();
  json.get_ref<Json::object_t&>().reserve(members);
  return json;
}

Json RecordJson(const DesignRecord& record) {
  std::size_t quantities = 0;
  VisitQuantities(record, [&quantities](const char*, const auto&) { ++quantities; });
  Json json = ObjectFor(quantities);
  VisitQuantities(record, [&json](const char* name, const auto& member) {
    json[name] = QuantityJson{}(member);
  });
  return json;
}

Json PanelJson(const HeadlessWindow& window) {
  if (!window.ResultsVisible()) return nullptr;
  Json panel = ObjectFor(window.Captions().size());
  for (const auto& [number, caption] : window.Captions()) {
    panel["Label" + std::to_string(number)] = caption;
  }
  return panel;
}

Json MessageJson(const std::optional<ShownMessage>& message) {
  if (!message) return nullptr;
  Json json = ObjectFor(2);
  json["title"] = message->title;
  json["text"] = message->text;
  return json;
}

Json FlashJson(std::optional<FlashSignal> flash) {
  if (!flash) return nullptr;
  return *flash == FlashSignal::Red ? "red" : "green";
}

Json TextsJson(const HeadlessWindow& window) {
  Json texts = Json::array();
  for (InputBox box : kInputBoxes) texts.push_back(window.BoxText(box));
  return texts;
}

Json CommandResult(const char* command, const HeadlessWindow& window,
                   const DesignRecord& record, std::optional<Number> gEI) {
  Json result = ObjectFor(/*members=*/8);
  result["command"] = command;
  result["message"] = MessageJson(window.LastMessage());
  result["texts"] = TextsJson(window);
  result["focus"] = window.LastFocus() ? Json(std::string(BoxName(*window.LastFocus()))) : Json(nullptr);
  result["flash"] = FlashJson(window.LastFlash());
  result["panel"] = PanelJson(window);
  result["record"] = RecordJson(record);
  result["gEI"] = gEI ? KindAndValue(*gEI) : Json(nullptr);
  return result;
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Empties a document from its leaves up. nlohmann-json takes memory to
// destroy an array or object that has members, and memory that runs out in a
// destructor ends the program; emptied like this, none is needed.
void Dismantle(Json& json) {
  if (!json.is_structured()) return;
  for (Json& member : json) Dismantle(member);
  json.clear();
}

bool IsBlank(std::string_view line) {
  return line.find_first_not_of(" \t\r") == std::string_view::npos;
}

// {"error":"line N: WHAT"}, the bytes the JSON writer makes of it, built
// without taking memory so that it can answer a line that ran out of it.
// WHAT is ASCII; its only character to escape is '"'.
class ErrorReply {
 public:
  ErrorReply(std::size_t lineNumber, std::string_view what) {
    Add("{\"error\":\"line ");
    const auto [end, error] = std::to_chars(next_, bytes_.end(), lineNumber);
    next_ = error == std::errc() ? end : next_;
    Add(": ");
    for (char c : what) {
      if (c == '"') Add("\\");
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

  std::array<char, 160> bytes_;
  char* next_ = bytes_.data();
};

class Session {
 public:
  Session(ReplyWriter& out, const SessionLimits& limits)
      : out_(out),
        nestingLevels_(limits.nestingLevels),
        tooLong_("longer than " + std::to_string(limits.lineBytes) + " bytes"),
        tooDeep_("nested deeper than " + std::to_string(limits.nestingLevels) + " levels") {}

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

  void Run(LineReader& reader, std::size_t lineNumber) {
    std::string_view line = reader.Line();
    if (IsBlank(line)) return;
    if (line.back() == '\r') line.remove_suffix(1);
    if (line.find('\0') != std::string_view::npos) return Refuse(lineNumber, "holds a NUL byte");
    if (line.starts_with(kByteOrderMark)) return Refuse(lineNumber, "starts with a byte order mark");
    Command command = ReadCommand(line, nestingLevels_);
    // The line's memory goes back before the reply takes more.
    reader.Forget();
    switch (command.kind) {
      case Command::Kind::NotJson:
        return Refuse(lineNumber, "not valid JSON");
      case Command::Kind::TooDeep:
        return Refuse(lineNumber, tooDeep_);
      case Command::Kind::NotACommand:
        return Refuse(lineNumber, "expected an array of four strings or \"new\"");
      case Command::Kind::New:
        window_.BeginCommand();
        NewCommand(window_);
        Write(CommandResult("new", window_, record_, std::nullopt));
        return;
      case Command::Kind::Calculate:
        window_.BeginCommand();
        window_.SetBoxTexts(std::move(command.texts));
        const Number gEI = CalculateCommand(record_, window_);
        Write(CommandResult("calculate", window_, record_, gEI));
        return;
    }
  }

  void Refuse(std::size_t lineNumber, std::string_view what) {
    anyRefused_ = true;
    out_.Put(ErrorReply(lineNumber, what).Bytes());
  }

  void Write(Json&& json) {
    out_.Put(json.dump(-1, ' ', false, Json::error_handler_t::replace));
    Dismantle(json);
  }

  ReplyWriter& out_;
  int nestingLevels_;
  std::string tooLong_;
  std::string tooDeep_;
  bool anyRefused_ = false;
  HeadlessWindow window_;
  DesignRecord record_;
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
