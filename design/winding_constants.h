#pragma once

namespace korvane {

// The fixed constants of the winding calculation. The results panel prints K
// and B from here, so it always shows the values the calculation uses.

// K: the core cross-section Sfe (cm2) is K x sqrt(P1).
inline constexpr double kCoreFactorK = 1.2;
// B (T): the flux density the turns per volt rest on.
inline constexpr double kFluxDensityB = 1.2;
// The factor of the transformer voltage equation.
inline constexpr double kVoltageEquationFactor = 4.44;
// 4.44 x B, the one number the turns per volt are computed with.
inline constexpr double kTurnsConstant = 5.328;
static_assert(kVoltageEquationFactor * kFluxDensityB == kTurnsConstant);
// cm2 per m2, because Sfe is in cm2.
inline constexpr double kAreaScale = 10000;
// Kfe: the iron fill factor of the core. The results panel shows it; of the
// calculation only the winding sheet's stack depth uses it.
inline constexpr double kIronFillFactorKfe = 0.9;
// sqrt(4 / pi) to two decimals: the diameter of a round wire of cross-section q is 1.13 x sqrt(q).
inline constexpr double kDiameterFactor = 1.13;

}  // namespace korvane
