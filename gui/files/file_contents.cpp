/*
 * Overwrites, compares and copies file contents at explicit offsets, looping until partial
 * transfers add up. The copy alternates between finding the next stretch of data and copying it in
 * chunks, then sets the length last. The first error ends the work at once, so the target may be
 * left partly written.
 */
#include "gui/files/file_contents.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "gui/files/file_reader.h"

namespace korvane {
namespace {

constexpr std::size_t kChunkBytes = std::size_t{64} * 1024;

int WriteAt(int fd, const char* data, std::size_t size, off_t at) {
  while (size > 0) {
    const ssize_t count = pwrite(fd, data, size, at);
    if (count < 0 && errno == EINTR) continue;
    // A write of zero bytes sets no errno, so it becomes EIO instead of looping forever.
    if (count <= 0) return count < 0 ? errno : EIO;
    data += count;
    size -= static_cast<std::size_t>(count);
    at += count;
  }
  return 0;
}

struct Stretch {
  off_t start;
  off_t stop;
};

// The next stretch of data at or after `at`, before end; empty where the
// rest is a hole. A file system that cannot tell holes has data throughout.
int NextData(int fd, off_t at, off_t end, Stretch& data) {
  data = {lseek(fd, at, SEEK_DATA), end};
  if (data.start < 0) {
    // ENXIO means no data lies at or after at; the empty stretch at end stops the copy.
    if (errno == ENXIO)
      data.start = end;
    else if (errno == EINVAL || errno == EOPNOTSUPP)
      data.start = at;
    else
      return errno;
    return 0;
  }
  const off_t hole = lseek(fd, data.start, SEEK_HOLE);
  // Clamped to end: with end 5000, data from 4096 to 8192 becomes 4096 to 5000.
  data = {std::min(data.start, end), hole < 0 ? end : std::min(hole, end)};
  return 0;
}

int CopyStretch(int from, int to, Stretch stretch, std::vector<char>& chunk) {
  for (off_t at = stretch.start; at < stretch.stop;) {
    const auto wanted = static_cast<std::size_t>(
        std::min<off_t>(static_cast<off_t>(chunk.size()), stretch.stop - at));
    std::size_t read = 0;
    if (const int error = ReadAt(from, chunk.data(), wanted, at, read)) return error;
    if (read == 0) break;  // from ended early: what is left stays zero
    if (const int error = WriteAt(to, chunk.data(), read, at)) return error;
    at += static_cast<off_t>(read);
  }
  return 0;
}

}  // namespace

int WriteWhole(int fd, const QByteArray& bytes) {
  if (const int error = WriteAt(fd, bytes.constData(), static_cast<std::size_t>(bytes.size()), 0)) {
    return error;
  }
  // Cuts off the tail of a longer old file: 10 bytes written over 25 leave 10.
  return ftruncate(fd, bytes.size()) == 0 ? 0 : errno;
}

int CheckHolds(int fd, const QByteArray& bytes) {
  struct stat status {};
  if (fstat(fd, &status) != 0) return errno;
  if (status.st_size != bytes.size()) return EIO;
  std::vector<char> chunk(kChunkBytes);
  for (qsizetype at = 0; at < bytes.size();) {
    const auto wanted = static_cast<std::size_t>(
        std::min<qsizetype>(static_cast<qsizetype>(chunk.size()), bytes.size() - at));
    std::size_t read = 0;
    if (const int error = ReadAt(fd, chunk.data(), wanted, at, read)) return error;
    // A short read counts as a difference, as when the file shrinks after the size check.
    if (read != wanted || std::memcmp(chunk.data(), bytes.constData() + at, read) != 0) return EIO;
    at += static_cast<qsizetype>(read);
  }
  return 0;
}

int CopyContents(int from, int to, off_t size) {
  // Old bytes must go first, or they would show through the ranges skipped as holes.
  if (ftruncate(to, 0) != 0) return errno;
  std::vector<char> chunk(kChunkBytes);
  for (off_t at = 0; at < size;) {
    Stretch data{};
    if (const int error = NextData(from, at, size, data)) return error;
    if (data.start >= size) break;
    if (const int error = CopyStretch(from, to, data, chunk)) return error;
    at = data.stop;
  }
  // A hole at the end is never written: with data up to 4096 and size 200000, this extends the
  // file with zeros.
  return ftruncate(to, size) == 0 ? 0 : errno;
}

}  // namespace korvane
