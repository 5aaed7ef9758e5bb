#pragma once

#include <algorithm>
#include <cerrno>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/byte_stream.h"

namespace korvane::testing {

// Hands out the input in reads of at most `most` bytes, or one line per read,
// and tells `onRead` the number of each read before it is answered.
class PacedSource final : public ByteSource {
 public:
  static constexpr std::size_t kOneLine = 0;

  PacedSource(std::string input, std::size_t most, std::function<void(int)> onRead = {})
      : input_(std::move(input)), rest_(input_), most_(most), onRead_(std::move(onRead)) {}

  IoResult Read(char* buffer, std::size_t size) override {
    ++reads_;
    if (onRead_) onRead_(reads_);
    std::size_t count = most_;
    if (most_ == kOneLine) count = std::min(rest_.find('\n'), rest_.size() - 1) + 1;
    count = std::min({count, size, rest_.size()});
    rest_.copy(buffer, count);
    rest_.remove_prefix(count);
    return {count, 0};
  }

  int Reads() const { return reads_; }

 private:
  std::string input_;
  std::string_view rest_;
  std::size_t most_;
  std::function<void(int)> onRead_;
  int reads_ = 0;
};

// Gives the input, then fails every read with `error`.
class FailingSource final : public ByteSource {
 public:
  FailingSource(std::string input, int error) : input_(std::move(input)), error_(error) {}

  IoResult Read(char* buffer, std::size_t size) override {
    if (input_.empty()) return {0, error_};
    const std::size_t count = std::min(size, input_.size());
    input_.copy(buffer, count);
    input_.erase(0, count);
    return {count, 0};
  }

 private:
  std::string input_;
  int error_;
};

// Keeps each write apart; fails every write with `error` unless it is 0.
class RecordingSink final : public ByteSink {
 public:
  explicit RecordingSink(int error = 0) : error_(error) {}

  IoResult Write(std::span<const std::string_view> pieces) override {
    if (error_ != 0) return {0, error_};
    std::string& write = writes.emplace_back();
    for (std::string_view piece : pieces) write += piece;
    return {write.size(), 0};
  }

  std::string All() const {
    std::string all;
    for (const std::string& write : writes) all += write;
    return all;
  }

  std::vector<std::string> writes;

 private:
  int error_;
};

}  // namespace korvane::testing
