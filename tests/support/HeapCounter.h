#pragma once

// Replaces the test program's global operator new and delete, so that a test
// can prove that a stretch of work touches the heap not once: every
// allocation and free passes these counters while `counting` is set.
// Include this header in exactly one file of a test program.

#include <atomic>
#include <cstdlib>
#include <new>

namespace heap_counter {

inline std::atomic<bool> counting{false};
inline std::atomic<long> allocations{0};
inline std::atomic<long> frees{0};

// Zeroes the counters and counts until `stop`.
inline void start() {
    allocations.store(0);
    frees.store(0);
    counting.store(true);
}
inline void stop() { counting.store(false); }

inline void* allocate(std::size_t size) {
    if (counting.load(std::memory_order_relaxed))
        allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size != 0 ? size : 1)) return p;
    throw std::bad_alloc();
}

inline void release(void* p) noexcept {
    if (p != nullptr && counting.load(std::memory_order_relaxed))
        frees.fetch_add(1, std::memory_order_relaxed);
    std::free(p);
}

inline void* allocateOrNull(std::size_t size) noexcept {
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}

}  // namespace heap_counter

// All out of line, so that the compiler never pairs an inlined malloc or free
// with a new or delete expression elsewhere.
__attribute__((noinline)) void* operator new(std::size_t size) {
    return heap_counter::allocate(size);
}
__attribute__((noinline)) void* operator new[](std::size_t size) {
    return heap_counter::allocate(size);
}
__attribute__((noinline)) void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return heap_counter::allocateOrNull(size);
}
__attribute__((noinline)) void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return heap_counter::allocateOrNull(size);
}
__attribute__((noinline)) void operator delete(void* p) noexcept { heap_counter::release(p); }
__attribute__((noinline)) void operator delete[](void* p) noexcept { heap_counter::release(p); }
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept {
    heap_counter::release(p);
}
__attribute__((noinline)) void operator delete[](void* p, std::size_t) noexcept {
    heap_counter::release(p);
}
__attribute__((noinline)) void operator delete(void* p, const std::nothrow_t&) noexcept {
    heap_counter::release(p);
}
__attribute__((noinline)) void operator delete[](void* p, const std::nothrow_t&) noexcept {
    heap_counter::release(p);
}
