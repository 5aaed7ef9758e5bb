#pragma once

#include <optional>
#include <string>

#include <QObject>
#include <QString>

#include "design/design_record.h"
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
  // shown is the design the panel shows; the messages go through window's
  // message boxes; the file is chosen through chooser. shown and chooser must
  // outlive this.
  DesignCopy(QWidget* window, const ResultsPanelWidgets& panel, const DesignRecord& shown,
             WindowPort& messages, FileChooser& chooser);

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
  const DesignRecord& shown_;
  WindowPort& messages_;
  FileChooser& chooser_;
  QAction* copy_;
  QAction* save_;
};

}  // namespace korvane
