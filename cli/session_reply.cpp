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

// The kinds a quantity of the record is written with: the four of a number
// cell, then text and flag. A single is written as "single".
enum QuantityKind : std::size_t { kEmpty, kWhole, kSingle, kDouble, kText, kFlag, kQuantityKinds };

std::size_t KindIndex(NumberKind kind) { return static_cast<std::size_t>(kind); }

// A quantity's member opened with each kind: "U1":["double", and so on.
using QuantityOpenings = std::array<Escaped, kQuantityKinds>;

// The keys and fixed values that every reply repeats, escaped once.
struct ReplyTexts {
  Escaped command{"command"}, message{"message"}, texts{"texts"}, focus{"focus"};
  Escaped flash{"flash"}, panel{"panel"}, record{"record"}, gEI{"gEI"};
  Escaped title{"title"}, text{"text"};
  Escaped red{"red"}, green{"green"};
  std::array<Escaped, kInputBoxes.size()> boxNames = BoxNames();
  std::array<Escaped, kQuantityKinds> kindNames = KindNames();
  // In the order of VisitQuantities.
  std::vector<QuantityOpenings> quantityOpenings = Openings(kindNames);
  // The panel's members, Label<N> and its row in ResultLabels, by label number.
  std::vector<std::pair<Escaped, std::size_t>> panelMembers = PanelMembers();

  static std::array<Escaped, kInputBoxes.size()> BoxNames() {
    std::array<Escaped, kInputBoxes.size()> names;
    for (InputBox box : kInputBoxes) names[static_cast<std::size_t>(box)] = Escaped(BoxName(box));
    return names;
  }

  static std::array<Escaped, kQuantityKinds> KindNames() {
    std::array<Escaped, kQuantityKinds> names;
    for (NumberKind kind : {NumberKind::Empty, NumberKind::Whole, NumberKind::Single, NumberKind::Double}) {
      names[KindIndex(kind)] = Escaped(KindName(kind));
    }
    names[kText] = Escaped("text");
    names[kFlag] = Escaped("flag");
    return names;
  }

  static std::vector<QuantityOpenings> Openings(const std::array<Escaped, kQuantityKinds>& kinds) {
    std::vector<QuantityOpenings> openings;
    const DesignRecord record;
    VisitQuantities(record, [&openings, &kinds](const char* name, const auto&) {
      const Escaped key(name);
      QuantityOpenings& quantity = openings.emplace_back();
      for (std::size_t kind = 0; kind < kQuantityKinds; ++kind) {
        quantity[kind] = Escaped::ArrayMember(key, kinds[kind]);
      }
    });
    return openings;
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

// The value of a number cell: null while empty, a whole number as an integer.
void WriteNumberValue(JsonWriter& json, const Number& number) {
  if (number.IsEmpty()) {
    json.Null();
  } else if (number.Kind() == NumberKind::Whole && FitsInt64(number.Value())) {
    json.Integer(static_cast<std::int64_t>(number.Value()));
  } else {
    json.Double(number.Value());
  }
}

void WriteKindAndValue(JsonWriter& json, const Number& number) {
  json.BeginArray().String(Texts().kindNames[KindIndex(number.Kind())]);
  WriteNumberValue(json, number);
  json.EndArray();
}

void WriteQuantity(JsonWriter& json, const QuantityOpenings& openings, const Number& number) {
  json.BeginMember(openings[KindIndex(number.Kind())]);
  WriteNumberValue(json, number);
  json.EndArray();
}

void WriteQuantity(JsonWriter& json, const QuantityOpenings& openings, float single) {
  json.BeginMember(openings[kSingle]).Double(single).EndArray();
}

void WriteQuantity(JsonWriter& json, const QuantityOpenings& openings, const std::string& text) {
  json.BeginMember(openings[kText]).String(text).EndArray();
}

void WriteQuantity(JsonWriter& json, const QuantityOpenings& openings, bool flag) {
  json.BeginMember(openings[kFlag]).Bool(flag).EndArray();
}

void WriteRecord(JsonWriter& json, const DesignRecord& record) {
  const std::vector<QuantityOpenings>& openings = Texts().quantityOpenings;
  json.BeginObject();
  std::size_t index = 0;
  VisitQuantities(record, [&json, &openings, &index](const char*, const auto& member) {
    WriteQuantity(json, openings[index++], member);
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
