// The C library's functions that SystemCallFaults stands in for. This file
// declares them itself, under their own names (the asm labels), and so does
// not include the headers that declare them with the library's wrappers.
#include "tests/gui/system_call_faults.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdarg>
#include <utility>

#include <linux/fcntl.h>
#include <linux/fs.h>

namespace korvane::testing {
namespace {

struct Armed {
  ino_t failedInode = 0;
  // Counts only writes to failedInode.
  int writesSeen = 0;
  int linkError = 0;
  bool unnamedFails = false;
  int exchangeWanted = 0;  // 0: none
  // Counts only while an exchange is wanted, and keeps its value after the step has run.
  int exchangesSeen = 0;
  std::function<void()> beforeExchange;
  std::function<void()> beforeHolding;
  bool running = false;  // a step of the test's own is running
};

Armed& State() {
  static Armed armed;
  return armed;
}

template <typename Function>
Function* Real(const char* name) {
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): dlsym's only form
  return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

// Runs a step of the test's own, past every fault.
void RunOwn(std::function<void()>& step) {
  // Emptied before it runs, so a step happens once and may itself arm a new one without losing it.
  std::function<void()> taken = std::exchange(step, nullptr);
  State().running = true;
  taken();
  State().running = false;
}

using PwriteCall = ssize_t(int, const void*, size_t, off_t);
using LinkatCall = int(int, const char*, int, const char*, int);
using OpenatCall = int(int, const char*, int, ...);
using Renameat2Call = int(int, const char*, int, const char*, unsigned int);

ssize_t Pwrite(int fd, const void* data, size_t size, off_t at) {
  static PwriteCall* const real = Real<PwriteCall>("pwrite");
  Armed& armed = State();
  struct stat status {};
  // Only an armed inode costs the extra fstat; other writes go straight through.
  if (armed.failedInode != 0 && !armed.running && fstat(fd, &status) == 0 &&
      status.st_ino == armed.failedInode) {
    // Like a disk that fills up half-way: of 4096 bytes the first call writes at most 2048, and
    // the next fails with ENOSPC. A single byte is not halved, as a write of 0 would make no
    // progress.
    if (armed.writesSeen++ > 0) {
      errno = ENOSPC;
      return -1;
    }
    return real(fd, data, size > 1 ? size / 2 : size, at);
  }
  return real(fd, data, size, at);
}

int Openat(int folder, const char* path, int flags, mode_t mode) {
  static OpenatCall* const real = Real<OpenatCall>("openat");
  Armed& armed = State();
  if (!armed.running) {
    // O_TMPFILE includes the O_DIRECTORY bit, so the whole mask is compared; testing for any bit
    // would also catch plain opens of folders.
    if (armed.unnamedFails && (flags & O_TMPFILE) == O_TMPFILE) {
      errno = EOPNOTSUPP;
      return -1;
    }
    // O_PATH without O_DIRECTORY takes hold of a name. The step runs before the real call, which
    // therefore meets whatever the step has changed.
    if ((flags & (O_PATH | O_DIRECTORY)) == O_PATH && armed.beforeHolding) {
      RunOwn(armed.beforeHolding);
    }
  }
  return real(folder, path, flags, mode);
}

mode_t ModeOf(int flags, va_list arguments) {
  // The mode is read only when the flags say the caller passed one, since reading an absent
  // argument is undefined.
  return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE ? va_arg(arguments, mode_t) : 0;
}

}  // namespace

// Cleared at both ends, so no fault outlives its object. The state is shared, so a second object
// would disarm the first.
SystemCallFaults::SystemCallFaults() { State() = Armed{}; }
SystemCallFaults::~SystemCallFaults() { State() = Armed{}; }

void SystemCallFaults::FailWritesTo(ino_t inode) { State().failedInode = inode; }
void SystemCallFaults::FailLinks(int error) { State().linkError = error; }
void SystemCallFaults::FailUnnamedFiles() { State().unnamedFails = true; }

void SystemCallFaults::BeforeExchange(int n, std::function<void()> what) {
  // Counted from now: with 2 exchanges seen, n = 1 waits for the 3rd.
  State().exchangeWanted = State().exchangesSeen + n;
  State().beforeExchange = std::move(what);
}

void SystemCallFaults::BeforeHoldingAName(std::function<void()> what) {
  State().beforeHolding = std::move(what);
}

// Calls the library directly, so a test's own swap is neither counted nor preceded by a step.
int ExchangeNames(const char* one, const char* other) {
  static Renameat2Call* const real = Real<Renameat2Call>("renameat2");
  return real(AT_FDCWD, one, AT_FDCWD, other, RENAME_EXCHANGE);
}

}  // namespace korvane::testing

using korvane::testing::State;

// NOLINTBEGIN(readability-identifier-naming, cert-dcl51-cpp): the library's names
extern "C" {

// The 64-bit names are the same functions on this platform.
ssize_t FaultyPwrite(int fd, const void* data, size_t size, off_t at) __asm__("pwrite");
// The alias needs the symbol "pwrite" defined in this same file, and gives callers with 64-bit
// offsets the same faults.
ssize_t FaultyPwrite64(int fd, const void* data, size_t size, off_t at) __asm__("pwrite64")
    __attribute__((alias("pwrite")));
int FaultyLinkat(int from, const char* old, int to, const char* made, int flags) __asm__("linkat");
int FaultyOpenat(int folder, const char* path, int flags, ...) __asm__("openat");
int FaultyOpenat64(int folder, const char* path, int flags, ...) __asm__("openat64")
    __attribute__((alias("openat")));
int FaultyRenameat2(int from, const char* old, int to, const char* made,
                    unsigned int flags) __asm__("renameat2");

ssize_t FaultyPwrite(int fd, const void* data, size_t size, off_t at) {
  return korvane::testing::Pwrite(fd, data, size, at);
}

int FaultyLinkat(int from, const char* old, int to, const char* made, int flags) {
  static korvane::testing::LinkatCall* const real =
      korvane::testing::Real<korvane::testing::LinkatCall>("linkat");
  // A step's own links still succeed while the fault stays armed.
  if (State().linkError != 0 && !State().running) {
    errno = State().linkError;
    return -1;
  }
  return real(from, old, to, made, flags);
}

int FaultyOpenat(int folder, const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = korvane::testing::ModeOf(flags, arguments);
  va_end(arguments);
  return korvane::testing::Openat(folder, path, flags, mode);
}

int FaultyRenameat2(int from, const char* old, int to, const char* made, unsigned int flags) {
  static korvane::testing::Renameat2Call* const real =
      korvane::testing::Real<korvane::testing::Renameat2Call>("renameat2");
  auto& armed = State();
  // The order matters: the count rises only for an exchange, outside a step, while one is wanted.
  if ((flags & RENAME_EXCHANGE) != 0 && !armed.running && armed.exchangeWanted != 0 &&
      ++armed.exchangesSeen == armed.exchangeWanted) {
    // Cleared before the step runs, so that a BeforeExchange called within it stays armed. The
    // real exchange follows the step.
    armed.exchangeWanted = 0;
    korvane::testing::RunOwn(armed.beforeExchange);
  }
  return real(from, old, to, made, flags);
}

}  // extern "C"
// NOLINTEND(readability-identifier-naming, cert-dcl51-cpp)
