#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

#include "gui/command_line.h"
#include "gui/display_guard.h"
#include "gui/main_window.h"
#include "gui/program_identity.h"
#include "gui/session_bus.h"

int main(int argc, char** argv) {
  korvane::SetProgramIdentity();
  const korvane::CommandLine command_line = korvane::ReadCommandLine(argc, argv);
  if (command_line.outcome != korvane::CommandLine::Outcome::kOpenWindow) {
    return korvane::Answer(command_line);
  }
  if (!korvane::DisplayNamed(command_line.display))
    korvane::FailStartup(korvane::kNoDisplayMessage);

  const std::string platform = korvane::RequestedPlatform(command_line.display);
  korvane::HoldStartupMessages(platform.empty()
                                   ? korvane::CannotOpenDisplayMessage(command_line.display)
                                   : korvane::CannotStartPlatformMessage(platform));
  korvane::StartNoSessionBus();
  korvane::QtArguments qt_arguments(command_line.qt_arguments);
  QApplication app(qt_arguments.argc(), qt_arguments.argv());
  const std::string started = QGuiApplication::platformName().toStdString();
  // With no output connected Qt offers a placeholder screen of no size.
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr || screen->geometry().isEmpty()) {
    korvane::FailStartup(korvane::NoScreenMessage(started));
  }

  korvane::SetStartupFailureLine(korvane::NoWindowMessage(started));
  korvane::Form1 form1;
  form1.Start();
  korvane::ReleaseStartupMessages();
  return app.exec();
}
