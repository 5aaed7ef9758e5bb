/*
 * Runs the window's commands through a WindowPort and a design record. A calculation reads the box
 * texts into the record, checks them, reports a refusal, runs the design steps and hands their
 * result to the panel. Opening a saved design fills the boxes and takes that same path, through a
 * forwarding window that remembers the captions for comparison with the file's lines.
 */
#include "window/commands.h"

#include <vector>

#include "window/quoted_text.h"
#include "window/results_panel.h"

namespace korvane {

namespace {

BoxTexts TextsOf(const WindowPort& window) {
  BoxTexts texts;
  for (std::size_t i = 0; i < kInputBoxes.size(); ++i) texts[i] = window.BoxText(kInputBoxes[i]);
  return texts;
}

// The message first; its effects follow once it is closed.
void Refuse(WindowPort& window, const InputRefusal& refusal) {
  window.ShowMessage(Message{refusal.title, refusal.text, MessageButtons::Ok});
  // Exactly one of this test and the one after the loop holds, so the focus moves once, on the
  // side of the emptying that the refusal asks for.
  if (refusal.focusBeforeEmptying) window.FocusBox(refusal.focus);
  for (InputBox box : kInputBoxes) {
    if (refusal.emptied.Contains(box)) window.EmptyBox(box);
  }
  if (!refusal.focusBeforeEmptying) window.FocusBox(refusal.focus);
  if (refusal.flash) window.StartFlash(*refusal.flash);
}

// A window that also keeps the captions a pass gives the panel.
class CaptionKeeper final : public WindowPort {
 public:
  explicit CaptionKeeper(WindowPort& window) : window_(window), captions_(ResultLabels.size()) {}

  std::string BoxText(InputBox box) const override { return window_.BoxText(box); }
  void SetBoxText(InputBox box, std::string_view text) override { window_.SetBoxText(box, text); }
  void EmptyBox(InputBox box) override { window_.EmptyBox(box); }
  void FocusBox(InputBox box) override { window_.FocusBox(box); }
  MessageAnswer ShowMessage(const Message& message) override {
    return window_.ShowMessage(message);
  }
  void StartFlash(FlashSignal signal) override { window_.StartFlash(signal); }
  void SetResultCaption(int labelNumber, std::string_view caption) override {
    // Storing by row keeps Lines() in the order of ResultLabels whatever order the captions arrive
    // in; at() throws for a row beyond the slots made in the constructor.
    captions_.at(ResultLabelRow(labelNumber)).assign(caption);
    window_.SetResultCaption(labelNumber, caption);
  }
  void SetResultsVisible(bool visible) override { window_.SetResultsVisible(visible); }

  // The panel's lines in the order of ResultLabels.
  const std::vector<std::string>& Lines() const { return captions_; }

 private:
  WindowPort& window_;
  std::vector<std::string> captions_;
};

std::string DifferentLineText(std::string_view fileName, const DifferentLine& line) {
  const std::string saved = line.saved.empty() ? "nothing" : Quoted(line.saved);
  const std::string now = line.now.empty() ? "nothing" : Quoted(line.now);
  return "The results in " + std::string(fileName) +
         " differ from those its inputs give now, first in result line " +
         std::to_string(line.number) + ": the file holds " + saved + " where Korvane gives " + now +
         ". The panel shows the results of now.";
}

}  // namespace

CalculatePass OpenCommand(DesignRecord& record, WindowPort& window, const SavedDesign& saved,
                          std::string_view fileName) {
  // The boxes must be set before the pass, because CalculateCommand takes its inputs from the
  // window, not from saved.
  for (std::size_t i = 0; i < kInputBoxes.size(); ++i) {
    window.SetBoxText(kInputBoxes[i], saved.texts[i]);
  }
  CaptionKeeper keeper(window);
  const CalculatePass pass = CalculateCommand(record, keeper);
  // Without a filled panel there are no new lines to compare, and captions still empty would count
  // as differences.
  if (!pass.filledPanel) return pass;
  if (const std::optional<DifferentLine> line =
          FirstDifferentLine(saved.resultLines, keeper.Lines())) {
    const std::string text = DifferentLineText(fileName, *line);
    window.ShowMessage(Message{"Open Design", text, MessageButtons::Ok});
  }
  return pass;
}

CalculatePass CalculateCommand(DesignRecord& record, WindowPort& window) {
  // The texts are taken before Refuse can empty a box, so the design steps run on a record read
  // from the entered texts.
  ReadInputs(record, TextsOf(window));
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
  // Any answer but Yes counts as No.
  return window.ShowMessage(question) == MessageAnswer::Yes;
}

}  // namespace korvane
