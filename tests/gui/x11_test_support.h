#pragma once

#include <cstdint>
#include <vector>

#include <QPoint>
#include <QRect>
#include <QString>

class QWidget;

namespace korvane::testing {

// What a test reads from the X server and asks of the window manager, as a
// pager, a taskbar or the user's keyboard would. Needs Qt's xcb platform.

uint32_t Atom(const char* name);
uint32_t NativeWindow(const QWidget& window);
uint32_t RootWindow();

// A property of 32-bit items; empty when the window has none.
std::vector<uint32_t> Property(uint32_t window, const char* name);
bool PropertyHasAtom(uint32_t window, const char* property, const char* atom);

// The min and max size of WM_NORMAL_HINTS, when given: {minW, minH, maxW, maxH}.
std::vector<int> SizeLimits(uint32_t window);

// Windows inside a window, leaving out Qt's own 1x1 helpers.
std::vector<uint32_t> ChildWindows(uint32_t window);

// In the X server's pixels: where the window lies on the screen; where it
// lies with the
// frame its window manager reports (_NET_FRAME_EXTENTS), and the frame
// window the window manager put it in (the window itself when none).
QRect WindowOnScreen(uint32_t window);
QRect ReportedFrame(uint32_t window);
QRect FrameWindow(uint32_t window);

// In the X server's pixels: how far a window made to cover an area may reach
// past it on each side at a scale of ratio: nowhere at 1; elsewhere Qt's
// rounding meets only some of the X server's pixels, and the window reaches
// past the area by up to two logical pixels rather than leave it uncovered.
int CoveringOverreach(qreal ratio);

// Whether the window and every window around it are mapped.
bool IsViewable(uint32_t window);

// Whether the window manager supports a hint (_NET_SUPPORTED).
bool WindowManagerSupports(const char* atom);

// Whether the X server gives the keyboard focus to this window.
bool HasKeyboardFocus(const QWidget& window);
// The window the X server gives the keyboard focus to.
uint32_t KeyboardFocus();

// A client message to the root window about a window, as EWMH has pagers
// send them: _NET_WM_STATE, _NET_CLOSE_WINDOW, WM_CHANGE_STATE and so on.
void AskWindowManager(uint32_t window, const char* message, std::vector<uint32_t> data);

// The action and the source of a _NET_WM_STATE request.
inline constexpr uint32_t kStateRemove = 0;
inline constexpr uint32_t kStateAdd = 1;
inline constexpr uint32_t kFromPager = 2;

// Waits until the window manager has dealt with the requests sent before:
// where it supports the "below" state, turns it over and waits until that
// shows. False when it did not show within patienceMs.
bool WindowManagerCaughtUp(uint32_t window, int patienceMs);

// Real key presses through the X server's test extension: they reach
// whatever window the server gives the keyboard focus.
void PressKey(uint32_t keysym);
// keysym pressed while modifier (kKeyAlt, kKeyControl) is held down.
void PressChord(uint32_t modifier, uint32_t keysym);
void TypeText(const QString& digits);
// A real click of the first mouse button at a point of the widget, the
// pointer moved there first.
void ClickAt(const QWidget& widget, QPoint at);

inline constexpr uint32_t kKeyReturn = 0xff0d;
inline constexpr uint32_t kKeyEscape = 0xff1b;
inline constexpr uint32_t kKeyTab = 0xff09;
inline constexpr uint32_t kKeyDown = 0xff54;
inline constexpr uint32_t kKeyF4 = 0xffc1;
inline constexpr uint32_t kKeyAlt = 0xffe9;
inline constexpr uint32_t kKeyControl = 0xffe3;

// Real pointer events through the X server's test extension, as a user's
// mouse makes them: they reach the window under the pointer, or the window
// manager while it holds the pointer.
void MovePointer(QPoint onRoot);
void PressButton(uint8_t button);
void ReleaseButton(uint8_t button);

inline constexpr uint8_t kLeftButton = 1;

// Asks the X server to move a window, as any client may (ConfigureWindow):
// the window manager decides what becomes of it.
void RequestMove(uint32_t window, QPoint onRoot);

}  // namespace korvane::testing
