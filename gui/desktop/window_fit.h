#pragma once

#include <QMetaObject>
#include <QObject>
#include <QRect>
#include <QTimer>

class QScreen;
class QWidget;

namespace korvane {

class WindowManagerWatch;

// Keeps a top-level window over the whole area that the desktop leaves free
// on its screen, frame and title bar included, whatever the window manager
// does to it. What the window shows must scroll inside whatever size it is
// given.
//
// On Wayland, and on a Wayland compositor's X server where no window manager
// publishes a work area, the window opens at its own size, bounded by the
// screen (a window over another one leaves room for the compositor's frame
// at both ends as well), and asks to be maximized once shown, since only the
// compositor knows its own panels. Whatever size the compositor gives then
// holds, also when it tiles or floats the window: the first size is what a
// floating window returns to, and compositors place such a window inside
// their free area; a client can neither place its window nor keep a user
// from moving it there. Made fullscreen, the window asks to leave it again;
// restored after the compositor had maximized it, it asks to be maximized
// again. A compositor that refuses is not asked again until it changes the
// window's state itself.
//
// Elsewhere the window manager is asked for nothing: the window takes the
// free area itself, at a size the user cannot change (window managers refuse
// to maximize such a window), and takes it again after every move, resize,
// maximize, restore or minimize the window manager makes. While the user
// drags it, it follows the pointer; it goes back when the drag ends, as the
// window manager lets go of the pointer and the keyboard. It asks again only
// when the window manager tells something new, so a window manager that
// insists on its own geometry is asked once each time. A window manager that
// minimizes it anyway sees it come back, as it has no taskbar entry to return
// from.
class FreeAreaFit final : public QObject {
 public:
  // For a top-level window that is not shown yet; lives as its child.
  explicit FreeAreaFit(QWidget* window);
  ~FreeAreaFit() override;

  // Shows the window over the free area.
  void Show();

  // The client rectangle that puts the window's frame over the free area.
  QRect TargetGeometry() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool LeftToCompositor() const;
  void FollowScreen(QScreen* screen);
  void ScheduleRefit();
  void Refit();
  bool HoldsTarget(const QRect& target) const;
  void AskFor(const QRect& target);
  QSize OpeningSizeOnCompositor() const;
  void CompositorChangedState(Qt::WindowStates states);
  void AskMaximized();
  void ComeBackFromMinimized();

  QWidget* window_;
  bool shown_ = false;
  bool leftToCompositor_ = false;
  bool refitPending_ = false;
  bool maximizeAsked_ = false;
  // What the compositor did to the window, and what the window asked of it.
  bool maximizedByCompositor_ = false;
  bool leaveFullScreenAsked_ = false;
  QMetaObject::Connection screenWatch_;
  WindowManagerWatch* windowManagerWatch_ = nullptr;
  // Runs while a pointer button is held after the window manager moved the
  // window, until the button comes up.
  QTimer buttonWatch_;
};

// The rules a top-level window of the program follows when it opens: a title
// bar that offers moving and closing only, and its frame over the desktop's
// free area whatever the window manager does (the fit lives as the window's
// child). Call ExposeAsFrame() first, before the window has children, and
// take native window ids only through NativeWindowId().
FreeAreaFit* ShowOverFreeArea(QWidget* window);

}  // namespace korvane
