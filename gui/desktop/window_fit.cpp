#include "gui/desktop/window_fit.h"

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

// The largest rectangle of whole logical pixels whose native pixels, as Qt
// rounds them, lie inside native, and whose native size is a whole number of
// the window manager's steps (it would round a size between steps down,
// below the smallest size the window declares).
QRect LogicalInside(const QRect& native, qreal ratio, QSize step) {
  const int left = static_cast<int>(std::ceil(native.x() / ratio));
  const int top = static_cast<int>(std::ceil(native.y() / ratio));
  const auto largest = [ratio](int start, int end, int nativeStep) {
    int length = static_cast<int>(std::floor((end - qRound(start * ratio)) / ratio));
    while (length > 1 && qRound(length * ratio) % nativeStep != 0) --length;
    return std::max(length, 1);
  };
  return {left, top, largest(left, native.x() + native.width(), step.width()),
          largest(top, native.y() + native.height(), step.height())};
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
    window_->resize(window_->size().boundedTo(window_->screen()->availableGeometry().size()));
    window_->show();
    return;
  }
  windowManagerWatch_ = new WindowManagerWatch(window_, this, [this] { ScheduleRefit(); });
  FollowScreen(window_->screen());
  window_->show();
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
    return LogicalInside(free->marginsRemoved(frame), screen->devicePixelRatio(),
                         X11SizeIncrement(window_));
  }
  const QMargins frame = handle != nullptr ? handle->frameMargins() : QMargins();
  const QRect client = screen->availableGeometry().marginsRemoved(frame);
  return {client.topLeft(), client.size().expandedTo(QSize(1, 1))};
}

bool FreeAreaFit::eventFilter(QObject* watched, QEvent* event) {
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

// On X11 as the X server has it, frame included: inside the free area at the
// target's size, which leaves it less than a pixel or a size step to move.
bool FreeAreaFit::HoldsTarget(const QRect& target) const {
  const bool fixedAtTarget =
      window_->minimumSize() == target.size() && window_->maximumSize() == target.size();
  if (!fixedAtTarget || (window_->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
    return false;
  }
  const std::optional<QRect> client = X11WindowOnScreen(window_);
  if (!client) return window_->geometry() == target;
  const std::optional<QRect> free = X11FreeArea(window_->screen());
  const QRect frame = client->marginsAdded(X11FrameMargins(window_).value_or(QMargins()));
  return free && free->contains(frame) &&
         client->size() == ToNativePixels(target, window_->screen()->devicePixelRatio()).size();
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
