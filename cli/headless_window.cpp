/*
 * Stands in for a real window by storing what it is told and answering message boxes at once. Box
 * texts, captions and visibility last from command to command, while the last message, focus and
 * flash stay until BeginCommand clears them, so it has to run before each command whose effects
 * are to be told apart.
 */
#include "cli/headless_window.h"

#include <utility>

namespace korvane {
namespace {

std::size_t IndexOf(InputBox box) { return static_cast<std::size_t>(box); }

}  // namespace

HeadlessWindow::HeadlessWindow(MessageAnswer yesNoAnswer) : yesNoAnswer_(yesNoAnswer) {}

void HeadlessWindow::SetBoxText(InputBox box, std::string_view text) {
  texts_[IndexOf(box)].assign(text);
}

void HeadlessWindow::SetBoxTexts(BoxTexts texts) { texts_ = std::move(texts); }

std::string HeadlessWindow::BoxText(InputBox box) const { return texts_[IndexOf(box)]; }

void HeadlessWindow::EmptyBox(InputBox box) { texts_[IndexOf(box)].clear(); }

void HeadlessWindow::FocusBox(InputBox box) { lastFocus_ = box; }

MessageAnswer HeadlessWindow::ShowMessage(const Message& message) {
  // Title and text are copied, so LastMessage stays readable once message is gone.
  lastMessage_ =
      ShownMessage{std::string(message.title), std::string(message.text), message.buttons};
  return message.buttons == MessageButtons::Ok ? MessageAnswer::Ok : yesNoAnswer_;
}

void HeadlessWindow::StartFlash(FlashSignal signal) { lastFlash_ = signal; }

void HeadlessWindow::SetResultCaption(int labelNumber, std::string_view caption) {
  const std::size_t row = ResultLabelRow(labelNumber);
  captions_.at(row).assign(caption);
  captioned_[row] = true;
}

std::map<int, std::string> HeadlessWindow::Captions() const {
  std::map<int, std::string> byLabel;
  for (std::size_t row = 0; row < ResultLabels.size(); ++row) {
    // A label captioned with an empty text is still listed, because captioned_ decides and not the
    // text.
    if (captioned_[row]) byLabel.emplace(ResultLabels[row].number, captions_[row]);
  }
  return byLabel;
}

void HeadlessWindow::SetResultsVisible(bool visible) { resultsVisible_ = visible; }

void HeadlessWindow::BeginCommand() {
  lastMessage_.reset();
  lastFocus_.reset();
  lastFlash_.reset();
}

}  // namespace korvane
