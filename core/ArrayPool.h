// Shared, thread-safe pools of arrays (bytes, UTF-16 characters, any element type).
//
// Rent gives a buffer of at least the asked size, in power-of-two buckets;
// Return takes it back for reuse. A rented buffer's contents are whatever
// its last user left: callers that need zeros clear it, and callers that
// held a secret wipe it before returning (Return(buffer, Clear::Yes)).
// Clearing an array of a type that owns resources (strings, pointers) sets
// every element to its default so that nothing stays alive in the pool.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <mutex>
#include <type_traits>
#include <vector>

template <typename T>
class ArrayPool {
public:
    enum class Clear { No, Yes };

    // The process-wide pool of this element type.
    static ArrayPool& Shared() {
        static ArrayPool* pool = new ArrayPool();
        return *pool;
    }

    // A buffer of at least `minimum` elements (its size is the bucket size).
    std::vector<T> Rent(std::size_t minimum) {
        const std::size_t bucket = BucketOf(minimum);
        if (bucket < BucketCount) {
            std::lock_guard guard(lock_);
            auto& free = free_[bucket];
            if (!free.empty()) {
                std::vector<T> buffer = std::move(free.back());
                free.pop_back();
                return buffer;
            }
            return std::vector<T>(SizeOf(bucket));
        }
        return std::vector<T>(minimum); // too large to pool: exactly what was asked
    }

    void Return(std::vector<T>&& buffer, Clear clear = Clear::No) {
        if (clear == Clear::Yes)
            Wipe(buffer);
        const std::size_t bucket = BucketOf(buffer.size());
        if (bucket >= BucketCount || SizeOf(bucket) != buffer.size())
            return; // not one of ours; let it go
        std::lock_guard guard(lock_);
        auto& free = free_[bucket];
        if (free.size() < MaxPerBucket)
            free.push_back(std::move(buffer));
    }

    // Buffers waiting in the pool (tests and diagnostics).
    std::size_t FreeCount() {
        std::lock_guard guard(lock_);
        std::size_t count = 0;
        for (const auto& free : free_)
            count += free.size();
        return count;
    }

private:
    // 16 elements up to 1 Mi elements; larger buffers are never pooled.
    static constexpr std::size_t MinShift = 4;
    static constexpr std::size_t BucketCount = 17;
    static constexpr std::size_t MaxPerBucket = 32;

    static constexpr std::size_t SizeOf(std::size_t bucket) { return std::size_t{1} << (bucket + MinShift); }
    // The smallest bucket that holds n elements; BucketCount when none does.
    static constexpr std::size_t BucketOf(std::size_t n) {
        if (n <= SizeOf(0))
            return 0;
        if (n > SizeOf(BucketCount - 1))
            return BucketCount;
        return static_cast<std::size_t>(std::bit_width(n - 1)) - MinShift;
    }

    static void Wipe(std::vector<T>& buffer) {
        if constexpr (std::is_trivially_copyable_v<T>) {
            if (!buffer.empty())
                std::memset(static_cast<void*>(buffer.data()), 0, buffer.size() * sizeof(T));
        } else {
            std::fill(buffer.begin(), buffer.end(), T{});
        }
    }

    std::mutex lock_;
    std::vector<std::vector<T>> free_[BucketCount];
};
