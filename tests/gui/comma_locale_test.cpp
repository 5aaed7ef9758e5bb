// The window under a locale whose decimal separator is a comma: Qt has set
// the process locale from the environment, and still "1,5" reads as 1 and
// the panel writes a point.
#include <clocale>

#include <QLabel>
#include <QTest>

#include "gui/main_window/main_window.h"
#include "tests/gui/gui_test_support.h"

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
};

QTEST_MAIN(CommaLocaleTest)
#include "comma_locale_test.moc"
