#pragma once

#include <memory>
#include <optional>

#include <QObject>
#include <QPointer>
#include <QString>

#include "design/design_record.h"
#include "gui/sheet/sheet_painter.h"

class QAction;
class QWidget;

namespace korvane {

class FileChooser;
class MessagePresenter;
class PrinterChooser;
class ResultsPanelWidgets;
class SheetWindow;

// Winding Sheet... (Ctrl+P): opens the "Winding Sheet" window for the design
// the results panel shows, from the context menu of every result label. While
// the panel is hidden the item is disabled and Ctrl+P does nothing. The window
// prints the sheet, saves it as PDF or SVG and copies its text.
class WindingSheet final : public QObject {
 public:
  // Messages go through presenter and files are chosen through chooser; both
  // must outlive this.
  WindingSheet(QWidget* window, const ResultsPanelWidgets& panel, MessagePresenter& presenter,
               FileChooser& chooser);
  ~WindingSheet() override;

  // The panel now shows the design of this record.
  void SetShownDesign(const DesignRecord& record) { shown_ = record; }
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
  // The buttons of the sheet window run these while it is open.
  void Print(QWidget* from);
  void SavePdf(QWidget* from);
  void SaveSvg(QWidget* from);
  void Copy();
  // Saves bytes to a file chosen under the title, suggesting fileName.
  void Save(QWidget* from, const QString& title, const QString& fileName, const QByteArray& bytes);
  void Report(QWidget* from, const char* title, const QString& text);
  void BackToMainWindow();

  QWidget* window_;
  const ResultsPanelWidgets& panel_;
  MessagePresenter& presenter_;
  FileChooser& chooser_;
  std::unique_ptr<PrinterChooser> ownPrinterChooser_;
  PrinterChooser* printerChooser_;
  DesignRecord shown_;
  QString folder_;
  QAction* action_;
  QPointer<SheetWindow> sheetWindow_;
};

}  // namespace korvane
