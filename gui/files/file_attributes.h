#pragma once

#include <string>
#include <utility>
#include <vector>

namespace korvane {

// What a file holds beside its text, owner and mode: its extended
// attributes (user.*, security.*, trusted.*, and the ACL as
// system.posix_acl_access) and the flags chattr sets. Each call returns
// errno on failure, else 0.
struct FileAttributes {
  std::vector<std::pair<std::string, std::string>> extended;  // name, value
  int flags = 0;  // those that can be kept: FS_NODUMP_FL, FS_NOATIME_FL, ...
};

// Reads every extended attribute this process can see, and the flags; a
// file system without either has none. trusted.* attributes only root sees:
// for any other process a file has none, whether or not it has them.
int ReadAttributes(int fd, FileAttributes& attributes);

// Gives the file these flags; call it while the file is still empty, as
// some flags (no copy on write, compression) take only then.
int GiveFlags(int fd, int flags);

// Makes the file's extended attributes exactly these: those it has beside
// them, such as an ACL inherited from its folder, are removed. Set after the
// mode, since an ACL sets the mode's group bits to its mask.
int GiveExtendedAttributes(int fd,
                           const std::vector<std::pair<std::string, std::string>>& extended);

}  // namespace korvane
