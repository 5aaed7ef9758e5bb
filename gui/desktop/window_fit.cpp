#include "gui/desktop/window_fit.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "gui/desktop/window_hints.h"

namespace korvane {
namespace {

// The X server tells no client but the window manager when a button comes up
// while the window manager holds the pointer; asking costs one round trip.
constexpr int kButtonWatchMs = 50;

// A window manager's size steps are a few native pixels; a length that is a
// whole number of them comes within this many steps of any start.
constexpr int kStepsToTry = 64;

// The first whole logical pixel from which Qt's rounding starts at or before
// the native pixel nativeStart.
int LogicalStartAtOrBefore(int nativeStart, qreal ratio) {
  int logical = static_cast<int>(std::floor(nativeStart / ratio));
  while (qRound((logical + 1) * ratio) <= nativeStart) ++logical;
  while (qRound(logical * ratio) > nativeStart) --logical;
  return logical;
}

// The shortest logical length from logicalStart whose native length, as Qt
// rounds it, reaches nativeEnd and is a whole number of nativeStep.
int LogicalLengthReaching(int logicalStart, int nativeEnd, qreal ratio, int nativeStep) {
  const int from = qRound(logicalStart * ratio);
  const int shortest = std::max(1, static_cast<int>(std::floor((nativeEnd - from) / ratio)));
  for (int length = shortest; length < shortest + kStepsToTry * nativeStep; ++length) {
    const int native = qRound(length * ratio);
    if (from + native >= nativeEnd && native % nativeStep == 0) return length;
  }
  return static_cast<int>(std::ceil((nativeEnd - from) / ratio));
}

// The rectangle of whole logical pixels whose native pixels, as Qt rounds
// them, cover native with the least to spare: it starts at or before native's
// corner and ends at or past its far edges, and its native size is a whole
// number of the window manager's steps (it would round a size between steps
// down, below the smallest size the window declares). At a whole scale with
// steps of 1 it is native itself; at a fraction some native pixels cannot be
// reached, and it reaches past native by at most two logical pixels a side
// rather than leave strips of the desktop showing.
QRect LogicalCovering(const QRect& native, qreal ratio, QSize step) {
  const int left = LogicalStartAtOrBefore(native.x(), ratio);
  const int top = LogicalStartAtOrBefore(native.y(), ratio);
  return {left, top, LogicalLengthReaching(left, native.x() + native.width(), ratio, step.width()),
          LogicalLengthReaching(top, native.y() + native.height(), ratio, step.height())};
}

bool IsGeometryEvent(QEvent::Type type) {
  return type == QEvent::Move || type == QEvent::Resize || type == QEvent::Expose;
}

}  // namespace

FreeAreaFit::FreeAreaFit(QWidget* window) : QObject(window), window_(window) {
  buttonWatch_.setInterval(kButtonWatchMs);
  connect(&buttonWatch_, &QTimer::timeout, this, [this] {
    if (X11PointerButtonHeld()) return;
    buttonWatch_.stop();
    Refit();
  });
}

FreeAreaFit::~FreeAreaFit() {
  if (QWindow* handle = window_->windowHandle()) handle->removeEventFilter(this);
  window_->removeEventFilter(this);
}

bool FreeAreaFit::LeftToCompositor() const {
  return QGuiApplication::platformName().startsWith(QLatin1String("wayland")) ||
         OnXwaylandWithoutWorkArea();
}

void FreeAreaFit::Show() {
  NativeWindowId(window_);
  window_->windowHandle()->installEventFilter(this);
  window_->installEventFilter(this);
  connect(window_->windowHandle(), &QWindow::screenChanged, this, &FreeAreaFit::FollowScreen);
  shown_ = true;
  leftToCompositor_ = LeftToCompositor();
  if (leftToCompositor_) {
    window_->resize(OpeningSizeOnCompositor());
    window_->show();
    return;
  }
  windowManagerWatch_ = new WindowManagerWatch(window_, this, [this] { ScheduleRefit(); });
  FollowScreen(window_->screen());
  window_->show();
}

// A compositor puts a window it does not maximize in the middle of its free
// area, with a title bar and borders it does not tell the program of. A
// window over another one leaves room for them at both ends: the room the
// compositor keeps around the window below it, which it has maximized or
// tiled (its panels and that window's frame), once more.
QSize FreeAreaFit::OpeningSizeOnCompositor() const {
  const QSize screen = window_->screen()->availableGeometry().size();
  QSize opening = window_->size().boundedTo(screen);
  const QWidget* below =
      window_->parentWidget() != nullptr ? window_->parentWidget()->window() : nullptr;
  if (below != nullptr && below->isVisible()) {
    const QSize kept = (screen - below->size()).expandedTo(QSize(0, 0));
    opening = opening.boundedTo(below->size() - kept).expandedTo(QSize(1, 1));
  }
  return opening;
}

void FreeAreaFit::FollowScreen(QScreen* screen) {
  disconnect(screenWatch_);
  if (screen == nullptr || leftToCompositor_) return;
  screenWatch_ = connect(screen, &QScreen::availableGeometryChanged, this, &FreeAreaFit::Refit);
  Refit();
}

QRect FreeAreaFit::TargetGeometry() const {
  const QWindow* handle = window_->windowHandle();
  QScreen* screen = window_->screen();
  if (const std::optional<QRect> free = X11FreeArea(screen)) {
    const QMargins frame = X11FrameMargins(window_).value_or(QMargins());
    return LogicalCovering(free->marginsRemoved(frame), screen->devicePixelRatio(),
                           X11SizeIncrement(window_));
  }
  const QMargins frame = handle != nullptr ? handle->frameMargins() : QMargins();
  const QRect client = screen->availableGeometry().marginsRemoved(frame);
  return {client.topLeft(), client.size().expandedTo(QSize(1, 1))};
}

bool FreeAreaFit::eventFilter(QObject* watched, QEvent* event) {
  if (leftToCompositor_ && watched == window_->windowHandle() &&
      event->type() == QEvent::WindowStateChange) {
    CompositorChangedState(window_->windowHandle()->windowStates());
  }
  if (watched == window_ && event->type() == QEvent::WindowStateChange) {
    if (leftToCompositor_) return QObject::eventFilter(watched, event);
    if (window_->isMinimized()) {
      QTimer::singleShot(0, this, &FreeAreaFit::ComeBackFromMinimized);
    } else {
      ScheduleRefit();
    }
  } else if (watched == window_->windowHandle() && IsGeometryEvent(event->type())) {
    if (leftToCompositor_) {
      if (event->type() == QEvent::Expose && !maximizeAsked_) {
        maximizeAsked_ = true;
        AskMaximized();
      }
    } else {
      ScheduleRefit();
    }
  }
  return QObject::eventFilter(watched, event);
}

// Geometry events come in bursts while a window manager frames or moves the
// window; one refit after the burst is enough.
void FreeAreaFit::ScheduleRefit() {
  if (refitPending_) return;
  refitPending_ = true;
  QTimer::singleShot(0, this, [this] {
    refitPending_ = false;
    Refit();
  });
}

void FreeAreaFit::Refit() {
  const QWindow* handle = window_->windowHandle();
  if (!shown_ || handle == nullptr || window_->isMinimized()) return;
  if (window_->isVisible() && X11PointerButtonHeld()) {
    // The window manager may be moving the window for the user, and drops
    // requests until the user lets go.
    if (!buttonWatch_.isActive()) buttonWatch_.start();
    return;
  }
  const QRect target = TargetGeometry();
  if (HoldsTarget(target)) return;
  if (window_->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
    window_->setWindowState(window_->windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
  }
  window_->setFixedSize(target.size());
  AskFor(target);
}

// On X11 as the X server has it, frame included: at the target's size, over
// the whole free area and reaching no further past it than the target does.
bool FreeAreaFit::HoldsTarget(const QRect& target) const {
  const bool fixedAtTarget =
      window_->minimumSize() == target.size() && window_->maximumSize() == target.size();
  if (!fixedAtTarget || (window_->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
    return false;
  }
  const std::optional<QRect> client = X11WindowOnScreen(window_);
  if (!client) return window_->geometry() == target;
  const std::optional<QRect> free = X11FreeArea(window_->screen());
  if (!free) return false;
  const QMargins margins = X11FrameMargins(window_).value_or(QMargins());
  const QRect nativeTarget = ToNativePixels(target, window_->screen()->devicePixelRatio());
  const QRect frame = client->marginsAdded(margins);
  return client->size() == nativeTarget.size() && frame.contains(*free) &&
         free->united(nativeTarget.marginsAdded(margins)).contains(frame);
}

// Qt sends no request for the geometry it takes the window to have, and it
// takes the window to be where it last asked until the window manager answers;
// one that dropped the request never does. Asking first for where the window
// really is makes Qt ask for the target again.
void FreeAreaFit::AskFor(const QRect& target) {
  if (window_->geometry() == target) {
    if (const std::optional<QRect> client = X11WindowOnScreen(window_)) {
      const qreal ratio = window_->screen()->devicePixelRatio();
      window_->setGeometry(qRound(client->x() / ratio), qRound(client->y() / ratio), target.width(),
                           target.height());
    }
  }
  window_->setGeometry(target);
}

// The native window's state changes only as the compositor says. A window
// made fullscreen asks to leave it, once each time; one the compositor had
// maximized and restores asks to be maximized again, as the window manager's
// free area is taken again on X11. A compositor that refuses (sway for a
// floating window) is not asked again until it next maximizes the window.
void FreeAreaFit::CompositorChangedState(Qt::WindowStates states) {
  if (states & Qt::WindowFullScreen) {
    if (!leaveFullScreenAsked_) {
      leaveFullScreenAsked_ = true;
      QTimer::singleShot(0, this, [this] {
        window_->setWindowState((window_->windowState() & ~Qt::WindowFullScreen) |
                                Qt::WindowMaximized);
      });
    }
    return;
  }
  leaveFullScreenAsked_ = false;
  if (states & Qt::WindowMaximized) {
    maximizedByCompositor_ = true;
  } else if (maximizedByCompositor_ && !(states & Qt::WindowMinimized)) {
    maximizedByCompositor_ = false;
    QTimer::singleShot(0, this, &FreeAreaFit::AskMaximized);
  }
}

void FreeAreaFit::AskMaximized() {
  const Qt::WindowStates state = window_->windowState();
  if (state & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)) return;
  window_->setWindowState(state | Qt::WindowMaximized);
}

void FreeAreaFit::ComeBackFromMinimized() {
  if (!window_->isMinimized()) return;
  window_->setWindowState(window_->windowState() & ~Qt::WindowMinimized);
  window_->activateWindow();
}

FreeAreaFit* ShowOverFreeArea(QWidget* window) {
  AllowOnlyMoveAndClose(window);
  auto* fit = new FreeAreaFit(window);
  fit->Show();
  return fit;
}

}  // namespace korvane
