// korvane's start-up, as gui/main.cpp does it, with the first-paint probe.
#include <QApplication>

#include "bench/startup/first_paint_probe.h"
#include "gui/desktop/display_guard.h"
#include "gui/desktop/program_identity.h"
#include "gui/main_window/main_window.h"

int main(int argc, char** argv) {
  korvane::SetProgramIdentity();
  korvane::HoldStartupMessages(korvane::kNoDisplayMessage);
  QApplication app(argc, argv);
  korvane::ReleaseStartupMessages();
  FirstPaintProbe probe;

  korvane::Form1 form1;
  form1.Start();
  return app.exec();
}
