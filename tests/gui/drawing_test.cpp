// What the windows draw, read from their pictures: the "Information" frame
// with its caption on its border line and an outline that can be seen, the
// red arrow's straight strokes in whole pixels of pure red, and the closing
// window's picture drawn from its top-left corner.
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QTest>

#include "gui/main_window/closing_window.h"
#include "gui/main_window/main_window.h"
#include "gui/widgets/caption_frame.h"
#include "gui/widgets/colours.h"
#include "gui/widgets/focus_ring.h"
#include "gui/widgets/line_widget.h"
#include "tests/gui/gui_test_support.h"

using namespace korvane;
using namespace korvane::testing;

namespace {

QImage Picture(QWidget* widget) { return widget->grab().toImage(); }

// The rows of the picture, within the columns given, that hold any pixel
// other than the background.
std::vector<int> InkedRows(const QImage& image, int left, int right, QColor background) {
  std::vector<int> rows;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = left; x <= right; ++x) {
      if (image.pixelColor(x, y) != background) {
        rows.push_back(y);
        break;
      }
    }
  }
  return rows;
}

bool IsGreen(QColor colour) {
  return colour.green() >= 100 && colour.red() < 100 && colour.blue() < 100;
}

const QColor kPureRed = PureRed();

}  // namespace

class DrawingTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    form_ = std::make_unique<Form1>(presenter_);
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
  }
  void cleanup() { form_.reset(); }

  void frameOutlineCanBeSeenAndStaysInItsRectangle() {
    auto* frame = form_->findChild<CaptionFrame*>("Frame1");
    QVERIFY(frame);
    QCOMPARE(frame->geometry(), QRect(152, 24, 337, 201));  // the designed rectangle
    const QImage image = Picture(frame);
    const QColor highlight = form_->palette().color(QPalette::Highlight);
    const QRect outline = frame->OutlineRect();
    QVERIFY(QRect(QPoint(0, 0), frame->size()).contains(outline));
    const auto seen = [&](int x, int y) {
      return ContrastRatio(image.pixelColor(x, y), highlight) >= 3.0;
    };
    // Every pixel of the left, right and bottom sides, and of the top side
    // past the caption.
    for (int y = outline.top(); y <= outline.bottom(); ++y) {
      QVERIFY2(seen(outline.left(), y) && seen(outline.right(), y), qPrintable(QString::number(y)));
    }
    for (int x = outline.left(); x <= outline.right(); ++x) {
      QVERIFY2(seen(x, outline.bottom()), qPrintable(QString::number(x)));
      if (x > frame->CaptionRect().right()) QVERIFY(seen(x, outline.top()));
    }
    // Inside the outline, the frame shows the window's colour.
    QCOMPARE(image.pixelColor(outline.left() + 1, outline.bottom() - 1), highlight);
    QCOMPARE(image.pixelColor(outline.center()), highlight);
  }

  void frameCaptionStandsInTheTopBorderLine() {
    auto* frame = form_->findChild<CaptionFrame*>("Frame1");
    const QImage image = Picture(frame);
    const QColor highlight = form_->palette().color(QPalette::Highlight);
    const QRect caption = frame->CaptionRect();
    QCOMPARE(frame->title(), QStringLiteral("Information"));
    // The caption's letters reach above and below the top line, and the
    // line does not run through the caption's margins.
    const std::vector<int> rows =
        InkedRows(image, caption.left() + 3, caption.right() - 3, highlight);
    QVERIFY(!rows.empty());
    const int line = frame->OutlineRect().top();
    QVERIFY2(rows.front() < line - 2 && rows.back() > line + 2,
             qPrintable(QString("letters on rows %1 to %2, line on row %3")
                            .arg(rows.front())
                            .arg(rows.back())
                            .arg(line)));
    QCOMPARE(image.pixelColor(caption.left() + 1, line), highlight);
    QCOMPARE(image.pixelColor(caption.right() - 1, line), highlight);
    // Nothing of the frame is drawn above the caption's own rectangle.
    QCOMPARE(caption.top(), 0);
  }

  void arrowStrokesAreThreeWholePixelsOfPureRed_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("row");  // the designed y, in pixels
    QTest::newRow("Line5") << "Line5" << 496;
    QTest::newRow("Line6") << "Line6" << 512;
  }
  void arrowStrokesAreThreeWholePixelsOfPureRed() {
    QFETCH(QString, name);
    QFETCH(int, row);
    TypeInputs(*form_, kWorkedExample);
    PressEnter(*form_);
    const QImage image = Picture(form_->DesignArea());
    const QColor highlight = form_->palette().color(QPalette::Highlight);
    constexpr int kLeftEnd = 632;   // both strokes start here
    constexpr int kRightEnd = 696;  // and end here, where the head begins
    QCOMPARE(form_->findChild<LineWidget*>(name)->Band(),
             QRect(QPoint(kLeftEnd, row - 1), QPoint(kRightEnd, row + 1)));
    for (int x = kLeftEnd; x <= kRightEnd; ++x) {
      for (int y = row - 1; y <= row + 1; ++y) {
        QVERIFY2(image.pixelColor(x, y) == kPureRed, qPrintable(QString("%1,%2").arg(x).arg(y)));
      }
    }
    // Clean edges: the rows beside the stroke and the column before its left
    // end show the background, away from the head and the column line.
    constexpr int kColumnLine = 664;
    for (int x = kLeftEnd; x < 680; ++x) {
      if (x == kColumnLine) continue;
      QCOMPARE(image.pixelColor(x, row - 2), highlight);
      QCOMPARE(image.pixelColor(x, row + 2), highlight);
    }
    for (int y = row - 1; y <= row + 1; ++y) QCOMPARE(image.pixelColor(kLeftEnd - 1, y), highlight);
  }

  void arrowHeadIsPureRedOnly() {
    TypeInputs(*form_, kWorkedExample);
    PressEnter(*form_);
    const QImage image = Picture(form_->DesignArea());
    const QColor highlight = form_->palette().color(QPalette::Highlight);
    int red = 0;
    for (int y = 476; y <= 532; ++y) {
      for (int x = 676; x <= 708; ++x) {
        const QColor pixel = image.pixelColor(x, y);
        red += pixel == kPureRed;
        QVERIFY2(pixel == kPureRed || pixel == highlight || x >= 712,
                 qPrintable(QString("%1,%2").arg(x).arg(y)));
      }
    }
    QVERIFY(red > 2 * 3 * 24);  // two strokes of 24 pixels across and down
  }

  void closingWindowPictureStartsAtTheTopLeftCorner() {
    Form2 form2;
    form2.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form2));
    for (QLabel* label : form2.findChildren<QLabel*>()) label->hide();  // the picture alone
    const QImage image = Picture(&form2);
    QRect green;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if (IsGreen(image.pixelColor(x, y))) green |= QRect(x, y, 1, 1);
      }
    }
    QVERIFY(!green.isEmpty());
    QVERIFY2(green.left() <= 1 && green.top() <= 1,
             qPrintable(QString("the picture starts at %1,%2").arg(green.left()).arg(green.top())));
    // Its natural size, not stretched or centred in the window.
    QVERIFY2(green.width() < form2.width() * 2 / 3, qPrintable(QString::number(green.width())));
  }

 private:
  ScriptedPresenter presenter_;
  std::unique_ptr<Form1> form_;
};

QTEST_MAIN(DrawingTest)
#include "drawing_test.moc"
