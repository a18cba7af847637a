// The global allocation functions of test_voice, counting per thread.
#include "voice/CountingAllocator.h"

#include <cstdlib>
#include <new>

namespace {

// The number of open scopes on this thread, so nested scopes work. `counted` is never reset; each
// scope subtracts the value it started from.
thread_local int counting = 0;
thread_local std::size_t counted = 0;

void* Allocate(std::size_t size) {
    if (counting > 0)
        ++counted;
    // malloc(0) may return null, which would look like a failure, so an empty request asks for one
    // byte.
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    if (counting > 0)
        ++counted;
    const std::size_t a = static_cast<std::size_t>(align);
    // aligned_alloc is given a multiple of the alignment: 40 bytes at 32 become 64. A size of zero
    // rounds to zero and takes one full unit instead.
    const std::size_t rounded = (size + a - 1) / a * a;
    if (void* p = std::aligned_alloc(a, rounded ? rounded : a))
        return p;
    throw std::bad_alloc();
}

} // namespace

namespace VoiceTest {

AllocationCount::AllocationCount() : start_(counted) {
    ++counting;
}
// Must run on the thread that opened the scope, because the depth is thread-local.
AllocationCount::~AllocationCount() {
    --counting;
}
std::size_t AllocationCount::Count() const {
    return counted - start_;
}

} // namespace VoiceTest

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // An exception leaving a noexcept function would end the program, so failure becomes the null
    // result that nothrow callers expect.
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
// Both malloc and aligned_alloc memory is released with free, so all forms of delete can do the
// same and ignore size and alignment. Releases are not counted.
void operator delete(void* p) noexcept {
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
