/*
 * Writes the winding sheet as plain text, from figures that are already worked out. A head with
 * inputs, construction and assumptions comes first, then a block for each core: its lamination,
 * stack, fill and windings, followed by winding steps, a buy list, test values and estimates where
 * every winding has room. The functions append to one string passed by reference, so the order of
 * the calls is the order on the page. Wording that depends on the construction, such as split or
 * not and former or none, is decided from the same Construction all the way down, which keeps the
 * steps and the buy list in agreement.
 */
#include "window/sheet_text.h"

#include <cmath>
#include <cstddef>
#include <string_view>
#include <vector>

#include "design/winding_constants.h"
#include "window/number_text.h"
#include "window/sheet_fields.h"
#include "window/sheet_numbers.h"

namespace korvane {
namespace {

using namespace sheet_field;

// The words of a construction length: its option without the dashes,
// "--layer-insulation" giving "layer insulation".
void AppendLengthWords(std::string& text, const ConstructionLength& length) {
  // The option must have at least its two dashes, since substr throws when it starts past the end.
  // The dashes further in become blanks.
  for (const char c : length.option.substr(2)) text.push_back(c == '-' ? ' ' : c);
}

void AppendLength(std::string& text, double mm) { Append(text, Field(kConstructionLength, mm)); }

// A design figure as the panel writes a single: "15.13333", "82"; without
// the panel's blank before a number of zero or more.
void AppendAsSingle(std::string& text, Number number) {
  // The start is kept so that a blank is removed only where this number begins; the text before it
  // often ends in a blank of its own that has to stay.
  const std::size_t start = text.size();
  AppendNumberText(static_cast<float>(number.Value()), text);
  if (text[start] == ' ') text.erase(start, 1);
}

// The role's word with a capital, to begin a line or a step: "Primary".
void AppendRoleName(std::string& text, WindingRole role) {
  // The shift from 'a' to 'A' holds for a word that is not empty and begins with a small ASCII
  // letter: "primary" becomes "Primary".
  const std::string_view word = RoleWord(role);
  text.push_back(static_cast<char>(word.front() - 'a' + 'A'));
  text.append(word.substr(1));
}

// Where a winding lies: on the leg, inner to outer; in a split bobbin, the
// chamber, counted from flange A.
void AppendPlace(std::string& text, const CoreFigures& core, std::size_t index, bool split) {
  if (split) {
    Append(text, "chamber ", std::to_string(index + 1));
    return;
  }
  const std::size_t last = core.windings.size() - 1;
  // Of two windings, index 0 is inner and 1 outer; everything between the first and the last is
  // called middle. The index must be that of a winding in the core, so last does not wrap round
  // below zero.
  text.append(index == 0 ? "inner" : index == last ? "outer" : "middle");
}

// A winding's name on the sheet: "Primary (inner)", "Secondary (chamber 2)".
void AppendWindingName(std::string& text, const CoreFigures& core, std::size_t index, bool split) {
  AppendRoleName(text, core.windings[index].role);
  text.append(" (");
  AppendPlace(text, core, index, split);
  text.append(")");
}

// The leads of the winding at this index are marked S1 and F1 for the first.
void AppendLead(std::string& text, char end, std::size_t index) {
  // Numbers follow the winding's position in the core, not its role, so the same index gives the
  // same lead in the steps and in the test values.
  text.push_back(end);
  text.append(std::to_string(index + 1));
}

// The turns of the last layer where they do not fill it, else 0.
WholeCount TurnsOfLastLayer(const WindingFigures& w) {
  // 100 turns in 3 layers of 40 leave 100 - 2 x 40 = 20 on the last; 120 turns leave 40, a full
  // layer, which gives 0. A single layer that is not full gives its own turns, so a caller that
  // means "the last of several" has to check the layers as well.
  const WholeCount last = w.turns - (w.layers - 1) * w.turnsPerLayer;
  return last < w.turnsPerLayer ? last : 0;
}

// --- The sheet's head ---

// The construction's lengths in their order and whether it is split: two
// lines.
void AppendConstruction(std::string& text, const Construction& construction) {
  text.append("Construction: ");
  for (const ConstructionLength& length : kConstructionLengths) {
    AppendLengthWords(text, length);
    text.append(" ");
    AppendLength(text, construction.*length.member);
    // The last length is known by its address, which works only while the loop variable is a
    // reference into the table; a copy would never match, and the line would end in a comma.
    text.append(&length == &kConstructionLengths.back() ? ";\n  " : ", ");
  }
  text.append(construction.split ? "the windings side by side in chambers of their own\n"
                                 : "the windings one over the other\n");
}

// The figures are read from the constants of the design, not typed into the sentence, so a changed
// constant changes the sheet too. The spare is stored as a share: 0.05 would read "5".
void AppendAssumptions(std::string& text) {
  Append(text, "Assumed: copper wire with ", kEnamelGrade,
         " enamel, counted at its largest overall diameter, and strands\n"
         "  side by side for wire thicker than ");
  // The limit comes from the last row of the wire table, so the sentence relies on the thickest
  // wire standing last.
  AppendSheetTrimmed(text, PrimaryWireTable.back().upTo, 2);
  text.append(" mm; leads of ");
  AppendSheetTrimmed(text, kLeadM, 2);
  text.append(" m at each end and ");
  AppendSheetTrimmed(text, 100 * kSpareShare, 1);
  text.append(" % spare to buy;\n  copper at 20 \u00B0C of ");
  AppendSheetTrimmed(text, kCopperResistivity, 6);
  text.append(" \u03A9 mm\u00B2/m and ");
  AppendSheetTrimmed(text, kCopperDensity, 2);
  text.append(" g/cm\u00B3; laminations ");
  AppendSheetTrimmed(text, kLaminationThicknessMm, 2);
  text.append(" mm thick\n");
  Append(text, "Estimated, to ", std::to_string(kEstimate.digits), " significant digits: for ",
         kSteelGrade, " steel at ");
  AppendSheetTrimmed(text, kFluxDensityB, 2);
  text.append(" T, ");
  AppendSheetTrimmed(text, kAmbientC, 2);
  text.append(
      " \u00B0C ambient, natural cooling,\n  winding resistance only, with the copper as warm as "
      "the rise makes it\n");
}

// For the proposals: a line for each family that has no fitting lamination
// among them.
void AppendFamiliesWithoutFit(std::string& text, const SheetFigures& sheet) {
  for (const CoreFamily family : {CoreFamily::EI, CoreFamily::M}) {
    const std::string_view name = FamilyName(family);
    const CoreFigures* proposed = nullptr;
    for (const CoreFigures& core : sheet.cores) {
      // There is no break, so where a family has several cores the last of them decides. The
      // pointer stays null when the family has none, and the two cases get different sentences
      // below.
      if (core.family == family) proposed = &core;
    }
    if (proposed == nullptr) {
      Append(text, "No ", name, " lamination of the tables has the window area they need.\n");
    } else if (!proposed->fits) {
      Append(text, "No ", name, " lamination among the proposals fits: ", proposed->name,
             " does not, built as this construction says.\n");
    }
  }
}

// --- A lamination's block ---

void AppendLamination(std::string& text, const CoreFigures& core) {
  Append(
      text, "  Lamination: outline ", Bare(kOutlineWidth, static_cast<double>(core.outlineWidthMm)),
      " x ", Field(kOutlineHeight, core.outlineHeightMm), ", centre leg a ",
      Field(kCentreLeg, core.centreLegMm), ", window e ", Field(kWindowHeight, core.windowHeightMm),
      " high and g ", Field(kWindowWidth, core.windowWidthMm), " wide\n");
}

void AppendStack(std::string& text, const CoreFigures& core) {
  Append(text, "  Stack: b ", Field(kStack, core.stackMm), " (b/a ",
         Bare(kStackToLeg, core.stackToLeg), ") at an iron fill factor of ");
  AppendSheetTrimmed(text, kIronFillFactorKfe, 2);
  Append(text, ", ", Field(kLaminations, core.estimates.laminations), " of ");
  AppendSheetTrimmed(text, kLaminationThicknessMm, 2);
  text.append(" mm\n");
  // The usual stack needs no remark. Past this point the ratio is outside the usual range, so one
  // comparison with the upper limit tells which side it is on, and the advice goes the opposite
  // way.
  if (core.stackUsual) return;
  const bool deep = core.stackToLeg > kUsualStackToLegUpTo;
  text.append("  Bobbins are seldom made for such a stack (b/a ");
  text.append(deep ? "above " : "below ");
  AppendSheetTrimmed(text, deep ? kUsualStackToLegUpTo : kUsualStackToLegFrom, 2);
  text.append(deep ? "): a larger lamination takes a shorter one\n"
                   : "): a smaller lamination takes a deeper one\n");
}

void AppendNoRoom(std::string& text, const CoreFigures& core, bool split) {
  for (std::size_t i = 0; i < core.windings.size(); ++i) {
    const WindingFigures& w = core.windings[i];
    if (HasRoom(w)) continue;
    text.append("    no room for ");
    AppendWindingName(text, core, i, split);
    text.append(": ");
    // Two different causes: the winding has some width but less than a turn needs, or the margins
    // and walls have used up the leg and the width is zero or less.
    if (w.widthMm > 0) {
      Append(text, "not one turn of ", Field(kOverall, w.overallMm), " fits its ",
             Field(kWidth, w.widthMm), " of leg\n");
    } else {
      text.append("the construction leaves it no leg\n");
    }
  }
}

void AppendFill(std::string& text, const CoreFigures& core, bool split) {
  Append(text, "  Fill: area ", Bare(kAreaFill, core.areaFill), ", build ",
         Field(kCoreBuild, core.buildMm), " of the window width g ",
         Field(kWindowWidth, core.windowWidthMm), " (build fill ", Bare(kBuildFill, core.buildFill),
         "): ", core.fits ? "fits\n" : "does not fit\n");
  // A winding without room is the reason to give, so the comparisons by build and by area are left
  // out. Otherwise both of those may appear, one below the other.
  if (!EveryWindingHasRoom(core)) return AppendNoRoom(text, core, split);
  if (TooLargeByBuild(core)) {
    Append(text, "    by its build: ", Field(kCoreBuild, core.buildMm - core.windowWidthMm),
           " more than the window width g\n");
  }
  if (TooLargeByArea(core)) {
    // The fill is a ratio to the window's area, so the excess is what lies above 1: a fill of 1.08
    // is written as 8.
    Append(text, "    by its area: the windings need ", Field(kExcess, 100 * (core.areaFill - 1)),
           " more than e x g\n");
  }
}

void AppendWire(std::string& text, const WindingFigures& w) {
  if (w.strands > 1) Append(text, Bare(kStrands, w.strands), " strands of ");
  Append(text, Field(kWire, w.wireMm), " wire (");
  // The gauge is optional and is read only after this test; a wire without a near size gets words
  // in its place.
  if (w.awg) {
    Append(text, "nearest AWG ", Bare(kAwg, w.awg->gauge), ", ",
           Field(kAwgDiameter, w.awg->diameterMm));
  } else {
    text.append("no AWG size near it");
  }
  text.append(")");
}

void AppendWinding(std::string& text, const CoreFigures& core, std::size_t index, bool split) {
  const WindingFigures& w = core.windings[index];
  text.append("  ");
  AppendWindingName(text, core, index, split);
  Append(text, ", ", Field(kVoltage, w.voltageV), " and ", Field(kCurrent, w.currentA), ": ",
         Field(kTurns, w.turns), " of ");
  AppendWire(text, w);
  Append(text, "\n    ", w.strands > 1 ? "each " : "", Field(kOverall, w.overallMm), " overall");
  // Without room there are no layers to describe, so the entry ends after the wire and its overall
  // diameter, and the line still has to be closed.
  if (!HasRoom(w)) {
    text.append("\n");
    return;
  }
  Append(text, ", ", Field(kTurnsPerLayer, w.turnsPerLayer), " on ", Field(kWidth, w.widthMm), ", ",
         Field(kLayers, w.layers), ", build ", Field(kBuild, w.buildMm), "\n");
  Append(text, "    mean turn ", Field(kMeanTurn, w.meanTurnMm), ", wire ",
         Field(kWireLength, w.lengthM), w.strands > 1 ? " a strand, " : ", ",
         Field(kResistance, w.resistanceOhm), " at 20 \u00B0C, copper ", Field(kCopper, w.copperG),
         ", loss ", Field(kLoss, w.lossW), "\n");
}

// --- The steps of winding ---

// The ends of the winding space: the flanges of a former, or the ends of the
// leg wound without one.
struct Ends {
  std::string_view a;
  std::string_view b;
};

Ends EndsOf(const Construction& c) {
  // A wall thickness of zero means that no bobbin is used, and then there are no flanges to name.
  // The views refer to string literals, so they stay valid for the whole run.
  return c.former > 0 ? Ends{"flange A", "flange B"} : Ends{"end A", "end B"};
}

// The wall at `side` of `chambers` side by side, counted from end A: 0 is
// end A, `chambers` end B, the others the walls between two chambers.
std::string SideOfChambers(std::size_t side, std::size_t chambers, const Ends& ends) {
  if (side == 0) return std::string(ends.a);
  if (side == chambers) return std::string(ends.b);
  // Sides 0 and `chambers` are dealt with above, so two chambers leave one wall to name. Of three
  // chambers, side 1 is "the wall between chambers 1 and 2".
  if (chambers == 2) return "the middle wall";
  return "the wall between chambers " + std::to_string(side) + " and " + std::to_string(side + 1);
}

// Writes the numbered steps for one core. It keeps references to the text, the core and the
// construction, so it must not outlive them, and one object serves for one list, since the step
// count runs on from call to call.
class Steps {
 public:
  Steps(std::string& text, const CoreFigures& core, const Construction& construction)
      : text_(text), core_(core), c_(construction), ends_(EndsOf(construction)) {}

  // The order is the order of work at the bench. Two windings one over the other give six steps:
  // former, winding, insulation, winding, wrap, laminations. In a split bobbin the insulation step
  // falls away and there are five.
  void Append() {
    text_.append("  Winding, every winding the same way round (clockwise seen from ");
    text_.append(ends_.a).append("):\n");
    Former();
    for (std::size_t i = 0; i < core_.windings.size(); ++i) {
      if (i > 0 && !c_.split) Between();
      Winding(i);
    }
    Wrap();
    Laminations();
  }

 private:
  // Counts before it writes, so the first step is 1. Each step calls this once, before its own
  // words, and closes its own line.
  void Begin() { text_.append("    ").append(std::to_string(++step_)).append(". "); }

  void Former() {
    Begin();
    const std::size_t chambers = core_.windings.size();
    if (c_.former > 0) {
      text_.append(c_.split ? "Former: a bobbin of " + std::to_string(chambers) + " chambers"
                            : "Former: a bobbin");
      text_.append(" with walls of ");
      AppendLength(text_, c_.former);
      text_.append(" on the centre leg");
    } else {
      text_.append("No former: wind on a mandrel of the centre leg");
    }
    // Inside this class the plain name Append finds the member function, so the free one has to be
    // called with its namespace.
    korvane::Append(text_, " (", Bare(kCentreLeg, core_.centreLegMm), " x ",
                    Field(kStack, core_.stackMm), ")");
    if (c_.split) {
      // Neighbouring chambers share a wall: side i + 1 of one is side i of the next. For two with
      // a former this reads "chamber 1 from flange A to the middle wall, chamber 2 from the middle
      // wall to flange B".
      for (std::size_t i = 0; i < chambers; ++i) {
        text_.append(i == 0 ? ",\n       " : ", ");
        korvane::Append(text_, "chamber ", std::to_string(i + 1), " from ",
                        SideOfChambers(i, chambers, ends_), " to ",
                        SideOfChambers(i + 1, chambers, ends_));
      }
    }
    if (c_.margin > 0) {
      text_.append(";\n       every winding ");
      AppendLength(text_, c_.margin);
      text_.append(c_.split ? " clear of its chamber's walls" : " clear of the flanges");
    }
    text_.append("\n");
  }

  // One over the other, every winding runs between the two ends of the leg; in a split bobbin it
  // runs between the walls of its own chamber. The lead and layer wording below is the same for
  // both.
  void Winding(std::size_t index) {
    const WindingFigures& w = core_.windings[index];
    const std::size_t chambers = core_.windings.size();
    const std::string start =
        c_.split ? SideOfChambers(index, chambers, ends_) : std::string(ends_.a);
    const std::string other =
        c_.split ? SideOfChambers(index + 1, chambers, ends_) : std::string(ends_.b);
    // The layers go to and fro: after an odd number the wire is at the other side.
    const bool odd = std::fmod(w.layers, 2) != 0;
    Begin();
    AppendRoleName(text_, w.role);
    korvane::Append(text_, ", ", Field(kTurns, w.turns), ": start lead ");
    AppendLead(text_, 'S', index);
    // One layer holds every turn.
    korvane::Append(text_, " at ", start, "; ", Field(kLayers, w.layers), " of ",
                    Field(kTurns, w.layers == 1 ? w.turns : w.turnsPerLayer));
    // The check for more than one layer is needed because a single layer that is not full also
    // gives a count here, and its turns are already written. For 100 turns at 40 a layer the step
    // says 3 layers of 40, the last of 20.
    if (const WholeCount last = TurnsOfLastLayer(w); last > 0 && w.layers > 1) {
      korvane::Append(text_, ", the last of ", Bare(kTurns, last));
    }
    text_.append(";\n       ");
    if (w.strands > 1) {
      korvane::Append(text_, "the ", Bare(kStrands, w.strands),
                      " strands side by side as one wire;\n       ");
    }
    // Paper goes between layers, so a winding of one layer has no place for it even when the
    // construction asks for some. AnyLayerPaper uses the same condition for the buy list.
    if (w.layers > 1 && c_.layerInsulation > 0) {
      AppendLength(text_, c_.layerInsulation);
      text_.append(" paper after each layer but the last; ");
    }
    text_.append("finish lead ");
    AppendLead(text_, 'F', index);
    // Two layers bring the wire back to the side where it started, three leave it at the opposite
    // one.
    korvane::Append(text_, " at ", odd ? other : start, "\n");
  }

  // The step is written even with no insulation, so that the winder reads that none is meant and
  // does not take it for forgotten.
  void Between() {
    Begin();
    if (c_.windingInsulation > 0) {
      text_.append("Between the windings: ");
      AppendLength(text_, c_.windingInsulation);
      text_.append(" of insulating tape over the whole width\n");
    } else {
      text_.append("Between the windings: no insulation\n");
    }
  }

  void Wrap() {
    Begin();
    if (c_.wrap > 0) {
      text_.append("Wrap: ");
      AppendLength(text_, c_.wrap);
      text_.append(" of insulating tape around the outside\n");
    } else {
      text_.append("No wrap around the outside\n");
    }
  }

  void Laminations() {
    Begin();
    text_.append("Laminations: ");
    const SheetField& count = kLaminations;
    if (core_.family == CoreFamily::EI) {
      korvane::Append(text_, Bare(count, core_.estimates.laminations), " E and ",
                      Bare(count, core_.estimates.laminations), " I, interleaved\n");
    } else {
      korvane::Append(text_, Field(count, core_.estimates.laminations),
                      ", each pushed in from the side opposite the one before\n");
    }
  }

  std::string& text_;
  const CoreFigures& core_;
  const Construction& c_;
  Ends ends_;
  int step_ = 0;
};

// --- What to buy ---

// The wire of one diameter that the windings take together.
struct WireToBuy {
  double wireMm;
  double overallMm;
  double metres;
  double grams;
};

// Adds up length and mass over windings of the same wire, in the order in which the diameters
// first appear: two windings of 0.5 mm that take 30 m and 40 m become one line of 70 m. The
// overall diameter is that of the first winding found.
std::vector<WireToBuy> WiresToBuy(const CoreFigures& core) {
  std::vector<WireToBuy> wires;
  for (const WindingFigures& w : core.windings) {
    bool added = false;
    for (WireToBuy& wire : wires) {
      // An exact comparison of doubles: two wires are joined when they carry the very same
      // diameter, and nearly equal ones stay apart.
      if (wire.wireMm != w.wireMm) continue;
      wire.metres += w.buyM;
      wire.grams += w.buyG;
      added = true;
    }
    if (!added) wires.push_back({w.wireMm, w.overallMm, w.buyM, w.buyG});
  }
  return wires;
}

bool AnyLayerPaper(const CoreFigures& core, const Construction& c) {
  // Written as a negation so that a thickness that is not a number counts as no paper too.
  if (!(c.layerInsulation > 0)) return false;
  for (const WindingFigures& w : core.windings) {
    if (w.layers > 1) return true;
  }
  return false;
}

// Lists what the winding steps use and nothing else. Tape between the windings and tape around the
// outside share one line, joined by "and" where both occur.
void AppendInsulationToBuy(std::string& text, const CoreFigures& core, const Construction& c) {
  std::vector<std::string> pieces;
  if (AnyLayerPaper(core, c)) {
    std::string paper = "layer paper, ";
    AppendLength(paper, c.layerInsulation);
    pieces.push_back(paper);
  }
  std::string tape;
  // The same cases in which Steps writes insulation between windings with a thickness: not split,
  // more than one winding and a thickness above zero.
  if (!c.split && core.windings.size() > 1 && c.windingInsulation > 0) {
    AppendLength(tape, c.windingInsulation);
    tape.append(" between the windings");
  }
  if (c.wrap > 0) {
    if (!tape.empty()) tape.append(" and ");
    AppendLength(tape, c.wrap);
    tape.append(" around the outside");
  }
  if (!tape.empty()) pieces.push_back("insulating tape for " + tape);
  for (const std::string& piece : pieces) text.append("    ").append(piece).append("\n");
}

void AppendToBuy(std::string& text, const CoreFigures& core, const Construction& c) {
  text.append("  To buy (wire with its leads and spare):\n");
  for (const WireToBuy& wire : WiresToBuy(core)) {
    Append(text, "    ", Field(kWire, wire.wireMm), " copper wire, ", kEnamelGrade, ", ",
           Field(kOverall, wire.overallMm), " overall: ", Field(kBuyLength, wire.metres), ", ",
           Field(kBuyMass, wire.grams), "\n");
  }
  const double laminations = core.estimates.laminations;
  Append(text, "    ", core.name, " laminations, ");
  AppendSheetTrimmed(text, kLaminationThicknessMm, 2);
  if (core.family == CoreFamily::EI) {
    Append(text, " mm: ", Bare(kLaminations, laminations), " E and ",
           Bare(kLaminations, laminations), " I\n");
  } else {
    Append(text, " mm: ", Bare(kLaminations, laminations), "\n");
  }
  if (c.former > 0) {
    Append(text, "    a bobbin for ", core.name);
    if (c.split) Append(text, " of ", std::to_string(core.windings.size()), " chambers");
    Append(text, " and a ", Field(kStack, core.stackMm), " stack, with walls of ");
    AppendLength(text, c.former);
    text.append("\n");
  }
  AppendInsulationToBuy(text, core, c);
}

// --- Test values and estimates ---

void AppendTestValues(std::string& text, const CoreFigures& core) {
  text.append("  Test values: ");
  for (std::size_t i = 0; i < core.windings.size(); ++i) {
    if (i > 0) text.append(", ");
    AppendLead(text, 'S', i);
    text.append("-");
    AppendLead(text, 'F', i);
    Append(text, " ", Field(kResistance, core.windings[i].resistanceOhm));
  }
  text.append(" at 20 \u00B0C;\n    ");
  // The windings are found by role, since the primary need not lie first. With the secondary
  // inside and the primary outside, input is 1 and output 0: the voltage goes on S2-F2 and the
  // output is read at S1-F1. Where several windings have the same role, the last one's index
  // stands.
  std::size_t input = 0;
  std::size_t output = 0;
  for (std::size_t i = 0; i < core.windings.size(); ++i) {
    (core.windings[i].role == WindingRole::Primary ? input : output) = i;
  }
  Append(text, "no-load output ", Field(kNoLoad, core.estimates.noLoadV), " (estimated) at ");
  AppendLead(text, 'S', output);
  text.append("-");
  AppendLead(text, 'F', output);
  Append(text, " with ", Field(kVoltage, core.windings[input].voltageV), " on ");
  AppendLead(text, 'S', input);
  text.append("-");
  AppendLead(text, 'F', input);
  text.append("\n");
}

void AppendEstimates(std::string& text, const CoreFigures& core) {
  const SheetEstimates& e = core.estimates;
  Append(text, "  Estimated iron ", Field(kCoreMass, e.coreG), ", its loss ",
         Field(kCoreLoss, e.coreLossW), "; mass with the copper ", Field(kMass, e.massG), "\n");
  Append(text, "  Estimated heat: surface ", Field(kSurface, e.surfaceCm2), ", rise ",
         Field(kRise, e.riseK), ", copper loss when warm ", Field(kHotLoss, e.hotLossW), "\n");
  Append(text, "  Estimated output: ", Field(kNoLoad, e.noLoadV), " at no load, ",
         Field(kFullLoad, e.fullLoadV), " at full load\n");
  // The estimated regulation and efficiency stand beside the values the design assumed, so that
  // the reader can see how far apart they are. The assumed ones are written in the panel's form,
  // to match what it shows.
  Append(text, "  Estimated regulation ", Field(kRegulation, e.regulationPct),
         " (the design's voltage drop ");
  AppendAsSingle(text, core.assumedVoltageDropPct);
  Append(text, " %), efficiency ", Field(kEfficiency, e.efficiencyPct), " (the design's ");
  AppendAsSingle(text, core.assumedEfficiencyPct);
  text.append(" %)\n");
}

void AppendCore(std::string& text, const CoreFigures& core, const Construction& c) {
  Append(text, "\n", core.name, "\n");
  AppendLamination(text, core);
  AppendStack(text, core);
  AppendFill(text, core, c.split);
  for (std::size_t i = 0; i < core.windings.size(); ++i) AppendWinding(text, core, i, c.split);
  // What follows rests on layers and wire lengths, which a winding without room does not have. The
  // test is for room, not for fit: a core whose windings can be wound but are too large for the
  // window still gets its steps and its buy list.
  if (!EveryWindingHasRoom(core)) {
    text.append("  With no room for a winding there are no steps, buy list or estimates\n");
    return;
  }
  Append(text, "  Windings together: copper ", Field(kCopper, core.copperG), ", loss ",
         Field(kLoss, core.lossW), "\n");
  Steps(text, core, c).Append();
  AppendToBuy(text, core, c);
  AppendTestValues(text, core);
  AppendEstimates(text, core);
}

}  // namespace

// The lines up to the first empty one form the head, which SheetSvg also sets under the drawings,
// so a blank line put in earlier would cut that short. Each core's block begins with an empty line
// of its own.
std::string SheetText(const DesignInputs& inputs, const SheetFigures& sheet) {
  std::string text;
  // About what a lamination's block takes, so that the text grows once or twice.
  text.reserve(1024 + 3072 * sheet.cores.size());
  text.append(kSheetTitle).append("\n");
  text.append(InputsLine(inputs)).append("\n");
  AppendConstruction(text, sheet.construction);
  AppendAssumptions(text);
  text.append(kNotCertifiedLine).append("\n");
  // With no cores, the message follows an empty line and so lies outside the head. The remarks on
  // families follow the head directly and are part of it; they are written for proposals alone.
  if (sheet.cores.empty()) {
    text.append("\n").append(kNoCoreFitsLine).append("\n");
  } else if (sheet.proposals) {
    AppendFamiliesWithoutFit(text, sheet);
  }
  for (const CoreFigures& core : sheet.cores) AppendCore(text, core, sheet.construction);
  return text;
}

}  // namespace korvane
