// The red and green flash signals on Text2 and Text3. Most cases drive the
// four timers by hand, in the order their intervals would make them fire; one
// lets the real timers run.
#include "gui/widgets/flash_signals.h"

#include <memory>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "gui/main_window/main_window.h"
#include "gui/widgets/colours.h"
#include "tests/gui/gui_test_support.h"

using namespace korvane;
using namespace korvane::testing;

namespace {

// The order is input voltage, output voltage, output current, frequency. 400 V times 10 A is 4000
// VA, above the 3500 VA limit, so Calculate raises the red signal.
const BoxTexts kPowerTooHigh{"230", "400", "10", "50"};
// 2 V times 2 A is 4 VA, low enough to fail the power check and raise the green signal.
const BoxTexts kPowerTooLow{"230", "2", "2", "50"};
// In milliseconds this is 3,600,000, long enough that no frozen timer runs out by itself during a
// test.
constexpr int kHour = 3600 * 1000;

}  // namespace

class FlashSignalsTest : public QObject {
  Q_OBJECT

 private slots:
  // The timers belong to the form and are looked up anew for each case; after cleanup the pointers
  // dangle until the next init.
  void init() {
    presenter_ = std::make_unique<ScriptedPresenter>();
    form_ = std::make_unique<Form1>(*presenter_);
    form_->show();
    tmr2_ = NamedTimer(*form_, "tmr2");
    timer2_ = NamedTimer(*form_, "Timer2");
    timer4_ = NamedTimer(*form_, "Timer4");
    timer5_ = NamedTimer(*form_, "Timer5");
    buttonFace_ = QApplication::palette().color(QPalette::Button);
  }
  void cleanup() {
    // The form goes first because it was built on the presenter.
    form_.reset();
    presenter_.reset();
  }

  void timersAsDesigned() {
    QCOMPARE(tmr2_->interval(), 100);
    QCOMPARE(timer2_->interval(), 2000);
    QCOMPARE(timer4_->interval(), 100);
    QCOMPARE(timer5_->interval(), 2000);
    QVERIFY(timer2_->isActive());
    QVERIFY(!tmr2_->isActive() && !timer4_->isActive() && !timer5_->isActive());
  }

  void startupRestoreChangesNothingVisible() {
    FreezeTimers();
    Fire(timer2_);
    // Fire emits the signal without touching the timer, so the timer is inactive here because its
    // handler stopped it.
    QVERIFY(!timer2_->isActive());
    QCOMPARE(Colours(), Pair(buttonFace_));
  }

  void signalRunsItsCourse_data() {
    QTest::addColumn<BoxTexts>("inputs");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("restore");
    // clang-format off
    QTest::newRow("red") << kPowerTooHigh << PureRed() << "tmr2" << "Timer2";
    QTest::newRow("green") << kPowerTooLow << PureGreen() << "Timer4" << "Timer5";
    // clang-format on
  }
  void signalRunsItsCourse() {
    QFETCH(BoxTexts, inputs);
    QFETCH(QColor, colour);
    QFETCH(QString, start);
    QFETCH(QString, restore);
    FreezeTimers();
    Fire(timer2_);  // two seconds after start-up
    QTimer* startTimer = NamedTimer(*form_, qPrintable(start));
    QTimer* restoreTimer = NamedTimer(*form_, qPrintable(restore));

    Calculate(inputs);
    QVERIFY(startTimer->isActive());
    // The failed check has armed the start timer, but the boxes keep their colour until it fires.
    QCOMPARE(Colours(), Pair(buttonFace_));
    Fire(startTimer);
    QCOMPARE(Colours(), Pair(colour));
    QCOMPARE(form_->Box(InputBox::Text2)->text(), QString());  // the colour shows on empty boxes
    QVERIFY(!startTimer->isActive());
    QVERIFY(restoreTimer->isActive());
    Fire(restoreTimer);
    QCOMPARE(Colours(), Pair(buttonFace_));
    QVERIFY(!restoreTimer->isActive());
  }

  void redStartedEarlyEndsWithTheStartupRestore() {
    // The timers stay unfrozen at first because the case measures a real countdown: after 20 ms
    // about 1980 of the 2000 ms remain, and a restarted timer would read higher.
    QTest::qWait(20);
    const int remainingBefore = timer2_->remainingTime();
    Calculate(kPowerTooHigh);
    Fire(tmr2_);
    QCOMPARE(Colours(), Pair(PureRed()));
    // Enabling the running Timer2 does not give it two fresh seconds.
    QVERIFY(timer2_->remainingTime() <= remainingBefore);
    FreezeTimers();
    Fire(timer2_);
    QCOMPARE(Colours(), Pair(buttonFace_));
  }

  void greenDuringRedEndsWithTheRedRestore() {
    FreezeTimers();
    Calculate(kPowerTooHigh);
    Fire(tmr2_);
    Calculate(kPowerTooLow);
    Fire(timer4_);
    QCOMPARE(Colours(), Pair(PureGreen()));
    // Timer2 has been active since start-up and restores the boxes whatever colour they show, so
    // it cuts the later green short. Timer5 then finds the colour already restored and just stops.
    Fire(timer2_);
    QCOMPARE(Colours(), Pair(buttonFace_));
    Fire(timer5_);
    QCOMPARE(Colours(), Pair(buttonFace_));
    QVERIFY(!timer2_->isActive() && !timer5_->isActive());
  }

  void newDuringAFlashEmptiesAtOnceAndKeepsTheColour() {
    FreezeTimers();
    Fire(timer2_);
    Calculate(kPowerTooLow);
    Fire(timer4_);
    // The failed check emptied Text2, so the texts are typed again to give New something to clear
    // while green shows.
    TypeInputs(*form_, kPowerTooLow);
    form_->findChild<QPushButton*>("Command2")->click();
    QCOMPARE(form_->Box(InputBox::Text2)->text(), QString());
    QCOMPARE(Colours(), Pair(PureGreen()));
    QVERIFY(timer5_->isActive());
    Fire(timer5_);
    QCOMPARE(Colours(), Pair(buttonFace_));
  }

  void newWhileASignalIsPendingLetsItLight() {
    FreezeTimers();
    Fire(timer2_);
    Calculate(kPowerTooHigh);
    // New empties the window but does not cancel the armed start timer.
    form_->findChild<QPushButton*>("Command2")->click();
    QVERIFY(tmr2_->isActive());
    Fire(tmr2_);
    QCOMPARE(Colours(), Pair(PureRed()));
  }

  void realTimersLightAndRestore() {
    Calculate(kPowerTooLow);
    QTRY_COMPARE_WITH_TIMEOUT(Colours(), Pair(PureGreen()), 5000);
    // The start-up Timer2 is running too and can restore the colour shortly before Timer5 runs
    // out, so the end is awaited on Timer5 and not on the colour.
    QTRY_VERIFY_WITH_TIMEOUT(!timer5_->isActive(), 5000);
    QCOMPARE(Colours(), Pair(buttonFace_));
  }

 private:
  using ColourPair = std::pair<QColor, QColor>;
  static ColourPair Pair(QColor colour) { return {colour, colour}; }
  ColourPair Colours() const {
    return {BoxColour(form_->Box(InputBox::Text2)), BoxColour(form_->Box(InputBox::Text3))};
  }

  void Calculate(const BoxTexts& inputs) {
    TypeInputs(*form_, inputs);
    PressEnter(*form_);
  }

  // From here on only Fire moves the signals; active timers stay active.
  void FreezeTimers() {
    // setInterval restarts the countdown of a running timer. A stopped one stays stopped and keeps
    // the new interval for its next start.
    for (QTimer* timer : {tmr2_, timer2_, timer4_, timer5_}) timer->setInterval(kHour);
  }

  std::unique_ptr<ScriptedPresenter> presenter_;
  std::unique_ptr<Form1> form_;
  QTimer* tmr2_ = nullptr;
  QTimer* timer2_ = nullptr;
  QTimer* timer4_ = nullptr;
  QTimer* timer5_ = nullptr;
  QColor buttonFace_;
};

QTEST_MAIN(FlashSignalsTest)
#include "flash_signals_test.moc"
