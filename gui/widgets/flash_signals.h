#pragma once

#include <QColor>
#include <QObject>

#include "window/window_port.h"

class QLineEdit;
class QTimer;

namespace korvane {

// The red and green flash signals on the output voltage and current boxes.
// Each signal is a pair of timers: a 100 ms one that sets the colour and a
// 2000 ms one that gives the boxes their button-face colour back. The red
// pair is tmr2 and Timer2, the green pair Timer4 and Timer5; Timer2 runs from
// the start. Every event just sets its colour, so overlapping signals show
// whichever colour was set last.
class FlashSignals final : public QObject {
 public:
  FlashSignals(QLineEdit* voltageBox, QLineEdit* currentBox, QObject* parent);

  // Enables the signal's 100 ms timer; enabling a running timer changes nothing.
  void Start(FlashSignal signal);

 private:
  QTimer* MakeTimer(const char* name, int intervalMs);
  void Light(QColor colour, QTimer* pending, QTimer* restore);
  void Restore(QTimer* restore);
  void Paint(QColor colour);

  QLineEdit* voltageBox_;
  QLineEdit* currentBox_;
  QColor buttonFace_;
  QTimer* tmr2_;
  QTimer* timer2_;
  QTimer* timer4_;
  QTimer* timer5_;
};

// Sets the background of a text box.
void SetBoxColour(QLineEdit* box, QColor colour);
QColor BoxColour(const QLineEdit* box);

}  // namespace korvane
