/*
 * Builds and paints a fixed-size, frameless window that ends the event loop when its timer runs
 * out. The constructor sets up the labels and a stopped timer; Start shows the window and sets the
 * timer going. The arrows are plain geometry, worked out around the origin, moved to the corner
 * and filled anew at each paint, so no drawing state is kept between paints.
 */
#include "gui/main_window/closing_window.h"

#include <array>
#include <cmath>
#include <numbers>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include "gui/desktop/accessibility.h"
#include "gui/desktop/program_icon.h"
#include "gui/desktop/window_hints.h"
#include "gui/widgets/colours.h"
#include "gui/widgets/fonts.h"
#include "gui/widgets/twips.h"

namespace korvane {
namespace {

constexpr int kLifetimeMs = 10000;
constexpr double kLabelFontPoints = 15.75;

struct LabelPlace {
  const char* name;
  QRect twips;
  const char* text;
};

// Positions and sizes are in twips and go through TwipRect. Two entries share the name Label1, so
// an object name does not identify one label.
const std::array<LabelPlace, 4> kLabels{{
    {"Label1", {360, 720, 6495, 375}, "Korvane"},
    {"Label1", {1560, 1440, 3975, 375}, "Mains transformers"},
    {"Label2", {1800, 2160, 3375, 375}, "from four values"},
    {"Label3", {2400, 2880, 2055, 495}, "Version " KORVANE_VERSION},
}};

const QColor kDarkGreen(0, 128, 0);

// Angles run counter-clockwise from three o'clock, as in QPainterPath. The sine is negated because
// y grows downwards: 90 degrees gives the point straight above the centre.
QPointF OnCircle(QPointF centre, double radius, double degrees) {
  const double radians = degrees * std::numbers::pi / 180.0;
  return centre + QPointF(radius * std::cos(radians), -radius * std::sin(radians));
}

QRectF CircleBounds(QPointF centre, double radius) {
  return {centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius};
}

// A ring segment between two radii, swept counter-clockwise from startDegrees.
QPainterPath RingSegment(QPointF centre, double inner, double outer, double startDegrees,
                         double sweepDegrees) {
  // The outer arc runs forwards and the inner one back, so the outline does not cross itself. With
  // start 100 and sweep 140, the outer arc goes from 100 to 240 degrees, arcTo joins it by a line
  // to the inner circle, and the inner arc returns from 240 to 100.
  QPainterPath path;
  path.arcMoveTo(CircleBounds(centre, outer), startDegrees);
  path.arcTo(CircleBounds(centre, outer), startDegrees, sweepDegrees);
  path.arcTo(CircleBounds(centre, inner), startDegrees + sweepDegrees, -sweepDegrees);
  path.closeSubpath();
  return path;
}

// The head at the end of a ring segment, pointing on along the circle.
QPainterPath ArrowHead(QPointF centre, double inner, double outer, double atDegrees) {
  // The base overhangs the ring by 0.6 of its width on both sides. For radii 78 and 108 the width
  // is 30, so the base spans radii 60 to 126 and the tip lies at radius 93, 28 degrees further on.
  const double width = outer - inner;
  QPainterPath head;
  head.moveTo(OnCircle(centre, outer + width * 0.6, atDegrees));
  head.lineTo(OnCircle(centre, (inner + outer) / 2, atDegrees + 28));
  head.lineTo(OnCircle(centre, inner - width * 0.6, atDegrees));
  head.closeSubpath();
  return head;
}

struct ArrowShape {
  QPainterPath ring;  // bright green, as the head
  QPainterPath head;
  QPainterPath band;  // dark green, along the ring's middle
  // The band is left out because it lies within the ring.
  QRectF Bounds() const { return ring.boundingRect().united(head.boundingRect()); }
  void Translate(QPointF offset) {
    ring.translate(offset);
    head.translate(offset);
    band.translate(offset);
  }
};

// One curved arrow around the centre, swept counter-clockwise.
ArrowShape CurvedArrow(QPointF centre, double startDegrees, double sweepDegrees) {
  constexpr double kInner = 78;
  constexpr double kOuter = 108;
  constexpr double kBandHalf = 5;
  // The middle radius is 93, so the dark band runs from 88 to 98.
  const double mid = (kInner + kOuter) / 2;
  return {RingSegment(centre, kInner, kOuter, startDegrees, sweepDegrees),
          ArrowHead(centre, kInner, kOuter, startDegrees + sweepDegrees),
          RingSegment(centre, mid - kBandHalf, mid + kBandHalf, startDegrees, sweepDegrees)};
}

// The two arrows, the left one sweeping down and the right one sweeping up,
// moved so that the picture starts at the top-left corner.
std::array<ArrowShape, 2> Picture() {
  // The second arrow is the first turned by 180 degrees. The first ring ends at 240 degrees and
  // its tip at 268, which leaves 12 degrees before the second starts at 280; the same gap follows
  // the second.
  std::array<ArrowShape, 2> arrows{CurvedArrow({}, 100, 140), CurvedArrow({}, 280, 140)};
  // Both arrows move by the corner of their joint bounds, which keeps their places relative to
  // each other.
  const QPointF corner = arrows[0].Bounds().united(arrows[1].Bounds()).topLeft();
  for (ArrowShape& arrow : arrows) arrow.Translate(-corner);
  return arrows;
}

}  // namespace

Form2::Form2() : timer1_(new QTimer(this)) {
  ExposeAsFrame(this);
  setObjectName(QStringLiteral("Form2"));
  setWindowTitle(QStringLiteral("Korvane"));
  setWindowIcon(ProgramIcon());
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  setAutoFillBackground(true);
  const QRect place = TwipRect(3795, 3180, 6855, 3960);
  setFixedSize(place.size());
  move(place.topLeft());
  AddLabels();
  timer1_->setObjectName(QStringLiteral("Timer1"));
  timer1_->setInterval(kLifetimeMs);
  timer1_->setSingleShot(true);
  // A coarse timer may be off by about five percent, half a second here.
  timer1_->setTimerType(Qt::PreciseTimer);
  // exit leaves the event loop without asking windows to close, so the refusal in closeEvent does
  // not hold it up.
  connect(timer1_, &QTimer::timeout, this, [] { QCoreApplication::exit(0); });
}

void Form2::AddLabels() {
  for (const LabelPlace& place : kLabels) {
    auto* label = new QLabel(QString::fromUtf8(place.text), this);
    label->setObjectName(QString::fromLatin1(place.name));
    label->setGeometry(
        TwipRect(place.twips.x(), place.twips.y(), place.twips.width(), place.twips.height()));
    label->setFont(SylfaenFont(kLabelFontPoints, true, true));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  }
}

void Form2::Start() {
  KeepOutOfTaskbar(this);
  show();
  timer1_->start();
}

void Form2::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  for (const ArrowShape& arrow : Picture()) {
    painter.fillPath(arrow.ring, PureGreen());
    painter.fillPath(arrow.head, PureGreen());
    painter.fillPath(arrow.band, kDarkGreen);
  }
}

void Form2::closeEvent(QCloseEvent* event) {
  // Only the timer ends this window.
  event->ignore();
}

}  // namespace korvane
