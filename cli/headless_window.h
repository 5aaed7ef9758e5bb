#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>

#include "window/results_panel.h"
#include "window/window_port.h"

namespace korvane {

struct ShownMessage {
  std::string title;
  std::string text;
  MessageButtons buttons = MessageButtons::Ok;
};

// A main window without a screen: four box texts, the focus, the flash
// signals started and the result captions, recorded for the command-line tool.
class HeadlessWindow final : public WindowPort {
 public:
  // How a Yes/No box is answered; an OK box is always answered OK.
  explicit HeadlessWindow(MessageAnswer yesNoAnswer = MessageAnswer::No);

  // Types the four texts, as the user does before Calculate.
  void SetBoxTexts(BoxTexts texts);

  std::string BoxText(InputBox box) const override;
  void SetBoxText(InputBox box, std::string_view text) override;
  const BoxTexts& Texts() const { return texts_; }
  void EmptyBox(InputBox box) override;
  void FocusBox(InputBox box) override;
  MessageAnswer ShowMessage(const Message& message) override;
  void StartFlash(FlashSignal signal) override;
  void SetResultCaption(int labelNumber, std::string_view caption) override;
  void SetResultsVisible(bool visible) override;

  // Forgets what the previous command showed, focused and started.
  void BeginCommand();
  const std::optional<ShownMessage>& LastMessage() const { return lastMessage_; }
  std::optional<InputBox> LastFocus() const { return lastFocus_; }
  std::optional<FlashSignal> LastFlash() const { return lastFlash_; }

  bool ResultsVisible() const { return resultsVisible_; }
  // The caption of ResultLabels[row]; empty while never captioned.
  const std::string& Caption(std::size_t row) const { return captions_[row]; }
  bool Captioned(std::size_t row) const { return captioned_[row]; }
  // Captions by label number, a label never captioned absent: a copy made on
  // each call, for checks that compare whole panels.
  std::map<int, std::string> Captions() const;

 private:
  MessageAnswer yesNoAnswer_;
  BoxTexts texts_;
  std::optional<ShownMessage> lastMessage_;
  std::optional<InputBox> lastFocus_;
  std::optional<FlashSignal> lastFlash_;
  bool resultsVisible_ = false;
  ResultCaptionTexts captions_;
  std::array<bool, ResultLabels.size()> captioned_{};
};

}  // namespace korvane
