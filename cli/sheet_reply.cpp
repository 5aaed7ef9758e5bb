/*
 * Writes the reply to a sheet line as one JSON object, in the order in which the calls are made.
 * WriteSheetReply has the figures worked out from the shown design, and WriteSheet nests them:
 * inputs, construction, then each core with its windings. Cores and windings pass WriteField to
 * the field visitors, so the choice between null, flag, integer and double is made in one place.
 */
#include "cli/sheet_reply.h"

#include <optional>

#include "design/number.h"
#include "design/winding_sheet.h"
#include "window/sheet_choice.h"
#include "window/sheet_fields.h"

namespace korvane {
namespace {

// A figure under its key: null when absent or not finite, a whole number
// as an integer where one holds it, a flag as true or false, any other as a
// double.
void WriteField(JsonWriter& json, const SheetField& field, std::optional<double> value) {
  // Leaves before Key is called, so that a field without a key adds neither key nor value.
  if (field.key.empty()) return;
  json.Key(field.key);
  if (!value) {
    json.Null();
  } else if (field.writing.style == FigureStyle::Flag) {
    json.Bool(*value != 0);
  } else if (field.writing.style == FigureStyle::Whole && FitsInt64(*value)) {
    // The range is checked before the cast, which is undefined for a double that int64 cannot
    // hold; such a figure goes out as a double.
    json.Integer(static_cast<std::int64_t>(*value));
  } else {
    json.Double(*value);
  }
}

void WriteWinding(JsonWriter& json, const WindingFigures& w) {
  json.BeginObject();
  json.Key("role").Name(RoleWord(w.role));
  VisitWindingFields(w, [&json](const SheetField& field, std::optional<double> value) {
    WriteField(json, field, value);
  });
  json.EndObject();
}

void WriteCore(JsonWriter& json, const CoreFigures& core) {
  const auto write = [&json](const SheetField& field, std::optional<double> value) {
    WriteField(json, field, value);
  };
  json.BeginObject();
  json.Key("family").Name(FamilyName(core.family));
  json.Key("name").String(core.name);
  VisitLaminationFields(core, write);
  json.Key("windings").BeginArray();
  for (const WindingFigures& winding : core.windings) WriteWinding(json, winding);
  json.EndArray();
  VisitTotalFields(core, write);
  VisitEstimateFields(core, write);
  json.EndObject();
}

// The construction's lengths under their keys, then whether it is split.
void WriteConstruction(JsonWriter& json, const Construction& construction) {
  json.BeginObject();
  for (const ConstructionLength& length : kConstructionLengths) {
    json.Key(length.key).Double(construction.*length.member);
  }
  json.Key(kSplitKey).Bool(construction.split);
  json.EndObject();
}

void WriteSheet(JsonWriter& json, const DesignRecord* shown, const SheetFigures* sheet) {
  json.BeginObject().Key("sheet");
  // Without a design the caller passes a null sheet too, so this must return before either is
  // dereferenced.
  if (shown == nullptr) {
    json.Null().EndObject();
    return;
  }
  json.BeginObject();
  json.Key("inputs").BeginObject();
  json.Key("U1").Double(shown->U1.Value());
  json.Key("U2").Double(shown->U2.Value());
  json.Key("I2").Double(shown->I2.Value());
  json.Key("f").Double(shown->f);
  json.EndObject();
  WriteConstruction(json.Key("construction"), sheet->construction);
  json.Key("cores").BeginArray();
  for (const CoreFigures& core : sheet->cores) WriteCore(json, core);
  json.EndArray();
  // The first call closes the object under "sheet", the second the reply itself.
  json.EndObject().EndObject();
}

}  // namespace

void WriteSheetReply(JsonWriter& json, const DesignRecord* shown, std::string_view lamination,
                     const Construction& construction) {
  // SheetFor takes the design by reference, so a null one has to be answered first.
  if (shown == nullptr) return WriteSheet(json, nullptr, nullptr);
  const SheetFigures sheet = SheetFor(*shown, lamination, construction);
  WriteSheet(json, shown, &sheet);
}

}  // namespace korvane
