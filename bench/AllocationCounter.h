#pragma once
// Counts heap allocations made by this thread while counting is switched on. The program that includes
// AllocationCounter.cpp replaces the global operator new, so link it into one executable only.
#include <cstddef>

namespace alloc_counter {

void Start();
// Returns the allocations made since Start and stops counting.
size_t Stop();

}  // namespace alloc_counter
