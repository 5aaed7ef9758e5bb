#pragma once

#include <string_view>

namespace korvane {

// What the wound transformer will do on a lamination: engineering estimates,
// not measurements. They rest on M530-50A steel at the procedure's flux
// density, 20 degrees C ambient, natural cooling, and the windings'
// resistance alone (no leakage inductance, no magnetising current), with the
// copper as warm as the rise makes it. Lengths in mm, in double precision.

// The steel the estimates assume, as the sheet names it.
inline constexpr std::string_view kSteelGrade = "M530-50A";
// The density of silicon steel, g / cm3.
inline constexpr double kSteelDensity = 7.65;
// M530-50A's loss: at most 5.30 W/kg at 1.5 T and 50 Hz, scaled by the square
// of the flux density and by the frequency to the power 1.5.
inline constexpr double kSteelLossWPerKg = 5.30;
inline constexpr double kSteelLossFluxT = 1.5;
inline constexpr double kSteelLossFrequencyHz = 50;
inline constexpr double kSteelLossFrequencyPower = 1.5;
// M530-50A laminations are 0.50 mm thick.
inline constexpr double kLaminationThicknessMm = 0.5;
// The temperature around the transformer, degrees C.
inline constexpr double kAmbientC = 20;
// The usual estimate of the rise for natural cooling: 450 x (W / cm2)^0.826 K.
inline constexpr double kRiseFactorK = 450;
inline constexpr double kRisePower = 0.826;
// Copper's resistance grows by this share per K above 20 degrees C.
inline constexpr double kCopperTemperatureCoefficient = 0.00393;
// The rise with the copper as warm as the rise makes it is worked out from
// 0 K again and again, until two rises differ by at most kRiseSettledK, or
// kMostRiseSteps times.
inline constexpr double kRiseSettledK = 1e-9;
inline constexpr int kMostRiseSteps = 100;

// The lamination and windings the estimates start from: the windings'
// figures taken together, whatever their number.
struct EstimateInputs {
  double n = 0;            // outline width
  double e = 0;            // window height
  double a = 0;            // centre leg
  double g = 0;            // window width
  double b = 0;            // stack depth
  double buildMm = 0;      // of the windings with the former, insulation and wrap
  double copperG = 0;      // every winding
  double copperLossW = 0;  // PCu, every winding at 20 degrees C
  // r = t2 / t1: the whole turns of the output over those of the primary.
  double turnsRatio = 0;
  // R2 + R1 x r x r at 20 degrees C: the windings' resistance as the output
  // sees it.
  double outputResistanceOhm = 0;
  // The design record's input voltage U1 (V), output current I2 (A) and
  // frequency f (Hz, the single it holds, widened).
  double u1 = 0;
  double i2 = 0;
  double f = 0;
};

struct SheetEstimates {
  double ironAreaMm2 = 0;    // A, of one lamination
  double coreG = 0;          // mFe
  double coreLossW = 0;      // PFe
  double massG = 0;          // the core and the copper
  double surfaceCm2 = 0;     // S
  double riseK = 0;          // dT, with the copper at 20 degrees C + dT
  double warmFactor = 0;     // k
  double hotLossW = 0;       // k x PCu: the copper loss at 20 degrees C + dT
  double turnsRatio = 0;     // r = t2 / t1
  double noLoadV = 0;        // U0
  double fullLoadV = 0;      // Ufl
  double regulationPct = 0;  // from full load to no load
  double efficiencyPct = 0;
  double laminations = 0;  // a whole number
};

// The formulas, in the order the estimates are worked out.

// A = n x (e + a) - 2 x e x g (mm2): the outline less both windows.
double IronAreaMm2(double n, double e, double a, double g);
// mFe = 7.65 / 1000 x Kfe x b x A (g).
double CoreMassG(double b, double ironAreaMm2);
// PFe = mFe / 1000 x 5.30 x (B / 1.5)^2 x (f / 50)^1.5 (W), B the procedure's flux density.
double CoreLossW(double coreG, double f);
// S = 2 x (n x (e + a) + (n + e + a) x (b + 2 x build)) / 100 (cm2): the box
// of the core with the windings standing out of the stack on both faces.
double SurfaceCm2(const EstimateInputs& in);
// k = 1 + 0.00393 x dT: copper's resistance at 20 degrees C + dT over that at 20.
double WarmFactor(double riseK);
// One step: dT = 450 x ((PCu x k(dT before) + PFe) / S)^0.826 (K).
double TemperatureRiseK(double riseBeforeK, double copperLossW, double coreLossW,
                        double surfaceCm2);
// The rise that step settles at, from 0 K.
double WarmRiseK(double copperLossW, double coreLossW, double surfaceCm2);
// Ufl = U0 - I2 x k x (R2 + R1 x r x r) (V): the resistances alone.
double FullLoadV(double noLoadV, const EstimateInputs& in, double warmFactor);
// 100 x (U0 - Ufl) / Ufl (%).
double RegulationPct(double noLoadV, double fullLoadV);
// 100 x Ufl x I2 / (Ufl x I2 + k x PCu + PFe) (%).
double EfficiencyPct(double fullLoadV, double i2, double hotLossW, double coreLossW);
// ceil(Kfe x b / 0.5): M530-50A laminations to stack.
double LaminationsToStack(double b);

// All of them, in that order.
SheetEstimates EstimatesOf(const EstimateInputs& in);

}  // namespace korvane
