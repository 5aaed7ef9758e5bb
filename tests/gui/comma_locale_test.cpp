// The window under a locale whose decimal separator is a comma: Qt has set
// the process locale from the environment, and still "1,5" reads as 1 and
// the panel writes a point. The winding sheet's construction takes a length
// with a comma or a point alike, and shows it with a point.
#include <clocale>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include "gui/main_window/main_window.h"
#include "gui/main_window/sheet_action.h"
#include "gui/sheet/construction_group.h"
#include "gui/sheet/sheet_window.h"
#include "tests/gui/gui_test_support.h"
#include "tests/gui/save_test_support.h"
#include "window/design_text.h"
#include "window/sheet_choice.h"
#include "window/sheet_text.h"

using namespace korvane;
using namespace korvane::testing;

class CommaLocaleTest : public QObject {
  Q_OBJECT

 private slots:
  void readsAndWritesPoints() {
    // No thread changes the locale once the test runs.
    // NOLINTNEXTLINE(concurrency-mt-unsafe)
    QVERIFY2(QString::fromLatin1(std::localeconv()->decimal_point) == ",",
             "the de_DE.UTF-8 locale is missing: run scripts/setup.sh");
    ScriptedPresenter presenter;
    Form1 form(presenter);
    form.show();
    TypeInputs(form, {"230.5", "12", "1,5", "50"});
    PressEnter(form);
    QVERIFY(presenter.shown.empty());
    QCOMPARE(ResultLabelWidget(form, 1)->text(), QStringLiteral("U1= 230.5 [V]"));
    QCOMPARE(ResultLabelWidget(form, 5)->text(), QStringLiteral("I2= 1 [A]"));
    QCOMPARE(ResultLabelWidget(form, 7)->text(), QStringLiteral("P2= 12 [VA]"));
    QVERIFY(ResultLabelWidget(form, 4)->text().startsWith("I1= 0."));
  }

  void theConstructionTakesACommaOrAPoint() {
    const ScratchSettings settings;
    ScriptedPresenter presenter;
    ScriptedChooser chooser;
    Form1 form(presenter, chooser);
    QVERIFY(ShowAndActivate(form));
    TypeInputs(form, kWorkedExample);
    PressEnter(form);
    form.Sheet().Action()->trigger();
    QTRY_VERIFY(form.Sheet().Window() != nullptr);
    SheetWindow* sheet = form.Sheet().Window();
    QVERIFY(QTest::qWaitForWindowExposed(sheet));
    QLineEdit* former = sheet->ConstructionPanel()->LengthBox(0);
    QCOMPARE(former->objectName(), QStringLiteral("former"));
    struct Typed {
      const char* text;
      double mm;
      const char* shown;
    };
    for (const Typed& typed : {Typed{"0,3", 0.3, "0.3"}, Typed{"1.25", 1.25, "1.25"}}) {
      const double mm = typed.mm;
      former->setFocus();
      former->selectAll();
      QTest::keyClicks(former, QString::fromLatin1(typed.text));
      QTest::keyClick(former, Qt::Key_Return);
      QCOMPARE(sheet->ConstructionPanel()->Value().former, mm);
      QCOMPARE(former->text(), QString::fromLatin1(typed.shown));
      Construction construction;
      construction.former = mm;
      QCOMPARE(sheet->TextView()->toPlainText(),
               QString::fromStdString(SheetText(DesignInputsOf(form.Record()),
                                                SheetFor(form.Record(), {}, construction))));
    }
    QVERIFY(presenter.shown.empty());
  }
};

QTEST_MAIN(CommaLocaleTest)
#include "comma_locale_test.moc"
