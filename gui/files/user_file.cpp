#include "gui/files/user_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include <QFile>

#include "gui/files/file_attributes.h"
#include "gui/files/file_contents.h"
#include "gui/files/file_opening.h"
#include "gui/files/file_place.h"
#include "gui/files/kept_text.h"

namespace korvane {
namespace {

int Finish(Descriptor& file) { return fsync(file.Get()) == 0 ? file.Close() : errno; }

std::optional<QString> WriteNewFile(const FilePlace& place, const QByteArray& bytes) {
  const int folder = place.folder.Get();
  Temporary temporary;
  // As the shell makes a file: through the umask, or the folder's default ACL.
  if (const int error = CreateTemporary(folder, O_WRONLY, 0666, temporary)) {
    if (error != EEXIST) return Reason(error);
    return QStringLiteral("every name tried for a temporary file in its folder was taken");
  }
  int error = WriteWhole(temporary.file.Get(), bytes);
  if (error == 0) error = Finish(temporary.file);
  if (error == 0) error = TakeFreeName(folder, temporary.name, place.name);
  if (error == 0) return std::nullopt;
  RemoveIfSame(folder, temporary.name, temporary.status);
  if (error == EEXIST) {
    return QStringLiteral(
        "something else took its name while it was being saved, and was left "
        "as it is");
  }
  return Reason(error);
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
  if (!SameRegularFile(now, old)) return Failed(ChangedWhileSaving(now.st_mode));
  return renameat(folder, temporary.c_str(), folder, place.name.c_str()) == 0 ? Saved() : InPlace();
}

// What a name holds, for a message: "the old file", "another file", "a FIFO".
QString Holding(const struct stat& status, const struct stat& old) {
  if (SameRegularFile(status, old)) return QStringLiteral("the old file");
  return S_ISREG(status.st_mode) ? QStringLiteral("another file") : KindOf(status.st_mode);
}

// The name had become something else, which the exchange gave the temporary
// name: it gets its name back. Where the name changed once more meanwhile,
// what the temporary name holds then stays there, and the message names it.
Attempt GiveNameBack(const FilePlace& place, const Temporary& made, const struct stat& old,
                     const struct stat& swapped) {
  const int folder = place.folder.Get();
  const char* temporary = made.name.c_str();
  const QString hidden = QFile::decodeName(temporary);
  if (renameat2(folder, temporary, folder, place.name.c_str(), RENAME_EXCHANGE) != 0) {
    return Failed(QStringLiteral("it became %1 while it was being saved, which could not be "
                                 "given its name back (%2): the new text took the name, and %1 "
                                 "is now named %3 beside it")
                      .arg(Holding(swapped, old), Reason(errno), hidden));
  }
  struct stat now {};
  if (fstatat(folder, temporary, &now, AT_SYMLINK_NOFOLLOW) != 0 ||
      SameRegularFile(now, made.status)) {
    return Failed(ChangedWhileSaving(swapped.st_mode));
  }
  return Failed(QStringLiteral("its name changed twice while it was being saved, and nothing "
                               "was removed: %1 is now named %2 beside it")
                    .arg(Holding(now, old), hidden));
}

// The new file and the name's file change names, so the name is never
// replaced unseen: when the name had become something else, that gets it
// back. A name that cannot be renamed (a mount on it, a sticky folder of
// another's) is written in place.
Attempt Exchange(const FilePlace& place, const Temporary& made, const struct stat& old) {
  const int folder = place.folder.Get();
  const char* temporary = made.name.c_str();
  if (renameat2(folder, temporary, folder, place.name.c_str(), RENAME_EXCHANGE) != 0) {
    return errno == EINVAL ? RenameOver(place, made.name, old) : InPlace();
  }
  struct stat swapped {};
  // Gone: someone took the old file away, and the new one has the name.
  if (fstatat(folder, temporary, &swapped, AT_SYMLINK_NOFOLLOW) != 0) return Saved();
  if (!SameRegularFile(swapped, old)) return GiveNameBack(place, made, old, swapped);
  RemoveIfSame(folder, made.name, old);
  return Saved();
}

Attempt Replace(const FilePlace& place, const OpenedFile& old, const QByteArray& bytes) {
  FileAttributes attributes;
  if (ReadAttributes(old.fd.Get(), attributes) != 0) return InPlace();
  Temporary temporary;
  if (CreateTemporary(place.folder.Get(), O_WRONLY, 0, temporary) != 0) return InPlace();
  Attempt attempt = FillReplacement(temporary.file, old.status, attributes, bytes);
  if (attempt.outcome == Attempt::Outcome::Saved) {
    attempt = Exchange(place, temporary, old.status);
  }
  // Only while the name still holds the new file: what was exchanged in stays.
  if (attempt.outcome != Attempt::Outcome::Saved) {
    RemoveIfSame(place.folder.Get(), temporary.name, temporary.status);
  }
  return attempt;
}

// Takes the room the new text needs before an old byte changes, so that a
// full disk refuses the save rather than failing it half-way.
int Reserve(int fd, qsizetype size) {
  if (size == 0 || fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, size) == 0) return 0;
  return errno == EOPNOTSUPP || errno == ENOSYS ? 0 : errno;
}

// After a failed write: the old text goes back, or where it cannot, stays
// where the user finds it, and the message says where.
QString PutBack(OpenedFile& file, const std::string& name, KeptText& kept) {
  if (!kept.IsKept()) {
    return QStringLiteral("; the file may not be read, so its old text was not kept, and is lost");
  }
  int error = kept.PutBack(file.fd.Get(), file.status.st_size);
  if (error == 0 && fsync(file.fd.Get()) != 0) error = errno;
  if (error == 0) error = file.fd.Close();
  if (error == 0) return QStringLiteral("; the old text was put back");
  return QStringLiteral(
             "; the old text could not be put back (%1), so the file is now "
             "incomplete: %2")
      .arg(Reason(error), kept.LeaveForUser(name, file.status.st_size));
}

// Every link, the owner and the attributes stay, since the file does.
std::optional<QString> WriteInPlace(OpenedFile& file, const FilePlace& place,
                                    const QByteArray& bytes) {
  KeptText kept;
  if (file.readable) {
    if (const int error = kept.Keep(file.fd.Get(), file.status.st_size, place.folder.Get())) {
      return QStringLiteral(
                 "its old text could not be kept aside to be put back if the write "
                 "failed (%1), so nothing was written")
          .arg(Reason(error));
    }
  }
  if (const int error = Reserve(file.fd.Get(), bytes.size())) return Reason(error);
  int error = WriteWhole(file.fd.Get(), bytes);
  if (error == 0 && file.readable) error = CheckHolds(file.fd.Get(), bytes);
  if (error == 0 && fsync(file.fd.Get()) != 0) error = errno;
  if (error != 0) return Reason(error) + PutBack(file, place.name, kept);
  if (const int closing = file.fd.Close()) return Reason(closing);
  return std::nullopt;
}

}  // namespace

std::optional<QString> SaveUserFile(const QString& path, const QByteArray& bytes) {
  FilePlace place;
  if (const int error = LocateFile(QFile::encodeName(path).toStdString(), place)) {
    return Reason(error);
  }
  struct stat checked {};
  if (fstatat(place.folder.Get(), place.name.c_str(), &checked, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno != ENOENT) return Reason(errno);
    return WriteNewFile(place, bytes);
  }
  if (!S_ISREG(checked.st_mode)) return NotARegularFile(checked.st_mode);
  OpenedFile file;
  if (auto failure = OpenChecked(place, checked, file)) return failure;
  if (file.status.st_nlink == 1) {
    const Attempt attempt = Replace(place, file, bytes);
    if (attempt.outcome == Attempt::Outcome::Saved) return std::nullopt;
    if (attempt.outcome == Attempt::Outcome::Failed) return attempt.reason;
  }
  return WriteInPlace(file, place, bytes);
}

SaveOutlook LookBeforeSaving(const QString& path) {
  FilePlace place;
  if (const int error = LocateFile(QFile::encodeName(path).toStdString(), place)) {
    return {Reason(error)};
  }
  const int folder = place.folder.Get();
  const char* name = place.name.c_str();
  struct stat status {};
  if (fstatat(folder, name, &status, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno != ENOENT) return {Reason(errno)};
    // A new file is made in the folder.
    if (faccessat(folder, ".", W_OK | X_OK, AT_EACCESS) != 0) return {Reason(errno)};
    return {};
  }
  if (!S_ISREG(status.st_mode)) return {NotARegularFile(status.st_mode)};
  if (StickyFolderGuards(folder, status)) return {Reason(EACCES)};
  if (faccessat(folder, name, W_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) != 0) return {Reason(errno)};
  return {std::nullopt, true};
}

}  // namespace korvane
