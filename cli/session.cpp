#include "cli/session.h"

#include <array>
#include <cmath>
#include <istream>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>

#include "window/commands.h"
#include "cli/headless_window.h"
#include "design/record_fields.h"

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

Json RecordJson(const DesignRecord& record) {
  Json json = Json::object();
  VisitQuantities(record, [&json](const char* name, const auto& member) {
    json[name] = QuantityJson{}(member);
  });
  return json;
}

Json PanelJson(const HeadlessWindow& window) {
  if (!window.ResultsVisible()) return nullptr;
  Json panel = Json::object();
  for (const auto& [number, caption] : window.Captions()) {
    panel["Label" + std::to_string(number)] = caption;
  }
  return panel;
}

Json MessageJson(const std::optional<ShownMessage>& message) {
  if (!message) return nullptr;
  return Json{{"title", message->title}, {"text", message->text}};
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
  Json result = Json::object();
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

bool IsFourStrings(const Json& command) {
  if (!command.is_array() || command.size() != 4) return false;
  for (const Json& item : command) {
    if (!item.is_string()) return false;
  }
  return true;
}

bool IsBlank(const std::string& line) {
  return line.find_first_not_of(" \t\r") == std::string::npos;
}

class Session {
 public:
  explicit Session(std::ostream& out) : out_(out) {}

  // Returns false when the line was refused.
  bool Run(const std::string& line, std::size_t lineNumber) {
    const Json command = Json::parse(line, nullptr, /*allow_exceptions=*/false);
    if (command.is_discarded()) return Refuse(lineNumber, "not valid JSON");
    if (command == "new") {
      window_.BeginCommand();
      NewCommand(window_);
      Write(CommandResult("new", window_, record_, std::nullopt));
      return true;
    }
    if (!IsFourStrings(command)) {
      return Refuse(lineNumber, "expected an array of four strings or \"new\"");
    }
    window_.BeginCommand();
    BoxTexts texts;
    for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = command[i].get<std::string>();
    window_.SetBoxTexts(texts);
    const Number gEI = CalculateCommand(record_, window_);
    Write(CommandResult("calculate", window_, record_, gEI));
    return true;
  }

 private:
  bool Refuse(std::size_t lineNumber, const std::string& what) {
    Write(Json{{"error", "line " + std::to_string(lineNumber) + ": " + what}});
    return false;
  }

  void Write(const Json& json) {
    out_ << json.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n' << std::flush;
  }

  std::ostream& out_;
  HeadlessWindow window_;
  DesignRecord record_;
};

}  // namespace

int RunSession(std::istream& in, std::ostream& out) {
  Session session(out);
  bool anyRefused = false;
  std::string line;
  for (std::size_t lineNumber = 1; std::getline(in, line); ++lineNumber) {
    if (IsBlank(line)) continue;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!session.Run(line, lineNumber)) anyRefused = true;
  }
  return anyRefused ? 1 : 0;
}

}  // namespace korvane
