#pragma once

#include <string_view>
#include <vector>

#include <QDialog>

#include "design/construction.h"
#include "design/design_record.h"
#include "gui/sheet/sheet_content.h"
#include "gui/sheet/sheet_output.h"
#include "window/sheet_choice.h"

class QComboBox;
class QHBoxLayout;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;

namespace korvane {

class ConstructionGroup;
class DrawingsCanvas;

// The "Winding Sheet" window of the design a results panel shows: the
// lamination chooser ("Proposed" first, then every lamination), the
// Construction group, the drawings at 1:1, then the sheet as selectable
// text, and the buttons Print... (the default where no other button has the
// focus), Save PDF..., Save SVG..., Copy and Close (also Escape). A change of
// lamination or construction redraws the drawings and the text at once;
// Print, the two saves and Copy take what is shown. Where nothing is drawn,
// the window says why and Print and the saves are disabled.
class SheetWindow final : public QDialog {
 public:
  // Opens the window over `over`, which it blocks until it closes, over the
  // free area of the desktop; the keyboard goes back to `over` afterwards.
  // The window keeps its own copy of the design.
  static SheetWindow* Open(QWidget* over, const DesignRecord& shown, SheetDialogs dialogs);

  SheetWindow(QWidget* parent, DesignRecord shown, SheetDialogs dialogs);
  ~SheetWindow() override;
  SheetWindow(const SheetWindow&) = delete;
  SheetWindow& operator=(const SheetWindow&) = delete;

  const SheetContent& Sheet() const { return sheet_; }
  QComboBox* Chooser() const { return chooser_; }
  ConstructionGroup* ConstructionPanel() const { return construction_; }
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
  QHBoxLayout* BuildChooser();
  void BuildConstruction();
  void BuildDrawings();
  void BuildText();
  QHBoxLayout* BuildButtons();
  QPushButton* AddButton(const QString& text, const char* name);
  void ShowChoice(int index);
  void ShowSheet();

  DesignRecord shown_;
  std::vector<SheetChoice> choices_;
  std::string_view lamination_;
  Construction remembered_;  // as the settings file holds it
  SheetContent sheet_;
  SheetOutput output_;
  QComboBox* chooser_ = nullptr;
  ConstructionGroup* construction_ = nullptr;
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
