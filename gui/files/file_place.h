#pragma once

#include <sys/stat.h>

#include <string>

#include <QString>

namespace korvane {

// The POSIX pieces that saving a file is made of: descriptors, the place a
// path leads to, and the reasons the C library gives.

// A file descriptor, closed when it goes.
class Descriptor {
 public:
  Descriptor() = default;
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(Descriptor&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  Descriptor& operator=(Descriptor&& other) noexcept;
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor();

  int Get() const { return fd_; }
  bool IsOpen() const { return fd_ >= 0; }
  // errno of a failed close, else 0; closed either way.
  int Close();

 private:
  int fd_ = -1;
};

// A name in a folder held open, so that what the folders of a path lead to
// cannot change between two steps of a save, and so that a name can be
// worked on however long the path before it is.
struct FilePlace {
  Descriptor folder;  // opened with O_PATH
  std::string name;   // one name, no slash
};

// The place path leads to once every symbolic link of its last name is
// followed; what that names need not exist. errno when a link or a folder
// cannot be followed, else 0.
int LocateFile(const std::string& path, FilePlace& place);

// The C library's text for an errno, in the user's language.
QString Reason(int error);

// "a directory", "a FIFO", ...: what a non-regular file is, for a message.
QString KindOf(mode_t mode);

// "it is a FIFO, not a regular file": why a file of this mode is refused.
QString NotARegularFile(mode_t mode);

// Whether two statuses are of the one regular file.
bool SameRegularFile(const struct stat& one, const struct stat& other);

// "/proc/self/fd/N": opening it opens the very file the descriptor holds,
// whatever has become of its name meanwhile; for a folder, where it is.
std::string OwnPath(int fd);

// ".korvane-" and twelve letters no one can guess, so that no one can take
// the name beforehand.
std::string UnguessableName();

// The folder for temporary files: $TMPDIR where it is an absolute path,
// else /tmp.
std::string TemporaryFolder();

// A new file of a hidden name in a folder, no one else's name.
struct Temporary {
  std::string name;
  Descriptor file;
  struct stat status {};
};

// Makes a new file of a free hidden name in folder, opened with access
// (O_WRONLY, O_RDWR); EEXIST when every name tried was taken.
int CreateTemporary(int folder, int access, mode_t mode, Temporary& made);

// Gives the file named from in folder the name to, unless something has
// that name by now (EEXIST).
int TakeFreeName(int folder, const std::string& from, const std::string& to);

// Removes name from folder only while it names the file of status expected,
// so that what took the name meanwhile stays. Whether it was removed.
bool RemoveIfSame(int folder, const std::string& name, const struct stat& expected);

}  // namespace korvane
