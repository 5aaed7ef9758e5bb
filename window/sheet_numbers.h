#pragma once

#include <string>

namespace korvane {

// How the winding sheet writes its figures, always with a point whatever the
// locale. Each kind of figure has one way, which the text and the drawings share.

// value with up to this many decimals, trailing zeros and a trailing point dropped.
std::string SheetTrimmed(double value, int decimals);
// Lengths of the lamination and the wire, mm: up to two decimals ("18", "6.5", "40.07").
inline std::string SheetMillimetres(double value) { return SheetTrimmed(value, 2); }
// value with exactly this many decimals ("0.8008", "58.00").
std::string SheetFixed(double value, int decimals);
// value with this many significant digits, trailing zeros kept ("12.800", "0.3710").
std::string SheetSignificant(double value, int digits);

// The figures of the sheet, by kind.
inline std::string StackRatioText(double value) { return SheetFixed(value, 3); }
inline std::string FillText(double value) { return SheetFixed(value, 4); }
inline std::string BuildText(double mm) { return SheetFixed(mm, 3); }
inline std::string PitchText(double mm) { return SheetFixed(mm, 3); }
inline std::string MeanTurnText(double mm) { return SheetFixed(mm, 2); }
inline std::string WireLengthText(double m) { return SheetSignificant(m, 5); }
inline std::string ResistanceText(double ohm) { return SheetSignificant(ohm, 4); }
inline std::string CopperText(double g) { return SheetFixed(g, 2); }
inline std::string LossText(double w) { return SheetFixed(w, 3); }
inline std::string AwgDiameterText(double mm) { return SheetFixed(mm, 4); }

}  // namespace korvane
