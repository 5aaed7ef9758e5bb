/*
 * Opens the sheet window and carries out its four commands. Open turns the record in shown_ into
 * chooser entries and gives the window callbacks that lead back here. Each command asks
 * sheetWindow_ for its sheet when it runs, so the output follows what the window holds then; the
 * pointer is not checked, so the commands may run only while the window exists. PDF and SVG both
 * end in Save and share folder_, and failures reach the user through Report.
 */
#include "gui/main_window/winding_sheet.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPrinter>

#include "design/winding_sheet.h"
#include "gui/desktop/window_fit.h"
#include "gui/files/file_chooser.h"
#include "gui/files/print_to_file.h"
#include "gui/files/program_settings.h"
#include "gui/files/user_file.h"
#include "gui/main_window/results_panel_widget.h"
#include "gui/sheet/printer_chooser.h"
#include "gui/sheet/sheet_window.h"
#include "gui/widgets/message_presenter.h"
#include "window/results_panel.h"
#include "window/sheet_choice.h"
#include "window/sheet_svg.h"
#include "window/sheet_text.h"

namespace korvane {

WindingSheet::WindingSheet(QWidget* window, const ResultsPanelWidgets& panel,
                           MessagePresenter& presenter, FileChooser& chooser)
    : QObject(window),
      window_(window),
      panel_(panel),
      presenter_(presenter),
      chooser_(chooser),
      ownPrinterChooser_(std::make_unique<PrintDialogChooser>()),
      printerChooser_(ownPrinterChooser_.get()),
      folder_(StartingFolder()),
      action_(new QAction(QStringLiteral("Winding Sheet..."), this)) {
  action_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
  action_->setShortcutContext(Qt::WindowShortcut);
  action_->setEnabled(panel.IsShown());
  connect(action_, &QAction::triggered, this, &WindingSheet::Open);
  window->addAction(action_);
  // The labels carry the same action as the window, so one SetPanelShown call switches it
  // everywhere. Every label must already exist here, as the pointer is used at once.
  for (const ResultLabel& place : ResultLabels) panel.Label(place.number)->addAction(action_);
}

WindingSheet::~WindingSheet() = default;

SheetWindow* WindingSheet::Window() const { return sheetWindow_.data(); }

void WindingSheet::SetPanelShown(bool shown) { action_->setEnabled(shown); }

namespace {

// The chooser's entries for the design shown now; the sheet window keeps
// them while it is open.
SheetChooserEntries ChooserEntries(const DesignRecord& shown) {
  std::vector<SheetChoice> choices = SheetChoices(shown);
  QStringList texts;
  for (const SheetChoice& choice : choices) texts << QString::fromStdString(choice.text);
  // The lambda holds its own copies of the record and the choices, so a later SetShownDesign
  // leaves an open window's entries as they were.
  return {texts, [shown, choices = std::move(choices)](int index) {
            // A negative index becomes a huge unsigned value, so the one comparison catches both
            // ends: with three choices, 2 picks the last, while 3 and -1 fall back to the first.
            // The fallback needs at least one choice.
            const std::size_t chosen = static_cast<std::size_t>(index);
            return SheetContentOf(
                shown,
                SheetFor(shown, (chosen < choices.size() ? choices[chosen] : choices.front()).lamination));
          }};
}

}  // namespace

void WindingSheet::Open() {
  if (!panel_.IsShown() || sheetWindow_) return;
  SheetWindowActions actions{[this](QWidget* from) { Print(from); },
                             [this](QWidget* from) { SavePdf(from); },
                             [this](QWidget* from) { SaveSvg(from); }, [this] { Copy(); }};
  sheetWindow_ = new SheetWindow(window_, ChooserEntries(shown_), std::move(actions));
  // Closing deletes the window, which clears the QPointer; without this a closed window would
  // still count as open and block the next Open.
  sheetWindow_->setAttribute(Qt::WA_DeleteOnClose);
  sheetWindow_->setWindowModality(Qt::WindowModal);
  connect(sheetWindow_, &QDialog::finished, this, &WindingSheet::BackToMainWindow);
  ShowOverFreeArea(sheetWindow_);
  sheetWindow_->activateWindow();
}

// The window manager need not hand the keyboard back once the sheet has gone.
void WindingSheet::BackToMainWindow() {
  window_->activateWindow();
  window_->raise();
}

void WindingSheet::Print(QWidget* from) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(
      QString::fromUtf8(kSheetTitle.data(), static_cast<qsizetype>(kSheetTitle.size())));
  if (!printerChooser_->Choose(from, printer)) return;
  const auto print = [this](QPrinter& on) { return PrintSheet(on, sheetWindow_->Sheet()); };
  const QString file = printer.outputFileName();
  // An empty file name means a real printer, where only success or failure is known. With a name,
  // PrintIntoFile is given the same callback and returns a reason when it fails.
  if (file.isEmpty()) {
    if (!print(printer)) {
      Report(from, "Print Error", QStringLiteral("The winding sheet could not be printed."));
    }
  } else if (const std::optional<QString> reason = PrintIntoFile(printer, print)) {
    Report(from, "Print Error",
           QStringLiteral("The winding sheet could not be printed to %1: %2")
               .arg(QDir::toNativeSeparators(file), *reason));
  }
}

void WindingSheet::SavePdf(QWidget* from) {
  const PdfResult pdf = SheetPdf(sheetWindow_->Sheet());
  // Checked before Save, so that a sheet that could not be made never brings up the file dialog.
  if (pdf.failure) {
    Report(from, "Save Error",
           QStringLiteral("The winding sheet could not be made: %1").arg(*pdf.failure));
    return;
  }
  Save(from, QStringLiteral("Save PDF"), QStringLiteral("winding-sheet.pdf"), pdf.bytes);
}

void WindingSheet::SaveSvg(QWidget* from) {
  const SheetContent sheet = sheetWindow_->Sheet();
  const std::string svg = SheetSvg(sheet.drawings);
  Save(from, QStringLiteral("Save SVG"), QStringLiteral("winding-sheet.svg"),
       QByteArray(svg.data(), static_cast<qsizetype>(svg.size())));
}

void WindingSheet::Save(QWidget* from, const QString& title, const QString& fileName,
                        const QByteArray& bytes) {
  const QString path = chooser_.SaveFileName(from, title, QDir(folder_).filePath(fileName));
  // An empty path means no file was chosen: nothing is written or reported, and folder_ stays.
  if (path.isEmpty()) return;
  if (const std::optional<QString> reason = SaveUserFile(path, bytes)) {
    Report(from, "Save Error",
           QStringLiteral("The winding sheet could not be saved to %1: %2")
               .arg(QDir::toNativeSeparators(path), *reason));
    return;
  }
  // Reached only after a successful write, so a failed save does not move the suggestion. Saving
  // to /data/a/x.pdf makes the next one, PDF or SVG, start at /data/a.
  folder_ = QFileInfo(path).absolutePath();
}

void WindingSheet::Copy() {
  const SheetContent sheet = sheetWindow_->Sheet();
  QGuiApplication::clipboard()->setText(sheet.text);
}

void WindingSheet::Report(QWidget* from, const char* title, const QString& text) {
  const std::string line = text.toStdString();
  presenter_.Present(from, Message{title, line, MessageButtons::Ok});
}

}  // namespace korvane
