/*
 * Builds the result labels and lines hidden inside the given window, then lets the caller fill and
 * show them. The constructor makes one label per entry of ResultLabels, filed by number, with a
 * description for screen readers looked up in a table here. Captions and visibility are changed
 * later through the same map and line array. The parent widget owns the widgets created, so this
 * object deletes none of them.
 */
#include "gui/results_panel_widget.h"

#include <QLabel>

#include "gui/fonts.h"
#include "gui/line_widget.h"
#include "window/results_panel.h"
#include "gui/twips.h"

namespace korvane {
namespace {

constexpr double kResultFontPoints = 12;
const QColor kArrowRed(255, 0, 0);
constexpr int kArrowPenWidth = 3;

// End points are in twips within the parent: Line5 runs from x 9480 to x 10440 at a height of
// 7440. The arrow's shafts lie at 7440 and 7680, and the tip of its head at 7560, halfway between.
struct LineTwips {
  const char* name;
  QPoint from;
  QPoint to;
};

// The arrow points from the computed wire diameters of the second column to
// the standard diameters of the third.
constexpr std::array<LineTwips, 4> kArrowLines{{
    {"Line5", {9480, 7440}, {10440, 7440}},
    {"Line6", {10440, 7680}, {9480, 7680}},
    {"Line7", {10200, 7200}, {10560, 7560}},
    {"Line8", {10560, 7560}, {10200, 7920}},
}};
constexpr LineTwips kCoreBlockLine{"Line10", {5040, 8160}, {15240, 8160}};

struct Description {
  int labelNumber;
  const char* text;
};

// Rows are looked up by number, so their order does not matter. A result label with a new number
// needs a row here, or its description stays empty. The size is the exact count of rows; a larger
// one would leave rows with number 0 and null text.
constexpr std::array<Description, 33> kDescriptions{{
    {1, "Input voltage"},
    {3, "Output voltage"},
    {4, "Input current"},
    {5, "Output current"},
    {6, "Input power"},
    {7, "Output power"},
    {25, "Iron fill factor and core cross-section factor"},
    {26, "Flux density"},
    {8, "Current density"},
    {9, "Efficiency"},
    {21, "Core cross-section"},
    {13, "Total voltage drop"},
    {14, "Voltage drop of each winding"},
    {10, "Turns per volt"},
    {11, "Primary turns"},
    {12, "Secondary turns"},
    {15, "Computed primary wire diameter"},
    {16, "Computed secondary wire diameter"},
    {27, "Chosen EI lamination"},
    {29, "Window area of the EI lamination"},
    {31, "Required window area"},
    {32, "Window area of the EI lamination against the required window area"},
    {17, "Primary winding area"},
    {18, "Secondary winding area"},
    {19, "Required window area"},
    {20, "First core size: EI lamination"},
    {22, "Second core size: M lamination"},
    {23, "Standard primary wire diameter"},
    {24, "Standard secondary wire diameter"},
    {28, "Chosen M lamination"},
    {33, "Window area of the M lamination"},
    {34, "Required window area"},
    {35, "Window area of the M lamination against the required window area"},
}};

QLabel* MakeResultLabel(QWidget* window, const ResultLabel& place) {
  auto* label = new QLabel(window);
  label->setObjectName(QStringLiteral("Label%1").arg(place.number));
  label->setGeometry(TwipRect(place.left, place.top, kResultLabelWidth, kResultLabelHeight));
  label->setFrameStyle(QFrame::Box | QFrame::Plain);
  label->setLineWidth(1);
  label->setFont(SylfaenFont(kResultFontPoints, true));
  label->setTextFormat(Qt::PlainText);
  label->setAlignment((place.centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
  // The caption itself stays the accessible name, so a screen reader reads
  // the value; the description says what the value is.
  label->setAccessibleDescription(ResultDescription(place.number));
  // Hidden until SetVisible(true), so no empty box shows before there are results.
  label->hide();
  return label;
}

LineWidget* MakeLine(QWidget* window, const LineTwips& line, QColor colour, int width) {
  auto* widget = new LineWidget(window, QString::fromLatin1(line.name), line.from, line.to,
                                colour, width);
  widget->hide();
  return widget;
}

}  // namespace

// Searches from the top and stops at the first match: 25 is found in the seventh row, while 2 has
// no row and gives a null QString.
QString ResultDescription(int labelNumber) {
  for (const Description& description : kDescriptions) {
    if (description.labelNumber == labelNumber) return QString::fromLatin1(description.text);
  }
  return {};
}

ResultsPanelWidgets::ResultsPanelWidgets(QWidget* window) {
  AddLabels(window);
  AddLines(window);
}

void ResultsPanelWidgets::AddLabels(QWidget* window) {
  for (const ResultLabel& place : ResultLabels) {
    labels_[place.number] = MakeResultLabel(window, place);
  }
}

void ResultsPanelWidgets::AddLines(QWidget* window) {
  for (std::size_t i = 0; i < kArrowLines.size(); ++i) {
    lines_[i] = MakeLine(window, kArrowLines[i], kArrowRed, kArrowPenWidth);
  }
  const QColor lineColour = window->palette().color(QPalette::WindowText);
  // The arrows take places 0 to 3 of the array, which leaves the fifth for this line.
  lines_.back() = MakeLine(window, kCoreBlockLine, lineColour, 1);
}

void ResultsPanelWidgets::SetCaption(int labelNumber, const QString& caption) {
  // A number that has no label is ignored, and the caller is not told.
  if (QLabel* label = Label(labelNumber)) label->setText(caption);
}

void ResultsPanelWidgets::SetVisible(bool visible) {
  for (const auto& [number, label] : labels_) label->setVisible(visible);
  for (LineWidget* line : lines_) line->setVisible(visible);
}

QLabel* ResultsPanelWidgets::Label(int labelNumber) const {
  // Looks without inserting: operator[] would store a null label, and SetVisible calls each stored
  // label unchecked.
  const auto found = labels_.find(labelNumber);
  return found == labels_.end() ? nullptr : found->second;
}

}  // namespace korvane
