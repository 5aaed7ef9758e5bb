#include "cli/sheet_reply.h"

#include "design/winding_sheet.h"

namespace korvane {
namespace {

void WriteAwg(JsonWriter& json, const std::optional<AwgSize>& awg) {
  if (!awg) {
    json.Key("awg").Null().Key("awgMm").Null();
    return;
  }
  json.Key("awg").Integer(awg->gauge).Key("awgMm").Double(awg->diameterMm);
}

void WriteWinding(JsonWriter& json, const WindingFigures& w) {
  json.BeginObject();
  json.Key("role").String(w.role == WindingRole::Primary ? "primary" : "secondary");
  json.Key("turns").Integer(w.turns);
  json.Key("wireMm").Double(w.wireMm);
  WriteAwg(json, w.awg);
  json.Key("turnsPerLayer").Integer(w.turnsPerLayer);
  json.Key("layers").Integer(w.layers);
  json.Key("buildMm").Double(w.buildMm);
  json.Key("meanTurnMm").Double(w.meanTurnMm);
  json.Key("lengthM").Double(w.lengthM);
  json.Key("resistanceOhm").Double(w.resistanceOhm);
  json.Key("copperG").Double(w.copperG);
  json.Key("lossW").Double(w.lossW);
  json.EndObject();
}

void WriteCore(JsonWriter& json, const CoreFigures& core) {
  json.BeginObject();
  json.Key("family").String(core.family == CoreFamily::EI ? "EI" : "M");
  json.Key("name").String(core.name);
  json.Key("centreLegMm").Double(core.centreLegMm);
  json.Key("windowWidthMm").Double(core.windowWidthMm);
  json.Key("windowHeightMm").Double(core.windowHeightMm);
  json.Key("stackMm").Double(core.stackMm);
  json.Key("outlineWidthMm").Integer(core.outlineWidthMm);
  json.Key("outlineHeightMm").Double(core.outlineHeightMm);
  json.Key("stackToLeg").Double(core.stackToLeg);
  json.Key("areaFill").Double(core.areaFill);
  json.Key("buildFill").Double(core.buildFill);
  json.Key("windings").BeginArray();
  WriteWinding(json, core.primary);
  WriteWinding(json, core.secondary);
  json.EndArray();
  json.Key("copperG").Double(core.copperG);
  json.Key("lossW").Double(core.lossW);
  json.EndObject();
}

}  // namespace

void WriteSheetReply(JsonWriter& json, const DesignRecord* shown) {
  json.BeginObject().Key("sheet");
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
  json.Key("cores").BeginArray();
  for (const CoreFigures& core : WindingSheetFigures(*shown).cores) WriteCore(json, core);
  json.EndArray();
  json.EndObject().EndObject();
}

}  // namespace korvane
