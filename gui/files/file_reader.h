#pragma once

#include <sys/types.h>

#include <cstddef>
#include <optional>

#include <QByteArray>
#include <QString>

namespace korvane {

// Every read of a file the program makes: the settings file, a design to
// open, a printout made in memory. Only a regular file is read, never more
// than the caller allows, and nothing waits on a FIFO or a device.

// A file as read, or why it was not.
struct FileRead {
  QByteArray bytes;                // the whole file, once read
  std::optional<QString> problem;  // why not, for a message that names the file
  bool missing = false;            // nothing has the name; problem says so too
};

// The regular file path names, through every symbolic link, read whole:
//   ReadRegularFile("/etc/hostname", 64 * 1024) -> {"box\n"}
//   ReadRegularFile("/nowhere", 1024)   -> {problem "No such file or directory", missing}
//   ReadRegularFile("fifo", 1024)       -> {problem "it is a FIFO, not a regular file"}
//   ReadRegularFile("big", 64 * 1024)   -> {problem "it is larger than 64 KiB"}
//   ReadRegularFile("unreadable", 1024) -> {problem "Permission denied"}
// Anything else than a regular file is refused from its status, without
// being opened, and what is opened is read only when it is the file that
// was checked; a read error is given in the C library's words.
FileRead ReadRegularFile(const QString& path, qsizetype most);

// The same for a file already open as fd, read from its start.
FileRead ReadOpenedFile(int fd, qsizetype most);

// The one read loop: reads size bytes at offset `at` into data, fewer only
// where the file ends, and says how many in read; errno on failure, else 0.
int ReadAt(int fd, char* data, std::size_t size, off_t at, std::size_t& read);

}  // namespace korvane
