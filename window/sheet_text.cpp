#include "window/sheet_text.h"

#include "design/winding_constants.h"
#include "window/number_text.h"
#include "window/sheet_fields.h"
#include "window/sheet_numbers.h"

namespace korvane {
namespace {

// What the sheet says of windings that do not fit the window.
std::string_view DoesNotFitLine(const CoreFigures& core) {
  if (!TooLargeByArea(core)) {
    return TooLargeByBuild(core) ? "  The windings do not fit the window by their build (build "
                                   "fill above 1), although their area does.\n"
                                 : "";
  }
  return TooLargeByBuild(core)
             ? "  The windings do not fit the window: their area and their build are larger "
               "than it (area and build fill above 1).\n"
             : "  The windings do not fit the window: their area is larger than it (area fill "
               "above 1).\n";
}

// The design's own figures, as the panel writes them, without the blank
// before a number of zero or more.
void AppendPanelText(std::string& text, Number number) {
  const std::size_t start = text.size();
  AppendNumberText(number, text);
  if (text[start] == ' ') text.erase(start, 1);
}

std::string_view RoleName(WindingRole role) {
  return role == WindingRole::Primary ? "Primary (inner)" : "Secondary (outer)";
}

void AppendAwg(std::string& text, const std::optional<AwgSize>& awg) {
  if (!awg) {
    text.append("no AWG size near it");
    return;
  }
  Append(text, "nearest AWG ", Bare(sheet_field::kAwg, awg->gauge), ", ",
         Field(sheet_field::kAwgDiameter, awg->diameterMm));
}

void AppendWinding(std::string& text, const WindingFigures& w) {
  using namespace sheet_field;
  Append(text, "  ", RoleName(w.role), ", ", Field(kVoltage, w.voltageV), " and ",
         Field(kCurrent, w.currentA), ": ", Field(kTurns, w.turns), " of ", Field(kWire, w.wireMm),
         " wire (");
  AppendAwg(text, w.awg);
  Append(text, ")\n    ", Field(kTurnsPerLayer, w.turnsPerLayer), " of ",
         Field(kOverall, w.overallMm), " overall on ", Field(kWidth, w.widthMm), ", ",
         Field(kLayers, w.layers), ", build ", Field(kBuild, w.buildMm), "\n");
  Append(text, "    mean turn ", Field(kMeanTurn, w.meanTurnMm), ", wire ",
         Field(kWireLength, w.lengthM), ", ", Field(kResistance, w.resistanceOhm),
         " at 20 \u00B0C, copper ", Field(kCopper, w.copperG), ", loss ", Field(kLoss, w.lossW),
         "\n");
}

void AppendEstimates(std::string& text, const CoreFigures& core) {
  using namespace sheet_field;
  const SheetEstimates& e = core.estimates;
  Append(text, "  Core: ", Field(kCoreMass, e.coreG), " of iron, loss ",
         Field(kCoreLoss, e.coreLossW), "; mass with the copper ", Field(kMass, e.massG), "\n");
  Append(text, "  Heat: surface ", Field(kSurface, e.surfaceCm2), ", rise ", Field(kRise, e.riseK),
         ", copper loss when warm ", Field(kHotLoss, e.hotLossW), "\n");
  Append(text, "  Output: ", Field(kNoLoad, e.noLoadV), " at no load, ",
         Field(kFullLoad, e.fullLoadV), " at full load\n");
  Append(text, "  Regulation ", Field(kRegulation, e.regulationPct),
         " (the design's voltage drop ");
  AppendPanelText(text, core.assumedVoltageDropPct);
  Append(text, " %), efficiency ", Field(kEfficiency, e.efficiencyPct), " (the design's ");
  AppendPanelText(text, core.assumedEfficiencyPct);
  text.append(" %)\n");
}

void AppendCore(std::string& text, const CoreFigures& core) {
  using namespace sheet_field;
  Append(text, "\n", core.name, "\n");
  Append(
      text, "  Lamination: outline ", Bare(kOutlineWidth, static_cast<double>(core.outlineWidthMm)),
      " x ", Field(kOutlineHeight, core.outlineHeightMm), ", centre leg a ",
      Field(kCentreLeg, core.centreLegMm), ", window e ", Field(kWindowHeight, core.windowHeightMm),
      " high and g ", Field(kWindowWidth, core.windowWidthMm), " wide\n");
  Append(text, "  Stack: b ", Field(kStack, core.stackMm), " (b/a ",
         Bare(kStackToLeg, core.stackToLeg), ") at an iron fill factor of ");
  AppendSheetTrimmed(text, kIronFillFactorKfe, 2);
  Append(text, ", ", Field(kLaminations, core.estimates.laminations), " of ");
  AppendSheetTrimmed(text, kLaminationThicknessMm, 2);
  text.append(" mm\n");
  Append(text, "  Fill: area ", Bare(kAreaFill, core.areaFill), ", build ",
         Bare(kBuildFill, core.buildFill), "\n", DoesNotFitLine(core));
  for (const WindingFigures& winding : core.windings) AppendWinding(text, winding);
  Append(text, "  Both windings: copper ", Field(kCopper, core.copperG), ", loss ",
         Field(kLoss, core.lossW), "\n");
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
  // About what a lamination's block takes, so that the text grows once or twice.
  text.reserve(512 + 1536 * sheet.cores.size());
  text.append(kSheetTitle).append("\n");
  text.append(InputsLine(inputs)).append("\n");
  text.append(kSheetEstimateLine).append("\n");
  text.append(EstimateBasisLine()).append("\n");
  if (sheet.cores.empty()) text.append("\n").append(kNoCoreFitsLine).append("\n");
  for (const CoreFigures& core : sheet.cores) AppendCore(text, core);
  return text;
}

}  // namespace korvane
