#pragma once

#include <sys/resource.h>

#include <csignal>
#include <utility>
#include <vector>

#include <QString>

#include "gui/file_chooser.h"

namespace korvane::testing {

// What tests of saving share: a file dialog that chooses for the user, and a
// file size limit that makes writes fail half-way.

// Chooses for the user; an empty path is a cancelled dialog.
class ScriptedChooser final : public FileChooser {
 public:
  QString SaveFileName(QWidget*, const QString& title, const QString& suggested) override {
    asked.push_back({title, suggested});
    return path;
  }

  QString path;
  std::vector<std::pair<QString, QString>> asked;
};

// Lowers the largest file size this process may write, so that writes beyond
// it fail (with EFBIG, not SIGXFSZ) for root too; the old limit is back when
// it goes.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit lowered = old_;
    lowered.rlim_cur = bytes;
    applied_ = setrlimit(RLIMIT_FSIZE, &lowered) == 0;
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
  }
  bool Applied() const { return applied_; }

 private:
  rlimit old_{};
  void (*oldHandler_)(int) = nullptr;
  bool applied_ = false;
};

}  // namespace korvane::testing
