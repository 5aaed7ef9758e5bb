// The closing window, and the real Exit path: the question answered Yes in
// the real message box, the main window gone, the closing window for ten
// seconds, the program's end with status 0.
#include "gui/main_window/closing_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "gui/main_window/main_window.h"
#include "tests/gui/gui_test_support.h"

using namespace korvane;
using namespace korvane::testing;

namespace {

// Watches for the closing window to be shown.
class ClosingWindowWatch : public QObject {
 public:
  // Installed on the application object, the filter sees the events of every object in the main
  // thread, so it can catch a window that the test never gets a pointer to. It keeps a reference
  // to the main window, which must therefore outlive it.
  explicit ClosingWindowWatch(const Form1& form1) : form1_(form1) {
    qApp->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    // Returning false lets the event go on to its receiver, here and at the end; the watch only
    // observes.
    if (event->type() != QEvent::Show || watched->objectName() != "Form2") return false;
    auto* form2 = static_cast<QWidget*>(watched);
    shown = true;
    form1HiddenWhenShown = !form1_.isVisible();
    onlyWindow = QApplication::topLevelWidgets().count(form2) == 1 && VisibleWindows() == 1;
    clock.start();
    // Passing this as the context drops the connection when the watch is destroyed.
    connect(NamedTimer(*form2, "Timer1"), &QTimer::timeout, this, [this] { endedByTimer = true; });
    return false;
  }

  static int VisibleWindows() {
    int count = 0;
    for (QWidget* window : QApplication::topLevelWidgets()) count += window->isVisible();
    return count;
  }

  bool shown = false;
  bool form1HiddenWhenShown = false;
  bool onlyWindow = false;
  bool endedByTimer = false;
  QElapsedTimer clock;

 private:
  const Form1& form1_;
};

}  // namespace

class ClosingWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void asDesigned() {
    Form2 form2;
    QVERIFY(form2.windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(form2.size(), QSize(457, 264));
    // Equal minimum and maximum sizes are what keep the window from being resized.
    QCOMPARE(form2.minimumSize(), form2.maximumSize());
    QCOMPARE(form2.pos(), QPoint(253, 212));
    QStringList texts;
    for (QLabel* label : form2.findChildren<QLabel*>()) {
      texts << label->text();
      QVERIFY(label->font().bold() && label->font().italic());
    }
    QCOMPARE(texts.size(), 4);
    QCOMPARE(texts.first(), QStringLiteral("Korvane"));
    QTimer* timer1 = NamedTimer(form2, "Timer1");
    QCOMPARE(timer1->interval(), 10000);
    QVERIFY(timer1->isSingleShot());
    QCOMPARE(timer1->timerType(), Qt::PreciseTimer);
    // Building the window must not start the countdown; that is left to Start.
    QVERIFY(!timer1->isActive());
    QVERIFY(form2.windowIcon().availableSizes().contains(QSize(16, 16)));
  }

  void clicksNeitherCloseNorDelayIt() {
    Form2 form2;
    form2.Start();
    QVERIFY(QTest::qWaitForWindowExposed(&form2));
    QTimer* timer1 = NamedTimer(form2, "Timer1");
    // Lets the timer run down a little first. If a click restarted it, the remaining time would
    // jump back to about 10000 ms and exceed the value taken here.
    QTest::qWait(20);
    const int remainingBefore = timer1->remainingTime();
    QTest::mouseClick(&form2, Qt::LeftButton);
    QTest::mouseClick(form2.findChild<QLabel*>(), Qt::LeftButton);
    // close() returns false when the window refuses the close event.
    QVERIFY(!form2.close());
    QVERIFY(form2.isVisible());
    QVERIFY(timer1->isActive());
    QVERIFY(timer1->remainingTime() <= remainingBefore);
  }

  void exitAnsweredYesEndsTheProgramAfterTheClosingWindow() {
    Form1 form1;  // real message boxes
    QVERIFY(ShowAndActivate(form1));
    ClosingWindowWatch watch(form1);
    bool asked = false;
    // The answer is arranged before the key press that raises the question.
    AnswerNextMessageBox([&](QMessageBox* box) {
      asked = box->windowTitle() == "Exit" && box->text() == "Do You Want To Exit?";
      QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
    });
    // Queued so that Escape arrives once exec() is running; a request to quit made before the
    // event loop starts would have no effect.
    QTimer::singleShot(0, &form1, [&] { QTest::keyClick(&form1, Qt::Key_Escape); });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    // Without this a program that never ends would hang the test. After 40 s, well beyond the 10 s
    // of the closing window, it ends with 99 and the status check fails.
    connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    watchdog.start(40000);

    const int status = QApplication::exec();

    QCOMPARE(status, 0);
    QVERIFY(asked);
    QVERIFY(watch.shown);
    QVERIFY(watch.form1HiddenWhenShown);
    QVERIFY(watch.onlyWindow);
    QVERIFY(watch.endedByTimer);
    qInfo("the closing window stayed %lld ms", static_cast<long long>(watch.clock.elapsed()));
  }
};

QTEST_MAIN(ClosingWindowTest)
#include "closing_window_test.moc"
