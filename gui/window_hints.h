#pragma once

#include <cstdint>
#include <functional>
#include <optional>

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

// Calls changed, from the event loop, whenever the window manager tells how
// large the window's frame is (_NET_FRAME_EXTENTS); Qt learns the new size of
// the frame then, but says nothing of it.
class FrameExtentsWatch final : public QAbstractNativeEventFilter {
 public:
  FrameExtentsWatch(QWidget* window, std::function<void()> changed);

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  QPointer<QWidget> window_;
  uint32_t extentsAtom_ = 0;
  std::function<void()> changed_;
};

}  // namespace korvane
