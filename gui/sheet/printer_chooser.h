#pragma once

class QPrinter;
class QWidget;

namespace korvane {

// Asks the user which printer to print on, and how. The window asks only
// through this, so a test can choose for them.
class PrinterChooser {
 public:
  virtual ~PrinterChooser() = default;
  // Sets up printer as the user chose; false when they cancelled.
  virtual bool Choose(QWidget* parent, QPrinter& printer) = 0;
};

// The real print dialog.
class PrintDialogChooser final : public PrinterChooser {
 public:
  bool Choose(QWidget* parent, QPrinter& printer) override;
};

}  // namespace korvane
