#pragma once

#include <functional>

#include <QDialog>

#include "gui/sheet_painter.h"

class QPlainTextEdit;
class QPushButton;

namespace korvane {

// What the buttons of the sheet window do, given the window to speak from.
struct SheetWindowActions {
  std::function<void(QWidget*)> print;
  std::function<void(QWidget*)> savePdf;
  std::function<void(QWidget*)> saveSvg;
  std::function<void()> copy;
};

// The "Winding Sheet" window: the drawings at 1:1, then the sheet as
// selectable text, and the buttons Print... (the default), Save PDF...,
// Save SVG..., Copy and Close (also Escape).
class SheetWindow final : public QDialog {
 public:
  SheetWindow(QWidget* parent, SheetContent sheet, SheetWindowActions actions);

  const SheetContent& Sheet() const { return sheet_; }
  QWidget* DrawingsView() const { return drawings_; }
  QPlainTextEdit* TextView() const { return text_; }
  QPushButton* PrintButton() const { return print_; }
  QPushButton* SavePdfButton() const { return savePdf_; }
  QPushButton* SaveSvgButton() const { return saveSvg_; }
  QPushButton* CopyButton() const { return copy_; }
  QPushButton* CloseButton() const { return close_; }

 private:
  QPushButton* AddButton(const QString& text, const char* name);

  SheetContent sheet_;
  SheetWindowActions actions_;
  QWidget* drawings_ = nullptr;
  QPlainTextEdit* text_ = nullptr;
  QPushButton* print_ = nullptr;
  QPushButton* savePdf_ = nullptr;
  QPushButton* saveSvg_ = nullptr;
  QPushButton* copy_ = nullptr;
  QPushButton* close_ = nullptr;
};

}  // namespace korvane
