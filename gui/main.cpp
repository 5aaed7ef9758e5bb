/*
 * Runs the program from its command line to the end of its event loop. A command line that asks
 * for anything but the window is answered before Qt starts. The limit on descriptors, the display
 * and the scale factor are also checked ahead of QApplication, the screen right after it. Startup
 * messages are held from just before Qt starts until the window is set up, and the failure text
 * changes once the platform is running.
 */
#include <QApplication>
#include <QGuiApplication>

#include "gui/desktop/command_line.h"
#include "gui/desktop/descriptor_limit.h"
#include "gui/desktop/display_guard.h"
#include "gui/desktop/program_identity.h"
#include "gui/desktop/session_bus.h"
#include "gui/files/runtime_folder.h"
#include "gui/main_window/main_window.h"

int main(int argc, char** argv) {
  korvane::SetProgramIdentity();
  const korvane::CommandLine commandLine = korvane::ReadCommandLine(argc, argv);
  if (commandLine.outcome != korvane::CommandLine::Outcome::OpenWindow) {
    return korvane::Answer(commandLine);
  }
  if (const auto tooFew = korvane::RaiseDescriptorLimit()) korvane::FailStartup(*tooFew);
  if (!korvane::DisplayNamed(commandLine.display)) korvane::FailStartup(korvane::kNoDisplayMessage);

  if (const auto unusable = korvane::UnusableScaleFactorMessage()) korvane::FailStartup(*unusable);

  const std::string platform = korvane::RequestedPlatform(commandLine.display);
  korvane::HoldStartupMessages(platform.empty()
                                   ? korvane::CannotOpenDisplayMessage(commandLine.display)
                                   : korvane::CannotStartPlatformMessage(platform));
  korvane::RuntimeFolderForQt runtimeFolder;
  korvane::StartNoSessionBus();
  // QApplication keeps referring to the argc and argv it is given, so qtArguments is declared
  // before app and destroyed after it.
  korvane::QtArguments qtArguments(commandLine.qtArguments);
  QApplication app(qtArguments.Argc(), qtArguments.Argv());
  runtimeFolder.QtHasStarted();
  const std::string started = QGuiApplication::platformName().toStdString();
  // With no output connected Qt offers a placeholder screen of no size.
  if (const auto unusable =
          korvane::UnusableScreenMessage(QGuiApplication::primaryScreen(), started)) {
    korvane::FailStartup(*unusable);
  }

  korvane::SetStartupFailureLine(korvane::NoWindowMessage(started));
  korvane::Form1 form1;
  form1.Start();
  if (!commandLine.designFile.empty()) {
    // This only arranges the opening; the file is read when app.exec() handles the window's start
    // timer.
    form1.OpenWhenStarted(QString::fromLocal8Bit(commandLine.designFile.c_str()));
  }
  korvane::ReleaseStartupMessages();
  return app.exec();
}
