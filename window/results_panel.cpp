#include "window/results_panel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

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

using PanelCaptions = std::array<CaptionWriter, ResultLabels.size()>;

template <std::size_t... Rows>
PanelCaptions WritersFor(const DesignRecord& record, const PanelValues& values,
                         std::index_sequence<Rows...>) {
  return {((void)Rows, CaptionWriter(record, values))...};
}

// Every caption of the panel, in the order of ResultLabels.
PanelCaptions WritePanelCaptions(const DesignRecord& record, const PanelValues& values) {
  PanelCaptions captions =
      WritersFor(record, values, std::make_index_sequence<ResultLabels.size()>());
  for (std::size_t row = 0; row < ResultLabels.size(); ++row) ResultLabels[row].caption(captions[row]);
  return captions;
}

bool AllFinite(const PanelCaptions& captions) {
  return std::all_of(captions.begin(), captions.end(),
                     [](const CaptionWriter& caption) { return caption.AllFinite(); });
}

}  // namespace

// The captions are all written before the window is touched, so that a panel
// holding a number it cannot show is refused whole.
void ShowResults(DesignRecord& record, Number gEI, WindowPort& window) {
  if (!record.InputsValid) return;
  const PanelValues values = PanelValuesOf(record, gEI);
  PanelCaptions captions = WritePanelCaptions(record, values);
  if (!AllFinite(captions)) {
    window.ShowMessage(
        Message{"Error", "The Values Are Too Large To Calculate", MessageButtons::Ok});
    record.InputsValid = false;
    window.FocusBox(InputBox::Text1);
    return;
  }
  window.SetResultsVisible(true);
  record.EtaPct = values.etaPct;
  record.DeltaU12Pct = values.deltaU12Pct;
  for (std::size_t row = 0; row < ResultLabels.size(); ++row) {
    window.SetResultCaption(ResultLabels[row].number, captions[row].Text());
  }
}

void ClearResults(WindowPort& window) {
  for (const ResultLabel& label : ResultLabels) {
    if (label.emptiedByNew) window.SetResultCaption(label.number, "");
  }
  window.SetResultsVisible(false);
}

}  // namespace korvane
