#pragma once

#include <cstddef>

// A program linked with failing_allocations.cpp has its global operator new
// replaced by one that fails the allocations asked for here.
namespace korvane::testing {

// From now on, allocations of at least `bytes` fail; 0 lets all succeed.
void FailAllocationsFrom(std::size_t bytes);
// The `count`th allocation from now fails (1 is the next); 0 lets all succeed.
void FailAllocationNumber(long count);
// Whether an allocation failed since the last call of FailAllocationNumber.
bool AllocationFailed();

}  // namespace korvane::testing
