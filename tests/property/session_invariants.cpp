/*
 * Runs Calculate and New commands on one record and one window and returns each broken rule as
 * text for a person. Before a command the spy window's notes are reset; afterwards the record, the
 * panel and those notes are compared with one another. The record check walks a table with one
 * rule per cell, then applies rules that tie cells together. Violations are gathered in a list
 * instead of stopping at the first, so one command can report several.
 */
#include "tests/property/session_invariants.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <optional>
#include <set>
#include <string_view>

#include "design/design_tables.h"
#include "window/commands.h"
#include "window/results_panel.h"

namespace korvane::invariants {

using testing::FreshCaptions;
using testing::RecordSnapshot;

namespace {

constexpr std::string_view kNoneFits = kNoCoreFits;

// Bit flags, so that one rule can allow several kinds: kDouble | kWhole is 5. An empty cell has no
// flag and is judged by writtenEveryPass instead.
enum Allowed : unsigned { kWhole = 1, kSingle = 2, kDouble = 4 };

struct CellRule {
  const char* name;
  // A pointer to member lets a single loop read each cell of any record as record.*rule.cell.
  Number DesignRecord::*cell;
  unsigned allowed;
  // Consulted only for a number of kind Whole; a Double is never checked against this list.
  std::vector<double> wholeValues;  // the whole numbers it may hold; none listed: any
  // True makes an empty cell a violation after a pass, and that includes a pass that failed.
  bool writtenEveryPass;
};

const std::vector<CellRule>& CellRules() {
  // The U1 row takes any Double but only 1 as a whole number, while w1 lists no whole numbers and
  // so takes any of them.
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

// The names a lamination choice may hold: a row of its table, or none fits.
template <typename Table>
std::set<std::string, std::less<>> NamesOf(const Table& table) {
  // Seeded with the none-fits name, so the membership test accepts it just like the name of a
  // table row.
  std::set<std::string, std::less<>> names{std::string(kNoneFits)};
  for (const auto& row : table) names.emplace(row.name);
  return names;
}

const std::set<std::string, std::less<>>& EiCoreNames() {
  static const std::set<std::string, std::less<>> names = NamesOf(EiCoreTable);
  return names;
}

const std::set<std::string, std::less<>>& MCoreNames() {
  static const std::set<std::string, std::less<>> names = NamesOf(MCoreTable);
  return names;
}

// Without a precision, to_chars writes the shortest text that reads back as the same double,
// whatever the locale. That text fits easily in 64 characters, so the error code is not looked at.
std::string Text(double value) {
  char buffer[64];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

unsigned AllowedBit(NumberKind kind) {
  switch (kind) {
    case NumberKind::Whole:
      return kWhole;
    case NumberKind::Single:
      return kSingle;
    case NumberKind::Double:
      return kDouble;
    case NumberKind::Empty:
      break;
  }
  // Zero matches no rule's mask, so a kind without a flag would be reported as not allowed.
  return 0;
}

// Reports at most one problem per cell, testing emptiness first, then the kind, then the listed
// whole numbers. A DeltaU of Whole 20 passes; Whole 15 has an allowed kind but is not in the list
// {20}, so it is reported.
std::optional<std::string> CellViolation(const CellRule& rule, Number number, bool afterAPass) {
  if (number.IsEmpty()) {
    if (afterAPass && rule.writtenEveryPass)
      return std::string(rule.name) + " is empty after a pass";
    return std::nullopt;
  }
  std::string shown =
      std::string(rule.name) + " holds the " + KindName(number.Kind()) + " " + Text(number.Value());
  if ((rule.allowed & AllowedBit(number.Kind())) == 0) return shown + ", a kind it may not hold";
  if (number.Kind() == NumberKind::Whole && !rule.wholeValues.empty() &&
      std::find(rule.wholeValues.begin(), rule.wholeValues.end(), number.Value()) ==
          rule.wholeValues.end()) {
    return shown + ", a whole number it may not hold";
  }
  return std::nullopt;
}

// Checks that a core name and its e value tell the same story. The three tests are independent, so
// one bad choice can add more than one entry.
void CheckCoreChoice(std::vector<std::string>& out, const char* name, const std::string& core,
                     const std::set<std::string, std::less<>>& names, const char* eName, Number e) {
  // Comparing the two conditions catches either side being filled without the other.
  if (core.empty() != e.IsEmpty()) {
    out.push_back(std::string(name) + " \"" + core + "\" with " + eName + " " + KindName(e.Kind()));
  }
  if (!core.empty() && !names.contains(core))
    out.push_back(std::string(name) + " is \"" + core + "\"");
  // This works in both directions: the none-fits name needs a whole 0, and a whole 0 needs the
  // none-fits name.
  if ((core == kNoneFits) != (e == Number::Whole(0))) {
    out.push_back(std::string(name) + " \"" + core + "\" with " + eName + " the " +
                  KindName(e.Kind()) + " " + Text(e.Value()));
  }
}

std::string Lowered(std::string text) {
  // std::tolower is undefined for negative values other than EOF, so the characters are taken as
  // unsigned char.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Searches the whole caption regardless of case, so the fixed wording of a caption must not
// contain "nan" or "inf" either.
void CheckCaptionsFinite(std::vector<std::string>& out,
                         const std::map<int, std::string>& captions) {
  for (const auto& [label, caption] : captions) {
    std::string lowered = Lowered(caption);
    if (lowered.find("nan") != std::string::npos || lowered.find("inf") != std::string::npos) {
      out.push_back("Label" + std::to_string(label) + " reads \"" + caption + "\"");
    }
  }
}

// A copy of the panel for comparing before and after a command. It owns its map, so later writes
// to the window do not alter it.
struct PanelState {
  bool visible;
  std::map<int, std::string> captions;
  bool operator==(const PanelState&) const = default;
};

PanelState PanelOf(const HeadlessWindow& window) {
  return {window.ResultsVisible(), window.Captions()};
}

}  // namespace

// Must run before every command; otherwise captions written by an earlier command would count
// towards this one.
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

void PanelSpyWindow::SetResultCaption(int labelNumber, std::string_view caption) {
  // Rewriting a caption with the same text still counts, which a comparison of captions before and
  // after would miss.
  ++captionWrites_[labelNumber];
  inner_.SetResultCaption(labelNumber, caption);
}

void PanelSpyWindow::SetResultsVisible(bool visible) {
  // Once set, this stays set for the command even if the panel is hidden again; FilledThisCommand
  // looks at the present visibility separately.
  shownThisCommand_ = shownThisCommand_ || visible;
  inner_.SetResultsVisible(visible);
}

// A panel left visible by an earlier command does not count, because the request to show it must
// come from the current one.
bool PanelSpyWindow::FilledThisCommand() const {
  return shownThisCommand_ && inner_.ResultsVisible() &&
         std::all_of(ResultLabels.begin(), ResultLabels.end(), [this](const ResultLabel& label) {
           return captionWrites_.contains(label.number);
         });
}

// With afterAPass false, empty cells are accepted and the DeltaUHalf pairing is skipped, so a
// record that has not been through a pass can be checked too.
std::vector<std::string> RecordViolations(const DesignRecord& record, bool afterAPass) {
  std::vector<std::string> out;
  for (const CellRule& rule : CellRules()) {
    if (auto violation = CellViolation(rule, record.*rule.cell, afterAPass))
      out.push_back(*violation);
  }
  CheckCoreChoice(out, "EiCore", record.EiCore, EiCoreNames(), "eEI", record.eEI);
  CheckCoreChoice(out, "MCore", record.MCore, MCoreNames(), "eM", record.eM);
  // Works one way only: a gM of 0 beside another core name is not reported.
  if (record.MCore == kNoneFits && record.gM != 0.0f)
    out.push_back("MCore \"None Fits\" with gM not 0");
  // DeltaUHalf must be Single exactly when DeltaU is. With DeltaU at Whole 20, the half has to be
  // a Double.
  bool halfIsSingle = record.DeltaUHalf.Kind() == NumberKind::Single;
  bool dropIsSingle = record.DeltaU.Kind() == NumberKind::Single;
  if (afterAPass && halfIsSingle != dropIsSingle) {
    out.push_back(std::string("DeltaUHalf holds a ") + KindName(record.DeltaUHalf.Kind()) +
                  " while DeltaU holds a " + KindName(record.DeltaU.Kind()));
  }
  return out;
}

// The record carries over from earlier commands, so a sequence of calls also tests for leftovers.
// What the pass returns, what InputsValid says and what the spy saw must all agree.
std::vector<std::string> CheckedSession::Calculate(const BoxTexts& texts) {
  // Taken before the command runs, as the check on a failed pass needs the old panel.
  PanelState before = PanelOf(window_.Window());
  window_.BeginCommand();
  window_.SetBoxTexts(texts);
  const CalculatePass pass = CalculateCommand(record_, window_);
  calculated_ = true;

  // calculated_ is already true here, so the cells written on every pass are required even when
  // this pass failed.
  std::vector<std::string> out = RecordViolations(record_, calculated_);
  CheckCaptionsFinite(out, window_.Window().Captions());
  bool filled = window_.FilledThisCommand();
  if (pass.filledPanel != filled) {
    out.push_back(std::string("the pass says it ") +
                  (pass.filledPanel ? "filled" : "did not fill") + " the panel but it " +
                  (filled ? "did" : "did not"));
  }
  if (record_.InputsValid != filled) {
    out.push_back(std::string("InputsValid is ") + (record_.InputsValid ? "true" : "false") +
                  " but the pass " + (filled ? "filled" : "did not fill") + " the panel");
  }
  // A valid pass stays silent, and a failed one shows exactly one message box.
  int expectedMessages = record_.InputsValid ? 0 : 1;
  if (window_.MessagesThisCommand() != expectedMessages) {
    out.push_back("the pass showed " + std::to_string(window_.MessagesThisCommand()) +
                  " message boxes with InputsValid " + (record_.InputsValid ? "true" : "false"));
  }
  if (!filled && PanelOf(window_.Window()) != before)
    out.push_back("a pass that failed changed the panel");
  // A difference here means that values from an earlier pass reached the panel.
  if (filled && window_.Window().Captions() != FreshCaptions(texts)) {
    out.push_back("the panel differs from that of the same texts on a fresh record");
  }
  return out;
}

std::vector<std::string> CheckedSession::New() {
  // NewCommand receives only the window; this copy lets the last check confirm that the record
  // stayed the same.
  DesignRecord before = record_;
  window_.BeginCommand();
  NewCommand(window_);

  std::vector<std::string> out;
  const HeadlessWindow& window = window_.Window();
  for (InputBox box : kInputBoxes) {
    if (!window.BoxText(box).empty())
      out.push_back("New left a box with text \"" + window.BoxText(box) + "\"");
  }
  if (window.LastFocus() != InputBox::Text1) out.push_back("New did not focus Text1");
  if (window.ResultsVisible()) out.push_back("New left the panel visible");
  for (const auto& [label, caption] : window.Captions()) {
    // Label35 is the one result label that clearing leaves alone.
    if (label != 35 && !caption.empty())
      out.push_back("New left Label" + std::to_string(label) + " captioned");
  }
  if (window_.MessagesThisCommand() != 0 || window.LastFlash())
    out.push_back("New showed a message or a flash");
  if (RecordSnapshot(before) != RecordSnapshot(record_))
    out.push_back("New changed the design record");
  return out;
}

}  // namespace korvane::invariants
