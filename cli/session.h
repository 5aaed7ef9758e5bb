#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "cli/byte_stream.h"
#include "cli/io_failure.h"

namespace korvane {

struct SessionLimits {
  // The longest line read, in bytes before its line feed.
  std::size_t lineBytes = std::size_t{16} * 1024 * 1024;
  // The deepest nesting of arrays and objects read.
  int nestingLevels = 32;
};

struct SessionResult {
  // The exit status (cli/exit_status.h).
  int status = 0;
  // What ended the session early, if a read or a write failed.
  IoFailure failure;
};

// korvane-calc --session: reads one JSON command a line (an array of four
// strings runs Calculate with them as the box texts, "new" runs New), skips
// blank lines and writes one JSON line per command. A refused line gets
// {"error": "line N: ..."} and changes nothing (but a line that ran out of
// memory may have been carried out in part). The replies are written in
// blocks, and always before a read that may wait for input, so that a
// program sending one command at a time gets each reply first. The status is
// 1 when any line was refused, else 0; a failed read or write, or a stop
// signal, ends the session at once (after the replies already made are
// written) with its own status.
SessionResult RunSession(ByteSource& in, ByteSink& out, const SessionLimits& limits = {});

// The same over input held in memory, appending the replies to output.
SessionResult RunSession(std::string_view input, std::string& output,
                         const SessionLimits& limits = {});

}  // namespace korvane
