// korvane's start-up, as app/main.cpp does it, with the first-paint probe.
#include <QApplication>

#include "app/display_guard.h"
#include "app/form1.h"
#include "bench/startup/first_paint_probe.h"

int main(int argc, char** argv) {
  korvane::HoldStartupMessages();
  QApplication app(argc, argv);
  korvane::ReleaseStartupMessages();
  QGuiApplication::setDesktopFileName(QStringLiteral("io.korvane.Korvane"));
  FirstPaintProbe probe;

  korvane::Form1 form1;
  form1.Start();
  return app.exec();
}
