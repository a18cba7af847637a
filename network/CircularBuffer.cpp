// First-in, first-out queue of bytes on a ring that grows in multiples of 2048.
#include "network/CircularBuffer.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace {

// Keeps the content as length_ bytes starting at head_ and running past the end of the array to
// its start, with tail_ as the next place to write. When head_ equals tail_ the ring is either
// empty or full, and only length_ tells which. Copies in and out therefore take up to two pieces,
// the second from offset 0. Enqueue makes room through SetCapacity before it writes. The range
// check compares count with size minus offset, so no sum can overflow, and it throws before a copy
// touches the ring.
void CheckRange(std::size_t size, std::int32_t offset, std::int32_t count, const char* what) {
    if (offset < 0 || count < 0 || static_cast<std::size_t>(offset) > size ||
        static_cast<std::size_t>(count) > size - static_cast<std::size_t>(offset))
        throw std::out_of_range(what);
}

} // namespace

// A negative capacity becomes 0; the first Enqueue with bytes then grows the ring.
CircularBuffer::CircularBuffer(std::int32_t capacity)
    : buffer_(static_cast<std::size_t>(std::max(capacity, 0))) {}

void CircularBuffer::Clear() {
    head_ = 0;
    tail_ = 0;
    length_ = 0;
}

void CircularBuffer::SetCapacity(std::int32_t capacity) {
    if (capacity < length_)
        throw std::out_of_range("CircularBuffer: capacity below the length held");
    std::vector<std::uint8_t> grown(static_cast<std::size_t>(capacity));
    if (length_ > 0) {
        // With capacity 4096, head 4000 and length 200, this copies 96 bytes from the end and then
        // 104 from the start.
        const std::int32_t first = std::min(length_, Capacity() - head_);
        std::memcpy(grown.data(), buffer_.data() + head_, static_cast<std::size_t>(first));
        std::memcpy(grown.data() + first, buffer_.data(), static_cast<std::size_t>(length_ - first));
    }
    head_ = 0;
    // Content that fills the new array exactly puts the tail back at 0. The test for 0 avoids a
    // division by zero.
    tail_ = capacity == 0 ? 0 : length_ % capacity;
    buffer_ = std::move(grown);
}

void CircularBuffer::Enqueue(std::span<const std::uint8_t> source, std::int32_t offset, std::int32_t count) {
    CheckRange(source.size(), offset, count, "CircularBuffer::Enqueue: range outside the source");
    const std::int64_t needed = std::int64_t{length_} + count;
    if (needed > Capacity()) {
        // By half again at least, so that a queue that keeps growing is
        // copied a few times in all rather than once every 2048 bytes.
        const std::int64_t grown = std::max(needed, std::int64_t{Capacity()} + Capacity() / 2);
        // A full ring of 6144 bytes that takes one more wants 9216, half again, which rounds up to
        // 10240.
        const std::int64_t rounded = (grown + GrowthStep - 1) / GrowthStep * GrowthStep;
        if (rounded > std::numeric_limits<std::int32_t>::max())
            throw std::length_error("CircularBuffer: ring larger than 2 GiB");
        SetCapacity(static_cast<std::int32_t>(rounded));
    }
    // Must come before the modulo below, since the capacity can still be 0 here.
    if (count == 0)
        return;

    const std::int32_t capacity = Capacity();
    const std::int32_t first = std::min(count, capacity - tail_);
    std::memcpy(buffer_.data() + tail_, source.data() + offset, static_cast<std::size_t>(first));
    std::memcpy(buffer_.data(), source.data() + offset + first, static_cast<std::size_t>(count - first));
    tail_ = static_cast<std::int32_t>((std::int64_t{tail_} + count) % capacity);
    length_ += count;
}

std::int32_t CircularBuffer::Dequeue(std::span<std::uint8_t> destination, std::int32_t offset,
                                     std::int32_t count) {
    // Clamped before the range check, so the destination needs room only for the bytes really
    // moved, not for the count asked.
    count = std::min(count, length_);
    if (count <= 0)
        return 0;
    CheckRange(destination.size(), offset, count, "CircularBuffer::Dequeue: range outside the destination");

    const std::int32_t capacity = Capacity();
    const std::int32_t first = std::min(count, capacity - head_);
    std::memcpy(destination.data() + offset, buffer_.data() + head_, static_cast<std::size_t>(first));
    std::memcpy(destination.data() + offset + first, buffer_.data(), static_cast<std::size_t>(count - first));
    head_ = static_cast<std::int32_t>((std::int64_t{head_} + count) % capacity);
    length_ -= count;
    // Restarting an empty ring at 0 keeps the next content in one piece for as long as possible,
    // which lets Front succeed more often.
    if (length_ == 0) {
        head_ = 0;
        tail_ = 0;
    }
    return count;
}

std::span<std::uint8_t> CircularBuffer::Front(std::int32_t count) {
    if (count <= 0 || count > length_ || count > Capacity() - head_)
        return {};
    return std::span<std::uint8_t>(buffer_.data() + head_, static_cast<std::size_t>(count));
}

std::int32_t CircularBuffer::Discard(std::int32_t count) {
    count = std::min(count, length_);
    if (count <= 0)
        return 0;
    // The capacity cannot be 0 here, because at least one byte is held.
    head_ = static_cast<std::int32_t>((std::int64_t{head_} + count) % Capacity());
    length_ -= count;
    if (length_ == 0) {
        head_ = 0;
        tail_ = 0;
    }
    return count;
}

std::uint8_t CircularBuffer::get_Item(std::int32_t index) const {
    const std::int64_t capacity = Capacity();
    if (capacity == 0)
        return 0;
    std::int64_t at = (std::int64_t{head_} + index) % capacity;
    // The remainder of a negative number is negative in C++; index -1 with head 0 ends up at the
    // last byte of the ring.
    if (at < 0)
        at += capacity;
    return buffer_[static_cast<std::size_t>(at)];
}
