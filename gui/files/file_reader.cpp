/*
 * Reads a regular file whole into memory, up to a limit the caller sets. ReadRegularFile finds the
 * file and checks its status, opens it, compares the two, and hands the descriptor to
 * ReadOpenedFile, which fills a growing buffer through ReadAt. Failures come back as text in
 * FileRead, with no bytes.
 */
#include "gui/files/file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include <QFile>

#include "gui/files/file_place.h"

namespace korvane {
namespace {

constexpr qsizetype kKiB = 1024;
constexpr qsizetype kMiB = kKiB * 1024;

// ENOENT also comes from a folder missing on the way, so missing covers that case too.
FileRead Failed(int error) { return {{}, Reason(error), error == ENOENT}; }

FileRead Refused(const QString& problem) { return {{}, problem, false}; }

// "64 KiB", "16 MiB", or bytes where neither is whole.
QString SizeText(qsizetype bytes) {
  // MiB goes first, since a whole MiB is also a whole number of KiB: 1048576 gives "1 MiB", 65536
  // "64 KiB" and 1536 "1536 bytes".
  if (bytes > 0 && bytes % kMiB == 0) return QStringLiteral("%1 MiB").arg(bytes / kMiB);
  if (bytes > 0 && bytes % kKiB == 0) return QStringLiteral("%1 KiB").arg(bytes / kKiB);
  return QStringLiteral("%1 bytes").arg(bytes);
}

FileRead TooLarge(qsizetype most) {
  return Refused(QStringLiteral("it is larger than %1").arg(SizeText(most)));
}

QString Became(mode_t now) {
  return QStringLiteral("it became %1 while it was being read")
      .arg(S_ISREG(now) ? QStringLiteral("another file") : KindOf(now));
}

}  // namespace

// pread neither uses nor moves the descriptor's own position, so a file just written through fd is
// still read from the offset asked for.
int ReadAt(int fd, char* data, std::size_t size, off_t at, std::size_t& read) {
  read = 0;
  while (read < size) {
    const ssize_t count = pread(fd, data + read, size - read, at + static_cast<off_t>(read));
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return errno;
    if (count == 0) break;
    read += static_cast<std::size_t>(count);
  }
  return 0;
}

// The size the status gives is only where reading starts: a file may grow
// meanwhile, and some (those of /proc) say 0 and hold more.
FileRead ReadOpenedFile(int fd, qsizetype most) {
  struct stat status {};
  if (fstat(fd, &status) != 0) return Failed(errno);
  if (!S_ISREG(status.st_mode)) return Refused(NotARegularFile(status.st_mode));
  if (status.st_size > most) return TooLarge(most);
  // The extra byte lets a file of unchanged size end in the first pass: for 100 bytes, 101 are
  // wanted and 100 come.
  QByteArray bytes(static_cast<qsizetype>(status.st_size) + 1, Qt::Uninitialized);
  qsizetype done = 0;
  for (;;) {
    std::size_t read = 0;
    const auto wanted = static_cast<std::size_t>(bytes.size() - done);
    if (const int error = ReadAt(fd, bytes.data() + done, wanted, done, read)) {
      return Failed(error);
    }
    done += static_cast<qsizetype>(read);
    if (read < wanted) break;  // the file ended
    // The buffer is full here and never holds more than most + 1 bytes, so this is true only once
    // a byte beyond the limit was read.
    if (done > most) return TooLarge(most);
    // With most 10 and a status size of 0, the buffer grows 1, 2, 4, 8, 11.
    bytes.resize(std::min(bytes.size() * 2, most + 1));
  }
  bytes.resize(done);
  return {bytes, std::nullopt, false};
}

FileRead ReadRegularFile(const QString& path, qsizetype most) {
  FilePlace place;
  if (const int error = LocateFile(QFile::encodeName(path).toStdString(), place)) {
    return Failed(error);
  }
  struct stat checked {};
  // LocateFile has followed the links already, so a link found here is new and is refused as no
  // regular file.
  if (fstatat(place.folder.Get(), place.name.c_str(), &checked, AT_SYMLINK_NOFOLLOW) != 0) {
    return Failed(errno);
  }
  if (!S_ISREG(checked.st_mode)) return Refused(NotARegularFile(checked.st_mode));
  // Without blocking, should a FIFO have taken the name meanwhile.
  const Descriptor file(openat(place.folder.Get(), place.name.c_str(),
                               O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  struct stat opened {};
  if (!file.IsOpen() || fstat(file.Get(), &opened) != 0) return Failed(errno);
  // A file renamed over the name since the check has another inode, and is refused unread.
  if (!SameRegularFile(opened, checked)) return Refused(Became(opened.st_mode));
  return ReadOpenedFile(file.Get(), most);
}

}  // namespace korvane
