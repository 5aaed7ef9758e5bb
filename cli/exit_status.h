#pragma once

namespace korvane {

// The exit statuses of korvane-calc.
inline constexpr int kStatusDone = 0;
// A check failed (one design) or a session line was refused.
inline constexpr int kStatusRefused = 1;
inline constexpr int kStatusUsage = 2;
// The input could not be read or the output could not be written, or memory
// ran out outside a session line.
inline constexpr int kStatusSystemFailure = 74;

// A session stopped by SIGINT, SIGTERM or SIGHUP ends as a shell reports a
// command killed by that signal: 130, 143, 129.
constexpr int SignalStatus(int signal) { return 128 + signal; }

}  // namespace korvane
