#pragma once

#include <QObject>
#include <QString>

class QAction;
class QDragEnterEvent;
class QDropEvent;

namespace korvane {

class FileChooser;
class Form1;

// Open Design... (Ctrl+O): opens a design saved with Save Design As, chosen
// in a file dialog that starts where the saves do, given on the command
// line, or dropped on the window. The file is read (a regular file of at
// most 64 KiB, never changed), its four inputs go into the boxes as if typed
// and Calculate runs; a file that cannot be opened is named in a message
// box with the reason. The action works whether or not a design is shown:
// from the window, the context menu of its background and of every result
// label, beside Save Design As.
class DesignOpening final : public QObject {
 public:
  // chooser must outlive this.
  DesignOpening(Form1& window, FileChooser& chooser);

  void Open();
  void OpenFile(const QString& path);

  // A drop of one local file opens it; anything else is not taken.
  static bool Accepts(const QDragEnterEvent& event);
  void Drop(const QDropEvent& event);

  QAction* Action() const { return action_; }

 private:
  void Refuse(const QString& path, const QString& reason);

  Form1& window_;
  FileChooser& chooser_;
  QAction* action_;
};

}  // namespace korvane
