#include "window/sheet_text.h"

#include "design/winding_constants.h"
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
  return "nearest AWG " + std::to_string(awg->gauge) + ", " + AwgDiameterText(awg->diameterMm) +
         " mm";
}

void AppendWinding(std::string& text, const WindingFigures& w) {
  text.append("  ").append(RoleName(w.role)).append(": ");
  text += std::to_string(w.turns) + " turns of " + SheetMillimetres(w.wireMm) + " mm wire (" +
          AwgText(w.awg) + ")\n";
  text += "    " + std::to_string(w.turnsPerLayer) + " turns a layer at a pitch of " +
          PitchText(w.pitchMm) + " mm, " + std::to_string(w.layers) + " layers, build " +
          BuildText(w.buildMm) + " mm\n";
  text += "    mean turn " + MeanTurnText(w.meanTurnMm) + " mm, wire " + WireLengthText(w.lengthM) +
          " m, " + ResistanceText(w.resistanceOhm) + " \u03A9 at 20 \u00B0C, copper " +
          CopperText(w.copperG) + " g, loss " + LossText(w.lossW) + " W\n";
}

void AppendCore(std::string& text, const CoreFigures& core) {
  text.append("\n").append(core.name).append("\n");
  text += "  Lamination: outline " + std::to_string(core.outlineWidthMm) + " x " +
          SheetMillimetres(core.outlineHeightMm) + " mm, centre leg a " +
          SheetMillimetres(core.centreLegMm) + " mm, window e " +
          SheetMillimetres(core.windowHeightMm) + " mm high and g " +
          SheetMillimetres(core.windowWidthMm) + " mm wide\n";
  text += "  Stack: b " + SheetMillimetres(core.stackMm) + " mm (b/a " +
          StackRatioText(core.stackToLeg) + ") at an iron fill factor of " +
          SheetMillimetres(kIronFillFactorKfe) + "\n";
  text += "  Fill: area " + FillText(core.areaFill) + ", build " + FillText(core.buildFill) + "\n";
  if (MayNotFitByLayers(core)) text += kMayNotFitLine;
  AppendWinding(text, core.primary);
  AppendWinding(text, core.secondary);
  text += "  Both windings: copper " + CopperText(core.copperG) + " g, loss " +
          LossText(core.lossW) + " W\n";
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
