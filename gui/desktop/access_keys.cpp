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
#include <QWidget>
#include <QWindow>
#include <xcb/xcb.h>

#include "gui/desktop/window_hints.h"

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

// The window that takes the keyboard over from window, which has gone, is
// going or is kept from the user by a modal window: a modal window still
// open other than window, else the window it belonged to while that is
// shown. Keys typed for window go there, and the keyboard itself.
QWindow* KeyboardHeir(const QWindow* window, QWindow* belongedTo) {
  QWindow* modal = QGuiApplication::modalWindow();
  if (modal != nullptr && modal != window && modal->isVisible()) return modal;
  return belongedTo != nullptr && belongedTo->isVisible() ? belongedTo : nullptr;
}

// Whether window is other or stands over it, through the windows each one
// belongs to.
bool IsOrStandsOver(const QWindow* window, const QWindow& other) {
  for (; window != nullptr; window = window->transientParent()) {
    if (window == &other) return true;
  }
  return false;
}

// Whether the modal window keeps the user from window, as Qt decides it for
// the topmost modal window.
bool IsBlockedBy(const QWindow& window, const QWindow& modal) {
  if (IsOrStandsOver(&window, modal)) return false;
  return modal.modality() == Qt::ApplicationModal || IsOrStandsOver(&modal, window);
}

// What the program does on X11 with the keyboard beside what Qt does.
//
// The X server may still send keys to a window the program has destroyed,
// when they were typed before it heard of it; Qt drops an event for a window
// it no longer knows. They go to the window that has taken the keyboard over.
// A few destroyed windows suffice: the keys come within moments.
//
// A window that has the keyboard hands it on to the window that takes it
// over before it is unmapped: once it is, the X server gives the keyboard to
// no window of the program until the window manager chooses one, and keys
// typed meanwhile are lost, or reach another program. A client whose window
// has the keyboard may move it to another of its windows (ICCCM 4.1.7); the
// request carries the time of the user's last key or click, so that the X
// server refuses it where the user has since given the keyboard elsewhere.
class X11Keyboard final : public QAbstractNativeEventFilter {
 public:
  void Remember(const QWindow& window) {
    gone_[next_] = {window.winId(), window.transientParent()};
    next_ = (next_ + 1) % gone_.size();
  }

  void HandOn(const QWindow& going) const {
    QWindow* heir = KeyboardHeir(&going, going.transientParent());
    if (heir != nullptr && lastInputTime_ != XCB_CURRENT_TIME) {
      X11GiveKeyboardFocus(heir->winId(), lastInputTime_);
    }
  }

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
    if (eventType != "xcb_generic_event_t") return false;
    auto* event = static_cast<xcb_generic_event_t*>(message);
    const auto kind = static_cast<uint8_t>(event->response_type & ~0x80);
    if (kind == XCB_BUTTON_PRESS || kind == XCB_BUTTON_RELEASE) {
      // A button release has the layout of a button press.
      // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast)
      lastInputTime_ = reinterpret_cast<xcb_button_press_event_t*>(event)->time;
    }
    if (kind != XCB_KEY_PRESS && kind != XCB_KEY_RELEASE) return false;
    // A key release has the layout of a key press.
    // The event is of the type its response_type names.
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast)
    auto* key = reinterpret_cast<xcb_key_press_event_t*>(event);
    lastInputTime_ = key->time;
    for (const Gone& gone : gone_) {
      if (gone.id == 0 || gone.id != key->event) continue;
      if (QWindow* heir = KeyboardHeir(nullptr, gone.parent)) {
        key->event = static_cast<xcb_window_t>(heir->winId());
      }
      return false;
    }
    return false;
  }

 private:
  struct Gone {
    WId id = 0;
    QPointer<QWindow> parent;
  };

  std::array<Gone, 8> gone_;
  std::size_t next_ = 0;
  xcb_timestamp_t lastInputTime_ = XCB_CURRENT_TIME;
};

bool IsNativeWindowGoing(const QWindow& window, const QEvent& event) {
  return event.type() == QEvent::PlatformSurface &&
         static_cast<const QPlatformSurfaceEvent&>(event).surfaceEventType() ==
             QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed &&
         window.isTopLevel() && window.handle() != nullptr;
}

// Qt takes the active window from a window that is being hidden before it
// hides its native window: the widget is hidden, its native window not yet.
bool IsBeingHidden(const QWidget& widget) {
  const QWindow* handle = widget.windowHandle();
  return widget.isWindow() && widget.isHidden() && handle != nullptr && handle->isVisible();
}

class ImmediateAccessKeys final : public QObject {
 public:
  explicit ImmediateAccessKeys(QObject* parent) : QObject(parent) {
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
      x11_ = std::make_unique<X11Keyboard>();
      QCoreApplication::instance()->installNativeEventFilter(x11_.get());
    }
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &ImmediateAccessKeys::Unblock);
  }

 protected:
  // Every event of the application passes here: the type is all that most
  // of them are asked.
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Shortcut:
        return ClickOwnAccessKey(watched, *static_cast<QShortcutEvent*>(event));
      case QEvent::ShortcutOverride:
        // Qt offers a key press to the window as a shortcut override first.
        if (watched->isWindowType()) NoteOverride();
        return false;
      case QEvent::KeyPress:
        if (watched->isWindowType() && TakenByAClosedPopup()) return true;
        [[fallthrough]];
      case QEvent::KeyRelease:
        if (auto* window = qobject_cast<QWindow*>(watched)) return HandOver(*window, event);
        return event->type() == QEvent::KeyPress && ClickLetter(watched, event);
      case QEvent::WindowDeactivate:
        if (x11_) HandOnFrom(qobject_cast<QWidget*>(watched));
        return false;
      case QEvent::PlatformSurface:
        if (x11_) RememberIfGoing(qobject_cast<QWindow*>(watched), *event);
        return false;
      default:
        return false;
    }
  }

 private:
  static bool ClickOwnAccessKey(QObject* watched, const QShortcutEvent& shortcut) {
    auto* button = qobject_cast<QAbstractButton*>(watched);
    if (button == nullptr || !IsOwnAccessKey(*button, shortcut)) return false;
    ClickNow(*button);
    return true;
  }

  void NoteOverride() {
    popupAtOverride_ = QApplication::activePopupWidget();
    popupOpenAtOverride_ = popupAtOverride_ != nullptr;
  }

  void HandOnFrom(QWidget* widget) const {
    if (widget != nullptr && IsBeingHidden(*widget)) x11_->HandOn(*widget->windowHandle());
  }

  void RememberIfGoing(QWindow* window, const QEvent& event) const {
    if (window != nullptr && IsNativeWindowGoing(*window, event)) x11_->Remember(*window);
  }

  // A key no control in the box took reaches the box itself.
  static bool ClickLetter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QMessageBox*>(watched);
    QAbstractButton* button =
        box != nullptr ? ButtonOfLetter(*box, *static_cast<QKeyEvent*>(event)) : nullptr;
    if (button == nullptr) return false;
    ClickNow(*button);
    return true;
  }

  // A list or menu that closed as it took a key's shortcut override (a
  // combo box's list takes Return and Escape so) has taken the key: Qt
  // still delivers the key press, to the window under it where the window
  // system sends the keys there, which would act on it as well (Escape
  // closing a dialog, Return pressing its default button).
  bool TakenByAClosedPopup() {
    const bool taken =
        popupOpenAtOverride_ && (popupAtOverride_ == nullptr || !popupAtOverride_->isVisible());
    popupOpenAtOverride_ = false;
    return taken;
  }

  // A window closed by a key still gets the keys the window system had
  // sent it before it heard of the closing; they go on to the window that
  // takes the keyboard over, as the user typed them for it, once the
  // program has done what the closing key asked (a message box closed by
  // its key returns before the focus moves where the message said).
  static bool HandOver(const QWindow& window, QEvent* event) {
    if (window.isVisible()) return false;
    QWindow* heir = KeyboardHeir(&window, window.transientParent());
    if (heir == nullptr) return false;
    QCoreApplication::postEvent(heir, event->clone());
    return true;
  }

  // A window that a modal window keeps from the user and that the window
  // system gives the keyboard to hands it on to the modal window, as Qt does
  // on X11 itself; a compositor may only mark the modal window as asking.
  static void Unblock(QWindow* focused) {
    QWindow* modal = QGuiApplication::modalWindow();
    if (focused == nullptr || modal == nullptr || !modal->isVisible()) return;
    if (IsBlockedBy(*focused, *modal)) modal->requestActivate();
  }

  // Whether a list or menu was open when the last key's shortcut override
  // came, until the key press that follows it, and which.
  bool popupOpenAtOverride_ = false;
  QPointer<QWidget> popupAtOverride_;
  // Takes itself out of the application's event dispatcher as it goes.
  std::unique_ptr<X11Keyboard> x11_;
};

}  // namespace

void MakeAccessKeysImmediate() {
  static QPointer<ImmediateAccessKeys> installed;
  if (qApp == nullptr || installed) return;
  installed = new ImmediateAccessKeys(qApp);
  qApp->installEventFilter(installed);
}

}  // namespace korvane
