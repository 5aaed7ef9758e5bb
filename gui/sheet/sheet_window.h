#pragma once

#include <functional>

#include <QDialog>
#include <QStringList>

#include "gui/sheet/sheet_painter.h"

class QComboBox;
class QHBoxLayout;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;

namespace korvane {

class DrawingsCanvas;

// What the buttons of the sheet window do, given the window to speak from.
struct SheetWindowActions {
  std::function<void(QWidget*)> print;
  std::function<void(QWidget*)> savePdf;
  std::function<void(QWidget*)> saveSvg;
  std::function<void()> copy;
};

// The sheets the window can show: the chooser's entries, and the sheet each
// one gives, by its index. The first is shown when the window opens.
struct SheetChooserEntries {
  QStringList texts;
  std::function<SheetContent(int)> sheetFor;
};

// The "Winding Sheet" window: the lamination chooser, the drawings at 1:1,
// then the sheet as selectable text, and the buttons Print... (the default
// where no other button has the focus), Save PDF..., Save SVG..., Copy and
// Close (also Escape). Print and the two saves take what is shown; where
// nothing is drawn, the window says why and they are disabled.
class SheetWindow final : public QDialog {
 public:
  SheetWindow(QWidget* parent, SheetChooserEntries entries, SheetWindowActions actions);

  const SheetContent& Sheet() const { return sheet_; }
  QComboBox* Chooser() const { return chooser_; }
  QScrollArea* DrawingsArea() const { return drawingsArea_; }
  QWidget* DrawingsView() const;
  // Shown instead of the drawings when there are none.
  QLabel* NoDrawingNote() const { return noDrawing_; }
  QPlainTextEdit* TextView() const { return text_; }
  QPushButton* PrintButton() const { return print_; }
  QPushButton* SavePdfButton() const { return savePdf_; }
  QPushButton* SaveSvgButton() const { return saveSvg_; }
  QPushButton* CopyButton() const { return copy_; }
  QPushButton* CloseButton() const { return close_; }

 private:
  QHBoxLayout* BuildChooser(const QStringList& texts);
  void BuildDrawings();
  void BuildText();
  QHBoxLayout* BuildButtons();
  QPushButton* AddButton(const QString& text, const char* name);
  void ShowChoice(int index);

  SheetContent sheet_;
  SheetChooserEntries entries_;
  SheetWindowActions actions_;
  QComboBox* chooser_ = nullptr;
  QScrollArea* drawingsArea_ = nullptr;
  DrawingsCanvas* drawings_ = nullptr;
  QLabel* noDrawing_ = nullptr;
  QPlainTextEdit* text_ = nullptr;
  QPushButton* print_ = nullptr;
  QPushButton* savePdf_ = nullptr;
  QPushButton* saveSvg_ = nullptr;
  QPushButton* copy_ = nullptr;
  QPushButton* close_ = nullptr;
};

}  // namespace korvane
