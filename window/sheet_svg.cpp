/*
 * Turns a set of drawings and the sheet's text into one SVG string. It works in two passes,
 * because the opening tag carries the page size: the first adds up widths, takes the tallest
 * drawing and measures the head's lines, and the second writes title, description, white
 * background, drawings and head in that order. The helpers append to the one growing string and
 * keep nothing between calls. Numbers, colours and free text each go through their own small
 * converter on the way in.
 */
#include "window/sheet_svg.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>
#include <vector>

#include "window/sheet_numbers.h"
#include "window/sheet_text.h"

namespace korvane {
namespace {

constexpr std::string_view kHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
    "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" "
    "\"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">\n";

// Coordinates to a hundredth of a micrometre.
std::string Num(double value) { return TrimmedDecimals(value, 5); }

// Seven characters and the closing null fill the eight bytes exactly; a longer result would be cut
// by snprintf, not written past the end.
std::string Hex(InkColour colour) {
  std::array<char, 8> text{};
  std::snprintf(text.data(), text.size(), "#%02X%02X%02X", colour.red, colour.green, colour.blue);
  return text.data();
}

// One pass over the input, so the ampersand of an entity written here is not escaped a second
// time. Bytes outside the four cases, those of UTF-8 letters such as the ohm sign among them, are
// copied as they are.
std::string Escaped(std::string_view text) {
  std::string escaped;
  for (char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

std::string_view PartClass(Part part) {
  switch (part) {
    case Part::Outline:
      return "outline";
    case Part::Window:
      return "window";
    case Part::Primary:
      return "primary";
    case Part::Secondary:
      return "secondary";
    case Part::Overflow:
      return "overflow";
    case Part::Legend:
      return "legend";
    case Part::Former:
      return "former";
    case Part::Insulation:
      return "insulation";
    case Part::Wrap:
      return "wrap";
  }
  // Reached for a value outside the cases above. With no default label, a compiler that checks
  // switches can point out a new part that has no class yet.
  return "shape";
}

std::string_view AnchorName(Anchor anchor) {
  switch (anchor) {
    case Anchor::Start:
      return "start";
    case Anchor::Middle:
      return "middle";
    case Anchor::End:
      return "end";
  }
  return "start";
}

void AppendRect(std::string& svg, const DrawnRect& r) {
  svg += "<rect class=\"" + std::string(PartClass(r.part)) + "\" x=\"" + Num(r.x) + "\" y=\"" +
         Num(r.y) + "\" width=\"" + Num(r.width) + "\" height=\"" + Num(r.height) + "\" fill=\"" +
         Hex(ColourOf(r.fill)) + "\"";
  if (r.outlined) {
    svg += " stroke=\"" + Hex(ColourOf(Ink::Line)) + "\" stroke-width=\"" + Num(kOutlineWidthMm) +
           "\"";
  } else {
    svg += " stroke=\"none\"";
  }
  svg += "/>\n";
}

void AppendLine(std::string& svg, const DrawnLine& l) {
  svg += "<line x1=\"" + Num(l.x1) + "\" y1=\"" + Num(l.y1) + "\" x2=\"" + Num(l.x2) + "\" y2=\"" +
         Num(l.y2) + "\" stroke=\"" + Hex(ColourOf(l.ink)) + "\" stroke-width=\"" + Num(l.widthMm) +
         "\" stroke-linecap=\"round\"/>\n";
}

void AppendText(std::string& svg, const DrawnText& t, bool blanksKept = false) {
  svg += "<text x=\"" + Num(t.x) + "\" y=\"" + Num(t.y) + "\" font-size=\"" + Num(t.sizeMm) +
         "\" text-anchor=\"" + std::string(AnchorName(t.anchor)) + "\" fill=\"" +
         Hex(ColourOf(t.ink)) + "\"";
  // SVG otherwise drops leading blanks and joins runs of them, and the head's continuation lines
  // begin with two blanks as their indent.
  if (blanksKept) svg += " xml:space=\"preserve\"";
  if (t.bold) svg += " font-weight=\"bold\"";
  // Turned about the text's own anchor point, so x and y mean the same as for level text; it then
  // reads from bottom to top.
  if (t.vertical) svg += " transform=\"rotate(-90 " + Num(t.x) + " " + Num(t.y) + ")\"";
  svg += ">" + Escaped(t.text.View()) + "</text>\n";
}

// The group's translation moves the whole drawing, which keeps its own coordinates. SVG paints in
// document order, so lines lie over rectangles and texts over both.
void AppendDrawing(std::string& svg, const Drawing& drawing, double left) {
  svg += "<g transform=\"translate(" + Num(left) + " 0)\">\n";
  svg += "<title>" + Escaped(drawing.name) + "</title>\n";
  for (const DrawnRect& r : drawing.rects) AppendRect(svg, r);
  for (const DrawnLine& l : drawing.lines) AppendLine(svg, l);
  for (const DrawnText& t : drawing.texts) AppendText(svg, t);
  AppendText(svg, ScaleCaption(drawing, drawing.denominator));
  svg += "</g>\n";
}

// The lines of the text's head: up to its first empty line.
std::vector<std::string_view> HeadLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    // With no newline left, end is npos and substr takes the whole rest. The views point into the
    // caller's text, which must outlive them. "a\nb\n\nc" gives "a" and "b".
    const std::string_view line = text.substr(0, end);
    if (line.empty()) break;
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// The room around the head's lines, mm.
constexpr double kHeadMarginMm = 4;
constexpr double kHeadLineStepMm = 4.5;

}  // namespace

std::string SheetSvg(const std::vector<Drawing>& drawings, std::string_view sheetText) {
  double width = 0;
  double height = 0;
  for (const Drawing& drawing : drawings) {
    width += drawing.widthMm;
    // Every drawing gets its caption underneath, so that room counts towards the tallest one.
    height = std::max(height, drawing.heightMm + kScaleCaptionRoomMm);
  }
  std::vector<std::string_view> head = HeadLines(sheetText);
  // In the sheet's text this line stands after an empty line, so HeadLines has not picked it up
  // and it is added here.
  if (drawings.empty()) head.push_back(kNoCoreFitsLine);
  for (const std::string_view line : head) {
    // The lines are not wrapped, so a long one widens the page instead, with a margin on both
    // sides.
    width = std::max(width, 2 * kHeadMarginMm + EstimatedTextWidthMm(line, kLabelSizeMm, false));
  }
  const double headTop = height;
  // Eight lines take 4 + 8 x 4.5 = 40 mm. The last baseline then lies 36 mm below headTop, as y is
  // stepped before each line is written, and 4 mm stay free beneath it.
  height += kHeadMarginMm + kHeadLineStepMm * static_cast<double>(head.size());
  std::string svg(kHead);
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + Num(width) +
         "mm\" height=\"" + Num(height) + "mm\" viewBox=\"0 0 " + Num(width) + " " + Num(height) +
         "\" font-family=\"" + std::string(kSheetFontFamily) + ", sans-serif\">\n";
  svg += "<title>" + std::string(kSheetTitle) + "</title>\n";
  svg += "<desc>" + Escaped(sheetText) + "</desc>\n";
  svg += "<rect x=\"0\" y=\"0\" width=\"" + Num(width) + "\" height=\"" + Num(height) +
         "\" fill=\"#FFFFFF\"/>\n";
  double left = 0;
  for (const Drawing& drawing : drawings) {
    AppendDrawing(svg, drawing, left);
    left += drawing.widthMm;
  }
  svg += "<g class=\"head\">\n";
  double y = headTop;
  for (const std::string_view line : head) {
    y += kHeadLineStepMm;
    AppendText(
        svg,
        {kHeadMarginMm, y, LabelText(line), kLabelSizeMm, Anchor::Start, false, false, Ink::Text},
        true);
  }
  svg += "</g>\n</svg>\n";
  return svg;
}

}  // namespace korvane
