/*
 * Sets a queueing handler in place of Qt's message handler, then puts the old one back and replays
 * the queue through it in order. The queue and the saved handler live in function-local statics,
 * which both steps share. A fatal message is never queued, since the process ends inside the
 * handler.
 */
#include "gui/display_guard.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <QtGlobal>
#include <QString>

namespace korvane {
namespace {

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

void HoldMessage(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type == QtFatalMsg) {
    std::fprintf(stderr, "%s\n", kNoDisplayMessage);
    std::fflush(stderr);
    std::_Exit(1);
  }
  Held().push_back({type, text});
}

bool Named(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

}  // namespace

bool DisplayNamed() {
  return Named("QT_QPA_PLATFORM") || Named("DISPLAY") || Named("WAYLAND_DISPLAY");
}

void HoldStartupMessages() { QtHandler() = qInstallMessageHandler(HoldMessage); }

void ReleaseStartupMessages() {
  // Restored before the replay: a message logged during the loop would otherwise be appended to
  // the list being walked.
  qInstallMessageHandler(QtHandler());
  const QMessageLogContext context;
  for (const HeldMessage& message : Held()) {
    if (QtHandler() != nullptr) {
      QtHandler()(message.type, context, message.text);
    } else {
      std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(message.type, context, message.text)));
    }
  }
  Held().clear();
}

}  // namespace korvane
