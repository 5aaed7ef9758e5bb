#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "design/winding_sheet.h"

namespace korvane {

// The figures of the winding sheet, each defined once: its key in the
// session's sheet reply, its unit and how it is written. The sheet's text,
// its drawings, the session's reply and the tests all write a figure through
// its field, and the Visit functions below list every field of a lamination
// and of a winding in the reply's order, so that a new figure is one field,
// one line in its Visit function and its formula; and, for the sheet's text
// to show it, its place in one of the text's sentences (window/sheet_text.cpp),
// which are written by hand around their fields.

// How a figure is written (window/sheet_numbers.h).
enum class FigureStyle : std::uint8_t {
  Whole,        // a whole number, all its digits
  Trimmed,      // up to `digits` decimals, trailing zeros dropped
  Fixed,        // exactly `digits` decimals
  Significant,  // `digits` significant digits, trailing zeros kept
  General,      // up to `digits` significant digits, as the panel lays numbers out
  Flag,         // "yes" for 1, "no" for 0; the reply's true or false
};

struct FigureWriting {
  FigureStyle style;
  int digits;
};

struct SheetField {
  std::string_view key;   // in the session's reply; empty for a figure the reply leaves out
  std::string_view unit;  // written after the number and a blank; empty for a pure number
  FigureWriting writing;
  std::string_view unitOfOne = {};  // the unit after exactly 1, where it differs: "layer"
};

// A lamination's family as the sheet names it, and the reply's "family".
constexpr std::string_view FamilyName(CoreFamily family) {
  return family == CoreFamily::EI ? "EI" : "M";
}

// A winding's role as the sheet names it, and the reply's "role".
constexpr std::string_view RoleWord(WindingRole role) {
  return role == WindingRole::Primary ? "primary" : "secondary";
}

// Whether figures in this unit take SI prefixes where they would otherwise
// show more whole digits than significant ones ("2.074 MΩ", "19.6 kg").
constexpr bool TakesPrefixes(std::string_view unit) {
  return unit == "V" || unit == "A" || unit == "\u03A9" || unit == "m" || unit == "g" ||
         unit == "W";
}

// The number alone, as its field writes it: "40.07".
std::string FigureText(const SheetField& field, double value);
// The number, a blank and the unit: "40.07 mm", "2.074 MΩ".
std::string FieldText(const SheetField& field, double value);
void AppendFigureText(std::string& text, const SheetField& field, double value);
void AppendFieldText(std::string& text, const SheetField& field, double value);

// A figure as a piece of a text: Field(field, value) with its unit, Bare
// without.
struct FigurePiece {
  const SheetField& field;
  double value;
  bool withUnit;
};
inline FigurePiece Field(const SheetField& field, double value) { return {field, value, true}; }
inline FigurePiece Bare(const SheetField& field, double value) { return {field, value, false}; }

// Appends the pieces one after the other: text as it is, figures as their
// fields write them.
inline void AppendPiece(std::string& text, std::string_view piece) { text.append(piece); }
inline void AppendPiece(std::string& text, const FigurePiece& figure) {
  if (figure.withUnit) {
    AppendFieldText(text, figure.field, figure.value);
  } else {
    AppendFigureText(text, figure.field, figure.value);
  }
}
template <typename... Pieces>
void Append(std::string& text, const Pieces&... pieces) {
  (AppendPiece(text, pieces), ...);
}

namespace sheet_field {

inline constexpr FigureWriting kWhole{FigureStyle::Whole, 0};
inline constexpr FigureWriting kFlag{FigureStyle::Flag, 0};
// Lengths of the lamination and the wire: "18", "6.5", "40.07".
inline constexpr FigureWriting kMillimetres{FigureStyle::Trimmed, 2};
// What the transformer will do: estimates, to three significant digits
// ("12.5 V", "26.1 K"); the reply keeps every digit.
inline constexpr FigureWriting kEstimate{FigureStyle::Significant, 3};

// A length of the construction, to the micrometre: "1", "0.05", "0.125".
inline constexpr SheetField kConstructionLength{"", "mm", {FigureStyle::Trimmed, 3}};

// The lamination.
inline constexpr SheetField kCentreLeg{"centreLegMm", "mm", kMillimetres};
inline constexpr SheetField kWindowWidth{"windowWidthMm", "mm", kMillimetres};
inline constexpr SheetField kWindowHeight{"windowHeightMm", "mm", kMillimetres};
inline constexpr SheetField kStack{"stackMm", "mm", kMillimetres};
inline constexpr SheetField kOutlineWidth{"outlineWidthMm", "mm", kWhole};
inline constexpr SheetField kOutlineHeight{"outlineHeightMm", "mm", kMillimetres};
inline constexpr SheetField kStackToLeg{"stackToLeg", "", {FigureStyle::Fixed, 3}};
inline constexpr SheetField kStackUsual{"stackUsual", "", kFlag};
inline constexpr SheetField kAreaFill{"areaFill", "", {FigureStyle::Fixed, 4}};
inline constexpr SheetField kCoreBuild{"buildMm", "mm", {FigureStyle::Fixed, 3}};
inline constexpr SheetField kBuildFill{"buildFill", "", {FigureStyle::Fixed, 4}};
inline constexpr SheetField kFits{"fits", "", kFlag};
// How much more window area the windings need than a lamination has, %.
inline constexpr SheetField kExcess{"", "%", {FigureStyle::Fixed, 1}};

// The length of object the drawings' scale bar shows.
inline constexpr SheetField kScaleBar{"", "mm", kMillimetres};

// A winding: what it carries, then how it is wound.
inline constexpr SheetField kVoltage{"", "V", {FigureStyle::General, 5}};
inline constexpr SheetField kCurrent{"", "A", {FigureStyle::General, 5}};
inline constexpr SheetField kTurns{"turns", "turns", kWhole, "turn"};
inline constexpr SheetField kWire{"wireMm", "mm", kMillimetres};
inline constexpr SheetField kAwg{"awg", "", kWhole};
inline constexpr SheetField kAwgDiameter{"awgMm", "mm", {FigureStyle::Fixed, 4}};
inline constexpr SheetField kStrands{"strands", "", kWhole};
inline constexpr SheetField kOverall{"overallMm", "mm", {FigureStyle::Fixed, 3}};
inline constexpr SheetField kWidth{"widthMm", "mm", kMillimetres};
inline constexpr SheetField kTurnsPerLayer{"turnsPerLayer", "turns a layer", kWhole,
                                           "turn a layer"};
inline constexpr SheetField kLayers{"layers", "layers", kWhole, "layer"};
inline constexpr SheetField kBuild{"buildMm", "mm", {FigureStyle::Fixed, 3}};
inline constexpr SheetField kMeanTurn{"meanTurnMm", "mm", {FigureStyle::Fixed, 2}};
inline constexpr SheetField kWireLength{"lengthM", "m", {FigureStyle::Significant, 5}};
inline constexpr SheetField kResistance{"resistanceOhm", "\u03A9", {FigureStyle::Significant, 4}};
inline constexpr SheetField kBuyLength{"buyM", "m", {FigureStyle::Significant, 5}};
inline constexpr SheetField kBuyMass{"buyG", "g", {FigureStyle::Fixed, 2}};

// A winding's, and every winding's together.
inline constexpr SheetField kCopper{"copperG", "g", {FigureStyle::Fixed, 2}};
inline constexpr SheetField kLoss{"lossW", "W", {FigureStyle::Fixed, 3}};

// The estimates (design/sheet_estimates.h).
inline constexpr SheetField kCoreMass{"coreG", "g", kEstimate};
inline constexpr SheetField kCoreLoss{"coreLossW", "W", kEstimate};
inline constexpr SheetField kMass{"massG", "g", kEstimate};
inline constexpr SheetField kSurface{"surfaceCm2", "cm\u00B2", kEstimate};
inline constexpr SheetField kRise{"riseK", "K", kEstimate};
inline constexpr SheetField kHotLoss{"hotLossW", "W", kEstimate};
inline constexpr SheetField kNoLoad{"noLoadV", "V", kEstimate};
inline constexpr SheetField kFullLoad{"fullLoadV", "V", kEstimate};
inline constexpr SheetField kRegulation{"regulationPct", "%", kEstimate};
inline constexpr SheetField kEfficiency{"efficiencyPct", "%", kEstimate};
inline constexpr SheetField kLaminations{"laminations", "laminations", kWhole, "lamination"};

}  // namespace sheet_field

// Each Visit function calls visit(field, value) for each figure, in the
// order of the session's reply; value is a std::optional<double>, empty for
// the AWG size of a wire that no size is near.

// The lamination and how the windings fill it: the figures before the windings.
template <typename Visit>
void VisitLaminationFields(const CoreFigures& core, Visit&& visit) {
  using namespace sheet_field;
  visit(kCentreLeg, core.centreLegMm);
  visit(kWindowWidth, core.windowWidthMm);
  visit(kWindowHeight, core.windowHeightMm);
  visit(kStack, core.stackMm);
  visit(kOutlineWidth, static_cast<double>(core.outlineWidthMm));
  visit(kOutlineHeight, core.outlineHeightMm);
  visit(kStackToLeg, core.stackToLeg);
  visit(kStackUsual, core.stackUsual ? 1.0 : 0.0);
  visit(kAreaFill, core.areaFill);
  visit(kCoreBuild, core.buildMm);
  visit(kBuildFill, core.buildFill);
  visit(kFits, core.fits ? 1.0 : 0.0);
}

template <typename Visit>
void VisitWindingFields(const WindingFigures& w, Visit&& visit) {
  using namespace sheet_field;
  const auto awg = [&w](auto size) -> std::optional<double> {
    if (!w.awg) return std::nullopt;
    return static_cast<double>(size(*w.awg));
  };
  visit(kVoltage, w.voltageV);
  visit(kCurrent, w.currentA);
  visit(kTurns, w.turns);
  visit(kStrands, w.strands);
  visit(kWire, w.wireMm);
  visit(kOverall, w.overallMm);
  visit(kAwg, awg([](const AwgSize& s) { return s.gauge; }));
  visit(kAwgDiameter, awg([](const AwgSize& s) { return s.diameterMm; }));
  visit(kWidth, w.widthMm);
  visit(kTurnsPerLayer, w.turnsPerLayer);
  visit(kLayers, w.layers);
  visit(kBuild, w.buildMm);
  visit(kMeanTurn, w.meanTurnMm);
  visit(kWireLength, w.lengthM);
  visit(kResistance, w.resistanceOhm);
  visit(kCopper, w.copperG);
  visit(kLoss, w.lossW);
  visit(kBuyLength, w.buyM);
  visit(kBuyMass, w.buyG);
}

// Every winding together: the figures after the windings.
template <typename Visit>
void VisitTotalFields(const CoreFigures& core, Visit&& visit) {
  using namespace sheet_field;
  visit(kCopper, core.copperG);
  visit(kLoss, core.lossW);
}

// What the transformer will do: the figures after those of the windings.
template <typename Visit>
void VisitEstimateFields(const CoreFigures& core, Visit&& visit) {
  using namespace sheet_field;
  const SheetEstimates& e = core.estimates;
  visit(kCoreMass, e.coreG);
  visit(kCoreLoss, e.coreLossW);
  visit(kMass, e.massG);
  visit(kSurface, e.surfaceCm2);
  visit(kRise, e.riseK);
  visit(kHotLoss, e.hotLossW);
  visit(kNoLoad, e.noLoadV);
  visit(kFullLoad, e.fullLoadV);
  visit(kRegulation, e.regulationPct);
  visit(kEfficiency, e.efficiencyPct);
  visit(kLaminations, e.laminations);
}

}  // namespace korvane
