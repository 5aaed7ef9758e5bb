#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace korvane {

// What one read or write came back with: the bytes it moved, or the errno
// value it failed with.
struct IoResult {
  std::size_t bytes = 0;
  int error = 0;
};

// Where input comes from. Read returns no bytes only at the end of the input;
// the error EINTR means a stop signal arrived while it waited.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual IoResult Read(char* buffer, std::size_t size) = 0;
};

// Where output goes. Write may take only part of the pieces; it never fails
// with EINTR.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual IoResult Write(std::span<const std::string_view> pieces) = 0;
};

// Writes every byte of the pieces, offering the rest again after a short
// write. Returns 0, or the errno value of the write that failed.
int WriteWhole(ByteSink& sink, std::span<const std::string_view> pieces);

// Reads an open file descriptor. Each read first waits until input is there
// or a stop signal arrives (see cli/stop_signals.h).
class FileDescriptorSource final : public ByteSource {
 public:
  explicit FileDescriptorSource(int fd) : fd_(fd) {}
  IoResult Read(char* buffer, std::size_t size) override;

 private:
  int fd_;
};

// Writes an open file descriptor, all pieces in one system call.
class FileDescriptorSink final : public ByteSink {
 public:
  explicit FileDescriptorSink(int fd) : fd_(fd) {}
  IoResult Write(std::span<const std::string_view> pieces) override;

 private:
  int fd_;
};

// Input held in memory, handed out in reads of at most the size asked for.
class MemorySource final : public ByteSource {
 public:
  explicit MemorySource(std::string_view input) : rest_(input) {}
  IoResult Read(char* buffer, std::size_t size) override;

 private:
  std::string_view rest_;
};

// Appends the output to a string; running out of memory is a failed write
// (ENOMEM).
class StringSink final : public ByteSink {
 public:
  explicit StringSink(std::string& output) : output_(output) {}
  IoResult Write(std::span<const std::string_view> pieces) override;

 private:
  std::string& output_;
};

// Takes every byte and keeps none.
class DiscardingSink final : public ByteSink {
 public:
  IoResult Write(std::span<const std::string_view> pieces) override;
};

}  // namespace korvane
