#pragma once

#include <optional>
#include <string>

#include <QObject>
#include <QString>

#include "window/design_text.h"
#include "window/window_port.h"

class QAction;
class QLineEdit;
class QWidget;

namespace korvane {

class FileChooser;
class ResultsPanelWidgets;

// Copy Design (Ctrl+C) and Save Design As... (Ctrl+S): the design the results
// panel shows, as plain text (its inputs line and its captions), to the
// clipboard or to a file. Both are in the context menu of every result label;
// while the panel is hidden there is nothing to copy and both do nothing.
class DesignCopy final : public QObject {
 public:
  // The messages go through window's message boxes; the file is chosen
  // through chooser, which must outlive this.
  DesignCopy(QWidget* window, const ResultsPanelWidgets& panel, WindowPort& messages,
             FileChooser& chooser);

  // The panel now shows the design calculated from these inputs. They are kept
  // here because after a refused pass the panel still shows the last design
  // that passed, whose inputs neither the boxes nor the record hold any more.
  void SetShownInputs(const DesignInputs& inputs) { shownInputs_ = inputs; }
  // In box, Ctrl+C copies the selected text as usual, and the design when
  // nothing is selected.
  void CopyDesignFromBox(QLineEdit* box);

  void Copy();
  void SaveAs();

  QAction* CopyAction() const { return copy_; }
  QAction* SaveAction() const { return save_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QAction* MakeAction(const QString& text, const QKeySequence& keys, void (DesignCopy::*run)());
  std::optional<std::string> ShownText() const;
  void ReportSaveFailure(const QString& path, const QString& reason);

  QWidget* window_;
  const ResultsPanelWidgets& panel_;
  WindowPort& messages_;
  FileChooser& chooser_;
  DesignInputs shownInputs_;
  QAction* copy_;
  QAction* save_;
};

}  // namespace korvane
