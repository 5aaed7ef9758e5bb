// The Construction group of the Winding Sheet window: reached by Tab and by
// its access keys, each value redraws the drawings and the text at once and
// is what Copy, Print and both saves take, Defaults puts every value back, an
// entry that is no length is refused and never used, and Enter in a box
// takes its value without pressing Print.
#include "gui/sheet/construction_group.h"

#include <memory>
#include <optional>
#include <string>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include "design/construction.h"
#include "gui/main_window/main_window.h"
#include "gui/main_window/sheet_action.h"
#include "gui/sheet/sheet_window.h"
#include "gui/widgets/flash_signals.h"
#include "tests/gui/gui_test_support.h"
#include "tests/gui/save_test_support.h"
#include "tests/gui/sheet_test_support.h"
#include "window/design_text.h"
#include "window/sheet_choice.h"
#include "window/sheet_drawing.h"
#include "window/sheet_svg.h"
#include "window/sheet_text.h"

using namespace korvane;
using namespace korvane::testing;

// QTest::addColumn and QFETCH carry values through Qt's metatype system, so the two types used as
// data columns are registered here. The macro has to stand outside every namespace and name the
// type in full.
Q_DECLARE_METATYPE(korvane::Construction)
Q_DECLARE_METATYPE(std::optional<double>)

namespace {

// The index in kConstructionLengths of the length of that key.
std::size_t IndexOf(std::string_view key) {
  // The index is the distance from the start of the array to the entry found, so the key has to be
  // one the array holds. LengthBox and Refused take the same index.
  return static_cast<std::size_t>(FindConstructionLength(key) - kConstructionLengths.data());
}

// Starts from the default construction and changes the one length the member pointer names:
// With(&Construction::wrap, 3) has wrap 3 and everything else as it opens. The pointer type admits
// double members only, so a split construction has to be built by hand.
Construction With(double Construction::*member, double mm) {
  Construction construction;
  construction.*member = mm;
  return construction;
}

// Spells out the values for the message of a failed QVERIFY2, where a bare comparison of two
// constructions would not say which value differs.
QString Describe(const Construction& c) {
  return QStringLiteral("former %1 margin %2 layer %3 winding %4 wrap %5 split %6")
      .arg(c.former)
      .arg(c.margin)
      .arg(c.layerInsulation)
      .arg(c.windingInsulation)
      .arg(c.wrap)
      .arg(c.split);
}

// The access key of a text: the letter after its ampersand, upper case.
QChar AccessKeyOf(const QString& text) {
  // A text without an ampersand, or with one as its last character, gives a null QChar, which
  // callers take as no access key. The upper case makes "&f" and "&F" count as the same key.
  const qsizetype at = text.indexOf(QLatin1Char('&'));
  return at >= 0 && at + 1 < text.size() ? text.at(at + 1).toUpper() : QChar();
}

}  // namespace

class ConstructionGroupTest : public QObject {
  Q_OBJECT

 private slots:
  // The settings folder comes before StartProgram, since the program reads its construction from
  // there.
  void init() {
    // The program's settings go into this test's own folder.
    config_ = std::make_unique<ScratchSettings>();
    QVERIFY(config_->IsValid());
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
    StartProgram();
  }
  void cleanup() {
    // The window goes first, while the settings folder it was opened on still exists. QTest calls
    // cleanup after a failed test too.
    form_.reset();
    folder_.reset();
    config_.reset();
  }

  // The sheet opens with the defaults the sheet states, every box showing
  // its value in the fewest digits.
  void theGroupOpensWithTheDefaults() {
    // OpenSheet can give a null pointer, and QFAIL returns from the test before it is used. The
    // same guard follows the opening of the sheet throughout.
    SheetWindow* sheet = OpenSheet();
    if (sheet == nullptr) QFAIL("the sheet window did not open");
    ConstructionGroup* group = sheet->ConstructionPanel();
    QCOMPARE(group->title(), QStringLiteral("Construction"));
    // The texts stand in the order of kConstructionLengths: former, margin, layer insulation,
    // winding insulation, wrap. A change of that order or of a default has to be made here as
    // well.
    const QStringList shown{"1", "0", "0.05", "0.15", "0.1"};
    for (std::size_t i = 0; i < kConstructionLengths.size(); ++i) {
      QCOMPARE(group->LengthBox(i)->text(), shown[int(i)]);
      QVERIFY(!group->Refused(i));
    }
    QVERIFY(!group->SplitBox()->isChecked());
    QVERIFY(!group->RefusalNote()->isVisible());
    QCOMPARE(group->Value(), Construction{});
    ExpectShown(*sheet, Construction{});
  }

  // Tab goes through the window as it reads: the lamination, the group row
  // by row, the drawings, the text, the buttons; and round again.
  void tabGoesThroughTheGroupInReadingOrder() {
    SheetWindow* sheet = OpenSheet();
    if (sheet == nullptr) QFAIL("the sheet window did not open");
    // The walk needs a known start, and the keyboard has to be with the sheet before the first Tab
    // is sent.
    QVERIFY(Focus(*sheet, *sheet->Chooser()));
    // These are object names, not visible texts. Lamination stands at both ends, so the sixteen
    // names take fifteen presses of Tab and the last press proves that the chain closes.
    const QStringList expected{"Lamination",        "former",    "margin", "layerInsulation",
                               "windingInsulation", "wrap",      "split",  "Defaults",
                               "DrawingsArea",      "SheetText", "Print",  "SavePdf",
                               "SaveSvg",           "Copy",      "Close",  "Lamination"};
    // The first entry is where the focus already is, so the loop starts at 1.
    QStringList visited{QApplication::focusWidget()->objectName()};
    for (int i = 1; i < expected.size(); ++i) {
      // The key goes to whatever holds the focus at that moment. A fixed receiver would send every
      // Tab from the same place and the walk would not move on.
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      visited << QApplication::focusWidget()->objectName();
    }
    // The whole walk is compared at once, so that a failure shows the first place where the order
    // departs from the expected one.
    QCOMPARE(visited, expected);
    // And back.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    // The walk ended on Lamination, so one step back has to cross the seam to Close, the last
    // stop.
    QCOMPARE(QApplication::focusWidget(), sheet->CloseButton());
  }

  // Each value has an access key of its own, and none is a key the window
  // has for something else.
  void everyValueHasAnAccessKeyOfItsOwn_data() {
    // Each row pairs the letter pressed with Alt and the object name of the widget that has to
    // hold the focus afterwards.
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("reached");
    QTest::newRow("Alt+F") << "F"
                           << "former";
    QTest::newRow("Alt+M") << "M"
                           << "margin";
    QTest::newRow("Alt+I") << "I"
                           << "layerInsulation";
    QTest::newRow("Alt+W") << "W"
                           << "windingInsulation";
    QTest::newRow("Alt+R") << "R"
                           << "wrap";
    QTest::newRow("Alt+B") << "B"
                           << "split";
  }
  void everyValueHasAnAccessKeyOfItsOwn() {
    QFETCH(QString, key);
    QFETCH(QString, reached);
    SheetWindow* sheet = OpenSheet();
    if (sheet == nullptr) QFAIL("the sheet window did not open");
    // The focus starts outside the group, on Print, so the access key itself has to move it. A key
    // that pressed the focused button instead would show up in the count of print requests below.
    QVERIFY(Focus(*sheet, *sheet->PrintButton()));
    // The key is sent to the window rather than to a box, since an access key has to work wherever
    // the focus is.
    QTest::keyClick(sheet, key.at(0).toLatin1(), Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget()->objectName(), reached);
    // For a length the key only moves the focus to the box, but for the check box it also toggles
    // it. The sheet's figures have to follow at once.
    if (reached == QLatin1String("split")) {
      QVERIFY(sheet->ConstructionPanel()->SplitBox()->isChecked());
      QVERIFY(sheet->Sheet().figures.construction.split);
    }
    QCOMPARE(printer_->asked, 0);
  }
  // Alt+E presses Defaults where the focus is.
  void defaultsHasAnAccessKey() {
    SheetWindow* sheet = OpenSheet();
    if (sheet == nullptr) QFAIL("the sheet window did not open");
    QVERIFY(Focus(*sheet, *sheet->ConstructionPanel()->LengthBox(IndexOf("wrap"))));
    // A wrap of 3 instead of 0.1 gives Defaults something to undo; the comparison below shows that
    // it was taken before Alt+E is pressed.
    TypeOver(QStringLiteral("3"));
    QCOMPARE(sheet->ConstructionPanel()->Value(), With(&Construction::wrap, 3));
    QTest::keyClick(sheet, Qt::Key_E, Qt::AltModifier);
    QCOMPARE(sheet->ConstructionPanel()->Value(), Construction{});
    ExpectShown(*sheet, Construction{});
    QCOMPARE(printer_->asked, 0);
  }
  void noTwoThingsShareAnAccessKey() {
    SheetWindow* sheet = OpenSheet();
    if (sheet == nullptr) QFAIL("the sheet window did not open");
    // Maps each access key found to the text that claimed it first, so that a clash can name both
    // texts.
    QMap<QChar, QString> owners;
    // QVERIFY2 returns from this lambda only. A clash marks the test as failed, and the remaining
    // texts are still looked at.
    const auto claim = [&owners](const QString& text) {
      const QChar key = AccessKeyOf(text);
      if (key.isNull()) return;
      QVERIFY2(!owners.contains(key),
               qPrintable(QStringLiteral("%1 and %2 share Alt+%3").arg(owners[key], text, key)));
      owners[key] = text;
    };
    // An ampersand in a QLabel makes an access key only when the label has a buddy to pass the
    // focus to, so other labels claim nothing.
    for (const QLabel* label : sheet->findChildren<QLabel*>()) {
      if (label->buddy() != nullptr) claim(label->text());
    }
    // QAbstractButton covers push buttons and check boxes alike, so Defaults, the split box and
    // the buttons of the window are searched together.
    for (const QAbstractButton* button : sheet->findChildren<QAbstractButton*>()) {
      claim(button->text());
    }
    // Without this the test could pass by finding nothing. A label that lost its buddy, for
    // example, would drop out of the search, and its letter would be missed here.
    for (const char* key : {"L", "P", "D", "S", "O", "F", "M", "I", "W", "R", "B", "E"}) {
      QVERIFY2(owners.contains(QChar::fromLatin1(key[0])), key);
    }
  }

  // Typed by keys, each value redraws the drawings and the text at once, and
  // Copy and Save SVG take the sheet it gives.
  void theSheetFollowsEachValue_data() {
    // Every row gives a value that differs from the default, because the test also demands that
    // the text changes. Layer insulation uses 0 for that: it is allowed, and the default is 0.05.
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Construction>("expected");
    QTest::newRow("former") << "F"
                            << "0.5" << With(&Construction::former, 0.5);
    QTest::newRow("margin") << "M"
                            << "1.5" << With(&Construction::margin, 1.5);
    QTest::newRow("layer insulation") << "I"
                                      << "0" << With(&Construction::layerInsulation, 0);
    QTest::newRow("winding insulation") << "W"
                                        << "0.3" << With(&Construction::windingInsulation, 0.3);
    QTest::newRow("wrap") << "R"
                          << "2" << With(&Construction::wrap, 2);
    Construction split;
    split.split = true;
    // The empty text means that nothing is typed: Alt+B alone ticks the box.
    QTest::newRow("split") << "B" << QString() << split;
  }
  void theSheetFollowsEachValue() {
    QFETCH(QString, key);
    QFETCH(QString, typed);
    QFETCH(Construction, expected);
    SheetWindow* sheet = OpenSheet();
    if (sheet == nullptr) QFAIL("the sheet window did not open");
    // Access keys work only in the active window, so the test waits until the sheet holds the
    // keyboard.
    QVERIFY(QTest::qWaitFor([sheet] { return HoldsTheKeyboard(*sheet); }));
    const QString before = sheet->TextView()->toPlainText();
    QTest::keyClick(sheet, key.at(0).toLatin1(), Qt::AltModifier);
    // No Enter and no Tab follow: the value has to count as soon as it is typed. The access key
    // has already put the focus in the box, which is where TypeOver types.
    if (!typed.isEmpty()) TypeOver(typed);
    QCOMPARE(sheet->ConstructionPanel()->Value(), expected);
    ExpectShown(*sheet, expected);
    // The expected text comes from the same functions the program uses, so a value those functions
    // ignored would still compare equal. This check catches that.
    QVERIFY(sheet->TextView()->toPlainText() != before);
    sheet->CopyButton()->click();
    QCOMPARE(QApplication::clipboard()->text(), ExpectedText("", expected));
    // The scripted dialog answers with this path, so it has to be set before the button is
    // clicked.
    chooser_->path = folder_->filePath("sheet.svg");
    sheet->SaveSvgButton()->click();
    // Compared byte for byte, so the saved file has to hold both the drawings and the text of the
    // construction just typed.
    QCOMPARE(Contents(chooser_->path), QByteArray::fromStdString(ExpectedSvg("", expected)));
    QVERIFY(presenter_->shown.empty());
  }

  // The figures of an independent model reach the window: every value 0 on
  // EI 54, and split with 1.5 mm margins on EI 66; what the window prints and
  // saves holds the sheet it shows.
  void theWorkedConstructionsReachWhatIsPrintedAndSaved_data() {
    QTest::addColumn<QString>("lamination");
    QTest::addColumn<QStringList>("lengths");  // former, margin, layer, winding, wrap
    QTest::addColumn<bool>("split");
    QTest::addColumn<int>("turnsPerLayer");
    QTest::addColumn<int>("layers");
    // The counts are written out here and not computed by the program. They are what pins the
    // arithmetic, since the other tests only compare the window with SheetFor.
    QTest::newRow("every value 0 on EI 54")
        << "EI 54" << QStringList{"0", "0", "0", "0", "0"} << false << 108 << 12;
    QTest::newRow("split, 1.5 mm margins on EI 66")
        << "EI 66" << QStringList{"1", "1.5", "0.05", "0.15", "0.1"} << true << 48 << 26;
  }
  void theWorkedConstructionsReachWhatIsPrintedAndSaved() {
    QFETCH(QString, lamination);
    QFETCH(QStringList, lengths);
    QFETCH(bool, split);
    QFETCH(int, turnsPerLayer);
    QFETCH(int, layers);
    SheetWindow* sheet = OpenSheet();
    if (sheet == nullptr) QFAIL("the sheet window did not open");
    sheet->Chooser()->setCurrentIndex(EntryOf(sheet->Chooser(), lamination));
    ConstructionGroup* group = sheet->ConstructionPanel();
    for (std::size_t i = 0; i < kConstructionLengths.size(); ++i) {
      // Every box is typed into, even where the row's value equals the default, so the row does
      // not depend on what the box opened with.
      QVERIFY(Focus(*sheet, *group->LengthBox(i)));
      TypeOver(lengths[int(i)]);
    }
    // The box opens unticked on fresh settings, so a single Space ticks it. The check that follows
    // covers the rows that leave it alone too.
    if (split) QTest::keyClick(group->SplitBox(), Qt::Key_Space);
    QCOMPARE(group->SplitBox()->isChecked(), split);
    const CoreFigures& core = sheet->Sheet().figures.cores.at(0);
    QCOMPARE(core.windings.at(0).turnsPerLayer, WholeCount(turnsPerLayer));
    QCOMPARE(core.windings.at(0).layers, WholeCount(layers));
    const std::string name = lamination.toStdString();
    // Here the construction is read back from the group, as the typed lengths are texts. The fixed
    // counts above have already tied it to the row.
    QCOMPARE(sheet->TextView()->toPlainText(), ExpectedText(name, group->Value()));
    chooser_->path = folder_->filePath("sheet.pdf");
    sheet->SavePdfButton()->click();
    printer_->path = folder_->filePath("printed.pdf");
    sheet->PrintButton()->click();
    QVERIFY(presenter_->shown.empty());
    for (const QString& pdf : {chooser_->path, printer_->path}) {
      // The external program pdftotext writes to its standard output when the target is "-".
      // simplified() turns line breaks and runs of blanks into single blanks.
      const QString text = RunProgram("pdftotext", {pdf, "-"}).simplified();
      QVERIFY(!text.isEmpty());
      // Looked up word by word, because the PDF's layout may space and break the lines differently
      // from the plain text. That shows every word is there, but not their order.
      for (const QString& word :
           sheet->Sheet().text.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts)) {
        QVERIFY2(text.contains(word), qPrintable(word + " not in " + pdf));
      }
    }
  }

  void defaultsPutsEveryValueBack() {
    SheetWindow* sheet = OpenSheet();
    if (sheet == nullptr) QFAIL("the sheet window did not open");
    ConstructionGroup* group = sheet->ConstructionPanel();
    for (std::size_t i = 0; i < kConstructionLengths.size(); ++i) {
      QVERIFY(Focus(*sheet, *group->LengthBox(i)));
      // 2.5 is the default of none of the lengths, so every box has something to be put back.
      TypeOver(QStringLiteral("2.5"));
    }
    QTest::keyClick(sheet, Qt::Key_B, Qt::AltModifier);
    QVERIFY(Focus(*sheet, *group->LengthBox(IndexOf("margin"))));
    // A refused box on top of changed values: the margin keeps its last good 2.5 while the box
    // reads "twelve", so Defaults has to mend the text and the refusal as well as the value.
    TypeOver(QStringLiteral("twelve"));
    QVERIFY(group->Refused(IndexOf("margin")));
    QVERIFY(group->Value() != Construction{});
    // Pressed while the focus is still in the refused box, so Defaults has to work without that
    // box being corrected first.
    QTest::keyClick(sheet, Qt::Key_E, Qt::AltModifier);
    QCOMPARE(group->Value(), Construction{});
    const QStringList shown{"1", "0", "0.05", "0.15", "0.1"};
    for (std::size_t i = 0; i < kConstructionLengths.size(); ++i) {
      QCOMPARE(group->LengthBox(i)->text(), shown[int(i)]);
      QVERIFY(!group->Refused(i));
      // The colour that marks a refusal has to go as well, back to the plain background of the
      // palette.
      QCOMPARE(BoxColour(group->LengthBox(i)), group->palette().color(QPalette::Base));
    }
    QVERIFY(!group->SplitBox()->isChecked());
    QVERIFY(!group->RefusalNote()->isVisible());
    ExpectShown(*sheet, Construction{});
  }

  // What a user may type, read alike in every locale.
  void readingALength_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<std::optional<double>>("read");
    // Named with its type, as the column holds std::optional<double> and a bare std::nullopt in
    // the row would be of another type.
    const std::optional<double> none;
    QTest::newRow("a point") << "0.05" << std::optional(0.05);
    QTest::newRow("a comma") << "0,05" << std::optional(0.05);
    QTest::newRow("blanks around") << " \t.5 " << std::optional(0.5);
    QTest::newRow("a whole number") << "2" << std::optional(2.0);
    QTest::newRow("a point at the end") << "5." << std::optional(5.0);
    QTest::newRow("an exponent") << "1e-1" << std::optional(0.1);
    // Both ends of the range belong to it: 0 and 10 are read, while -1 and 10.01 further down are
    // refused.
    QTest::newRow("the thinnest") << "0" << std::optional(0.0);
    QTest::newRow("minus zero is zero") << "-0" << std::optional(0.0);
    QTest::newRow("the thickest") << "10" << std::optional(10.0);
    QTest::newRow("the thickest with an exponent") << "1E1" << std::optional(10.0);
    QTest::newRow("empty") << "" << none;
    QTest::newRow("blanks") << "   " << none;
    QTest::newRow("words") << "twelve" << none;
    QTest::newRow("a unit") << "1 mm" << none;
    // A comma alone stands for the decimal point, so this text would hold two of them. It is
    // refused rather than guessed to be a thousand and a half.
    QTest::newRow("a point and a comma") << "1,000.5" << none;
    QTest::newRow("two points") << "1.2.3" << none;
    QTest::newRow("two commas") << "1,2,3" << none;
    QTest::newRow("a blank inside") << "1 5" << none;
    QTest::newRow("a plus") << "+1" << none;
    QTest::newRow("below 0") << "-1" << none;
    QTest::newRow("beyond 10") << "10.01" << none;
    // Largest finite doubles are near 1.8e308, so this overflows. It has to be refused and not be
    // cut down to the upper end.
    QTest::newRow("beyond a double") << "1e400" << none;
    // The C library's strtod accepts this text and the two below it as numbers, so a reader built
    // on it would need to turn them away itself.
    QTest::newRow("infinity") << "inf" << none;
    QTest::newRow("not a number") << "nan" << none;
    QTest::newRow("hexadecimal") << "0x1" << none;
  }
  void readingALength() {
    QFETCH(QString, typed);
    QFETCH(std::optional<double>, read);
    const std::optional<double> got = ReadConstructionLength(typed.toStdString());
    // Compared first, as a mismatch returns from the test here and the dereferences below are
    // reached only when both hold a value.
    QCOMPARE(got.has_value(), read.has_value());
    if (read) {
      QCOMPARE(*got, *read);
      // Minus zero compares equal to zero, so the comparison above cannot tell them apart. Only
      // the sign bit shows that "-0" came back as plain 0.
      QVERIFY(!std::signbit(*got));
    }
  }

  // A box that holds no length is refused where it is seen and heard, and
  // the sheet keeps the last good value; once corrected, the refusal goes.
  void aBoxThatHoldsNoLengthIsRefusedAndNeverUsed_data() {
    // Some rows pass through good lengths while being typed: "-0.5" is "-0" for a moment, and
    // "1,5.0" is "1,5". Neither may remain as the value kept.
    QTest::addColumn<QString>("typed");
    QTest::newRow("words") << "twelve";
    QTest::newRow("empty") << "";
    QTest::newRow("below 0") << "-0.5";
    QTest::newRow("beyond 10") << "11";
    QTest::newRow("not a number") << "nan";
    QTest::newRow("a point and a comma") << "1,5.0";
  }
  void aBoxThatHoldsNoLengthIsRefusedAndNeverUsed() {
    QFETCH(QString, typed);
    SheetWindow* sheet = OpenSheet();
    if (sheet == nullptr) QFAIL("the sheet window did not open");
    ConstructionGroup* group = sheet->ConstructionPanel();
    const std::size_t former = IndexOf("former");
    QLineEdit* box = group->LengthBox(former);
    QVERIFY(Focus(*sheet, *box));
    // 2 and not the default 1, so that keeping the last good value can be told from falling back
    // to the default. Return settles it.
    TypeOver(QStringLiteral("2"));
    QTest::keyClick(box, Qt::Key_Return);
    const Construction good = With(&Construction::former, 2);
    QCOMPARE(group->Value(), good);
    // Taken while the box holds a good value, as the colour to compare with once it is refused and
    // again once it is mended.
    const QColor base = BoxColour(box);

    // On the way to what is typed, "1" of "11", say, is shown; not after.
    TypeOver(typed);
    QTest::keyClick(box, Qt::Key_Tab);  // and on
    QCOMPARE(box->text(), typed);       // left as typed, for the user to mend
    QVERIFY(group->Refused(former));
    QVERIFY(BoxColour(box) != base);
    QVERIFY(group->RefusalNote()->isVisible());
    // The note names the length, the range and the value still in use.
    const QString said = QStringLiteral("Former: no length from 0 to 10 mm; the sheet keeps 2 mm.");
    QCOMPARE(group->RefusalNote()->text(), said);
    // The same words go to the accessible description, which is what a screen reader reads out for
    // the box.
    QCOMPARE(box->accessibleDescription(), said);
    QCOMPARE(group->Value(), good);
    ExpectShown(*sheet, good);

    QVERIFY(Focus(*sheet, *box));
    // Typing a good value is enough to lift the refusal; no Enter or Tab is sent before the
    // checks.
    TypeOver(QStringLiteral("3"));
    QVERIFY(!group->Refused(former));
    QCOMPARE(BoxColour(box), base);
    QVERIFY(!group->RefusalNote()->isVisible());
    ExpectShown(*sheet, With(&Construction::former, 3));
  }

  // Enter takes what the box holds, shows it as read, and prints nothing.
  void enterInABoxTakesItsValueAndPressesNothing() {
    SheetWindow* sheet = OpenSheet();
    if (sheet == nullptr) QFAIL("the sheet window did not open");
    QLineEdit* box = sheet->ConstructionPanel()->LengthBox(IndexOf("wrap"));
    QVERIFY(Focus(*sheet, *box));
    // A leading blank and a comma, so that the text has to change when it is shown as read: "
    // 0,25" becomes "0.25".
    TypeOver(QStringLiteral(" 0,25"));
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(box->text(), QStringLiteral("0.25"));
    // Enter neither moves the focus nor reaches a button of the window: no print, no file dialog,
    // and the sheet still open.
    QCOMPARE(QApplication::focusWidget(), box);
    QCOMPARE(printer_->asked, 0);
    QVERIFY(chooser_->asked.empty());
    QVERIFY(sheet->isVisible());
    ExpectShown(*sheet, With(&Construction::wrap, 0.25));
  }

  // Where the text was scrolled to, it stays while the construction changes.
  void aNewValueKeepsTheTextWhereItWasScrolled() {
    SheetWindow* sheet = OpenSheet();
    if (sheet == nullptr) QFAIL("the sheet window did not open");
    QScrollBar* bar = sheet->TextView()->verticalScrollBar();
    // With nothing to scroll, the position would be 0 before and after and the test would prove
    // nothing.
    if (bar->maximum() == 0) QSKIP("the whole text fits");
    // Half-way down, so that a jump to the top or to the end would both be noticed.
    bar->setValue(bar->maximum() / 2);
    const int scrolled = bar->value();
    QVERIFY(Focus(*sheet, *sheet->ConstructionPanel()->LengthBox(IndexOf("former"))));
    TypeOver(QStringLiteral("1.5"));
    QCOMPARE(bar->value(), scrolled);
    // The contrast: another lamination is a new sheet to read, so its text starts at the top.
    sheet->Chooser()->setCurrentIndex(EntryOf(sheet->Chooser(), QStringLiteral("EI 66")));
    QCOMPARE(bar->value(), 0);
  }

  // What the group keeps is there again after the program has been
  // started anew; a refused box is not, and a value shown but not yet
  // settled is, as the window closes.
  void theConstructionIsRememberedAcrossARestart() {
    // Leaves the group in mixed states before closing: former settled by Return, split ticked,
    // wrap refused, and margin typed but not settled. Each has to come back, or not, by its own
    // rule.
    SheetWindow* sheet = OpenSheet();
    if (sheet == nullptr) QFAIL("the sheet window did not open");
    ConstructionGroup* group = sheet->ConstructionPanel();
    QVERIFY(Focus(*sheet, *group->LengthBox(IndexOf("former"))));
    TypeOver(QStringLiteral("2,5"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClick(sheet, Qt::Key_B, Qt::AltModifier);
    QVERIFY(Focus(*sheet, *group->LengthBox(IndexOf("wrap"))));
    TypeOver(QStringLiteral("thick"));
    QVERIFY(Focus(*sheet, *group->LengthBox(IndexOf("margin"))));
    TypeOver(QStringLiteral("0.75"));
    // Escape closes the sheet while the cursor is still in the margin box, so closing itself has
    // to keep the 0.75.
    QTest::keyClick(sheet, Qt::Key_Escape);
    // The window may go only once events have been handled, so this runs the event loop until it
    // is gone.
    QTRY_VERIFY(form_->Sheet().Window() == nullptr);
    // The old window has to go before StartProgram replaces the presenter and the choosers it was
    // opened with. The settings folder stays, which is how the second start finds the values.
    form_.reset();

    StartProgram();
    sheet = OpenSheet();
    if (sheet == nullptr) QFAIL("the sheet window did not open again");
    group = sheet->ConstructionPanel();
    // wrap is left at its default of 0.1, as "thick" was never taken.
    Construction expected;
    expected.former = 2.5;
    expected.margin = 0.75;
    expected.split = true;
    QVERIFY2(group->Value() == expected, qPrintable(Describe(group->Value())));
    QCOMPARE(group->LengthBox(IndexOf("former"))->text(), QStringLiteral("2.5"));
    QCOMPARE(group->LengthBox(IndexOf("wrap"))->text(), QStringLiteral("0.1"));
    QVERIFY(!group->Refused(IndexOf("wrap")));
    QVERIFY(group->SplitBox()->isChecked());
    ExpectShown(*sheet, expected);
    const QByteArray file = Contents(SettingsFile());
    // Checked in the file itself: the 2,5 typed with a comma is stored with a point, whatever was
    // in the box.
    for (const char* line : {"[Construction]\n", "former=2.5\n", "margin=0.75\n", "split=true\n"}) {
      QVERIFY2(file.contains(line), file.constData());
    }
  }

  // Whatever the file holds, a value that is no length from 0 to 10 mm (or
  // no flag) is the default and the others hold; opening and closing the
  // sheet writes nothing, and a change writes the construction, every other
  // line kept.
  void badSettingsGiveTheDefaultsAndHarmNothing_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<Construction>("read");
    QTest::addColumn<QByteArray>("kept");  // a line a change leaves as it is
    // Each of the six lines is bad in its own way: a word, below 0, not a number, beyond a double,
    // beyond 10, and a flag that is neither true nor false.
    QTest::newRow("no lengths, no flag")
        << QByteArray(
               "[Construction]\nformer=abc\nmargin=-1\nlayerInsulation=nan\n"
               "windingInsulation=1e400\nwrap=10.5\nsplit=maybe\n")
        << Construction{} << QByteArray("[Construction]\n");
    Construction some;
    some.former = 2;
    some.split = true;
    // One bad line must not spoil its neighbours: former and split are taken, while the
    // hexadecimal margin and the empty wrap give their defaults.
    QTest::newRow("some good, some bad")
        << QByteArray("[Construction]\nformer=2\nmargin=0x1\nsplit=true\nwrap=\n") << some
        << QByteArray("[Construction]\n");
    // The key has the right name but the wrong section, so former stays at 1. The foreign section
    // has to survive a change untouched.
    QTest::newRow("in another section") << QByteArray("[Elsewhere]\nformer=3\n") << Construction{}
                                        << QByteArray("[Elsewhere]\nformer=3\n");
    // A header without its closing bracket opens no section, and a key without "=" sets nothing.
    // The first line, not even valid UTF-8, has to be kept byte for byte.
    QTest::newRow("lines that are no settings")
        << QByteArray("\xff\xfe garbage\n[Construction\nformer\n") << Construction{}
        << QByteArray("\xff\xfe garbage\n");
  }
  void badSettingsGiveTheDefaultsAndHarmNothing() {
    QFETCH(QByteArray, file);
    QFETCH(Construction, read);
    QFETCH(QByteArray, kept);
    // init has already started a program, so it is ended before the file is put in place, and the
    // next start reads it.
    form_.reset();
    QVERIFY(QDir().mkpath(QFileInfo(SettingsFile()).path()));
    QVERIFY(WriteFile(SettingsFile(), file));
    StartProgram();
    SheetWindow* sheet = OpenSheet();
    if (sheet == nullptr) QFAIL("the sheet window did not open");
    QVERIFY2(sheet->ConstructionPanel()->Value() == read,
             qPrintable(Describe(sheet->ConstructionPanel()->Value())));
    ExpectShown(*sheet, read);
    sheet->close();
    QTRY_VERIFY(form_->Sheet().Window() == nullptr);
    // The whole file is compared, so tidying up bad lines on opening or closing would fail here.
    QCOMPARE(Contents(SettingsFile()), file);

    sheet = OpenSheet();
    if (sheet == nullptr) QFAIL("the sheet window did not open again");
    QVERIFY(Focus(*sheet, *sheet->ConstructionPanel()->LengthBox(IndexOf("wrap"))));
    TypeOver(QStringLiteral("0.2"));
    // Return settles the value, and the file is read right after it, so the write has to have
    // happened by then.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    const QByteArray written = Contents(SettingsFile());
    QVERIFY2(written.contains("wrap=0.2\n") && written.contains(kept), written.constData());
  }

  // A settings file that cannot be read gives the defaults, and stays as it
  // is after a change.
  void anUnreadableSettingsFileGivesTheDefaultsAndStays() {
    form_.reset();
    // A folder cannot be read as a file even by root, so the test works whatever user runs it.
    QVERIFY(QDir().mkpath(SettingsFile()));  // a folder in its place
    StartProgram();
    SheetWindow* sheet = OpenSheet();
    if (sheet == nullptr) QFAIL("the sheet window did not open");
    QCOMPARE(sheet->ConstructionPanel()->Value(), Construction{});
    QVERIFY(Focus(*sheet, *sheet->ConstructionPanel()->LengthBox(IndexOf("former"))));
    TypeOver(QStringLiteral("2"));
    // Has to stand before the key that causes the warning. It hides the message, and also fails
    // the test if the message does not come.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot read .*korvane.conf"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The sheet takes the new value even though it could not be stored.
    ExpectShown(*sheet, With(&Construction::former, 2));
    QVERIFY(QFileInfo(SettingsFile()).isDir());
    QCOMPARE(QDir(SettingsFile()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             QStringList());
  }

 private:
  QString SettingsFile() const { return config_->FilePath(QStringLiteral("korvane/korvane.conf")); }

  // Stands for one run of the program, and may be called again after form_ has been reset. The
  // presenter and choosers are made before the window that is given them, and a worked design is
  // calculated so that there is something to open a sheet for. QVERIFY returns from this helper
  // only, not from the test.
  void StartProgram() {
    presenter_ = std::make_unique<ScriptedPresenter>();
    chooser_ = std::make_unique<ScriptedChooser>();
    printer_ = std::make_unique<FilePrinterChooser>();
    form_ = OpenScriptedWindow(*presenter_, *chooser_, printer_.get());
    QVERIFY(form_ != nullptr);
    TypeInputs(*form_, kWorkedExample);
    PressEnter(*form_);
  }

  // Returns the window instead of checking it, since QFAIL holds a plain return and fits only
  // functions that return void.
  SheetWindow* OpenSheet() {
    form_->Sheet().Action()->trigger();
    return OpenedSheet(*form_);
  }

  // The focus on widget, the sheet holding the keyboard.
  static bool Focus(SheetWindow& sheet, QWidget& widget) {
    // Window activation is asynchronous, so this tries again while events are handled. The result
    // goes back as a bool, so that a QVERIFY in the test ends the test itself.
    return QTest::qWaitFor([&] { return TakesTheFocus(sheet, widget); });
  }

  // Types over what the focused box holds, as a user does.
  static void TypeOver(const QString& text) {
    // The old text is deleted first, so that an empty text leaves the box empty. The new one
    // arrives key by key, which makes the group see every intermediate text, such as "1" on the
    // way to "1.5".
    QWidget* box = QApplication::focusWidget();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
  }

  // Computes the text from the window's current record, past the group and the sheet window, so it
  // shows whether the two carried the construction through unchanged.
  QString ExpectedText(const std::string& lamination, const Construction& construction) const {
    const DesignRecord& shown = form_->Record();
    return QString::fromStdString(
        SheetText(DesignInputsOf(shown), SheetFor(shown, lamination, construction)));
  }
  std::string ExpectedSvg(const std::string& lamination, const Construction& construction) const {
    const SheetFigures sheet = SheetFor(form_->Record(), lamination, construction);
    return SheetSvg(SheetDrawings(sheet), SheetText(DesignInputsOf(form_->Record()), sheet));
  }

  // The window shows the proposals' sheet built so: its figures, drawings and text.
  void ExpectShown(const SheetWindow& sheet, const Construction& construction) {
    // A failed check returns from this helper, not from the calling test. The test is still marked
    // as failed but runs on.
    QVERIFY2(sheet.Sheet().figures.construction == construction,
             qPrintable(Describe(sheet.Sheet().figures.construction)));
    QCOMPARE(sheet.TextView()->toPlainText(), ExpectedText("", construction));
    QCOMPARE(sheet.Sheet().text, ExpectedText("", construction));
    // Drawings are compared through the SVG they give, so any difference that reaches the file
    // counts.
    QCOMPARE(SheetSvg(sheet.Sheet().drawings, sheet.Sheet().text.toStdString()),
             ExpectedSvg("", construction));
  }

  // Members are destroyed in reverse order, so form_, declared last, goes before the objects it
  // was opened with. Keep it last.
  std::unique_ptr<ScratchSettings> config_;
  std::unique_ptr<QTemporaryDir> folder_;
  std::unique_ptr<ScriptedPresenter> presenter_;
  std::unique_ptr<ScriptedChooser> chooser_;
  std::unique_ptr<FilePrinterChooser> printer_;
  std::unique_ptr<Form1> form_;
};

// Defines a main that makes the QApplication and runs the private slots. As the class with
// Q_OBJECT lives in this source file, its moc output has to be included below.
QTEST_MAIN(ConstructionGroupTest)
#include "construction_group_test.moc"
