#include "gui/desktop/access_keys.h"

#include <array>
#include <cstddef>
#include <memory>

#include <QAbstractButton>
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPlatformSurfaceEvent>
#include <QPointer>
#include <QShortcutEvent>
#include <QWindow>
#include <xcb/xcb.h>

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

// The X11 windows destroyed last, each with the window it belonged to. The
// X server may still send keys to a window the program has destroyed, when
// they were typed before it heard of it; Qt drops an event for a window it
// no longer knows. A few suffice: the keys come within moments.
class GoneWindows final : public QAbstractNativeEventFilter {
 public:
  void Remember(const QWindow& window) {
    gone_[next_] = {window.winId(), window.transientParent()};
    next_ = (next_ + 1) % gone_.size();
  }

  // Addresses a key sent to a gone window to the window that has taken the
  // keyboard over, for Qt to handle as it handles every key.
  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
    if (eventType != "xcb_generic_event_t") return false;
    auto* event = static_cast<xcb_generic_event_t*>(message);
    const auto kind = static_cast<uint8_t>(event->response_type & ~0x80);
    if (kind != XCB_KEY_PRESS && kind != XCB_KEY_RELEASE) return false;
    // A key release has the layout of a key press.
    // The event is of the type its response_type names.
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast)
    auto* key = reinterpret_cast<xcb_key_press_event_t*>(event);
    for (const Gone& gone : gone_) {
      if (gone.id == 0 || gone.id != key->event) continue;
      if (QWindow* heir = HeirOf(gone)) key->event = static_cast<xcb_window_t>(heir->winId());
      return false;
    }
    return false;
  }

 private:
  struct Gone {
    WId id = 0;
    QPointer<QWindow> parent;
  };

  static QWindow* HeirOf(const Gone& gone) {
    QWindow* modal = QGuiApplication::modalWindow();
    if (modal != nullptr && modal->isVisible()) return modal;
    return gone.parent != nullptr && gone.parent->isVisible() ? gone.parent.data() : nullptr;
  }

  std::array<Gone, 8> gone_;
  std::size_t next_ = 0;
};

bool IsNativeWindowGoing(const QWindow& window, const QEvent& event) {
  return event.type() == QEvent::PlatformSurface &&
         static_cast<const QPlatformSurfaceEvent&>(event).surfaceEventType() ==
             QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed &&
         window.isTopLevel() && window.handle() != nullptr;
}

class ImmediateAccessKeys final : public QObject {
 public:
  explicit ImmediateAccessKeys(QObject* parent) : QObject(parent) {
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
      gone_ = std::make_unique<GoneWindows>();
      QCoreApplication::instance()->installNativeEventFilter(gone_.get());
    }
  }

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
    if (gone_ && event->type() == QEvent::PlatformSurface) {
      auto* window = qobject_cast<QWindow*>(watched);
      if (window != nullptr && IsNativeWindowGoing(*window, *event)) gone_->Remember(*window);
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

  // Takes itself out of the application's event dispatcher as it goes.
  std::unique_ptr<GoneWindows> gone_;
};

}  // namespace

void MakeAccessKeysImmediate() {
  static QPointer<ImmediateAccessKeys> installed;
  if (qApp == nullptr || installed) return;
  installed = new ImmediateAccessKeys(qApp);
  qApp->installEventFilter(installed);
}

}  // namespace korvane
