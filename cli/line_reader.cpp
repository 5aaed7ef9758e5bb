/*
 * Cuts the blocks read from a ByteSource into lines. Next searches the unread part of the block,
 * from next_ to filled_, and calls Refill when it is used up. A line found whole is returned as a
 * view into the block, and one that crosses blocks is gathered in held_.
 */
#include "cli/line_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <utility>

namespace korvane {

LineReader::LineReader(ByteSource& source, std::size_t lineLimit, std::function<bool()> beforeRead)
    : source_(source),
      lineLimit_(lineLimit),
      beforeRead_(std::move(beforeRead)),
      block_(new char[kBlockBytes]) {}

LineReader::Outcome LineReader::Next() {
  if (inputEnded_) return Outcome::End;
  DropHeld();
  line_ = {};
  std::size_t length = 0;
  bool anyByte = false;
  bool tooLong = false;
  bool outOfMemory = false;
  for (;;) {
    if (next_ == filled_) {
      if (const std::optional<Outcome> stop = Refill()) {
        // On a stop or a failed read, the part of a line gathered so far is not delivered.
        if (*stop != Outcome::End) return *stop;
        // A last line without a line feed is still returned now; the following call gives End.
        inputEnded_ = true;
        if (!anyByte) return Outcome::End;
        break;
      }
    }
    anyByte = true;
    const char* start = block_.get() + next_;
    const std::size_t available = filled_ - next_;
    const char* feed = static_cast<const char*>(std::memchr(start, '\n', available));
    const std::string_view piece(start, feed ? static_cast<std::size_t>(feed - start) : available);
    next_ += piece.size() + (feed ? 1 : 0);
    if (!tooLong && !outOfMemory) {
      // With a limit of 10, 8 bytes held and a piece of 2 pass, a piece of 3 does not.
      tooLong = length + piece.size() > lineLimit_;
      if (tooLong) {
        DropHeld();
      } else if (feed && length == 0) {
        // The whole line is in the block: no copy.
        line_ = piece;
        ++lineNumber_;
        return Outcome::Line;
      } else {
        outOfMemory = !Hold(piece);
      }
    }
    length += piece.size();
    if (feed) break;
  }
  ++lineNumber_;
  if (tooLong) return Outcome::TooLong;
  if (outOfMemory) return Outcome::OutOfMemory;
  line_ = std::string_view(held_.data(), held_.size());
  return Outcome::Line;
}

std::optional<LineReader::Outcome> LineReader::Refill() {
  if (beforeRead_ && !beforeRead_()) return Outcome::Stopped;
  const IoResult result = source_.Read(block_.get(), kBlockBytes);
  // An interrupted read is not retried: it ends the reading as a stop.
  if (result.error == EINTR) return Outcome::Stopped;
  if (result.error != 0) {
    error_ = result.error;
    return Outcome::ReadFailed;
  }
  if (result.bytes == 0) return Outcome::End;
  next_ = 0;
  filled_ = result.bytes;
  return std::nullopt;
}

bool LineReader::Hold(std::string_view piece) {
  try {
    const std::size_t needed = held_.size() + piece.size();
    if (needed > held_.capacity()) {
      // Doubling keeps copies few. Next has checked that needed is within lineLimit_, so the cap
      // never cuts below it.
      held_.reserve(std::min(std::max(needed, 2 * held_.capacity()), lineLimit_));
    }
    held_.insert(held_.end(), piece.begin(), piece.end());
  } catch (const std::bad_alloc&) {
    DropHeld();
    return false;
  }
  return true;
}

void LineReader::Forget() {
  line_ = {};
  DropHeld();
}

void LineReader::DropHeld() {
  // A long line's memory is given back; a short one's is kept for the next.
  if (held_.capacity() > kBlockBytes) {
    // clear() would keep the capacity; the swap frees it.
    std::vector<char>().swap(held_);
  } else {
    held_.clear();
  }
}

}  // namespace korvane
