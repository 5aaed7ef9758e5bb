#pragma once

#include <sys/types.h>

#include <QByteArray>

namespace korvane {

// Reading and writing whole files through descriptors, a piece at a time,
// so that memory stays bounded whatever size a file has. Each returns errno
// on failure, else 0.

// Writes bytes from offset 0 on, and makes the file end after them.
int WriteWhole(int fd, const QByteArray& bytes);

// Whether the file holds exactly bytes; EIO when it holds anything else.
int CheckHolds(int fd, const QByteArray& bytes);

// Makes to hold the first size bytes of from; what from has no data for
// (the holes of a sparse file) to leaves as holes, so that a file of many
// gigabytes written with truncate takes no time and no room.
int CopyContents(int from, int to, off_t size);

}  // namespace korvane
