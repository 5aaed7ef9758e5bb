#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "design/winding_sheet.h"

namespace korvane {

// A front view of a lamination with its windings, drawn to scale, and its
// legend. The screen, the printer, PDF and SVG all draw from this one
// description, which window/ lays out on paper so that a renderer only draws.
//
// The layout on paper at 1:denominator. Every coordinate and size of a
// Drawing is in mm of paper: x to the right, y downwards, from the drawing's
// top-left corner, and a renderer draws it as it is, one mm of the Drawing
// to one mm of paper (or of the screen at its resolution), never scaled
// again. Only the shapes of the lamination follow the scale: the outline,
// the windows and the windings, the seam, and the lengths that the
// dimension lines and the scale bar span. Everything else keeps its paper
// size at every scale: text sizes (kLabelSizeMm, at least 8.5 pt), line
// widths, arrowheads, and the distances of the dimension lines, the scale
// bar and the labels from the shapes they belong to, so that each label
// stays next to its point of the shapes.
//
// CoreShapes gives the shapes with their labels; CoreLegend the legend, a
// block of its own laid out in paper mm with its own width and height, the
// same at every scale, which a page may place wherever it has room;
// CoreDrawing both, the legend under the shapes, which the SVG holds and a
// simple page prints. ScaleCaption says the scale under any of them.

// What a shape is drawn with.
enum class Ink : std::uint8_t {
  Iron,
  Window,
  Primary,
  Secondary,
  Overflow,  // winding beyond the window width: a warning
  Line,      // outlines, the seam, dimension lines
  Text,
  Former,      // the bobbin's walls
  Insulation,  // between the windings and around them
};

struct InkColour {
  std::uint8_t red;
  std::uint8_t green;
  std::uint8_t blue;
};

// The colour of each ink, by its value. The primary is dark, the former
// darker than the insulation and the secondary light, so that they differ
// in greyscale too.
inline constexpr std::array<InkColour, 9> kInkColours{{
    {0xC9, 0xCE, 0xD6},  // Iron
    {0xFF, 0xFF, 0xFF},  // Window
    {0x8A, 0x3B, 0x12},  // Primary
    {0xF4, 0xC8, 0x5A},  // Secondary
    {0xE5, 0x2B, 0x50},  // Overflow
    {0x1A, 0x1A, 0x1A},  // Line
    {0x00, 0x00, 0x00},  // Text
    {0x6E, 0x78, 0x82},  // Former
    {0x7F, 0xC4, 0xCC},  // Insulation
}};

constexpr InkColour ColourOf(Ink ink) { return kInkColours[static_cast<std::size_t>(ink)]; }

// The line widths, mm of paper.
inline constexpr double kOutlineWidthMm = 0.3;
inline constexpr double kThinLineWidthMm = 0.18;
// The text sizes (the em), mm of paper: 8.5 pt and 12 pt.
inline constexpr double kLabelSizeMm = 3;
inline constexpr double kTitleSizeMm = 4.2;
// The length of object the scale bar shows, mm.
inline constexpr double kScaleBarMm = 10;

// What a rectangle shows, for a reader of the drawing (and for tests).
enum class Part : std::uint8_t {
  Outline,
  Window,
  Primary,
  Secondary,
  Overflow,
  Legend,
  Former,      // its wall on the leg, its flanges and the walls between chambers
  Insulation,  // between two windings
  Wrap,        // around the outside
};

// A winding's part and ink, by its role.
constexpr Part PartOf(WindingRole role) {
  return role == WindingRole::Primary ? Part::Primary : Part::Secondary;
}
constexpr Ink InkOf(WindingRole role) {
  return role == WindingRole::Primary ? Ink::Primary : Ink::Secondary;
}

struct DrawnRect {
  Part part;
  double x;
  double y;
  double width;
  double height;
  Ink fill;
  bool outlined;  // with a kOutlineWidthMm line of Ink::Line
};

struct DrawnLine {
  double x1;
  double y1;
  double x2;
  double y2;
  double widthMm;
  Ink ink;
};

enum class Anchor : std::uint8_t { Start, Middle, End };

// A label's text, of any length; one of a few words, as every label of the
// sheet is, is held in place. (With a label on the heap of its own, a
// sheet's figures and drawings took 39,000 instructions, where a Calculate
// pass takes 27,700; held in place, and built in one string kept from label
// to label, 24,000.)
class LabelText {
 public:
  static constexpr std::size_t kInPlace = 46;

  LabelText() = default;
  explicit LabelText(std::string_view text) { Assign(text); }

  void Assign(std::string_view text) {
    if (text.size() <= kInPlace) {
      size_ = static_cast<std::uint8_t>(text.size());
      text.copy(inPlace_.data(), size_);
      longer_.clear();
    } else {
      longer_ = text;
    }
  }

  std::string_view View() const {
    return longer_.empty() ? std::string_view(inPlace_.data(), size_) : longer_;
  }

 private:
  std::array<char, kInPlace> inPlace_;  // the first size_ hold a short text
  std::uint8_t size_ = 0;
  std::string longer_;  // a longer one
};

struct DrawnText {
  double x;  // the anchor point on the baseline
  double y;
  LabelText text;
  double sizeMm;
  Anchor anchor;
  bool bold;
  bool vertical;  // turned a quarter anticlockwise about the anchor point
  Ink ink;
};

struct Drawing {
  std::string_view name;
  int denominator = 1;  // laid out at 1:denominator
  double widthMm = 0;
  double heightMm = 0;
  // Drawn in this order: rectangles, then lines, then texts.
  std::vector<DrawnRect> rects;
  std::vector<DrawnLine> lines;
  std::vector<DrawnText> texts;
};

// The front view of a lamination at 1:denominator with its windings built as
// the construction says: the former with its flanges (and the walls between
// chambers), the margins left free at the ends of each winding, the
// insulation between the windings and the wrap, each to scale; its
// dimensions, a 10 mm scale bar and its name.
Drawing CoreShapes(const CoreFigures& core, const Construction& construction, int denominator);
// The legend of a lamination: its stack, fills, the estimated mass,
// temperature rise and full-load output, and what each colour shows, with
// each winding's turns and build.
Drawing CoreLegend(const CoreFigures& core, const Construction& construction);
// The front view with the legend under it.
Drawing CoreDrawing(const CoreFigures& core, const Construction& construction, int denominator = 1);

// One drawing for each core of the sheet, in its order.
std::vector<Drawing> SheetDrawings(const SheetFigures& sheet, int denominator = 1);

// The caption under a drawing printed at 1:denominator, in the room of
// kScaleCaptionRoomMm below it.
inline constexpr double kScaleCaptionRoomMm = 7;
DrawnText ScaleCaption(const Drawing& drawing, int denominator);

// The font the drawings and the sheet are written in.
inline constexpr std::string_view kSheetFontFamily = "DejaVu Sans";

// About how wide a line of text is in that font, mm of paper: as wide as that
// many digits (0.64 em; a blank, a stop, f, i, l, r and t are half as wide
// or less, m and capitals wider), bold a tenth more.
double EstimatedTextWidthMm(std::string_view text, double sizeMm, bool bold);

}  // namespace korvane
