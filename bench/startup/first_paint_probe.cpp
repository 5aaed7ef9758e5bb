#include "bench/startup/first_paint_probe.h"

#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

long long RealtimeNs() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

long PeakRssKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

}  // namespace

FirstPaintProbe::FirstPaintProbe() { QCoreApplication::instance()->installEventFilter(this); }

bool FirstPaintProbe::eventFilter(QObject* watched, QEvent* event) {
  if (!painted_ && event->type() == QEvent::Paint) {
    auto* widget = qobject_cast<QWidget*>(watched);
    // The window itself gets no paint event where its children cover it
    // whole, as korvane's scroll area does; the first widget painted counts.
    if (widget != nullptr && widget->window()->isVisible()) {
      painted_ = true;
      // Queued, so it runs once this paint and its flush are done.
      QTimer::singleShot(0, this, [this] { Report(); });
    }
  }
  return false;
}

void FirstPaintProbe::Report() {
  const long long paintedAt = RealtimeNs();
  std::printf("first_paint_ns=%lld peak_rss_kb=%ld\n", paintedAt, PeakRssKb());
  std::fflush(stdout);
  QCoreApplication::exit(0);
}
