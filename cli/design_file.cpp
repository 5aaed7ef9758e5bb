/*
 * Reads a file into memory after checking twice that it is a regular one: by path before opening,
 * so that a FIFO or device found there is not opened, and by descriptor afterwards.
 */
#include "cli/design_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "cli/byte_stream.h"
#include "window/design_reading.h"
#include "window/file_kind.h"

namespace korvane {
namespace {

// korvane-calc runs one thread.
// NOLINTNEXTLINE(concurrency-mt-unsafe)
DesignFile Failed(int error) { return {{}, std::strerror(error)}; }

// Reads up to one byte more than a design file may hold, so that a larger
// file shows as one.
DesignFile ReadOpened(int fd) {
  DesignFile file;
  file.bytes.resize(kLargestDesignFileBytes + 1);
  FileDescriptorSource source(fd);
  std::size_t done = 0;
  // A read may return fewer bytes than asked for, so the loop runs until the buffer is full or a
  // read gives 0, the end of the file.
  while (done < file.bytes.size()) {
    const IoResult read = source.Read(file.bytes.data() + done, file.bytes.size() - done);
    if (read.error != 0) return Failed(read.error);
    if (read.bytes == 0) break;
    done += read.bytes;
  }
  file.bytes.resize(done);
  return file;
}

}  // namespace

DesignFile ReadDesignFile(const char* path) {
  struct stat status {};
  if (stat(path, &status) != 0) return Failed(errno);
  if (!S_ISREG(status.st_mode)) return {{}, NotARegularFileWords(status.st_mode)};
  // The path may name a FIFO by now; O_NONBLOCK keeps open from waiting for its writer.
  const int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return Failed(errno);
  struct stat opened {};
  DesignFile file;
  if (fstat(fd, &opened) != 0) {
    // errno is put into words here, before close can change it.
    file = Failed(errno);
  } else if (opened.st_dev != status.st_dev || opened.st_ino != status.st_ino ||
             !S_ISREG(opened.st_mode)) {
    file = {{}, "it became another file while it was being read"};
  } else {
    file = ReadOpened(fd);
  }
  close(fd);
  return file;
}

}  // namespace korvane
