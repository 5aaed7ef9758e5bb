/*
 * Turns a lamination's dimensions and the windings' totals into estimates of mass, loss,
 * temperature rise and loaded output. EstimatesOf runs the formulas in dependency order: iron area
 * gives core mass, mass gives core loss, and that loss with the surface gives the rise. The
 * settled rise sets one warm factor, shared by the hot copper loss and the full-load voltage, from
 * which regulation and efficiency follow.
 */
#include "design/sheet_estimates.h"

#include <cmath>

#include "design/winding_constants.h"

namespace korvane {

double IronAreaMm2(double n, double e, double a, double g) { return n * (e + a) - 2 * e * g; }

double CoreMassG(double b, double ironAreaMm2) {
  return kSteelDensity / 1000 * kIronFillFactorKfe * b * ironAreaMm2;
}

double CoreLossW(double coreG, double f) {
  const double flux = kFluxDensityB / kSteelLossFluxT;
  return coreG / 1000 * kSteelLossWPerKg * (flux * flux) *
         std::pow(f / kSteelLossFrequencyHz, kSteelLossFrequencyPower);
}

double SurfaceCm2(const EstimateInputs& in) {
  const double faces = in.n * (in.e + in.a);
  // Half the outline's perimeter times the depth; the return doubles it and turns mm2 into cm2.
  const double sides = (in.n + in.e + in.a) * (in.b + 2 * in.buildMm);
  return 2 * (faces + sides) / 100;
}

double WarmFactor(double riseK) { return 1 + kCopperTemperatureCoefficient * riseK; }

double TemperatureRiseK(double riseBeforeK, double copperLossW, double coreLossW,
                        double surfaceCm2) {
  const double loss = copperLossW * WarmFactor(riseBeforeK) + coreLossW;
  return kRiseFactorK * std::pow(loss / surfaceCm2, kRisePower);
}

double WarmRiseK(double copperLossW, double coreLossW, double surfaceCm2) {
  double rise = 0;
  // Warmer copper loses more and so heats further, hence the repetition. The cap ends the loop
  // even when the rises never settle, as with a NaN.
  for (int step = 0; step < kMostRiseSteps; ++step) {
    const double next = TemperatureRiseK(rise, copperLossW, coreLossW, surfaceCm2);
    const bool settled = std::abs(next - rise) <= kRiseSettledK;
    rise = next;
    if (settled) break;
  }
  return rise;
}

double FullLoadV(double noLoadV, const EstimateInputs& in, double warmFactor) {
  return noLoadV - in.i2 * warmFactor * in.outputResistanceOhm;
}

double RegulationPct(double noLoadV, double fullLoadV) {
  // Relative to the loaded voltage: 12.6 V falling to 12 V gives 5 %, not 4.8 %.
  return 100 * (noLoadV - fullLoadV) / fullLoadV;
}

double EfficiencyPct(double fullLoadV, double i2, double hotLossW, double coreLossW) {
  return 100 * fullLoadV * i2 / (fullLoadV * i2 + hotLossW + coreLossW);
}

double LaminationsToStack(double b) {
  // A part of a sheet counts as a whole one: 40.2 becomes 41.
  return std::ceil(kIronFillFactorKfe * b / kLaminationThicknessMm);
}

SheetEstimates EstimatesOf(const EstimateInputs& in) {
  SheetEstimates out;
  out.ironAreaMm2 = IronAreaMm2(in.n, in.e, in.a, in.g);
  out.coreG = CoreMassG(in.b, out.ironAreaMm2);
  out.coreLossW = CoreLossW(out.coreG, in.f);
  out.massG = out.coreG + in.copperG;
  out.surfaceCm2 = SurfaceCm2(in);
  out.riseK = WarmRiseK(in.copperLossW, out.coreLossW, out.surfaceCm2);
  out.warmFactor = WarmFactor(out.riseK);
  out.hotLossW = out.warmFactor * in.copperLossW;
  out.turnsRatio = in.turnsRatio;
  out.noLoadV = in.u1 * out.turnsRatio;
  out.fullLoadV = FullLoadV(out.noLoadV, in, out.warmFactor);
  out.regulationPct = RegulationPct(out.noLoadV, out.fullLoadV);
  out.efficiencyPct = EfficiencyPct(out.fullLoadV, in.i2, out.hotLossW, out.coreLossW);
  out.laminations = LaminationsToStack(in.b);
  return out;
}

}  // namespace korvane
