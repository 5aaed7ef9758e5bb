/*
 * Helpers that let GUI tests drive the main window without a person at it. Message boxes go to a
 * presenter that records each one and returns a preset answer, or, where real ones open, to a
 * timer that waits for the box. Opening a window waits for exposure, activation and focus, because
 * keys typed earlier could miss their box. Input texts pair with the boxes by index in
 * kInputBoxes.
 */
#include "tests/gui/gui_test_support.h"

#include <map>
#include <sstream>
#include <type_traits>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "cli/headless_window.h"
#include "design/record_fields.h"
#include "gui/main_window/sheet_action.h"
#include "window/commands.h"

namespace korvane::testing {

MessageAnswer ScriptedPresenter::Present(QWidget*, const Message& message) {
  PresentedMessage shownMessage{
      QString::fromUtf8(message.title.data(), static_cast<qsizetype>(message.title.size())),
      QString::fromUtf8(message.text.data(), static_cast<qsizetype>(message.text.size())),
      message.buttons};
  // The message is not yet in shown while whileOpen runs; one presented from inside it is recorded
  // first.
  if (whileOpen) whileOpen(shownMessage);
  shown.push_back(shownMessage);
  return message.buttons == MessageButtons::YesNo ? yesNoAnswer : MessageAnswer::Ok;
}

ScratchSettings::ScratchSettings()
    : before_(qgetenv("XDG_CONFIG_HOME")), wasSet_(qEnvironmentVariableIsSet("XDG_CONFIG_HOME")) {
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder_.path()));
}

ScratchSettings::~ScratchSettings() {
  // qgetenv gives an empty array for an unset variable and an empty one alike, so only wasSet_
  // tells whether to restore or unset.
  if (wasSet_) {
    qputenv("XDG_CONFIG_HOME", before_);
  } else {
    qunsetenv("XDG_CONFIG_HOME");
  }
}

bool ShowAndActivate(QWidget& window) {
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) return false;
  window.activateWindow();
  return QTest::qWaitForWindowActive(&window);
}

std::unique_ptr<Form1> OpenScriptedWindow(MessagePresenter& messages, FileChooser& files,
                                          PrinterChooser* printers) {
  auto form = std::make_unique<Form1>(messages, files);
  if (printers != nullptr) form->Sheet().SetPrinterChooser(*printers);
  if (!ShowAndActivate(*form) ||
      !QTest::qWaitFor([&form] { return form->focusWidget() == form->Box(InputBox::Text1); })) {
    return nullptr;
  }
  return form;
}

void TypeInputs(Form1& form, const BoxTexts& texts) {
  const Inputs inputs = InputsOf(texts);
  for (std::size_t i = 0; i < kInputBoxes.size(); ++i) {
    QLineEdit* box = form.Box(kInputBoxes[i]);
    box->clear();
    QTest::keyClicks(box, inputs[i]);
  }
}

Inputs InputsOf(const BoxTexts& texts) {
  Inputs inputs;
  for (std::size_t i = 0; i < texts.size(); ++i) inputs[i] = QString::fromStdString(texts[i]);
  return inputs;
}

Inputs InputsOf(const Form1& form) {
  Inputs inputs;
  for (std::size_t i = 0; i < kInputBoxes.size(); ++i) inputs[i] = form.Box(kInputBoxes[i])->text();
  return inputs;
}

void PressEnter(Form1& form) { QTest::keyClick(form.Box(InputBox::Text4), Qt::Key_Return); }

QLabel* ResultLabelWidget(const Form1& form, int labelNumber) {
  // Number 5 looks up "Label5" among direct children only; null if there is none.
  return form.DesignArea()->findChild<QLabel*>(QStringLiteral("Label%1").arg(labelNumber),
                                               Qt::FindDirectChildrenOnly);
}

QTimer* NamedTimer(const QObject& owner, const char* name) {
  return owner.findChild<QTimer*>(QString::fromLatin1(name));
}

// QTimer::timeout is a private signal, so it is invoked by name; the timer itself keeps running.
void Fire(QTimer* timer) { QMetaObject::invokeMethod(timer, "timeout"); }

void AnswerNextMessageBox(std::function<void(QMessageBox*)> answer) {
  auto* poll = new QTimer(qApp);
  poll->setInterval(10);
  // A modal box blocks its caller in a nested event loop, where this timer still fires, so call
  // this before opening the box.
  QObject::connect(poll, &QTimer::timeout, poll, [poll, answer] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) return;
    // Stopped before answering, since an answer that runs events would otherwise be called again.
    poll->stop();
    poll->deleteLater();
    answer(box);
  });
  poll->start();
}

}  // namespace korvane::testing
