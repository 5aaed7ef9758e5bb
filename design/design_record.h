#pragma once

#include <string>

#include "design/number.h"

namespace korvane {

// Every quantity of one transformer design. The main window owns exactly one
// record for its whole life; it is never reset, so a quantity that a pass does
// not write keeps the value of the last pass that wrote it.
struct DesignRecord {
  Number U1;       // V; double, or the whole number 1 after a zero-input check
  Number U2;       // V; double
  Number I2;       // A; double
  float f = 0.0f;  // Hz
  Number P2;       // VA; double
  // The inputs of the current pass passed every check: cleared by ReadInputs,
  // set by CheckInputs, cleared again when the panel refuses a number it
  // cannot show (RefuseUnshowableResults, window/results_panel.h).
  bool InputsValid = false;
  Number Eta;                // fraction; double
  float J = 0.0f;            // A/mm2
  Number DeltaU;             // %; whole, single or double by table row
  Number DeltaURest;         // VA; double
  float DeltaUStep = 0.0f;   // %
  Number P1;                 // VA; double
  Number I1;                 // A; double
  Number Sfe;                // cm2; double
  Number q1;                 // mm2; double
  Number q2;                 // mm2; double
  Number DeltaUHalf;         // fraction; single or double, following DeltaU
  float DeltaUHalfS = 0.0f;  // fraction
  Number n;                  // turns per volt; double
  Number N1;                 // turns; double
  Number N2;                 // turns; double
  Number d1;                 // mm; double
  float d2 = 0.0f;           // mm
  Number w1;                 // turns per cm2; whole
  Number d1Std;              // mm; double, whole in two rows
  float w2 = 0.0f;           // turns per cm2 (whole values)
  Number d2Std;              // mm; double, whole in two rows
  Number F1;                 // cm2; double
  Number F2;                 // cm2; double
  Number FT;                 // cm2; double
  float FTr = 0.0f;          // cm2; required window area
  std::string EiCore;
  Number eEI;  // cm; whole or double by table row
  std::string MCore;
  Number eM;        // cm; whole or double by table row
  float gM = 0.0f;  // cm
  // The panel's own two, written only as it is filled (SetPanelPercentages,
  // window/results_panel.h).
  Number EtaPct;             // %; double
  float DeltaU12Pct = 0.0f;  // %

  friend bool operator==(const DesignRecord&, const DesignRecord&) = default;
};

// The steps of a Calculate pass, in the order the pass runs them, after
// ReadInputs and CheckInputs (design/input_checks.h).
void SelectEta(DesignRecord& record);
void SelectJ(DesignRecord& record);
void SelectDeltaU(DesignRecord& record);
void ComputeWinding(DesignRecord& record);
void SelectPrimaryWire(DesignRecord& record);
void SelectSecondaryWire(DesignRecord& record);
void ComputeWindowArea(DesignRecord& record);
// Returns gEI, the window dimension g of the chosen lamination (0 when none
// fits). gEI lives for one pass, held by the pass for its results panel: it is
// no quantity of the record, so unlike eEI it never keeps an earlier pass's
// value, and the session's replies carry it beside the record.
Number SelectEiCore(DesignRecord& record);
void SelectMCore(DesignRecord& record);

// Runs the design steps after the input checks (SelectEta to SelectMCore) and
// returns the pass's gEI.
Number RunDesignSteps(DesignRecord& record);

}  // namespace korvane
