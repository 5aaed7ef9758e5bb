#include "window/sheet_text.h"

#include "design/winding_constants.h"
#include "window/sheet_fields.h"
#include "window/sheet_numbers.h"

namespace korvane {
namespace {

constexpr std::string_view kMayNotFitLine =
    "  The windings may not fit the window by layers (build fill above 1), although their area "
    "does.\n";

std::string_view RoleName(WindingRole role) {
  return role == WindingRole::Primary ? "Primary (inner)" : "Secondary (outer)";
}

std::string AwgText(const std::optional<AwgSize>& awg) {
  if (!awg) return "no AWG size near it";
  return "nearest AWG " + FigureText(sheet_field::kAwg, awg->gauge) + ", " +
         FieldText(sheet_field::kAwgDiameter, awg->diameterMm);
}

void AppendWinding(std::string& text, const WindingFigures& w) {
  using namespace sheet_field;
  text.append("  ").append(RoleName(w.role)).append(": ");
  text += FieldText(kTurns, w.turns) + " of " + FieldText(kWire, w.wireMm) + " wire (" +
          AwgText(w.awg) + ")\n";
  text += "    " + FieldText(kTurnsPerLayer, w.turnsPerLayer) + " at a pitch of " +
          FieldText(kPitch, w.pitchMm) + ", " + FieldText(kLayers, w.layers) + ", build " +
          FieldText(kBuild, w.buildMm) + "\n";
  text += "    mean turn " + FieldText(kMeanTurn, w.meanTurnMm) + ", wire " +
          FieldText(kWireLength, w.lengthM) + ", " + FieldText(kResistance, w.resistanceOhm) +
          " at 20 \u00B0C, copper " + FieldText(kCopper, w.copperG) + ", loss " +
          FieldText(kLoss, w.lossW) + "\n";
}

void AppendCore(std::string& text, const CoreFigures& core) {
  using namespace sheet_field;
  text.append("\n").append(core.name).append("\n");
  text += "  Lamination: outline " +
          FigureText(kOutlineWidth, static_cast<double>(core.outlineWidthMm)) + " x " +
          FieldText(kOutlineHeight, core.outlineHeightMm) + ", centre leg a " +
          FieldText(kCentreLeg, core.centreLegMm) + ", window e " +
          FieldText(kWindowHeight, core.windowHeightMm) + " high and g " +
          FieldText(kWindowWidth, core.windowWidthMm) + " wide\n";
  text += "  Stack: b " + FieldText(kStack, core.stackMm) + " (b/a " +
          FigureText(kStackToLeg, core.stackToLeg) + ") at an iron fill factor of " +
          SheetTrimmed(kIronFillFactorKfe, 2) + "\n";
  text += "  Fill: area " + FigureText(kAreaFill, core.areaFill) + ", build " +
          FigureText(kBuildFill, core.buildFill) + "\n";
  if (MayNotFitByLayers(core)) text += kMayNotFitLine;
  AppendWinding(text, core.primary);
  AppendWinding(text, core.secondary);
  text += "  Both windings: copper " + FieldText(kCopper, core.copperG) + ", loss " +
          FieldText(kLoss, core.lossW) + "\n";
}

}  // namespace

std::string SheetText(const DesignInputs& inputs, const SheetFigures& sheet) {
  std::string text;
  text.append(kSheetTitle).append("\n");
  text.append(InputsLine(inputs)).append("\n");
  text.append(kSheetEstimateLine).append("\n");
  if (sheet.cores.empty()) text.append("\n").append(kNoCoreFitsLine).append("\n");
  for (const CoreFigures& core : sheet.cores) AppendCore(text, core);
  return text;
}

}  // namespace korvane
