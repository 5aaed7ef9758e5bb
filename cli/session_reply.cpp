#include "cli/session_reply.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "design/record_fields.h"
#include "window/results_panel.h"

namespace korvane {
namespace {

using Escaped = JsonWriter::Escaped;

// The keys and fixed values that every reply repeats, escaped once.
struct ReplyTexts {
  Escaped command{"command"}, message{"message"}, texts{"texts"}, focus{"focus"};
  Escaped flash{"flash"}, panel{"panel"}, record{"record"}, gEI{"gEI"};
  Escaped title{"title"}, text{"text"};
  Escaped red{"red"}, green{"green"};
  std::array<Escaped, 4> boxNames{Escaped(BoxName(InputBox::Text1)), Escaped(BoxName(InputBox::Text2)),
                                  Escaped(BoxName(InputBox::Text3)), Escaped(BoxName(InputBox::Text4))};
  // The kinds of the record's quantities.
  std::array<Escaped, 4> numberKinds{
      Escaped(KindName(NumberKind::Empty)), Escaped(KindName(NumberKind::Whole)),
      Escaped(KindName(NumberKind::Single)), Escaped(KindName(NumberKind::Double))};
  Escaped singleKind{"single"}, textKind{"text"}, flagKind{"flag"};
  // The record's quantity names, in the order of VisitQuantities.
  std::vector<Escaped> quantityNames = QuantityNames();
  // The panel's members, Label<N> and its row in ResultLabels, by label number.
  std::vector<std::pair<Escaped, std::size_t>> panelMembers = PanelMembers();

  static std::vector<Escaped> QuantityNames() {
    std::vector<Escaped> names;
    const DesignRecord record;
    VisitQuantities(record, [&names](const char* name, const auto&) { names.emplace_back(name); });
    return names;
  }

  static std::vector<std::pair<Escaped, std::size_t>> PanelMembers() {
    std::vector<std::size_t> rows(ResultLabels.size());
    for (std::size_t row = 0; row < rows.size(); ++row) rows[row] = row;
    std::sort(rows.begin(), rows.end(), [](std::size_t a, std::size_t b) {
      return ResultLabels[a].number < ResultLabels[b].number;
    });
    std::vector<std::pair<Escaped, std::size_t>> members;
    for (std::size_t row : rows) {
      members.emplace_back(Escaped("Label" + std::to_string(ResultLabels[row].number)), row);
    }
    return members;
  }
};

const ReplyTexts& Texts() {
  static const ReplyTexts texts;
  return texts;
}

void WriteKindAndValue(JsonWriter& json, const Number& number) {
  json.BeginArray().String(Texts().numberKinds[static_cast<std::size_t>(number.Kind())]);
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
    json.BeginArray().String(Texts().singleKind).Double(single).EndArray();
  }
  void operator()(const std::string& text) const {
    json.BeginArray().String(Texts().textKind).String(text).EndArray();
  }
  void operator()(bool flag) const {
    json.BeginArray().String(Texts().flagKind).Bool(flag).EndArray();
  }
};

void WriteRecord(JsonWriter& json, const DesignRecord& record) {
  json.BeginObject();
  std::size_t index = 0;
  VisitQuantities(record, [&json, &index](const char*, const auto& member) {
    json.Key(Texts().quantityNames[index++]);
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
  for (const auto& [key, row] : Texts().panelMembers) {
    if (window.Captioned(row)) json.Key(key).String(window.Caption(row));
  }
  json.EndObject();
}

void WriteMessage(JsonWriter& json, const std::optional<ShownMessage>& message) {
  if (!message) {
    json.Null();
    return;
  }
  json.BeginObject();
  json.Key(Texts().title).String(message->title);
  json.Key(Texts().text).String(message->text);
  json.EndObject();
}

void WriteFocus(JsonWriter& json, std::optional<InputBox> focus) {
  if (focus) {
    json.String(Texts().boxNames[static_cast<std::size_t>(*focus)]);
  } else {
    json.Null();
  }
}

void WriteFlash(JsonWriter& json, std::optional<FlashSignal> flash) {
  if (flash) {
    json.String(*flash == FlashSignal::Red ? Texts().red : Texts().green);
  } else {
    json.Null();
  }
}

void WriteTexts(JsonWriter& json, const HeadlessWindow& window) {
  json.BeginArray();
  for (const std::string& text : window.Texts()) json.String(text);
  json.EndArray();
}

void WriteGEI(JsonWriter& json, std::optional<Number> gEI) {
  if (gEI) {
    WriteKindAndValue(json, *gEI);
  } else {
    json.Null();
  }
}

}  // namespace

void WriteCommandReply(JsonWriter& json, std::string_view command, const HeadlessWindow& window,
                       const DesignRecord& record, std::optional<Number> gEI) {
  const ReplyTexts& texts = Texts();
  json.BeginObject();
  json.Key(texts.command).String(command);
  WriteMessage(json.Key(texts.message), window.LastMessage());
  WriteTexts(json.Key(texts.texts), window);
  WriteFocus(json.Key(texts.focus), window.LastFocus());
  WriteFlash(json.Key(texts.flash), window.LastFlash());
  WritePanel(json.Key(texts.panel), window);
  WriteRecord(json.Key(texts.record), record);
  WriteGEI(json.Key(texts.gEI), gEI);
  json.EndObject();
}

}  // namespace korvane
