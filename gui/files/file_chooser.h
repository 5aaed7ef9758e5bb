#pragma once

#include <QString>

class QWidget;

namespace korvane {

// Asks the user for the file to save into or to open. The window asks only
// through this, so a test can choose for them.
class FileChooser {
 public:
  virtual ~FileChooser() = default;
  // The chosen path, or an empty text when the user cancelled.
  virtual QString SaveFileName(QWidget* parent, const QString& title, const QString& suggested) = 0;
  // The file chosen to open, starting in folder; empty when cancelled.
  virtual QString OpenFileName(QWidget* parent, const QString& title, const QString& folder) = 0;
};

// The real file dialog, for plain text files, or PDF or SVG files when the
// suggested name says so; it asks before replacing a file.
class FileDialogChooser final : public FileChooser {
 public:
  QString SaveFileName(QWidget* parent, const QString& title, const QString& suggested) override;
  // For plain text files, and any file.
  QString OpenFileName(QWidget* parent, const QString& title, const QString& folder) override;
};

}  // namespace korvane
