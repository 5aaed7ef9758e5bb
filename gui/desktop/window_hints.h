#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <QAbstractNativeEventFilter>
#include <QMargins>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

class QScreen;

namespace korvane {

// The native window of a top-level widget, created if it is not yet, without
// making any other widget native.
WId NativeWindowId(QWidget* window);

// Whether the program talks to an X server.
bool IsX11();

// Whether the X server is a Wayland compositor's and no X11 window manager
// publishes a work area: only the compositor knows its panels then.
bool OnXwaylandWithoutWorkArea();

// In the X server's pixels: the part of the screen that the desktop leaves
// free. That is the work area where the window manager publishes one, else
// the screen less the space that dock windows reserve (_NET_WM_STRUT_PARTIAL,
// _NET_WM_STRUT), which window managers without a work area honour too.
// Nothing off X11.
std::optional<QRect> X11FreeArea(QScreen* screen);

// In the X server's pixels: the frame around the window as the window
// manager reports it (_NET_FRAME_EXTENTS), or as its frame window lies where
// it reports none or less than it draws. Nothing off X11.
std::optional<QMargins> X11FrameMargins(QWidget* window);

// In the X server's pixels: where the window lies on the screen as the X
// server has it now, frame left out. Qt tells where it last asked the window
// to be until the window manager answers, and a window manager that drops a
// request (kwin does while the user moves the window) never answers. Nothing
// off X11.
std::optional<QRect> X11WindowOnScreen(QWidget* window);

// Whether a pointer button is held down: the window manager may be moving or
// resizing a window for the user then. False off X11.
bool X11PointerButtonHeld();

// Gives the keyboard focus to a window of the program, as a client whose
// window has the focus may, with the time of the user's input that made it
// move: the X server refuses a time before its last change of the focus. The
// window needs to be shown; nothing happens otherwise, nor off X11.
void X11GiveKeyboardFocus(WId window, uint32_t time);

// A rectangle of logical pixels in the X server's pixels, rounded as Qt
// rounds a window's geometry.
QRect ToNativePixels(const QRect& logical, qreal ratio);

// In the X server's pixels: the steps in which the window manager lets the
// window's size change (WM_NORMAL_HINTS); Qt asks for steps of more than one
// pixel on screens scaled by a fraction. 1 by 1 off X11.
QSize X11SizeIncrement(QWidget* window);

// Hints to the X11 window manager. Call them before the window is first
// shown; on platforms other than X11 they do nothing.

// Asks the window manager to leave a top-level window out of the taskbar and
// the pager.
void KeepOutOfTaskbar(QWidget* window);

// Tells the window manager, through the Motif hints that X11 window managers
// read, that the window may be moved and closed and nothing else: no resize,
// no minimize, no maximize, and a border and title bar without their buttons.
// Qt's own hints always allow resizing, so they are replaced.
void AllowOnlyMoveAndClose(QWidget* window);

// Calls changed, from the event loop, whenever the window manager may have
// settled on a new frame or place for the window without Qt saying so: when
// it tells another size of the frame (_NET_FRAME_EXTENTS; Qt learns it but
// says nothing of it), and when it gives back the keyboard it held while it
// moved or resized the window for the user (the window's FocusIn of mode
// NotifyUngrab), after which it takes requests again. Lives as the child of
// owner, which changed may refer to.
class WindowManagerWatch final : public QObject, public QAbstractNativeEventFilter {
 public:
  WindowManagerWatch(QWidget* window, QObject* owner, std::function<void()> changed);

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  void ExtentsTold();

  QPointer<QWidget> window_;
  uint32_t extentsAtom_ = 0;
  std::vector<uint32_t> extents_;
  std::function<void()> changed_;
};

}  // namespace korvane
