#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "cli/byte_stream.h"

namespace korvane {

// Reads lines in bounded memory: a line longer than the limit is read to its
// end without being held. The input is read in large blocks; before each read,
// which may wait for input, the given callback runs (the output is flushed
// there), and the reading stops when it returns false.
class LineReader {
 public:
  enum class Outcome {
    Line,         // Line() holds the next line
    TooLong,      // the next line was longer than the limit
    OutOfMemory,  // memory ran out holding the next line
    End,          // the input ended
    ReadFailed,   // reading failed with Error()
    Stopped,      // the callback said stop, or a stop signal arrived
  };

  static constexpr std::size_t kBlockBytes = std::size_t{64} * 1024;

  LineReader(ByteSource& source, std::size_t lineLimit, std::function<bool()> beforeRead);

  Outcome Next();
  // The line last read, without its line feed; valid until Next is called.
  // The last line of the input needs no line feed.
  std::string_view Line() const { return line_; }
  // The number of the line last read, counted from 1.
  std::size_t LineNumber() const { return lineNumber_; }
  // Gives back the memory of the line last read, which is then no longer
  // there to see (a long line's memory is otherwise kept until Next).
  void Forget();
  // The errno value of the failed read.
  int Error() const { return error_; }

 private:
  // Nothing when there are new bytes in the block, else why not.
  std::optional<Outcome> Refill();
  // False when memory ran out; what was held is then dropped.
  bool Hold(std::string_view piece);
  void DropHeld();

  ByteSource& source_;
  std::size_t lineLimit_;
  std::function<bool()> beforeRead_;
  std::unique_ptr<char[]> block_;
  std::size_t next_ = 0;
  std::size_t filled_ = 0;
  bool inputEnded_ = false;
  // A line that spans blocks is gathered here.
  std::vector<char> held_;
  std::string_view line_;
  std::size_t lineNumber_ = 0;
  int error_ = 0;
};

}  // namespace korvane
