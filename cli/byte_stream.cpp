/*
 * Moves bytes between the program and file descriptors or memory, returning each outcome as a byte
 * count or an errno value. WriteWhole keeps its own array of views and offers a sink what is left
 * until nothing remains, so a sink may take just a part. The descriptor classes retry interrupted
 * and not-ready calls themselves; a read gives EINTR only when the wait for input reports a stop.
 */
#include "cli/byte_stream.h"

#include <poll.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <new>

#include "cli/stop_signals.h"

namespace korvane {
namespace {

std::size_t TotalSize(std::span<const std::string_view> pieces) {
  std::size_t total = 0;
  for (std::string_view piece : pieces) total += piece.size();
  return total;
}

// Drops the first `count` bytes of the pieces, which were written.
std::span<std::string_view> DropWritten(std::span<std::string_view> pieces, std::size_t count) {
  // The >= also drops empty pieces. With pieces of 3, 0 and 5 bytes and a count of 4, the first
  // two go and the third loses 1 byte, leaving 4.
  while (!pieces.empty() && count >= pieces.front().size()) {
    count -= pieces.front().size();
    pieces = pieces.subspan(1);
  }
  if (!pieces.empty()) pieces.front().remove_prefix(count);
  return pieces;
}

// An output descriptor opened without blocking says EAGAIN when it is full.
void WaitUntilWritable(int fd) {
  pollfd writable{fd, POLLOUT, 0};
  while (poll(&writable, 1, -1) < 0 && errno == EINTR) {
  }
}

}  // namespace

int WriteWhole(ByteSink& sink, std::span<const std::string_view> pieces) {
  constexpr std::size_t kMostPieces = 8;
  std::array<std::string_view, kMostPieces> rest;
  if (pieces.size() > kMostPieces) return EINVAL;
  std::span<std::string_view> left(rest.data(), pieces.size());
  std::copy(pieces.begin(), pieces.end(), left.begin());
  // When all pieces are empty, the sink is not called and the result is 0.
  while (TotalSize(left) > 0) {
    const IoResult result = sink.Write(left);
    if (result.error != 0) return result.error;
    left = DropWritten(left, result.bytes);
  }
  return 0;
}

IoResult FileDescriptorSource::Read(char* buffer, std::size_t size) {
  for (;;) {
    if (!WaitForInput(fd_)) return {0, EINTR};
    const ssize_t count = read(fd_, buffer, size);
    if (count >= 0) return {static_cast<std::size_t>(count), 0};
    // Both errors lead back to the wait, where a stop signal can still end the read.
    if (errno != EINTR && errno != EAGAIN) return {0, errno};
  }
}

IoResult FileDescriptorSink::Write(std::span<const std::string_view> pieces) {
  constexpr std::size_t kMostPieces = 8;
  std::array<iovec, kMostPieces> vectors;
  // Pieces past the eighth are left out, which the caller sees as a short write.
  const std::size_t count = std::min(pieces.size(), kMostPieces);
  for (std::size_t i = 0; i < count; ++i) {
    // writev only reads what iov_base points to.
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-const-cast)
    vectors[i] = {const_cast<char*>(pieces[i].data()), pieces[i].size()};
  }
  for (;;) {
    const ssize_t written = writev(fd_, vectors.data(), static_cast<int>(count));
    if (written >= 0) return {static_cast<std::size_t>(written), 0};
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      WaitUntilWritable(fd_);
    } else if (errno != EINTR) {
      return {0, errno};
    }
  }
}

IoResult MemorySource::Read(char* buffer, std::size_t size) {
  const std::size_t count = std::min(size, rest_.size());
  std::memcpy(buffer, rest_.data(), count);
  rest_.remove_prefix(count);
  return {count, 0};
}

IoResult StringSink::Write(std::span<const std::string_view> pieces) {
  try {
    // Reserving the whole size first means the appends below need no allocation, so running out of
    // memory leaves the output unchanged.
    output_.reserve(output_.size() + TotalSize(pieces));
  } catch (const std::bad_alloc&) {
    return {0, ENOMEM};
  }
  for (std::string_view piece : pieces) output_.append(piece);
  return {TotalSize(pieces), 0};
}

IoResult DiscardingSink::Write(std::span<const std::string_view> pieces) {
  return {TotalSize(pieces), 0};
}

}  // namespace korvane
