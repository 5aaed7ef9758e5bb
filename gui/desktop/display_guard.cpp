/*
 * Words the one-line start-up failures, judges from the environment and the screen whether a
 * window could be used, and takes over Qt's messages for a while. HoldStartupMessages puts
 * HoldMessage in Qt's place, which queues messages in a static list; ReleaseStartupMessages puts
 * the earlier handler back and replays the list in order. A fatal message goes to FailStartup
 * instead, with whichever line was set last.
 */
#include "gui/desktop/display_guard.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <QScreen>
#include <QString>
#include <QtGlobal>

namespace korvane {
namespace {

// Only type and text are kept, so the replay passes an empty context, without source file, line or
// category.
struct HeldMessage {
  QtMsgType type;
  QString text;
};

std::vector<HeldMessage>& Held() {
  static std::vector<HeldMessage> held;
  return held;
}

QtMessageHandler& QtHandler() {
  static QtMessageHandler handler = nullptr;
  return handler;
}

std::string& FailureLine() {
  static std::string line;
  return line;
}

void HoldMessage(QtMsgType type, const QMessageLogContext&, const QString& text) {
  // Qt aborts once a handler returns from a fatal message; FailStartup does not return, so that
  // abort is not reached.
  if (type == QtFatalMsg) FailStartup(FailureLine());
  Held().push_back({type, text});
}

// Through Qt, which reads the environment under the lock it changes it under:
// this runs after the application object is made too.
std::string Named(const char* variable) { return qgetenv(variable).toStdString(); }

std::string Quoted(const std::string& platform) { return '"' + platform + '"'; }

// The smallest scale and screen, in the window's own pixels, that the window
// can still be used at: text half as tall as meant, and a screen that holds
// the input frame and a button beside it.
constexpr double kSmallestScale = 0.5;
constexpr int kSmallestScreenWidth = 320;
constexpr int kSmallestScreenHeight = 240;

std::string ScaleMessage(const char* variable) {
  return std::string("korvane: ") + variable + '=' + Quoted(Named(variable)) +
         " gives no usable window";
}

// The scale first: at a tiny one the screen's size overflows.
bool IsUsable(const QScreen& screen) {
  const double scale = screen.devicePixelRatio();
  if (!std::isfinite(scale) || scale < kSmallestScale) return false;
  // Already divided by the scale: 1920x1080 native pixels at scale 4 are 480x270 and pass, at
  // scale 5 they are 384x216 and fail on height.
  const QSize size = screen.geometry().size();
  return size.width() >= kSmallestScreenWidth && size.height() >= kSmallestScreenHeight;
}

}  // namespace

std::string CannotOpenDisplayMessage(const DisplayRequest& request) {
  const std::string display = request.display.empty() ? Named("DISPLAY") : request.display;
  if (display.empty()) return kNoDisplayMessage;
  return "korvane: cannot open the display " + Quoted(display) + "; set DISPLAY or QT_QPA_PLATFORM";
}

std::string CannotStartPlatformMessage(const std::string& platform) {
  return "korvane: cannot start the Qt platform " + Quoted(platform);
}

std::string NoScreenMessage(const std::string& platform) {
  return "korvane: the Qt platform " + Quoted(platform) + " has no screen";
}

std::string NoWindowMessage(const std::string& platform) {
  return "korvane: the Qt platform " + Quoted(platform) + " cannot make a window";
}

std::optional<std::string> UnusableScaleFactorMessage() {
  if (!qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) return std::nullopt;
  bool number = false;
  const double scale = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&number);
  // 0, -1 and inf are refused here. Text that is no number passes, and so does 0.1, which
  // UnusableScreenMessage can judge once there is a screen.
  if (!number || (std::isfinite(scale) && scale > 0)) return std::nullopt;
  return ScaleMessage("QT_SCALE_FACTOR");
}

std::optional<std::string> UnusableScreenMessage(const QScreen* screen,
                                                 const std::string& platform) {
  if (screen != nullptr && IsUsable(*screen)) return std::nullopt;
  // A scale that is set takes the blame before the platform does, even where there is no screen at
  // all.
  for (const char* variable : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS"}) {
    if (!Named(variable).empty()) return ScaleMessage(variable);
  }
  if (screen == nullptr || screen->geometry().isEmpty()) return NoScreenMessage(platform);
  // With neither variable set, a screen that is merely small is let through, such as 300x200.
  return std::nullopt;
}

std::string RequestedPlatform(const DisplayRequest& request) {
  return request.platform.empty() ? Named("QT_QPA_PLATFORM") : request.platform;
}

bool DisplayNamed(const DisplayRequest& request) {
  return !RequestedPlatform(request).empty() || !request.display.empty() ||
         !Named("DISPLAY").empty() || !Named("WAYLAND_DISPLAY").empty();
}

void HoldStartupMessages(const std::string& failureLine) {
  // Set before the handler goes in, since a fatal message may arrive straight after.
  SetStartupFailureLine(failureLine);
  QtHandler() = qInstallMessageHandler(HoldMessage);
}

void SetStartupFailureLine(const std::string& failureLine) { FailureLine() = failureLine; }

void ReleaseStartupMessages() {
  // Restored before the replay, so that a message logged meanwhile does not grow the list being
  // walked.
  qInstallMessageHandler(QtHandler());
  const QMessageLogContext context;
  for (const HeldMessage& message : Held()) {
    if (QtHandler() != nullptr) {
      QtHandler()(message.type, context, message.text);
    } else {
      std::fprintf(stderr, "%s\n",
                   qPrintable(qFormatLogMessage(message.type, context, message.text)));
    }
  }
  Held().clear();
}

void FailStartup(const std::string& failureLine) {
  std::fprintf(stderr, "%s\n", failureLine.c_str());
  // _Exit runs no destructors or atexit handlers and need not flush streams, so the line is
  // flushed first.
  std::fflush(stderr);
  std::_Exit(1);
}

}  // namespace korvane
