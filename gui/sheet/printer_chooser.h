#pragma once

class QPrinter;
class QString;
class QWidget;

namespace korvane {

// Asks the user which printer to print on, and how. The window asks only
// through this, so a test can choose for them.
class PrinterChooser {
 public:
  virtual ~PrinterChooser() = default;
  // Sets up printer as the user chose; false when they cancelled. Printing
  // to a file offers the file at offeredFile first.
  virtual bool Choose(QWidget* parent, QPrinter& printer, const QString& offeredFile) = 0;
};

// The real print dialog.
class PrintDialogChooser final : public PrinterChooser {
 public:
  bool Choose(QWidget* parent, QPrinter& printer, const QString& offeredFile) override;
};

}  // namespace korvane
