#include "tests/property/session_invariants.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <optional>
#include <set>
#include <string_view>

#include "window/commands.h"
#include "window/results_panel.h"

namespace korvane::invariants {
namespace {

constexpr std::string_view kNoneFits = "None Fits";

enum Allowed : unsigned { kWhole = 1, kSingle = 2, kDouble = 4 };

struct CellRule {
  const char* name;
  Number DesignRecord::*cell;
  unsigned allowed;
  std::vector<double> wholeValues;  // the whole numbers it may hold; none listed: any
  bool writtenEveryPass;
};

const std::vector<CellRule>& CellRules() {
  static const std::vector<CellRule> rules{
      {"U1", &DesignRecord::U1, kDouble | kWhole, {1}, true},
      {"U2", &DesignRecord::U2, kDouble, {}, true},
      {"I2", &DesignRecord::I2, kDouble, {}, true},
      {"P2", &DesignRecord::P2, kDouble, {}, true},
      {"Eta", &DesignRecord::Eta, kDouble, {}, true},
      {"DeltaU", &DesignRecord::DeltaU, kWhole | kSingle | kDouble, {20}, false},
      {"DeltaURest", &DesignRecord::DeltaURest, kDouble, {}, false},
      {"P1", &DesignRecord::P1, kDouble, {}, true},
      {"I1", &DesignRecord::I1, kDouble, {}, true},
      {"Sfe", &DesignRecord::Sfe, kDouble, {}, true},
      {"q1", &DesignRecord::q1, kDouble, {}, true},
      {"q2", &DesignRecord::q2, kDouble, {}, true},
      {"DeltaUHalf", &DesignRecord::DeltaUHalf, kSingle | kDouble, {}, true},
      {"n", &DesignRecord::n, kDouble, {}, false},
      {"N1", &DesignRecord::N1, kDouble, {}, true},
      {"N2", &DesignRecord::N2, kDouble, {}, true},
      {"d1", &DesignRecord::d1, kDouble, {}, true},
      {"w1", &DesignRecord::w1, kWhole, {}, true},
      {"d1Std", &DesignRecord::d1Std, kDouble | kWhole, {1, 2}, true},
      {"d2Std", &DesignRecord::d2Std, kDouble | kWhole, {1, 2}, true},
      {"F1", &DesignRecord::F1, kDouble, {}, true},
      {"F2", &DesignRecord::F2, kDouble, {}, true},
      {"FT", &DesignRecord::FT, kDouble, {}, true},
      {"eEI", &DesignRecord::eEI, kDouble | kWhole, {0, 3, 6}, true},
      {"eM", &DesignRecord::eM, kDouble | kWhole, {0, 2, 3}, true},
      {"EtaPct", &DesignRecord::EtaPct, kDouble, {}, false},
  };
  return rules;
}

const std::set<std::string, std::less<>>& EiCoreNames() {
  static const std::set<std::string, std::less<>> names{
      "EI 30", "EI 36", "EI 42", "EI 48", "EI 54", "EI 60", "EI 66", "EI 75",
      "EI 78", "EI 84 a,b", "EI 96", "EI 108", "EI 120", "EI 135", "EI 150", std::string(kNoneFits)};
  return names;
}

const std::set<std::string, std::less<>>& MCoreNames() {
  static const std::set<std::string, std::less<>> names{
      "M 20", "M 30 a,b", "M 42", "M 55", "M 65", "M 74", "M 85 a,b", "M 102 a,b", std::string(kNoneFits)};
  return names;
}

std::string Text(double value) {
  char buffer[64];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

unsigned AllowedBit(NumberKind kind) {
  switch (kind) {
    case NumberKind::Whole: return kWhole;
    case NumberKind::Single: return kSingle;
    case NumberKind::Double: return kDouble;
    case NumberKind::Empty: break;
  }
  return 0;
}

std::optional<std::string> CellViolation(const CellRule& rule, Number number, bool afterAPass) {
  if (number.IsEmpty()) {
    if (afterAPass && rule.writtenEveryPass) return std::string(rule.name) + " is empty after a pass";
    return std::nullopt;
  }
  std::string shown = std::string(rule.name) + " holds the " + KindName(number.Kind()) + " " +
                      Text(number.Value());
  if ((rule.allowed & AllowedBit(number.Kind())) == 0) return shown + ", a kind it may not hold";
  if (number.Kind() == NumberKind::Whole && !rule.wholeValues.empty() &&
      std::find(rule.wholeValues.begin(), rule.wholeValues.end(), number.Value()) == rule.wholeValues.end()) {
    return shown + ", a whole number it may not hold";
  }
  return std::nullopt;
}

void CheckCoreChoice(std::vector<std::string>& out, const char* name, const std::string& core,
                     const std::set<std::string, std::less<>>& names, const char* eName, Number e) {
  if (core.empty() != e.IsEmpty()) {
    out.push_back(std::string(name) + " \"" + core + "\" with " + eName + " " + KindName(e.Kind()));
  }
  if (!core.empty() && !names.contains(core)) out.push_back(std::string(name) + " is \"" + core + "\"");
  if ((core == kNoneFits) != (e == Number::Whole(0))) {
    out.push_back(std::string(name) + " \"" + core + "\" with " + eName + " the " + KindName(e.Kind()) +
                  " " + Text(e.Value()));
  }
}

std::string Lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

void CheckCaptionsFinite(std::vector<std::string>& out, const std::map<int, std::string>& captions) {
  for (const auto& [label, caption] : captions) {
    std::string lowered = Lowered(caption);
    if (lowered.find("nan") != std::string::npos || lowered.find("inf") != std::string::npos) {
      out.push_back("Label" + std::to_string(label) + " reads \"" + caption + "\"");
    }
  }
}

struct PanelState {
  bool visible;
  std::map<int, std::string> captions;
  bool operator==(const PanelState&) const = default;
};

PanelState PanelOf(const HeadlessWindow& window) {
  return {window.ResultsVisible(), window.Captions()};
}

template <typename T>
auto Bits(T value) {
  if constexpr (std::is_same_v<T, float>) {
    return std::bit_cast<std::uint32_t>(value);
  } else {
    return std::bit_cast<std::uint64_t>(value);
  }
}

bool SameNumber(Number a, Number b) { return a.Kind() == b.Kind() && Bits(a.Value()) == Bits(b.Value()); }

}  // namespace

void PanelSpyWindow::BeginCommand() {
  inner_.BeginCommand();
  messages_ = 0;
  shownThisCommand_ = false;
  captionWrites_.clear();
}

MessageAnswer PanelSpyWindow::ShowMessage(const Message& message) {
  ++messages_;
  return inner_.ShowMessage(message);
}

void PanelSpyWindow::SetResultCaption(int labelNumber, const std::string& caption) {
  ++captionWrites_[labelNumber];
  inner_.SetResultCaption(labelNumber, caption);
}

void PanelSpyWindow::SetResultsVisible(bool visible) {
  shownThisCommand_ = shownThisCommand_ || visible;
  inner_.SetResultsVisible(visible);
}

bool PanelSpyWindow::FilledThisCommand() const {
  return shownThisCommand_ && inner_.ResultsVisible() &&
         std::all_of(ResultLabels.begin(), ResultLabels.end(),
                     [this](const ResultLabel& label) { return captionWrites_.contains(label.number); });
}

std::vector<std::string> RecordViolations(const DesignRecord& record, bool afterAPass) {
  std::vector<std::string> out;
  for (const CellRule& rule : CellRules()) {
    if (auto violation = CellViolation(rule, record.*rule.cell, afterAPass)) out.push_back(*violation);
  }
  CheckCoreChoice(out, "EiCore", record.EiCore, EiCoreNames(), "eEI", record.eEI);
  CheckCoreChoice(out, "MCore", record.MCore, MCoreNames(), "eM", record.eM);
  if (record.MCore == kNoneFits && record.gM != 0.0f) out.push_back("MCore \"None Fits\" with gM not 0");
  bool halfIsSingle = record.DeltaUHalf.Kind() == NumberKind::Single;
  bool dropIsSingle = record.DeltaU.Kind() == NumberKind::Single;
  if (afterAPass && halfIsSingle != dropIsSingle) {
    out.push_back(std::string("DeltaUHalf holds a ") + KindName(record.DeltaUHalf.Kind()) + " while DeltaU holds a " +
                  KindName(record.DeltaU.Kind()));
  }
  return out;
}

bool SameRecord(const DesignRecord& a, const DesignRecord& b) {
  bool cellsSame = std::all_of(CellRules().begin(), CellRules().end(), [&](const CellRule& rule) {
    return SameNumber(a.*rule.cell, b.*rule.cell);
  });
  return cellsSame && Bits(a.f) == Bits(b.f) && a.InputsValid == b.InputsValid && Bits(a.J) == Bits(b.J) &&
         Bits(a.DeltaUStep) == Bits(b.DeltaUStep) && Bits(a.DeltaUHalfS) == Bits(b.DeltaUHalfS) &&
         Bits(a.d2) == Bits(b.d2) && Bits(a.w2) == Bits(b.w2) && Bits(a.FTr) == Bits(b.FTr) &&
         a.EiCore == b.EiCore && a.MCore == b.MCore && Bits(a.gM) == Bits(b.gM) &&
         Bits(a.DeltaU12Pct) == Bits(b.DeltaU12Pct);
}

std::map<int, std::string> FreshCaptions(const BoxTexts& texts) {
  DesignRecord record;
  HeadlessWindow window;
  window.SetBoxTexts(texts);
  CalculateCommand(record, window);
  return window.Captions();
}

std::vector<std::string> CheckedSession::Calculate(const BoxTexts& texts) {
  PanelState before = PanelOf(window_.Window());
  window_.BeginCommand();
  window_.SetBoxTexts(texts);
  CalculateCommand(record_, window_);
  calculated_ = true;

  std::vector<std::string> out = RecordViolations(record_, calculated_);
  CheckCaptionsFinite(out, window_.Window().Captions());
  bool filled = window_.FilledThisCommand();
  if (record_.InputsValid != filled) {
    out.push_back(std::string("InputsValid is ") + (record_.InputsValid ? "true" : "false") + " but the pass " +
                  (filled ? "filled" : "did not fill") + " the panel");
  }
  int expectedMessages = record_.InputsValid ? 0 : 1;
  if (window_.MessagesThisCommand() != expectedMessages) {
    out.push_back("the pass showed " + std::to_string(window_.MessagesThisCommand()) +
                  " message boxes with InputsValid " + (record_.InputsValid ? "true" : "false"));
  }
  if (!filled && PanelOf(window_.Window()) != before) out.push_back("a pass that failed changed the panel");
  if (filled && window_.Window().Captions() != FreshCaptions(texts)) {
    out.push_back("the panel differs from that of the same texts on a fresh record");
  }
  return out;
}

std::vector<std::string> CheckedSession::New() {
  DesignRecord before = record_;
  window_.BeginCommand();
  NewCommand(window_);

  std::vector<std::string> out;
  const HeadlessWindow& window = window_.Window();
  for (InputBox box : kInputBoxes) {
    if (!window.BoxText(box).empty()) out.push_back("New left a box with text \"" + window.BoxText(box) + "\"");
  }
  if (window.LastFocus() != InputBox::Text1) out.push_back("New did not focus Text1");
  if (window.ResultsVisible()) out.push_back("New left the panel visible");
  for (const auto& [label, caption] : window.Captions()) {
    // Label35 is the one result label that clearing leaves alone.
    if (label != 35 && !caption.empty()) out.push_back("New left Label" + std::to_string(label) + " captioned");
  }
  if (window_.MessagesThisCommand() != 0 || window.LastFlash()) out.push_back("New showed a message or a flash");
  if (!SameRecord(before, record_)) out.push_back("New changed the design record");
  return out;
}

}  // namespace korvane::invariants
