// The main window on screens of every size and scale: it fills the screen's
// available area and never more, its controls keep their designed places
// inside a scroll area, and whatever does not fit can be scrolled into view.
// Run once per screen (an offscreen screen of the size under test, with or
// without QT_SCALE_FACTOR).
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "gui/main_window/main_window.h"
#include "gui/main_window/sheet_action.h"
#include "gui/sheet/sheet_window.h"
#include "tests/gui/gui_test_support.h"
#include "window/results_panel.h"

using namespace korvane;
using namespace korvane::testing;

namespace {

// In device-independent pixels, so one value serves every scale factor; only sizes taken from a
// grabbed image have to be multiplied by its ratio.
constexpr QSize kDesign(1018, 738);

// The part of a widget of the design area that the scroll area shows.
QRect ShownPart(const Form1& form, const QWidget* widget) {
  // The viewport must be an ancestor of the widget for mapTo. A widget scrolled partly off gets a
  // negative position: one 41 high with its top at -10 keeps a shown part 31 high.
  const QWidget* viewport = form.ScrollArea()->viewport();
  const QRect inViewport(widget->mapTo(viewport, QPoint(0, 0)), widget->size());
  return inViewport.intersected(viewport->rect());
}

// Comparing sizes is enough, as an intersection equals the widget's size only when no side of it
// is cut off.
bool WhollyShown(const Form1& form, const QWidget* widget) {
  return ShownPart(form, widget).size() == widget->size();
}

// Measured on the window rather than the viewport, so that the room taken by scroll bars does not
// enter into it.
bool DesignFits(const Form1& form) {
  return form.width() >= kDesign.width() && form.height() >= kDesign.height();
}

}  // namespace

class ScreenSizeTest : public QObject {
  Q_OBJECT

 private slots:
  // QTest calls this before each test function and each data row, so typed inputs and scroll
  // positions do not carry over from one to the next.
  void init() {
    form_ = std::make_unique<Form1>(presenter_);
    form_->Start();
    // Focus events reach a control only in the active window, and the keyboard test depends on
    // them.
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    qInfo("screen %dx%d available, scale %g, window %dx%d",
          form_->screen()->availableGeometry().width(),
          form_->screen()->availableGeometry().height(), form_->devicePixelRatioF(), form_->width(),
          form_->height());
  }
  void cleanup() { form_.reset(); }

  void windowFillsTheAvailableAreaAndNoMore() {
    const QRect available = form_->screen()->availableGeometry();
    // Retried because the window system may settle the frame some time after the window is shown.
    QTRY_COMPARE(form_->frameGeometry(), available);
    QCOMPARE(form_->minimumSize(), form_->maximumSize());  // not resizable
    QCOMPARE(form_->ScrollArea()->geometry(), form_->rect());
  }

  // A geometry is relative to the widget's parent, so these numbers hold however far the area is
  // scrolled.
  void controlsKeepTheirDesignedPlaces() {
    QCOMPARE(form_->DesignArea()->size(), kDesign);
    QCOMPARE(form_->findChild<QWidget*>("Frame1")->geometry(), QRect(152, 24, 337, 201));
    QCOMPARE(form_->findChild<QWidget*>("Command3")->geometry(), QRect(648, 187, 145, 41));
  }

  void scrollBarsOnlyWhenTheDesignDoesNotFit() {
    const QScrollArea* area = form_->ScrollArea();
    const QSize viewport = area->viewport()->size();
    // The viewport is what remains beside the bars, so one bar can bring the other: in a window of
    // 1018x700 a vertical bar that takes up width leaves less than 1018, and the horizontal one is
    // needed too.
    QCOMPARE(area->horizontalScrollBar()->isVisible(), viewport.width() < kDesign.width());
    QCOMPARE(area->verticalScrollBar()->isVisible(), viewport.height() < kDesign.height());
    if (DesignFits(*form_)) {
      QVERIFY(!area->horizontalScrollBar()->isVisible());
      QVERIFY(!area->verticalScrollBar()->isVisible());
    } else {
      // One bar may be enough: at 1400x700 the height falls short of 738 while the width still has
      // room beside a vertical bar.
      QVERIFY(area->horizontalScrollBar()->isVisible() || area->verticalScrollBar()->isVisible());
    }
  }

  void everyResultLabelCanBeScrolledWhollyIntoView() {
    TypeInputs(*form_, kWorkedExample);
    PressEnter(*form_);
    for (const ResultLabel& place : ResultLabels) {
      QLabel* label = ResultLabelWidget(*form_, place.number);
      // Margins of 0 ask for the least scrolling that shows the whole label, instead of the 50
      // pixels Qt leaves around it by default.
      form_->ScrollArea()->ensureWidgetVisible(label, 0, 0);
      QVERIFY2(WhollyShown(*form_, label), qPrintable(label->objectName()));
    }
  }

  void keyboardFocusScrollsTheFocusedControlIntoView() {
    // Not the tab order: the list jumps between boxes and buttons, so that a control is less
    // likely to be in view already because of the one before it.
    const char* const controls[] = {"Text4", "Command1", "Text1", "Command3",
                                    "Text3", "Command2", "Text2"};
    for (const char* name : controls) {
      auto* control = form_->findChild<QWidget*>(QString::fromLatin1(name));
      control->setFocus(Qt::TabFocusReason);
      QTRY_VERIFY2(WhollyShown(*form_, control), name);
    }
    // Tab from the last box wraps to Calculate, at the design's top.
    form_->Box(InputBox::Text4)->setFocus();
    // The checks after this key are not retried, so focus and scrolling must both be done when
    // keyClick returns.
    QTest::keyClick(form_->Box(InputBox::Text4), Qt::Key_Tab);
    QCOMPARE(form_->focusWidget()->objectName(), QStringLiteral("Command1"));
    QVERIFY(WhollyShown(*form_, form_->focusWidget()));
  }

  void whereTheDesignFitsTheWindowShowsItUnchanged() {
    if (!DesignFits(*form_)) QSKIP("the design does not fit this screen");
    TypeInputs(*form_, kWorkedExample);
    PressEnter(*form_);
    const QImage window = form_->grab().toImage();
    const QImage design = form_->DesignArea()->grab().toImage();
    // Both images are in device pixels, so the design's own image size cuts out the matching part
    // of the window, which starts at its top left corner.
    QCOMPARE(window.copy(QRect(QPoint(0, 0), design.size())), design);
    // Beyond the design only the window's colour shows.
    const QColor highlight = form_->palette().color(QPalette::Highlight);
    // Pixel positions in the image are scaled: at a ratio of 1.5 the columns beyond the design
    // start at 1018 * 1.5 = 1527. Every 7th row and 5th column is sampled there.
    const qreal ratio = window.devicePixelRatio();
    for (int y = 0; y < window.height(); y += 7) {
      for (int x = int(kDesign.width() * ratio); x < window.width(); x += 5) {
        QCOMPARE(window.pixelColor(x, y), highlight);
      }
    }
  }

  // The winding sheet lies over the same area, every control whole and none
  // squeezed below its smallest size; the drawings and the text scroll.
  void theSheetWindowFitsTheAvailableAreaAndScrolls_data() {
    QTest::addColumn<BoxTexts>("inputs");
    QTest::newRow("EI 54 and M 42") << kWorkedExample;
    QTest::newRow("EI 120 and M 102 a,b") << BoxTexts{"230", "30", "8", "50"};
  }
  void theSheetWindowFitsTheAvailableAreaAndScrolls() {
    QFETCH(BoxTexts, inputs);
    TypeInputs(*form_, inputs);
    PressEnter(*form_);
    form_->Sheet().Action()->trigger();
    // The pointer is null until the sheet has been made, so it is fetched only after this wait.
    QTRY_VERIFY(form_->Sheet().Window() != nullptr);
    SheetWindow* sheet = form_->Sheet().Window();
    QVERIFY(QTest::qWaitForWindowExposed(sheet));
    QTRY_COMPARE(sheet->frameGeometry(), form_->screen()->availableGeometry());
    // Checked ahead of the single controls, so that a screen too small for the layout is reported
    // with the size needed.
    const QSize smallest = sheet->layout()->minimumSize();
    QVERIFY2(
        smallest.width() <= sheet->width() && smallest.height() <= sheet->height(),
        qPrintable(QStringLiteral("needs %1x%2").arg(smallest.width()).arg(smallest.height())));
    const QList<QWidget*> controls{
        sheet->Chooser(),       sheet->DrawingsArea(),  sheet->TextView(),   sheet->PrintButton(),
        sheet->SavePdfButton(), sheet->SaveSvgButton(), sheet->CopyButton(), sheet->CloseButton()};
    for (QWidget* control : controls) {
      // Works in the sheet's coordinates, which a control's geometry uses only as a direct child
      // of the sheet.
      QVERIFY2(sheet->rect().contains(control->geometry()), qPrintable(control->objectName()));
      QVERIFY2(control->width() >= control->minimumSizeHint().width() &&
                   control->height() >= control->minimumSizeHint().height(),
               qPrintable(control->objectName()));
      for (QWidget* other : controls) {
        QVERIFY(other == control || !other->geometry().intersects(control->geometry()));
      }
    }
    const int line = sheet->TextView()->fontMetrics().lineSpacing();
    QVERIFY(sheet->TextView()->viewport()->height() >= 4 * line);
    QVERIFY(sheet->DrawingsArea()->viewport()->height() >= 4 * line);
    const QSize canvas = sheet->DrawingsView()->size();
    const QSize shown = sheet->DrawingsArea()->viewport()->size();
    // A bar's maximum is the length left to scroll: a canvas 900 wide in a viewport of 700 gives
    // 200, and one that fits gives 0.
    QCOMPARE(sheet->DrawingsArea()->horizontalScrollBar()->maximum() > 0,
             canvas.width() > shown.width());
    QCOMPARE(sheet->DrawingsArea()->verticalScrollBar()->maximum() > 0,
             canvas.height() > shown.height());
    // Scrolled by the arrow keys where the Tab key stops on them.
    QVERIFY(QTest::qWaitForWindowActive(sheet));
    sheet->DrawingsArea()->setFocus(Qt::TabFocusReason);
    for (const auto& [bar, key] :
         {std::pair{sheet->DrawingsArea()->horizontalScrollBar(), Qt::Key_Right},
          std::pair{sheet->DrawingsArea()->verticalScrollBar(), Qt::Key_Down}}) {
      // Where all is shown the maximum is 0 and the key must leave the value alone; otherwise the
      // bar must still be short of its end here for the key to move it.
      const int before = bar->value();
      QTest::keyClick(sheet->DrawingsArea(), key);
      QCOMPARE(bar->value() > before, bar->maximum() > 0);
    }
  }

 private:
  // Declared before form_ so that it is destroyed after it, since each form is built on this
  // presenter.
  ScriptedPresenter presenter_;
  std::unique_ptr<Form1> form_;
};

// Makes a QApplication, which widgets need, before the tests run.
QTEST_MAIN(ScreenSizeTest)
#include "screen_size_test.moc"
