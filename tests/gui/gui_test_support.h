#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include "gui/main_window/main_window.h"
#include "gui/widgets/message_presenter.h"
#include "tests/test_support.h"
#include "window/window_port.h"

class QLabel;
class QMessageBox;
class QTimer;

namespace korvane {
class FileChooser;
class PrinterChooser;
}  // namespace korvane

namespace korvane::testing {

struct PresentedMessage {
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
  std::function<void(const PresentedMessage&)> whileOpen;
  std::vector<PresentedMessage> shown;
};

// The program's settings (XDG_CONFIG_HOME) in a folder of the test's own while
// this lives; afterwards the variable is as it was.
class ScratchSettings {
 public:
  ScratchSettings();
  ~ScratchSettings();
  ScratchSettings(const ScratchSettings&) = delete;
  ScratchSettings& operator=(const ScratchSettings&) = delete;

  bool IsValid() const { return folder_.isValid(); }
  QString Path() const { return folder_.path(); }
  QString FilePath(const QString& name) const { return folder_.filePath(name); }

 private:
  QByteArray before_;
  bool wasSet_;
  QTemporaryDir folder_;
};

using Inputs = std::array<QString, 4>;

Inputs InputsOf(const BoxTexts& texts);
// The texts the four boxes of the window hold.
Inputs InputsOf(const Form1& form);

// Shows the window and waits until it is exposed and active.
bool ShowAndActivate(QWidget& window);
// A main window whose message boxes, file dialogs and, where printers is
// given, print dialogs are answered by these, shown and active with the
// keyboard in Text1; null where it did not become so.
std::unique_ptr<Form1> OpenScriptedWindow(MessagePresenter& messages, FileChooser& files,
                                          PrinterChooser* printers = nullptr);
// Types the four texts into the boxes as a user would.
void TypeInputs(Form1& form, const BoxTexts& texts);
// Presses Enter in Text4.
void PressEnter(Form1& form);

QLabel* ResultLabelWidget(const Form1& form, int labelNumber);
QTimer* NamedTimer(const QObject& owner, const char* name);
// Delivers a timer's timeout now, as if its interval had run out.
void Fire(QTimer* timer);

// Answers the next modal message box when it appears: answer receives the
// box while it waits and must press one of its buttons.
void AnswerNextMessageBox(std::function<void(QMessageBox*)> answer);

}  // namespace korvane::testing
