#include "window/commands.h"

#include "window/results_panel.h"

namespace korvane {

Number CalculateCommand(DesignRecord& record, WindowPort& window) {
  ReadInputs(record, window);
  CheckInputs(record, window);
  const Number gEI = RunDesignSteps(record);
  ShowResults(record, gEI, window);
  return gEI;
}

void NewCommand(WindowPort& window) {
  for (InputBox box : {InputBox::Text1, InputBox::Text2, InputBox::Text3, InputBox::Text4}) {
    window.EmptyBox(box);
  }
  window.FocusBox(InputBox::Text1);
  ClearResults(window);
}

bool ExitCommand(WindowPort& window) {
  const Message question{"Exit", "Do You Want To Exit?", MessageButtons::YesNo};
  return window.ShowMessage(question) == MessageAnswer::Yes;
}

}  // namespace korvane
