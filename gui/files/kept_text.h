#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

#include <QString>

#include "gui/files/file_place.h"

namespace korvane {

// The old text of a file that is written in place, kept aside in a file of
// its own (never in memory, whatever its size) until the new text is whole,
// to be put back if the write fails. Gone with this object, unless it was
// left for the user. Each int is errno on failure, else 0.
class KeptText {
 public:
  KeptText() = default;
  ~KeptText();
  KeptText(const KeptText&) = delete;
  KeptText& operator=(const KeptText&) = delete;

  // Copies the first size bytes of fd aside: into an unnamed file in folder
  // where one can be made there, else in the temporary folder ($TMPDIR, else
  // /tmp); a hidden file stands in for it where the file system makes no
  // unnamed files.
  int Keep(int fd, off_t size, int folder);
  bool IsKept() const { return file_.IsOpen(); }

  // Makes fd hold the kept text again.
  int PutBack(int fd, off_t size) const;

  // Where the put-back failed, the old text must stay where the user finds
  // it: it takes the name of the file that was written, name, with ".old"
  // (".old-2", ...), in the folder it was kept in; else a copy of that name
  // is made in the temporary folder; else it stays open in this process for
  // as long as it runs. Says where, for the message: "its old text is in
  // /home/ann/design.txt.old".
  QString LeaveForUser(const std::string& name, off_t size);

 private:
  std::optional<QString> NameWhereKept(const std::string& name);
  std::optional<QString> CopyIntoTemporaryFolder(const std::string& name, off_t size) const;
  QString HoldOpen();
  void Discard();

  Descriptor file_;
  Descriptor folder_;   // where it was kept
  std::string hidden_;  // its name, where it has one
};

}  // namespace korvane
