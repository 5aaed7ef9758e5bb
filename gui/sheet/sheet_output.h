#pragma once

#include <QString>

#include "gui/sheet/sheet_content.h"

class QByteArray;
class QWidget;

namespace korvane {

class FileChooser;
class MessagePresenter;
class PrinterChooser;

// What the sheet window asks the user through: message boxes, the file to
// save into and the printer. A test answers through its own; each must
// outlive the window.
struct SheetDialogs {
  MessagePresenter& messages;
  FileChooser& files;
  PrinterChooser& printers;
};

// Prints the sheet, saves it as PDF or SVG, copies its text. `from` is the
// window that asks, over which the dialogs and messages open. A save, and
// printing to a file, start in the folder of the program's last save under a
// name of the design (window/sheet_file_name.h); a save, once it is whole,
// remembers its folder. A failure is said in a message box.
class SheetOutput {
 public:
  explicit SheetOutput(SheetDialogs dialogs) : dialogs_(dialogs) {}

  void Print(QWidget* from, const SheetContent& sheet);
  void SavePdf(QWidget* from, const SheetContent& sheet);
  void SaveSvg(QWidget* from, const SheetContent& sheet);
  static void Copy(const SheetContent& sheet);

 private:
  void Save(QWidget* from, const QString& title, const QString& offered, const QByteArray& bytes);
  void Report(QWidget* from, const char* title, const QString& text);

  SheetDialogs dialogs_;
};

}  // namespace korvane
