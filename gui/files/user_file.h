#pragma once

#include <optional>

#include <QByteArray>
#include <QString>

namespace korvane {

// Writes bytes into the file at path, as the user asked; returns why it could
// not, or nothing once every byte is there. It saves what the shell's >
// would save, refuses what the shell's > would refuse, and never harms or
// widens what path named before:
// - a new name is written whole beside it first and then takes the name,
//   never over something made meanwhile;
// - a regular file is replaced in the same way when nothing of it would be
//   lost: it has one link, its folder may be written, and the new file can
//   be given its owner, group, mode, ACL, extended attributes and chattr
//   flags (of the extended attributes, those this process can see: trusted.*
//   ones only root can see, and they are not kept); a name that has become
//   something else meanwhile is left as it is, and only what was checked is
//   ever removed;
// - any other regular file is written in place, so that its links, owner and
//   attributes stay; its old text is kept aside in a file, never in memory,
//   and put back if the write fails; where that fails too, the old text stays
//   where the user finds it, and the message says where. Where it cannot be
//   kept aside, nothing is written. A file that may be written but not read
//   cannot be kept aside and is written all the same, as the shell writes it;
// - a symbolic link stays: the file it leads to is written;
// - a file under another program's lease is written once the holder lets it
//   go, as the shell waits for it (kLongestLeaseWait at most);
// - a file this process may not write, one the kernel's fs.protected_regular
//   guards in a sticky folder, an immutable or append-only file, a
//   directory, a device, a FIFO or a socket is refused and left as it was.
//   Only the regular file that was checked is ever written; what takes its
//   name meanwhile is never opened.
std::optional<QString> SaveUserFile(const QString& path, const QByteArray& bytes);

// What a save to path would meet, found from statuses alone, without
// opening or making anything.
struct SaveOutlook {
  // Why SaveUserFile would refuse it at once: "it is a FIFO, not a regular
  // file", "Permission denied".
  std::optional<QString> refusal;
  // A regular file is there, to be written over.
  bool replaces = false;
};
SaveOutlook LookBeforeSaving(const QString& path);

}  // namespace korvane
