#pragma once

#include <array>
#include <map>

#include <QString>

class QLabel;
class QWidget;

namespace korvane {

class LineWidget;

// The widgets of the results panel, children of the main window: a label for
// each of ResultLabels and the arrow and separator lines Line5 to Line8 and
// Line10, all hidden at first.
class ResultsPanelWidgets {
 public:
  explicit ResultsPanelWidgets(QWidget* window);

  // The caption is also the label's tooltip, so a caption longer than its
  // label can be read whole.
  void SetCaption(int labelNumber, const QString& caption);
  void SetVisible(bool visible);
  bool IsShown() const { return shown_; }

  QLabel* Label(int labelNumber) const;
  const std::array<LineWidget*, 5>& Lines() const { return lines_; }

 private:
  void AddLabels(QWidget* window);
  void AddLines(QWidget* window);

  std::map<int, QLabel*> labels_;
  std::array<LineWidget*, 5> lines_{};
  bool shown_ = false;
};

}  // namespace korvane
