// CountingNew: a benchmark program's replaced operator new, which counts every heap allocation;
// exactly one source file of a program includes it.
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

namespace CountingNew {
inline std::atomic<long> allocations{0};

// Warms `step` up 5000 times (the rings and caches fill), then runs it once an iteration while
// counting; any allocation fails the benchmark with `fault`.
template <typename State, typename Step>
void RunWithoutAllocating(State& state, Step&& step, const char* fault) {
    for (int i = 0; i < 5000; ++i)
        step();
    const long before = allocations.load();
    for ([[maybe_unused]] auto _ : state)
        step();
    const long during = allocations.load() - before;
    state.counters["allocs/iter"] = static_cast<double>(during) / static_cast<double>(state.iterations());
    if (during != 0)
        state.SkipWithError(fault);
}
} // namespace CountingNew

// GCC cannot see that the replaced new and delete pair malloc with free.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    CountingNew::allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
// Every form that frees with free is replaced, so that memory a library takes with the nothrow or
// array forms is never handed to another allocator's delete.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    CountingNew::allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop
