/*
 * Creates the labels and lines of the results panel once, hidden, as children of the given window,
 * and afterwards changes only their text and visibility. Labels are found by number through a map
 * filled in the constructor; the lines sit in an array, arrows first. The parent owns the widgets,
 * so the pointers kept here are valid only while it lives.
 */
#include "gui/main_window/results_panel_widget.h"

#include <QLabel>

#include "gui/widgets/colours.h"
#include "gui/widgets/fonts.h"
#include "gui/widgets/line_widget.h"
#include "gui/widgets/twips.h"
#include "window/results_panel.h"

namespace korvane {
namespace {

constexpr double kResultFontPoints = 12;
constexpr int kArrowPenWidth = 3;

// The arrow points from the computed wire diameters of the second column to
// the standard diameters of the third.
constexpr std::array<LinePlace, 4> kArrowLines{{
    {"Line5", {9480, 7440}, {10440, 7440}},
    {"Line6", {10440, 7680}, {9480, 7680}},
    {"Line7", {10200, 7200}, {10560, 7560}},
    {"Line8", {10560, 7560}, {10200, 7920}},
}};
// Starts on Line2 of the main window and passes through 9960, 8160, the point where Line4 ends and
// Line9 begins.
constexpr LinePlace kCoreBlockLine{"Line10", {5040, 8160}, {15240, 8160}};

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
  label->setAccessibleDescription(QString::fromUtf8(
      place.description.data(), static_cast<qsizetype>(place.description.size())));
  label->hide();
  return label;
}

LineWidget* MakeLine(QWidget* window, const LinePlace& line, QColor colour, int width) {
  auto* widget = new LineWidget(window, line, colour, width);
  widget->hide();
  return widget;
}

}  // namespace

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
    lines_[i] = MakeLine(window, kArrowLines[i], PureRed(), kArrowPenWidth);
  }
  const QColor lineColour = window->palette().color(QPalette::WindowText);
  // The four arrow lines fill places 0 to 3, so the last of the five places is left for this one.
  lines_.back() = MakeLine(window, kCoreBlockLine, lineColour, 1);
}

void ResultsPanelWidgets::SetCaption(int labelNumber, const QString& caption) {
  // A number without a label is skipped silently.
  if (QLabel* label = Label(labelNumber)) {
    label->setText(caption);
    label->setToolTip(caption);
  }
}

void ResultsPanelWidgets::SetVisible(bool visible) {
  // Kept apart from the widgets' own state, since isVisible() is false for a child while its
  // window is hidden.
  shown_ = visible;
  for (const auto& [number, label] : labels_) label->setVisible(visible);
  for (LineWidget* line : lines_) line->setVisible(visible);
}

QLabel* ResultsPanelWidgets::Label(int labelNumber) const {
  // find is used because operator[] would add a null entry, which SetVisible would then
  // dereference.
  const auto found = labels_.find(labelNumber);
  return found == labels_.end() ? nullptr : found->second;
}

}  // namespace korvane
