#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "cli/headless_window.h"
#include "design/design_record.h"
#include "tests/test_support.h"
#include "window/window_port.h"

namespace korvane::invariants {

// A HeadlessWindow that also notes what the current command did to the
// results panel, so that a check can tell whether this very pass filled it.
class PanelSpyWindow final : public WindowPort {
 public:
  void SetBoxTexts(const BoxTexts& texts) { inner_.SetBoxTexts(texts); }
  void BeginCommand();

  std::string BoxText(InputBox box) const override { return inner_.BoxText(box); }
  void SetBoxText(InputBox box, std::string_view text) override { inner_.SetBoxText(box, text); }
  void EmptyBox(InputBox box) override { inner_.EmptyBox(box); }
  void FocusBox(InputBox box) override { inner_.FocusBox(box); }
  MessageAnswer ShowMessage(const Message& message) override;
  void StartFlash(FlashSignal signal) override { inner_.StartFlash(signal); }
  void SetResultCaption(int labelNumber, std::string_view caption) override;
  void SetResultsVisible(bool visible) override;

  const HeadlessWindow& Window() const { return inner_; }
  int MessagesThisCommand() const { return messages_; }
  // Shown, and every one of the result labels captioned, by the current command.
  bool FilledThisCommand() const;

 private:
  HeadlessWindow inner_;
  int messages_ = 0;
  bool shownThisCommand_ = false;
  std::map<int, int> captionWrites_;
};

// One design record and one window, driven by Calculate and New as a user
// would. After every command the invariants that hold for any input are
// checked; each command returns the broken ones, described for a person.
class CheckedSession {
 public:
  std::vector<std::string> Calculate(const BoxTexts& texts);
  std::vector<std::string> New();

  const DesignRecord& Record() const { return record_; }
  const HeadlessWindow& Window() const { return window_.Window(); }

 private:
  DesignRecord record_;
  PanelSpyWindow window_;
  bool calculated_ = false;
};

// The kinds each quantity may hold, and the pairings between quantities that
// every pass keeps; empty when all hold.
std::vector<std::string> RecordViolations(const DesignRecord& record, bool afterAPass);

}  // namespace korvane::invariants
