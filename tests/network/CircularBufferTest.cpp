/*
 * Exercises CircularBuffer as a byte queue: what goes in at the tail must come out at the head in
 * the same order, whatever wrapping or growing happens in between. The two helpers cover the
 * common case of whole arrays, while tests about offsets, counts or exceptions call the ring
 * directly. Sequence supplies bytes that count upwards from a given start, so a lost or misplaced
 * stretch shows as a wrong value. Each test builds its own ring.
 */
#include "network/CircularBuffer.h"

#include "ByteSequence.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

void Enqueue(CircularBuffer& ring, const Bytes& bytes) {
    ring.Enqueue(bytes, 0, static_cast<std::int32_t>(bytes.size()));
}

// Sizes the array by the current length, so one Dequeue has to hand over everything held.
Bytes DequeueAll(CircularBuffer& ring) {
    Bytes out(static_cast<std::size_t>(ring.get_Length()));
    EXPECT_EQ(ring.Dequeue(out, 0, static_cast<std::int32_t>(out.size())),
              static_cast<std::int32_t>(out.size()));
    return out;
}

} // namespace

TEST(CircularBuffer, GrowsToTheNextMultipleOf2048) {
    const struct {
        std::size_t held;
        std::size_t appended;
        std::int32_t capacity;
    } cases[] = {
        {0, 4095, 4096},   {0, 4096, 4096}, {0, 4097, 6144},
        {4000, 100, 6144}, {0, 6144, 6144}, {0, 10000, 10240},
    };
    for (const auto& c : cases) {
        CircularBuffer ring;
        Enqueue(ring, Sequence(c.held));
        // Starts at the value where the first run stopped, so both together equal one Sequence of
        // held + appended.
        Enqueue(ring, Sequence(c.appended, static_cast<int>(c.held)));
        EXPECT_EQ(ring.Capacity(), c.capacity) << c.held << "+" << c.appended;
        EXPECT_EQ(ring.get_Length(), static_cast<std::int32_t>(c.held + c.appended));
        EXPECT_EQ(DequeueAll(ring), Sequence(c.held + c.appended)) << c.held << "+" << c.appended;
    }
}

TEST(CircularBuffer, WrappedContentKeepsItsOrderAndGrowsInOrder) {
    CircularBuffer ring;
    Enqueue(ring, Sequence(4000));
    Bytes first(3900);
    ASSERT_EQ(ring.Dequeue(first, 0, 3900), 3900);
    // 100 bytes are left at offsets 3900 to 3999. Of these 200, 96 fill the array up to 4096 and
    // 104 go to its start.
    Enqueue(ring, Sequence(200, 4000)); // head 3900, tail wraps to 104
    EXPECT_EQ(ring.Capacity(), 4096);
    for (int i = 0; i < 300; ++i)
        ASSERT_EQ(ring.get_Item(i), static_cast<std::uint8_t>(3900 + i)) << i;

    Enqueue(ring, Sequence(4000, 4200)); // 4300 held: grows while wrapped
    EXPECT_EQ(ring.Capacity(), 6144);
    // One unbroken run from 3900 shows that growing put the piece at the array's end before the
    // piece at its start.
    EXPECT_EQ(DequeueAll(ring), Sequence(4300, 3900));
}

TEST(CircularBuffer, DequeueTakesAtMostWhatIsHeld) {
    CircularBuffer ring;
    Bytes out(10, 0xEE);
    EXPECT_EQ(ring.Dequeue(out, 0, 10), 0);
    EXPECT_EQ(out, Bytes(10, 0xEE));

    Enqueue(ring, Sequence(4, 1));
    // Seven bytes are asked for and four are held, so only offsets 3 to 6 change; the 0xEE on both
    // sides must survive.
    EXPECT_EQ(ring.Dequeue(out, 3, 7), 4);
    EXPECT_EQ(out, (Bytes{0xEE, 0xEE, 0xEE, 1, 2, 3, 4, 0xEE, 0xEE, 0xEE}));
    EXPECT_EQ(ring.get_Length(), 0);
    EXPECT_EQ(ring.Dequeue(out, 0, -5), 0);
}

TEST(CircularBuffer, IndexCountsFromTheOldestByte) {
    CircularBuffer ring;
    Enqueue(ring, Sequence(10, 1));
    EXPECT_EQ(ring.get_Item(0), 1);
    Bytes out(3);
    ring.Dequeue(out, 0, 3);
    EXPECT_EQ(ring.get_Item(0), 4);
    EXPECT_EQ(ring.get_Item(6), 10);
}

TEST(CircularBuffer, EmptyingResetsHeadAndTail) {
    CircularBuffer ring;
    Enqueue(ring, Sequence(10, 1));
    Bytes out(10);
    ring.Dequeue(out, 0, 10);
    // Past the length an index reads what the array holds from offset 0,
    // which shows that head went back to the start.
    EXPECT_EQ(ring.get_Item(5), 6);
    Enqueue(ring, Bytes{0x77});
    EXPECT_EQ(ring.get_Item(0), 0x77);
    // Slot 1 still holds the 2 of the first fill. Index 0 alone would prove nothing, as it reads
    // 0x77 wherever head and tail stand together.
    EXPECT_EQ(ring.get_Item(1), 2);
}

TEST(CircularBuffer, IndexOutsideTheContentStaysInsideTheRing) {
    CircularBuffer ring;
    Enqueue(ring, Sequence(4096));
    // The remainder takes the sign of the index, so 4096 is added: -1 becomes 4095, and INT32_MIN,
    // a multiple of 4096, becomes 0.
    for (const std::int32_t index : {4096, 4097, 100000, -1, -4097, INT32_MIN, INT32_MAX})
        EXPECT_EQ(ring.get_Item(index), static_cast<std::uint8_t>(((index % 4096) + 4096) % 4096)) << index;
    // A ring without capacity has nothing to wrap an index around, so the read answers 0.
    CircularBuffer none(0);
    EXPECT_EQ(none.get_Item(3), 0);
    Enqueue(none, Sequence(5));
    EXPECT_EQ(none.Capacity(), 2048);
}

TEST(CircularBuffer, EnqueueTakesTheSourceRange) {
    CircularBuffer ring;
    const Bytes source = Sequence(10);
    ring.Enqueue(source, 4, 3);
    EXPECT_EQ(DequeueAll(ring), (Bytes{4, 5, 6}));
    // An offset equal to the source's size is valid as long as the count is 0; offset 11 is
    // refused even then.
    ring.Enqueue(source, 10, 0);
    EXPECT_EQ(ring.get_Length(), 0);
}

TEST(CircularBuffer, RangesOutsideTheCallersArraysThrow) {
    CircularBuffer ring;
    const Bytes source = Sequence(10);
    EXPECT_THROW(ring.Enqueue(source, 8, 3), std::out_of_range);
    EXPECT_THROW(ring.Enqueue(source, -1, 2), std::out_of_range);
    EXPECT_THROW(ring.Enqueue(source, 0, -1), std::out_of_range);
    EXPECT_THROW(ring.Enqueue(source, 11, 0), std::out_of_range);
    EXPECT_EQ(ring.get_Length(), 0);

    Enqueue(ring, source);
    Bytes small(4);
    EXPECT_THROW(ring.Dequeue(small, 2, 3), std::out_of_range);
    EXPECT_THROW(ring.Dequeue(small, -1, 1), std::out_of_range);
    // The refused calls took nothing out: the range is checked before any byte is consumed.
    EXPECT_EQ(ring.get_Length(), 10);
}

TEST(CircularBuffer, ClearEmptiesTheRing) {
    CircularBuffer ring;
    Enqueue(ring, Sequence(5000));
    ring.Clear();
    EXPECT_EQ(ring.get_Length(), 0);
    EXPECT_EQ(ring.Capacity(), 6144); // never shrinks
    Enqueue(ring, Sequence(3, 9));
    EXPECT_EQ(DequeueAll(ring), Sequence(3, 9));
}

TEST(CircularBuffer, GrowsByHalfAgainSoALongQueueIsCopiedFewTimes) {
    CircularBuffer ring;
    std::vector<std::int32_t> capacities{ring.Capacity()};
    Bytes all;
    for (int piece = 0; piece < 10000; ++piece) {
        const Bytes bytes = Sequence(100, piece * 100);
        Enqueue(ring, bytes);
        all.insert(all.end(), bytes.begin(), bytes.end());
        if (ring.Capacity() != capacities.back())
            capacities.push_back(ring.Capacity());
    }
    // 4096, 6144, 10240, 16384, ... up to the 1,000,000 bytes held.
    EXPECT_LE(capacities.size(), 16u);
    for (std::size_t i = 1; i < capacities.size(); ++i) {
        EXPECT_EQ(capacities[i] % CircularBuffer::GrowthStep, 0) << capacities[i];
        // At least, not exactly, half again: 6144 + 3072 = 9216 is rounded up to 10240.
        EXPECT_GE(capacities[i], capacities[i - 1] + capacities[i - 1] / 2) << capacities[i];
    }
    EXPECT_EQ(capacities[1], 6144);
    EXPECT_EQ(capacities[2], 10240);
    EXPECT_EQ(DequeueAll(ring), all);
}
