// On X11 both windows ask the window manager to keep them out of the taskbar,
// and the main window asks to open maximized. Runs on a virtual X server.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <QApplication>
#include <QTest>
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include "gui/main_window.h"
#include "gui/closing_window.h"
#include "tests/gui/gui_test_support.h"

using namespace korvane;
using namespace korvane::testing;

namespace {

xcb_connection_t* Connection() {
  return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

xcb_atom_t Atom(const char* name) {
  const auto cookie = xcb_intern_atom(Connection(), 0, static_cast<uint16_t>(strlen(name)), name);
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(Connection(), cookie, nullptr);
  const xcb_atom_t atom = reply->atom;
  std::free(reply);
  return atom;
}

std::vector<xcb_atom_t> WindowStates(const QWidget& window) {
  const auto cookie = xcb_get_property(Connection(), 0, static_cast<xcb_window_t>(window.winId()),
                                       Atom("_NET_WM_STATE"), XCB_ATOM_ATOM, 0, 64);
  xcb_get_property_reply_t* reply = xcb_get_property_reply(Connection(), cookie, nullptr);
  std::vector<xcb_atom_t> states;
  if (reply != nullptr) {
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
    states.assign(atoms, atoms + xcb_get_property_value_length(reply) / sizeof(xcb_atom_t));
    std::free(reply);
  }
  return states;
}

bool HasState(const QWidget& window, const char* state) {
  const std::vector<xcb_atom_t> states = WindowStates(window);
  return std::find(states.begin(), states.end(), Atom(state)) != states.end();
}

}  // namespace

class X11HintsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb")); }

  void mainWindowStaysOutOfTheTaskbarAndOpensMaximized() {
    ScriptedPresenter presenter;
    Form1 form(presenter);
    form.Start();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(HasState(form, "_NET_WM_STATE_SKIP_TASKBAR"));
    QVERIFY(HasState(form, "_NET_WM_STATE_MAXIMIZED_VERT"));
    QVERIFY(HasState(form, "_NET_WM_STATE_MAXIMIZED_HORZ"));
  }

  void closingWindowStaysOutOfTheTaskbar() {
    Form2 form2;
    form2.Start();
    QVERIFY(QTest::qWaitForWindowExposed(&form2));
    QVERIFY(HasState(form2, "_NET_WM_STATE_SKIP_TASKBAR"));
  }
};

QTEST_MAIN(X11HintsTest)
#include "x11_hints_test.moc"
