#include "window/sheet_drawing.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "window/sheet_fields.h"

namespace korvane {
namespace {

// The room around the outline for the dimensions, the scale bar and the
// name, mm of paper: the outline's top-left corner lies at (kOutlineLeft,
// kOutlineTop).
constexpr double kOutlineLeft = 16;
constexpr double kOutlineTop = 18;
constexpr double kRightMargin = 16;
// From the outline's bottom edge to the bottom of the shapes' block.
constexpr double kBelowOutline = 21.5;
constexpr double kArrowMm = 1.4;
constexpr double kLineStep = 4.5;
constexpr double kLegendSwatch = 3;
// The legend's width holds its lines of ordinary figures; one that runs
// longer (figures in their short form) widens it to its estimated width.
constexpr double kLegendWidthMm = 68;

// The text of a label, built in a string that the builder keeps from label
// to label.
class LabelWriter {
 public:
  LabelWriter() { text_.reserve(2 * LabelText::kInPlace); }
  LabelWriter(const LabelWriter&) = delete;
  LabelWriter& operator=(const LabelWriter&) = delete;

  template <typename... Pieces>
  std::string_view operator()(const Pieces&... pieces) {
    text_.clear();
    Append(text_, pieces...);
    return text_;
  }

 private:
  std::string text_;
};

struct PaperPoint {
  double x;
  double y;
};

// Adds shapes and texts to a drawing, in its mm of paper.
class Pen {
 public:
  explicit Pen(Drawing& drawing) : drawing_(drawing) {}

  void Rect(Part part, const PaperPoint& at, double width, double height, Ink fill, bool outlined) {
    drawing_.rects.push_back({part, at.x, at.y, width, height, fill, outlined});
  }
  // The points by reference: passed by value, they were stored in halves and
  // loaded again whole, which stalled every line.
  void Line(const PaperPoint& from, const PaperPoint& to, double width = kThinLineWidthMm) {
    drawing_.lines.push_back({from.x, from.y, to.x, to.y, width, Ink::Line});
  }
  void Text(const PaperPoint& at, std::string_view text, Anchor anchor, bool vertical = false,
            double size = kLabelSizeMm, bool bold = false, Ink ink = Ink::Text) {
    // Built where it stays: the label is copied once.
    DrawnText& drawn = drawing_.texts.emplace_back();
    drawn.x = at.x;
    drawn.y = at.y;
    drawn.text.Assign(text);
    drawn.sizeMm = size;
    drawn.anchor = anchor;
    drawn.bold = bold;
    drawn.vertical = vertical;
    drawn.ink = ink;
  }

 private:
  Drawing& drawing_;
};

// The front view. A point of the lamination (x, y) in its own mm, from the
// outline's top-left corner, lies on paper at At(x, y): scaled. The
// dimensions and labels lie at paper distances from such points.
class ShapesBuilder {
 public:
  ShapesBuilder(const CoreFigures& core, const Construction& construction, int denominator,
                Drawing& drawing, LabelWriter& label)
      : core_(core),
        c_(construction),
        drawing_(drawing),
        pen_(drawing),
        label_(label),
        scale_(1.0 / denominator),
        n_(static_cast<double>(core.outlineWidthMm)),
        h_(core.outlineHeightMm),
        a_(core.centreLegMm),
        e_(core.windowHeightMm),
        g_(core.windowWidthMm) {
    drawing_.name = core.name;
    drawing_.denominator = denominator;
  }

  void Build() {
    Lamination();
    Former();
    Windings();
    Insulation();
    Dimensions();
    ScaleBar();
    pen_.Text(Offset(At(0, 0), 0, -11), core_.name, Anchor::Start, false, kTitleSizeMm, true);
    drawing_.widthMm = kOutlineLeft + n_ * scale_ + kRightMargin;
    drawing_.heightMm = kOutlineTop + h_ * scale_ + kBelowOutline;
  }

 private:
  PaperPoint At(double x, double y) const {
    return {kOutlineLeft + x * scale_, kOutlineTop + y * scale_};
  }
  static PaperPoint Offset(PaperPoint p, double dx, double dy) { return {p.x + dx, p.y + dy}; }

  double WindowTop() const { return a_ / 2; }
  double WindowBottom() const { return a_ / 2 + e_; }
  // The x of the left window's outer edge and of the right window's inner edge.
  double LeftWindowX() const { return a_ / 2; }
  double RightWindowX() const { return n_ / 2 + a_ / 2; }

  void Rect(Part part, double x, double y, double width, double height, Ink fill, bool outlined) {
    pen_.Rect(part, At(x, y), width * scale_, height * scale_, fill, outlined);
  }

  void Lamination() {
    Rect(Part::Outline, 0, 0, n_, h_, Ink::Iron, true);
    Rect(Part::Window, LeftWindowX(), WindowTop(), g_, e_, Ink::Window, true);
    Rect(Part::Window, RightWindowX(), WindowTop(), g_, e_, Ink::Window, true);
    if (core_.family == CoreFamily::EI) {
      // The E ends where the windows do; the I closes them.
      pen_.Line(At(0, WindowBottom()), At(n_, WindowBottom()), kOutlineWidthMm);
    }
  }

  // From and to, mm: away from the centre leg, or down the window from its top.
  struct Span {
    double from;
    double to;
  };
  // A band `out` from the centre leg and `down` the window, in both windows;
  // what lies beyond the window width is overflow, drawn up to the outline,
  // unless it is only cut off.
  void Band(Span out, Span down, Part part, Ink ink, bool overflows = true) {
    const double leg = a_ / 2 + g_;
    const double height = down.to - down.from;
    if (!(height > 0)) return;
    const auto both = [&](double near, double far, Part shown, Ink shownInk) {
      const double width = far - near;
      if (!(width > 0)) return;
      Rect(shown, LeftWindowX() + g_ - far, WindowTop() + down.from, width, height, shownInk,
           false);
      Rect(shown, RightWindowX() + near, WindowTop() + down.from, width, height, shownInk, false);
    };
    both(std::min(out.from, g_), std::min(out.to, g_), part, ink);
    if (overflows) {
      both(std::clamp(out.from, g_, leg), std::clamp(out.to, g_, leg), Part::Overflow,
           Ink::Overflow);
    }
  }

  // How far out from the leg the build reaches, the wrap included.
  double Outside() const { return core_.buildMm; }

  // The chambers along the leg, mm down the window: one between the flanges,
  // or, split, one for each winding with a wall as thick as the former
  // between two.
  Span Chamber(std::size_t index) const {
    const double f = c_.former;
    if (!c_.split) return {f, e_ - f};
    const auto count = static_cast<double>(core_.windings.size());
    const double height = (e_ - (count + 1) * f) / count;
    const double top = f + static_cast<double>(index) * (height + f);
    return {top, top + height};
  }

  // The wall on the leg, the flanges at both ends of the window and, split,
  // the walls between the chambers, out to the build's outside.
  void Former() {
    const double f = c_.former;
    if (!(f > 0)) return;
    const Span flange{f, std::max(f, Outside())};
    Band({0, f}, {0, e_}, Part::Former, Ink::Former, false);
    Band(flange, {0, f}, Part::Former, Ink::Former, false);
    Band(flange, {e_ - f, e_}, Part::Former, Ink::Former, false);
    if (!c_.split) return;
    for (std::size_t i = 0; i + 1 < core_.windings.size(); ++i) {
      const double below = Chamber(i).to;
      Band(flange, {below, below + f}, Part::Former, Ink::Former, false);
    }
  }

  // Each winding from its distance from the leg, over its width of leg
  // between the margins.
  void Windings() {
    for (std::size_t i = 0; i < core_.windings.size(); ++i) {
      const WindingFigures& w = core_.windings[i];
      const double top = Chamber(i).from + c_.margin;
      Band({w.distanceMm, w.distanceMm + w.buildMm}, {top, top + w.widthMm}, PartOf(w.role),
           InkOf(w.role));
    }
  }

  // The insulation between two windings and the wrap, between the flanges.
  void Insulation() {
    const Span between{c_.former, e_ - c_.former};
    if (!c_.split) {
      for (std::size_t i = 1; i < core_.windings.size(); ++i) {
        const WindingFigures& inner = core_.windings[i - 1];
        Band({inner.distanceMm + inner.buildMm, core_.windings[i].distanceMm}, between,
             Part::Insulation, Ink::Insulation);
      }
    }
    Band({Outside() - c_.wrap, Outside()}, between, Part::Wrap, Ink::Insulation);
  }

  // Two strokes back from the tip; dx, dy: the unit direction the arrow points in.
  void Arrowhead(PaperPoint tip, double dx, double dy) {
    const double back = kArrowMm;
    const double side = kArrowMm / 2.5;
    pen_.Line(tip, Offset(tip, -dx * back - dy * side, -dy * back + dx * side));
    pen_.Line(tip, Offset(tip, -dx * back + dy * side, -dy * back - dx * side));
  }

  // A dimension along x from x1 to x2, `away` mm of paper from the edge at y
  // (negative: above it), with extension lines from the edge points `from1`
  // and `from2` to 1 mm past it, and the label `labelAway` mm from the edge.
  void HorizontalDimension(double x1, double x2, double y, double away, PaperPoint from1,
                           PaperPoint from2, std::string_view label, double labelAway) {
    const double past = away < 0 ? -1 : 1;
    pen_.Line(from1, Offset(At(x1, y), 0, away + past));
    pen_.Line(from2, Offset(At(x2, y), 0, away + past));
    const PaperPoint start = Offset(At(x1, y), 0, away);
    const PaperPoint end = Offset(At(x2, y), 0, away);
    pen_.Line(start, end);
    Arrowhead(start, -1, 0);
    Arrowhead(end, 1, 0);
    pen_.Text(Offset(At((x1 + x2) / 2, y), 0, labelAway), label, Anchor::Middle);
  }

  // The same along y from y1 to y2, `away` mm of paper from the edge at x.
  void VerticalDimension(double y1, double y2, double x, double away, PaperPoint from1,
                         PaperPoint from2, std::string_view label, double labelAway) {
    const double past = away < 0 ? -1 : 1;
    pen_.Line(from1, Offset(At(x, y1), away + past, 0));
    pen_.Line(from2, Offset(At(x, y2), away + past, 0));
    const PaperPoint start = Offset(At(x, y1), away, 0);
    const PaperPoint end = Offset(At(x, y2), away, 0);
    pen_.Line(start, end);
    Arrowhead(start, 0, -1);
    Arrowhead(end, 0, 1);
    pen_.Text(Offset(At(x, (y1 + y2) / 2), labelAway, 0), label, Anchor::Middle, true);
  }

  void Dimensions() {
    using namespace sheet_field;
    // a, above the centre leg.
    const double legLeft = n_ / 2 - a_ / 2;
    const double legRight = n_ / 2 + a_ / 2;
    HorizontalDimension(legLeft, legRight, 0, -3, At(legLeft, 0), At(legRight, 0),
                        label_("a ", Field(kCentreLeg, a_)), -4.5);
    // The outline's height, left of it.
    VerticalDimension(0, h_, 0, -5, At(0, 0), At(0, h_), label_(Field(kOutlineHeight, h_)), -6.5);
    // e, right of the outline, from the right window's outer edge.
    const double windowRight = RightWindowX() + g_;
    VerticalDimension(WindowTop(), WindowBottom(), n_, 5, At(windowRight, WindowTop()),
                      At(windowRight, WindowBottom()), label_("e ", Field(kWindowHeight, e_)), 9);
    // g under the left window, then the outline's width.
    HorizontalDimension(LeftWindowX(), LeftWindowX() + g_, h_, 3.5,
                        At(LeftWindowX(), WindowBottom()), At(LeftWindowX() + g_, WindowBottom()),
                        label_("g ", Field(kWindowWidth, g_)), 7.5);
    KeepRightOfTheOutlinesEdge(drawing_.texts.back());
    HorizontalDimension(0, n_, h_, 11, At(0, h_), At(n_, h_), label_(Field(kOutlineWidth, n_)), 15);
  }

  // A label centred under a window narrower than itself would run across the
  // line that marks the outline's left edge: it moves right of it.
  static void KeepRightOfTheOutlinesEdge(DrawnText& label) {
    const double half = EstimatedTextWidthMm(label.text.View(), label.sizeMm, label.bold) / 2;
    label.x = std::max(label.x, kOutlineLeft + 0.8 + half);
  }

  // kScaleBarMm of the lamination at the drawing's scale, under the outline's
  // left edge, with ticks at its ends and its middle.
  void ScaleBar() {
    constexpr double kBarAway = 19;
    pen_.Line(Offset(At(0, h_), 0, kBarAway), Offset(At(kScaleBarMm, h_), 0, kBarAway),
              kOutlineWidthMm);
    for (const double x : {0.0, kScaleBarMm / 2, kScaleBarMm}) {
      pen_.Line(Offset(At(x, h_), 0, kBarAway - 1), Offset(At(x, h_), 0, kBarAway + 1));
    }
    pen_.Text(Offset(At(kScaleBarMm, h_), 2, kBarAway + 1),
              label_(Field(sheet_field::kScaleBar, kScaleBarMm)), Anchor::Start);
  }

  const CoreFigures& core_;
  const Construction& c_;
  Drawing& drawing_;
  Pen pen_;
  LabelWriter& label_;
  double scale_;
  double n_;
  double h_;
  double a_;
  double e_;
  double g_;
};

// The size of a block of a drawing, mm of paper.
struct BlockSize {
  double widthMm;
  double heightMm;
};

// The legend, from its top-left corner at origin, in mm of paper.
class LegendBuilder {
 public:
  LegendBuilder(const CoreFigures& core, const Construction& construction, Drawing& drawing,
                PaperPoint origin, LabelWriter& label)
      : core_(core), c_(construction), pen_(drawing), label_(label), origin_(origin) {}

  BlockSize Build() {
    using namespace sheet_field;
    const SheetEstimates& e = core_.estimates;
    Line(label_("stack b ", Field(kStack, core_.stackMm), ", b/a ",
                Bare(kStackToLeg, core_.stackToLeg)));
    Line(label_("area fill ", Bare(kAreaFill, core_.areaFill), ", build fill ",
                Bare(kBuildFill, core_.buildFill)));
    if (const std::string_view words = DoesNotFitWords(); !words.empty()) {
      Line(words, true, Ink::Overflow);
    }
    if (EveryWindingHasRoom(core_)) {
      Line(label_("estimated mass ", Field(kMass, e.massG), ", rise ", Field(kRise, e.riseK)));
      Line(label_("estimated full-load output ", Field(kFullLoad, e.fullLoadV)));
    }
    y_ += 1;
    Parts();
    return {width_, y_ - kLineStep + 1};
  }

 private:
  // What each colour shows, from the leg outwards.
  void Parts() {
    using namespace sheet_field;
    if (c_.former > 0) {
      Entry(Ink::Former, label_(c_.split ? "former and walls " : "former ",
                                Field(kConstructionLength, c_.former)));
    }
    for (std::size_t i = 0; i < core_.windings.size(); ++i) {
      const WindingFigures& w = core_.windings[i];
      if (i > 0 && !c_.split && c_.windingInsulation > 0) {
        Entry(Ink::Insulation,
              label_("between the windings ", Field(kConstructionLength, c_.windingInsulation)));
      }
      Entry(InkOf(w.role), label_(RoleWord(w.role), ", ", Field(kTurns, w.turns), ", h",
                                  std::to_string(i + 1), " ", Field(kBuild, w.buildMm)));
    }
    if (c_.wrap > 0) Entry(Ink::Insulation, label_("wrap ", Field(kConstructionLength, c_.wrap)));
    if (c_.margin > 0) {
      Line(label_("margins ", Field(kConstructionLength, c_.margin), " at each winding's ends"));
    }
    if (TooLargeByBuild(core_)) Entry(Ink::Overflow, "beyond the window width");
  }

  std::string_view DoesNotFitWords() const {
    if (!EveryWindingHasRoom(core_)) return "does not fit: no room for a winding";
    if (TooLargeByArea(core_)) {
      return TooLargeByBuild(core_) ? "does not fit: area and build fill above 1"
                                    : "does not fit: area fill above 1";
    }
    return TooLargeByBuild(core_) ? "does not fit: build fill above 1" : "";
  }

  void Line(std::string_view text, bool bold = false, Ink ink = Ink::Text) {
    Place(0, text, bold, ink);
  }

  // A swatch of the ink, then what it shows.
  void Entry(Ink ink, std::string_view text) {
    pen_.Rect(Part::Legend, At(0, y_ - kLegendSwatch + 0.4), kLegendSwatch, kLegendSwatch, ink,
              true);
    Place(kLegendSwatch + 1.5, text, false, Ink::Text);
  }

  void Place(double x, std::string_view text, bool bold, Ink ink) {
    width_ = std::max(width_, x + EstimatedTextWidthMm(text, kLabelSizeMm, bold));
    pen_.Text(At(x, y_), text, Anchor::Start, false, kLabelSizeMm, bold, ink);
    y_ += kLineStep;
  }

  PaperPoint At(double x, double y) const { return {origin_.x + x, origin_.y + y}; }

  const CoreFigures& core_;
  const Construction& c_;
  Pen pen_;
  LabelWriter& label_;
  PaperPoint origin_;
  double y_ = 3;  // the next line's baseline
  double width_ = kLegendWidthMm;
};

// Room for the shapes and texts of a drawing with its legend.
void Reserve(Drawing& drawing) {
  drawing.rects.reserve(40);
  drawing.lines.reserve(40);
  drawing.texts.reserve(20);
}

// The shapes and the legend under them, their labels written with label.
Drawing ShapesAndLegend(const CoreFigures& core, const Construction& construction, int denominator,
                        LabelWriter& label) {
  Drawing drawing;
  Reserve(drawing);
  ShapesBuilder(core, construction, std::max(1, denominator), drawing, label).Build();
  const BlockSize legend =
      LegendBuilder(core, construction, drawing, {kOutlineLeft, drawing.heightMm}, label).Build();
  drawing.widthMm = std::max(drawing.widthMm, kOutlineLeft + legend.widthMm);
  drawing.heightMm += legend.heightMm;
  return drawing;
}

}  // namespace

Drawing CoreShapes(const CoreFigures& core, const Construction& construction, int denominator) {
  Drawing drawing;
  Reserve(drawing);
  LabelWriter label;
  ShapesBuilder(core, construction, std::max(1, denominator), drawing, label).Build();
  return drawing;
}

Drawing CoreLegend(const CoreFigures& core, const Construction& construction) {
  Drawing drawing;
  drawing.name = core.name;
  LabelWriter label;
  const BlockSize size = LegendBuilder(core, construction, drawing, {0, 0}, label).Build();
  drawing.widthMm = size.widthMm;
  drawing.heightMm = size.heightMm;
  return drawing;
}

Drawing CoreDrawing(const CoreFigures& core, const Construction& construction, int denominator) {
  LabelWriter label;
  return ShapesAndLegend(core, construction, denominator, label);
}

std::vector<Drawing> SheetDrawings(const SheetFigures& sheet, int denominator) {
  std::vector<Drawing> drawings;
  drawings.reserve(sheet.cores.size());
  LabelWriter label;
  for (const CoreFigures& core : sheet.cores) {
    drawings.push_back(ShapesAndLegend(core, sheet.construction, denominator, label));
  }
  return drawings;
}

double EstimatedTextWidthMm(std::string_view text, double sizeMm, bool bold) {
  constexpr double kDigitEm = 0.64;
  return static_cast<double>(text.size()) * kDigitEm * sizeMm * (bold ? 1.1 : 1.0);
}

DrawnText ScaleCaption(const Drawing& drawing, int denominator) {
  return {kOutlineLeft,
          drawing.heightMm + kScaleCaptionRoomMm - 2,
          LabelText("Scale 1:" + std::to_string(denominator)),
          kLabelSizeMm,
          Anchor::Start,
          false,
          false,
          Ink::Text};
}

}  // namespace korvane
