/*
 * Gathers lines in buffer_ for a ByteSink, and keeps the first write error in error_, which makes
 * each later Put and Flush return false.
 */
#include "cli/reply_writer.h"

#include <array>
#include <cstring>

namespace korvane {

ReplyWriter::ReplyWriter(ByteSink& sink, std::size_t bufferBytes)
    : sink_(sink), capacity_(bufferBytes), buffer_(new char[bufferBytes]) {}

bool ReplyWriter::Put(std::string_view reply) {
  if (error_ != 0) return false;
  const std::size_t lineSize = reply.size() + 1;
  if (size_ + lineSize > capacity_ && !Flush()) return false;
  // The flush above has emptied the buffer, so order holds. With a capacity of 10, a reply of 9
  // bytes is buffered, one of 10 written directly.
  if (lineSize > capacity_) {
    const std::array<std::string_view, 2> line{reply, "\n"};
    return WriteAll(line);
  }
  std::memcpy(buffer_.get() + size_, reply.data(), reply.size());
  buffer_[size_ + reply.size()] = '\n';
  size_ += lineSize;
  return true;
}

bool ReplyWriter::Flush() {
  if (error_ != 0) return false;
  if (size_ == 0) return true;
  const std::array<std::string_view, 1> gathered{std::string_view(buffer_.get(), size_)};
  size_ = 0;
  return WriteAll(gathered);
}

bool ReplyWriter::WriteAll(std::span<const std::string_view> pieces) {
  error_ = WriteWhole(sink_, pieces);
  return error_ == 0;
}

}  // namespace korvane
