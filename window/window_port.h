#pragma once

#include <string>
#include <string_view>

#include "design/input_checks.h"

namespace korvane {

enum class MessageButtons { Ok, YesNo };

enum class MessageAnswer { Ok, Yes, No };

// A modal message box; it always carries the warning icon.
struct Message {
  std::string_view title;
  std::string_view text;
  MessageButtons buttons = MessageButtons::Ok;
};

// What the Calculate, New and Exit commands do to the main window. The Qt
// window and the command-line tool's headless window both implement it.
class WindowPort {
 public:
  virtual ~WindowPort() = default;

  virtual std::string BoxText(InputBox box) const = 0;
  // Puts text into the box as if the user had typed it.
  virtual void SetBoxText(InputBox box, std::string_view text) = 0;
  virtual void EmptyBox(InputBox box) = 0;
  virtual void FocusBox(InputBox box) = 0;
  // Shows the box and waits until the user has answered it.
  virtual MessageAnswer ShowMessage(const Message& message) = 0;
  virtual void StartFlash(FlashSignal signal) = 0;
  // labelNumber is the number in the result label's name (Label1 ... Label35).
  virtual void SetResultCaption(int labelNumber, std::string_view caption) = 0;
  // Shows or hides the result labels and the lines Line5 to Line8 and Line10.
  virtual void SetResultsVisible(bool visible) = 0;
};

}  // namespace korvane
