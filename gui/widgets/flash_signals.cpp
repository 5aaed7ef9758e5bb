/*
 * Flashes two text boxes in a colour and later gives them back the button-face colour. A signal
 * starts a short timer, whose timeout paints the boxes and starts a longer one that restores them.
 * The timers repeat by nature, so each handler stops its own.
 */
#include "gui/widgets/flash_signals.h"

#include <QLineEdit>
#include <QTimer>

#include "gui/widgets/colours.h"

namespace korvane {
namespace {

constexpr int kLightDelayMs = 100;
constexpr int kLitMs = 2000;

void Enable(QTimer* timer) {
  // Calling start() on a running timer would begin its interval again, so a repeated signal must
  // not reach it.
  if (!timer->isActive()) timer->start();
}

}  // namespace

void SetBoxColour(QLineEdit* box, QColor colour) {
  QPalette palette = box->palette();
  palette.setColor(QPalette::Base, colour);
  box->setPalette(palette);
}

QColor BoxColour(const QLineEdit* box) { return box->palette().color(QPalette::Base); }

FlashSignals::FlashSignals(QLineEdit* voltageBox, QLineEdit* currentBox, QObject* parent)
    : QObject(parent),
      voltageBox_(voltageBox),
      currentBox_(currentBox),
      buttonFace_(voltageBox->palette().color(QPalette::Button)),
      tmr2_(MakeTimer("tmr2", kLightDelayMs)),
      timer2_(MakeTimer("Timer2", kLitMs)),
      timer4_(MakeTimer("Timer4", kLightDelayMs)),
      timer5_(MakeTimer("Timer5", kLitMs)) {
  connect(tmr2_, &QTimer::timeout, this, [this] { Light(PureRed(), tmr2_, timer2_); });
  connect(timer2_, &QTimer::timeout, this, [this] { Restore(timer2_); });
  connect(timer4_, &QTimer::timeout, this, [this] { Light(PureGreen(), timer4_, timer5_); });
  connect(timer5_, &QTimer::timeout, this, [this] { Restore(timer5_); });
  timer2_->start();
}

QTimer* FlashSignals::MakeTimer(const char* name, int intervalMs) {
  auto* timer = new QTimer(this);
  timer->setObjectName(QString::fromLatin1(name));
  timer->setInterval(intervalMs);
  timer->setTimerType(Qt::PreciseTimer);
  return timer;
}

void FlashSignals::Start(FlashSignal signal) {
  Enable(signal == FlashSignal::Red ? tmr2_ : timer4_);
}

// Red started at 0 ms lights at 100 and is restored at 2100. Started again at 1000, it repaints at
// 1100, but the restore still comes at 2100.
void FlashSignals::Light(QColor colour, QTimer* pending, QTimer* restore) {
  Paint(colour);
  pending->stop();
  Enable(restore);
}

void FlashSignals::Restore(QTimer* restore) {
  Paint(buttonFace_);
  restore->stop();
}

void FlashSignals::Paint(QColor colour) {
  SetBoxColour(voltageBox_, colour);
  SetBoxColour(currentBox_, colour);
}

}  // namespace korvane
