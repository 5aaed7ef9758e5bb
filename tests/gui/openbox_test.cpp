// The main window under a real window manager, openbox, on a virtual X
// server: the frame it is given, what a pager's requests do to it, and where
// typed keys land, typed through the X server as a user types them, without
// a click. openbox gives no focus to a window kept out of the taskbar unless
// the window asks for it.
#include <functional>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "gui/main_window.h"
#include "tests/gui/gui_test_support.h"
#include "tests/gui/x11_test_support.h"

using namespace korvane;
using namespace korvane::testing;

Q_DECLARE_METATYPE(korvane::InputBox)

namespace {

// Generous for a loaded machine; every wait ends as soon as its event came.
constexpr int kPatienceMs = 20000;

constexpr uint32_t kStateRemove = 0;
constexpr uint32_t kStateAdd = 1;
constexpr uint32_t kIconicState = 3;
constexpr uint32_t kFromPager = 2;

// Runs answer on the next message box once the window manager has given it
// the keyboard, so keys typed then reach it.
void WhenMessageBoxActive(std::function<void(QMessageBox*)> answer) {
  auto* poll = new QTimer(qApp);
  poll->setInterval(10);
  QObject::connect(poll, &QTimer::timeout, poll, [poll, answer] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible() || !HasKeyboardFocus(*box)) return;
    poll->stop();
    poll->deleteLater();
    answer(box);
  });
  poll->start();
}

bool FrameOffers(const QWidget& window, const char* action) {
  return PropertyHasAtom(NativeWindow(window), "_NET_WM_ALLOWED_ACTIONS", action);
}

// Sends the state requests, then one whose effect can be seen (it turns the
// "below" state over); once that shows, the window manager has dealt with the
// ones before it.
void AskStatesAndWait(const QWidget& window,
                      const std::vector<std::pair<uint32_t, const char*>>& requests) {
  const uint32_t id = NativeWindow(window);
  for (const auto& [action, state] : requests) {
    AskWindowManager(id, "_NET_WM_STATE", {action, Atom(state), 0, kFromPager});
  }
  const auto below = [id] { return PropertyHasAtom(id, "_NET_WM_STATE", "_NET_WM_STATE_BELOW"); };
  const bool wasBelow = below();
  AskWindowManager(id, "_NET_WM_STATE", {wasBelow ? kStateRemove : kStateAdd,
                                         Atom("_NET_WM_STATE_BELOW"), 0, kFromPager});
  QTRY_VERIFY_WITH_TIMEOUT(below() != wasBelow, kPatienceMs);
}

class MinimizedSpy : public QObject {
 public:
  explicit MinimizedSpy(QWidget& window) { window.installEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::WindowStateChange &&
        static_cast<QWidget*>(watched)->isMinimized()) {
      seen = true;
    }
    return false;
  }
  bool seen = false;
};

}  // namespace

class OpenboxTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QVERIFY2(!Property(RootWindow(), "_NET_SUPPORTING_WM_CHECK").empty(),
             "no window manager runs on this display");
  }

  void init() {
    form_ = std::make_unique<Form1>();  // real message boxes
    form_->Start();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
  }
  void cleanup() { form_.reset(); }

  void frameAllowsMovingAndClosingOnly() {
    QTRY_VERIFY_WITH_TIMEOUT(FrameOffers(*form_, "_NET_WM_ACTION_CLOSE"), kPatienceMs);
    QVERIFY(FrameOffers(*form_, "_NET_WM_ACTION_MOVE"));
    QVERIFY(!FrameOffers(*form_, "_NET_WM_ACTION_RESIZE"));
    QVERIFY(!FrameOffers(*form_, "_NET_WM_ACTION_MAXIMIZE_HORZ"));
    QVERIFY(!FrameOffers(*form_, "_NET_WM_ACTION_MAXIMIZE_VERT"));
    // openbox offers minimizing whatever a normal window asks; see
    // minimizedItComesBack.
    qInfo("openbox offers minimize: %s",
          FrameOffers(*form_, "_NET_WM_ACTION_MINIMIZE") ? "yes" : "no");
    QVERIFY(PropertyHasAtom(NativeWindow(*form_), "_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR"));
  }

  void opensOverTheWholeAvailableArea() {
    QTRY_COMPARE_WITH_TIMEOUT(form_->frameGeometry(), form_->screen()->availableGeometry(),
                              kPatienceMs);
  }

  void restoreAndMaximizeRequestsLeaveItOverTheAvailableArea() {
    const QRect available = form_->screen()->availableGeometry();
    QTRY_COMPARE_WITH_TIMEOUT(form_->frameGeometry(), available, kPatienceMs);
    AskStatesAndWait(*form_, {{kStateRemove, "_NET_WM_STATE_MAXIMIZED_VERT"},
                              {kStateRemove, "_NET_WM_STATE_MAXIMIZED_HORZ"}});
    if (QTest::currentTestFailed()) return;
    QTRY_COMPARE_WITH_TIMEOUT(form_->frameGeometry(), available, kPatienceMs);
    AskStatesAndWait(*form_, {{kStateAdd, "_NET_WM_STATE_MAXIMIZED_VERT"},
                              {kStateAdd, "_NET_WM_STATE_MAXIMIZED_HORZ"}});
    if (QTest::currentTestFailed()) return;
    QTRY_COMPARE_WITH_TIMEOUT(form_->frameGeometry(), available, kPatienceMs);
    QCOMPARE(form_->minimumSize(), form_->maximumSize());
  }

  void minimizedItComesBack() {
    QTRY_VERIFY_WITH_TIMEOUT(HasKeyboardFocus(*form_), kPatienceMs);
    QTRY_COMPARE_WITH_TIMEOUT(form_->frameGeometry(), form_->screen()->availableGeometry(),
                              kPatienceMs);
    MinimizedSpy spy(*form_);
    AskWindowManager(NativeWindow(*form_), "WM_CHANGE_STATE", {kIconicState});
    QTRY_VERIFY_WITH_TIMEOUT(spy.seen, kPatienceMs);
    QTRY_VERIFY_WITH_TIMEOUT(!form_->isMinimized() && HasKeyboardFocus(*form_), kPatienceMs);
    QTRY_COMPARE_WITH_TIMEOUT(form_->frameGeometry(), form_->screen()->availableGeometry(),
                              kPatienceMs);
  }

  void typingAtStartUpLandsInText1() {
    QTRY_VERIFY_WITH_TIMEOUT(HasKeyboardFocus(*form_), kPatienceMs);
    QTRY_COMPARE_WITH_TIMEOUT(form_->focusWidget(), form_->Box(InputBox::Text1), kPatienceMs);
    TypeText(QStringLiteral("230"));
    QTRY_COMPARE_WITH_TIMEOUT(form_->Box(InputBox::Text1)->text(), QStringLiteral("230"),
                              kPatienceMs);
  }

  void afterAFailedCheckTypingLandsInTheBoxItNamed_data() {
    QTest::addColumn<Inputs>("inputs");
    QTest::addColumn<InputBox>("named");
    QTest::newRow("all empty") << Inputs{"", "", "", ""} << InputBox::Text1;
    QTest::newRow("no input voltage") << Inputs{"", "12", "2", "50"} << InputBox::Text1;
    QTest::newRow("no output voltage") << Inputs{"230", "", "2", "50"} << InputBox::Text2;
    QTest::newRow("no output current") << Inputs{"230", "12", "", "50"} << InputBox::Text3;
    QTest::newRow("no frequency") << Inputs{"230", "12", "2", ""} << InputBox::Text4;
    QTest::newRow("power too high") << Inputs{"230", "350", "11", "50"} << InputBox::Text2;
    QTest::newRow("power too low") << Inputs{"230", "1", "1", "50"} << InputBox::Text2;
    QTest::newRow("frequency too low") << Inputs{"230", "12", "2", "40"} << InputBox::Text4;
    QTest::newRow("current too high") << Inputs{"230", "1", "19", "50"} << InputBox::Text3;
  }
  void afterAFailedCheckTypingLandsInTheBoxItNamed() {
    QFETCH(Inputs, inputs);
    QFETCH(InputBox, named);
    QTRY_VERIFY_WITH_TIMEOUT(HasKeyboardFocus(*form_), kPatienceMs);
    for (std::size_t i = 0; i < kInputBoxes.size(); ++i) form_->Box(kInputBoxes[i])->setText(inputs[i]);
    bool answered = false;
    WhenMessageBoxActive([&](QMessageBox*) {
      answered = true;
      PressKey(kKeyReturn);
    });
    PressKey(kKeyReturn);  // Calculate
    QTRY_VERIFY_WITH_TIMEOUT(answered, kPatienceMs);
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeModalWidget() == nullptr, kPatienceMs);
    QTRY_VERIFY_WITH_TIMEOUT(HasKeyboardFocus(*form_), kPatienceMs);
    TypeText(QStringLiteral("7"));
    QTRY_COMPARE_WITH_TIMEOUT(form_->Box(named)->text(), QStringLiteral("7"), kPatienceMs);
  }

  void escapeNoEscapeAsksAgain() {
    QTRY_VERIFY_WITH_TIMEOUT(HasKeyboardFocus(*form_), kPatienceMs);
    int asked = 0;
    bool boxOffersMaximize = true;
    for (int round = 1; round <= 2; ++round) {
      WhenMessageBoxActive([&](QMessageBox* box) {
        asked += box->text() == QStringLiteral("Do You Want To Exit?");
        boxOffersMaximize = FrameOffers(*box, "_NET_WM_ACTION_MAXIMIZE_HORZ") ||
                            FrameOffers(*box, "_NET_WM_ACTION_RESIZE");
        PressKey(kKeyEscape);  // No
      });
      PressKey(kKeyEscape);
      QTRY_COMPARE_WITH_TIMEOUT(asked, round, kPatienceMs);
      QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeModalWidget() == nullptr, kPatienceMs);
      QTRY_VERIFY_WITH_TIMEOUT(HasKeyboardFocus(*form_), kPatienceMs);
    }
    QVERIFY(form_->isVisible());
    QVERIFY(!boxOffersMaximize);
  }

  void closeBoxEndsTheProgramAtOnce() {
    QTRY_VERIFY_WITH_TIMEOUT(FrameOffers(*form_, "_NET_WM_ACTION_CLOSE"), kPatienceMs);
    QTimer::singleShot(0, form_.get(), [this] {
      AskWindowManager(NativeWindow(*form_), "_NET_CLOSE_WINDOW", {0, kFromPager});
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    watchdog.start(kPatienceMs);
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!form_->isVisible());
    QVERIFY(form_->ClosingWindow() == nullptr);
  }

 private:
  std::unique_ptr<Form1> form_;
};

QTEST_MAIN(OpenboxTest)
#include "openbox_test.moc"
