// AllocationCounter: counts the heap allocations of this test program while a counter is alive.
#pragma once

#include <cstdint>

class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    // Allocations since this counter was made.
    std::int64_t Count() const;

private:
    std::int64_t start_;
};
