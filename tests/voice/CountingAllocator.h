// CountingAllocator: counts the allocations made on the current thread while a scope is open.
#pragma once

#include <cstddef>

namespace VoiceTest {

class AllocationCount {
public:
    AllocationCount();
    ~AllocationCount();
    AllocationCount(const AllocationCount&) = delete;
    AllocationCount& operator=(const AllocationCount&) = delete;
    std::size_t Count() const;

private:
    std::size_t start_;
};

} // namespace VoiceTest
