/*
 * Brings a saved design into the window from the file dialog, a path given by the caller or a
 * dropped file. These routes meet in OpenFile, which reads the bytes, parses them and hands the
 * result to the window. The window is given a design only after both steps succeed, so a refused
 * file leaves the boxes untouched and leads to a message.
 */
#include "gui/main_window/design_opening.h"

#include <string>

#include <QAction>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include "gui/files/file_chooser.h"
#include "gui/files/file_reader.h"
#include "gui/files/program_settings.h"
#include "gui/main_window/main_window.h"
#include "window/design_reading.h"

namespace korvane {
namespace {

// The one local file a drag carries; empty for anything else.
QString DroppedFile(const QMimeData* data) {
  // Two files dropped together count as none, and so does a single web address, since only a local
  // URL has a path to read.
  if (data == nullptr || !data->hasUrls() || data->urls().size() != 1) return {};
  const QUrl url = data->urls().constFirst();
  return url.isLocalFile() ? url.toLocalFile() : QString();
}

}  // namespace

DesignOpening::DesignOpening(Form1& window, FileChooser& chooser)
    : QObject(&window),
      window_(window),
      chooser_(chooser),
      action_(new QAction(QStringLiteral("Open Design..."), this)) {
  action_->setShortcut(QKeySequence::Open);
  action_->setShortcutContext(Qt::WindowShortcut);
  connect(action_, &QAction::triggered, this, &DesignOpening::Open);
  window.addAction(action_);
}

void DesignOpening::Open() {
  const QString path =
      chooser_.OpenFileName(&window_, QStringLiteral("Open Design"), SaveDialogFolder());
  if (!path.isEmpty()) OpenFile(path);
}

void DesignOpening::OpenFile(const QString& path) {
  const FileRead read = ReadRegularFile(path, static_cast<qsizetype>(kLargestDesignFileBytes));
  if (read.problem) return Refuse(path, *read.problem);
  // The view points into read.bytes and carries its length, so the bytes need no terminating zero
  // but must stay alive during the call.
  const DesignReading reading =
      ReadDesignText(std::string_view(read.bytes.constData(), read.bytes.size()));
  if (!reading.design) return Refuse(path, QString::fromStdString(reading.refusal));
  window_.OpenDesign(*reading.design, QDir::toNativeSeparators(path).toStdString());
}

bool DesignOpening::Accepts(const QDragEnterEvent& event) {
  return !DroppedFile(event.mimeData()).isEmpty();
}

// Works out the path again from the drop's own data; an empty result opens nothing.
void DesignOpening::Drop(const QDropEvent& event) {
  const QString path = DroppedFile(event.mimeData());
  if (!path.isEmpty()) OpenFile(path);
}

void DesignOpening::Refuse(const QString& path, const QString& reason) {
  const std::string text = QStringLiteral("The design could not be opened from %1: %2")
                               .arg(QDir::toNativeSeparators(path), reason)
                               .toStdString();
  window_.ShowMessage(Message{"Open Error", text, MessageButtons::Ok});
}

}  // namespace korvane
