#pragma once

#include <optional>

#include <QByteArray>
#include <QString>

namespace korvane {

// Writes bytes into the file at path, as the user asked; returns why it could
// not, or nothing once every byte is there. What path named before is never
// harmed:
// - a new name, or a regular file with one link, is replaced only once the
//   new text is whole, by a file with the old file's owner, group and mode;
//   where the owner or group cannot be kept, nothing is written;
// - a regular file with more than one link is written in place, so that
//   every link sees the new text, and read back; a failed write puts the old
//   text back;
// - a symbolic link stays: the file it leads to is written;
// - a file this process may not write, a directory, a device, a FIFO or a
//   socket is refused and left as it was.
std::optional<QString> SaveUserFile(const QString& path, const QByteArray& bytes);

}  // namespace korvane
