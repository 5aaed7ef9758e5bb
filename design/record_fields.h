#pragma once

#include "design/design_record.h"

namespace korvane {

// Calls visit(name, member) for every quantity of the record, in the order in
// which a Calculate pass writes them. The member is a Number, a float (single),
// a std::string (text) or a bool (flag).
template <typename Record, typename Visitor>
void VisitQuantities(Record& r, Visitor&& visit) {
  visit("U1", r.U1);
  visit("U2", r.U2);
  visit("I2", r.I2);
  visit("f", r.f);
  visit("P2", r.P2);
  visit("InputsValid", r.InputsValid);
  visit("Eta", r.Eta);
  visit("J", r.J);
  visit("DeltaU", r.DeltaU);
  visit("DeltaURest", r.DeltaURest);
  visit("DeltaUStep", r.DeltaUStep);
  visit("P1", r.P1);
  visit("I1", r.I1);
  visit("Sfe", r.Sfe);
  visit("q1", r.q1);
  visit("q2", r.q2);
  visit("DeltaUHalf", r.DeltaUHalf);
  visit("DeltaUHalfS", r.DeltaUHalfS);
  visit("n", r.n);
  visit("N1", r.N1);
  visit("N2", r.N2);
  visit("d1", r.d1);
  visit("d2", r.d2);
  visit("w1", r.w1);
  visit("d1Std", r.d1Std);
  visit("w2", r.w2);
  visit("d2Std", r.d2Std);
  visit("F1", r.F1);
  visit("F2", r.F2);
  visit("FT", r.FT);
  visit("FTr", r.FTr);
  visit("EiCore", r.EiCore);
  visit("eEI", r.eEI);
  visit("MCore", r.MCore);
  visit("eM", r.eM);
  visit("gM", r.gM);
  visit("EtaPct", r.EtaPct);
  visit("DeltaU12Pct", r.DeltaU12Pct);
}

}  // namespace korvane
