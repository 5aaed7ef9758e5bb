#include "window/results_panel.h"

#include <cmath>

#include "window/number_text.h"

namespace korvane {

PanelValues PanelValuesOf(const DesignRecord& record, Number gEI) {
  return {record.eEI * gEI, record.eM * Number::Single(record.gM), record.Eta * Number::Whole(100),
          ToSingle((record.DeltaUHalf * Number::Whole(100)).Value())};
}

CaptionWriter& CaptionWriter::operator<<(std::string_view literal) {
  text_ += literal;
  return *this;
}

CaptionWriter& CaptionWriter::operator<<(Number number) {
  allFinite_ = allFinite_ && std::isfinite(number.Value());
  text_ += NumberText(number);
  return *this;
}

CaptionWriter& CaptionWriter::operator<<(float single) {
  allFinite_ = allFinite_ && std::isfinite(single);
  text_ += NumberText(single);
  return *this;
}

CaptionWriter& CaptionWriter::operator<<(double value) {
  allFinite_ = allFinite_ && std::isfinite(value);
  text_ += NumberText(value);
  return *this;
}

const ResultLabel* FindResultLabel(int labelNumber) {
  for (const ResultLabel& label : ResultLabels) {
    if (label.number == labelNumber) return &label;
  }
  return nullptr;
}

bool WriteResultCaptions(const DesignRecord& record, const PanelValues& values,
                         ResultCaptionTexts& texts) {
  bool allFinite = true;
  for (std::size_t i = 0; i < ResultLabels.size(); ++i) {
    texts[i].clear();
    CaptionWriter writer(record, values, texts[i]);
    ResultLabels[i].caption(writer);
    allFinite = allFinite && writer.AllFinite();
  }
  return allFinite;
}

void ShowResults(DesignRecord& record, Number gEI, WindowPort& window) {
  if (!record.InputsValid) return;
  const PanelValues values = PanelValuesOf(record, gEI);
  ResultCaptionTexts captions;
  if (!WriteResultCaptions(record, values, captions)) {
    window.ShowMessage(
        Message{"Error", "The Values Are Too Large To Calculate", MessageButtons::Ok});
    record.InputsValid = false;
    window.FocusBox(InputBox::Text1);
    return;
  }
  window.SetResultsVisible(true);
  record.EtaPct = values.etaPct;
  record.DeltaU12Pct = values.deltaU12Pct;
  for (std::size_t i = 0; i < ResultLabels.size(); ++i) {
    window.SetResultCaption(ResultLabels[i].number, captions[i]);
  }
}

void ClearResults(WindowPort& window) {
  for (const ResultLabel& label : ResultLabels) {
    if (label.emptiedByNew) window.SetResultCaption(label.number, "");
  }
  window.SetResultsVisible(false);
}

}  // namespace korvane
