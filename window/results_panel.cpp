/*
 * Turns a computed design record into the captions of the result panel, or refuses the whole pass.
 * ShowResults leaves at once when the inputs are already invalid; otherwise a CaptionWriter lays
 * out all captions in one string, and only then is it asked whether every number was finite. If
 * so, the panel is shown, the percentages go into the record and each label gets its slice of the
 * string. If not, a message appears and the inputs are marked invalid.
 */
#include "window/results_panel.h"

#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "window/number_text.h"

namespace korvane {

PanelValues PanelValuesOf(const DesignRecord& record, Number gEI) {
  return {record.eEI * gEI, record.eM * Number::Single(record.gM), record.Eta * Number::Whole(100),
          ToSingle((record.DeltaUHalf * Number::Whole(100)).Value())};
}

// The repeated numbers are checked for finiteness here, so the copies made later need no check.
// With FTr 1.5 and products 2 and 3 the texts are " 1.5", " 2" and " 3", the ends 4, 6 and 8, and
// the captions start at 8.
CaptionWriter::CaptionWriter(const DesignRecord& record, const PanelValues& values)
    : record(record), values(values) {
  text_.reserve(1024);  // room for a whole panel
  *this << record.FTr;
  repeatedEnds_[0] = text_.size();
  *this << values.eiWindowProduct;
  repeatedEnds_[1] = text_.size();
  *this << values.mWindowProduct;
  repeatedEnds_[2] = text_.size();
  captionsStart_ = text_.size();
}

// With ends 4, 6 and 8, MWindowProduct has index 2 and copies the two bytes from 6.
CaptionWriter& CaptionWriter::operator<<(RepeatedNumber repeated) {
  const auto i = static_cast<std::size_t>(repeated);
  const std::size_t start = i == 0 ? 0 : repeatedEnds_[i - 1];
  // append copes with a part of the string itself.
  text_.append(text_, start, repeatedEnds_[i] - start);
  return *this;
}

CaptionWriter& CaptionWriter::operator<<(PanelConstant constant) {
  // In the order of PanelConstant; all finite.
  static const std::array<std::string, 3> kTexts{
      NumberText(kIronFillFactorKfe), NumberText(kCoreFactorK), NumberText(kFluxDensityB)};
  text_.append(kTexts[static_cast<std::size_t>(constant)]);
  return *this;
}

// One number that is not finite clears the flag for good; its text is still written.
template <typename Shown>
CaptionWriter& CaptionWriter::WriteNumber(Shown number, double value) {
  allFinite_ = allFinite_ && std::isfinite(value);
  AppendNumberText(number, text_);
  return *this;
}

CaptionWriter& CaptionWriter::operator<<(Number number) {
  return WriteNumber(number, number.Value());
}

CaptionWriter& CaptionWriter::operator<<(float single) { return WriteNumber(single, single); }

CaptionWriter& CaptionWriter::operator<<(double value) { return WriteNumber(value, value); }

void SetPanelPercentages(DesignRecord& record, const PanelValues& values) {
  record.EtaPct = values.etaPct;
  record.DeltaU12Pct = values.deltaU12Pct;
}

void RefuseUnshowableResults(DesignRecord& record, WindowPort& window) {
  window.ShowMessage(Message{"Error", "The Values Are Too Large To Calculate", MessageButtons::Ok});
  record.InputsValid = false;
  window.FocusBox(InputBox::Text1);
}

// The captions are all written before the window is touched, so that a panel
// holding a number it cannot show is refused whole.
bool ShowResults(DesignRecord& record, Number gEI, WindowPort& window) {
  if (!record.InputsValid) return false;
  const PanelValues values = PanelValuesOf(record, gEI);
  CaptionWriter captions(record, values);
  // Caption row ends where caption row + 1 begins.
  std::array<std::size_t, ResultLabels.size() + 1> starts{};
  for (std::size_t row = 0; row < ResultLabels.size(); ++row) {
    ResultLabels[row].caption(captions);
    starts[row + 1] = captions.Text().size();
  }
  if (!captions.AllFinite()) {
    RefuseUnshowableResults(record, window);
    return false;
  }
  window.SetResultsVisible(true);
  SetPanelPercentages(record, values);
  // The view points into the writer's string, so it is taken after the last append, which could
  // move the bytes.
  const std::string_view text = captions.Text();
  for (std::size_t row = 0; row < ResultLabels.size(); ++row) {
    window.SetResultCaption(ResultLabels[row].number,
                            text.substr(starts[row], starts[row + 1] - starts[row]));
  }
  return true;
}

void ClearResults(WindowPort& window) {
  for (const ResultLabel& label : ResultLabels) {
    if (label.emptiedByNew) window.SetResultCaption(label.number, "");
  }
  window.SetResultsVisible(false);
}

}  // namespace korvane
