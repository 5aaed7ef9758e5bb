#pragma once

#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <utility>
#include <vector>

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include "gui/files/file_chooser.h"

namespace korvane::testing {

// What tests of saving share: a file dialog that chooses for the user, a
// file size limit that makes writes fail half-way, the user nobody to save
// as, and a look at files as the kernel keeps them.

// Chooses for the user; an empty path is a cancelled dialog.
class ScriptedChooser final : public FileChooser {
 public:
  QString SaveFileName(QWidget*, const QString& title, const QString& suggested) override {
    asked.push_back({title, suggested});
    return path;
  }
  QString OpenFileName(QWidget*, const QString& title, const QString& folder) override {
    asked.push_back({title, folder});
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

inline constexpr uid_t kNobody = 65534;
inline constexpr gid_t kNogroup = 65534;

// Acts as the user nobody, in the group nogroup and no other, as far as files
// go, until it goes: the process stays root underneath and takes its
// identity back.
class AsNobody {
 public:
  explicit AsNobody(bool wanted = true) {
    if (!wanted || geteuid() != 0) return;
    groups_.resize(static_cast<std::size_t>(std::max(getgroups(0, nullptr), 0)));
    if (getgroups(static_cast<int>(groups_.size()), groups_.data()) < 0) return;
    acting_ = setgroups(0, nullptr) == 0 && setegid(kNogroup) == 0 && seteuid(kNobody) == 0;
  }
  ~AsNobody() {
    if (acting_ &&
        (seteuid(0) != 0 || setegid(0) != 0 || setgroups(groups_.size(), groups_.data()) != 0)) {
      std::abort();
    }
  }
  AsNobody(const AsNobody&) = delete;
  AsNobody& operator=(const AsNobody&) = delete;
  bool Acting() const { return acting_; }

 private:
  std::vector<gid_t> groups_;
  bool acting_ = false;
};

// The status of path itself, not of what a link leads to; st_mode 0 when
// there is nothing.
inline struct stat StatusOf(const QString& path) {
  struct stat status {};
  if (lstat(QFile::encodeName(path).constData(), &status) != 0) status.st_mode = 0;
  return status;
}

inline QByteArray Contents(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return "(cannot be read)";
  return file.readAll();
}

inline bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Everything in folder, hidden and special files too.
inline QStringList Entries(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                QDir::NoDotAndDotDot);
}

}  // namespace korvane::testing
