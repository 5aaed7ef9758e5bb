#pragma once

#include <memory>

#include <QObject>
#include <QPointer>

#include "design/design_record.h"

class QAction;
class QWidget;

namespace korvane {

class FileChooser;
class MessagePresenter;
class PrinterChooser;
class ResultsPanelWidgets;
class SheetWindow;

// Winding Sheet... (Ctrl+P): opens the "Winding Sheet" window for the design
// the results panel shows, from the main window and the context menu of every
// result label. While the panel is hidden the item is disabled and Ctrl+P does
// nothing; while the window is open, a second one does not open.
class WindingSheetAction final : public QObject {
 public:
  // shown is the design the panel shows; it, presenter and chooser must
  // outlive this.
  WindingSheetAction(QWidget* window, const ResultsPanelWidgets& panel, const DesignRecord& shown,
                     MessagePresenter& presenter, FileChooser& chooser);
  ~WindingSheetAction() override;

  // The panel was shown or hidden.
  void SetPanelShown(bool shown);

  // Chooses printers through chooser, which must outlive this; the real print
  // dialog until then.
  void SetPrinterChooser(PrinterChooser& chooser) { printerChooser_ = &chooser; }

  void Open();
  QAction* Action() const { return action_; }
  // The sheet window while it is open.
  SheetWindow* Window() const;

 private:
  QWidget* window_;
  const ResultsPanelWidgets& panel_;
  const DesignRecord& shown_;
  MessagePresenter& presenter_;
  FileChooser& chooser_;
  std::unique_ptr<PrinterChooser> ownPrinterChooser_;
  PrinterChooser* printerChooser_;
  QAction* action_;
  QPointer<SheetWindow> sheetWindow_;
};

}  // namespace korvane
