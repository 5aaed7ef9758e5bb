// What the windows tell an X11 window manager, read back from a virtual X
// server without one: the main window stays out of the taskbar, allows moving
// and closing only, and covers the screen at a fixed size; the message boxes
// allow moving and closing only; the closing window stays out of the taskbar.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "gui/main_window/closing_window.h"
#include "gui/main_window/main_window.h"
#include "tests/gui/gui_test_support.h"
#include "tests/gui/x11_test_support.h"

using namespace korvane;
using namespace korvane::testing;

namespace {

// _MOTIF_WM_HINTS: flags, functions, decorations, input mode, status.
constexpr uint32_t kFunctionsGiven = 1U << 0;
constexpr uint32_t kDecorationsGiven = 1U << 1;
constexpr uint32_t kMoveAndClose = (1U << 2) | (1U << 5);
constexpr uint32_t kResizeHandle = 1U << 2;
constexpr uint32_t kMinimizeButton = 1U << 5;
constexpr uint32_t kMaximizeButton = 1U << 6;

void VerifyMoveAndCloseOnly(const QWidget& window) {
  const std::vector<uint32_t> motif = Property(NativeWindow(window), "_MOTIF_WM_HINTS");
  QCOMPARE(motif.size(), std::size_t{5});
  QCOMPARE(motif[0] & (kFunctionsGiven | kDecorationsGiven), kFunctionsGiven | kDecorationsGiven);
  QCOMPARE(motif[1], kMoveAndClose);
  QCOMPARE(motif[2] & (kResizeHandle | kMinimizeButton | kMaximizeButton), 0U);
}

}  // namespace

class X11HintsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb")); }

  void mainWindowStaysOutOfTheTaskbarAndCoversTheScreenAtAFixedSize() {
    ScriptedPresenter presenter;
    Form1 form(presenter);
    form.Start();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const uint32_t window = NativeWindow(form);
    QVERIFY(PropertyHasAtom(window, "_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR"));
    VerifyMoveAndCloseOnly(form);
    // In the X server's pixels, which differ from Qt's on a scaled screen:
    // the window covers the screen, and declares the size it has.
    const QRect screen = WindowOnScreen(RootWindow());
    const int reach = CoveringOverreach(form.devicePixelRatioF());
    QTRY_VERIFY(WindowOnScreen(window).contains(screen));
    QVERIFY(
        screen.marginsAdded(QMargins(reach, reach, reach, reach)).contains(WindowOnScreen(window)));
    const QSize size = WindowOnScreen(window).size();
    const std::vector<int> limits = SizeLimits(window);
    QCOMPARE(limits, std::vector<int>({size.width(), size.height(), size.width(), size.height()}));
  }

  void messageBoxesAllowMovingAndClosingOnly() {
    Form1 form;  // real message boxes
    QVERIFY(ShowAndActivate(form));
    bool checked = false;
    AnswerNextMessageBox([&](QMessageBox* box) {
      VerifyMoveAndCloseOnly(*box);
      checked = !QTest::currentTestFailed();
      box->button(QMessageBox::Ok)->click();
    });
    PressEnter(form);
    QVERIFY(checked);
    // A message box makes no widget of the main window native.
    QVERIFY(ChildWindows(NativeWindow(form)).empty());
    for (const QWidget* child : form.findChildren<QWidget*>()) {
      QVERIFY2(child->isWindow() || child->internalWinId() == 0, qPrintable(child->objectName()));
    }
  }

  void closingWindowStaysOutOfTheTaskbar() {
    Form2 form2;
    form2.Start();
    QVERIFY(QTest::qWaitForWindowExposed(&form2));
    QVERIFY(PropertyHasAtom(NativeWindow(form2), "_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR"));
  }
};

QTEST_MAIN(X11HintsTest)
#include "x11_hints_test.moc"
