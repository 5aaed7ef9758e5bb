#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "cli/byte_stream.h"

namespace korvane {

// Writes replies as lines, and only whole lines: replies are gathered in a
// buffer that is written when the next reply does not fit and on Flush, and
// a reply longer than the buffer is written on its own. Each write holds one
// reply or several; when the system takes only part of it, the rest follows
// before anything else. Every write is checked: after a failed one nothing
// more is written.
class ReplyWriter {
 public:
  static constexpr std::size_t kBufferBytes = std::size_t{64} * 1024;

  explicit ReplyWriter(ByteSink& sink, std::size_t bufferBytes = kBufferBytes);

  // Adds the reply and a line feed. False once a write has failed.
  bool Put(std::string_view reply);
  // Writes what is gathered. False once a write has failed.
  bool Flush();
  // The errno value of the write that failed, 0 while none has.
  int Error() const { return error_; }

 private:
  bool WriteAll(std::span<const std::string_view> pieces);

  ByteSink& sink_;
  std::size_t capacity_;
  std::unique_ptr<char[]> buffer_;
  std::size_t size_ = 0;
  int error_ = 0;
};

}  // namespace korvane
