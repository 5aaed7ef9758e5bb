/*
 * Works out the winding from the inputs and from P2, Eta, J and DeltaU, which have to be in the
 * record already. P1 leads to the core section, the turns per volt and both turn counts; the
 * currents lead to the wire sections and diameters.
 */
#include <cmath>

#include "design/design_record.h"
#include "design/winding_constants.h"

namespace korvane {

void ComputeWinding(DesignRecord& record) {
  const double u1 = record.U1.Value();
  const double u2 = record.U2.Value();
  const double i2 = record.I2.Value();
  const double f = record.f;
  const double j = record.J;

  record.P1 = Number::Double(record.P2.Value() / record.Eta.Value());
  record.I1 = Number::Double(record.P1.Value() / u1);
  record.Sfe = Number::Double(std::sqrt(record.P1.Value()) * kCoreFactorK);
  record.q1 = Number::Double(record.I1.Value() / j);
  record.q2 = Number::Double(i2 / j);

  // Halved in the precision DeltaU holds: single stays single, a whole number
  // or an empty cell gives a double.
  record.DeltaUHalf = (record.DeltaU / Number::Whole(2)) / Number::Whole(100);
  record.DeltaUHalfS = ToSingle(record.DeltaUHalf.Value());

  const double sfe = record.Sfe.Value();
  // Guards the division; otherwise n keeps the value it had, and N1 and N2 are computed from that.
  if (record.f > 0 && sfe > 0) {
    record.n = Number::Double(kAreaScale / ((kTurnsConstant * sfe) * f));
  }
  const double n = record.n.Value();

  // Half the drop comes off the primary and half goes onto the secondary: a DeltaU of 10 gives
  // factors of 0.95 and 1.05.
  const Number primaryFactor = Number::Whole(1) - record.DeltaUHalf;
  const float secondaryFactor = ToSingle(1.0 + static_cast<double>(record.DeltaUHalfS));
  record.N1 = Number::Double((u1 * n) * primaryFactor.Value());
  record.N2 = Number::Double((u2 * n) * static_cast<double>(secondaryFactor));

  record.d1 = Number::Double(std::sqrt(record.q1.Value()) * kDiameterFactor);
  record.d2 = ToSingle(std::sqrt(record.q2.Value()) * kDiameterFactor);
}

}  // namespace korvane
