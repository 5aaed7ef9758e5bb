#include "window/results_panel.h"

#include <cmath>

#include "window/number_text.h"

namespace korvane {

PanelValues PanelValuesOf(const DesignRecord& record, Number gEI) {
  return {record.eEI * gEI, record.eM * Number::Single(record.gM), record.Eta * Number::Whole(100),
          ToSingle((record.DeltaUHalf * Number::Whole(100)).Value())};
}

void CaptionWriter::AppendOverflowing(std::string_view piece) {
  overflow_.append(buffer_.data(), used_);
  used_ = 0;
  overflow_.append(piece);
}

std::string_view CaptionWriter::Text() {
  if (overflow_.empty()) return {buffer_.data(), used_};
  AppendOverflowing({});
  return overflow_;
}

template <typename Shown>
CaptionWriter& CaptionWriter::WriteNumber(Shown number, double value) {
  allFinite_ = allFinite_ && std::isfinite(value);
  if (!writes_) return *this;
  if (overflow_.empty() && buffer_.size() - used_ >= kNumberTextRoom) {
    used_ += NumberText(number, NumberTextRoom(buffer_.data() + used_, kNumberTextRoom)).size();
  } else {
    NumberTextBuffer room;
    Append(NumberText(number, room));
  }
  return *this;
}

CaptionWriter& CaptionWriter::operator<<(Number number) {
  return WriteNumber(number, number.Value());
}

CaptionWriter& CaptionWriter::operator<<(float single) { return WriteNumber(single, single); }

CaptionWriter& CaptionWriter::operator<<(double value) { return WriteNumber(value, value); }

namespace {

bool CaptionNumbersFinite(const DesignRecord& record, const PanelValues& values) {
  CaptionWriter checker(record, values, CaptionWriter::Use::CheckNumbers);
  for (const ResultLabel& label : ResultLabels) label.caption(checker);
  return checker.AllFinite();
}

}  // namespace

void ShowResults(DesignRecord& record, Number gEI, WindowPort& window) {
  if (!record.InputsValid) return;
  const PanelValues values = PanelValuesOf(record, gEI);
  if (!CaptionNumbersFinite(record, values)) {
    window.ShowMessage(
        Message{"Error", "The Values Are Too Large To Calculate", MessageButtons::Ok});
    record.InputsValid = false;
    window.FocusBox(InputBox::Text1);
    return;
  }
  window.SetResultsVisible(true);
  record.EtaPct = values.etaPct;
  record.DeltaU12Pct = values.deltaU12Pct;
  for (const ResultLabel& label : ResultLabels) {
    CaptionWriter writer(record, values);
    label.caption(writer);
    window.SetResultCaption(label.number, writer.Text());
  }
}

void ClearResults(WindowPort& window) {
  for (const ResultLabel& label : ResultLabels) {
    if (label.emptiedByNew) window.SetResultCaption(label.number, "");
  }
  window.SetResultsVisible(false);
}

}  // namespace korvane
