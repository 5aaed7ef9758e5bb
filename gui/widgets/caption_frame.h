#pragma once

#include <QGroupBox>

namespace korvane {

// A frame with its caption set into the top border line: a one-pixel outline,
// black or white as stands out more against the frame's background, around
// the whole rectangle below the caption's middle, broken where the caption
// stands. It stays inside its own
// rectangle; its contents are placed by their own geometry.
class CaptionFrame final : public QGroupBox {
 public:
  CaptionFrame(const QString& caption, QWidget* parent);

  // The outline's rectangle, in the frame's coordinates.
  QRect OutlineRect() const;
  // Where the caption is drawn, in the frame's coordinates.
  QRect CaptionRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace korvane
