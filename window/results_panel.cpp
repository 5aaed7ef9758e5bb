#include "window/results_panel.h"

#include <cmath>
#include <initializer_list>

#include "window/number_text.h"

namespace korvane {
namespace {

constexpr double kKfe = 0.9;
constexpr double kCoreFactorK = 1.2;
constexpr double kFluxDensityB = 1.2;

struct WindowProducts {
  Number ei;
  Number m;
};

WindowProducts WindowProductsOf(const DesignRecord& record, Number gEI) {
  return {record.eEI * gEI, record.eM * Number::Single(record.gM)};
}

std::string Caption(int label, const DesignRecord& r, const WindowProducts& products) {
  const auto text = [](auto number) { return NumberText(number); };
  switch (label) {
    case 1: return "U1=" + text(r.U1) + " [V]";
    case 3: return "U2=" + text(r.U2) + " [V]";
    case 4: return "I1=" + text(r.I1) + " [A]";
    case 5: return "I2=" + text(r.I2) + " [A]";
    case 6: return "P1=" + text(r.P1) + " [VA]";
    case 7: return "P2=" + text(r.P2) + " [VA]";
    case 25: return "Kfe=" + text(kKfe) + "      K=" + text(kCoreFactorK);
    case 26: return "B  =" + text(kFluxDensityB) + " [T]";
    case 8: return " J =" + text(r.J) + " [A/mm2]";
    case 9: return "Eta=" + text(r.EtaPct) + " %";
    case 21: return "Sfe=" + text(r.Sfe) + " [Cm2]";
    case 13: return "Delta U=" + text(r.DeltaU) + " %";
    case 14: return "Delta U1=Delta U2=" + text(r.DeltaU12Pct) + " %";
    case 10: return "n =" + text(r.n) + " [Turn/V]";
    case 11: return "N1=" + text(r.N1) + " [Turn]";
    case 12: return "N2=" + text(r.N2) + " [Turn]";
    case 15: return "d1=" + text(r.d1) + " [mm]";
    case 16: return "d2=" + text(r.d2) + " [mm]";
    case 27: return "EI Core : " + r.EiCore;
    case 29: return "e*g =" + text(products.ei);
    case 31: return "FT =" + text(r.FTr);
    case 32: return text(products.ei) + " => " + text(r.FTr);
    case 17: return "F1=" + text(r.F1) + " [Cm2]";
    case 18: return "F2=" + text(r.F2) + " [Cm2]";
    case 19: return "FT=" + text(r.FTr) + " [Cm2]";
    case 20: return "Core Size1=" + r.EiCore;
    case 22: return "Core Size2=" + r.MCore;
    case 23: return "d1=" + text(r.d1Std) + " [mm]";
    case 24: return "d2=" + text(r.d2Std) + " [mm]";
    case 28: return "M Core : " + r.MCore;
    case 33: return "e*g =" + text(products.m);
    case 34: return "FT =" + text(r.FTr);
    case 35: return text(products.m) + " => " + text(r.FTr);
    default: return {};
  }
}

bool AllFinite(std::initializer_list<double> values) {
  for (double value : values) {
    if (!std::isfinite(value)) return false;
  }
  return true;
}

// Every number the panel would show, before it shows any of them.
bool ShownNumbersFinite(const DesignRecord& r, const WindowProducts& products) {
  return AllFinite({r.U1.Value(), r.U2.Value(), r.I1.Value(), r.I2.Value(), r.P1.Value(),
                    r.P2.Value(), r.J, r.Eta.Value(), r.Sfe.Value(), r.DeltaU.Value(),
                    r.DeltaUHalf.Value(), r.n.Value(), r.N1.Value(), r.N2.Value(), r.d1.Value(),
                    r.d2, r.F1.Value(), r.F2.Value(), r.FTr, r.d1Std.Value(), r.d2Std.Value(),
                    products.ei.Value(), products.m.Value()});
}

}  // namespace

std::array<std::string, 33> ResultCaptions(const DesignRecord& record, Number gEI) {
  const WindowProducts products = WindowProductsOf(record, gEI);
  std::array<std::string, 33> captions;
  for (std::size_t i = 0; i < ResultLabels.size(); ++i) {
    captions[i] = Caption(ResultLabels[i].number, record, products);
  }
  return captions;
}

void ShowResults(DesignRecord& record, Number gEI, WindowPort& window) {
  if (!record.InputsValid) return;
  if (!ShownNumbersFinite(record, WindowProductsOf(record, gEI))) {
    window.ShowMessage(
        Message{"Error", "The Values Are Too Large To Calculate", MessageButtons::Ok});
    record.InputsValid = false;
    window.FocusBox(InputBox::Text1);
    return;
  }
  window.SetResultsVisible(true);
  record.EtaPct = record.Eta * Number::Whole(100);
  record.DeltaU12Pct = ToSingle((record.DeltaUHalf * Number::Whole(100)).Value());
  const std::array<std::string, 33> captions = ResultCaptions(record, gEI);
  for (std::size_t i = 0; i < ResultLabels.size(); ++i) {
    window.SetResultCaption(ResultLabels[i].number, captions[i]);
  }
}

void ClearResults(WindowPort& window) {
  // Label35 keeps its caption; it is hidden with the rest.
  for (const ResultLabel& label : ResultLabels) {
    if (label.number != 35) window.SetResultCaption(label.number, "");
  }
  window.SetResultsVisible(false);
}

}  // namespace korvane
