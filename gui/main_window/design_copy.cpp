/*
 * Turns the design on show into text and puts it on the clipboard or into a file chosen by the
 * user. Two actions, added to the window and to the result labels, lead to Copy and SaveAs, and
 * both take their text from ShownText. An event filter on the input boxes decides whether Ctrl+C
 * belongs to the box or to the design. A failed save is reported through the window's message box.
 */
#include "gui/main_window/design_copy.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "gui/files/file_chooser.h"
#include "gui/files/program_settings.h"
#include "gui/files/user_file.h"
#include "gui/main_window/results_panel_widget.h"
#include "window/design_text.h"
#include "window/results_panel.h"

namespace korvane {
namespace {

const QString kSuggestedFileName = QStringLiteral("design.txt");

}  // namespace

DesignCopy::DesignCopy(QWidget* window, const ResultsPanelWidgets& panel, const DesignRecord& shown,
                       WindowPort& messages, FileChooser& chooser)
    : QObject(window),
      window_(window),
      panel_(panel),
      shown_(shown),
      messages_(messages),
      chooser_(chooser),
      copy_(MakeAction(QStringLiteral("Copy Design"), QKeySequence::Copy, &DesignCopy::Copy)),
      save_(MakeAction(QStringLiteral("Save Design As..."), QKeySequence(Qt::CTRL | Qt::Key_S),
                       &DesignCopy::SaveAs)) {
  // A shortcut works only through a widget that holds its action, so the window gets both; the
  // labels hold them for their context menus.
  window->addActions({copy_, save_});
  for (const ResultLabel& place : ResultLabels) {
    QLabel* label = panel.Label(place.number);
    label->setContextMenuPolicy(Qt::ActionsContextMenu);
    label->addActions({copy_, save_});
  }
}

// Runs while copy_ and save_ are still being initialised, so it must not read them.
QAction* DesignCopy::MakeAction(const QString& text, const QKeySequence& keys,
                                void (DesignCopy::*run)()) {
  auto* action = new QAction(text, this);
  action->setShortcut(keys);
  action->setShortcutContext(Qt::WindowShortcut);
  connect(action, &QAction::triggered, this, run);
  return action;
}

void DesignCopy::CopyDesignFromBox(QLineEdit* box) { box->installEventFilter(this); }

// A box claims Ctrl+C for itself; without a selection it has nothing to
// copy and leaves the key to Copy Design.
bool DesignCopy::eventFilter(QObject* watched, QEvent* event) {
  // Qt sends ShortcutOverride before it tries shortcuts, and a box that accepts it keeps the key.
  // Returning true hides the event from the box, so it stays unaccepted and the shortcut runs.
  if (event->type() == QEvent::ShortcutOverride) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    auto* key = static_cast<QKeyEvent*>(event);
    if (box != nullptr && key->matches(QKeySequence::Copy) && !box->hasSelectedText()) {
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

std::optional<std::string> DesignCopy::ShownText() const {
  if (!panel_.IsShown()) return std::nullopt;
  return DesignText(DesignInputsOf(shown_), [this](int labelNumber) {
    return panel_.Label(labelNumber)->text().toStdString();
  });
}

void DesignCopy::Copy() {
  if (const std::optional<std::string> text = ShownText()) {
    QGuiApplication::clipboard()->setText(QString::fromStdString(*text));
  }
}

void DesignCopy::SaveAs() {
  // Taken before the dialog opens, so the file holds the design as it was when the command was
  // given, and a hidden panel opens no dialog.
  const std::optional<std::string> text = ShownText();
  if (!text) return;
  const QString path = chooser_.SaveFileName(window_, QStringLiteral("Save Design As"),
                                             QDir(SaveDialogFolder()).filePath(kSuggestedFileName));
  if (path.isEmpty()) return;
  const QByteArray bytes(text->data(), static_cast<qsizetype>(text->size()));
  if (const std::optional<QString> reason = SaveUserFile(path, bytes)) {
    ReportSaveFailure(path, *reason);
    return;
  }
  // The design is saved; only the next dialog's starting folder is lost.
  if (const std::optional<QString> problem = RememberSaveFolder(path)) {
    // The text goes in as an argument, not as the format, so a percent sign in a folder name is
    // printed as it is.
    qWarning("%s", qPrintable(*problem));
  }
}

void DesignCopy::ReportSaveFailure(const QString& path, const QString& reason) {
  // Both values go in with one arg call; with two calls, a path containing "%2" would itself be
  // filled with the reason.
  const std::string text = QStringLiteral("The design could not be saved to %1: %2")
                               .arg(QDir::toNativeSeparators(path), reason)
                               .toStdString();
  messages_.ShowMessage(Message{"Save Error", text, MessageButtons::Ok});
}

}  // namespace korvane
