/*
 * Puts the shown design, as text, on the clipboard or into a file, by two actions that the window
 * and the result labels share. Both take the text from ShownText, which gives none while the panel
 * is not shown, so they then do nothing. Saving goes on through the chooser and SaveAtomically,
 * and a failure ends in a message box.
 */
#include "gui/design_copy.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSaveFile>

#include "gui/file_chooser.h"
#include "gui/results_panel_widget.h"
#include "window/results_panel.h"

namespace korvane {
namespace {

const QString kSuggestedFileName = QStringLiteral("design.txt");

// Writes through a temporary file that takes the old file's place only once
// everything is written, so a failure leaves the old file whole. Returns the
// reason of a failure. Unbuffered: a buffered write that fails when commit()
// flushes it is not noticed, and the cut file replaces the old one.
std::optional<QString> SaveAtomically(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return file.errorString();
  // One write may take only part of the bytes, so each pass goes on from where the last one
  // stopped. A count of 0 is a failure too, as the loop would otherwise never end.
  for (qsizetype written = 0; written < bytes.size();) {
    const qint64 count = file.write(bytes.constData() + written, bytes.size() - written);
    if (count <= 0) {
      // Read before cancelWriting(), which sets an error text of its own.
      const QString reason = file.errorString();
      file.cancelWriting();
      return reason;
    }
    written += count;
  }
  if (!file.commit()) return file.errorString();
  return std::nullopt;
}

}  // namespace

DesignCopy::DesignCopy(QWidget* window, const ResultsPanelWidgets& panel, WindowPort& messages,
                       FileChooser& chooser)
    : QObject(window),
      window_(window),
      panel_(panel),
      messages_(messages),
      chooser_(chooser),
      folder_(QDir::homePath()),
      copy_(MakeAction(QStringLiteral("Copy Design"), QKeySequence::Copy, &DesignCopy::Copy)),
      save_(MakeAction(QStringLiteral("Save Design As..."), QKeySequence(Qt::CTRL | Qt::Key_S),
                       &DesignCopy::SaveAs)) {
  window->addActions({copy_, save_});
  for (const ResultLabel& place : ResultLabels) {
    QLabel* label = panel.Label(place.number);
    // With this policy a right click on the label opens a menu of the label's own actions.
    label->setContextMenuPolicy(Qt::ActionsContextMenu);
    label->addActions({copy_, save_});
  }
}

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
  // Qt sends this event before it tries the shortcuts, and a box that accepts it gets the key
  // itself. Returning true keeps the event from the box.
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
  return DesignText(shownInputs_, [this](int labelNumber) {
    return panel_.Label(labelNumber)->text().toStdString();
  });
}

void DesignCopy::Copy() {
  if (const std::optional<std::string> text = ShownText()) {
    QGuiApplication::clipboard()->setText(QString::fromStdString(*text));
  }
}

void DesignCopy::SaveAs() {
  const std::optional<std::string> text = ShownText();
  // Without a design the chooser does not even open.
  if (!text) return;
  const QString path = chooser_.SaveFileName(window_, QStringLiteral("Save Design As"),
                                             QDir(folder_).filePath(kSuggestedFileName));
  if (path.isEmpty()) return;
  const QByteArray bytes(text->data(), static_cast<qsizetype>(text->size()));
  if (const std::optional<QString> reason = SaveAtomically(path, bytes)) {
    ReportSaveFailure(path, *reason);
    return;
  }
  // Only a successful save moves the folder: after one to /a/b/x.txt the chooser next proposes
  // /a/b/design.txt, while a cancelled or failed one leaves it as it was.
  folder_ = QFileInfo(path).absolutePath();
}

void DesignCopy::ReportSaveFailure(const QString& path, const QString& reason) {
  // The two-argument arg() fills both places in one pass; chained calls would also put the reason
  // into a path that itself holds %2.
  const std::string text = QStringLiteral("The design could not be saved to %1: %2")
                               .arg(QDir::toNativeSeparators(path), reason)
                               .toStdString();
  messages_.ShowMessage(Message{"Save Error", text, MessageButtons::Ok});
}

}  // namespace korvane
