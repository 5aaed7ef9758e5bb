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
  // How far the line being read has come.
  struct LineSoFar {
    std::size_t length = 0;    // its bytes read so far, held or not
    bool anyByte = false;      // a byte of it, or its line feed, was read
    bool tooLong = false;      // it is longer than the limit: it is no longer held
    bool outOfMemory = false;  // memory ran out holding it: it is no longer held
  };
  // The bytes of the block up to the next line feed, or to its end.
  struct Piece {
    std::string_view bytes;
    bool endsLine;  // a line feed follows, which is taken too
  };

  // Nothing when the block holds bytes not yet taken (refilled if need be),
  // else why there are none.
  std::optional<Outcome> NextBytes();
  Piece TakePiece();
  // Holds a piece of the line, unless it is too long or memory ran out.
  void Gather(LineSoFar& line, std::string_view piece);
  // The outcome of a line that has ended, which counts it.
  Outcome Finish(const LineSoFar& line);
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
