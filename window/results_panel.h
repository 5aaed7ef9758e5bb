#pragma once

#include <array>
#include <string>
#include <string_view>

#include "design/design_record.h"
#include "design/winding_constants.h"
#include "window/window_port.h"

namespace korvane {

// What the panel computes of its own each time it is filled.
struct PanelValues {
  Number eiWindowProduct;  // eEI x gEI of the pass
  Number mWindowProduct;   // eM x gM
  Number etaPct;           // Eta x 100
  float deltaU12Pct;       // DeltaUHalf x 100, rounded to single
};

PanelValues PanelValuesOf(const DesignRecord& record, Number gEI);

// The numbers that stand in more than one caption.
enum class RepeatedNumber { FTr, EiWindowProduct, MWindowProduct };

// The constants the panel shows; their texts are laid out once a process.
enum class PanelConstant { Kfe, K, B };

// Writes the panel's captions one after another into one string, by plain
// concatenation; every number goes through NumberText, and a repeated number
// is laid out once, when the writer is made, for all its captions. It notes
// whether any number laid out was not finite, so that the panel refuses
// exactly the numbers it would show.
// Laying out FTr once for its five captions, each window product once for its
// two and the constants once a process saves nine of the panel's 32 numbers:
// a Calculate pass over the headless window (bench/ BM_CalculatePass) took
// 1.59 us this way against 1.97 us with each number laid out where it stands,
// and a session command 4.5 us against 4.9 us (korvane-calc --session over
// 200,000 generated commands); medians, both ways side by side in one run.
class CaptionWriter {
 public:
  CaptionWriter(const DesignRecord& record, const PanelValues& values);

  CaptionWriter& operator<<(std::string_view literal) {
    text_.append(literal);
    return *this;
  }
  CaptionWriter& operator<<(Number number);
  CaptionWriter& operator<<(float single);
  CaptionWriter& operator<<(double value);
  CaptionWriter& operator<<(RepeatedNumber repeated);
  CaptionWriter& operator<<(PanelConstant constant);

  // Every caption written so far, one after another.
  std::string_view Text() const { return std::string_view(text_).substr(captionsStart_); }
  bool AllFinite() const { return allFinite_; }

  const DesignRecord& record;
  const PanelValues& values;

 private:
  template <typename Shown>
  CaptionWriter& WriteNumber(Shown number, double value);

  // The repeated numbers' texts stand first in text_, in the order of
  // RepeatedNumber; repeatedEnds_ holds where each ends.
  std::string text_;
  std::array<std::size_t, 3> repeatedEnds_{};
  std::size_t captionsStart_ = 0;
  bool allFinite_ = true;
};

// The label numbers have gaps (no Label2, no Label30): they are the window's
// control names and the session's keys, Label<number>, so they stay as they are.
// One result label: its number (Label<number>), its top-left corner in
// twips inside the main window, its text alignment, what it shows (for
// screen readers), its caption and whether New empties it.
struct ResultLabel {
  int number;
  int left;
  int top;
  bool centred;
  std::string_view description;
  void (*caption)(CaptionWriter&);
  bool emptiedByNew = true;
};

inline constexpr int kResultLabelWidth = 3735;
inline constexpr int kResultLabelHeight = 375;

// The result labels: column 1 top to bottom, then column 2, then column 3,
// the order in which korvane-calc prints them.
inline constexpr auto ResultLabels = std::to_array<ResultLabel>({
    // Column 1
    {1, 720, 4080, false, "Input voltage",
     [](CaptionWriter& w) { w << "U1=" << w.record.U1 << " [V]"; }},
    {3, 720, 4680, false, "Output voltage",
     [](CaptionWriter& w) { w << "U2=" << w.record.U2 << " [V]"; }},
    {4, 720, 5280, false, "Input current",
     [](CaptionWriter& w) { w << "I1=" << w.record.I1 << " [A]"; }},
    {5, 720, 5880, false, "Output current",
     [](CaptionWriter& w) { w << "I2=" << w.record.I2 << " [A]"; }},
    {6, 720, 6480, false, "Input power",
     [](CaptionWriter& w) { w << "P1=" << w.record.P1 << " [VA]"; }},
    {7, 720, 7080, false, "Output power",
     [](CaptionWriter& w) { w << "P2=" << w.record.P2 << " [VA]"; }},
    {25, 720, 7680, false, "Iron fill factor and core cross-section factor",
     [](CaptionWriter& w) { w << "Kfe=" << PanelConstant::Kfe << "      K=" << PanelConstant::K; }},
    {26, 720, 8280, false, "Flux density",
     [](CaptionWriter& w) { w << "B  =" << PanelConstant::B << " [T]"; }},
    {8, 720, 8880, false, "Current density",
     [](CaptionWriter& w) { w << " J =" << w.record.J << " [A/mm2]"; }},
    {9, 720, 9480, false, "Efficiency",
     [](CaptionWriter& w) { w << "Eta=" << w.values.etaPct << " %"; }},
    {21, 720, 10080, false, "Core cross-section",
     [](CaptionWriter& w) { w << "Sfe=" << w.record.Sfe << " [Cm2]"; }},
    // Column 2
    {13, 5640, 4080, false, "Total voltage drop",
     [](CaptionWriter& w) { w << "Delta U=" << w.record.DeltaU << " %"; }},
    {14, 5640, 4680, false, "Voltage drop of each winding",
     [](CaptionWriter& w) { w << "Delta U1=Delta U2=" << w.values.deltaU12Pct << " %"; }},
    {10, 5640, 5280, false, "Turns per volt",
     [](CaptionWriter& w) { w << "n =" << w.record.n << " [Turn/V]"; }},
    {11, 5640, 5880, false, "Primary turns",
     [](CaptionWriter& w) { w << "N1=" << w.record.N1 << " [Turn]"; }},
    {12, 5640, 6480, false, "Secondary turns",
     [](CaptionWriter& w) { w << "N2=" << w.record.N2 << " [Turn]"; }},
    {15, 5640, 7080, false, "Computed primary wire diameter",
     [](CaptionWriter& w) { w << "d1=" << w.record.d1 << " [mm]"; }},
    {16, 5640, 7680, false, "Computed secondary wire diameter",
     [](CaptionWriter& w) { w << "d2=" << w.record.d2 << " [mm]"; }},
    {27, 5640, 8400, true, "Chosen EI lamination",
     [](CaptionWriter& w) { w << "EI Core : " << w.record.EiCore; }},
    {29, 5640, 9000, true, "Window area of the EI lamination",
     [](CaptionWriter& w) { w << "e*g =" << RepeatedNumber::EiWindowProduct; }},
    {31, 5640, 9600, true, "Required window area",
     [](CaptionWriter& w) { w << "FT =" << RepeatedNumber::FTr; }},
    {32, 5640, 10200, true, "Window area of the EI lamination against the required window area",
     [](CaptionWriter& w) {
       w << RepeatedNumber::EiWindowProduct << " => " << RepeatedNumber::FTr;
     }},
    // Column 3
    {17, 10680, 4080, false, "Primary winding area",
     [](CaptionWriter& w) { w << "F1=" << w.record.F1 << " [Cm2]"; }},
    {18, 10680, 4680, false, "Secondary winding area",
     [](CaptionWriter& w) { w << "F2=" << w.record.F2 << " [Cm2]"; }},
    // FTr, the required window, although the prefix reads "FT=".
    {19, 10680, 5280, false, "Required window area",
     [](CaptionWriter& w) { w << "FT=" << RepeatedNumber::FTr << " [Cm2]"; }},
    {20, 10680, 5880, false, "First core size: EI lamination",
     [](CaptionWriter& w) { w << "Core Size1=" << w.record.EiCore; }},
    {22, 10680, 6480, false, "Second core size: M lamination",
     [](CaptionWriter& w) { w << "Core Size2=" << w.record.MCore; }},
    {23, 10680, 7080, false, "Standard primary wire diameter",
     [](CaptionWriter& w) { w << "d1=" << w.record.d1Std << " [mm]"; }},
    {24, 10680, 7680, false, "Standard secondary wire diameter",
     [](CaptionWriter& w) { w << "d2=" << w.record.d2Std << " [mm]"; }},
    {28, 10680, 8400, true, "Chosen M lamination",
     [](CaptionWriter& w) { w << "M Core : " << w.record.MCore; }},
    {33, 10680, 9000, true, "Window area of the M lamination",
     [](CaptionWriter& w) { w << "e*g =" << RepeatedNumber::MWindowProduct; }},
    {34, 10680, 9600, true, "Required window area",
     [](CaptionWriter& w) { w << "FT =" << RepeatedNumber::FTr; }},
    // New leaves this one caption as it was; it only hides it.
    {35, 10680, 10200, true, "Window area of the M lamination against the required window area",
     [](CaptionWriter& w) { w << RepeatedNumber::MWindowProduct << " => " << RepeatedNumber::FTr; },
     false},
});

inline constexpr int kHighestResultLabelNumber = [] {
  int highest = 0;
  for (const ResultLabel& label : ResultLabels)
    highest = label.number > highest ? label.number : highest;
  return highest;
}();

// The row in ResultLabels of each label number; ResultLabels.size() for none.
inline constexpr auto kResultLabelRows = [] {
  std::array<std::size_t, kHighestResultLabelNumber + 1> rows{};
  rows.fill(ResultLabels.size());
  for (std::size_t row = 0; row < ResultLabels.size(); ++row) {
    rows[static_cast<std::size_t>(ResultLabels[row].number)] = row;
  }
  return rows;
}();

// The row of Label<labelNumber> in ResultLabels; ResultLabels.size() when
// there is no such label.
constexpr std::size_t ResultLabelRow(int labelNumber) {
  if (labelNumber < 0 || labelNumber > kHighestResultLabelNumber) return ResultLabels.size();
  return kResultLabelRows[static_cast<std::size_t>(labelNumber)];
}

using ResultCaptionTexts = std::array<std::string, ResultLabels.size()>;

// Last step of a Calculate pass: fills and shows the panel when the inputs of
// this pass are valid and every number to show is finite, and returns whether
// it did. It writes the record in one of two steps of its own, and nothing
// else of it: SetPanelPercentages as it fills the panel, or
// RefuseUnshowableResults when it finds a number it cannot show.
bool ShowResults(DesignRecord& record, Number gEI, WindowPort& window);

// The panel's own quantities of the record, EtaPct and DeltaU12Pct, set from
// values as the panel is filled; a pass that does not fill it keeps those of
// the last pass that did.
void SetPanelPercentages(DesignRecord& record, const PanelValues& values);

// A panel that holds a number it cannot show (an infinity or a NaN) is
// refused as inputs that fail a check are: the message "The Values Are Too
// Large To Calculate", InputsValid cleared, the focus to Text1. The panel and
// the rest of the record stay as they were.
void RefuseUnshowableResults(DesignRecord& record, WindowPort& window);

// Empties and hides the panel; writes nothing of the record.
void ClearResults(WindowPort& window);

}  // namespace korvane
