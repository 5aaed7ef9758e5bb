/*
 * Cuts a byte source into lines by searching one fixed block for line feeds. A line that lies
 * whole in the block is handed out as a view into it; one that spans blocks is gathered in held_
 * and viewed there. A line that is too long or ran out of memory is still consumed to its end, so
 * the next call starts on a fresh line.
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
  LineSoFar line;
  for (;;) {
    if (const std::optional<Outcome> stop = NextBytes()) {
      if (*stop != Outcome::End) return *stop;
      // Remembered so that later calls answer End without reading the source again.
      inputEnded_ = true;
      // The last line of the input needs no line feed.
      return line.anyByte ? Finish(line) : Outcome::End;
    }
    line.anyByte = true;
    const Piece piece = TakePiece();
    // A length of 0 means no earlier block holds a part of this line. With "abc" ending one block
    // and its line feed starting the next, the piece is empty but length is 3, so the line comes
    // from held_.
    if (piece.endsLine && line.length == 0 && piece.bytes.size() <= lineLimit_) {
      // The whole line is in the block: no copy.
      line_ = piece.bytes;
      ++lineNumber_;
      return Outcome::Line;
    }
    Gather(line, piece.bytes);
    if (piece.endsLine) return Finish(line);
  }
}

std::optional<LineReader::Outcome> LineReader::NextBytes() {
  if (next_ < filled_) return std::nullopt;
  return Refill();
}

LineReader::Piece LineReader::TakePiece() {
  const char* start = block_.get() + next_;
  const std::size_t available = filled_ - next_;
  const char* feed = static_cast<const char*>(std::memchr(start, '\n', available));
  const Piece piece{
      std::string_view(start, feed ? static_cast<std::size_t>(feed - start) : available),
      feed != nullptr};
  next_ += piece.bytes.size() + (piece.endsLine ? 1 : 0);
  return piece;
}

void LineReader::Gather(LineSoFar& line, std::string_view piece) {
  if (!line.tooLong && !line.outOfMemory) {
    // A line of exactly the limit still fits: with a limit of 10, 8 bytes held and 2 more pass, 3
    // more do not.
    line.tooLong = line.length + piece.size() > lineLimit_;
    if (line.tooLong) {
      DropHeld();
    } else {
      line.outOfMemory = !Hold(piece);
    }
  }
  line.length += piece.size();
}

LineReader::Outcome LineReader::Finish(const LineSoFar& line) {
  ++lineNumber_;
  if (line.tooLong) return Outcome::TooLong;
  if (line.outOfMemory) return Outcome::OutOfMemory;
  line_ = std::string_view(held_.data(), held_.size());
  return Outcome::Line;
}

std::optional<LineReader::Outcome> LineReader::Refill() {
  if (beforeRead_ && !beforeRead_()) return Outcome::Stopped;
  const IoResult result = source_.Read(block_.get(), kBlockBytes);
  if (result.error == EINTR) return Outcome::Stopped;
  if (result.error != 0) {
    error_ = result.error;
    return Outcome::ReadFailed;
  }
  if (result.bytes == 0) return Outcome::End;
  // Set only after a successful read; until then next_ equals filled_, and the block counts as
  // empty.
  next_ = 0;
  filled_ = result.bytes;
  return std::nullopt;
}

bool LineReader::Hold(std::string_view piece) {
  try {
    const std::size_t needed = held_.size() + piece.size();
    if (needed > held_.capacity()) {
      // Doubling keeps copying rare, and the cap keeps the request within the limit. Gather has
      // checked that needed fits: with a limit of 100000, capacity 65536 and 70000 needed, 100000
      // is reserved, not 131072.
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
  // Cleared first because it may point into held_; bytes of the block not yet taken stay for Next.
  line_ = {};
  DropHeld();
}

void LineReader::DropHeld() {
  // A long line's memory is given back; a short one's is kept for the next.
  if (held_.capacity() > kBlockBytes) {
    std::vector<char>().swap(held_);
  } else {
    held_.clear();
  }
}

}  // namespace korvane
