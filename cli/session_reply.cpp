/*
 * Writes the state after a command as one JSON object. WriteCommandReply passes the same
 * JsonWriter to one helper after another, and each writes exactly one value after its key, so the
 * order of the calls is the order of the fields. What is absent is written as null, not left out,
 * so the top-level keys are the same in each reply.
 */
#include "cli/session_reply.h"

#include <array>
#include <charconv>
#include <string>
#include <string_view>

#include "design/record_fields.h"
#include "window/results_panel.h"

namespace korvane {
namespace {

// The value of a number cell: null while empty, a whole number as an integer.
void WriteNumberValue(JsonWriter& json, const Number& number) {
  if (number.IsEmpty()) {
    json.Null();
  } else if (number.Kind() == NumberKind::Whole && FitsInt64(number.Value())) {
    // The cast is defined only for values in range, hence the FitsInt64 test; a larger whole
    // number is written as a double.
    json.Integer(static_cast<std::int64_t>(number.Value()));
  } else {
    json.Double(number.Value());
  }
}

// The kinds' names by kind, their lengths known before the first reply.
constexpr auto kKindNames = [] {
  // Sized by NumberKind::Double, so that kind must stay the last: the index of one added after it
  // would lie past the end.
  std::array<std::string_view, static_cast<std::size_t>(NumberKind::Double) + 1> names{};
  for (std::size_t kind = 0; kind < names.size(); ++kind)
    names[kind] = KindName(static_cast<NumberKind>(kind));
  return names;
}();

// A quantity as [kind, value]; a single is written as "single".
void WriteKindAndValue(JsonWriter& json, const Number& number) {
  json.BeginArray().Name(kKindNames[static_cast<std::size_t>(number.Kind())]);
  WriteNumberValue(json, number);
  json.EndArray();
}

void WriteKindAndValue(JsonWriter& json, float single) {
  json.BeginArray().Name("single").Double(single).EndArray();
}

void WriteKindAndValue(JsonWriter& json, const std::string& text) {
  json.BeginArray().Name("text").String(text).EndArray();
}

void WriteKindAndValue(JsonWriter& json, bool flag) {
  json.BeginArray().Name("flag").Bool(flag).EndArray();
}

void WriteRecord(JsonWriter& json, const DesignRecord& record) {
  json.BeginObject();
  // The member's type picks the overload: Number, float, std::string or bool. A quantity of
  // another type needs an overload of its own.
  VisitQuantities(record, [&json](const auto& name, const auto& member) {
    WriteKindAndValue(json.Key(name), member);
  });
  json.EndObject();
}

// The captions by label number, "Label1" first.
void WritePanel(JsonWriter& json, const HeadlessWindow& window) {
  if (!window.ResultsVisible()) {
    json.Null();
    return;
  }
  json.BeginObject();
  for (int number = 0; number <= kHighestResultLabelNumber; ++number) {
    const std::size_t row = ResultLabelRow(number);
    // A row equal to ResultLabels.size() means the number has no label; it is tested first so that
    // Captioned never gets it.
    if (row == ResultLabels.size() || !window.Captioned(row)) continue;
    // "Label" takes 5 of the 16 characters, and the 11 left hold any 32-bit int, so the error of
    // to_chars needs no check. Number 12 gives "Label12", with end 7 characters in; the key goes
    // on as a range, not by its NUL.
    std::array<char, 16> key{'L', 'a', 'b', 'e', 'l'};
    const char* const end = std::to_chars(key.data() + 5, key.data() + key.size(), number).ptr;
    json.Key({key.data(), end}).String(window.Caption(row));
  }
  json.EndObject();
}

void WriteMessage(JsonWriter& json, const std::optional<ShownMessage>& message) {
  if (!message) {
    json.Null();
    return;
  }
  json.BeginObject();
  json.Key("title").String(message->title);
  json.Key("text").String(message->text);
  json.EndObject();
}

void WriteFocus(JsonWriter& json, std::optional<InputBox> focus) {
  if (focus) {
    json.Name(BoxName(*focus));
  } else {
    json.Null();
  }
}

void WriteFlash(JsonWriter& json, std::optional<FlashSignal> flash) {
  if (flash) {
    json.Name(*flash == FlashSignal::Red ? "red" : "green");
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
  json.BeginObject();
  json.Key("command").Name(command);
  WriteMessage(json.Key("message"), window.LastMessage());
  WriteTexts(json.Key("texts"), window);
  WriteFocus(json.Key("focus"), window.LastFocus());
  WriteFlash(json.Key("flash"), window.LastFlash());
  WritePanel(json.Key("panel"), window);
  WriteRecord(json.Key("record"), record);
  // The session passes no gEI for "new", which makes this field null.
  WriteGEI(json.Key("gEI"), gEI);
  json.EndObject();
}

}  // namespace korvane
