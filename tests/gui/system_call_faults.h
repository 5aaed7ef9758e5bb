#pragma once

#include <sys/types.h>

#include <functional>

namespace korvane::testing {

// Makes a few system calls of this process fail, or lets something happen
// just before them, as a full disk, a busy file system or a second program
// would, at the one moment a test needs. The calls are the C library's
// functions, which the test program defines over the library's own (a link
// seam: saving calls them by name); each passes the call on to the library
// unless armed. Armed for as long as it lives; one at a time, and only while
// no other thread of the test makes these calls.
class SystemCallFaults {
 public:
  SystemCallFaults();
  ~SystemCallFaults();
  SystemCallFaults(const SystemCallFaults&) = delete;
  SystemCallFaults& operator=(const SystemCallFaults&) = delete;

  // The first write (pwrite) into the file of this inode writes half of
  // what it was given; every later one fails with ENOSPC, as a disk that
  // filled up half-way and that another writer keeps full.
  void FailWritesTo(ino_t inode);
  // Every link (linkat) fails with error.
  void FailLinks(int error);
  // No unnamed file (O_TMPFILE) can be made, as on a file system without them.
  void FailUnnamedFiles();
  // Runs what just before the n-th exchange of two names (renameat2 with
  // RENAME_EXCHANGE) from now on; n counts from 1. What runs is not counted.
  void BeforeExchange(int n, std::function<void()> what);
  // Runs what just before the next name is held by a descriptor that opens
  // nothing (openat with O_PATH), but for folders.
  void BeforeHoldingAName(std::function<void()> what);
};

// Exchanges two names, past any fault.
int ExchangeNames(const char* one, const char* other);

}  // namespace korvane::testing
