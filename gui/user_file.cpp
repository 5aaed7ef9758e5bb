#include "gui/user_file.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <string>

#include <QFile>

namespace korvane {
namespace {

// As many links as the kernel follows in one path.
constexpr int kMostLinksFollowed = 40;

QString Reason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

QString KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return QStringLiteral("a directory");
  if (S_ISCHR(mode)) return QStringLiteral("a character device");
  if (S_ISBLK(mode)) return QStringLiteral("a block device");
  if (S_ISFIFO(mode)) return QStringLiteral("a FIFO");
  if (S_ISSOCK(mode)) return QStringLiteral("a socket");
  return QStringLiteral("not a file");
}

std::string Folder(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The file path leads to once its symbolic links are followed; the file need
// not exist. Empty, with errno set, when the links cannot be followed.
std::string FollowLinks(std::string path) {
  for (int followed = 0; followed <= kMostLinksFollowed; ++followed) {
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0) return errno == ENOENT ? path : std::string();
    if (!S_ISLNK(status.st_mode)) return path;
    std::string target(PATH_MAX, '\0');
    const ssize_t length = readlink(path.c_str(), target.data(), target.size());
    if (length < 0) return {};
    target.resize(static_cast<std::size_t>(length));
    path = target.starts_with('/') ? target : Folder(path) + '/' + target;
  }
  errno = ELOOP;
  return {};
}

QString Owner(uid_t uid, gid_t gid) {
  const passwd* user = getpwuid(uid);
  const group* group = getgrgid(gid);
  return QStringLiteral("%1:%2").arg(
      user ? QString::fromLocal8Bit(user->pw_name) : QString::number(uid),
      group ? QString::fromLocal8Bit(group->gr_name) : QString::number(gid));
}

// Writes every byte at offset 0 on; errno on failure, else 0.
int WriteAll(int fd, const QByteArray& bytes) {
  for (qsizetype done = 0; done < bytes.size();) {
    const ssize_t count = pwrite(fd, bytes.constData() + done, bytes.size() - done, done);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return count < 0 ? errno : EIO;
    done += count;
  }
  return 0;
}

// Reads the whole file; errno on failure, else 0.
int ReadAll(int fd, QByteArray& bytes) {
  struct stat status {};
  if (fstat(fd, &status) != 0) return errno;
  bytes.resize(static_cast<qsizetype>(status.st_size));
  for (qsizetype done = 0; done < bytes.size();) {
    const ssize_t count = pread(fd, bytes.data() + done, bytes.size() - done, done);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return errno;
    if (count == 0) {
      bytes.resize(done);
      break;
    }
    done += count;
  }
  return 0;
}

// Makes the file hold exactly bytes, on disk; errno on failure, else 0.
int Fill(int fd, const QByteArray& bytes) {
  if (const int error = WriteAll(fd, bytes)) return error;
  if (ftruncate(fd, bytes.size()) != 0 || fsync(fd) != 0) return errno;
  return 0;
}

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) close(fd_);
  }
  int Get() const { return fd_; }
  // errno of a failed close, else 0.
  int Close() {
    const int fd = fd_;
    fd_ = -1;
    return close(fd) == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

// Every link shares the one file, so it is written where it is; a write
// that fails puts the old text back.
std::optional<QString> WriteInPlace(const std::string& target, const QByteArray& bytes) {
  Descriptor file(open(target.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC));
  if (file.Get() < 0) return Reason(errno);
  QByteArray old;
  if (const int error = ReadAll(file.Get(), old)) return Reason(error);
  QByteArray written;
  int error = Fill(file.Get(), bytes);
  if (error == 0) error = ReadAll(file.Get(), written);
  if (error == 0 && written != bytes) error = EIO;
  if (error == 0) error = file.Close();
  if (error == 0) return std::nullopt;
  if (file.Get() >= 0 && Fill(file.Get(), old) == 0) {
    return Reason(error) + QStringLiteral("; the old text was put back");
  }
  return Reason(error) + QStringLiteral("; the old text could not be put back");
}

// A new file of a free name beside target, opened for writing.
std::pair<std::string, int> OpenTemporaryBeside(const std::string& target, mode_t mode) {
  const std::string stem = Folder(target) + "/.korvane-" + std::to_string(getpid()) + '-';
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = stem + std::to_string(attempt);
    const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return {name, fd};
  }
  return {{}, -1};
}

// The old file's owner, group and mode, given to the new one; the owner
// goes first, since giving a file away clears its set-id bits.
std::optional<QString> KeepOwnerAndMode(int fd, const struct stat& old) {
  struct stat fresh {};
  if (fstat(fd, &fresh) != 0) return Reason(errno);
  if ((fresh.st_uid != old.st_uid || fresh.st_gid != old.st_gid) &&
      fchown(fd, old.st_uid, old.st_gid) != 0) {
    const int error = errno;
    return QStringLiteral("it belongs to %1, and this program may not give the new text to %1 (%2)")
        .arg(Owner(old.st_uid, old.st_gid), Reason(error));
  }
  if (fchmod(fd, old.st_mode & 07777) != 0) return Reason(errno);
  return std::nullopt;
}

// Writes a whole new file beside target that then takes its name; old is
// the file replaced, if there is one.
std::optional<QString> WriteAndRename(const std::string& target, const QByteArray& bytes,
                                      const struct stat* old) {
  auto [temporary, fd] = OpenTemporaryBeside(target, old != nullptr ? 0600 : 0666);
  if (fd < 0) return Reason(errno);
  Descriptor file(fd);
  std::optional<QString> failure = old != nullptr ? KeepOwnerAndMode(fd, *old) : std::nullopt;
  if (!failure) {
    int error = Fill(fd, bytes);
    if (error == 0) error = file.Close();
    if (error == 0 && rename(temporary.c_str(), target.c_str()) != 0) error = errno;
    if (error == 0) return std::nullopt;
    failure = Reason(error);
  }
  unlink(temporary.c_str());
  return failure;
}

}  // namespace

std::optional<QString> SaveUserFile(const QString& path, const QByteArray& bytes) {
  const std::string target = FollowLinks(QFile::encodeName(path).toStdString());
  if (target.empty()) return Reason(errno);
  struct stat old {};
  if (lstat(target.c_str(), &old) != 0) {
    if (errno != ENOENT) return Reason(errno);
    return WriteAndRename(target, bytes, nullptr);
  }
  if (!S_ISREG(old.st_mode)) {
    return QStringLiteral("it is %1, not a regular file").arg(KindOf(old.st_mode));
  }
  // As the shell's > would: root may write a read-only file, others may not.
  if (faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return Reason(errno);
  if (old.st_nlink > 1) return WriteInPlace(target, bytes);
  return WriteAndRename(target, bytes, &old);
}

}  // namespace korvane
