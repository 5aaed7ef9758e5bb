#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "design/winding_sheet.h"

namespace korvane {

// A to-scale front view of a proposed lamination with its windings, as shapes
// in mm: x to the right, y downwards, from the drawing's top-left corner. The
// screen, the printer, PDF and SVG all draw from this one description.

// What a shape is drawn with.
enum class Ink : std::uint8_t {
  Iron,
  Window,
  Primary,
  Secondary,
  Overflow,  // winding beyond the window width: a warning
  Line,      // outlines, the seam, dimension lines
  Text,
};

struct InkColour {
  std::uint8_t red;
  std::uint8_t green;
  std::uint8_t blue;
};

// The colour of each ink, by its value. The primary is dark and the
// secondary light, so the two differ in greyscale too.
inline constexpr std::array<InkColour, 7> kInkColours{{
    {0xC9, 0xCE, 0xD6},  // Iron
    {0xFF, 0xFF, 0xFF},  // Window
    {0x8A, 0x3B, 0x12},  // Primary
    {0xF4, 0xC8, 0x5A},  // Secondary
    {0xE5, 0x2B, 0x50},  // Overflow
    {0x1A, 0x1A, 0x1A},  // Line
    {0x00, 0x00, 0x00},  // Text
}};

constexpr InkColour ColourOf(Ink ink) { return kInkColours[static_cast<std::size_t>(ink)]; }

// The line widths, mm.
inline constexpr double kOutlineWidthMm = 0.3;
inline constexpr double kThinLineWidthMm = 0.18;

// What a rectangle shows, for a reader of the drawing (and for tests).
enum class Part : std::uint8_t { Outline, Window, Primary, Secondary, Overflow, Legend };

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

// A label's text.
class LabelText {
 public:
  LabelText() = default;
  explicit LabelText(std::string_view text) : text_(text) {}

  std::string_view View() const { return text_; }

 private:
  std::string text_;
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
  double widthMm = 0;
  double heightMm = 0;
  // Drawn in this order: rectangles, then lines, then texts.
  std::vector<DrawnRect> rects;
  std::vector<DrawnLine> lines;
  std::vector<DrawnText> texts;
};

// The drawing of one lamination.
Drawing CoreDrawing(const CoreFigures& core);

// One drawing for each core of the sheet, in its order.
std::vector<Drawing> SheetDrawings(const SheetFigures& sheet);

// The caption under a drawing printed at 1:denominator, in the room of
// kScaleCaptionRoomMm below it (in the drawing's own mm).
inline constexpr double kScaleCaptionRoomMm = 7;
DrawnText ScaleCaption(const Drawing& drawing, int denominator);

// The font the drawings and the sheet are written in.
inline constexpr std::string_view kSheetFontFamily = "DejaVu Sans";

}  // namespace korvane
