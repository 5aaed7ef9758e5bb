// Tooltips: the input boxes name their unit and the limits the checks apply,
// the buttons their keys, and every result label its whole caption, so a
// caption cut by its label can be read.
#include <memory>

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolTip>

#include "gui/main_window/main_window.h"
#include "tests/gui/gui_test_support.h"
#include "window/results_panel.h"

using namespace korvane;
using namespace korvane::testing;

// Types values into a real Form1, presses Enter and reads the tooltips off the widgets, found by
// object name or result number. A fresh presenter and form are made before each test and each data
// row, so no caption carries over from one case to the next. One test goes further and raises the
// tooltip window itself, to show that a cut caption can be read there.
Q_DECLARE_METATYPE(korvane::InputBox)

class TooltipsTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    presenter_ = std::make_unique<ScriptedPresenter>();
    form_ = std::make_unique<Form1>(*presenter_);
    QVERIFY(ShowAndActivate(*form_));
  }
  void cleanup() {
    // The form was built on a reference to the presenter, so it goes first.
    form_.reset();
    presenter_.reset();
  }

  void inputBoxesAndButtons_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("toolTip");
    QTest::newRow("Text1") << "Text1"
                           << "Volts";
    QTest::newRow("Text2") << "Text2"
                           << "Volts";
    QTest::newRow("Text3") << "Text3"
                           << "Amperes, at most 18";
    QTest::newRow("Text4") << "Text4"
                           << "Hertz, 50 to 60";
    QTest::newRow("Command1") << "Command1"
                              << "Enter";
    QTest::newRow("Command2") << "Command2"
                              << "";
    QTest::newRow("Command3") << "Command3"
                              << "ESC";
  }
  void inputBoxesAndButtons() {
    QFETCH(QString, name);
    QFETCH(QString, toolTip);
    auto* widget = form_->findChild<QWidget*>(name);
    QVERIFY(widget);
    QCOMPARE(widget->toolTip(), toolTip);
  }

  void everyResultLabelHasItsWholeCaption() {
    TypeInputs(*form_, kWorkedExample);
    PressEnter(*form_);
    for (const korvane::ResultLabel& place : ResultLabels) {
      QLabel* label = ResultLabelWidget(*form_, place.number);
      // Without this check an empty label with an empty tooltip would pass the comparison below.
      QVERIFY(!label->text().isEmpty());
      QCOMPARE(label->toolTip(), label->text());
    }
  }

  // Ten million volts make the computed primary wire 0.00097 mm: its caption
  // runs past its label.
  void aCutCaptionCanBeReadWhole() {
    TypeInputs(*form_, {"10000000", "12", "2", "50"});
    PressEnter(*form_);
    QLabel* label = ResultLabelWidget(*form_, 15);
    const QString caption = QStringLiteral("d1= 0.000966600782728181 [mm]");
    QCOMPARE(label->text(), caption);
    QCOMPARE(label->size(), QSize(249, 25));
    // The caption's width depends on the font in use, so the overrun is measured rather than
    // assumed.
    QVERIFY2(label->fontMetrics().horizontalAdvance(caption) > label->contentsRect().width(),
             "the caption fits its label: the case shows nothing");
    // Sending the event directly needs neither a mouse pointer nor the usual hover delay.
    QHelpEvent hover(QEvent::ToolTip, label->rect().center(),
                     label->mapToGlobal(label->rect().center()));
    QApplication::sendEvent(label, &hover);
    // Polls while events are processed, since the tooltip need not be visible at once.
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), caption);
    QToolTip::hideText();
  }

  // Each pass writes fresh tooltips; a hidden panel shows none.
  void tooltipsFollowTheCaptions() {
    TypeInputs(*form_, kWorkedExample);
    PressEnter(*form_);
    // This click must clear the tooltips set by the first pass.
    form_->findChild<QPushButton*>("Command2")->click();
    QCOMPARE(ResultLabelWidget(*form_, 1)->toolTip(), QString());
    TypeInputs(*form_, {"230", "24", "2", "50"});
    PressEnter(*form_);
    // 24 volts times 2 amperes gives the 48 VA expected from the second pass.
    QCOMPARE(ResultLabelWidget(*form_, 7)->toolTip(), QStringLiteral("P2= 48 [VA]"));
  }

 private:
  // Members are destroyed in reverse order, so keeping the presenter declared first lets it
  // outlive the form even when cleanup has not run.
  std::unique_ptr<ScriptedPresenter> presenter_;
  std::unique_ptr<Form1> form_;
};

QTEST_MAIN(TooltipsTest)
#include "tooltips_test.moc"
