// korvane's start-up, as gui/main.cpp does it, with the first-paint probe.
#include <QApplication>

#include "bench/startup/first_paint_probe.h"
#include "gui/desktop/descriptor_limit.h"
#include "gui/desktop/display_guard.h"
#include "gui/desktop/program_identity.h"
#include "gui/files/runtime_folder.h"
#include "gui/main_window/main_window.h"

int main(int argc, char** argv) {
  korvane::SetProgramIdentity();
  if (korvane::RaiseDescriptorLimit()) return 1;
  korvane::HoldStartupMessages(korvane::kNoDisplayMessage);
  korvane::RuntimeFolderForQt runtimeFolder;
  QApplication app(argc, argv);
  runtimeFolder.QtHasStarted();
  korvane::ReleaseStartupMessages();
  // Needs the application to exist, since it installs its filter on QCoreApplication::instance(),
  // and must come before the window is shown, or the first paint could go unseen.
  FirstPaintProbe probe;

  korvane::Form1 form1;
  form1.Start();
  // Ends when the probe has reported and calls exit(0).
  return app.exec();
}
