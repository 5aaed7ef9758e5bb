#include "cli/session_reply.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "cli/json_writer.h"
#include "design/record_fields.h"
#include "window/results_panel.h"

namespace korvane {
namespace {

// A panel member: the label's row in ResultLabels and its key "Label<N>".
struct PanelMember {
  std::size_t row = 0;
  std::array<char, 8> key{};
  std::size_t keyLength = 0;

  std::string_view Key() const { return {key.data(), keyLength}; }
};

// The panel's members in ascending order of label number.
constexpr auto kPanelMembers = [] {
  std::array<PanelMember, ResultLabels.size()> members{};
  for (std::size_t row = 0; row < ResultLabels.size(); ++row) {
    PanelMember& member = members[row];
    member.row = row;
    constexpr std::string_view kPrefix = "Label";
    std::copy(kPrefix.begin(), kPrefix.end(), member.key.begin());
    const int number = ResultLabels[row].number;
    member.keyLength = kPrefix.size();
    if (number >= 10) member.key[member.keyLength++] = static_cast<char>('0' + number / 10);
    member.key[member.keyLength++] = static_cast<char>('0' + number % 10);
  }
  std::sort(members.begin(), members.end(), [](const PanelMember& a, const PanelMember& b) {
    return ResultLabels[a.row].number < ResultLabels[b.row].number;
  });
  return members;
}();

void WriteKindAndValue(JsonWriter& json, const Number& number) {
  json.BeginArray().String(KindName(number.Kind()));
  if (number.IsEmpty()) {
    json.Null();
  } else if (number.Kind() == NumberKind::Whole && FitsInt64(number.Value())) {
    json.Integer(static_cast<std::int64_t>(number.Value()));
  } else {
    json.Double(number.Value());
  }
  json.EndArray();
}

struct QuantityWriter {
  JsonWriter& json;

  void operator()(const Number& number) const { WriteKindAndValue(json, number); }
  void operator()(float single) const {
    json.BeginArray().String("single").Double(single).EndArray();
  }
  void operator()(const std::string& text) const {
    json.BeginArray().String("text").String(text).EndArray();
  }
  void operator()(bool flag) const { json.BeginArray().String("flag").Bool(flag).EndArray(); }
};

void WriteRecord(JsonWriter& json, const DesignRecord& record) {
  json.BeginObject();
  VisitQuantities(record, [&json](const char* name, const auto& member) {
    json.Key(name);
    QuantityWriter{json}(member);
  });
  json.EndObject();
}

void WritePanel(JsonWriter& json, const HeadlessWindow& window) {
  if (!window.ResultsVisible()) {
    json.Null();
    return;
  }
  json.BeginObject();
  for (const PanelMember& member : kPanelMembers) {
    if (window.Captioned(member.row)) json.Key(member.Key()).String(window.Caption(member.row));
  }
  json.EndObject();
}

void WriteMessage(JsonWriter& json, const std::optional<ShownMessage>& message) {
  if (!message) {
    json.Null();
    return;
  }
  json.BeginObject().Key("title").String(message->title).Key("text").String(message->text).EndObject();
}

void WriteFocus(JsonWriter& json, std::optional<InputBox> focus) {
  if (focus) {
    json.String(BoxName(*focus));
  } else {
    json.Null();
  }
}

void WriteFlash(JsonWriter& json, std::optional<FlashSignal> flash) {
  if (flash) {
    json.String(*flash == FlashSignal::Red ? "red" : "green");
  } else {
    json.Null();
  }
}

void WriteTexts(JsonWriter& json, const HeadlessWindow& window) {
  json.BeginArray();
  for (const std::string& text : window.Texts()) json.String(text);
  json.EndArray();
}

}  // namespace

void WriteCommandReply(std::string& line, std::string_view command, const HeadlessWindow& window,
                       const DesignRecord& record, std::optional<Number> gEI) {
  JsonWriter json(line);
  json.BeginObject();
  json.Key("command").String(command);
  WriteMessage(json.Key("message"), window.LastMessage());
  WriteTexts(json.Key("texts"), window);
  WriteFocus(json.Key("focus"), window.LastFocus());
  WriteFlash(json.Key("flash"), window.LastFlash());
  WritePanel(json.Key("panel"), window);
  WriteRecord(json.Key("record"), record);
  json.Key("gEI");
  if (gEI) {
    WriteKindAndValue(json, *gEI);
  } else {
    json.Null();
  }
  json.EndObject();
}

}  // namespace korvane
