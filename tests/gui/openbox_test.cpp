// The main window under a real window manager, openbox, on a virtual X server: the frame it is
// given, what a pager's requests do to it, and where typed keys land after access keys, the winding
// sheet and the file dialog, typed through the X server as a user types them, without a click.
// openbox gives no focus to a window kept out of the taskbar unless the window asks for it. Where
// typing lands at start-up and after a failed check, desktop_test tells under openbox and every
// other desktop. The test runs in a home folder of its own, with no session bus named, so that it
// can tell what the program writes there.
#include <sys/stat.h>

#include <cstdio>
#include <functional>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDirIterator>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "gui/desktop/session_bus.h"
#include "gui/main_window/main_window.h"
#include "gui/main_window/sheet_action.h"
#include "gui/sheet/sheet_window.h"
#include "tests/gui/gui_test_support.h"
#include "tests/gui/x11_test_support.h"

using namespace korvane;
using namespace korvane::testing;

namespace {

// Generous for a loaded machine; every wait ends as soon as its event came.
constexpr int kPatienceMs = 20000;

constexpr uint32_t kIconicState = 3;

// Runs answer on the next modal dialog of type Dialog once the window
// manager has given it the keyboard, so keys typed then reach it. The wait
// goes once it has answered; one for a dialog that never came must be
// ended by deleting it.
template <typename Dialog>
QPointer<QTimer> WhenActive(std::function<void(Dialog*)> answer) {
  auto* poll = new QTimer(qApp);
  poll->setInterval(10);
  QObject::connect(poll, &QTimer::timeout, poll, [poll, answer] {
    auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr || !dialog->isVisible() || !HasKeyboardFocus(*dialog)) return;
    poll->stop();
    poll->deleteLater();
    answer(dialog);
  });
  poll->start();
  return poll;
}

QPointer<QTimer> WhenMessageBoxActive(std::function<void(QMessageBox*)> answer) {
  return WhenActive<QMessageBox>(std::move(answer));
}

// The folders the test runs in, beside its home folder; a stand-in for the
// D-Bus library's session bus starter tells whether it was asked to start one.
struct Scratch {
  QTemporaryDir root;
  QString Home() const { return root.filePath("home"); }
  QString Tools() const { return root.filePath("tools"); }
  QString Runtime() const { return root.filePath("runtime"); }
  QString BusStarterLog() const { return root.filePath("dbus-launch-was-run"); }
};

Scratch& TestScratch() {
  static Scratch scratch;
  return scratch;
}

bool WriteExecutable(const QString& path, const QByteArray& text) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(text) == text.size() &&
         file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// What korvane meets on a desktop without a session bus; the stand-in is
// found where no real dbus-launch is installed.
bool PrepareEnvironment() {
  const Scratch& scratch = TestScratch();
  if (!scratch.root.isValid() || !QDir().mkpath(scratch.Home()) ||
      !QDir().mkpath(scratch.Tools()) || !QDir().mkpath(scratch.Runtime())) {
    return false;
  }
  QFile::setPermissions(scratch.Runtime(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  const QByteArray starter =
      "#!/bin/sh\necho \"$*\" >>'" + QFile::encodeName(scratch.BusStarterLog()) + "'\nexit 1\n";
  if (!WriteExecutable(scratch.Tools() + "/dbus-launch", starter)) return false;
  qputenv("HOME", QFile::encodeName(scratch.Home()));
  qputenv("XDG_RUNTIME_DIR", QFile::encodeName(scratch.Runtime()));
  qputenv("PATH", QFile::encodeName(scratch.Tools()) + ':' + qgetenv("PATH"));
  qunsetenv("XDG_CONFIG_HOME");
  qunsetenv("DBUS_SESSION_BUS_ADDRESS");
  return true;
}

// Everything below the home folder, as paths relative to it.
QStringList FilesIn(const QString& folder) {
  QStringList files;
  QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
  while (it.hasNext()) files << QDir(folder).relativeFilePath(it.next());
  files.sort();
  return files;
}

// The process ids of session buses whose environment has this home folder.
QStringList BusesStartedFor(const QString& home) {
  QStringList found;
  const QByteArray wanted = "HOME=" + QFile::encodeName(home) + '\0';
  for (const QString& pid : QDir("/proc").entryList(QDir::Dirs)) {
    QFile command("/proc/" + pid + "/comm");
    QFile environment("/proc/" + pid + "/environ");
    if (command.open(QIODevice::ReadOnly) && command.readAll().trimmed() == "dbus-daemon" &&
        environment.open(QIODevice::ReadOnly) && environment.readAll().contains(wanted)) {
      found << pid;
    }
  }
  return found;
}

bool FrameOffers(const QWidget& window, const char* action) {
  return PropertyHasAtom(NativeWindow(window), "_NET_WM_ALLOWED_ACTIONS", action);
}

// Sends the state requests as a pager does, and waits until the window
// manager has dealt with them.
void AskStatesAndWait(const QWidget& window,
                      const std::vector<std::pair<uint32_t, const char*>>& requests) {
  const uint32_t id = NativeWindow(window);
  for (const auto& [action, state] : requests) {
    AskWindowManager(id, "_NET_WM_STATE", {action, Atom(state), 0, kFromPager});
  }
  QVERIFY(WindowManagerCaughtUp(id, kPatienceMs));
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

  void theWindingSheetGivesTheKeyboardBack() {
    QTRY_VERIFY_WITH_TIMEOUT(HasKeyboardFocus(*form_), kPatienceMs);
    FillBoxes(InputsOf(kWorkedExample));
    PressKey(kKeyReturn);  // Calculate
    QTRY_VERIFY_WITH_TIMEOUT(form_->Sheet().Action()->isEnabled(), kPatienceMs);
    QLineEdit* focused = qobject_cast<QLineEdit*>(form_->focusWidget());
    QVERIFY(focused != nullptr);
    PressChord(kKeyControl, 'p');
    QTRY_VERIFY_WITH_TIMEOUT(form_->Sheet().Window() != nullptr, kPatienceMs);
    QTRY_VERIFY_WITH_TIMEOUT(HasKeyboardFocus(*form_->Sheet().Window()), kPatienceMs);
    PressKey(kKeyEscape);  // closes the sheet, not the program
    QTRY_VERIFY_WITH_TIMEOUT(form_->Sheet().Window() == nullptr, kPatienceMs);
    QTRY_VERIFY_WITH_TIMEOUT(HasKeyboardFocus(*form_), kPatienceMs);
    QVERIFY(form_->isVisible());
    const QString before = focused->text();
    TypeText(QStringLiteral("7"));
    QTRY_COMPARE_WITH_TIMEOUT(focused->text(), before + QStringLiteral("7"), kPatienceMs);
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

  // An access key has done its work before the next key is handled.
  void accessKeyNThenTypingAtOnce() {
    QTRY_VERIFY_WITH_TIMEOUT(HasKeyboardFocus(*form_), kPatienceMs);
    FillBoxes({"9", "9", "9", "9"});
    form_->Box(InputBox::Text3)->setFocus();
    PressChord(kKeyAlt, 'n');
    TypeText(QStringLiteral("230"));
    QTRY_COMPARE_WITH_TIMEOUT(form_->Box(InputBox::Text1)->text(), QStringLiteral("230"),
                              kPatienceMs);
    QTest::qWait(300);  // longer than Qt's shown press
    QCOMPARE(form_->Box(InputBox::Text1)->text(), QStringLiteral("230"));
    QCOMPARE(form_->Box(InputBox::Text3)->text(), QString());
  }

  void accessKeyCThenAKeyAtOnce() {
    QTRY_VERIFY_WITH_TIMEOUT(HasKeyboardFocus(*form_), kPatienceMs);
    FillBoxes(InputsOf(kWorkedExample));
    form_->Box(InputBox::Text4)->setFocus();
    QStringList messages;
    const QPointer<QTimer> noBox = WhenMessageBoxActive([&](QMessageBox* box) {
      messages << box->windowTitle();
      PressKey(kKeyReturn);
    });
    PressChord(kKeyAlt, 'c');
    PressKey('7');
    QTRY_COMPARE_WITH_TIMEOUT(form_->Box(InputBox::Text4)->text(), QStringLiteral("507"),
                              kPatienceMs);
    QTest::qWait(300);
    delete noBox.data();
    QCOMPARE(messages, QStringList());
    QCOMPARE(form_->Record().f, 50.0f);
    QVERIFY(form_->Record().InputsValid);
  }

  // Every access key acts the moment it is handled, in message boxes too,
  // where the underlined letter alone answers as well; the keys typed right
  // after it reach the window the box gave the keyboard back to.
  void theExitQuestionsAccessKeyActsAtOnce_data() {
    QTest::addColumn<bool>("withAlt");
    QTest::newRow("Alt+N") << true;
    QTest::newRow("N") << false;
  }
  void theExitQuestionsAccessKeyActsAtOnce() {
    QFETCH(bool, withAlt);
    QTRY_VERIFY_WITH_TIMEOUT(HasKeyboardFocus(*form_), kPatienceMs);
    QTRY_COMPARE_WITH_TIMEOUT(form_->focusWidget(), form_->Box(InputBox::Text1), kPatienceMs);
    bool asked = false;
    WhenMessageBoxActive([&](QMessageBox* box) {
      asked = box->text() == QStringLiteral("Do You Want To Exit?");
      if (withAlt) PressChord(kKeyAlt, 'n');
      if (!withAlt) PressKey('n');
      TypeText(QStringLiteral("123"));
    });
    PressKey(kKeyEscape);
    QTRY_VERIFY_WITH_TIMEOUT(asked, kPatienceMs);
    QTRY_COMPARE_WITH_TIMEOUT(form_->Box(InputBox::Text1)->text(), QStringLiteral("123"),
                              kPatienceMs);
    QTest::qWait(300);  // longer than Qt's shown press
    QCOMPARE(form_->Box(InputBox::Text1)->text(), QStringLiteral("123"));
    QVERIFY(form_->isVisible());
  }

  // Copy has copied before Escape closes the sheet.
  void theSheetsAccessKeyActsBeforeTheNextKey() {
    OpenTheSheetByKeys();
    if (QTest::currentTestFailed()) return;
    const QString sheetText = form_->Sheet().Window()->Sheet().text;
    QApplication::clipboard()->setText(QStringLiteral("before"));
    PressChord(kKeyAlt, 'o');  // Copy
    PressKey(kKeyEscape);
    QTRY_VERIFY_WITH_TIMEOUT(form_->Sheet().Window() == nullptr, kPatienceMs);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::clipboard()->text(), sheetText, kPatienceMs);
  }

  // The real print dialog, its "..." file dialog opened and cancelled, then
  // Print to File into the home folder: the file printed is all it writes.
  void thePrintDialogPrintsToAFileAndWritesNothingElse() {
    OpenTheSheetByKeys();
    if (QTest::currentTestFailed()) return;
    const QString printed = TestScratch().Home() + "/sheet.pdf";
    int step = 0;
    WhenActive<QPrintDialog>([&](QPrintDialog* dialog) {
      step = 1;
      WhenActive<QFileDialog>([&](QFileDialog*) {
        step = 2;
        WhenActive<QPrintDialog>([&](QPrintDialog* again) {
          step = 3;
          auto* printers = again->findChild<QComboBox*>("printers");
          if (printers != nullptr) printers->setCurrentIndex(printers->count() - 1);
          if (auto* file = again->findChild<QLineEdit*>("filename")) file->setText(printed);
          PressKey(kKeyReturn);  // Print
        });
        PressKey(kKeyEscape);
      });
      if (auto* browse = dialog->findChild<QToolButton*>("fileBrowser")) {
        QTimer::singleShot(0, browse, &QToolButton::click);
      }
    });
    PressChord(kKeyAlt, 'p');  // Print...
    QTRY_COMPARE_WITH_TIMEOUT(step, 3, kPatienceMs);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(printed), kPatienceMs);
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeModalWidget() == form_->Sheet().Window(),
                             kPatienceMs);
    QVERIFY(QFile(printed).open(QIODevice::ReadOnly));
    PressKey(kKeyEscape);
    QTRY_VERIFY_WITH_TIMEOUT(form_->Sheet().Window() == nullptr, kPatienceMs);
  }

  // After the file dialog, saved or cancelled, typing goes on in the box
  // that had the keyboard.
  void keyboardComesBackAfterTheFileDialog_data() {
    QTest::addColumn<uint32_t>("answer");
    QTest::newRow("cancelled") << kKeyEscape;
    QTest::newRow("saved") << kKeyReturn;
  }
  void keyboardComesBackAfterTheFileDialog() {
    QFETCH(uint32_t, answer);
    QTRY_VERIFY_WITH_TIMEOUT(HasKeyboardFocus(*form_), kPatienceMs);
    FillBoxes(InputsOf(kWorkedExample));
    form_->Box(InputBox::Text4)->setFocus();
    PressKey(kKeyReturn);  // Calculate
    QTRY_VERIFY_WITH_TIMEOUT(form_->Record().InputsValid, kPatienceMs);
    bool answered = false;
    WhenActive<QFileDialog>([&](QFileDialog*) {
      answered = true;
      PressKey(answer);
    });
    PressChord(kKeyControl, 's');
    QTRY_VERIFY_WITH_TIMEOUT(answered, kPatienceMs);
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeModalWidget() == nullptr, kPatienceMs);
    QTRY_VERIFY_WITH_TIMEOUT(HasKeyboardFocus(*form_), kPatienceMs);
    TypeText(QStringLiteral("7"));
    QTRY_COMPARE_WITH_TIMEOUT(form_->Box(InputBox::Text4)->text(), QStringLiteral("507"),
                              kPatienceMs);
    QCOMPARE(QFile::exists(TestScratch().Home() + "/design.txt"), answer == kKeyReturn);
  }

  // Run last: after start-ups, message boxes, file dialogs and the print
  // dialog, the home folder holds only the design saved, the folder it went
  // to and the sheet printed to a file.
  void writesOnlyTheSavedDesignAndItsFolder() {
    QCOMPARE(FilesIn(TestScratch().Home()),
             QStringList({".config/korvane/korvane.conf", "design.txt", "sheet.pdf"}));
    QVERIFY2(!QFile::exists(TestScratch().BusStarterLog()), "a session bus was to be started");
    QCOMPARE(BusesStartedFor(TestScratch().Home()), QStringList());
  }

 private:
  // The worked example calculated and its sheet opened with Enter and
  // Ctrl+P, the sheet holding the keyboard.
  void OpenTheSheetByKeys() {
    QTRY_VERIFY_WITH_TIMEOUT(HasKeyboardFocus(*form_), kPatienceMs);
    FillBoxes(InputsOf(kWorkedExample));
    PressKey(kKeyReturn);  // Calculate
    QTRY_VERIFY_WITH_TIMEOUT(form_->Sheet().Action()->isEnabled(), kPatienceMs);
    PressChord(kKeyControl, 'p');
    QTRY_VERIFY_WITH_TIMEOUT(form_->Sheet().Window() != nullptr, kPatienceMs);
    QTRY_VERIFY_WITH_TIMEOUT(HasKeyboardFocus(*form_->Sheet().Window()), kPatienceMs);
  }

  void FillBoxes(const Inputs& inputs) {
    for (std::size_t i = 0; i < kInputBoxes.size(); ++i) {
      form_->Box(kInputBoxes[i])->setText(inputs[i]);
    }
  }

  std::unique_ptr<Form1> form_;
};

int main(int argc, char** argv) {
  if (!PrepareEnvironment()) {
    std::fprintf(stderr, "cannot prepare the test's folders\n");
    return 1;
  }
  // As korvane's own start does.
  korvane::StartNoSessionBus();
  QApplication app(argc, argv);
  OpenboxTest test;
  return QTest::qExec(&test, argc, argv);
}
#include "openbox_test.moc"
