#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

// Replaces the global operator new of the benchmark program that includes
// this header, so that a benchmark can count the heap allocations of the
// code it times. Include it in exactly one source file of a program.

namespace ZrAllocationCounter {
inline std::atomic<long> allocations {0};
/// Allocations are counted while this is set.
inline std::atomic<bool> counting {true};
} // namespace ZrAllocationCounter

void *operator new(std::size_t size)
{
    if (ZrAllocationCounter::counting.load(std::memory_order_relaxed))
        ZrAllocationCounter::allocations.fetch_add(1, std::memory_order_relaxed);
    if (void *p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void *p) noexcept
{
    std::free(p);
}

void operator delete(void *p, std::size_t) noexcept
{
    std::free(p);
}
