#pragma once

#include <sys/stat.h>

#include <chrono>
#include <optional>

#include <QString>

#include "gui/files/file_place.h"

namespace korvane {

// Opening the file a save writes into, as the shell's > opens it.

// How long a save waits for another program to give up its lease on the file
// (file servers hold them on the files their clients have open). The shell's
// > waits for as long as the kernel lets the holder take (fs.lease-break-time,
// 45 seconds unless set otherwise); a window that stops answering for that long
// looks broken, so a save gives up sooner and says who holds the file.
inline constexpr std::chrono::seconds kLongestLeaseWait{10};

// The regular file that was checked, opened for writing, and for reading
// where this process may read it.
struct OpenedFile {
  Descriptor fd;
  struct stat status {};
  bool readable = false;
};

// "it became a FIFO while it was being saved, and was left as it is"
QString ChangedWhileSaving(mode_t now);

// Whether the kernel would refuse the shell's > the regular file of status
// file in folder: with fs.protected_regular set (as desktops set it), a file
// in a sticky folder that others may write (1) or that its group may write
// (2) is opened with O_CREAT only by its owner or the folder's, root too.
bool StickyFolderGuards(int folder, const struct stat& file);

// Opens the regular file at place, which had the status checked, for writing
// as the shell's > opens it (root may write a read-only file, others may
// not, nobody an immutable or append-only one), and makes sure that what was
// opened is that file: what took its name meanwhile is never opened. A file
// under another program's lease is opened once the holder lets it go.
std::optional<QString> OpenChecked(const FilePlace& place, const struct stat& checked,
                                   OpenedFile& file);

}  // namespace korvane
