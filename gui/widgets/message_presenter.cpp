/*
 * Turns a program message into a modal Qt warning box, blocks in its event loop until it closes,
 * and maps the button pressed back to the program's own answer type.
 */
#include "gui/widgets/message_presenter.h"

#include <QMessageBox>
#include <QString>

#include "gui/desktop/window_hints.h"
#include "gui/widgets/qt_text.h"

namespace korvane {
namespace {

QMessageBox::StandardButtons ButtonsOf(MessageButtons buttons) {
  return buttons == MessageButtons::YesNo ? QMessageBox::Yes | QMessageBox::No
                                          : QMessageBox::StandardButtons(QMessageBox::Ok);
}

// A Yes/No box closed without Yes counts as No.
MessageAnswer AnswerOf(MessageButtons buttons, QMessageBox::StandardButton clicked) {
  if (buttons == MessageButtons::Ok) return MessageAnswer::Ok;
  return clicked == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
}

}  // namespace

MessageAnswer MessageBoxPresenter::Present(QWidget* parent, const Message& message) {
  QMessageBox box(QMessageBox::Warning, ToQString(message.title), ToQString(message.text),
                  ButtonsOf(message.buttons), parent);
  // Without this Qt guesses the format, and a text holding something like <b> could be rendered as
  // markup instead of shown literally.
  box.setTextFormat(Qt::PlainText);
  // Must come before exec(), which shows the window.
  AllowOnlyMoveAndClose(&box);
  box.exec();
  return AnswerOf(message.buttons, box.standardButton(box.clickedButton()));
}

}  // namespace korvane
