#pragma once

#include "window/window_port.h"

class QWidget;

namespace korvane {

// Shows a modal message box over a window and waits for the answer. The
// window talks to the user only through this, so a test can answer for them.
class MessagePresenter {
 public:
  virtual ~MessagePresenter() = default;
  virtual MessageAnswer Present(QWidget* parent, const Message& message) = 0;
};

// The real QMessageBox: warning icon, exact title and text, OK or Yes and No.
class MessageBoxPresenter final : public MessagePresenter {
 public:
  MessageAnswer Present(QWidget* parent, const Message& message) override;
};

}  // namespace korvane
