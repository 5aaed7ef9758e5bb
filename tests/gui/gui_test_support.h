#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <QString>

#include "gui/main_window.h"
#include "window/window_port.h"
#include "gui/message_presenter.h"

class QLabel;
class QMessageBox;
class QTimer;

namespace korvane::testing {

struct ShownMessage {
  QString title;
  QString text;
  MessageButtons buttons;
};

// Answers message boxes for the user: OK boxes with OK, Yes/No boxes with
// yesNoAnswer. whileOpen runs while a box is "open", before the answer.
class ScriptedPresenter final : public MessagePresenter {
 public:
  MessageAnswer Present(QWidget* parent, const Message& message) override;

  MessageAnswer yesNoAnswer = MessageAnswer::No;
  std::function<void(const ShownMessage&)> whileOpen;
  std::vector<ShownMessage> shown;
};

using Inputs = std::array<QString, 4>;

inline const Inputs kWorkedExample{"230", "12", "2", "50"};

Inputs InputsOf(const BoxTexts& texts);
// The texts the four boxes of the window hold.
Inputs InputsOf(const Form1& form);

// Shows the window and waits until it is exposed and active.
bool ShowAndActivate(QWidget& window);
// Types the four texts into the boxes as a user would.
void TypeInputs(Form1& form, const Inputs& inputs);
// Presses Enter in Text4.
void PressEnter(Form1& form);

QLabel* ResultLabelWidget(const Form1& form, int labelNumber);
QTimer* NamedTimer(const QObject& owner, const char* name);
// Delivers a timer's timeout now, as if its interval had run out.
void Fire(QTimer* timer);

// Answers the next modal message box when it appears: answer receives the
// box while it waits and must press one of its buttons.
void AnswerNextMessageBox(std::function<void(QMessageBox*)> answer);

// Every quantity of the record as text, kinds included, for comparing records.
std::vector<std::string> RecordSnapshot(const DesignRecord& record);

// The captions the commands give for these inputs, by label number, computed
// without a window.
std::map<int, std::string> CaptionsFor(const Inputs& inputs);

}  // namespace korvane::testing
