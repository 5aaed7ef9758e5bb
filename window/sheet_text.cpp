#include "window/sheet_text.h"

#include "design/winding_constants.h"
#include "window/number_text.h"
#include "window/sheet_fields.h"
#include "window/sheet_numbers.h"

namespace korvane {
namespace {

// What the sheet says of windings that may not fit the window.
std::string_view MayNotFitLine(const CoreFigures& core) {
  if (!MayNotFitByArea(core)) {
    return MayNotFitByLayers(core) ? "  The windings may not fit the window by layers (build fill "
                                     "above 1), although their area does.\n"
                                   : "";
  }
  return MayNotFitByLayers(core)
             ? "  The windings may not fit the window: their area and their layers are larger "
               "than it (area and build fill above 1).\n"
             : "  The windings may not fit the window: their area is larger than it (area fill "
               "above 1).\n";
}

// The design's own figures, as the panel writes them.
std::string PanelText(Number number) {
  std::string text = NumberText(number);
  if (text.starts_with(' ')) text.erase(0, 1);
  return text;
}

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
  text.append("  ").append(RoleName(w.role)).append(", ");
  text += FieldText(kVoltage, w.voltageV) + " and " + FieldText(kCurrent, w.currentA) + ": ";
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

void AppendEstimates(std::string& text, const CoreFigures& core) {
  using namespace sheet_field;
  const SheetEstimates& e = core.estimates;
  text += "  Core: " + FieldText(kCoreMass, e.coreG) + " of iron, loss " +
          FieldText(kCoreLoss, e.coreLossW) + "; mass with the copper " +
          FieldText(kMass, e.massG) + "\n";
  text += "  Heat: surface " + FieldText(kSurface, e.surfaceCm2) + ", rise " +
          FieldText(kRise, e.riseK) + ", copper loss when warm " + FieldText(kHotLoss, e.hotLossW) +
          "\n";
  text += "  Output: " + FieldText(kNoLoad, e.noLoadV) + " at no load, " +
          FieldText(kFullLoad, e.fullLoadV) + " at full load\n";
  text += "  Regulation " + FieldText(kRegulation, e.regulationPct) +
          " (the design's voltage drop " + PanelText(core.assumedVoltageDropPct) +
          " %), efficiency " + FieldText(kEfficiency, e.efficiencyPct) + " (the design's " +
          PanelText(core.assumedEfficiencyPct) + " %)\n";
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
          SheetTrimmed(kIronFillFactorKfe, 2) + ", " +
          FieldText(kLaminations, core.estimates.laminations) + " of " +
          SheetTrimmed(kLaminationThicknessMm, 2) + " mm\n";
  text += "  Fill: area " + FigureText(kAreaFill, core.areaFill) + ", build " +
          FigureText(kBuildFill, core.buildFill) + "\n";
  text += MayNotFitLine(core);
  AppendWinding(text, core.primary);
  AppendWinding(text, core.secondary);
  text += "  Both windings: copper " + FieldText(kCopper, core.copperG) + ", loss " +
          FieldText(kLoss, core.lossW) + "\n";
  AppendEstimates(text, core);
}

}  // namespace

std::string EstimateBasisLine() {
  return "Performance estimated for " + std::string(kSteelGrade) + " steel at " +
         SheetTrimmed(kFluxDensityB, 2) + " T, " + SheetTrimmed(kAmbientC, 2) +
         " \u00B0C around, natural cooling, winding resistance only.";
}

std::string SheetText(const DesignInputs& inputs, const SheetFigures& sheet) {
  std::string text;
  text.append(kSheetTitle).append("\n");
  text.append(InputsLine(inputs)).append("\n");
  text.append(kSheetEstimateLine).append("\n");
  text.append(EstimateBasisLine()).append("\n");
  if (sheet.cores.empty()) text.append("\n").append(kNoCoreFitsLine).append("\n");
  for (const CoreFigures& core : sheet.cores) AppendCore(text, core);
  return text;
}

}  // namespace korvane
