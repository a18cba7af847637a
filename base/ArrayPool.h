// Shared, thread-safe pools of arrays (bytes, UTF-16 characters).
//
// Rent gives a buffer of at least the asked size, in power-of-two buckets;
// Return takes it back for reuse. A rented buffer's contents are whatever
// its last user left: callers that need zeros clear it, and callers that
// held a secret wipe it before returning (Return(buffer, Clear::Yes)).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <mutex>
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
        const std::size_t size = SizeOf(bucket);
        if (bucket < BucketCount) {
            std::lock_guard guard(lock_);
            auto& free = free_[bucket];
            if (!free.empty()) {
                std::vector<T> buffer = std::move(free.back());
                free.pop_back();
                return buffer;
            }
        }
        return std::vector<T>(std::max(size, minimum));
    }

    void Return(std::vector<T>&& buffer, Clear clear = Clear::No) {
        if (clear == Clear::Yes && !buffer.empty())
            std::memset(static_cast<void*>(buffer.data()), 0, buffer.size() * sizeof(T));
        const std::size_t bucket = BucketOf(buffer.size());
        if (bucket >= BucketCount || SizeOf(bucket) != buffer.size())
            return; // not one of ours; let it go
        std::lock_guard guard(lock_);
        auto& free = free_[bucket];
        if (free.size() < MaxPerBucket)
            free.push_back(std::move(buffer));
    }

private:
    // 16 elements up to 1 MiB elements; larger buffers are never pooled.
    static constexpr std::size_t MinShift = 4;
    static constexpr std::size_t BucketCount = 17;
    static constexpr std::size_t MaxPerBucket = 32;

    static std::size_t BucketOf(std::size_t n) {
        std::size_t bucket = 0;
        while (SizeOf(bucket) < n && bucket < BucketCount)
            ++bucket;
        return bucket;
    }
    static constexpr std::size_t SizeOf(std::size_t bucket) { return std::size_t{1} << (bucket + MinShift); }

    std::mutex lock_;
    std::vector<std::vector<T>> free_[BucketCount];
};
