// First-in, first-out queue of bytes on a ring that grows in multiples of 2048.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

// Takes no lock: every user guards its instance with a lock of its own.
// The ring grows when an append would pass its capacity (one that fills it
// exactly keeps it as it is): to length + count or half again the capacity,
// whichever is more, rounded up to a multiple of 2048. It never shrinks.
// Offsets and counts outside the caller's arrays are our bug and throw
// std::out_of_range.
class CircularBuffer {
public:
    static constexpr std::int32_t DefaultCapacity = 4096;
    static constexpr std::int32_t GrowthStep = 2048;

    explicit CircularBuffer(std::int32_t capacity = DefaultCapacity);

    void Enqueue(std::span<const std::uint8_t> source, std::int32_t offset, std::int32_t count);
    // Moves at most count bytes; answers how many it moved.
    std::int32_t Dequeue(std::span<std::uint8_t> destination, std::int32_t offset, std::int32_t count);
    // The byte `index` places after the oldest, without removing it. The
    // index is not checked against the length: past it, a byte that is not
    // part of the content (but always inside the ring).
    std::uint8_t get_Item(std::int32_t index) const;
    // The `count` oldest bytes in place, when they lie in one piece; empty when they wrap round the
    // end or fewer are held. Valid until the next Enqueue, Discard, Clear or SetCapacity.
    std::span<std::uint8_t> Front(std::int32_t count);
    // Drops at most count of the oldest bytes; answers how many it dropped.
    std::int32_t Discard(std::int32_t count);
    std::int32_t get_Length() const { return length_; }
    std::int32_t Capacity() const { return static_cast<std::int32_t>(buffer_.size()); }
    void Clear();
    // Re-lays the content out from offset 0 in a new array of n bytes.
    void SetCapacity(std::int32_t capacity);

private:
    std::vector<std::uint8_t> buffer_;
    std::int32_t head_ = 0;
    std::int32_t tail_ = 0;
    std::int32_t length_ = 0;
};
