#pragma once

#include <QColor>
#include <QLine>
#include <QWidget>

namespace korvane {

// A line of the designed form: its name and end points in twips.
struct LinePlace {
  const char* name;
  QPoint from;
  QPoint to;
};

// A straight line between two points of its parent, given in twips; it takes
// no input, and hiding the widget hides the line.
class LineWidget final : public QWidget {
 public:
  LineWidget(QWidget* parent, const LinePlace& place, QColor colour, int penWidth);

  // End points in the parent's pixel coordinates.
  QLine Line() const { return line_; }
  QColor Colour() const { return colour_; }
  int PenWidth() const { return penWidth_; }
  // For a line across or down: the pixels it covers, its width centred on
  // the line and both end points included, in the parent's coordinates.
  QRect Band() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // The rectangle from end to end, both ends included.
  QRect Ends() const;

  QLine line_;
  QColor colour_;
  int penWidth_;
};

}  // namespace korvane
