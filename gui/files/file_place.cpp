/*
 * Turns a path into an open folder plus one last name, and does a save's file work relative to
 * that folder. LocateFile hops from link to link through MoveTo, and the FilePlace it fills keeps
 * the folder open, so a later step still reaches the same folder after a rename higher up the
 * path. Hidden files start in CreateTemporary, get their lasting name from TakeFreeName and go
 * through RemoveIfSame, which compares statuses before it unlinks. Failures travel as errno
 * values, with 0 for success.
 */
#include "gui/files/file_place.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/random.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

#include <QByteArray>
#include <QtGlobal>

#include "window/file_kind.h"

namespace korvane {
namespace {

// As many links as the kernel follows in one path.
constexpr int kMostLinksFollowed = 40;
constexpr int kTemporaryNameTries = 100;

// "a.txt" gives {".", "a.txt"}, "/etc" gives {"/", "etc"} and "a/b/" gives {"a/b", ""}, whose
// empty name MoveTo turns into ".".
std::pair<std::string, std::string> FolderAndName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {".", path};
  return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

// place now names path, which is taken from place's folder when relative.
int MoveTo(FilePlace& place, const std::string& path) {
  const auto [folder, name] = FolderAndName(path);
  // A relative link target counts from the folder that holds the link, not from the working
  // directory; only the first hop, with no folder open yet, starts at AT_FDCWD.
  const int base = path.starts_with('/') || !place.folder.IsOpen() ? AT_FDCWD : place.folder.Get();
  const int fd = openat(base, folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  // The old folder is closed only here, because base may be its descriptor; a failed open leaves
  // place as it was.
  place.folder = Descriptor(fd);
  // "folder/" names the folder itself.
  place.name = name.empty() ? "." : name;
  return 0;
}

}  // namespace

std::string UnguessableName() {
  constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
  static std::uint64_t tries = 0;
  std::uint64_t noise = 0;
  // GRND_NONBLOCK makes this fail rather than wait while the kernel's random pool is not ready,
  // early after boot; the process number, clock and counter then stand in.
  if (getrandom(&noise, sizeof noise, GRND_NONBLOCK) != sizeof noise) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    noise = (std::uint64_t(getpid()) << 40) ^ std::uint64_t(now.tv_nsec) ^ ++tries;
  }
  std::string name = ".korvane-";
  // One 64-bit number is enough for twelve letters: 36^12 is about 4.7e18, below 2^64, about
  // 1.8e19.
  for (int letter = 0; letter < 12; ++letter) {
    name += kLetters[noise % kLetters.size()];
    noise /= kLetters.size();
  }
  return name;
}

// Through Qt, which reads the environment under the lock it changes it under.
std::string TemporaryFolder() {
  const QByteArray folder = qgetenv("TMPDIR");
  return folder.startsWith('/') ? folder.toStdString() : "/tmp";
}

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
  // Without this test, moving a descriptor onto itself would close it.
  if (this != &other) {
    Close();
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

Descriptor::~Descriptor() { Close(); }

int Descriptor::Close() {
  if (fd_ < 0) return 0;
  // fd_ is cleared even when close reports an error: Linux has released the number by then, and
  // closing it again could hit a file another thread has just opened.
  return close(std::exchange(fd_, -1)) == 0 ? 0 : errno;
}

// A free last name is success too (ENOENT), also at the end of a dangling link: place then says
// where the file would be created.
int LocateFile(const std::string& path, FilePlace& place) {
  if (const int error = MoveTo(place, path)) return error;
  for (int followed = 0;; ++followed) {
    std::string target(PATH_MAX, '\0');
    const ssize_t length =
        readlinkat(place.folder.Get(), place.name.c_str(), target.data(), target.size());
    // EINVAL: there is something, and it is no link.
    if (length < 0) return errno == EINVAL || errno == ENOENT ? 0 : errno;
    // Tested after readlinkat, so a path of exactly 40 links still resolves and the 41st gives
    // ELOOP.
    if (followed == kMostLinksFollowed) return ELOOP;
    // readlinkat cuts a long target without saying so, so a full buffer may hold only part of it.
    if (length == PATH_MAX) return ENAMETOOLONG;
    target.resize(static_cast<std::size_t>(length));
    if (const int error = MoveTo(place, target)) return error;
  }
}

// strerror_r rather than strerror, whose text Qt's threads could overwrite.
QString Reason(int error) {
  std::array<char, 256> room{};
  // The GNU strerror_r may return a fixed string and leave room untouched, so its result is what
  // counts.
  return QString::fromLocal8Bit(strerror_r(error, room.data(), room.size()));
}

QString KindOf(mode_t mode) {
  const std::string_view kind = FileKindName(mode);
  return QString::fromLatin1(kind.data(), static_cast<qsizetype>(kind.size()));
}

QString NotARegularFile(mode_t mode) { return QString::fromStdString(NotARegularFileWords(mode)); }

// Inode numbers are unique only within one file system, hence the device as well.
bool SameRegularFile(const struct stat& one, const struct stat& other) {
  return S_ISREG(one.st_mode) && S_ISREG(other.st_mode) && one.st_dev == other.st_dev &&
         one.st_ino == other.st_ino;
}

std::string OwnPath(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

int CreateTemporary(int folder, int access, mode_t mode, Temporary& made) {
  for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
    std::string name = UnguessableName();
    Descriptor file(
        openat(folder, name.c_str(), access | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
    if (file.IsOpen()) {
      made.name = std::move(name);
      made.file = std::move(file);
      return fstat(made.file.Get(), &made.status) == 0 ? 0 : errno;
    }
    // Only a taken name is worth another try; a full disk or a missing permission would fail the
    // same way each time.
    if (errno != EEXIST) return errno;
  }
  return EEXIST;
}

int TakeFreeName(int folder, const std::string& from, const std::string& to) {
  if (renameat2(folder, from.c_str(), folder, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL) return errno;
  // A file system without that rename: a link does not replace either.
  struct stat linked {};
  // Taken before the link is made, so that RemoveIfSame can tell whether from still names this
  // file.
  if (fstatat(folder, from.c_str(), &linked, AT_SYMLINK_NOFOLLOW) != 0) return errno;
  if (linkat(folder, from.c_str(), folder, to.c_str(), 0) != 0) return errno;
  // Removed last, so the file has two names for a moment but never none.
  RemoveIfSame(folder, from, linked);
  return 0;
}

bool RemoveIfSame(int folder, const std::string& name, const struct stat& expected) {
  struct stat now {};
  // A symbolic link is judged as itself, so one that points to the expected file does not match
  // and stays.
  return fstatat(folder, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 &&
         SameRegularFile(now, expected) && unlinkat(folder, name.c_str(), 0) == 0;
}

}  // namespace korvane
