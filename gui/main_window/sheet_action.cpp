/*
 * Puts a single QAction on the main window and on every result label, so the shortcut and the
 * menus share one enabled state. The constructor samples IsShown only once; after that the owner
 * must call SetPanelShown at each change. Open reads the design through a reference, so it takes
 * whatever the record holds at that moment.
 */
#include "gui/main_window/sheet_action.h"

#include <QAction>
#include <QLabel>

#include "gui/main_window/results_panel_widget.h"
#include "gui/sheet/printer_chooser.h"
#include "gui/sheet/sheet_window.h"
#include "window/results_panel.h"

namespace korvane {

WindingSheetAction::WindingSheetAction(QWidget* window, const ResultsPanelWidgets& panel,
                                       const DesignRecord& shown, MessagePresenter& presenter,
                                       FileChooser& chooser)
    : QObject(window),
      window_(window),
      panel_(panel),
      shown_(shown),
      presenter_(presenter),
      chooser_(chooser),
      ownPrinterChooser_(std::make_unique<PrintDialogChooser>()),
      printerChooser_(ownPrinterChooser_.get()),
      action_(new QAction(QStringLiteral("Winding Sheet..."), this)) {
  action_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
  action_->setShortcutContext(Qt::WindowShortcut);
  action_->setEnabled(panel.IsShown());
  connect(action_, &QAction::triggered, this, &WindingSheetAction::Open);
  window->addAction(action_);
  for (const ResultLabel& place : ResultLabels) panel.Label(place.number)->addAction(action_);
}

WindingSheetAction::~WindingSheetAction() = default;

SheetWindow* WindingSheetAction::Window() const { return sheetWindow_.data(); }

void WindingSheetAction::SetPanelShown(bool shown) { action_->setEnabled(shown); }

void WindingSheetAction::Open() {
  // Open is public and can run without the action, so the panel is checked again. The QPointer
  // turns null when the window is destroyed, which lets the next one open.
  if (!panel_.IsShown() || sheetWindow_) return;
  sheetWindow_ = SheetWindow::Open(window_, shown_, {presenter_, chooser_, *printerChooser_});
}

}  // namespace korvane
