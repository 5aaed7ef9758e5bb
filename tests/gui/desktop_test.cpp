// The main window on a real desktop, run by with_desktop.sh: an X11 window
// manager with a dock that reserves its space, or a Wayland compositor. Keys
// are typed as a user types them, without a click: through the X server's
// test extension, or a Wayland virtual keyboard (wtype). The frame, title bar
// included, lies in the area the desktop leaves free, also after the window
// manager maximized and restored the window, and on X11 after the user
// dragged it by its title bar (pointer events through the test extension) or
// a client asked to move it; a message box leaves no native window behind;
// Exit answered with Yes shows the closing window, which ends the program.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QAbstractItemView>
#include <QAbstractNativeEventFilter>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QDrag>
#include <QFile>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QMoveEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrintDialog>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWindow>
#include <xcb/xcb.h>

#include "gui/files/program_settings.h"
#include "gui/main_window/closing_window.h"
#include "gui/main_window/main_window.h"
#include "gui/main_window/sheet_action.h"
#include "gui/sheet/construction_group.h"
#include "gui/sheet/sheet_window.h"
#include "tests/gui/gui_test_support.h"
#include "tests/gui/x11_test_support.h"
#include "tests/worked_example.h"

using namespace korvane;
using namespace korvane::testing;

Q_DECLARE_METATYPE(korvane::InputBox)

namespace {

// Generous for a loaded machine; every wait ends as soon as its event came.
constexpr int kPatienceMs = 30000;
// A hand's pace between the events of a drag, so that the window manager
// moves the window at each step.
constexpr int kDragStepMs = 50;
// mutter starts no move for a press that comes within moments of the window's
// last resize, as right after it opened, and now and then a drag of a file
// ends without a drop; a user drags again, and so does the test, when nothing
// showed within a while.
constexpr int kDragTries = 4;
constexpr int kDragShowsMs = 3000;

bool OnX11() { return QGuiApplication::platformName() == QLatin1String("xcb"); }
bool OnSway() { return !OnX11() && qEnvironmentVariableIsSet("SWAYSOCK"); }

void Wtype(const QStringList& arguments) {
  QCOMPARE(QProcess::execute(QStringLiteral("wtype"), arguments), 0);
}

// Without a way to type from outside (mutter has no virtual keyboard), the
// keys go to the focused widget from inside.
void TypeDigits(const QString& digits) {
  if (OnX11()) {
    TypeText(digits);
  } else if (OnSway()) {
    Wtype({digits});
  } else {
    QTest::keyClicks(QApplication::focusWidget(), digits);
  }
}

void PressNamedKey(uint32_t x11Key, const char* waylandName, Qt::Key qtKey) {
  if (OnX11()) {
    PressKey(x11Key);
  } else if (OnSway()) {
    Wtype({QStringLiteral("-k"), QString::fromLatin1(waylandName)});
  } else {
    QTest::keyClick(QApplication::focusWidget(), qtKey);
  }
}

void PressReturn() { PressNamedKey(kKeyReturn, "Return", Qt::Key_Return); }
void PressEscape() { PressNamedKey(kKeyEscape, "Escape", Qt::Key_Escape); }
void PressDown() { PressNamedKey(kKeyDown, "Down", Qt::Key_Down); }
void PressTab() { PressNamedKey(kKeyTab, "Tab", Qt::Key_Tab); }
void PressF4() { PressNamedKey(kKeyF4, "F4", Qt::Key_F4); }

// A letter pressed while Control or Alt is held down.
void PressWith(Qt::KeyboardModifier modifier, char letter) {
  const bool control = modifier == Qt::ControlModifier;
  if (OnX11()) {
    PressChord(control ? kKeyControl : kKeyAlt, static_cast<uint32_t>(letter));
  } else if (OnSway()) {
    const QString held = control ? QStringLiteral("ctrl") : QStringLiteral("alt");
    Wtype({QStringLiteral("-M"), held, QString(QLatin1Char(letter)), QStringLiteral("-m"), held});
  } else {
    QTest::keyClick(QApplication::focusWidget(), letter, modifier);
  }
}

// A click at a point of the widget: a real one on X11, from inside elsewhere.
void Click(QWidget& widget, QPoint at) {
  if (OnX11()) {
    ClickAt(widget, at);
  } else {
    QTest::mouseMove(&widget, at);
    QTest::mouseClick(&widget, Qt::LeftButton, {}, at);
  }
}

// Whether keys typed now reach the window.
bool TakesTheKeyboard(const QWidget& window) {
  if (OnX11()) return HasKeyboardFocus(window);
  return QGuiApplication::focusWindow() == window.windowHandle() && window.isActiveWindow();
}

// Runs answer on the next modal window of that kind once it takes the
// keyboard, while the window's own loop runs.
template <typename Modal>
void WhenModalActive(std::function<void(Modal*)> answer) {
  auto* poll = new QTimer(qApp);
  poll->setInterval(20);
  QObject::connect(poll, &QTimer::timeout, poll, [poll, answer] {
    auto* modal = qobject_cast<Modal*>(QApplication::activeModalWidget());
    if (modal == nullptr || !modal->isVisible() || !TakesTheKeyboard(*modal)) return;
    poll->stop();
    poll->deleteLater();
    answer(modal);
  });
  poll->start();
}

// Runs answer on the next message box once it takes the keyboard.
void WhenMessageBoxActive(std::function<void(QMessageBox*)> answer) {
  WhenModalActive<QMessageBox>(std::move(answer));
}

// Answers a message box with a key and types text right after it, with no
// pause: one key each pass of the event loop, so that the program closes the
// box while the keys come.
struct AnswerKey {
  uint32_t x11Key;
  bool withAlt;
};

void AnswerAndTypeAtOnce(const AnswerKey& answer, const QString& text) {
  if (answer.withAlt) {
    PressChord(kKeyAlt, answer.x11Key);
  } else {
    PressKey(answer.x11Key);
  }
  auto* typist = new QTimer(qApp);
  typist->setInterval(0);
  auto next = std::make_shared<qsizetype>(0);
  QObject::connect(typist, &QTimer::timeout, typist, [typist, text, next] {
    if (*next == text.size()) {
      typist->deleteLater();
      return;
    }
    PressKey(text.at((*next)++).toLatin1());
  });
  typist->start();
}

// Asks the window manager to give the keyboard to a window, as a pager does
// (_NET_ACTIVE_WINDOW), and waits until it has.
void GiveKeyboardTo(uint32_t window) {
  AskWindowManager(window, "_NET_ACTIVE_WINDOW", {kFromPager, 0, 0});
  QTRY_COMPARE_WITH_TIMEOUT(KeyboardFocus(), window, kPatienceMs);
}

// Another program's window that had the keyboard before the program's
// (tests/gui/bystander_window.cpp), as on any desktop: the window manager may
// give the keyboard back to it when a window of the program closes.
class Bystander final {
 public:
  // Shows the window and has it given the keyboard, as a pager asks.
  Bystander() {
    window_.start(qEnvironmentVariable("BYSTANDER_WINDOW"), {});
    QVERIFY2(window_.waitForReadyRead(kPatienceMs), "the bystander window did not start");
    bool read = false;
    id_ = window_.readLine().trimmed().toUInt(&read, 16);
    QVERIFY(read);
    QTRY_VERIFY_WITH_TIMEOUT(IsViewable(id_), kPatienceMs);
    GiveKeyboardTo(id_);
  }
  ~Bystander() {
    window_.kill();
    window_.waitForFinished(kPatienceMs);
  }
  Bystander(const Bystander&) = delete;
  Bystander& operator=(const Bystander&) = delete;

  // The keys it got so far.
  int Keys() {
    window_.waitForReadyRead(0);
    keys_ += static_cast<int>(window_.readAll().count("key\n"));
    return keys_;
  }

 private:
  QProcess window_;
  uint32_t id_ = 0;
  int keys_ = 0;
};

// Whether the X server has given the keyboard to a window since the watch
// began.
class FocusInWatch final : public QAbstractNativeEventFilter {
 public:
  explicit FocusInWatch(uint32_t window) : window_(window) {
    QCoreApplication::instance()->installNativeEventFilter(this);
  }
  ~FocusInWatch() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
  FocusInWatch(const FocusInWatch&) = delete;
  FocusInWatch& operator=(const FocusInWatch&) = delete;

  bool Seen() const { return seen_; }

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_FOCUS_IN) return false;
    // The event is of the type its response_type names.
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast)
    const auto* focus = reinterpret_cast<const xcb_focus_in_event_t*>(event);
    if (focus->event == window_ && focus->detail != XCB_NOTIFY_DETAIL_POINTER) seen_ = true;
    return false;
  }

 private:
  uint32_t window_;
  bool seen_ = false;
};

QJsonObject SwayTree() {
  QProcess swaymsg;
  swaymsg.start(QStringLiteral("swaymsg"), {QStringLiteral("-t"), QStringLiteral("get_tree")});
  if (!swaymsg.waitForFinished(kPatienceMs)) return {};
  return QJsonDocument::fromJson(swaymsg.readAllStandardOutput()).object();
}

QRect RectOf(const QJsonObject& node) {
  const QJsonObject rect = node.value(QStringLiteral("rect")).toObject();
  return {rect.value(QStringLiteral("x")).toInt(), rect.value(QStringLiteral("y")).toInt(),
          rect.value(QStringLiteral("width")).toInt(),
          rect.value(QStringLiteral("height")).toInt()};
}

struct Placement {
  QRect frame;
  QRect free;
  // Where the compositor lays out what the program draws, when it tells.
  QSize laidOut;
};

QSize SizeOf(const QJsonObject& rect) {
  return {rect.value(QStringLiteral("width")).toInt(),
          rect.value(QStringLiteral("height")).toInt()};
}

// The node of this process's window of this title and the rectangle of its
// workspace.
std::optional<Placement> FindInSway(const QJsonObject& node, const QString& title,
                                    const QRect& workspace) {
  const QRect here = node.value(QStringLiteral("type")).toString() == QLatin1String("workspace")
                         ? RectOf(node)
                         : workspace;
  if (node.value(QStringLiteral("pid")).toInteger() == QCoreApplication::applicationPid() &&
      node.value(QStringLiteral("name")).toString() == title &&
      node.value(QStringLiteral("visible")).toBool()) {
    // sway's rectangle of a window leaves out the title bar above it.
    QRect frame = RectOf(node);
    frame.setTop(frame.top() - SizeOf(node.value(QStringLiteral("deco_rect")).toObject()).height());
    return Placement{frame, here, SizeOf(node.value(QStringLiteral("window_rect")).toObject())};
  }
  for (const char* children : {"nodes", "floating_nodes"}) {
    for (const QJsonValue child : node.value(QLatin1String(children)).toArray()) {
      if (auto found = FindInSway(child.toObject(), title, here)) return found;
    }
  }
  return std::nullopt;
}

// Whether the window has taken the size sway lays it out at.
bool SwayCaughtUp(const QWidget& window) {
  const std::optional<Placement> placement = FindInSway(SwayTree(), window.windowTitle(), {});
  return placement && placement->laidOut == window.size();
}

// Waits until sway holds what the window drew at the size sway gave it.
// Taking a size and drawing at it are two steps of the window: a drawing of
// the tiled size that comes after sway floated the window again is, to sway,
// the window resizing itself, and the floating window keeps the tiled size.
// sway handles one connection's requests in order, so a title set after the
// drawing shows in its tree only once the drawing has come.
void WaitUntilSwayHoldsTheDrawing(QWidget& window) {
  QTRY_VERIFY_WITH_TIMEOUT(SwayCaughtUp(window), kPatienceMs);
  window.repaint();
  const QString title = window.windowTitle();
  window.setWindowTitle(title + QStringLiteral(" (drawn)"));
  QTRY_VERIFY_WITH_TIMEOUT(SwayCaughtUp(window), kPatienceMs);
  window.setWindowTitle(title);
  QTRY_VERIFY_WITH_TIMEOUT(SwayCaughtUp(window), kPatienceMs);
}

QRect FreeAreaOnX11() {
  const QStringList parts = qEnvironmentVariable("KORVANE_FREE_AREA").split(QLatin1Char(','));
  if (parts.size() != 4) return {};
  return {parts[0].toInt(), parts[1].toInt(), parts[2].toInt(), parts[3].toInt()};
}

// Where the frame lies and what the desktop leaves free, in the desktop's
// own pixels; nothing where the desktop tells no window geometry.
std::optional<Placement> PlacementOf(const QWidget& window) {
  if (OnX11()) return Placement{ReportedFrame(NativeWindow(window)), FreeAreaOnX11(), {}};
  if (OnSway()) return FindInSway(SwayTree(), window.windowTitle(), {});
  return std::nullopt;
}

// Where the window manager's frame window reaches past what it draws, with
// borders to grab for resizing that show nothing, the wrapper says so.
bool FrameWindowHasInvisibleBorders() {
  return qEnvironmentVariable("KORVANE_INVISIBLE_BORDERS") == QLatin1String("1");
}

// What the window manager draws around the window on X11: its frame window,
// or the frame it reports where the frame window reaches past what it draws.
// Some report less than they draw (xfwm4 its title bar alone; i3 nothing).
QRect DrawnFrame(const QWidget& window, const Placement& placement) {
  return FrameWindowHasInvisibleBorders() ? placement.frame : FrameWindow(NativeWindow(window));
}

// Whether the frame lies inside the free area grown by reach on each side;
// what the window manager draws around the window as well.
bool LiesInside(const QWidget& window, const Placement& placement, int reach) {
  const QRect bound = placement.free.marginsAdded(QMargins(reach, reach, reach, reach));
  if (placement.free.isEmpty() || !bound.contains(placement.frame)) return false;
  return !OnX11() || bound.contains(DrawnFrame(window, placement));
}

// A window the program fits to the free area: on X11 what the window manager
// draws around it covers the whole free area; a compositor places the window
// itself, inside its free area.
bool FrameInFreeArea(const QWidget& window) {
  const std::optional<Placement> placement = PlacementOf(window);
  if (!placement) return false;
  if (OnX11() && !DrawnFrame(window, *placement).contains(placement->free)) return false;
  return LiesInside(window, *placement,
                    OnX11() ? CoveringOverreach(window.devicePixelRatioF()) : 0);
}

// A dialog, which the window manager places.
bool DialogInFreeArea(const QWidget& dialog) {
  const std::optional<Placement> placement = PlacementOf(dialog);
  return placement && LiesInside(dialog, *placement, 0);
}

// Waits until the frame lies in the free area, then tells whether it does.
// A window manager may carry a request out twice, and the window comes back
// each time, so the frame is judged once: QTRY_ would judge it again after
// it first held, and could catch the second move.
bool ComesToTheFreeArea(const QWidget& window) {
  QDeadlineTimer patience(kPatienceMs);
  while (!FrameInFreeArea(window)) {
    if (patience.hasExpired()) return false;
    QTest::qWait(50);
  }
  return true;
}

QString Describe(const QWidget& window) {
  const std::optional<Placement> placement = PlacementOf(window);
  if (!placement) return QStringLiteral("no geometry");
  const auto text = [](const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
  };
  QString description =
      QStringLiteral("frame %1 in free area %2").arg(text(placement->frame), text(placement->free));
  if (OnX11())
    description += QStringLiteral(", frame window %1").arg(text(FrameWindow(NativeWindow(window))));
  return description;
}

bool HasNativeChildren(const QWidget& window) {
  for (const QWidget* child : window.findChildren<QWidget*>()) {
    if (!child->isWindow() && child->internalWinId() != 0) return true;
  }
  return OnX11() && !ChildWindows(NativeWindow(window)).empty();
}

// A command for the windows of this process, or for the one of this title.
void Sway(const QString& command, const QString& title = {}) {
  QString criteria = QStringLiteral("[pid=%1").arg(QCoreApplication::applicationPid());
  if (!title.isEmpty()) criteria += QStringLiteral(" title=\"^%1$\"").arg(title);
  QCOMPARE(
      QProcess::execute(QStringLiteral("swaymsg"), {criteria + QStringLiteral("] ") + command}), 0);
}

// A command for sway itself.
void SwayGlobal(const QString& command) {
  QCOMPARE(QProcess::execute(QStringLiteral("swaymsg"), {command}), 0);
}

// Whether sway gives the keyboard to this window.
bool SwayFocuses(const QWidget& window) {
  const std::function<bool(const QJsonObject&)> focused = [&](const QJsonObject& node) {
    if (node.value(QStringLiteral("focused")).toBool()) {
      return node.value(QStringLiteral("pid")).toInteger() == QCoreApplication::applicationPid() &&
             node.value(QStringLiteral("name")).toString() == window.windowTitle();
    }
    for (const char* children : {"nodes", "floating_nodes"}) {
      for (const QJsonValue child : node.value(QLatin1String(children)).toArray()) {
        if (focused(child.toObject())) return true;
      }
    }
    return false;
  };
  return focused(SwayTree());
}

// Asks for maximized or restored as a pager does, and waits until the window
// manager has dealt with it.
void AskMaximized(const QWidget& window, uint32_t action) {
  const uint32_t id = NativeWindow(window);
  AskWindowManager(id, "_NET_WM_STATE",
                   {action, Atom("_NET_WM_STATE_MAXIMIZED_VERT"),
                    Atom("_NET_WM_STATE_MAXIMIZED_HORZ"), kFromPager});
  QVERIFY(WindowManagerCaughtUp(id, kPatienceMs));
}

// The frame above the window, where its title bar lies; as high as the
// window's top border where the window manager draws no title bar (kwin
// without a decoration plugin).
QRect FrameAbove(uint32_t window) {
  const QRect client = WindowOnScreen(window);
  QRect frame = ReportedFrame(window);
  if (frame.top() == client.top()) frame = FrameWindow(window);
  return frame;
}

// Drags the window by its title bar, 150 pixels right and 100 down, in
// steps, and lets go. Drags of different steps start at different places, as
// two presses at one place in quick succession make a double click.
void DragTitleBar(uint32_t window, int steps) {
  const QRect client = WindowOnScreen(window);
  const QRect frame = FrameAbove(window);
  const QPoint start(client.left() + 300 + 20 * steps, (frame.top() + client.top()) / 2);
  MovePointer(start);
  QTest::qWait(kDragStepMs);
  PressButton(kLeftButton);
  for (int step = 1; step <= steps; ++step) {
    QTest::qWait(kDragStepMs);
    MovePointer(start + QPoint(150 * step / steps, 100 * step / steps));
  }
  QTest::qWait(kDragStepMs);
  ReleaseButton(kLeftButton);
}

// Whether the window manager has reported the window anywhere but where it
// was when the watch began.
class MoveWatch final : public QObject {
 public:
  explicit MoveWatch(QWindow* window) : window_(window), start_(window->position()) {
    window_->installEventFilter(this);
  }
  ~MoveWatch() override { window_->removeEventFilter(this); }
  MoveWatch(const MoveWatch&) = delete;
  MoveWatch& operator=(const MoveWatch&) = delete;

  bool MovedAway() const { return movedAway_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_ && event->type() == QEvent::Move &&
        static_cast<QMoveEvent*>(event)->pos() != start_) {
      movedAway_ = true;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QWindow* window_;
  QPoint start_;
  bool movedAway_ = false;
};

// Drags again while no move showed (see kDragTries); the drags it took.
int DragUntilMoved(const std::function<void()>& drag, const MoveWatch& watch) {
  for (int tries = 1;; ++tries) {
    drag();
    const int patience = tries < kDragTries ? kDragShowsMs : kPatienceMs;
    if (QTest::qWaitFor([&] { return watch.MovedAway(); }, patience) || tries == kDragTries) {
      return tries;
    }
  }
}

// A folder holding the worked example as Save Design As saves it, which the
// program's own settings, in a folder of their own while this lives, name as
// the folder saved into last.
class SavedDesignFolder {
 public:
  SavedDesignFolder() : config_(qgetenv("XDG_CONFIG_HOME")) {
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings_.path()));
    if (const std::optional<QString> failure = RememberSaveFolder(folder_.path())) {
      qWarning("%s", qPrintable(*failure));
    }
    QFile file(folder_.filePath(QStringLiteral("design.txt")));
    const std::string text = kWorkedExampleInputsLine + WorkedExampleLines();
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(text.data(), static_cast<qint64>(text.size())) < 0) {
      qWarning("the design could not be written");
    }
  }
  ~SavedDesignFolder() {
    if (config_.isNull()) {
      qunsetenv("XDG_CONFIG_HOME");
    } else {
      qputenv("XDG_CONFIG_HOME", config_);
    }
  }
  SavedDesignFolder(const SavedDesignFolder&) = delete;
  SavedDesignFolder& operator=(const SavedDesignFolder&) = delete;

  QString Folder() const { return folder_.path(); }

 private:
  QByteArray config_;
  QTemporaryDir settings_;
  QTemporaryDir folder_;
};

}  // namespace

Q_DECLARE_METATYPE(AnswerKey)

class DesktopTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    qInfo("platform %s", qPrintable(QGuiApplication::platformName()));
    // The program's settings go into the test's own folder.
    QVERIFY(config_.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config_.path()));
  }

  void init() {
    form_ = std::make_unique<Form1>();  // real message boxes
    form_->Start();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get(), kPatienceMs));
    QTRY_VERIFY_WITH_TIMEOUT(TakesTheKeyboard(*form_), kPatienceMs);
  }
  void cleanup() { form_.reset(); }

  void typingAtStartUpLandsInText1() {
    QTRY_COMPARE_WITH_TIMEOUT(form_->focusWidget(), form_->Box(InputBox::Text1), kPatienceMs);
    TypeDigits(QStringLiteral("230"));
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
    for (std::size_t i = 0; i < kInputBoxes.size(); ++i) {
      form_->Box(kInputBoxes[i])->setText(inputs[i]);
    }
    bool answered = false;
    WhenMessageBoxActive([&](QMessageBox*) {
      answered = true;
      PressReturn();
    });
    PressReturn();  // Calculate
    QTRY_VERIFY_WITH_TIMEOUT(answered, kPatienceMs);
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeModalWidget() == nullptr, kPatienceMs);
    QTRY_VERIFY_WITH_TIMEOUT(TakesTheKeyboard(*form_), kPatienceMs);
    QTRY_COMPARE_WITH_TIMEOUT(form_->focusWidget(), form_->Box(named), kPatienceMs);
    TypeDigits(QStringLiteral("7"));
    QTRY_COMPARE_WITH_TIMEOUT(form_->Box(named)->text(), QStringLiteral("7"), kPatienceMs);
    QVERIFY(!HasNativeChildren(*form_));
  }

  // Every key typed with no pause after the key that answers a message box
  // reaches the box the window gives the keyboard back to.
  void keysTypedRightAfterAMessageBoxAllArrive_data() {
    QTest::addColumn<bool>("exitQuestion");
    QTest::addColumn<AnswerKey>("answer");
    QTest::newRow("Alt+N to the exit question") << true << AnswerKey{'n', true};
    QTest::newRow("N to the exit question") << true << AnswerKey{'n', false};
    QTest::newRow("Return to an error box") << false << AnswerKey{kKeyReturn, false};
    // A Wayland compositor sends the keys typed before it has heard that the
    // box closed to the box, and under sway one of them was lost in about one
    // run of twenty; the program has no means to move the keyboard before
    // the box goes.
    if (!OnX11()) QSKIP("on Wayland a key that reaches the closed box can be lost");
  }
  void keysTypedRightAfterAMessageBoxAllArrive() {
    QFETCH(bool, exitQuestion);
    QFETCH(AnswerKey, answer);
    const Inputs inputs = exitQuestion ? Inputs{} : Inputs{"230", "", "2", "50"};
    for (std::size_t i = 0; i < kInputBoxes.size(); ++i) {
      form_->Box(kInputBoxes[i])->setText(inputs[i]);
    }
    QLineEdit* named = form_->Box(exitQuestion ? InputBox::Text1 : InputBox::Text2);
    QTRY_COMPARE_WITH_TIMEOUT(form_->focusWidget(), form_->Box(InputBox::Text1), kPatienceMs);
    Bystander bystander;
    if (QTest::currentTestFailed()) return;
    GiveKeyboardTo(NativeWindow(*form_));
    const QString typed = QStringLiteral("1234567890");
    bool answered = false;
    WhenMessageBoxActive([&](QMessageBox*) {
      answered = true;
      AnswerAndTypeAtOnce(answer, typed);
    });
    if (exitQuestion) {
      PressEscape();
    } else {
      PressReturn();  // Calculate
    }
    QTRY_VERIFY_WITH_TIMEOUT(answered, kPatienceMs);
    QTRY_COMPARE_WITH_TIMEOUT(named->text(), typed, kPatienceMs);
    QCOMPARE(bystander.Keys(), 0);
    QVERIFY(form_->isVisible());
  }

  void frameLiesInTheFreeArea() {
    if (!PlacementOf(*form_)) QSKIP("this compositor tells no window geometry");
    QVERIFY2(ComesToTheFreeArea(*form_), qPrintable(Describe(*form_)));
    qInfo("%s", qPrintable(Describe(*form_)));
    if (OnX11()) {
      // The size the window declares is the size it has, at any scale.
      const uint32_t id = NativeWindow(*form_);
      const QSize size = WindowOnScreen(id).size();
      QCOMPARE(SizeLimits(id),
               std::vector<int>({size.width(), size.height(), size.width(), size.height()}));
    }
  }

  void afterMaximizeAndRestoreItStillDoes() {
    if (!PlacementOf(*form_)) QSKIP("this compositor tells no window geometry");
    QVERIFY2(ComesToTheFreeArea(*form_), qPrintable(Describe(*form_)));
    // sway maximizes by tiling; floating is its restored state.
    for (const bool maximize : OnX11() ? std::array{true, false} : std::array{false, true}) {
      if (OnX11()) {
        AskMaximized(*form_, maximize ? kStateAdd : kStateRemove);
      } else {
        // Checked only once the window has drawn at the size sway gives it:
        // right after the command sway's tree shows the new layout before
        // the window has taken it.
        WaitUntilSwayHoldsTheDrawing(*form_);
        if (QTest::currentTestFailed()) return;
        Sway(maximize ? QStringLiteral("floating disable") : QStringLiteral("floating enable"));
        WaitUntilSwayHoldsTheDrawing(*form_);
      }
      if (QTest::currentTestFailed()) return;
      QVERIFY2(ComesToTheFreeArea(*form_), qPrintable(Describe(*form_)));
      QTRY_VERIFY_WITH_TIMEOUT(TakesTheKeyboard(*form_), kPatienceMs);
    }
  }

  // Made fullscreen by the window manager or the compositor, the window
  // comes back to the free area.
  void afterFullscreenItComesBack() {
    if (!PlacementOf(*form_)) QSKIP("this compositor tells no window geometry");
    QVERIFY2(ComesToTheFreeArea(*form_), qPrintable(Describe(*form_)));
    if (OnX11()) {
      const uint32_t id = NativeWindow(*form_);
      AskWindowManager(id, "_NET_WM_STATE",
                       {kStateAdd, Atom("_NET_WM_STATE_FULLSCREEN"), 0, kFromPager});
      QVERIFY(WindowManagerCaughtUp(id, kPatienceMs));
    } else {
      WaitUntilSwayHoldsTheDrawing(*form_);
      if (QTest::currentTestFailed()) return;
      Sway(QStringLiteral("fullscreen enable"));
    }
    QTRY_VERIFY_WITH_TIMEOUT(!(form_->windowState() & Qt::WindowFullScreen), kPatienceMs);
    QVERIFY2(ComesToTheFreeArea(*form_), qPrintable(Describe(*form_)));
    QTRY_VERIFY_WITH_TIMEOUT(TakesTheKeyboard(*form_), kPatienceMs);
  }

  // A drag moves the window under every window manager; a move request only
  // where the window manager carries it out (kwin keeps a window that lies
  // in the work area there). A long drag once kept the window from returning
  // after any later move: each of its steps was a refit the window manager
  // refused while it lasted.
  void afterDragsAndMoveRequestsItReturnsEachTime() {
    if (!OnX11()) QSKIP("on Wayland the compositor alone places a window, where its user moves it");
    QVERIFY2(ComesToTheFreeArea(*form_), qPrintable(Describe(*form_)));
    const uint32_t id = NativeWindow(*form_);
    QVERIFY2(FrameAbove(id).top() < WindowOnScreen(id).top() - 1,
             "the window manager draws no title bar to drag the window by");
    struct Move {
      QString name;
      bool byTheUser;
      std::function<void()> make;
    };
    const auto request = [id] { RequestMove(id, QPoint(200, 150)); };
    std::vector<Move> moves{
        {QStringLiteral("a drag of 2 steps"), true, [id] { DragTitleBar(id, 2); }},
        {QStringLiteral("a move request"), false, request},
        {QStringLiteral("a drag of 12 steps"), true, [id] { DragTitleBar(id, 12); }},
        {QStringLiteral("a move request after it"), false, request}};
    if (WindowManagerSupports("_NET_MOVERESIZE_WINDOW")) {
      // x and y given, from a pager
      constexpr uint32_t kPagersPlace = (1U << 8) | (1U << 9) | (kFromPager << 12);
      moves.push_back(
          {QStringLiteral("a pager's move request"), false, [id] {
             AskWindowManager(id, "_NET_MOVERESIZE_WINDOW", {kPagersPlace, 250, 120, 0, 0});
           }});
    }
    for (const Move& move : moves) {
      MoveWatch watch(form_->windowHandle());
      if (move.byTheUser) {
        const int tries = DragUntilMoved(move.make, watch);
        QVERIFY2(watch.MovedAway(), qPrintable(move.name + QStringLiteral(": not moved")));
        if (tries > 1) qInfo("%s: moved at try %d", qPrintable(move.name), tries);
      } else {
        move.make();
        QVERIFY(WindowManagerCaughtUp(id, kPatienceMs));
      }
      QVERIFY2(ComesToTheFreeArea(*form_),
               qPrintable(move.name + QStringLiteral(": ") + Describe(*form_)));
      qInfo("%s: %s", qPrintable(move.name), watch.MovedAway() ? "moved, back" : "refused");
    }
  }

  // The winding sheet that Ctrl+P opens lies in the free area too, on every
  // screen the main window fits.
  void theSheetWindowLiesInTheFreeArea() {
    SheetWindow* sheet = OpenSheetOfTheWorkedExample();
    if (sheet == nullptr) QFAIL("the sheet window did not open");
    if (!PlacementOf(*sheet)) QSKIP("this compositor tells no window geometry");
    QVERIFY2(ComesToTheFreeArea(*sheet), qPrintable(Describe(*sheet)));
    qInfo("%s", qPrintable(Describe(*sheet)));
  }

  // The message boxes and dialogs the program opens lie in the free area
  // too, on small screens as well: the exit question, and the sheet's file
  // and print dialogs.
  void everyDialogLiesInTheFreeArea() {
    if (!PlacementOf(*form_)) QSKIP("this compositor tells no window geometry");
    QStringList outside;
    int checked = 0;
    const auto check = [&](auto* dialog) {
      const bool inside =
          QTest::qWaitFor([dialog] { return DialogInFreeArea(*dialog); }, kPatienceMs);
      const QString place = dialog->windowTitle() + QStringLiteral(": ") + Describe(*dialog);
      qInfo("%s", qPrintable(place));
      if (!inside) outside << place;
      ++checked;
      PressEscape();
    };
    WhenModalActive<QMessageBox>(check);
    PressEscape();  // Exit
    QTRY_COMPARE_WITH_TIMEOUT(checked, 1, kPatienceMs);
    const QPointer<SheetWindow> sheet = OpenSheetOfTheWorkedExample();
    if (sheet == nullptr) QFAIL("the sheet window did not open");
    WhenModalActive<QFileDialog>(check);
    PressWith(Qt::AltModifier, 'd');  // Save PDF...
    QTRY_COMPARE_WITH_TIMEOUT(checked, 2, kPatienceMs);
    QTRY_VERIFY_WITH_TIMEOUT(TakesTheKeyboard(*sheet), kPatienceMs);
    WhenModalActive<QPrintDialog>(check);
    PressWith(Qt::AltModifier, 'p');  // Print...
    QTRY_COMPARE_WITH_TIMEOUT(checked, 3, kPatienceMs);
    QTRY_VERIFY_WITH_TIMEOUT(TakesTheKeyboard(*sheet), kPatienceMs);
    QVERIFY2(outside.isEmpty(), qPrintable(outside.join(QStringLiteral("; "))));
    CloseSheet();
  }

  // Alt+L reaches the lamination chooser and the arrow keys choose: the
  // text follows at once, and Copy (Alt+O) takes what is shown.
  void theChooserTakesRealKeys() {
    SheetWindow* sheet = OpenSheetOfTheWorkedExample();
    if (sheet == nullptr) QFAIL("the sheet window did not open");
    PressWith(Qt::AltModifier, 'l');
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), sheet->Chooser(), kPatienceMs);
    const int ei66 = sheet->Chooser()->findText(QStringLiteral("EI 66"), Qt::MatchStartsWith);
    QVERIFY(ei66 > 0);
    for (int i = 0; i < ei66; ++i) PressDown();
    QTRY_COMPARE_WITH_TIMEOUT(sheet->Chooser()->currentIndex(), ei66, kPatienceMs);
    QVERIFY(sheet->TextView()->toPlainText().contains(QStringLiteral("\nEI 66\n")));
    QVERIFY(!sheet->TextView()->toPlainText().contains(QStringLiteral("\nEI 54\n")));
    // A compositor hands the clipboard only to a program that a real key reached.
    if (OnX11() || OnSway()) {
      QApplication::clipboard()->setText(QStringLiteral("before"));
      PressWith(Qt::AltModifier, 'o');
      QTRY_COMPARE_WITH_TIMEOUT(QApplication::clipboard()->text(), sheet->TextView()->toPlainText(),
                                kPatienceMs);
    }
    CloseSheet();
  }

  // The Construction group by real keys: Alt+F reaches the former, and what
  // is typed there redraws the sheet at once; Tab goes on to the margin,
  // Enter there presses nothing, Alt+B splits the bobbin and Alt+E puts the
  // defaults back.
  void theConstructionGroupTakesRealKeys() {
    SheetWindow* sheet = OpenSheetOfTheWorkedExample();
    if (sheet == nullptr) QFAIL("the sheet window did not open");
    const ConstructionGroup* group = sheet->ConstructionPanel();
    PressWith(Qt::AltModifier, 'f');
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), group->LengthBox(0), kPatienceMs);
    PressWith(Qt::ControlModifier, 'a');
    TypeDigits(QStringLiteral("2.5"));
    QTRY_COMPARE_WITH_TIMEOUT(sheet->Sheet().figures.construction.former, 2.5, kPatienceMs);
    PressTab();
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), group->LengthBox(1), kPatienceMs);
    TypeDigits(QStringLiteral("1"));  // over the 0 that Tab selected
    QTRY_COMPARE_WITH_TIMEOUT(sheet->Sheet().figures.construction.margin, 1.0, kPatienceMs);
    // Had Enter opened the print dialog, Tab would go on in there.
    PressReturn();
    PressTab();
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), group->LengthBox(2), kPatienceMs);
    QCOMPARE(QApplication::activeModalWidget(), sheet);
    PressWith(Qt::AltModifier, 'b');
    QTRY_VERIFY_WITH_TIMEOUT(sheet->Sheet().figures.construction.split, kPatienceMs);
    const QString split = sheet->TextView()->toPlainText();
    PressWith(Qt::AltModifier, 'e');
    QTRY_VERIFY_WITH_TIMEOUT(sheet->Sheet().figures.construction == Construction{}, kPatienceMs);
    QVERIFY(sheet->TextView()->toPlainText() != split);
    CloseSheet();
  }

  // Enter on a focused button presses that button, not Print.
  void enterPressesTheFocusedClose() {
    SheetWindow* sheet = OpenSheetOfTheWorkedExample();
    if (sheet == nullptr) QFAIL("the sheet window did not open");
    sheet->CloseButton()->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), sheet->CloseButton(), kPatienceMs);
    PressReturn();
    QTRY_VERIFY_WITH_TIMEOUT(form_->Sheet().Window() == nullptr, kPatienceMs);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(TakesTheKeyboard(*form_), kPatienceMs);
  }

  // The window manager or the compositor gives the keyboard to the main
  // window, which the open sheet blocks (a press on its title bar under
  // sway; a pager on X11): the keyboard goes back to the sheet, so that
  // Escape closes it. sway does so only where its configuration lets a
  // program's window ask for the keyboard; by default it marks it urgent.
  void theKeyboardGoesBackToTheSheetFromTheWindowItBlocks() {
    if (!OnX11() && !OnSway()) QSKIP("no way to give the keyboard to a window from outside here");
    const QPointer<SheetWindow> sheet = OpenSheetOfTheWorkedExample();
    if (sheet == nullptr) QFAIL("the sheet window did not open");
    if (OnX11()) {
      const uint32_t id = NativeWindow(*form_);
      const FocusInWatch mainFocused(id);
      AskWindowManager(id, "_NET_ACTIVE_WINDOW", {kFromPager, 0, 0});
      // Where the window manager cannot be asked whether it has dealt with
      // the request, it has once the main window has had the keyboard.
      if (WindowManagerSupports("_NET_WM_STATE_BELOW")) {
        QVERIFY(WindowManagerCaughtUp(id, kPatienceMs));
      } else {
        QTRY_VERIFY_WITH_TIMEOUT(mainFocused.Seen(), kPatienceMs);
      }
    } else {
      SwayGlobal(QStringLiteral("focus_on_window_activation smart"));
      const std::unique_ptr<void, void (*)(void*)> byDefaultAgain(
          this, [](void*) { SwayGlobal(QStringLiteral("focus_on_window_activation urgent")); });
      // sway has given the main window the keyboard once the command returns.
      Sway(QStringLiteral("focus"), form_->windowTitle());
      QTRY_VERIFY_WITH_TIMEOUT(SwayFocuses(*sheet), kPatienceMs);
    }
    QTRY_VERIFY_WITH_TIMEOUT(TakesTheKeyboard(*sheet), kPatienceMs);
    CloseSheet();
  }

  void theChooserTakesTheMouse() {
    SheetWindow* sheet = OpenSheetOfTheWorkedExample();
    if (sheet == nullptr) QFAIL("the sheet window did not open");
    QComboBox* chooser = sheet->Chooser();
    Click(*chooser, chooser->rect().center());
    QAbstractItemView* list = chooser->view();
    QTRY_VERIFY_WITH_TIMEOUT(list->isVisible(), kPatienceMs);
    const int entry = chooser->findText(QStringLiteral("M 102 a,b"), Qt::MatchStartsWith);
    list->scrollTo(chooser->model()->index(entry, 0));
    const QRect shown = list->visualRect(chooser->model()->index(entry, 0));
    // The list takes no click until a double click's time after it opened.
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    Click(*list->viewport(), shown.center());
    QTRY_COMPARE_WITH_TIMEOUT(chooser->currentIndex(), entry, kPatienceMs);
    QTRY_VERIFY_WITH_TIMEOUT(!list->isVisible(), kPatienceMs);
    QVERIFY(sheet->TextView()->toPlainText().contains(QStringLiteral("\nM 102 a,b\n")));
    QCOMPARE(sheet->Sheet().drawings.size(), std::size_t{1});
    CloseSheet();
  }

  // Ctrl+O, the real file dialog, which starts where the saves do, the file's
  // name and Enter: the boxes and the panel filled, and the keyboard back
  // where it was, in Text1.
  void ctrlOTheDialogAndEnterOpenADesign() {
    const SavedDesignFolder saved;
    QTRY_COMPARE_WITH_TIMEOUT(form_->focusWidget(), form_->Box(InputBox::Text1), kPatienceMs);
    QString startedIn;
    WhenModalActive<QFileDialog>([&startedIn](QFileDialog* dialog) {
      startedIn = QDir(dialog->directory()).canonicalPath();
      TypeDigits(QStringLiteral("design.txt"));
      PressReturn();
    });
    PressWith(Qt::ControlModifier, 'o');
    QTRY_COMPARE_WITH_TIMEOUT(startedIn, QDir(saved.Folder()).canonicalPath(), kPatienceMs);
    QTRY_COMPARE_WITH_TIMEOUT(form_->Box(InputBox::Text4)->text(), QStringLiteral("50"),
                              kPatienceMs);
    QCOMPARE(InputsOf(*form_), InputsOf(kWorkedExample));
    QVERIFY(form_->Sheet().Action()->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(TakesTheKeyboard(*form_), kPatienceMs);
    QTRY_COMPARE_WITH_TIMEOUT(form_->focusWidget(), form_->Box(InputBox::Text1), kPatienceMs);
    TypeDigits(QStringLiteral("7"));
    QTRY_COMPARE_WITH_TIMEOUT(form_->Box(InputBox::Text1)->text(), QStringLiteral("2307"),
                              kPatienceMs);
  }

  // A file dragged from another window and dropped on this one opens as the
  // dialog's does. The drag is a real one through the X server (XDND);
  // Wayland's needs a pointer the compositor lets a test drive.
  void aDesignDroppedOnTheWindowOpens() {
    if (!OnX11()) QSKIP("a drag from outside needs the X server's test pointer");
    const SavedDesignFolder saved;
    // A window no window manager handles, over the main window where it is
    // put: kwin placed a managed one only once it was shown, so that the
    // press could land on the main window.
    QWidget source(nullptr, Qt::Window | Qt::BypassWindowManagerHint | Qt::FramelessWindowHint);
    source.setWindowTitle(QStringLiteral("Drag source"));
    source.setGeometry(QRect(form_->geometry().center(), QSize(120, 80)));
    source.show();
    QVERIFY(QTest::qWaitForWindowExposed(&source, kPatienceMs));
    const QPoint from = WindowOnScreen(NativeWindow(source)).center();
    const QRect target = WindowOnScreen(NativeWindow(*form_));
    const QPoint to = target.topLeft() + QPoint(target.width() * 3 / 4, target.height() * 3 / 4);
    const QUrl file = QUrl::fromLocalFile(saved.Folder() + QStringLiteral("/design.txt"));
    // Under kwin on a loaded machine about one drag in thirty ended without
    // a drop, its cause unseen; a user drags again, and so does the test.
    bool opened = false;
    for (int attempt = 1; attempt <= kDragTries && !opened; ++attempt) {
      const Qt::DropAction action = Drag(source, file, from, to);
      opened = QTest::qWaitFor([this] { return InputsOf(*form_) == InputsOf(kWorkedExample); },
                               kDragShowsMs);
      if (!opened) qInfo("drag %d ended with action %d, and nothing opened", attempt, int(action));
    }
    QVERIFY2(opened, "no drag opened the design");
    QVERIFY(form_->Sheet().Action()->isEnabled());
  }

  // A key the open Lamination list takes acts there alone: Escape closes the
  // list, not the sheet, and Return chooses the entry without printing. The
  // sheet keeps the keyboard, so the keys after them work in it.
  void aKeyTheOpenListTakesActsThereAlone() {
    const QPointer<SheetWindow> sheet = OpenSheetOfTheWorkedExample();
    if (sheet == nullptr) QFAIL("the sheet window did not open");
    QComboBox* chooser = sheet->Chooser();
    bool printDialogShown = false;
    QTimer noPrinting;
    connect(&noPrinting, &QTimer::timeout, [&] {
      if (auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
        printDialogShown = true;
        dialog->reject();
      }
    });
    noPrinting.start(20);
    PressWith(Qt::AltModifier, 'l');
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), chooser, kPatienceMs);
    PressF4();
    QTRY_VERIFY_WITH_TIMEOUT(chooser->view()->isVisible(), kPatienceMs);
    PressEscape();
    // A key that reaches the chooser shows that the sheet is open and has it.
    QTRY_VERIFY_WITH_TIMEOUT(sheet == nullptr || !chooser->view()->isVisible(), kPatienceMs);
    PressDown();
    QTRY_VERIFY_WITH_TIMEOUT(sheet == nullptr || chooser->currentIndex() == 1, kPatienceMs);
    QVERIFY2(sheet != nullptr, "Escape closed the sheet");
    PressF4();
    QTRY_VERIFY_WITH_TIMEOUT(chooser->view()->isVisible(), kPatienceMs);
    PressDown();
    PressReturn();
    QTRY_VERIFY_WITH_TIMEOUT(!chooser->view()->isVisible(), kPatienceMs);
    QTRY_COMPARE_WITH_TIMEOUT(chooser->currentIndex(), 2, kPatienceMs);
    // Copy acts only once the keys before it have been handled.
    QApplication::clipboard()->setText(QStringLiteral("before"));
    PressWith(Qt::AltModifier, 'o');
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::clipboard()->text(), sheet->TextView()->toPlainText(),
                              kPatienceMs);
    QVERIFY(!printDialogShown);
    QVERIFY(TakesTheKeyboard(*sheet));
    CloseSheet();
  }

  void exitYesShowsTheClosingWindowWhichEndsTheProgram() {
    bool asked = false;
    WhenMessageBoxActive([&](QMessageBox* box) {
      asked = box->text() == QStringLiteral("Do You Want To Exit?");
      PressReturn();  // Yes, the default button
    });
    PressEscape();
    QTRY_VERIFY_WITH_TIMEOUT(asked, kPatienceMs);
    QTRY_VERIFY_WITH_TIMEOUT(form_->ClosingWindow() != nullptr, kPatienceMs);
    QTRY_VERIFY_WITH_TIMEOUT(form_->ClosingWindow()->isVisible(), kPatienceMs);
    QVERIFY(!form_->isVisible());
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    watchdog.start(kPatienceMs);
    QCOMPARE(QApplication::exec(), 0);
  }

 private:
  // Calculates the worked example and opens its sheet by keys, as a user does.
  SheetWindow* OpenSheetOfTheWorkedExample() {
    const Inputs inputs = InputsOf(kWorkedExample);
    for (std::size_t i = 0; i < kInputBoxes.size(); ++i) {
      form_->Box(kInputBoxes[i])->setText(inputs[i]);
    }
    PressReturn();  // Calculate
    if (!QTest::qWaitFor([this] { return form_->Sheet().Action()->isEnabled(); }, kPatienceMs)) {
      return nullptr;
    }
    PressWith(Qt::ControlModifier, 'p');
    if (!QTest::qWaitFor([this] { return form_->Sheet().Window() != nullptr; }, kPatienceMs)) {
      return nullptr;
    }
    SheetWindow* sheet = form_->Sheet().Window();
    if (!QTest::qWaitFor([sheet] { return TakesTheKeyboard(*sheet); }, kPatienceMs)) return nullptr;
    // Settled where it stays, so that clicks land where the widgets show;
    // where it does not come to the free area, the test of its place says so.
    if (!QTest::qWaitFor([sheet] { return !PlacementOf(*sheet) || FrameInFreeArea(*sheet); },
                         kPatienceMs)) {
      qInfo("the sheet window lies outside the free area: %s", qPrintable(Describe(*sheet)));
    }
    return sheet;
  }

  // A drag of file from source, pressed at from and let go at to (points of
  // the screen): ten steps to it and a pause over it, as a hand makes, for
  // the target's answer to come before the button does. The drag runs its
  // own loop until the button comes up; one that never sees it is called off.
  static Qt::DropAction Drag(QWidget& source, const QUrl& file, QPoint from, QPoint to) {
    MovePointer(from);
    PressButton(1);
    QTimer mover;
    int step = 0;
    connect(&mover, &QTimer::timeout, [&] {
      if (++step <= 10) {
        MovePointer(from + (to - from) * step / 10);
      } else if (step == 14) {
        mover.stop();
        ReleaseButton(1);
      }
    });
    mover.start(kDragStepMs);
    QTimer::singleShot(kPatienceMs / kDragTries, &source, [] { QDrag::cancel(); });
    auto* drag = new QDrag(&source);
    auto* data = new QMimeData;
    data->setUrls({file});
    drag->setMimeData(data);
    return drag->exec(Qt::CopyAction);
  }

  // Escape closes the sheet and the keyboard goes back to the main window.
  void CloseSheet() {
    PressEscape();
    QTRY_VERIFY_WITH_TIMEOUT(form_->Sheet().Window() == nullptr, kPatienceMs);
    QTRY_VERIFY_WITH_TIMEOUT(TakesTheKeyboard(*form_), kPatienceMs);
  }

  QTemporaryDir config_;
  std::unique_ptr<Form1> form_;
};

QTEST_MAIN(DesktopTest)
#include "desktop_test.moc"
