/*
 * Replaces the global allocation operators with ones built on malloc and aligned_alloc that can
 * count their calls. Start zeroes the calling thread's counter and switches it on, the operators
 * report through Note, and Stop switches it off and returns the total. Memory from either source
 * is released with free, so the deletes need not know which one was used.
 */
#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace alloc_counter {
namespace {
// Kept per thread, so other threads' allocations do not disturb the count and no lock is needed.
thread_local bool counting = false;
thread_local size_t count = 0;
}  // namespace

void Start() {
    count = 0;
    counting = true;
}

size_t Stop() {
    counting = false;
    return count;
}

void Note() {
    if (counting) ++count;
}

}  // namespace alloc_counter

void* operator new(std::size_t size) {
    alloc_counter::Note();
    // operator new must give a non-null pointer even for zero bytes, while malloc(0) may return
    // null and would look like a failure.
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    // Forwarding counts an array allocation once; a Note here would count it twice.
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    alloc_counter::Note();
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void* operator new(std::size_t size, std::align_val_t align) {
    alloc_counter::Note();
    std::size_t a = static_cast<std::size_t>(align);
    // The size is rounded up to a multiple of the alignment: 100 bytes at 64 become (100 + 63) /
    // 64 * 64 = 128.
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return operator new(size, align);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
