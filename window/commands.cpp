/*
 * Carries out the Calculate, New and Exit commands through a WindowPort, moving box texts into the
 * record and results back to the panel.
 */
#include "window/commands.h"

#include "window/results_panel.h"

namespace korvane {

namespace {

BoxTexts TextsOf(const WindowPort& window) {
  BoxTexts texts;
  // Texts are stored by position in kInputBoxes, so ReadInputs depends on that order.
  for (std::size_t i = 0; i < kInputBoxes.size(); ++i) texts[i] = window.BoxText(kInputBoxes[i]);
  return texts;
}

// The message first; its effects follow once it is closed.
void Refuse(WindowPort& window, const InputRefusal& refusal) {
  window.ShowMessage(Message{refusal.title, refusal.text, MessageButtons::Ok});
  if (refusal.focusBeforeEmptying) window.FocusBox(refusal.focus);
  for (InputBox box : kInputBoxes) {
    if (refusal.emptied.Contains(box)) window.EmptyBox(box);
  }
  if (!refusal.focusBeforeEmptying) window.FocusBox(refusal.focus);
  if (refusal.flash) window.StartFlash(*refusal.flash);
}

}  // namespace

CalculatePass CalculateCommand(DesignRecord& record, WindowPort& window) {
  ReadInputs(record, TextsOf(window));
  // The record was read before Refuse empties any box, so the steps below still work on what was
  // typed.
  if (const std::optional<InputRefusal> refusal = CheckInputs(record)) Refuse(window, *refusal);
  const Number gEI = RunDesignSteps(record);
  return {gEI, ShowResults(record, gEI, window)};
}

void NewCommand(WindowPort& window) {
  for (InputBox box : kInputBoxes) window.EmptyBox(box);
  window.FocusBox(InputBox::Text1);
  ClearResults(window);
}

bool ExitCommand(WindowPort& window) {
  const Message question{"Exit", "Do You Want To Exit?", MessageButtons::YesNo};
  // Any answer other than Yes counts as a refusal to exit.
  return window.ShowMessage(question) == MessageAnswer::Yes;
}

}  // namespace korvane
