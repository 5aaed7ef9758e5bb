/*
 * Replaces the global operator new and delete with ones built on malloc and free, where each
 * request is first held against a size threshold and a countdown that tests set.
 */
#include "tests/failing_allocations.h"

#include <cstdlib>
#include <new>

namespace {

std::size_t gFailFromBytes = 0;
long gFailCountdown = 0;
bool gFailed = false;

bool ShouldFail(std::size_t size) {
  bool fail = gFailFromBytes != 0 && size >= gFailFromBytes;
  // The countdown stops at zero, so it fails a single allocation.
  if (gFailCountdown > 0 && --gFailCountdown == 0) fail = true;
  gFailed = gFailed || fail;
  return fail;
}

}  // namespace

namespace korvane::testing {

void FailAllocationsFrom(std::size_t bytes) { gFailFromBytes = bytes; }

void FailAllocationNumber(long count) {
  gFailCountdown = count;
  gFailed = false;
}

bool AllocationFailed() { return gFailed; }

}  // namespace korvane::testing

void* operator new(std::size_t size) {
  if (ShouldFail(size)) throw std::bad_alloc();
  // malloc may return null for zero bytes, but operator new must not.
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}

void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
