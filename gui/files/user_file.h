#pragma once

#include <optional>

#include <QByteArray>
#include <QString>

namespace korvane {

// Writes bytes into the file at path, as the user asked; returns why it could
// not, or nothing once every byte is there. It saves what the shell's >
// would save, and never harms or widens what path named before:
// - a new name is written whole beside it first and then takes the name,
//   never over something made meanwhile;
// - a regular file is replaced in the same way when nothing of it would be
//   lost: it has one link, its folder may be written, and the new file can
//   be given its owner, group, mode, ACL, extended attributes and chattr
//   flags; a name that has become something else meanwhile is left as it is;
// - any other regular file is written in place, so that its links, owner and
//   attributes stay; its old text is kept aside in a file, never in memory,
//   and put back if the write fails; where it cannot be kept aside, nothing
//   is written. A file that may be written but not read cannot be kept aside
//   and is written all the same, as the shell writes it;
// - a symbolic link stays: the file it leads to is written;
// - a file this process may not write, an immutable or append-only file, a
//   directory, a device, a FIFO or a socket is refused and left as it was.
//   Only the regular file that was checked is ever written; what takes its
//   name meanwhile is opened without blocking, seen to be another, and left.
std::optional<QString> SaveUserFile(const QString& path, const QByteArray& bytes);

// What path names when that is neither a regular file nor nothing, as
// SaveUserFile would refuse it ("it is a FIFO, not a regular file"); found
// from its status alone, without opening it.
std::optional<QString> NotAFileAt(const QString& path);

}  // namespace korvane
