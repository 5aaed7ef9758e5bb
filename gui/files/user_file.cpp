#include "gui/files/user_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/ioctl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <QByteArray>
#include <QFile>
#include <QtGlobal>
#include <linux/fs.h>

#include "gui/files/file_attributes.h"
#include "gui/files/file_contents.h"
#include "gui/files/file_place.h"

namespace korvane {
namespace {

constexpr int kTemporaryNameTries = 100;
constexpr int kOpenFlags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

QString Changed(mode_t now) {
  return QStringLiteral("it became %1 while it was being saved, and was left as it is")
      .arg(S_ISREG(now) ? QStringLiteral("another file") : KindOf(now));
}

// The file at place as the kernel refused it with EPERM: the flags say why.
// A device is not asked, since its driver would take the request.
QString WhyNotPermitted(const FilePlace& place) {
  const Descriptor file(openat(place.folder.Get(), place.name.c_str(), O_RDONLY | kOpenFlags));
  struct stat status {};
  int flags = 0;
  if (file.IsOpen() && fstat(file.Get(), &status) == 0 && S_ISREG(status.st_mode) &&
      ioctl(file.Get(), FS_IOC_GETFLAGS, &flags) == 0) {
    if ((flags & FS_IMMUTABLE_FL) != 0) return QStringLiteral("it is immutable (chattr +i)");
    if ((flags & FS_APPEND_FL) != 0) {
      return QStringLiteral("it may only be appended to (chattr +a)");
    }
  }
  return Reason(EPERM);
}

QString WhyNotWritable(int error, const FilePlace& place) {
  return error == EPERM ? WhyNotPermitted(place) : Reason(error);
}

// A hidden name no one can guess, so that no one can take it beforehand.
std::string TemporaryName() {
  constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
  static std::uint64_t tries = 0;
  std::uint64_t noise = 0;
  if (getrandom(&noise, sizeof noise, GRND_NONBLOCK) != sizeof noise) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    noise = (std::uint64_t(getpid()) << 40) ^ std::uint64_t(now.tv_nsec) ^ ++tries;
  }
  std::string name = ".korvane-";
  for (int letter = 0; letter < 12; ++letter) {
    name += kLetters[noise % kLetters.size()];
    noise /= kLetters.size();
  }
  return name;
}

struct Temporary {
  std::string name;
  Descriptor file;
};

// A new file of a free name in folder, opened with access (O_WRONLY, O_RDWR);
// EEXIST when every name tried was taken.
int CreateTemporary(int folder, int access, mode_t mode, Temporary& made) {
  for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
    std::string name = TemporaryName();
    const int fd =
        openat(folder, name.c_str(), access | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd >= 0) {
      made = {std::move(name), Descriptor(fd)};
      return 0;
    }
    if (errno != EEXIST) return errno;
  }
  return EEXIST;
}

int Finish(Descriptor& file) { return fsync(file.Get()) == 0 ? file.Close() : errno; }

// Gives the temporary file the name, unless something has taken it by now.
int TakeFreeName(const FilePlace& place, const std::string& temporary) {
  const int folder = place.folder.Get();
  if (renameat2(folder, temporary.c_str(), folder, place.name.c_str(), RENAME_NOREPLACE) == 0) {
    return 0;
  }
  if (errno != EINVAL) return errno;
  // A file system without that rename: a link does not replace either.
  if (linkat(folder, temporary.c_str(), folder, place.name.c_str(), 0) != 0) return errno;
  unlinkat(folder, temporary.c_str(), 0);
  return 0;
}

std::optional<QString> WriteNewFile(const FilePlace& place, const QByteArray& bytes) {
  Temporary temporary;
  // As the shell makes a file: through the umask, or the folder's default ACL.
  if (const int error = CreateTemporary(place.folder.Get(), O_WRONLY, 0666, temporary)) {
    if (error != EEXIST) return Reason(error);
    return QStringLiteral("every name tried for a temporary file in its folder was taken");
  }
  int error = WriteWhole(temporary.file.Get(), bytes);
  if (error == 0) error = Finish(temporary.file);
  if (error == 0) error = TakeFreeName(place, temporary.name);
  if (error == 0) return std::nullopt;
  unlinkat(place.folder.Get(), temporary.name.c_str(), 0);
  if (error == EEXIST) {
    return QStringLiteral(
        "something else took its name while it was being saved, and was left "
        "as it is");
  }
  return Reason(error);
}

// The regular file that was checked, opened for writing, and for reading
// where this process may read it.
struct OpenedFile {
  Descriptor fd;
  struct stat status {};
  bool readable = false;
};

// Opens without blocking, so that a FIFO or a device put in the file's place
// meanwhile holds nothing up, and makes sure that what was opened is the
// file that was checked.
std::optional<QString> OpenChecked(const FilePlace& place, const struct stat& checked,
                                   OpenedFile& file) {
  const int folder = place.folder.Get();
  int fd = openat(folder, place.name.c_str(), O_RDWR | kOpenFlags);
  file.readable = fd >= 0;
  if (fd < 0 && errno == EACCES) fd = openat(folder, place.name.c_str(), O_WRONLY | kOpenFlags);
  if (fd < 0) {
    const int error = errno;
    struct stat now {};
    if (fstatat(folder, place.name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 &&
        !SameRegularFile(now, checked)) {
      return Changed(now.st_mode);
    }
    return WhyNotWritable(error, place);
  }
  file.fd = Descriptor(fd);
  if (fstat(fd, &file.status) != 0) return Reason(errno);
  if (!SameRegularFile(file.status, checked)) return Changed(file.status.st_mode);
  if (file.status.st_nlink == 0) {
    return QStringLiteral("it was removed while it was being saved, and nothing was written");
  }
  const int flags = fcntl(fd, F_GETFL);
  if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) return Reason(errno);
  return std::nullopt;
}

// How trying to replace the file by a new one went.
struct Attempt {
  enum class Outcome { Saved, Failed, InPlace };
  Outcome outcome;
  QString reason;  // when Failed
};

Attempt Saved() { return {Attempt::Outcome::Saved, {}}; }
Attempt Failed(const QString& reason) { return {Attempt::Outcome::Failed, reason}; }
// Something of the old file could not be given to a new one.
Attempt InPlace() { return {Attempt::Outcome::InPlace, {}}; }

// The owner goes first, since giving a file away clears its set-id bits.
int GiveOwnerAndMode(int fd, const struct stat& old) {
  struct stat fresh {};
  if (fstat(fd, &fresh) != 0) return errno;
  if ((fresh.st_uid != old.st_uid || fresh.st_gid != old.st_gid) &&
      fchown(fd, old.st_uid, old.st_gid) != 0) {
    return errno;
  }
  return fchmod(fd, old.st_mode & 07777) == 0 ? 0 : errno;
}

// The kernel drops a set-group-id bit it will not grant, without a word.
bool HasOwnerAndMode(int fd, const struct stat& old) {
  struct stat fresh {};
  return fstat(fd, &fresh) == 0 && fresh.st_uid == old.st_uid && fresh.st_gid == old.st_gid &&
         (fresh.st_mode & 07777) == (old.st_mode & 07777);
}

// The new text and everything the old file has beside it, in the new file.
Attempt FillReplacement(Descriptor& fd, const struct stat& old, const FileAttributes& attributes,
                        const QByteArray& bytes) {
  if (GiveFlags(fd.Get(), attributes.flags) != 0) return InPlace();
  if (const int error = WriteWhole(fd.Get(), bytes)) return Failed(Reason(error));
  if (GiveOwnerAndMode(fd.Get(), old) != 0 ||
      GiveExtendedAttributes(fd.Get(), attributes.extended) != 0 ||
      !HasOwnerAndMode(fd.Get(), old)) {
    return InPlace();
  }
  if (const int error = Finish(fd)) return Failed(Reason(error));
  return Saved();
}

// The name is checked just before it is replaced, where the file system
// cannot exchange two names.
Attempt RenameOver(const FilePlace& place, const std::string& temporary, const struct stat& old) {
  const int folder = place.folder.Get();
  struct stat now {};
  if (fstatat(folder, place.name.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0) {
    return Failed(Reason(errno));
  }
  if (!SameRegularFile(now, old)) return Failed(Changed(now.st_mode));
  return renameat(folder, temporary.c_str(), folder, place.name.c_str()) == 0 ? Saved() : InPlace();
}

// The new file and the name's file change names, so the name is never
// replaced unseen: when the name had become something else, that gets it
// back. A name that cannot be renamed (a mount on it, a sticky folder of
// another's) is written in place.
Attempt Exchange(const FilePlace& place, const std::string& temporary, const struct stat& old) {
  const int folder = place.folder.Get();
  const char* name = place.name.c_str();
  if (renameat2(folder, temporary.c_str(), folder, name, RENAME_EXCHANGE) != 0) {
    return errno == EINVAL ? RenameOver(place, temporary, old) : InPlace();
  }
  struct stat swapped {};
  if (fstatat(folder, temporary.c_str(), &swapped, AT_SYMLINK_NOFOLLOW) == 0 &&
      SameRegularFile(swapped, old)) {
    unlinkat(folder, temporary.c_str(), 0);  // the old file
    return Saved();
  }
  renameat2(folder, temporary.c_str(), folder, name, RENAME_EXCHANGE);
  return Failed(Changed(swapped.st_mode));
}

Attempt Replace(const FilePlace& place, const OpenedFile& old, const QByteArray& bytes) {
  FileAttributes attributes;
  if (ReadAttributes(old.fd.Get(), attributes) != 0) return InPlace();
  Temporary temporary;
  if (CreateTemporary(place.folder.Get(), O_WRONLY, 0, temporary) != 0) return InPlace();
  Attempt attempt = FillReplacement(temporary.file, old.status, attributes, bytes);
  if (attempt.outcome == Attempt::Outcome::Saved) {
    attempt = Exchange(place, temporary.name, old.status);
  }
  if (attempt.outcome != Attempt::Outcome::Saved) {
    unlinkat(place.folder.Get(), temporary.name.c_str(), 0);
  }
  return attempt;
}

// Through Qt, which reads the environment under the lock it changes it under.
std::string TemporaryFolder() {
  const QByteArray folder = qgetenv("TMPDIR");
  return folder.startsWith('/') ? folder.toStdString() : "/tmp";
}

// An unnamed file in folder, gone once it is closed; a named one, unnamed
// at once, where the file system cannot make unnamed files.
int OpenScratch(int folder, Descriptor& scratch) {
  const int fd = openat(folder, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR)) {
    scratch = Descriptor(fd);
    return fd >= 0 ? 0 : errno;
  }
  Temporary named;
  if (const int error = CreateTemporary(folder, O_RDWR, 0600, named)) return error;
  unlinkat(folder, named.name.c_str(), 0);
  scratch = std::move(named.file);
  return 0;
}

// A copy of the file's text, in its own folder where a file can be made
// there, else in the temporary folder.
std::optional<QString> KeepAside(const OpenedFile& file, int folder, Descriptor& kept) {
  const Descriptor elsewhere(open(TemporaryFolder().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  int error = 0;
  for (const int where : {folder, elsewhere.Get()}) {
    if (where < 0) continue;
    Descriptor scratch;
    error = OpenScratch(where, scratch);
    if (error == 0) error = CopyContents(file.fd.Get(), scratch.Get(), file.status.st_size);
    if (error == 0) {
      kept = std::move(scratch);
      return std::nullopt;
    }
  }
  return QStringLiteral(
             "its old text could not be kept aside to be put back if the write "
             "failed (%1), so nothing was written")
      .arg(Reason(error));
}

// Takes the room the new text needs before an old byte changes, so that a
// full disk refuses the save rather than failing it half-way.
int Reserve(int fd, qsizetype size) {
  if (size == 0 || fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, size) == 0) return 0;
  return errno == EOPNOTSUPP || errno == ENOSYS ? 0 : errno;
}

QString PutBack(OpenedFile& file, const Descriptor& kept) {
  if (!kept.IsOpen()) {
    return QStringLiteral("; the file may not be read, so its old text was not kept, and is lost");
  }
  int error = CopyContents(kept.Get(), file.fd.Get(), file.status.st_size);
  if (error == 0 && fsync(file.fd.Get()) != 0) error = errno;
  if (error == 0) error = file.fd.Close();
  if (error == 0) return QStringLiteral("; the old text was put back");
  return QStringLiteral("; the old text could not be put back (%1)").arg(Reason(error));
}

// Every link, the owner and the attributes stay, since the file does.
std::optional<QString> WriteInPlace(OpenedFile& file, int folder, const QByteArray& bytes) {
  Descriptor kept;
  if (file.readable) {
    if (auto failure = KeepAside(file, folder, kept)) return failure;
  }
  if (const int error = Reserve(file.fd.Get(), bytes.size())) return Reason(error);
  int error = WriteWhole(file.fd.Get(), bytes);
  if (error == 0 && file.readable) error = CheckHolds(file.fd.Get(), bytes);
  if (error == 0 && fsync(file.fd.Get()) != 0) error = errno;
  if (error != 0) return Reason(error) + PutBack(file, kept);
  if (const int closing = file.fd.Close()) return Reason(closing);
  return std::nullopt;
}

}  // namespace

std::optional<QString> SaveUserFile(const QString& path, const QByteArray& bytes) {
  FilePlace place;
  if (const int error = LocateFile(QFile::encodeName(path).toStdString(), place)) {
    return Reason(error);
  }
  const int folder = place.folder.Get();
  struct stat checked {};
  if (fstatat(folder, place.name.c_str(), &checked, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno != ENOENT) return Reason(errno);
    return WriteNewFile(place, bytes);
  }
  if (!S_ISREG(checked.st_mode)) return NotARegularFile(checked.st_mode);
  // Opened for writing as the shell's > opens it: root may write a read-only
  // file, others may not, and nobody an immutable or append-only one.
  OpenedFile file;
  if (auto failure = OpenChecked(place, checked, file)) return failure;
  if (file.status.st_nlink == 1) {
    const Attempt attempt = Replace(place, file, bytes);
    if (attempt.outcome == Attempt::Outcome::Saved) return std::nullopt;
    if (attempt.outcome == Attempt::Outcome::Failed) return attempt.reason;
  }
  return WriteInPlace(file, folder, bytes);
}

std::optional<QString> NotAFileAt(const QString& path) {
  FilePlace place;
  struct stat status {};
  if (LocateFile(QFile::encodeName(path).toStdString(), place) != 0 ||
      fstatat(place.folder.Get(), place.name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 ||
      S_ISREG(status.st_mode)) {
    return std::nullopt;
  }
  return NotARegularFile(status.st_mode);
}

}  // namespace korvane
