// Keyboard focus is visible on every button and box of the highlight-coloured
// window: a ring just outside the focused widget that stands out at least 3:1
// against what surrounds it and against the box colours, at rest and while a
// box flashes, and that changes no colour of the window or its boxes.
#include <algorithm>
#include <memory>

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "gui/main_window/main_window.h"
#include "gui/widgets/colours.h"
#include "gui/widgets/flash_signals.h"
#include "gui/widgets/focus_ring.h"
#include "tests/gui/gui_test_support.h"

using namespace korvane;
using namespace korvane::testing;

namespace {

constexpr int kRing = FocusRing::kWidth;
// The grabbed picture reaches this far beyond the ring.
constexpr int kBeyond = 3;
constexpr int kMargin = kRing + kBeyond;

// The window's pixels around widget: the widget, its ring and a margin.
QImage Around(QWidget& window, const QWidget* widget) {
  const QRect inWindow(widget->mapTo(&window, QPoint(0, 0)), widget->size());
  return window.grab(inWindow.adjusted(-kMargin, -kMargin, kMargin, kMargin))
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

// Where the widget lies in a picture made by Around.
QRect WidgetIn(const QImage& picture) {
  return picture.rect().adjusted(kMargin, kMargin, -kMargin, -kMargin);
}

bool InRing(const QImage& picture, QPoint p) {
  const QRect widget = WidgetIn(picture);
  return widget.adjusted(-kRing, -kRing, kRing, kRing).contains(p) && !widget.contains(p);
}

bool AccessibleTreeHolds(QAccessibleInterface* node, const QString& objectName) {
  if (node == nullptr) return false;
  if (node->object() != nullptr && node->object()->objectName() == objectName) return true;
  for (int i = 0; i < node->childCount(); ++i) {
    if (AccessibleTreeHolds(node->child(i), objectName)) return true;
  }
  return false;
}

QColor Pixel(const QImage& picture, QPoint p) { return QColor(picture.pixel(p)); }

// The lowest contrast of a ring pixel against the pixel at the same place
// without focus: what surrounds the widget.
double LowestContrastToSurroundings(const QImage& focused, const QImage& unfocused) {
  double lowest = 21;
  for (int y = 0; y < focused.height(); ++y) {
    for (int x = 0; x < focused.width(); ++x) {
      if (InRing(focused, {x, y})) {
        lowest = std::min(lowest, ContrastRatio(Pixel(focused, {x, y}), Pixel(unfocused, {x, y})));
      }
    }
  }
  return lowest;
}

// The lowest contrast of a ring pixel against any of the colours.
double LowestContrastTo(const QImage& focused, const std::vector<QColor>& colours) {
  double lowest = 21;
  for (int y = 0; y < focused.height(); ++y) {
    for (int x = 0; x < focused.width(); ++x) {
      if (!InRing(focused, {x, y})) continue;
      for (QColor colour : colours) {
        lowest = std::min(lowest, ContrastRatio(Pixel(focused, {x, y}), colour));
      }
    }
  }
  return lowest;
}

// Pixels beyond the ring that focus changed.
int ChangedBeyondTheRing(const QImage& focused, const QImage& unfocused) {
  const QRect ringOuter = WidgetIn(focused).adjusted(-kRing, -kRing, kRing, kRing);
  int changed = 0;
  for (int y = 0; y < focused.height(); ++y) {
    for (int x = 0; x < focused.width(); ++x) {
      if (!ringOuter.contains(x, y) && focused.pixel(x, y) != unfocused.pixel(x, y)) ++changed;
    }
  }
  return changed;
}

// A point inside a box, clear of its frame and its text cursor.
QPoint InsideBox(const QImage& picture) {
  const QRect box = WidgetIn(picture);
  return {box.right() - 6, box.center().y()};
}

}  // namespace

class FocusIndicationTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    presenter_ = std::make_unique<ScriptedPresenter>();
    form_ = std::make_unique<Form1>(*presenter_);
    QVERIFY(ShowAndActivate(*form_));
    QTRY_COMPARE(form_->focusWidget(), form_->Box(InputBox::Text1));
    const QPalette system = QApplication::palette();
    highlight_ = system.color(QPalette::Highlight);
    buttonFace_ = system.color(QPalette::Button);
  }
  void cleanup() {
    form_.reset();
    presenter_.reset();
  }

  void focusIsVisibleOnEveryButtonAndBox_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("elsewhere");
    // clang-format off
    QTest::newRow("Command1") << "Command1" << "Text1";
    QTest::newRow("Command2") << "Command2" << "Text1";
    QTest::newRow("Command3") << "Command3" << "Text1";
    QTest::newRow("Text1") << "Text1" << "Command1";
    QTest::newRow("Text2") << "Text2" << "Command1";
    QTest::newRow("Text3") << "Text3" << "Command1";
    QTest::newRow("Text4") << "Text4" << "Command1";
    // clang-format on
  }
  void focusIsVisibleOnEveryButtonAndBox() {
    QFETCH(QString, name);
    QFETCH(QString, elsewhere);
    auto* widget = form_->findChild<QWidget*>(name);
    FocusOn(elsewhere);
    const QImage unfocused = Around(*form_, widget);
    FocusOn(name);
    const QImage focused = Around(*form_, widget);
    QVERIFY(focused != unfocused);
    QCOMPARE(ChangedBeyondTheRing(focused, unfocused), 0);
    const double surroundings = LowestContrastToSurroundings(focused, unfocused);
    const double window = LowestContrastTo(focused, {highlight_});
    const double boxColours = LowestContrastTo(focused, {buttonFace_, PureRed(), PureGreen()});
    qInfo(
        "%s: focus ring against its surroundings %.2f:1, the highlight colour %.2f:1, "
        "the box colours at least %.2f:1",
        qPrintable(name), surroundings, window, boxColours);
    QVERIFY(surroundings >= 3);
    QVERIFY(window >= 3);
    QVERIFY(boxColours >= 3);
    if (auto* box = qobject_cast<QLineEdit*>(widget)) {
      QCOMPARE(BoxColour(box), buttonFace_);
      QCOMPARE(Pixel(focused, InsideBox(focused)), buttonFace_);
      QCOMPARE(Pixel(unfocused, InsideBox(unfocused)), buttonFace_);
    }
  }

  void focusIsVisibleDuringAFlash_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("startTimer");
    QTest::addColumn<QColor>("flash");
    // clang-format off
    QTest::newRow("Text2 red") << "Text2" << "tmr2" << PureRed();
    QTest::newRow("Text3 red") << "Text3" << "tmr2" << PureRed();
    QTest::newRow("Text2 green") << "Text2" << "Timer4" << PureGreen();
    QTest::newRow("Text3 green") << "Text3" << "Timer4" << PureGreen();
    // clang-format on
  }
  void focusIsVisibleDuringAFlash() {
    QFETCH(QString, box);
    QFETCH(QString, startTimer);
    QFETCH(QColor, flash);
    auto* widget = form_->findChild<QLineEdit*>(box);
    Fire(NamedTimer(*form_, qPrintable(startTimer)));
    QCOMPARE(BoxColour(widget), flash);
    FocusOn("Command1");
    const QImage unfocused = Around(*form_, widget);
    FocusOn(box);
    const QImage focused = Around(*form_, widget);
    QCOMPARE(Pixel(focused, InsideBox(focused)), flash);
    QCOMPARE(Pixel(unfocused, InsideBox(unfocused)), flash);
    QCOMPARE(BoxColour(widget), flash);
    const double surroundings = LowestContrastToSurroundings(focused, unfocused);
    const double flashColour = LowestContrastTo(focused, {flash});
    qInfo("%s flashing: focus ring against its surroundings %.2f:1, the flash colour %.2f:1",
          qPrintable(box), surroundings, flashColour);
    QVERIFY(surroundings >= 3);
    QVERIFY(flashColour >= 3);
  }

  // Keyboard input goes elsewhere, so no ring shows.
  void noRingWhileTheWindowIsInactive() {
    auto* ring = form_->findChild<FocusRing*>("FocusRing");
    QVERIFY(ring);
    QTRY_VERIFY(ring->Surrounded() != nullptr);
    const QImage focused = Around(*form_, form_->Box(InputBox::Text1));
    QWidget other;
    QVERIFY(ShowAndActivate(other));
    QTRY_VERIFY(ring->Surrounded() == nullptr);
    QVERIFY(Around(*form_, form_->Box(InputBox::Text1)) != focused);
    QVERIFY(ShowAndActivate(*form_));
    QTRY_VERIFY(ring->Surrounded() != nullptr);
  }

  // The ring is no widget: it takes no focus and no click, and assistive
  // technology finds nothing of it in the window.
  void theRingIsOutOfTheWay() {
    QVERIFY(form_->findChild<FocusRing*>("FocusRing") != nullptr);
    QVERIFY(form_->findChild<QWidget*>("FocusRing") == nullptr);
    QVERIFY(!AccessibleTreeHolds(QAccessible::queryAccessibleInterface(form_.get()),
                                 QStringLiteral("FocusRing")));
  }

  void contrastRatios() {
    QCOMPARE(ContrastRatio(Qt::black, Qt::white), 21.0);
    QCOMPARE(ContrastRatio(Qt::white, Qt::black), 21.0);
    QCOMPARE(ContrastRatio(QColor(0, 255, 0), QColor(0, 255, 0)), 1.0);
    QVERIFY(qAbs(ContrastRatio(QColor(255, 0, 0), Qt::black) - 5.252) < 0.001);
    QVERIFY(qAbs(ContrastRatio(QColor(118, 118, 118), Qt::white) - 4.54) < 0.01);
    // Whatever the highlight colour, one of black and white stands out.
    for (QColor background : {QColor(48, 140, 198), QColor(0, 0, 128), QColor(255, 255, 0),
                              QColor(119, 119, 119), QColor(61, 174, 233)}) {
      QVERIFY(ContrastRatio(ContrastingColour(background), background) >= 4.58);
    }
  }

 private:
  void FocusOn(const QString& name) {
    auto* widget = form_->findChild<QWidget*>(name);
    widget->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(widget->hasFocus());
    QApplication::processEvents();
  }

  std::unique_ptr<ScriptedPresenter> presenter_;
  std::unique_ptr<Form1> form_;
  QColor highlight_;
  QColor buttonFace_;
};

QTEST_MAIN(FocusIndicationTest)
#include "focus_indication_test.moc"
