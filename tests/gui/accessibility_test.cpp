// What assistive technology is told about the windows: both are frames with
// their titles, not anonymous fillers.
#include <QAccessible>
#include <QApplication>
#include <QTest>

#include "gui/main_window/closing_window.h"
#include "gui/main_window/main_window.h"
#include "tests/gui/gui_test_support.h"

using namespace korvane;
using namespace korvane::testing;

namespace {

// Asks Qt for the same interface that a screen reader would get, and checks the role and the name
// it reports.
void VerifyFrameTitled(QWidget& window, const QString& title) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&window);
  QVERIFY(accessible != nullptr);
  QCOMPARE(accessible->role(), QAccessible::Window);
  QCOMPARE(accessible->text(QAccessible::Name), title);
}

}  // namespace

class AccessibilityTest : public QObject {
  Q_OBJECT

 private slots:
  void mainWindowIsAFrame() {
    // The presenter is declared before the form that is given it, so it is destroyed after the
    // form.
    ScriptedPresenter presenter;
    Form1 form(presenter);
    form.Start();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    VerifyFrameTitled(form, QStringLiteral("Korvane"));
  }

  void closingWindowIsAFrame() {
    Form2 form2;
    form2.Start();
    QVERIFY(QTest::qWaitForWindowExposed(&form2));
    VerifyFrameTitled(form2, QStringLiteral("Korvane"));
  }

  // Other windows keep what Qt tells of them.
  void otherWindowsAreLeftAlone() {
    QWidget plain;
    plain.setWindowTitle(QStringLiteral("Plain"));
    plain.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plain));
    // Client is the role Qt gives a plain widget, so this fails if the frame role were given to
    // every window instead of the program's own two.
    QCOMPARE(QAccessible::queryAccessibleInterface(&plain)->role(), QAccessible::Client);
  }
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
