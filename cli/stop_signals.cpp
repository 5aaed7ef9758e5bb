#include "cli/stop_signals.h"

#include <poll.h>
#include <signal.h>

#include <array>
#include <cerrno>

namespace korvane {
namespace {

constexpr std::array<int, 3> kStopSignals{SIGINT, SIGTERM, SIGHUP};

volatile sig_atomic_t gStopSignal = 0;

void RememberStopSignal(int signal) {
  if (gStopSignal == 0) gStopSignal = signal;
}

sigset_t StopSignalSet() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : kStopSignals) sigaddset(&set, signal);
  return set;
}

bool IsIgnored(int signal) {
  struct sigaction current {};
  return sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

}  // namespace

void CatchStopSignals() {
  struct sigaction catcher {};
  catcher.sa_handler = RememberStopSignal;
  // Holds back the other stop signals while the handler runs, so its test and store of the flag
  // cannot be interleaved.
  catcher.sa_mask = StopSignalSet();
  // No SA_RESTART: a blocked read or write returns, so the program notices.
  catcher.sa_flags = 0;
  for (int signal : kStopSignals) {
    if (!IsIgnored(signal)) sigaction(signal, &catcher, nullptr);
  }
}

int StopSignalReceived() { return gStopSignal; }

bool WaitForInput(int fd) {
  const sigset_t stops = StopSignalSet();
  sigset_t before;
  // korvane-calc runs one thread.
  // NOLINTNEXTLINE(concurrency-mt-unsafe)
  sigprocmask(SIG_BLOCK, &stops, &before);
  // Blocked until ppoll unblocks them atomically with the start of its wait.
  sigset_t duringWait = before;
  for (int signal : kStopSignals) sigdelset(&duringWait, signal);
  pollfd input{fd, POLLIN, 0};
  // An interruption by some other signal leaves the flag at 0 and waits again; any other ppoll
  // error ends the loop and returns true.
  while (gStopSignal == 0 && ppoll(&input, 1, nullptr, &duringWait) < 0 && errno == EINTR) {
  }
  // korvane-calc runs one thread.
  // NOLINTNEXTLINE(concurrency-mt-unsafe)
  sigprocmask(SIG_SETMASK, &before, nullptr);
  return gStopSignal == 0;
}

}  // namespace korvane
