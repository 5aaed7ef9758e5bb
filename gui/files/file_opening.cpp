#include "gui/files/file_opening.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/ioctl.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <linux/fs.h>

namespace korvane {
namespace {

constexpr auto kLeaseRetry = std::chrono::milliseconds(10);

// fs.protected_regular; where it cannot be read, 1, as desktops set it.
int ProtectedRegular() {
  constexpr int kUsual = 1;
  const Descriptor setting(open("/proc/sys/fs/protected_regular", O_RDONLY | O_CLOEXEC));
  std::array<char, 16> text{};
  const ssize_t count = setting.IsOpen() ? read(setting.Get(), text.data(), text.size()) : -1;
  int level = kUsual;
  if (count <= 0 || std::from_chars(text.data(), text.data() + count, level).ec != std::errc()) {
    return kUsual;
  }
  return level;
}

// Opens the file that path (an O_PATH descriptor of a regular file) holds
// with access. Under another program's lease the open asks the holder to
// let the file go and is refused until it has: it is asked again until
// then, for kLongestLeaseWait at most. A regular file never blocks an open
// otherwise, so nothing else is waited for.
int Reopen(int path, int access, Descriptor& opened) {
  const std::string own = OwnPath(path);
  const auto deadline = std::chrono::steady_clock::now() + kLongestLeaseWait;
  for (;;) {
    opened = Descriptor(open(own.c_str(), access | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (opened.IsOpen()) return 0;
    const int error = errno;
    if (error != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline) return error;
    std::this_thread::sleep_for(kLeaseRetry);
  }
}

// "fe:00:10961108": how /proc/locks names a file.
std::string LockPlace(const struct stat& file) {
  std::array<char, 64> place{};
  std::snprintf(place.data(), place.size(), "%02x:%02x:%llu", major(file.st_dev),
                minor(file.st_dev), static_cast<unsigned long long>(file.st_ino));
  return place.data();
}

// "smbd (process 812)": who holds a lease (or an NFS delegation) on the file,
// as /proc/locks tells: "1: LEASE  ACTIVE    READ 812 fe:00:10961108 0 EOF".
QString LeaseHolder(const struct stat& file) {
  std::ifstream locks("/proc/locks");
  const std::string place = LockPlace(file);
  for (std::string line; std::getline(locks, line);) {
    std::istringstream fields(line);
    std::string number, kind, state, access, holder, where;
    fields >> number >> kind >> state >> access >> holder >> where;
    int pid = 0;
    if ((kind != "LEASE" && kind != "DELEG") || where != place ||
        std::from_chars(holder.data(), holder.data() + holder.size(), pid).ec != std::errc() ||
        pid <= 0) {
      continue;
    }
    std::ifstream named("/proc/" + holder + "/comm");
    std::string name;
    if (!std::getline(named, name) || name.empty()) name = "a program";
    return QStringLiteral("%1 (process %2)").arg(QString::fromLocal8Bit(name.c_str())).arg(pid);
  }
  return QStringLiteral("another program");
}

QString HeldUnderLease(const struct stat& file) {
  return QStringLiteral(
             "%1 holds a lease on it and did not give it up within %2 seconds, so nothing "
             "was written")
      .arg(LeaseHolder(file))
      .arg(kLongestLeaseWait.count());
}

// The regular file path holds, as the kernel refused it with EPERM: the
// flags say why.
QString WhyNotPermitted(int path) {
  const Descriptor file(open(OwnPath(path).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  int flags = 0;
  if (file.IsOpen() && ioctl(file.Get(), FS_IOC_GETFLAGS, &flags) == 0) {
    if ((flags & FS_IMMUTABLE_FL) != 0) return QStringLiteral("it is immutable (chattr +i)");
    if ((flags & FS_APPEND_FL) != 0) {
      return QStringLiteral("it may only be appended to (chattr +a)");
    }
  }
  return Reason(EPERM);
}

QString WhyNotWritable(int error, int path, const struct stat& status) {
  if (error == EPERM) return WhyNotPermitted(path);
  if (error == EWOULDBLOCK) return HeldUnderLease(status);
  return Reason(error);
}

QString Removed() {
  return QStringLiteral("it was removed while it was being saved, and nothing was written");
}

}  // namespace

QString ChangedWhileSaving(mode_t now) {
  return QStringLiteral("it became %1 while it was being saved, and was left as it is")
      .arg(S_ISREG(now) ? QStringLiteral("another file") : KindOf(now));
}

bool StickyFolderGuards(int folder, const struct stat& file) {
  struct stat status {};
  if (fstat(folder, &status) != 0 || (status.st_mode & S_ISVTX) == 0) return false;
  if (file.st_uid == status.st_uid || file.st_uid == geteuid()) return false;
  if ((status.st_mode & S_IWOTH) != 0) return ProtectedRegular() >= 1;
  return (status.st_mode & S_IWGRP) != 0 && ProtectedRegular() >= 2;
}

// The name is held first by a descriptor that opens nothing (no FIFO waits,
// no device is asked), and what it holds is checked; the file is then opened
// through that descriptor, so it is the file checked, whatever the name has
// become. On an overlay file system the first open for writing copies a file
// of a lower layer up to a new inode, which the descriptor holds from then on.
std::optional<QString> OpenChecked(const FilePlace& place, const struct stat& checked,
                                   OpenedFile& file) {
  const Descriptor path(
      openat(place.folder.Get(), place.name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
  if (!path.IsOpen()) return errno == ENOENT ? Removed() : Reason(errno);
  struct stat held {};
  if (fstat(path.Get(), &held) != 0) return Reason(errno);
  if (!SameRegularFile(held, checked)) return ChangedWhileSaving(held.st_mode);
  // The shell's > opens with O_CREAT, which the kernel guards in such folders.
  if (StickyFolderGuards(place.folder.Get(), held)) return Reason(EACCES);
  int error = Reopen(path.Get(), O_RDWR, file.fd);
  file.readable = error == 0;
  if (error == EACCES) error = Reopen(path.Get(), O_WRONLY, file.fd);
  if (error != 0) return WhyNotWritable(error, path.Get(), held);
  if (fstat(file.fd.Get(), &file.status) != 0) return Reason(errno);
  if (file.status.st_nlink == 0) return Removed();
  const int flags = fcntl(file.fd.Get(), F_GETFL);
  if (flags < 0 || fcntl(file.fd.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0) return Reason(errno);
  return std::nullopt;
}

}  // namespace korvane
