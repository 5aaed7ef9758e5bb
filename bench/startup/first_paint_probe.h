#pragma once

#include <QObject>

// Waits for the first paint of any widget of a shown window (a window whose
// children cover it whole gets no paint event of its own), lets it finish, then
// prints the moment (CLOCK_REALTIME, nanoseconds) and the peak resident
// memory so far, and ends the program:
//   first_paint_ns=<ns> peak_rss_kb=<kB>
class FirstPaintProbe final : public QObject {
 public:
  // Watches every object of the application; install before the window shows.
  FirstPaintProbe();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Report();

  bool painted_ = false;
};
