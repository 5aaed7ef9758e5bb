// Winding Sheet... (Ctrl+P): the sheet window of the design the results panel
// shows, its PDF, its printout on a file printer and its SVG, as other
// programs read them (pdfinfo, pdftotext, pdftoppm, rsvg-convert).
#include "gui/winding_sheet.h"

#include <memory>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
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
#include <QTemporaryDir>
#include <QTest>

#include "gui/file_chooser.h"
#include "gui/main_window.h"
#include "gui/printer_chooser.h"
#include "gui/sheet_window.h"
#include "tests/gui/gui_test_support.h"
#include "tests/gui/save_test_support.h"
#include "window/sheet_drawing.h"
#include "window/sheet_text.h"

using namespace korvane;
using namespace korvane::testing;

namespace {

// A printer that prints into a PDF file, on the page size given.
class FilePrinterChooser final : public PrinterChooser {
 public:
  bool Choose(QWidget*, QPrinter& printer) override {
    ++asked;
    if (path.isEmpty()) return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(pageSize));
    return true;
  }

  QString path;
  QPageSize::PageSizeId pageSize = QPageSize::A4;
  int asked = 0;
};

// What a program prints on standard output; empty when it cannot run.
QString Run(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
      process.exitCode() != 0) {
    qWarning("%s failed: %s", qPrintable(program), process.readAllStandardError().constData());
    return {};
  }
  return QString::fromUtf8(process.readAllStandardOutput());
}

QString ExpectedSheetText(const BoxTexts& texts) {
  DesignSession session;
  session.Calculate(texts[0], texts[1], texts[2], texts[3]);
  return QString::fromStdString(
      SheetText(DesignInputsOf(session.record), WindingSheetFigures(session.record)));
}

bool Near(QRgb pixel, InkColour ink, int tolerance = 12) {
  return std::abs(qRed(pixel) - ink.red) <= tolerance &&
         std::abs(qGreen(pixel) - ink.green) <= tolerance &&
         std::abs(qBlue(pixel) - ink.blue) <= tolerance;
}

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
    presenter_ = std::make_unique<ScriptedPresenter>();
    chooser_ = std::make_unique<ScriptedChooser>();
    printer_ = std::make_unique<FilePrinterChooser>();
    form_ = std::make_unique<Form1>(*presenter_, *chooser_);
    form_->Sheet().SetPrinterChooser(*printer_);
    QVERIFY(ShowAndActivate(*form_));
    QTRY_COMPARE(form_->focusWidget(), form_->Box(InputBox::Text1));
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
  }
  void cleanup() {
    form_.reset();
    folder_.reset();
    printer_.reset();
    chooser_.reset();
    presenter_.reset();
  }

  void ctrlPOpensTheSheetOfTheWorkedExample() {
    Calculate(kWorkedExample);
    QTest::keyClick(form_->focusWidget(), Qt::Key_P, Qt::ControlModifier);
    SheetWindow* sheet = OpenSheet();
    QVERIFY(sheet != nullptr);
    QCOMPARE(sheet->windowTitle(), QStringLiteral("Winding Sheet"));
    QCOMPARE(sheet->TextView()->toPlainText(), ExpectedSheetText(kWorkedExample));
    QVERIFY(sheet->TextView()->isReadOnly());
    QVERIFY(sheet->TextView()->textInteractionFlags() & Qt::TextSelectableByMouse);
    QVERIFY(sheet->PrintButton()->isDefault());
    QCOMPARE(sheet->PrintButton()->text().remove('&'), QStringLiteral("Print..."));
    QCOMPARE(sheet->SavePdfButton()->text().remove('&'), QStringLiteral("Save PDF..."));
    QCOMPARE(sheet->SaveSvgButton()->text().remove('&'), QStringLiteral("Save SVG..."));
    QCOMPARE(sheet->CopyButton()->text().remove('&'), QStringLiteral("Copy"));
    QCOMPARE(sheet->CloseButton()->text(), QStringLiteral("Close"));
    QCOMPARE(sheet->Sheet().drawings.size(), std::size_t{2});
    QVERIFY(sheet->DrawingsView()->accessibleDescription().contains(QStringLiteral("EI 54")));
    QVERIFY(sheet->DrawingsView()->accessibleDescription().contains(QStringLiteral("M 42")));
    QVERIFY(sheet->DrawingsView()->width() > 0);
    // A second Ctrl+P opens no second window.
    form_->Sheet().Action()->trigger();
    QCOMPARE(form_->findChildren<SheetWindow*>().size(), 1);
  }

  // A screen reader reaches every part of the window by its accessible tree.
  void everythingTheSheetShowsIsAccessible() {
    Calculate(kWorkedExample);
    form_->Sheet().Action()->trigger();
    SheetWindow* sheet = OpenSheet();
    QVERIFY(sheet != nullptr);
    QStringList said;
    Collect(QAccessible::queryAccessibleInterface(sheet), said);
    const QString all = said.join('\n');
    QVERIFY(all.contains(QStringLiteral("Winding Sheet")));
    for (const char* button : {"Print...", "Save PDF...", "Save SVG...", "Copy", "Close"}) {
      QVERIFY2(said.contains(QString::fromLatin1(button)), button);
    }
    for (const char* label : {"EI 54", "M 42", "a 18", "e 27", "g 9", "54 mm", "45 mm",
                              "stack b 40.07 mm, b/a 2.226", "primary, h1 3.098 mm", "Scale 1:1"}) {
      QVERIFY2(all.contains(QString::fromLatin1(label)), label);
    }
    QVERIFY2(said.contains(ExpectedSheetText(kWorkedExample)), qPrintable(all));
  }

  void escapeClosesTheSheetAndTypingGoesBackToTheMainWindow() {
    Calculate(kWorkedExample);
    QLineEdit* focused = qobject_cast<QLineEdit*>(form_->focusWidget());
    QVERIFY(focused != nullptr);
    form_->Sheet().Action()->trigger();
    SheetWindow* sheet = OpenSheet();
    QVERIFY(sheet != nullptr);
    QTest::keyClick(sheet, Qt::Key_Escape);
    QTRY_VERIFY(form_->Sheet().Window() == nullptr);
    QVERIFY(form_->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), form_.get());
    const QString before = focused->text();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7"));
    QCOMPARE(focused->text(), before + QStringLiteral("7"));
    QVERIFY(presenter_->shown.empty());  // Escape closed the sheet; it asked nothing
  }

  void theContextMenuItemOpensTheSheet() {
    Calculate(kWorkedExample);
    QAction* item = nullptr;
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
      form_->findChild<QPushButton*>("Command2")->click();
    }
    QVERIFY(!ResultLabelWidget(*form_, 1)->isVisible());
    QVERIFY(!form_->Sheet().Action()->isEnabled());
    QTest::keyClick(form_->focusWidget(), Qt::Key_P, Qt::ControlModifier);
    QTest::qWait(20);
    QVERIFY(form_->Sheet().Window() == nullptr);
    QVERIFY(form_->findChildren<SheetWindow*>().isEmpty());
  }

  void aRefusedPassKeepsTheShownDesign() {
    Calculate(kWorkedExample);
    Calculate({"115", "24", "1", "70"});  // frequency refused: the panel stays
    QCOMPARE(presenter_->shown.size(), std::size_t{1});
    form_->Sheet().Action()->trigger();
    SheetWindow* sheet = OpenSheet();
    QVERIFY(sheet != nullptr);
    QCOMPARE(sheet->TextView()->toPlainText(), ExpectedSheetText(kWorkedExample));
  }

  void copyPutsTheSheetOnTheClipboard() {
    Calculate(kWorkedExample);
    form_->Sheet().Action()->trigger();
    SheetWindow* sheet = OpenSheet();
    QVERIFY(sheet != nullptr);
    QApplication::clipboard()->setText(QStringLiteral("before"));
    sheet->CopyButton()->click();
    QCOMPARE(QApplication::clipboard()->text(), ExpectedSheetText(kWorkedExample));
  }

  void savePdfMakesOneA4PageWithTheSheet() {
    Calculate(kWorkedExample);
    const QString pdf = SaveFromSheet(&SheetWindow::SavePdfButton, "sheet.pdf");
    QCOMPARE(chooser_->asked.at(0).first, QStringLiteral("Save PDF"));
    QVERIFY(chooser_->asked.at(0).second.endsWith(QStringLiteral("winding-sheet.pdf")));
    ExpectPdf(pdf, QStringLiteral("A4"),
              {"EI 54", "M 42", "1230 turns", "75 turns", "Scale 1:1", "area fill 0.8008"});
    // The drawing is there, with the primary in its colour.
    const QImage page = RenderPdf(pdf);
    QVERIFY(!page.isNull());
    QVERIFY(ImageHolds(page, ColourOf(Ink::Primary)));
    QVERIFY(ImageHolds(page, ColourOf(Ink::Secondary)));
  }

  // The drawings are at 1:1 when they fit on the page with the text, else at
  // 1:2. EI 150 alone fits an A4 page at 1:1; EI 120 and M 102 a,b together
  // do not.
  void largeLaminationsArePrintedAtHalfSizeWhenThePageIsTooSmall_data() {
    QTest::addColumn<BoxTexts>("inputs");
    QTest::addColumn<QStringList>("holds");
    QTest::newRow("EI 120 and M 102 a,b")
        << BoxTexts{"230", "30", "8", "50"} << QStringList{"EI 120", "M 102 a,b", "Scale 1:2"};
    QTest::newRow("EI 150 alone") << BoxTexts{"48", "24", "12", "50"}
                                  << QStringList{"EI 150", "Scale 1:1"};
  }
  void largeLaminationsArePrintedAtHalfSizeWhenThePageIsTooSmall() {
    QFETCH(BoxTexts, inputs);
    QFETCH(QStringList, holds);
    Calculate(inputs);
    const QString pdf = SaveFromSheet(&SheetWindow::SavePdfButton, "large.pdf");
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
    QVERIFY(sheet != nullptr);
    printer_->path = folder_->filePath("printed.pdf");
    printer_->pageSize = QPageSize::PageSizeId(pageSize);
    sheet->PrintButton()->click();
    QCOMPARE(printer_->asked, 1);
    QVERIFY(presenter_->shown.empty());
    ExpectPdf(printer_->path, named, {"EI 54", "M 42", "1230 turns", "Scale 1:1"});
  }

  void aCancelledPrintDialogPrintsNothing() {
    Calculate(kWorkedExample);
    form_->Sheet().Action()->trigger();
    SheetWindow* sheet = OpenSheet();
    QVERIFY(sheet != nullptr);
    sheet->PrintButton()->click();
    QCOMPARE(printer_->asked, 1);
    QVERIFY(presenter_->shown.empty());
  }

  void saveSvgWritesTheDrawingsToScale() {
    Calculate(kWorkedExample);
    const QString svg = SaveFromSheet(&SheetWindow::SaveSvgButton, "sheet.svg");
    QCOMPARE(chooser_->asked.at(0).first, QStringLiteral("Save SVG"));
    QVERIFY(Contents(svg).startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\""));
    // Rendered at 10 pixels a millimetre, the primary lies next to the centre
    // leg as wide as h1 says, the secondary beyond it, then the empty window.
    const QString png = folder_->filePath("sheet.png");
    QVERIFY(Run("rsvg-convert", {"--dpi-x", "254", "--dpi-y", "254", "-o", png, svg}).isEmpty());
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
    const double h1 = WindingSheetFigures(form_->Record()).cores.at(0).primary.buildMm;
    const double h2 = WindingSheetFigures(form_->Record()).cores.at(0).secondary.buildMm;
    const double leg = window->x + window->width;  // the centre leg's edge, mm
    const int y = int((window->y + window->height / 2) * 10);
    const auto at = [&](double mmFromLeg) { return image.pixel(int((leg - mmFromLeg) * 10), y); };
    QVERIFY(Near(at(0.2), ColourOf(Ink::Primary)));
    QVERIFY(Near(at(h1 - 0.2), ColourOf(Ink::Primary)));
    QVERIFY(Near(at(h1 + 0.2), ColourOf(Ink::Secondary)));
    QVERIFY(Near(at(h1 + h2 - 0.2), ColourOf(Ink::Secondary)));
    QVERIFY(Near(at(h1 + h2 + 0.3), ColourOf(Ink::Window)));
  }

  void failedSavesShowTheReasonAndKeepTheOldFile() {
    Calculate(kWorkedExample);
    form_->Sheet().Action()->trigger();
    SheetWindow* sheet = OpenSheet();
    QVERIFY(sheet != nullptr);
    // A folder that is not there.
    chooser_->path = folder_->filePath("missing/sheet.pdf");
    sheet->SavePdfButton()->click();
    ExpectSaveFailure(0, chooser_->path, QString());
    // A size limit the file outgrows: the old file stays whole.
    chooser_->path = folder_->filePath("old.svg");
    {
      QFile old(chooser_->path);
      QVERIFY(old.open(QIODevice::WriteOnly));
      old.write("the old drawing\n");
    }
    {
      FileSizeLimit limit(1000);
      QVERIFY(limit.Applied());
      sheet->SaveSvgButton()->click();
    }
    ExpectSaveFailure(1, chooser_->path, QStringLiteral("File too large"));
    QCOMPARE(Contents(chooser_->path), QByteArray("the old drawing\n"));
    QCOMPARE(QDir(folder_->path()).entryList(QDir::Files), QStringList({"old.svg"}));
  }

  // Measured, not asserted: from Ctrl+P to a window that has painted.
  void openingAndFirstPaintAreMeasured() {
    Calculate(kWorkedExample);
    QElapsedTimer clock;
    clock.start();
    form_->Sheet().Action()->trigger();
    const qint64 opened = clock.nsecsElapsed();
    SheetWindow* sheet = OpenSheet();
    QVERIFY(sheet != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(sheet));
    sheet->DrawingsView()->grab();
    qInfo("winding sheet window: opened in %.2f ms, painted after %.2f ms", opened / 1e6,
          clock.nsecsElapsed() / 1e6);
  }

 private:
  void Calculate(const BoxTexts& inputs) {
    TypeInputs(*form_, inputs);
    PressEnter(*form_);
  }

  // The names, descriptions, values and texts of an accessible object and
  // of everything below it.
  static void Collect(QAccessibleInterface* object, QStringList& said) {
    if (object == nullptr) return;
    for (QAccessible::Text kind :
         {QAccessible::Name, QAccessible::Description, QAccessible::Value}) {
      if (!object->text(kind).isEmpty()) said << object->text(kind);
    }
    if (QAccessibleTextInterface* text = object->textInterface()) {
      said << text->text(0, text->characterCount());
    }
    for (int i = 0; i < object->childCount(); ++i) Collect(object->child(i), said);
  }

  SheetWindow* OpenSheet() {
    if (!QTest::qWaitFor([this] { return form_->Sheet().Window() != nullptr; })) return nullptr;
    SheetWindow* sheet = form_->Sheet().Window();
    return QTest::qWaitForWindowExposed(sheet) ? sheet : nullptr;
  }

  // Opens the sheet and saves through button into fileName; returns the path.
  QString SaveFromSheet(QPushButton* (SheetWindow::*button)() const, const QString& fileName) {
    form_->Sheet().Action()->trigger();
    SheetWindow* sheet = OpenSheet();
    if (sheet == nullptr) return {};
    chooser_->path = folder_->filePath(fileName);
    (sheet->*button)()->click();
    if (!presenter_->shown.empty()) qWarning("%s", qPrintable(presenter_->shown[0].text));
    return chooser_->path;
  }

  void ExpectPdf(const QString& pdf, const QString& pageSize, const QStringList& holds) {
    const QString info = Run("pdfinfo", {pdf});
    QVERIFY2(info.contains(QRegularExpression("Pages:\\s+1\\n")), qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression("Page size:.*\\(" + pageSize + "\\)")),
             qPrintable(info));
    const QString text = Run("pdftotext", {"-layout", pdf, "-"});
    for (const QString& piece : holds) {
      QVERIFY2(text.contains(piece), qPrintable(piece + " not in\n" + text));
    }
  }

  QImage RenderPdf(const QString& pdf) {
    const QString stem = folder_->filePath("page");
    Run("pdftoppm", {"-r", "72", "-png", "-singlefile", pdf, stem});
    return QImage(stem + ".png");
  }

  void ExpectSaveFailure(std::size_t index, const QString& path, const QString& reason) {
    QCOMPARE(presenter_->shown.size(), index + 1);
    const PresentedMessage& message = presenter_->shown[index];
    QCOMPARE(message.title, QStringLiteral("Save Error"));
    QCOMPARE(message.buttons, MessageButtons::Ok);
    const QString start = QStringLiteral("The winding sheet could not be saved to %1: ").arg(path);
    QVERIFY2(message.text.startsWith(start), qPrintable(message.text));
    QVERIFY2(message.text.size() > start.size(), qPrintable(message.text));
    QVERIFY2(message.text.contains(reason, Qt::CaseInsensitive), qPrintable(message.text));
    QVERIFY(!QFile::exists(folder_->filePath("missing")));
  }

  std::unique_ptr<QTemporaryDir> folder_;
  std::unique_ptr<ScriptedPresenter> presenter_;
  std::unique_ptr<ScriptedChooser> chooser_;
  std::unique_ptr<FilePrinterChooser> printer_;
  std::unique_ptr<Form1> form_;
};

QTEST_MAIN(WindingSheetTest)
#include "winding_sheet_test.moc"
