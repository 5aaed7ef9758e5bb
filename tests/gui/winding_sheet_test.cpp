// Winding Sheet... (Ctrl+P): the sheet window of the design the results panel
// shows, its PDF, its printout on a file printer and its SVG, as other
// programs read them (pdfinfo, pdftotext, pdftoppm, rsvg-convert).
#include <memory>
#include <optional>
#include <string_view>

#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPageSize>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>

#include "design/design_tables.h"
#include "gui/files/file_chooser.h"
#include "gui/main_window/main_window.h"
#include "gui/main_window/sheet_action.h"
#include "gui/sheet/printer_chooser.h"
#include "gui/sheet/sheet_painter.h"
#include "gui/sheet/sheet_window.h"
#include "gui/widgets/colours.h"
#include "gui/widgets/focus_ring.h"
#include "tests/gui/gui_test_support.h"
#include "tests/gui/save_test_support.h"
#include "tests/gui/sheet_test_support.h"
#include "window/sheet_choice.h"
#include "window/sheet_drawing.h"
#include "window/sheet_text.h"

using namespace korvane;
using namespace korvane::testing;

namespace {

// Computes the design in a session of its own, apart from the form under test. A window that kept
// an old design or mixed up its boxes therefore differs from the text returned here.
QString ExpectedSheetText(const BoxTexts& texts) {
  DesignSession session;
  session.Calculate(texts[0], texts[1], texts[2], texts[3]);
  return QString::fromStdString(
      SheetText(DesignInputsOf(session.record), WindingSheetFigures(session.record)));
}

// The sheet of the same windings on one lamination.
QString ExpectedSheetText(const BoxTexts& texts, std::string_view lamination) {
  DesignSession session;
  session.Calculate(texts[0], texts[1], texts[2], texts[3]);
  const std::optional<CoreFigures> core = CoreFiguresFor(session.record, lamination);
  if (!core) return QStringLiteral("(no lamination %1)").arg(QLatin1String(lamination));
  return QString::fromStdString(
      SheetText(DesignInputsOf(session.record), SheetFigures{{*core}, {}}));
}

// The smallest size of printed text, points, and the height of a line of
// DejaVu's letters, ascent to descent, to the em.
constexpr double kSmallestTextPoints = 7;
constexpr double kFontBoxPerEm = 1.1;

// 2070 VA needs 37.05 cm2 of window: no lamination of either table has it.
const BoxTexts kNoneFits{"230", "115", "18", "60"};

// Each channel is compared by itself and alpha is ignored. With the default tolerance an ink with
// red 200 accepts 188 to 212, which leaves room for the rounding and smoothing of a renderer; thin
// lines need a wider tolerance from the caller.
bool Near(QRgb pixel, InkColour ink, int tolerance = 12) {
  return std::abs(qRed(pixel) - ink.red) <= tolerance &&
         std::abs(qGreen(pixel) - ink.green) <= tolerance &&
         std::abs(qBlue(pixel) - ink.blue) <= tolerance;
}

// One pixel is enough, so the tolerance is tighter than Near's default: over a whole picture, a
// blend of two other colours could otherwise pass for the ink. A null image has no pixels and
// gives false, which also makes a failed rendering fail the test.
bool ImageHolds(const QImage& image, InkColour ink) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (Near(image.pixel(x, y), ink, 4)) return true;
    }
  }
  return false;
}

}  // namespace

class WindingSheetTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    // The program's settings go into this test's own folder.
    config_ = std::make_unique<ScratchSettings>();
    QVERIFY(config_->IsValid());
    presenter_ = std::make_unique<ScriptedPresenter>();
    chooser_ = std::make_unique<ScriptedChooser>();
    printer_ = std::make_unique<FilePrinterChooser>();
    form_ = OpenScriptedWindow(*presenter_, *chooser_, printer_.get());
    QVERIFY(form_ != nullptr);
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
  }
  void cleanup() {
    form_.reset();
    folder_.reset();
    config_.reset();
    printer_.reset();
    chooser_.reset();
    presenter_.reset();
  }

  void ctrlPOpensTheSheetOfTheWorkedExample() {
    Calculate(kWorkedExample);
    // The key goes to the input box that has the focus, not to the form, so this also shows that
    // the shortcut works while the user is typing.
    QTest::keyClick(form_->focusWidget(), Qt::Key_P, Qt::ControlModifier);
    SheetWindow* sheet = OpenSheet();
    if (sheet == nullptr) QFAIL("the sheet window did not open");
    QCOMPARE(sheet->windowTitle(), QStringLiteral("Winding Sheet"));
    QCOMPARE(sheet->TextView()->toPlainText(), ExpectedSheetText(kWorkedExample));
    QVERIFY(sheet->TextView()->isReadOnly());
    QVERIFY(sheet->TextView()->textInteractionFlags() & Qt::TextSelectableByMouse);
    QVERIFY(sheet->PrintButton()->isDefault());
    // The ampersand marks the shortcut letter. It is taken out here, so the captions are fixed but
    // the choice of letter is not.
    QCOMPARE(sheet->PrintButton()->text().remove('&'), QStringLiteral("Print..."));
    QCOMPARE(sheet->SavePdfButton()->text().remove('&'), QStringLiteral("Save PDF..."));
    QCOMPARE(sheet->SaveSvgButton()->text().remove('&'), QStringLiteral("Save SVG..."));
    QCOMPARE(sheet->CopyButton()->text().remove('&'), QStringLiteral("Copy"));
    QCOMPARE(sheet->CloseButton()->text(), QStringLiteral("Close"));
    // The worked example has two proposals, one from each table, and each has its own drawing.
    QCOMPARE(sheet->Sheet().drawings.size(), std::size_t{2});
    QVERIFY(sheet->DrawingsView()->accessibleDescription().contains(QStringLiteral("EI 54")));
    QVERIFY(sheet->DrawingsView()->accessibleDescription().contains(QStringLiteral("M 42")));
    QVERIFY(sheet->DrawingsView()->width() > 0);
    // A second Ctrl+P opens no second window.
    form_->Sheet().Action()->trigger();
    // The search goes through the form's whole object tree and counts hidden windows too, so a
    // second sheet that was made but never shown would be found.
    QCOMPARE(form_->findChildren<SheetWindow*>().size(), 1);
  }

  // A screen reader reaches every part of the window by its accessible tree.
  void everythingTheSheetShowsIsAccessible() {
    Calculate(kWorkedExample);
    form_->Sheet().Action()->trigger();
    SheetWindow* sheet = OpenSheet();
    if (sheet == nullptr) QFAIL("the sheet window did not open");
    QStringList said;
    Collect(QAccessible::queryAccessibleInterface(sheet), said);
    const QString all = said.join('\n');
    QVERIFY(all.contains(QStringLiteral("Winding Sheet")));
    for (const char* button : {"Print...", "Save PDF...", "Save SVG...", "Copy", "Close"}) {
      QVERIFY2(said.contains(QString::fromLatin1(button)), button);
    }
    for (const char* label :
         {"EI 54", "M 42", "a 18", "e 27", "g 9", "54 mm", "45 mm", "stack b 40.07 mm, b/a 2.226",
          "primary, 1230 turns, h1 3.849 mm", "Scale 1:1"}) {
      QVERIFY2(all.contains(QString::fromLatin1(label)), label);
    }
    // Every label of the drawings, whatever its words.
    for (const Drawing& drawing : sheet->Sheet().drawings) {
      for (const DrawnText& text : drawing.texts) {
        const QString label = QString::fromStdString(std::string(text.text.View()));
        QVERIFY2(all.contains(label), qPrintable(label));
      }
      const DrawnText scale = ScaleCaption(drawing, drawing.denominator);
      QVERIFY(all.contains(QString::fromStdString(std::string(scale.text.View()))));
    }
    QVERIFY2(said.contains(ExpectedSheetText(kWorkedExample)), qPrintable(all));
  }

  void escapeClosesTheSheetAndTypingGoesBackToTheMainWindow() {
    Calculate(kWorkedExample);
    // Remembered before the sheet opens, to check later that typing returns to this same box.
    QLineEdit* focused = qobject_cast<QLineEdit*>(form_->focusWidget());
    QVERIFY(focused != nullptr);
    form_->Sheet().Action()->trigger();
    SheetWindow* sheet = OpenSheet();
    if (sheet == nullptr) QFAIL("the sheet window did not open");
    QTest::keyClick(sheet, Qt::Key_Escape);
    // Closing may finish only after the event loop has run, so the test waits for the main window
    // to let go of the sheet.
    QTRY_VERIFY(form_->Sheet().Window() == nullptr);
    QVERIFY(form_->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), form_.get());
    const QString before = focused->text();
    // Sent to whatever has the focus now, not to the remembered box. Had the focus gone elsewhere,
    // the 7 would land there and the next comparison would fail.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7"));
    QCOMPARE(focused->text(), before + QStringLiteral("7"));
    QVERIFY(presenter_->shown.empty());  // Escape closed the sheet; it asked nothing
  }

  void theChooserListsProposedThenEveryLaminationWithItsAreaFill() {
    Calculate(kWorkedExample);
    SheetWindow* sheet = OpenSheetByItem();
    if (sheet == nullptr) QFAIL("the sheet window did not open");
    const QComboBox* chooser = sheet->Chooser();
    // One entry more than there are laminations: Proposed takes index 0, so the lamination at
    // position i of the names is entry i + 1, and the last entry has the index
    // kLaminationNames.size().
    QCOMPARE(chooser->count(), int(kLaminationNames.size()) + 1);
    QCOMPARE(chooser->itemText(0), QStringLiteral("Proposed"));
    QCOMPARE(chooser->currentIndex(), 0);
    QCOMPARE(chooser->itemText(1), QStringLiteral("EI 30 (area fill 2.5946)"));
    QCOMPARE(chooser->itemText(7), QStringLiteral("EI 66 (area fill 0.5361)"));
    QCOMPARE(chooser->itemText(int(kLaminationNames.size())),
             QStringLiteral("M 102 a,b (area fill 0.1683)"));
    auto* label = sheet->findChild<QLabel*>(QStringLiteral("LaminationLabel"));
    QVERIFY(label != nullptr);
    QCOMPARE(label->text(), QStringLiteral("&Lamination:"));
    // The buddy is what makes the label's Alt+L move the focus to the chooser.
    QCOMPARE(label->buddy(), chooser);
    // A screen reader names the chooser by the label that labels it.
    QAccessibleInterface* said = QAccessible::queryAccessibleInterface(sheet->Chooser());
    QVERIFY(said != nullptr);
    QStringList labelledBy;
    // The relation is asked from the chooser's side and gives the objects that label it, each
    // paired with the kind of relation.
    for (const auto& [other, relation] : said->relations(QAccessible::Label)) {
      labelledBy << other->text(QAccessible::Name);
    }
    // Exactly one label, and named without the ampersand that its text has.
    QCOMPARE(labelledBy, QStringList{QStringLiteral("Lamination:")});
  }

  // Alt+L reaches the chooser and the arrow keys go through the laminations:
  // each one redraws the drawing and the text at once.
  void choosingByKeysRedrawsTheDrawingAndTheText() {
    Calculate(kWorkedExample);
    SheetWindow* sheet = OpenSheetByItem();
    if (sheet == nullptr) QFAIL("the sheet window did not open");
    // Until the sheet is the active window, Alt+L would not move the focus, so the keyboard is
    // asked for again until the sheet has it.
    QTRY_VERIFY(HoldsTheKeyboard(*sheet));
    QTest::keyClick(sheet, Qt::Key_L, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), sheet->Chooser());
    // The window opens on entry 0, so the entry's index is also the number of presses: EI 66 is
    // entry 7 and takes seven. Entries passed on the way are chosen and redrawn as well, and what
    // the last press leaves is what gets checked.
    for (int i = 0; i < EntryOf(sheet->Chooser(), QStringLiteral("EI 66")); ++i) {
      QTest::keyClick(sheet->Chooser(), Qt::Key_Down);
    }
    ExpectShown(*sheet, kWorkedExample, "EI 66");
    // Home goes to entry 0, which must bring back both proposals after a single lamination was
    // shown.
    QTest::keyClick(sheet->Chooser(), Qt::Key_Home);
    QCOMPARE(sheet->TextView()->toPlainText(), ExpectedSheetText(kWorkedExample));
    QCOMPARE(sheet->Sheet().drawings.size(), std::size_t{2});
    QCOMPARE(sheet->DrawingsArea()->accessibleName(), QStringLiteral("Drawings of EI 54 and M 42"));
  }

  void choosingByMouseRedrawsTheDrawingAndTheText() {
    Calculate(kWorkedExample);
    SheetWindow* sheet = OpenSheetByItem();
    if (sheet == nullptr) QFAIL("the sheet window did not open");
    QComboBox* chooser = sheet->Chooser();
    QTest::mouseClick(chooser, Qt::LeftButton);
    QAbstractItemView* list = chooser->view();
    QTRY_VERIFY(list->isVisible());
    const QModelIndex entry = chooser->model()->index(EntryOf(chooser, "M 102 a,b"), 0);
    // The entry is the last of the list and may lie below its visible part. Without scrolling, its
    // rectangle could be outside the viewport and the click would miss it.
    list->scrollTo(entry);
    QVERIFY(QTest::qWaitForWindowExposed(list->window()));
    // On a loaded machine a click right after the list opened can go
    // unheeded (the list still settling, or the click taken for the end of
    // the press that opened it); a user clicks again then.
    const auto clickTheEntry = [&] {
      // Worked out anew for each try, since the list may still have been moving or resizing at the
      // one before.
      const QPoint onEntry = list->visualRect(entry).center();
      QTest::mouseMove(list->viewport(), onEntry);
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, onEntry);
      return !list->isVisible();
    };
    // The condition is evaluated again and again until it holds. Asking first whether the list is
    // closed keeps a further click from being sent once a choice has been made.
    QTRY_VERIFY(!list->isVisible() || clickTheEntry());
    ExpectShown(*sheet, kWorkedExample, "M 102 a,b");
  }

  // Copy, Print and both saves take the lamination shown.
  void whatIsShownIsWhatIsCopiedPrintedAndSaved() {
    Calculate(kWorkedExample);
    SheetWindow* sheet = OpenSheetByItem();
    if (sheet == nullptr) QFAIL("the sheet window did not open");
    sheet->Chooser()->setCurrentIndex(EntryOf(sheet->Chooser(), "EI 66"));
    sheet->CopyButton()->click();
    QCOMPARE(QApplication::clipboard()->text(), ExpectedSheetText(kWorkedExample, "EI 66"));
    chooser_->path = folder_->filePath("ei66.pdf");
    sheet->SavePdfButton()->click();
    const QStringList ei66{"EI 66", "area fill 0.5361", "1230 turns"};
    ExpectPdf(chooser_->path, QStringLiteral("A4"), ei66);
    ExpectNotInPdf(chooser_->path, {"EI 54", "M 42"});
    printer_->path = folder_->filePath("printed.pdf");
    sheet->PrintButton()->click();
    ExpectPdf(printer_->path, QStringLiteral("A4"), ei66);
    chooser_->path = folder_->filePath("ei66.svg");
    sheet->SaveSvgButton()->click();
    const QByteArray svg = Contents(chooser_->path);
    QVERIFY(svg.contains(">EI 66<"));
    QVERIFY(!svg.contains(">EI 54<") && !svg.contains(">M 42<"));
    QVERIFY(presenter_->shown.empty());
  }

  // Every save dialog starts in the folder saved into last, whatever was
  // saved there: a design, its sheet and its drawing are kept together.
  void everySaveStartsWhereTheLastSaveWent() {
    Calculate(kWorkedExample);
    SheetWindow* sheet = OpenSheetByItem();
    if (sheet == nullptr) QFAIL("the sheet window did not open");
    chooser_->path = folder_->filePath("sheet.pdf");
    sheet->SavePdfButton()->click();
    chooser_->path.clear();
    sheet->SaveSvgButton()->click();
    sheet->PrintButton()->click();
    sheet->close();
    QTRY_VERIFY(form_->Sheet().Window() == nullptr);
    QTest::keyClick(form_->focusWidget(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(chooser_->asked.size(), std::size_t{3});
    QCOMPARE(chooser_->asked[1].second, folder_->filePath("korvane-230V-12V-2A-50Hz-EI54-M42.svg"));
    QCOMPARE(printer_->offered, folder_->filePath("korvane-230V-12V-2A-50Hz-EI54-M42.pdf"));
    QCOMPARE(chooser_->asked[2].second, folder_->filePath("design.txt"));
    QVERIFY(presenter_->shown.empty());
  }

  // Save PDF, Save SVG and Print to File offer a file named after the design
  // and the laminations shown, in the user's home folder before anything
  // was saved.
  void theFilesOfferedNameTheDesign_data() {
    QTest::addColumn<BoxTexts>("inputs");
    QTest::addColumn<QString>("lamination");  // empty: the proposals
    QTest::addColumn<QString>("stem");
    QTest::newRow("the proposals")
        << kWorkedExample << QString() << "korvane-230V-12V-2A-50Hz-EI54-M42";
    QTest::newRow("EI 66") << kWorkedExample << "EI 66"
                           << "korvane-230V-12V-2A-50Hz-EI66";
    QTest::newRow("M 102 a,b") << kWorkedExample << "M 102 a,b"
                               << "korvane-230V-12V-2A-50Hz-M102ab";
    QTest::newRow("decimals") << BoxTexts{"117.5", "6.3", "1.5", "60"} << "EI 54"
                              << "korvane-117.5V-6.3V-1.5A-60Hz-EI54";
  }
  void theFilesOfferedNameTheDesign() {
    QFETCH(BoxTexts, inputs);
    QFETCH(QString, lamination);
    QFETCH(QString, stem);
    const QTemporaryDir home;
    const auto restoreHome = qScopeGuard([old = qgetenv("HOME")] { qputenv("HOME", old); });
    qputenv("HOME", QFile::encodeName(home.path()));
    Calculate(inputs);
    SheetWindow* sheet = OpenSheetByItem();
    if (sheet == nullptr) QFAIL("the sheet window did not open");
    if (!lamination.isEmpty()) {
      sheet->Chooser()->setCurrentIndex(EntryOf(sheet->Chooser(), lamination));
    }
    sheet->SavePdfButton()->click();
    sheet->SaveSvgButton()->click();
    sheet->PrintButton()->click();
    QCOMPARE(chooser_->asked.size(), std::size_t{2});
    QCOMPARE(chooser_->asked[0].second, QDir(home.path()).filePath(stem + ".pdf"));
    QCOMPARE(chooser_->asked[1].second, QDir(home.path()).filePath(stem + ".svg"));
    QCOMPARE(printer_->offered, QDir(home.path()).filePath(stem + ".pdf"));
    QVERIFY(presenter_->shown.empty());
  }

  // Enter presses the button that has the focus, as in every dialog; Print
  // is pressed only where no other button has it.
  void enterPressesTheFocusedButton_data() {
    QTest::addColumn<QString>("focused");
    QTest::addColumn<QString>("pressed");
    QTest::newRow("Print") << "Print"
                           << "Print";
    QTest::newRow("Save PDF") << "SavePdf"
                              << "Save PDF";
    QTest::newRow("Save SVG") << "SaveSvg"
                              << "Save SVG";
    QTest::newRow("Copy") << "Copy"
                          << "Copy";
    QTest::newRow("Close") << "Close"
                           << "Close";
    QTest::newRow("the text") << "SheetText"
                              << "Print";
    QTest::newRow("the chooser") << "Lamination"
                                 << "Print";
    QTest::newRow("the drawings") << "DrawingsArea"
                                  << "Print";
    QTest::newRow("the split") << "split"
                               << "Print";
    // Defaults presses itself; Enter in a length's box takes the length.
    QTest::newRow("Defaults") << "Defaults" << QString();
    QTest::newRow("a length") << "former" << QString();
  }
  void enterPressesTheFocusedButton() {
    QFETCH(QString, focused);
    QFETCH(QString, pressed);
    Calculate(kWorkedExample);
    SheetWindow* sheet = OpenSheetByItem();
    if (sheet == nullptr) QFAIL("the sheet window did not open");
    QVERIFY(QTest::qWaitForWindowActive(sheet));
    auto* widget = sheet->findChild<QWidget*>(focused);
    QVERIFY(widget != nullptr);
    QTRY_VERIFY(TakesTheFocus(*sheet, *widget));
    QApplication::clipboard()->setText(QStringLiteral("before"));
    QTest::keyClick(widget, Qt::Key_Return);
    QStringList done;
    if (printer_->asked > 0) done << QStringLiteral("Print");
    for (const auto& [title, suggested] : chooser_->asked) done << title;
    if (QApplication::clipboard()->text() != QStringLiteral("before"))
      done << QStringLiteral("Copy");
    if (!sheet->isVisible()) done << QStringLiteral("Close");
    QCOMPARE(done, pressed.isEmpty() ? QStringList() : QStringList{pressed});
  }

  // 230 V, 115 V, 18 A, 60 Hz: the window says in words why nothing is
  // drawn and where to look, and offers nothing to print until a lamination
  // is chosen.
  void whenNoLaminationFitsTheWindowSaysSoAndPrintsNothing() {
    Calculate(kNoneFits);
    SheetWindow* sheet = OpenSheetByItem();
    if (sheet == nullptr) QFAIL("the sheet window did not open");
    // The focus is checked further down, and a window that isn't active yet has no focus widget to
    // compare.
    QVERIFY(QTest::qWaitForWindowActive(sheet));
    QVERIFY(sheet->NoDrawingNote()->isVisible());
    QCOMPARE(sheet->NoDrawingNote()->text().toStdString(), kNoLaminationHoldsWords);
    QVERIFY(!sheet->DrawingsArea()->isVisible());
    // The text is there even without a drawing, which is why Copy stays enabled while the print
    // and save buttons don't.
    QCOMPARE(sheet->TextView()->toPlainText(), ExpectedSheetText(kNoneFits));
    for (QPushButton* button :
         {sheet->PrintButton(), sheet->SavePdfButton(), sheet->SaveSvgButton()}) {
      QVERIFY2(!button->isEnabled(), qPrintable(button->objectName()));
    }
    QVERIFY(sheet->CopyButton()->isEnabled());
    QCOMPARE(QApplication::focusWidget(), sheet->Chooser());
    // Enter on the chooser presses Print when Print is enabled, as the focus test shows. Here
    // neither Enter nor Alt+P may reach the printer chooser, and neither may close the window.
    QTest::keyClick(sheet->Chooser(), Qt::Key_Return);
    QTest::keyClick(sheet, Qt::Key_P, Qt::AltModifier);
    QCOMPARE(printer_->asked, 0);
    QVERIFY(sheet->isVisible());

    // A chosen lamination is shown even though the windings don't fit it: its area fill is 1.9762,
    // well above 1. Choosing it replaces the note by a drawing and enables the three buttons.
    sheet->Chooser()->setCurrentIndex(EntryOf(sheet->Chooser(), "EI 150"));
    ExpectShown(*sheet, kNoneFits, "EI 150");
    QVERIFY(!sheet->NoDrawingNote()->isVisible());
    for (QPushButton* button :
         {sheet->PrintButton(), sheet->SavePdfButton(), sheet->SaveSvgButton()}) {
      QVERIFY2(button->isEnabled(), qPrintable(button->objectName()));
    }
    chooser_->path = folder_->filePath("ei150.pdf");
    sheet->SavePdfButton()->click();
    ExpectPdf(chooser_->path, QStringLiteral("A4"), {"EI 150", "area fill 1.9762"});

    // Back on the proposals the note and the disabled buttons must return, so the state follows
    // the current choice and not merely the first one made.
    sheet->Chooser()->setCurrentIndex(0);
    QVERIFY(sheet->NoDrawingNote()->isVisible());
    QVERIFY(!sheet->PrintButton()->isEnabled());
  }

  // The drawings are a stop in the Tab order, where the arrow keys scroll
  // them: a screen reader says what they show there.
  void theDrawingsAreaSaysWhatItShows() {
    Calculate(kWorkedExample);
    SheetWindow* sheet = OpenSheetByItem();
    if (sheet == nullptr) QFAIL("the sheet window did not open");
    const QScrollArea* area = sheet->DrawingsArea();
    // A scroll area that takes no Tab focus couldn't be scrolled or read out by keyboard users.
    QVERIFY(area->focusPolicy() & Qt::TabFocus);
    QCOMPARE(area->accessibleName(), QStringLiteral("Drawings of EI 54 and M 42"));
    for (const char* label : {"EI 54", "M 42", "a 18", "stack b 40.07 mm", "Scale 1:1"}) {
      QVERIFY2(area->accessibleDescription().contains(QLatin1String(label)), label);
    }
    sheet->Chooser()->setCurrentIndex(EntryOf(sheet->Chooser(), "EI 66"));
    // The name changes with the choice, from the plural with both names to the singular with one.
    // The old description has to go as well, or a screen reader would read out drawings no longer
    // shown.
    QCOMPARE(area->accessibleName(), QStringLiteral("Drawing of EI 66"));
    QVERIFY(area->accessibleDescription().contains(QStringLiteral("EI 66")));
    QVERIFY(!area->accessibleDescription().contains(QStringLiteral("EI 54")));
  }

  // Wherever Tab stops, the window shows it: around each stop the window's
  // picture with the focus there differs from its picture once Tab has gone
  // on. The drawings, which no style marks, have a ring that stands out 3:1
  // from the window.
  void everyTabStopShowsTheFocus() {
    Calculate(kWorkedExample);
    SheetWindow* sheet = OpenSheetByItem();
    if (sheet == nullptr) QFAIL("the sheet window did not open");
    // Reached by a key, as styles mark only the focus that keys move.
    QTRY_VERIFY(TakesTheFocus(*sheet, *sheet->CloseButton()));
    QTest::keyClick(sheet->CloseButton(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), sheet->Chooser());
    QStringList unmarked;
    int stops = 0;
    do {
      QWidget* stop = QApplication::focusWidget();
      const QRect around =
          QRect(stop->mapTo(sheet, QPoint(0, 0)), stop->size()).adjusted(-3, -3, 3, 3);
      const QImage focused = sheet->grab(around).toImage();
      QTest::keyClick(stop, Qt::Key_Tab);
      if (sheet->grab(around).toImage() == focused) unmarked << stop->objectName();
      ++stops;
    } while (QApplication::focusWidget() != sheet->Chooser() && stops < 30);
    QVERIFY2(unmarked.isEmpty(), qPrintable(unmarked.join(' ')));
    QVERIFY(stops > 10);

    QTRY_VERIFY(TakesTheFocus(*sheet, *sheet->DrawingsArea()));
    const auto* ring = sheet->findChild<FocusRing*>(QStringLiteral("FocusRing"));
    QVERIFY(ring != nullptr);
    QCOMPARE(ring->Surrounded(), sheet->DrawingsArea());
    const QImage window = sheet->grab().toImage();
    const QColor background = sheet->palette().color(QPalette::Window);
    const QRect place = ring->Place();
    for (const QPoint corner : {place.topLeft(), place.bottomRight()}) {
      QVERIFY(ContrastRatio(window.pixelColor(corner), background) >= 3);
    }
  }

  void theContextMenuItemOpensTheSheet() {
    Calculate(kWorkedExample);
    QAction* item = nullptr;
    // The entries of the label's context menu are the actions attached to it, so the item can be
    // found and triggered without popping up the menu.
    for (QAction* action : ResultLabelWidget(*form_, 27)->actions()) {
      if (action->text() == QStringLiteral("Winding Sheet...")) item = action;
    }
    if (item == nullptr) QFAIL("no Winding Sheet... in the context menu");
    QCOMPARE(item->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    item->trigger();
    QVERIFY(OpenSheet() != nullptr);
  }

  void aHiddenPanelDisablesTheItem_data() {
    QTest::addColumn<bool>("shownBefore");
    QTest::newRow("at start-up") << false;
    QTest::newRow("after New") << true;
  }
  void aHiddenPanelDisablesTheItem() {
    QFETCH(bool, shownBefore);
    if (shownBefore) {
      Calculate(kWorkedExample);
      QVERIFY(form_->Sheet().Action()->isEnabled());
      // Clears the form again, which hides the results; both rows then go through the same checks.
      form_->findChild<QPushButton*>("Command2")->click();
    }
    QVERIFY(!ResultLabelWidget(*form_, 1)->isVisible());
    QVERIFY(!form_->Sheet().Action()->isEnabled());
    QTest::keyClick(form_->focusWidget(), Qt::Key_P, Qt::ControlModifier);
    // That nothing opens can't be waited for as an event, so the test gives a window that opened
    // by mistake a short while to appear.
    QTest::qWait(20);
    QVERIFY(form_->Sheet().Window() == nullptr);
    // Looks beyond the window the form admits to, for a sheet that was created but not recorded.
    QVERIFY(form_->findChildren<SheetWindow*>().isEmpty());
  }

  void aRefusedPassKeepsTheShownDesign() {
    Calculate(kWorkedExample);
    Calculate({"115", "24", "1", "70"});  // frequency refused: the panel stays
    // The one message proves that the second pass was really refused. Without it the test could
    // pass because the inputs were never calculated.
    QCOMPARE(presenter_->shown.size(), std::size_t{1});
    form_->Sheet().Action()->trigger();
    SheetWindow* sheet = OpenSheet();
    if (sheet == nullptr) QFAIL("the sheet window did not open");
    QCOMPARE(sheet->TextView()->toPlainText(), ExpectedSheetText(kWorkedExample));
  }

  void copyPutsTheSheetOnTheClipboard() {
    Calculate(kWorkedExample);
    form_->Sheet().Action()->trigger();
    SheetWindow* sheet = OpenSheet();
    if (sheet == nullptr) QFAIL("the sheet window did not open");
    QApplication::clipboard()->setText(QStringLiteral("before"));
    sheet->CopyButton()->click();
    QCOMPARE(QApplication::clipboard()->text(), ExpectedSheetText(kWorkedExample));
  }

  // The drawings on the first page, the text going on to the next.
  void savePdfMakesA4PagesWithTheSheet() {
    Calculate(kWorkedExample);
    const QString pdf = SaveFromSheet(&SheetWindow::SavePdfButton, "sheet.pdf");
    QCOMPARE(chooser_->asked.at(0).first, QStringLiteral("Save PDF"));
    QVERIFY(chooser_->asked.at(0).second.endsWith(
        QStringLiteral("/korvane-230V-12V-2A-50Hz-EI54-M42.pdf")));
    ExpectPdf(pdf, QStringLiteral("A4"),
              {"EI 54", "M 42", "1230 turns", "75 turns", "Scale 1:2", "area fill 0.8008",
               "6. Laminations: 109 laminations"});
    // The drawing is there, with the primary in its colour.
    const QImage page = RenderPdf(pdf);
    QVERIFY(!page.isNull());
    QVERIFY(ImageHolds(page, ColourOf(Ink::Primary)));
    QVERIFY(ImageHolds(page, ColourOf(Ink::Secondary)));
  }

  // The saved page holds the sheet shown, every word of it, with its
  // estimates: for the worked example's proposals, for laminations chosen
  // beside them, and for one chosen where no lamination holds the windings.
  // What the figures are is the design's tests' to say.
  void theSavedPageHoldsTheSheetShown_data() {
    QTest::addColumn<BoxTexts>("inputs");
    QTest::addColumn<QString>("lamination");  // empty: the proposals
    QTest::addColumn<QStringList>("holds");
    QTest::newRow("EI 54 and M 42")
        << kWorkedExample << QString()
        << QStringList{"536 g",           "1.82 W",   "640 g",  "159 cm\u00B2", "26.1 K",
                       "3.24 W",          "14.0 V",   "12.5 V", "12.5 %",       "83.1 %",
                       "73 laminations",  "507 g",    "1.72 W", "628 g",        "161 cm\u00B2",
                       "27.9 K",          "3.83 W",   "12.2 V", "15.1 %",       "81.5 %",
                       "109 laminations", "Scale 1:2"};
    QTest::newRow("EI 66 chosen") << kWorkedExample << "EI 66"
                                  << QStringList{"656 g",        "2.22 W",         "751 g",
                                                 "186 cm\u00B2", "23.5 K",         "2.97 W",
                                                 "14.0 V",       "12.6 V",         "11.4 %",
                                                 "82.9 %",       "60 laminations", "Scale 1:2"};
    QTest::newRow("M 102 a,b chosen")
        << kWorkedExample << "M 102 a,b"
        << QStringList{"1.18 kg", "4.01 W", "1.27 kg",        "331 cm\u00B2",
                       "18.1 K",  "2.75 W", "14.0 V",         "12.7 V",
                       "10.4 %",  "79.0 %", "39 laminations", "Scale 1:2"};
    QTest::newRow("EI 150 chosen where none fits")
        << kNoneFits << "EI 150"
        << QStringList{"12.8 kg", "57.3 W", "19.6 kg",         "1480 cm\u00B2",
                       "44.7 K",  "33.0 W", "117 V",           "115 V",
                       "1.55 %",  "95.8 %", "224 laminations", "Scale 1:2"};
  }
  void theSavedPageHoldsTheSheetShown() {
    QFETCH(BoxTexts, inputs);
    QFETCH(QString, lamination);
    QFETCH(QStringList, holds);
    const QString pdf = SaveChosenPdf(inputs, lamination, "estimates.pdf");
    ExpectPdf(pdf, QStringLiteral("A4"), holds);
    const SheetWindow* sheet = form_->Sheet().Window();
    if (sheet == nullptr) QFAIL("the sheet window closed");
    ExpectEveryWord(pdf, sheet->Sheet().text);
  }

  // At 1:2 only the shapes are smaller: every label, the legend and the text
  // keep their printed size, and the page holds more than two thirds of
  // what fits on it.
  void atHalfSizeOnlyTheShapesShrink_data() {
    QTest::addColumn<BoxTexts>("inputs");
    QTest::addColumn<QString>("lamination");
    QTest::newRow("EI 120 and M 102 a,b") << BoxTexts{"230", "30", "8", "50"} << QString();
    QTest::newRow("EI 150 where none fits") << kNoneFits << "EI 150";
  }
  void atHalfSizeOnlyTheShapesShrink() {
    QFETCH(BoxTexts, inputs);
    QFETCH(QString, lamination);
    const QString pdf = SaveChosenPdf(inputs, lamination, "half.pdf");
    ExpectPdf(pdf, QStringLiteral("A4"), {"Scale 1:2", "10 mm"});
    const std::vector<QRectF> lines = TextLinesOnPage(pdf);
    QVERIFY(lines.size() > 30);
    double bottom = 0;
    for (const QRectF& line : lines) {
      // The height of a line's letters, across the line whichever way it runs.
      const double across = std::min(line.width(), line.height());
      QVERIFY2(across >= kSmallestTextPoints * kFontBoxPerEm,
               qPrintable(QStringLiteral("a line %1 pt high at %2,%3")
                              .arg(across)
                              .arg(line.x())
                              .arg(line.y())));
      bottom = std::max(bottom, line.bottom());
    }
    constexpr double kA4HeightPoints = 842;
    constexpr double kMarginPoints = kSheetPageMarginMm / kMmPerInch * 72;
    const double area = kA4HeightPoints - 2 * kMarginPoints;
    QVERIFY2(bottom - kMarginPoints > area * 2 / 3, qPrintable(QString::number(bottom)));
  }

  // The 10 mm scale bar is 10 mm of paper at 1:1 and 5 mm at 1:2, where the
  // first drawing's description has it from the page's printable corner.
  void theScaleBarIsDrawnAtTheDrawingsScale_data() {
    QTest::addColumn<BoxTexts>("inputs");
    QTest::addColumn<int>("denominator");
    QTest::addColumn<QString>("lamination");  // empty: the proposals
    QTest::newRow("1:1") << kWorkedExample << 1 << "EI 30";
    QTest::newRow("1:2") << BoxTexts{"230", "30", "8", "50"} << 2 << QString();
  }
  void theScaleBarIsDrawnAtTheDrawingsScale() {
    QFETCH(BoxTexts, inputs);
    QFETCH(int, denominator);
    QFETCH(QString, lamination);
    const QString pdf = SaveChosenPdf(inputs, lamination, "bar.pdf");
    ExpectPdf(pdf, QStringLiteral("A4"), {QStringLiteral("Scale 1:%1").arg(denominator)});
    const Drawing first =
        SheetDrawings(SheetFor(form_->Record(), lamination.toStdString()), denominator).at(0);
    const DrawnLine* bar = nullptr;
    for (const DrawnLine& line : first.lines) {
      if (line.widthMm == kOutlineWidthMm && line.y1 == line.y2 &&
          std::abs(line.x2 - line.x1 - kScaleBarMm / denominator) < 1e-9) {
        bar = &line;
      }
    }
    if (bar == nullptr) QFAIL("the drawing has no scale bar");
    // Rendered at 10 pixels a millimetre of paper, the page's margin 12 mm.
    const QString stem = folder_->filePath("bar");
    RunProgram("pdftoppm", {"-r", "254", "-png", "-singlefile", pdf, stem});
    const QImage page(stem + ".png");
    QVERIFY(!page.isNull());
    const auto at = [&](double xMm) {
      return page.pixel(qRound((kSheetPageMarginMm + xMm) * 10),
                        qRound((kSheetPageMarginMm + bar->y1) * 10));
    };
    const InkColour line = ColourOf(Ink::Line);
    // Every fifth of a millimetre from end to end, the rounded caps left out.
    const int steps = int((bar->x2 - bar->x1 - 0.5) / 0.2);
    for (int i = 0; i <= steps; ++i) {
      const double x = bar->x1 + 0.3 + 0.2 * i;
      QVERIFY2(Near(at(x), line, 60), qPrintable(QString::number(x)));
    }
    QVERIFY(Near(at(bar->x2 + 0.7), ColourOf(Ink::Window), 20));
    QVERIFY(Near(at(bar->x1 - 0.7), ColourOf(Ink::Window), 20));
  }

  // A page too small for the sheet: the text goes on to the next one, none lost.
  void onASmallPageTheTextGoesOnToTheNext() {
    Calculate(kWorkedExample);
    form_->Sheet().Action()->trigger();
    SheetWindow* sheet = OpenSheet();
    if (sheet == nullptr) QFAIL("the sheet window did not open");
    printer_->path = folder_->filePath("a6.pdf");
    printer_->pageSize = QPageSize::A6;
    sheet->PrintButton()->click();
    QVERIFY(presenter_->shown.empty());
    const QString info = RunProgram("pdfinfo", {printer_->path});
    const QRegularExpressionMatch pages = QRegularExpression("Pages:\\s+(\\d+)").match(info);
    QVERIFY2(pages.hasMatch() && pages.captured(1).toInt() > 1, qPrintable(info));
    ExpectEveryWord(printer_->path, sheet->Sheet().text);
    QVERIFY(RunProgram("pdftotext", {printer_->path, "-"})
                .simplified()
                .contains(QStringLiteral("Estimated regulation 12.5 %")));
  }

  // The drawings are at 1:1 when they fit on the page with the text, else at
  // 1:2. EI 30 alone fits an A4 page at 1:1; EI 120 and M 102 a,b together
  // do not, nor does EI 150 alone.
  void largeLaminationsArePrintedAtHalfSizeWhenThePageIsTooSmall_data() {
    QTest::addColumn<BoxTexts>("inputs");
    QTest::addColumn<QString>("lamination");  // empty: the proposals
    QTest::addColumn<QStringList>("holds");
    QTest::newRow("EI 120 and M 102 a,b") << BoxTexts{"230", "30", "8", "50"} << QString()
                                          << QStringList{"EI 120", "M 102 a,b", "Scale 1:2"};
    QTest::newRow("EI 150 alone") << BoxTexts{"48", "24", "12", "50"} << QString()
                                  << QStringList{"EI 150", "Scale 1:2"};
    QTest::newRow("EI 30 alone") << kWorkedExample << "EI 30" << QStringList{"EI 30", "Scale 1:1"};
  }
  void largeLaminationsArePrintedAtHalfSizeWhenThePageIsTooSmall() {
    QFETCH(BoxTexts, inputs);
    QFETCH(QString, lamination);
    QFETCH(QStringList, holds);
    const QString pdf = SaveChosenPdf(inputs, lamination, "large.pdf");
    ExpectPdf(pdf, QStringLiteral("A4"), holds);
    QVERIFY(ImageHolds(RenderPdf(pdf), ColourOf(Ink::Primary)));
  }

  void printingOnAFilePrinterUsesItsPageSize_data() {
    QTest::addColumn<int>("pageSize");
    QTest::addColumn<QString>("named");
    QTest::newRow("A4") << int(QPageSize::A4) << "A4";
    QTest::newRow("Letter") << int(QPageSize::Letter) << "letter";
  }
  void printingOnAFilePrinterUsesItsPageSize() {
    QFETCH(int, pageSize);
    QFETCH(QString, named);
    Calculate(kWorkedExample);
    form_->Sheet().Action()->trigger();
    SheetWindow* sheet = OpenSheet();
    if (sheet == nullptr) QFAIL("the sheet window did not open");
    printer_->path = folder_->filePath("printed.pdf");
    printer_->pageSize = QPageSize::PageSizeId(pageSize);
    sheet->PrintButton()->click();
    QCOMPARE(printer_->asked, 1);
    QVERIFY(presenter_->shown.empty());
    ExpectPdf(printer_->path, named, {"EI 54", "M 42", "1230 turns", "Scale 1:2"});
  }

  // Print to File lays the page out as Save PDF does: the sheet 12 mm from
  // the paper's edges where the printer's own margins are narrower (Qt gives
  // a file printer 10 points), and nothing painted in margins that are wider,
  // as a real printer's unprintable ones can be.
  void printedAndSavedPagesHaveOneLayout_data() {
    QTest::addColumn<QMarginsF>("printerMm");  // left, top, right, bottom; none: its own
    QTest::addColumn<QMarginsF>("clearMm");    // what the sheet keeps clear of
    QTest::newRow("the printer's own") << QMarginsF() << QMarginsF(12, 12, 12, 12);
    QTest::newRow("20 mm") << QMarginsF(20, 20, 20, 20) << QMarginsF(20, 20, 20, 20);
    QTest::newRow("uneven") << QMarginsF(25, 5, 3, 30) << QMarginsF(25, 12, 12, 30);
  }
  void printedAndSavedPagesHaveOneLayout() {
    QFETCH(QMarginsF, printerMm);
    QFETCH(QMarginsF, clearMm);
    Calculate(kWorkedExample);
    SheetWindow* sheet = OpenSheetByItem();
    if (sheet == nullptr) QFAIL("the sheet window did not open");
    chooser_->path = folder_->filePath("saved.pdf");
    sheet->SavePdfButton()->click();
    printer_->path = folder_->filePath("printed.pdf");
    if (!printerMm.isNull()) printer_->marginsMm = printerMm;
    sheet->PrintButton()->click();
    QVERIFY(presenter_->shown.empty());
    constexpr int kPixelsPerMm = 5;
    const QRect saved = InkedArea(RenderPdf(chooser_->path, kPixelsPerMm));
    const QRect printed = InkedArea(RenderPdf(printer_->path, kPixelsPerMm));
    const QString where = QStringLiteral("saved %1,%2 %3x%4, printed %5,%6 %7x%8")
                              .arg(saved.x())
                              .arg(saved.y())
                              .arg(saved.width())
                              .arg(saved.height())
                              .arg(printed.x())
                              .arg(printed.y())
                              .arg(printed.width())
                              .arg(printed.height());
    const QRect page(0, 0, 210 * kPixelsPerMm, 297 * kPixelsPerMm);
    // Lines on the area's edge, and letters' smoothing, reach a pixel beyond it.
    const QRect clear = page.adjusted(
        qRound(clearMm.left() * kPixelsPerMm) - 1, qRound(clearMm.top() * kPixelsPerMm) - 1,
        -qRound(clearMm.right() * kPixelsPerMm) + 1, -qRound(clearMm.bottom() * kPixelsPerMm) + 1);
    QVERIFY2(!printed.isEmpty() && clear.contains(printed), qPrintable(where));
    QVERIFY2(saved.left() < kSheetPageMarginMm * kPixelsPerMm + 4, qPrintable(where));
    // One layout: the sheet starts at the same corner, give or take a pixel.
    // (The lines' lengths differ a little: the printer's 1200 dots an inch
    // and the PDF's 300 round the letters' widths apart.)
    if (printerMm.isNull()) {
      QVERIFY2(std::abs(printed.left() - saved.left()) <= 1 &&
                   std::abs(printed.top() - saved.top()) <= 1,
               qPrintable(where));
    }
  }

  void aCancelledPrintDialogPrintsNothing() {
    Calculate(kWorkedExample);
    form_->Sheet().Action()->trigger();
    SheetWindow* sheet = OpenSheet();
    if (sheet == nullptr) QFAIL("the sheet window did not open");
    // No path was given, so the printer chooser answers as a cancelled dialog does.
    sheet->PrintButton()->click();
    QCOMPARE(printer_->asked, 1);
    // A cancel is the user's decision and not an error, so no message may follow.
    QVERIFY(presenter_->shown.empty());
  }

  void saveSvgWritesTheDrawingsToScale() {
    Calculate(kWorkedExample);
    const QString svg = SaveFromSheet(&SheetWindow::SaveSvgButton, "sheet.svg");
    QCOMPARE(chooser_->asked.at(0).first, QStringLiteral("Save SVG"));
    QVERIFY(Contents(svg).startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\""));
    // Rendered at 10 pixels a millimetre, every band as wide as its figure.
    const QString png = folder_->filePath("sheet.png");
    QVERIFY(
        RunProgram("rsvg-convert", {"--dpi-x", "254", "--dpi-y", "254", "-o", png, svg}).isEmpty());
    const QImage image(png);
    QVERIFY(!image.isNull());
    SheetWindow* sheet = form_->Sheet().Window();
    if (sheet == nullptr) QFAIL("the sheet window closed");
    const Drawing& ei = sheet->Sheet().drawings.at(0);
    const DrawnRect* window = nullptr;
    for (const DrawnRect& r : ei.rects) {
      if (r.part == Part::Window && window == nullptr) window = &r;
    }
    if (window == nullptr) QFAIL("the drawing has no window");
    // From the leg: the former's wall, the primary, the tape, the secondary,
    // the wrap, then the empty window.
    const CoreFigures core = WindingSheetFigures(form_->Record()).cores.at(0);
    const WindingFigures& primary = core.windings[0];
    const WindingFigures& secondary = core.windings[1];
    const double leg = window->x + window->width;  // the centre leg's edge, mm
    const int y = int((window->y + window->height / 2) * 10);
    const auto at = [&](double mmFromLeg) { return image.pixel(int((leg - mmFromLeg) * 10), y); };
    QVERIFY(Near(at(0.5), ColourOf(Ink::Former)));
    QVERIFY(Near(at(primary.distanceMm + 0.2), ColourOf(Ink::Primary)));
    QVERIFY(Near(at(primary.distanceMm + primary.buildMm - 0.2), ColourOf(Ink::Primary)));
    QVERIFY(Near(at(secondary.distanceMm - 0.075), ColourOf(Ink::Insulation), 40));
    QVERIFY(Near(at(secondary.distanceMm + 0.2), ColourOf(Ink::Secondary)));
    QVERIFY(Near(at(secondary.distanceMm + secondary.buildMm - 0.2), ColourOf(Ink::Secondary)));
    QVERIFY(Near(at(core.buildMm + 0.3), ColourOf(Ink::Window)));
  }

  void failedSavesShowTheReasonAndKeepTheOldFile() {
    Calculate(kWorkedExample);
    form_->Sheet().Action()->trigger();
    SheetWindow* sheet = OpenSheet();
    if (sheet == nullptr) QFAIL("the sheet window did not open");
    // A folder that is not there.
    chooser_->path = folder_->filePath("missing/sheet.pdf");
    sheet->SavePdfButton()->click();
    // The reason is left open here; the check still requires some words after the path.
    ExpectSaveFailure(0, chooser_->path, QString());
    // A size limit the file outgrows: the old file stays whole.
    chooser_->path = folder_->filePath("old.svg");
    {
      // Inside a block of its own, so that the file is closed and its content on disk before the
      // save tries to replace it.
      QFile old(chooser_->path);
      QVERIFY(old.open(QIODevice::WriteOnly));
      old.write("the old drawing\n");
    }
    {
      // The limit lasts for this block only. It must end before the checks and later tests, which
      // write files of their own.
      FileSizeLimit limit(1000);
      // If the limit could not be set, the save would succeed and the checks after it would fail
      // for a misleading reason.
      QVERIFY(limit.Applied());
      sheet->SaveSvgButton()->click();
    }
    ExpectSaveFailure(1, chooser_->path, QStringLiteral("File too large"));
    QCOMPARE(Contents(chooser_->path), QByteArray("the old drawing\n"));
    // The old drawing is the only file left, so the failed saves leave no partial or temporary
    // file beside it.
    QCOMPARE(QDir(folder_->path()).entryList(QDir::Files), QStringList({"old.svg"}));
  }

  // Measured, not asserted: from Ctrl+P to a window that has painted.
  void openingAndFirstPaintAreMeasured() {
    Calculate(kWorkedExample);
    QElapsedTimer clock;
    clock.start();
    form_->Sheet().Action()->trigger();
    // Read before any waiting, so it covers the creation of the window but not its first
    // appearance on the screen.
    const qint64 opened = clock.nsecsElapsed();
    SheetWindow* sheet = OpenSheet();
    if (sheet == nullptr) QFAIL("the sheet window did not open");
    QVERIFY(QTest::qWaitForWindowExposed(sheet));
    // Renders the drawings on the spot, so the second time includes their painting even if the
    // window system hasn't asked for it yet. That time also contains the wait for the window to be
    // exposed.
    sheet->DrawingsView()->grab();
    qInfo("winding sheet window: opened in %.2f ms, painted after %.2f ms",
          static_cast<double>(opened) / 1e6, static_cast<double>(clock.nsecsElapsed()) / 1e6);
  }

 private:
  // Works through the form as a user does, by typing into the boxes and pressing Enter, so the
  // checks on the input apply. Refused inputs leave a message in the presenter.
  void Calculate(const BoxTexts& inputs) {
    TypeInputs(*form_, inputs);
    PressEnter(*form_);
  }

  // The names, descriptions, values and texts of an accessible object and
  // of everything below it.
  static void Collect(QAccessibleInterface* object, QStringList& said) {
    // An object may report a child that has no interface, and a widget may have none either; both
    // end this branch of the walk.
    if (object == nullptr) return;
    for (QAccessible::Text kind :
         {QAccessible::Name, QAccessible::Description, QAccessible::Value}) {
      if (!object->text(kind).isEmpty()) said << object->text(kind);
    }
    // Editors and text views offer their content through this interface, so it is read in full
    // besides the name, description and value.
    if (QAccessibleTextInterface* text = object->textInterface()) {
      said << text->text(0, text->characterCount());
    }
    // Depth first, so an object's own texts come before those of the objects in it.
    for (int i = 0; i < object->childCount(); ++i) Collect(object->child(i), said);
  }

  SheetWindow* OpenSheet() { return OpenedSheet(*form_); }

  SheetWindow* OpenSheetByItem() {
    form_->Sheet().Action()->trigger();
    return OpenSheet();
  }

  // The window shows the sheet of the windings on this lamination alone.
  void ExpectShown(const SheetWindow& sheet, const BoxTexts& inputs, const char* lamination) {
    // A check that fails here ends this helper, not the test that called it; the test is marked as
    // failed but goes on. The same holds for the other Expect helpers.
    const QString name = QString::fromLatin1(lamination);
    QVERIFY(sheet.Chooser()->currentText().startsWith(name + QStringLiteral(" (area fill ")));
    QCOMPARE(sheet.TextView()->toPlainText(), ExpectedSheetText(inputs, lamination));
    // The text view and the sheet behind it are compared separately, since a stale one could hide
    // behind the other.
    QCOMPARE(sheet.Sheet().text, ExpectedSheetText(inputs, lamination));
    QCOMPARE(sheet.Sheet().drawings.size(), std::size_t{1});
    QCOMPARE(sheet.Sheet().drawings[0].name, std::string_view(lamination));
    QVERIFY(sheet.DrawingsArea()->isVisible());
    QCOMPARE(sheet.DrawingsArea()->accessibleName(), QStringLiteral("Drawing of ") + name);
    // The canvas is as wide as the one drawing, and shows its windings.
    const double pixelsPerMm = sheet.DrawingsView()->logicalDpiX() / 25.4;
    QCOMPARE(sheet.DrawingsView()->width(),
             qRound(sheet.Sheet().drawings[0].widthMm * pixelsPerMm));
    // What the canvas paints is checked too, as the right size and the right data could still
    // leave it empty.
    const QImage picture = sheet.DrawingsView()->grab().toImage();
    QVERIFY(ImageHolds(picture, ColourOf(Ink::Primary)));
    QVERIFY(ImageHolds(picture, ColourOf(Ink::Secondary)));
  }

  // The lines of text on the first page of a PDF, in points from its top-left corner.
  std::vector<QRectF> TextLinesOnPage(const QString& pdf) {
    const QString layout = RunProgram("pdftotext", {"-bbox-layout", "-l", "1", pdf, "-"});
    static const QRegularExpression line(
        "<line xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">"
        "(.*?)</line>",
        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression word(">([^<]*)</word>");
    std::vector<QRectF> lines;
    for (const QRegularExpressionMatch& m : line.globalMatch(layout)) {
      int letters = 0;
      for (const QRegularExpressionMatch& w : word.globalMatch(m.captured(5))) {
        letters += int(w.captured(1).size());
      }
      // Only lines long enough that their length and their height differ.
      if (letters < 4) continue;
      lines.emplace_back(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                         QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
    }
    return lines;
  }

  // Every word of the text is in the PDF, on one page or another, where a
  // narrow page may have broken it after a slash.
  static void ExpectEveryWord(const QString& pdf, const QString& text) {
    const QString inPdf =
        RunProgram("pdftotext", {pdf, "-"}).remove(QRegularExpression(QStringLiteral("\\s+")));
    QVERIFY(!inPdf.isEmpty());
    for (const QString& word : text.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts)) {
      QVERIFY2(inPdf.contains(word), qPrintable(word));
    }
  }

  void ExpectNotInPdf(const QString& pdf, const QStringList& pieces) {
    const QString text = RunProgram("pdftotext", {"-layout", pdf, "-"});
    QVERIFY(!text.isEmpty());
    for (const QString& piece : pieces) {
      QVERIFY2(!text.contains(piece), qPrintable(piece + " in\n" + text));
    }
  }

  // Calculates, opens the sheet, chooses the lamination (none: the
  // proposals) and saves the PDF into fileName; returns its path.
  QString SaveChosenPdf(const BoxTexts& inputs, const QString& lamination,
                        const QString& fileName) {
    Calculate(inputs);
    SheetWindow* sheet = OpenSheetByItem();
    if (sheet == nullptr) return {};
    if (!lamination.isEmpty()) {
      // Proposed is already chosen when the window opens, so an empty name needs no step here.
      sheet->Chooser()->setCurrentIndex(EntryOf(sheet->Chooser(), lamination));
    }
    chooser_->path = folder_->filePath(fileName);
    sheet->SavePdfButton()->click();
    // Returned whether or not the save worked; it is the program reading the file that finds it
    // missing.
    return chooser_->path;
  }

  // Opens the sheet and saves through button into fileName; returns the path.
  QString SaveFromSheet(QPushButton* (SheetWindow::*button)() const, const QString& fileName) {
    // The button is named by a pointer to the window's accessor, because the window it belongs to
    // doesn't exist until this function has opened it.
    form_->Sheet().Action()->trigger();
    SheetWindow* sheet = OpenSheet();
    if (sheet == nullptr) return {};
    chooser_->path = folder_->filePath(fileName);
    (sheet->*button)()->click();
    // Puts the first message in the log, which explains a missing file better than the failure of
    // the program that tries to read it.
    if (!presenter_->shown.empty()) qWarning("%s", qPrintable(presenter_->shown[0].text));
    return chooser_->path;
  }

  // A PDF of A4 or letter pages, as many as the sheet takes.
  void ExpectPdf(const QString& pdf, const QString& pageSize, const QStringList& holds) {
    const QString info = RunProgram("pdfinfo", {pdf});
    QVERIFY2(info.contains(QRegularExpression("Pages:\\s+[1-9]\\d*\\n")), qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression("Page size:.*\\(" + pageSize + "\\)")),
             qPrintable(info));
    const QString text = RunProgram("pdftotext", {"-layout", pdf, "-"});
    for (const QString& piece : holds) {
      QVERIFY2(text.contains(piece), qPrintable(piece + " not in\n" + text));
    }
  }

  // The first page, pixelsPerMm pixels to the millimetre of paper (72 dpi
  // by default).
  QImage RenderPdf(const QString& pdf, double pixelsPerMm = 72 / kMmPerInch) {
    const QString stem = folder_->filePath("page");
    RunProgram("pdftoppm",
               {"-r", QString::number(pixelsPerMm * kMmPerInch), "-png", "-singlefile", pdf, stem});
    return QImage(stem + ".png");
  }

  // Where anything but white is painted.
  static QRect InkedArea(const QImage& page) {
    QRect inked;
    for (int y = 0; y < page.height(); ++y) {
      for (int x = 0; x < page.width(); ++x) {
        const QRgb pixel = page.pixel(x, y);
        if (qRed(pixel) < 250 || qGreen(pixel) < 250 || qBlue(pixel) < 250) {
          inked |= QRect(x, y, 1, 1);
        }
      }
    }
    return inked;
  }

  void ExpectSaveFailure(std::size_t index, const QString& path, const QString& reason) {
    // Messages add up during a test, so the index is that of the failure expected and the count
    // shows that it produced exactly one message.
    QCOMPARE(presenter_->shown.size(), index + 1);
    const PresentedMessage& message = presenter_->shown[index];
    QCOMPARE(message.title, QStringLiteral("Save Error"));
    QCOMPARE(message.buttons, MessageButtons::Ok);
    const QString start = QStringLiteral("The winding sheet could not be saved to %1: ").arg(path);
    QVERIFY2(message.text.startsWith(start), qPrintable(message.text));
    // Something has to follow the path and the colon: a message without a reason is not accepted.
    QVERIFY2(message.text.size() > start.size(), qPrintable(message.text));
    QVERIFY2(message.text.contains(reason, Qt::CaseInsensitive), qPrintable(message.text));
    // A failed save must not create the folder that was missing.
    QVERIFY(!QFile::exists(folder_->filePath("missing")));
  }

  std::unique_ptr<ScratchSettings> config_;
  std::unique_ptr<QTemporaryDir> folder_;
  std::unique_ptr<ScriptedPresenter> presenter_;
  std::unique_ptr<ScriptedChooser> chooser_;
  std::unique_ptr<FilePrinterChooser> printer_;
  // Declared last and so destroyed first, which keeps the objects it refers to alive for as long
  // as it exists, even without cleanup.
  std::unique_ptr<Form1> form_;
};

// Supplies main with the application object that widgets need. The include after it brings in the
// code moc generates for this class, which is needed because the class is declared in a source
// file and not in a header.
QTEST_MAIN(WindingSheetTest)
#include "winding_sheet_test.moc"
