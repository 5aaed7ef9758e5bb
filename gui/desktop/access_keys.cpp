#include "gui/desktop/access_keys.h"

#include <memory>

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QShortcutEvent>
#include <QWindow>

namespace korvane {
namespace {

// What QAbstractButton::animateClick does, without waiting.
void ClickNow(QAbstractButton& button) {
  if (!button.isEnabled()) return;
  if (button.isCheckable() && (button.focusPolicy() & Qt::ClickFocus) != 0) button.setFocus();
  button.click();
}

// A button's own access key, not one that several buttons share.
bool IsOwnAccessKey(QAbstractButton& button, const QShortcutEvent& shortcut) {
  return !shortcut.isAmbiguous() && shortcut.key() == button.shortcut();
}

// A message box takes the underlined letter without Alt too: the first
// button of its row whose access key has that letter.
QAbstractButton* ButtonOfLetter(const QMessageBox& box, const QKeyEvent& key) {
  constexpr Qt::KeyboardModifiers kWithout =
      Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier;
  const auto letter = static_cast<int>(key.key() & ~Qt::MODIFIER_MASK);
  if ((key.modifiers() & kWithout) != 0 || letter == 0) return nullptr;
  const auto* row = box.findChild<QDialogButtonBox*>(QStringLiteral("qt_msgbox_buttonbox"));
  for (QAbstractButton* button : row != nullptr ? row->buttons() : box.buttons()) {
    const QKeySequence keys = button->shortcut();
    if (!keys.isEmpty() && keys[0].key() == letter) return button;
  }
  return nullptr;
}

// The window that has taken the keyboard over from window, which has gone:
// a modal window still open, else the window it belonged to.
QWindow* KeyboardHeir(const QWindow& window) {
  QWindow* modal = QGuiApplication::modalWindow();
  if (modal != nullptr && modal != &window && modal->isVisible()) return modal;
  QWindow* parent = window.transientParent();
  return parent != nullptr && parent->isVisible() ? parent : nullptr;
}

class ImmediateAccessKeys final : public QObject {
 public:
  using QObject::QObject;

 protected:
  // Every event of the application passes here: the type is all that most
  // of them are asked.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Shortcut) {
      auto* button = qobject_cast<QAbstractButton*>(watched);
      if (button == nullptr || !IsOwnAccessKey(*button, *static_cast<QShortcutEvent*>(event))) {
        return false;
      }
      ClickNow(*button);
      return true;
    }
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
      if (auto* window = qobject_cast<QWindow*>(watched)) return HandOver(*window, event);
    }
    // A key no control in the box took reaches the box itself.
    if (event->type() == QEvent::KeyPress) {
      auto* box = qobject_cast<QMessageBox*>(watched);
      QAbstractButton* button =
          box != nullptr ? ButtonOfLetter(*box, *static_cast<QKeyEvent*>(event)) : nullptr;
      if (button == nullptr) return false;
      ClickNow(*button);
      return true;
    }
    return false;
  }

 private:
  // A window closed by a key still gets the keys the window system had
  // sent it before it heard of the closing; they go on to the window that
  // takes the keyboard over, as the user typed them for it.
  static bool HandOver(const QWindow& window, QEvent* event) {
    if (window.isVisible()) return false;
    QWindow* heir = KeyboardHeir(window);
    if (heir == nullptr) return false;
    const std::unique_ptr<QEvent> copy(event->clone());
    QCoreApplication::sendEvent(heir, copy.get());
    return true;
  }
};

}  // namespace

void MakeAccessKeysImmediate() {
  static QPointer<ImmediateAccessKeys> installed;
  if (qApp == nullptr || installed) return;
  installed = new ImmediateAccessKeys(qApp);
  qApp->installEventFilter(installed);
}

}  // namespace korvane
