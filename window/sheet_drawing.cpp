#include "window/sheet_drawing.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "window/sheet_fields.h"

namespace korvane {
namespace {

// Where the outline sits inside its drawing, and the room around it for the
// dimensions and the captions, mm.
constexpr double kOutlineLeft = 16;
constexpr double kOutlineTop = 18;
constexpr double kRightMargin = 16;
constexpr double kNarrowestDrawing = 84;
constexpr double kNameSize = 4.2;
constexpr double kLabelSize = 3;
constexpr double kArrowMm = 1.4;
constexpr double kLineStep = 5;
constexpr double kLegendSwatch = 3;

// The pieces one after the other.
LabelText Joined(std::initializer_list<std::string_view> pieces) {
  std::string text;
  for (std::string_view piece : pieces) text.append(piece);
  return LabelText(text);
}

class DrawingBuilder {
 public:
  DrawingBuilder(const CoreFigures& core, Drawing& drawing) : core_(core), drawing_(drawing) {
    drawing_.name = core.name;
    n_ = static_cast<double>(core.outlineWidthMm);
    h_ = core.outlineHeightMm;
    a_ = core.centreLegMm;
  }

  void Build() {
    Lamination();
    Windings();
    Dimensions();
    Captions();
    drawing_.widthMm = std::max(kOutlineLeft + n_ + kRightMargin, kNarrowestDrawing);
  }

 private:
  double Left() const { return kOutlineLeft; }
  double Top() const { return kOutlineTop; }
  double Bottom() const { return kOutlineTop + h_; }
  double WindowTop() const { return Top() + a_ / 2; }
  // The x of the left window's outer edge and of the right window's inner edge.
  double LeftWindowX() const { return Left() + a_ / 2; }
  double RightWindowX() const { return Left() + n_ / 2 + a_ / 2; }

  void Rect(Part part, double x, double y, double width, double height, Ink fill, bool outlined) {
    drawing_.rects.push_back({part, x, y, width, height, fill, outlined});
  }
  void Line(double x1, double y1, double x2, double y2, double width = kThinLineWidthMm) {
    drawing_.lines.push_back({x1, y1, x2, y2, width, Ink::Line});
  }
  void Text(double x, double y, std::string_view text, Anchor anchor, bool vertical = false,
            double size = kLabelSize, bool bold = false, Ink ink = Ink::Text) {
    drawing_.texts.push_back({x, y, LabelText(text), size, anchor, bold, vertical, ink});
  }

  void Lamination() {
    Rect(Part::Outline, Left(), Top(), n_, h_, Ink::Iron, true);
    const double g = core_.windowWidthMm;
    const double e = core_.windowHeightMm;
    Rect(Part::Window, LeftWindowX(), WindowTop(), g, e, Ink::Window, true);
    Rect(Part::Window, RightWindowX(), WindowTop(), g, e, Ink::Window, true);
    if (core_.family == CoreFamily::EI) {
      // The E ends where the windows do; the I closes them.
      const double seam = WindowTop() + e;
      Line(Left(), seam, Left() + n_, seam, kOutlineWidthMm);
    }
  }

  // A band from `from` to `to` mm away from the centre leg, in both windows;
  // what lies beyond the window width is overflow, drawn up to the outline.
  void Band(double from, double to, Part part, Ink ink) {
    const double g = core_.windowWidthMm;
    const double e = core_.windowHeightMm;
    const double leg = a_ / 2 + g;
    const auto both = [&](double near, double far, Part shown, Ink shownInk) {
      const double width = far - near;
      if (width <= 0) return;
      Rect(shown, LeftWindowX() + g - far, WindowTop(), width, e, shownInk, false);
      Rect(shown, RightWindowX() + near, WindowTop(), width, e, shownInk, false);
    };
    both(std::min(from, g), std::min(to, g), part, ink);
    both(std::clamp(from, g, leg), std::clamp(to, g, leg), Part::Overflow, Ink::Overflow);
  }

  void Windings() {
    const double h1 = core_.primary.buildMm;
    const double h2 = core_.secondary.buildMm;
    Band(0, h1, Part::Primary, Ink::Primary);
    Band(h1, h1 + h2, Part::Secondary, Ink::Secondary);
  }

  void Arrowhead(double x, double y, double dx, double dy) {
    // dx, dy: the unit direction the arrow points in.
    const double back = kArrowMm;
    const double side = kArrowMm / 2.5;
    Line(x, y, x - dx * back - dy * side, y - dy * back + dx * side);
    Line(x, y, x - dx * back + dy * side, y - dy * back - dx * side);
  }

  void HorizontalDimension(double x1, double x2, double y, LabelText label, double labelY) {
    Line(x1, y, x2, y);
    Arrowhead(x1, y, -1, 0);
    Arrowhead(x2, y, 1, 0);
    Text((x1 + x2) / 2, labelY, label.View(), Anchor::Middle);
  }

  void VerticalDimension(double x, double y1, double y2, LabelText label, double labelX) {
    Line(x, y1, x, y2);
    Arrowhead(x, y1, 0, -1);
    Arrowhead(x, y2, 0, 1);
    Text(labelX, (y1 + y2) / 2, label.View(), Anchor::Middle, true);
  }

  void Dimensions() {
    const double g = core_.windowWidthMm;
    const double e = core_.windowHeightMm;
    const double centre = Left() + n_ / 2;
    // a, above the centre leg.
    const double aY = Top() - 3;
    Line(centre - a_ / 2, Top(), centre - a_ / 2, aY - 1);
    Line(centre + a_ / 2, Top(), centre + a_ / 2, aY - 1);
    HorizontalDimension(centre - a_ / 2, centre + a_ / 2, aY,
                        Joined({"a ", FigureText(sheet_field::kCentreLeg, a_)}), aY - 1.5);
    // The outline's height, left of it.
    const double heightX = Left() - 5;
    Line(Left(), Top(), heightX - 1, Top());
    Line(Left(), Bottom(), heightX - 1, Bottom());
    VerticalDimension(heightX, Top(), Bottom(),
                      Joined({FieldText(sheet_field::kOutlineHeight, h_)}), heightX - 1.5);
    // e, right of the outline.
    const double eX = Left() + n_ + 5;
    Line(RightWindowX() + g, WindowTop(), eX + 1, WindowTop());
    Line(RightWindowX() + g, WindowTop() + e, eX + 1, WindowTop() + e);
    VerticalDimension(eX, WindowTop(), WindowTop() + e,
                      Joined({"e ", FigureText(sheet_field::kWindowHeight, e)}), eX + 4);
    // g under the left window, then the outline's width.
    const double gY = Bottom() + 3.5;
    Line(LeftWindowX(), WindowTop() + e, LeftWindowX(), gY + 1);
    Line(LeftWindowX() + g, WindowTop() + e, LeftWindowX() + g, gY + 1);
    HorizontalDimension(LeftWindowX(), LeftWindowX() + g, gY,
                        Joined({"g ", FigureText(sheet_field::kWindowWidth, g)}), gY + 4);
    const double widthY = Bottom() + 11;
    Line(Left(), Bottom(), Left(), widthY + 1);
    Line(Left() + n_, Bottom(), Left() + n_, widthY + 1);
    HorizontalDimension(Left(), Left() + n_, widthY,
                        Joined({FieldText(sheet_field::kOutlineWidth, n_)}), widthY + 4);
  }

  // One entry of the legend a line: a swatch of the ink, then what it shows.
  void LegendEntry(double& y, Ink ink, LabelText label) {
    Rect(Part::Legend, Left(), y - kLegendSwatch + 0.4, kLegendSwatch, kLegendSwatch, ink, true);
    Text(Left() + kLegendSwatch + 1.5, y, label.View(), Anchor::Start);
    y += kLineStep;
  }

  bool HasOverflow() const {
    return core_.primary.buildMm + core_.secondary.buildMm > core_.windowWidthMm;
  }

  void Captions() {
    Text(Left(), 7, std::string(core_.name), Anchor::Start, false, kNameSize, true);
    double y = Bottom() + 21;
    Text(Left(), y,
         Joined({"stack b ", FieldText(sheet_field::kStack, core_.stackMm), ", b/a ",
                 FigureText(sheet_field::kStackToLeg, core_.stackToLeg)})
             .View(),
         Anchor::Start);
    y += kLineStep;
    Text(Left(), y,
         Joined({"area fill ", FigureText(sheet_field::kAreaFill, core_.areaFill), ", build fill ",
                 FigureText(sheet_field::kBuildFill, core_.buildFill)})
             .View(),
         Anchor::Start);
    if (MayNotFitByLayers(core_)) {
      y += kLineStep;
      Text(Left(), y, "may not fit by layers", Anchor::Start, false, kLabelSize, true,
           Ink::Overflow);
    }
    y += kLineStep + 1;
    LegendEntry(y, Ink::Primary,
                Joined({"primary, h1 ", FieldText(sheet_field::kBuild, core_.primary.buildMm)}));
    LegendEntry(
        y, Ink::Secondary,
        Joined({"secondary, h2 ", FieldText(sheet_field::kBuild, core_.secondary.buildMm)}));
    if (HasOverflow()) LegendEntry(y, Ink::Overflow, LabelText("beyond the window width"));
    drawing_.heightMm = y - 1;
  }

  const CoreFigures& core_;
  Drawing& drawing_;
  double n_ = 0;
  double h_ = 0;
  double a_ = 0;
};

}  // namespace

Drawing CoreDrawing(const CoreFigures& core) {
  Drawing drawing;
  DrawingBuilder(core, drawing).Build();
  return drawing;
}

// Each drawing is built where it stays.
std::vector<Drawing> SheetDrawings(const SheetFigures& sheet) {
  std::vector<Drawing> drawings(sheet.cores.size());
  for (std::size_t i = 0; i < drawings.size(); ++i) {
    DrawingBuilder(sheet.cores[i], drawings[i]).Build();
  }
  return drawings;
}

DrawnText ScaleCaption(const Drawing& drawing, int denominator) {
  return {kOutlineLeft,
          drawing.heightMm + kScaleCaptionRoomMm - 2,
          Joined({"Scale 1:", std::to_string(denominator)}),
          kLabelSize,
          Anchor::Start,
          false,
          false,
          Ink::Text};
}

}  // namespace korvane
