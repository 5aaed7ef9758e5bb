/*
 * Reads a file's extended attributes and inode flags through an open descriptor, and gives such a
 * set to a file. What has been set is read back, and EOPNOTSUPP is returned if the file system
 * accepted the calls but kept something else. Attribute lists are sorted before they are compared,
 * so the order in which the kernel names them does not matter.
 */
#include "gui/files/file_attributes.h"

#include <sys/ioctl.h>
#include <sys/xattr.h>

#include <algorithm>
#include <cerrno>

#include <linux/fs.h>

namespace korvane {
namespace {

using Extended = std::vector<std::pair<std::string, std::string>>;

// The flags a file's owner may set. The others tell how the file system
// keeps the file (extents, inline data) and are its own to choose; the
// immutable and append-only flags never reach a save, which they forbid.
constexpr int kKeptFlags =
    FS_FL_USER_MODIFIABLE | FS_JOURNAL_DATA_FL | FS_NOCOW_FL | FS_DAX_FL | FS_PROJINHERIT_FL;

// The file system keeps no flags or no extended attributes.
bool Unsupported(int error) { return error == ENOTSUP || error == ENOTTY; }

int ReadFlags(int fd, int& flags) {
  int all = 0;
  flags = 0;
  // A file system without flags counts as a file with none set: flags stays 0 and the call
  // succeeds.
  if (ioctl(fd, FS_IOC_GETFLAGS, &all) != 0) return Unsupported(errno) ? 0 : errno;
  flags = all & kKeptFlags;
  return 0;
}

int ReadNames(int fd, std::vector<std::string>& names) {
  names.clear();
  const ssize_t size = flistxattr(fd, nullptr, 0);
  if (size < 0) return Unsupported(errno) ? 0 : errno;
  std::string list(static_cast<std::size_t>(size), '\0');
  const ssize_t listed = flistxattr(fd, list.data(), list.size());
  if (listed < 0) return errno;  // ERANGE: one was added meanwhile
  list.resize(static_cast<std::size_t>(listed));
  // Names lie back to back, each ended by a NUL. For user.a and user.b, 14 bytes in all, end is 6
  // and then 13, and the loop stops at 14.
  for (std::size_t at = 0; at < list.size();) {
    const std::size_t end = std::min(list.find('\0', at), list.size());
    names.push_back(list.substr(at, end - at));
    at = end + 1;
  }
  return 0;
}

int ReadValue(int fd, const std::string& name, std::string& value) {
  const ssize_t size = fgetxattr(fd, name.c_str(), nullptr, 0);
  if (size < 0) return errno;
  value.assign(static_cast<std::size_t>(size), '\0');
  const ssize_t read = fgetxattr(fd, name.c_str(), value.data(), value.size());
  if (read < 0) return errno;
  // The value may have shrunk since its size was asked.
  value.resize(static_cast<std::size_t>(read));
  return 0;
}

int ReadExtended(int fd, Extended& extended) {
  std::vector<std::string> names;
  if (const int error = ReadNames(fd, names)) return error;
  extended.clear();
  for (const std::string& name : names) {
    std::string value;
    if (const int error = ReadValue(fd, name, value)) return error;
    extended.emplace_back(name, std::move(value));
  }
  std::sort(extended.begin(), extended.end());
  return 0;
}

bool Named(const Extended& extended, const std::string& name) {
  return std::any_of(extended.begin(), extended.end(),
                     [&name](const auto& attribute) { return attribute.first == name; });
}

}  // namespace

int ReadAttributes(int fd, FileAttributes& attributes) {
  if (const int error = ReadExtended(fd, attributes.extended)) return error;
  return ReadFlags(fd, attributes.flags);
}

int GiveFlags(int fd, int flags) {
  int all = 0;
  // Missing support is an error only if some flag is wanted.
  if (ioctl(fd, FS_IOC_GETFLAGS, &all) != 0) return Unsupported(errno) && flags == 0 ? 0 : errno;
  if ((all & kKeptFlags) == flags) return 0;
  // The ioctl replaces the whole word, so the file system's own bits go back unchanged. With
  // extents and nodump set and noatime asked for, wanted is extents and noatime.
  int wanted = (all & ~kKeptFlags) | flags;
  if (ioctl(fd, FS_IOC_SETFLAGS, &wanted) != 0 || ioctl(fd, FS_IOC_GETFLAGS, &all) != 0) {
    return errno;
  }
  return (all & kKeptFlags) == flags ? 0 : EOPNOTSUPP;
}

int GiveExtendedAttributes(int fd, const Extended& extended) {
  Extended present;
  if (const int error = ReadExtended(fd, present)) return error;
  // A failure in this loop or the next returns at once and leaves the changes made so far on the
  // file.
  for (const auto& [name, value] : present) {
    if (!Named(extended, name) && fremovexattr(fd, name.c_str()) != 0) return errno;
  }
  for (const auto& [name, value] : extended) {
    if (fsetxattr(fd, name.c_str(), value.data(), value.size(), 0) != 0) return errno;
  }
  // The kernel may store a value otherwise than it was given.
  if (const int error = ReadExtended(fd, present)) return error;
  // The caller's list may be in another order, while present is already sorted.
  Extended wanted = extended;
  std::sort(wanted.begin(), wanted.end());
  return present == wanted ? 0 : EOPNOTSUPP;
}

}  // namespace korvane
