#include <cstdio>

#include <QApplication>

#include "gui/display_guard.h"
#include "gui/main_window.h"

int main(int argc, char** argv) {
  if (!korvane::DisplayNamed()) {
    std::fprintf(stderr, "%s\n", korvane::kNoDisplayMessage);
    return 1;
  }
  korvane::HoldStartupMessages();
  QApplication app(argc, argv);
  korvane::ReleaseStartupMessages();
  QGuiApplication::setDesktopFileName(QStringLiteral("io.korvane.Korvane"));

  korvane::Form1 form1;
  form1.Start();
  return app.exec();
}
