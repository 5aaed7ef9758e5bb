// The main window: start-up, keyboard, the input checks as the window shows
// them, the results panel, New, Exit and the close box.
#include "gui/main_window/main_window.h"

#include <memory>

#include <QAccessible>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "gui/main_window/closing_window.h"
#include "gui/widgets/colours.h"
#include "gui/widgets/flash_signals.h"
#include "gui/widgets/line_widget.h"
#include "tests/gui/gui_test_support.h"
#include "tests/input_check_cases.h"
#include "window/results_panel.h"

using namespace korvane;
using namespace korvane::testing;

// Lets InputBox travel through the QVariant columns of the data tables. The macro has to stand
// outside any namespace and before the first use of the type in addColumn or QFETCH.
Q_DECLARE_METATYPE(korvane::InputBox)

namespace {

// Gives null when the form has no button of that name; the callers use the result unchecked.
QPushButton* Button(const Form1& form, const char* name) {
  return form.findChild<QPushButton*>(QString::fromLatin1(name));
}

}  // namespace

// Each case starts with its own window, shown with show() and wired to a scripted presenter, so
// message boxes are answered without blocking. Cases about the opening geometry hide that window
// and call Start() instead, and cases about real message boxes build a second Form1 without a
// presenter.
class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    presenter_ = std::make_unique<ScriptedPresenter>();
    form_ = std::make_unique<Form1>(*presenter_);
    form_->show();
  }
  void cleanup() {
    form_.reset();
    presenter_.reset();
  }

  void focusStartsOnCalculateAndMovesToText1() {
    // A window of its own lets the first check run straight after show(), before events are
    // processed and focus can move on. The QTRY check then runs the event loop until focus has
    // reached Text1.
    Form1 form(*presenter_);
    form.show();
    QCOMPARE(form.focusWidget(), Button(form, "Command1"));
    QTRY_COMPARE(form.focusWidget(), form.Box(InputBox::Text1));
    // Timer1 has to be stopped by now, or it could fire again later in the window's life.
    QVERIFY(!NamedTimer(form, "Timer1")->isActive());
  }

  void opensOverTheAvailableAreaWithAFixedBorder() {
    form_->hide();
    form_->Start();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    // Maximized in effect: the frame covers what the screen offers, and the
    // size is fixed there.
    const QRect available = form_->screen()->availableGeometry();
    // The window system may apply the geometry some time after the window is exposed, so the
    // comparison is retried.
    QTRY_COMPARE(form_->frameGeometry(), available);
    QCOMPARE(form_->minimumSize(), form_->maximumSize());
    // The widget's size excludes the frame. On an available area of 1920 by 1040 with margins of 1
    // left, 31 top, 1 right and 1 bottom, the expected size is 1918 by 1008.
    QCOMPARE(form_->size(), available.size().shrunkBy(form_->windowHandle()->frameMargins()));
  }

  void doesNotStayMinimized() {
    // Out of the taskbar, a minimized window would have no way back.
    form_->hide();
    form_->Start();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    form_->showMinimized();
    // The window leaves the minimized state through events, not within showMinimized(), so this
    // has to wait. The geometry check below makes sure it comes back at full size and not merely
    // visible.
    QTRY_VERIFY(!form_->isMinimized());
    QVERIFY(form_->isVisible());
    QTRY_COMPARE(form_->frameGeometry(), form_->screen()->availableGeometry());
  }

  void windowDecorations() {
    QCOMPARE(form_->windowTitle(), QStringLiteral("Korvane"));
    const Qt::WindowFlags flags = form_->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    // closeBoxEndsTheProgramWithoutAsking depends on this attribute: closing the last such window
    // is what ends the event loop.
    QVERIFY(form_->testAttribute(Qt::WA_QuitOnClose));
    const QList<QSize> iconSizes = form_->windowIcon().availableSizes();
    QVERIFY(iconSizes.contains(QSize(32, 32)));
    QVERIFY(iconSizes.contains(QSize(16, 16)));
  }

  void colours() {
    const QPalette system = QApplication::palette();
    // The expected colours come from the application palette and not from fixed values, so the
    // case holds under any desktop theme.
    QCOMPARE(form_->palette().color(QPalette::Window), system.color(QPalette::Highlight));
    for (InputBox box : kInputBoxes) {
      QCOMPARE(BoxColour(form_->Box(box)), system.color(QPalette::Button));
    }
  }

  void geometryInPixels_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("pixels");
    // Twips divided by 15, relative to the parent (Frame1 for its contents).
    QTest::newRow("Frame1") << "Frame1" << QRect(152, 24, 337, 201);
    QTest::newRow("Text1") << "Text1" << QRect(176, 44, 97, 19);
    QTest::newRow("Text4") << "Text4" << QRect(176, 141, 97, 19);
    QTest::newRow("Command1") << "Command1" << QRect(648, 31, 145, 41);
    QTest::newRow("Command3") << "Command3" << QRect(648, 187, 145, 41);
    QTest::newRow("Label1") << "Label1" << QRect(48, 272, 249, 25);
    QTest::newRow("Label16") << "Label16" << QRect(376, 512, 249, 25);
    QTest::newRow("Label35") << "Label35" << QRect(712, 680, 249, 25);
  }
  void geometryInPixels() {
    QFETCH(QString, name);
    QFETCH(QRect, pixels);
    auto* widget = form_->findChild<QWidget*>(name);
    QVERIFY(widget);
    QCOMPARE(widget->geometry(), pixels);
  }

  void resultLabelsAsLaidOut() {
    for (const korvane::ResultLabel& place : ResultLabels) {
      // The lookup accepts direct children of the design area, so this also checks that the label
      // is not nested in another widget.
      QLabel* label = ResultLabelWidget(*form_, place.number);
      QVERIFY2(label, qPrintable(QString::number(place.number)));
      // Integer division turns twips into whole pixels and drops the remainder: a left of 5640
      // gives 376, and so does 5650.
      QCOMPARE(label->pos(), QPoint(place.left / 15, place.top / 15));
      // isVisibleTo asks whether the label would show if the form did, so the answer does not
      // depend on the form being on screen.
      QCOMPARE(label->isVisibleTo(form_.get()), false);
      // The mask removes the vertical alignment bits, which would otherwise make the comparison
      // fail.
      QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask,
               place.centred ? Qt::AlignHCenter : Qt::AlignLeft);
      QCOMPARE(label->frameShape(), QFrame::Box);
      QVERIFY(label->font().bold());
    }
  }

  void arrowAndCoreBlockLines_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QLine>("line");
    QTest::addColumn<int>("width");
    // Line5 and Line6 are the two edges of the shaft, at y 496 and 512. Line7 and Line8 meet at
    // the tip, (704, 504), halfway between them, so the arrow points right.
    QTest::newRow("Line5") << "Line5" << QLine(632, 496, 696, 496) << 3;
    // QLine equality respects direction: this line runs from right to left, and swapped end points
    // would not compare equal.
    QTest::newRow("Line6") << "Line6" << QLine(696, 512, 632, 512) << 3;
    QTest::newRow("Line7") << "Line7" << QLine(680, 480, 704, 504) << 3;
    QTest::newRow("Line8") << "Line8" << QLine(704, 504, 680, 528) << 3;
    QTest::newRow("Line10") << "Line10" << QLine(336, 544, 1016, 544) << 1;
  }
  void arrowAndCoreBlockLines() {
    QFETCH(QString, name);
    QFETCH(QLine, line);
    QFETCH(int, width);
    auto* widget = form_->findChild<LineWidget*>(name);
    QVERIFY(widget);
    QCOMPARE(widget->Line(), line);
    QCOMPARE(widget->PenWidth(), width);
    QCOMPARE(widget->Colour() == QColor(255, 0, 0), width == 3);
    QVERIFY(!widget->isVisibleTo(form_.get()));
  }

  void buttons() {
    QPushButton* calculate = Button(*form_, "Command1");
    // Being the default button is what lets Enter in a text box reach Calculate.
    QVERIFY(calculate->isDefault());
    // The ampersand marks the access key, here Alt+C; accessKeys exercises all three.
    QCOMPARE(calculate->text(), QStringLiteral("&Calculate"));
    QCOMPARE(calculate->toolTip(), QStringLiteral("Enter"));
    QCOMPARE(Button(*form_, "Command2")->text(), QStringLiteral("&New"));
    QCOMPARE(Button(*form_, "Command3")->text(), QStringLiteral("&Exit"));
    QCOMPARE(Button(*form_, "Command3")->toolTip(), QStringLiteral("ESC"));
  }

  void tabOrder() {
    QVERIFY(ShowAndActivate(*form_));
    // Waits for the start-up move of focus to finish. If it came later, it would pull focus to
    // Text1 in the middle of the Tab sequence.
    QTRY_COMPARE(form_->focusWidget(), form_->Box(InputBox::Text1));
    Button(*form_, "Command1")->setFocus();
    QStringList visited;
    // There are seven stops, so starting from Command1 the seventh Tab must arrive back at
    // Command1, which shows that the chain is closed.
    for (int i = 0; i < 7; ++i) {
      QTest::keyClick(form_->focusWidget(), Qt::Key_Tab);
      visited << form_->focusWidget()->objectName();
    }
    QCOMPARE(visited,
             QStringList({"Command2", "Command3", "Text1", "Text2", "Text3", "Text4", "Command1"}));
  }

  void enterInAnyBoxRunsCalculate_data() {
    QTest::addColumn<InputBox>("box");
    QTest::addColumn<int>("key");
    // The key is stored as int, a type the data table already knows, and cast back to Qt::Key when
    // it is used.
    QTest::newRow("Text1") << InputBox::Text1 << int(Qt::Key_Return);
    QTest::newRow("Text2") << InputBox::Text2 << int(Qt::Key_Return);
    QTest::newRow("Text3") << InputBox::Text3 << int(Qt::Key_Return);
    QTest::newRow("Text4 keypad") << InputBox::Text4 << int(Qt::Key_Enter);
  }
  void enterInAnyBoxRunsCalculate() {
    QFETCH(InputBox, box);
    QFETCH(int, key);
    TypeInputs(*form_, kWorkedExample);
    // The key event is sent to the box directly, so the case needs neither an active window nor
    // real focus.
    QTest::keyClick(form_->Box(box), Qt::Key(key));
    QVERIFY(ResultLabelWidget(*form_, 1)->isVisibleTo(form_.get()));
    QCOMPARE(ResultLabelWidget(*form_, 1)->text(), QStringLiteral("U1= 230 [V]"));
  }

  void enterOnAFocusedButtonPressesThatButton() {
    TypeInputs(*form_, kWorkedExample);
    // With valid texts in the boxes, a default button that took this Enter would show the results.
    // Empty boxes and a hidden Label1 show that New ran instead.
    QTest::keyClick(Button(*form_, "Command2"), Qt::Key_Return);
    QVERIFY(presenter_->shown.empty());
    QCOMPARE(form_->Box(InputBox::Text1)->text(), QString());
    QVERIFY(!ResultLabelWidget(*form_, 1)->isVisibleTo(form_.get()));
  }

  void escapeAnywhereAsksToExit_data() {
    QTest::addColumn<QString>("focus");
    QTest::newRow("Text2") << "Text2";
    QTest::newRow("Command1") << "Command1";
    QTest::newRow("Command2") << "Command2";
  }
  void escapeAnywhereAsksToExit() {
    QFETCH(QString, focus);
    // The presenter answers No unless told otherwise, so the window stays open and the question
    // can be examined afterwards.
    QTest::keyClick(form_->findChild<QWidget*>(focus), Qt::Key_Escape);
    QCOMPARE(presenter_->shown.size(), std::size_t{1});
    QCOMPARE(presenter_->shown[0].title, QStringLiteral("Exit"));
    QCOMPARE(presenter_->shown[0].text, QStringLiteral("Do You Want To Exit?"));
    QCOMPARE(presenter_->shown[0].buttons, MessageButtons::YesNo);
  }

  // Each command has run by the time the key is handled, as for Enter and
  // Escape, so a key typed right after it meets the window the command left.
  void accessKeys() {
    // Qt matches access keys against the active window, so merely showing the form is not enough
    // here.
    QVERIFY(ShowAndActivate(*form_));
    TypeInputs(*form_, kWorkedExample);
    // The key goes to the form and not to a button, as an access key has to work wherever focus
    // is.
    QTest::keyClick(form_.get(), Qt::Key_C, Qt::AltModifier);
    QVERIFY(ResultLabelWidget(*form_, 1)->isVisible());
    QTest::keyClick(form_.get(), Qt::Key_N, Qt::AltModifier);
    QVERIFY(!ResultLabelWidget(*form_, 1)->isVisible());
    QCOMPARE(form_->Box(InputBox::Text1)->text(), QString());
    QCOMPARE(form_->focusWidget(), form_->Box(InputBox::Text1));
    QTest::keyClick(form_.get(), Qt::Key_E, Qt::AltModifier);
    QCOMPARE(presenter_->shown.size(), std::size_t{1});
    QCOMPARE(presenter_->shown[0].title, QStringLiteral("Exit"));
    // The press Qt shows is not left behind for a late click.
    QTest::qWait(200);
    // Qt's animated click releases the button after about 100 ms, so a click left over from Alt+E
    // would have arrived within the 200 ms and asked a second time.
    QCOMPARE(presenter_->shown.size(), std::size_t{1});
    QVERIFY(!Button(*form_, "Command1")->isDown());
  }

  // New sets the texts as Calculate's checks do: nothing to undo is kept
  // from one cycle to the next. What that means for memory over many cycles
  // is measured by bench/window_memory.cpp.
  void newLeavesNoUndoHistory() {
    constexpr int kCycles = 3;
    QPushButton* calculate = Button(*form_, "Command1");
    QPushButton* newButton = Button(*form_, "Command2");
    // Several rounds are run so that each later one starts from the state New left behind, where
    // history carried over would show.
    for (int cycle = 0; cycle < kCycles; ++cycle) {
      // insert() keeps an undo step, as typing does.
      for (std::size_t i = 0; i < kInputBoxes.size(); ++i) {
        form_->Box(kInputBoxes[i])->insert(InputsOf(kWorkedExample)[i]);
        // Confirms that there is history to lose; without it, the check after New could pass on a
        // box that had none.
        QVERIFY(form_->Box(kInputBoxes[i])->isUndoAvailable());
      }
      calculate->click();
      newButton->click();
      // Each click comes through the event loop, which handles what it posted.
      QCoreApplication::processEvents();
      QVERIFY(presenter_->shown.empty());
      for (InputBox box : kInputBoxes) {
        QCOMPARE(form_->Box(box)->text(), QString());
        QVERIFY(!form_->Box(box)->isUndoAvailable());
      }
    }
  }

  void failedCheck_data() {
    QTest::addColumn<int>("index");  // into kCheckCases
    for (std::size_t i = 0; i < std::size(kCheckCases); ++i) {
      // Rows without a title describe input that raises no message, so they are left out here. The
      // row's index is passed on because an int needs no metatype registration.
      if (!kCheckCases[i].title.empty()) QTest::newRow(kCheckCases[i].name) << int(i);
    }
  }
  void failedCheck() {
    QFETCH(int, index);
    const CheckCase& c = kCheckCases[index];
    QTimer* redStart = NamedTimer(*form_, "tmr2");
    QTimer* greenStart = NamedTimer(*form_, "Timer4");
    const Inputs inputs = InputsOf(c.typed);
    TypeInputs(*form_, c.typed);
    // The callback holds references to locals of this function. That works because the presenter
    // is destroyed in cleanup, before another case could show a message through it.
    presenter_->whileOpen = [&](const PresentedMessage&) {
      // The box comes first; its effects follow once it is closed.
      for (std::size_t i = 0; i < kInputBoxes.size(); ++i) {
        // Inside the lambda a failed QCOMPARE leaves just the lambda: the failure is recorded, but
        // the test continues with PressEnter.
        QCOMPARE(form_->Box(kInputBoxes[i])->text(), inputs[i]);
      }
      QVERIFY(!redStart->isActive() && !greenStart->isActive());
    };
    PressEnter(*form_);
    QCOMPARE(presenter_->shown.size(), std::size_t{1});
    QCOMPARE(presenter_->shown[0].title, QString::fromStdString(c.title));
    QCOMPARE(presenter_->shown[0].text, QString::fromStdString(c.text));
    QCOMPARE(presenter_->shown[0].buttons, MessageButtons::Ok);
    // The texts a failed check leaves behind vary by case: left holds what each box should contain
    // once the message is closed.
    QCOMPARE(InputsOf(*form_), InputsOf(c.left));
    // Has to come before the next line, which reads the optional without checking it.
    QVERIFY(c.focus.has_value());
    QCOMPARE(form_->focusWidget(), form_->Box(*c.focus));
    // Together these two lines also cover cases without a flash, where both start timers must stay
    // stopped.
    QCOMPARE(redStart->isActive(), c.flash == FlashSignal::Red);
    QCOMPARE(greenStart->isActive(), c.flash == FlashSignal::Green);
    QVERIFY(!form_->Record().InputsValid);
    QVERIFY(!ResultLabelWidget(*form_, 1)->isVisibleTo(form_.get()));
  }

  void validPassShowsEveryCaptionAndLine() {
    TypeInputs(*form_, kWorkedExample);
    PressEnter(*form_);
    QVERIFY(presenter_->shown.empty());
    QVERIFY(form_->Record().InputsValid);
    const std::map<int, std::string> expected = FreshCaptions(kWorkedExample);
    // Equal sizes ensure that the loop below covers the whole label table; a caption missing from
    // expected would otherwise go unnoticed.
    QCOMPARE(expected.size(), ResultLabels.size());
    for (const auto& [number, caption] : expected) {
      QLabel* label = ResultLabelWidget(*form_, number);
      QVERIFY(label->isVisibleTo(form_.get()));
      QCOMPARE(label->text(), QString::fromStdString(caption));
    }
    for (const char* line : {"Line5", "Line6", "Line7", "Line8", "Line10"}) {
      QVERIFY(form_->findChild<LineWidget*>(line)->isVisibleTo(form_.get()));
    }
    // Fixed literals back up the computed captions: 12 V times 2 A gives 24 VA. They would catch
    // an error shared by the window and FreshCaptions.
    QCOMPARE(ResultLabelWidget(*form_, 7)->text(), QStringLiteral("P2= 24 [VA]"));
    QCOMPARE(ResultLabelWidget(*form_, 27)->text(), QStringLiteral("EI Core : EI 54"));
    QCOMPARE(ResultLabelWidget(*form_, 28)->text(), QStringLiteral("M Core : M 42"));
  }

  void failedPassKeepsTheLastGoodDesign() {
    TypeInputs(*form_, kWorkedExample);
    PressEnter(*form_);
    // The empty output voltage fails the check with one message. Label3 must then still read 12 V
    // from the first pass.
    TypeInputs(*form_, {"230", "", "2", "50"});
    PressEnter(*form_);
    QCOMPARE(presenter_->shown.size(), std::size_t{1});
    QVERIFY(ResultLabelWidget(*form_, 1)->isVisibleTo(form_.get()));
    QCOMPARE(ResultLabelWidget(*form_, 3)->text(), QStringLiteral("U2= 12 [V]"));
  }

  void newEmptiesTheWindowAndLeavesTheRecord() {
    TypeInputs(*form_, kWorkedExample);
    PressEnter(*form_);
    // A snapshot of texts stays as it was whatever happens to the live record, so comparing it
    // later reveals any change New made.
    const std::vector<std::string> before = RecordSnapshot(form_->Record());
    Button(*form_, "Command2")->click();
    for (InputBox box : kInputBoxes) QCOMPARE(form_->Box(box)->text(), QString());
    QCOMPARE(form_->focusWidget(), form_->Box(InputBox::Text1));
    for (const korvane::ResultLabel& place : ResultLabels) {
      QVERIFY(!ResultLabelWidget(*form_, place.number)->isVisibleTo(form_.get()));
    }
    for (const char* line : {"Line5", "Line6", "Line7", "Line8", "Line10"}) {
      QVERIFY(!form_->findChild<LineWidget*>(line)->isVisibleTo(form_.get()));
    }
    // Hiding is not enough: the caption itself must be gone, so that no old figure remains in a
    // hidden label.
    QCOMPARE(ResultLabelWidget(*form_, 1)->text(), QString());
    QCOMPARE(RecordSnapshot(form_->Record()), before);
    // The record still counts as valid after New, although the window no longer shows its results.
    QVERIFY(form_->Record().InputsValid);

    // A second pass after New must show fresh results and not the kept record: 24 V times 2 A is
    // 48 VA, where the first pass gave 24.
    TypeInputs(*form_, {"230", "24", "2", "50"});
    PressEnter(*form_);
    QVERIFY(ResultLabelWidget(*form_, 1)->isVisibleTo(form_.get()));
    QCOMPARE(ResultLabelWidget(*form_, 7)->text(), QStringLiteral("P2= 48 [VA]"));
  }

  void exitAnsweredNoChangesNothing() {
    TypeInputs(*form_, kWorkedExample);
    PressEnter(*form_);
    const std::vector<std::string> record = RecordSnapshot(form_->Record());
    const QString caption = ResultLabelWidget(*form_, 11)->text();
    // No is already the default; it is set here because the case depends on it.
    presenter_->yesNoAnswer = MessageAnswer::No;
    Button(*form_, "Command3")->click();
    QCOMPARE(presenter_->shown.size(), std::size_t{1});
    QVERIFY(form_->isVisible());
    // The closing window is absent until the question is answered with Yes, so null means that the
    // exit did not even begin.
    QVERIFY(form_->ClosingWindow() == nullptr);
    QCOMPARE(form_->Box(InputBox::Text1)->text(), QStringLiteral("230"));
    QCOMPARE(ResultLabelWidget(*form_, 11)->text(), caption);
    QVERIFY(ResultLabelWidget(*form_, 11)->isVisible());
    QCOMPARE(RecordSnapshot(form_->Record()), record);
  }

  void exitAnsweredYesClosesThenShowsTheClosingWindow() {
    bool form1HiddenWhenShown = false;
    // The order has to be observed at the moment the closing window is shown. After the click both
    // windows have reached their final state, and either order would look the same.
    ShowSpy spy([&] { form1HiddenWhenShown = !form_->isVisible(); });
    presenter_->yesNoAnswer = MessageAnswer::Yes;
    Button(*form_, "Command3")->click();
    QVERIFY(!form_->isVisible());
    Form2* closing = form_->ClosingWindow();
    // The pointer is tested first, so a missing closing window is a plain failure and not a crash.
    QVERIFY(closing && closing->isVisible());
    QVERIFY(spy.seen);
    QVERIFY(form1HiddenWhenShown);
  }

  void closeBoxEndsTheProgramWithoutAsking() {
    QVERIFY(ShowAndActivate(*form_));
    // A zero timer fires once the event loop runs, so the close happens inside exec(), as it would
    // for a user.
    QTimer::singleShot(0, form_.get(), [this] { form_->close(); });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    // If closing does not end the loop, exec() returns 99 after ten seconds and the comparison
    // fails, where the test would otherwise hang.
    connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    watchdog.start(10000);
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(presenter_->shown.empty());
    QVERIFY(form_->ClosingWindow() == nullptr);
  }

  void realMessageBoxAnsweredByClickingOk() {
    Form1 form;  // real message boxes
    QVERIFY(ShowAndActivate(form));
    TypeInputs(form, {"230", "400", "10", "50"});
    bool checked = false;
    // Has to be set up before PressEnter, which does not return until the box is closed; the
    // polling timer runs in the box's own event loop.
    AnswerNextMessageBox([&](QMessageBox* box) {
      // The findings are collected in a flag and not asserted here, because a failed assertion
      // would leave the lambda before the click and the box would stay open.
      checked = box->icon() == QMessageBox::Warning && box->windowTitle() == "Error" &&
                box->text() == "The Power Is More Than Allowable,Maximum Power Is 3500 [VA]" &&
                box->standardButtons() == QMessageBox::Ok &&
                form.Box(InputBox::Text2)->text() == "400";
      QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    PressEnter(form);
    QVERIFY(checked);
    QCOMPARE(form.Box(InputBox::Text2)->text(), QString());
    QCOMPARE(form.focusWidget(), form.Box(InputBox::Text2));
    QVERIFY(NamedTimer(form, "tmr2")->isActive());

    // The flash goes on while the next box waits for its answer.
    bool redWhileOpen = false;
    // The first failure emptied Text2, so this Enter brings up the message about a missing output
    // voltage while tmr2 is still counting down.
    AnswerNextMessageBox([&](QMessageBox* box) {
      // The answer has to return for events to go on, so a second timer looks for red every 10 ms
      // and closes the box once it appears. As a child of the box, it is deleted with it.
      auto* wait = new QTimer(box);
      connect(wait, &QTimer::timeout, box, [&, box] {
        if (BoxColour(form.Box(InputBox::Text2)) != PureRed()) return;
        redWhileOpen = box->text() == "Please Enter Output Voltage Currectly";
        box->button(QMessageBox::Ok)->click();
      });
      wait->start(10);
    });
    PressEnter(form);
    QVERIFY(redWhileOpen);
  }

  void realExitQuestionAnsweredNo() {
    Form1 form;
    QVERIFY(ShowAndActivate(form));
    bool checked = false;
    AnswerNextMessageBox([&](QMessageBox* box) {
      checked = box->icon() == QMessageBox::Warning && box->windowTitle() == "Exit" &&
                box->text() == "Do You Want To Exit?" &&
                box->standardButtons() == (QMessageBox::Yes | QMessageBox::No);
      // Clicking No keeps the form alive for the checks that follow, once the box has closed and
      // keyClick has returned.
      QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
    });
    QTest::keyClick(form.Box(InputBox::Text1), Qt::Key_Escape);
    QVERIFY(checked);
    QVERIFY(form.isVisible());
    QVERIFY(form.ClosingWindow() == nullptr);
  }

  void accessibleNamesAndDescriptions() {
    // A valid pass comes first so that the labels hold captions; comparing names with empty texts
    // would prove little.
    TypeInputs(*form_, kWorkedExample);
    PressEnter(*form_);
    const std::pair<InputBox, const char*> boxes[] = {{InputBox::Text1, "Input voltage, volts"},
                                                      {InputBox::Text2, "Output voltage, volts"},
                                                      {InputBox::Text3, "Output current, amperes"},
                                                      {InputBox::Text4, "Frequency, hertz"}};
    for (const auto& [box, name] : boxes) {
      QAccessibleInterface* access = QAccessible::queryAccessibleInterface(form_->Box(box));
      QCOMPARE(access->text(QAccessible::Name), QString::fromLatin1(name));
      QCOMPARE(access->role(), QAccessible::EditableText);
    }
    const std::pair<const char*, const char*> buttons[] = {
        {"Command1", "Calculate"}, {"Command2", "New"}, {"Command3", "Exit"}};
    for (const auto& [button, name] : buttons) {
      QAccessibleInterface* access = QAccessible::queryAccessibleInterface(Button(*form_, button));
      // The accessible name leaves out the ampersand of the button text: "&Calculate" is announced
      // as "Calculate".
      QCOMPARE(access->text(QAccessible::Name), QString::fromLatin1(name));
    }
    for (const korvane::ResultLabel& place : ResultLabels) {
      QLabel* label = ResultLabelWidget(*form_, place.number);
      QAccessibleInterface* access = QAccessible::queryAccessibleInterface(label);
      // A result label is named by its caption, symbol and figure included, while the description
      // says in words what the figure is.
      QCOMPARE(access->text(QAccessible::Name), label->text());
      QVERIFY(!access->text(QAccessible::Description).isEmpty());
    }
    const std::pair<int, const char*> described[] = {{1, "Input voltage"},
                                                     {11, "Primary turns"},
                                                     {12, "Secondary turns"},
                                                     {23, "Standard primary wire diameter"},
                                                     {28, "Chosen M lamination"}};
    for (const auto& [number, description] : described) {
      QAccessibleInterface* access =
          QAccessible::queryAccessibleInterface(ResultLabelWidget(*form_, number));
      QCOMPARE(access->text(QAccessible::Description), QString::fromLatin1(description));
    }
    // Spells out one complete name, so that a figure rounded or cut short in the caption is
    // noticed even though name and text would still agree.
    QCOMPARE(QAccessible::queryAccessibleInterface(ResultLabelWidget(*form_, 11))
                 ->text(QAccessible::Name),
             QStringLiteral("N1= 1229.25586754952 [Turn]"));
  }

 private:
  // Calls onShow when the closing window is shown.
  class ShowSpy : public QObject {
   public:
    explicit ShowSpy(std::function<void()> onShow) : onShow_(std::move(onShow)) {
      // The filter sits on the application because the closing window may not exist yet when the
      // spy is made. It has to be in place before the exit is triggered.
      qApp->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
      // A filter on the application sees the events of all objects, so both the event type and the
      // object name are needed to pick out the closing window.
      if (event->type() == QEvent::Show && watched->objectName() == "Form2") {
        seen = true;
        onShow_();
      }
      // Returning false passes the event on, so watching does not alter how the window is shown.
      return false;
    }
    bool seen = false;

   private:
    std::function<void()> onShow_;
  };

  // Declared before the form, so the presenter is destroyed after it even where cleanup has not
  // run.
  std::unique_ptr<ScriptedPresenter> presenter_;
  std::unique_ptr<Form1> form_;
};

// Provides a main function with a QApplication, which has to exist before any widget is built.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
