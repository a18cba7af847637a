// The lock-free ring: full and empty without a spare slot, order across wraps, release of what
// is left when both ends go.
#include <gtest/gtest.h>

#include <thread>

#include "voice/CountingAllocator.h"
#include "voice/src/audio/Mixer.h"
#include "voice/src/audio/SpscRing.h"

using namespace Voice;

// ring_push returns an empty optional when it takes the value and hands the value back when the
// ring is full, so EXPECT_FALSE on a push means that it was accepted.
TEST(SpscRing, ACapacityThreeRingIsFullAfterThreeAndFreesASlotOnPop) {
    auto [producer, consumer] = ring_new<int>(3);
    EXPECT_FALSE(ring_push(producer, 1));
    EXPECT_FALSE(ring_push(producer, 2));
    EXPECT_FALSE(ring_push(producer, 3));
    EXPECT_EQ(ring_push(producer, 4), std::optional<int>(4)); // the value comes back
    EXPECT_EQ(ring_pop(consumer), std::optional<int>(1));
    // The one pop freed exactly one slot. The new value goes behind those still waiting, so 2, 3
    // and 5 follow.
    EXPECT_FALSE(ring_push(producer, 5));
    for (int expected : {2, 3, 5})
        EXPECT_EQ(ring_pop(consumer), std::optional<int>(expected));
    EXPECT_EQ(ring_pop(consumer), std::nullopt);
}

TEST(SpscRing, ACapacityOneRingAlternatesFullAndEmptyWhileTheIndicesWrap) {
    auto [producer, consumer] = ring_new<int>(1);
    for (int i = 0; i < 10; ++i) {
        EXPECT_FALSE(ring_push(producer, i));
        // The refused -1 must leave the queued value untouched, which the next pop shows.
        EXPECT_EQ(ring_push(producer, -1), std::optional<int>(-1));
        EXPECT_EQ(ring_pop(consumer), std::optional<int>(i));
        EXPECT_EQ(ring_pop(consumer), std::nullopt);
    }
}

TEST(SpscRing, ValuesComeBackInOrderAcrossEveryWrap) {
    // Capacities that are powers of two and one that is not, so index arithmetic that works only
    // for the former would show.
    for (std::size_t capacity : {1u, 2u, 5u, 8u}) {
        auto [producer, consumer] = ring_new<std::size_t>(capacity);
        for (std::size_t i = 0; i < 10 * capacity; ++i) {
            ASSERT_FALSE(ring_push(producer, i));
            ASSERT_EQ(ring_pop(consumer), std::optional<std::size_t>(i)) << capacity;
        }
        // Filled and drained whole, several times.
        for (std::size_t round = 0; round < 5; ++round) {
            // Each round has its own hundred, so a value left over from an earlier round cannot
            // pass for a current one: round 2 writes 200, 201 and so on.
            for (std::size_t i = 0; i < capacity; ++i)
                ASSERT_FALSE(ring_push(producer, round * 100 + i));
            ASSERT_TRUE(ring_push(producer, 0).has_value());
            for (std::size_t i = 0; i < capacity; ++i)
                ASSERT_EQ(ring_pop(consumer), std::optional<std::size_t>(round * 100 + i));
        }
    }
}

TEST(SpscRing, AFreshRingIsEmptyAndAnUnreadRingFailsAfterExactlyCapacityPushes) {
    auto [producer, consumer] = ring_new<float>(16);
    EXPECT_EQ(ring_pop(consumer), std::nullopt);
    for (int i = 0; i < 16; ++i)
        EXPECT_FALSE(ring_push(producer, 1.0f));
    EXPECT_TRUE(ring_push(producer, 1.0f).has_value());
}

TEST(SpscRing, ReleasingBothEndsReleasesTheRecordsStillQueued) {
    // The weak pointer shows when the last owner of the state has gone without keeping it alive
    // itself.
    auto state = std::make_shared<SourceState>(1.0f, 0.0f, false);
    auto samples = ring_new<float>(4);
    std::weak_ptr<SourceState> watch = state;
    {
        auto [producer, consumer] = ring_new<MixerSource>(4);
        EXPECT_FALSE(ring_push(producer, make_mixer_source(1, 48000, state, samples.consumer)));
        EXPECT_FALSE(ring_push(producer, make_mixer_source(2, 48000, state, std::move(samples.consumer))));
        // The test gives up its own reference, so from here only the queued records keep the state
        // alive.
        state.reset();
        EXPECT_FALSE(watch.expired());
        { auto drop = std::move(producer); }
        EXPECT_FALSE(watch.expired()); // the consumer still holds the block
    }
    // Nothing was popped, so it is the release of the second end that destroyed both records.
    EXPECT_TRUE(watch.expired());
}

TEST(SpscRing, PushAndPopAllocateNothingAfterCreation) {
    auto [producer, consumer] = ring_new<float>(64);
    // Counting starts after ring_new, so the ring's own storage is not included.
    VoiceTest::AllocationCount count;
    for (int i = 0; i < 1000; ++i) {
        (void)ring_push(producer, float(i));
        (void)ring_pop(consumer);
    }
    EXPECT_EQ(count.Count(), 0u);
}

TEST(SpscRing, TwoThreadsPassAMillionValuesInOrder) {
    constexpr uint32_t total = 1'000'000;
    auto [producer, consumer] = ring_new<uint32_t>(100);
    // The producer moves into the writer while the consumer stays here, as each end belongs to a
    // single thread.
    std::thread writer([p = std::move(producer)]() mutable {
        // The index advances only when a push is accepted; with a full ring the same value is
        // tried again.
        for (uint32_t i = 0; i < total;)
            if (!ring_push(p, i))
                ++i;
    });
    uint32_t expected = 0;
    bool inOrder = true;
    while (expected < total) {
        if (auto v = ring_pop(consumer)) {
            // The order is noted rather than asserted in the loop: leaving the test with the
            // writer still joinable would end the process.
            inOrder = inOrder && *v == expected;
            ++expected;
        }
    }
    writer.join();
    EXPECT_TRUE(inOrder);
    // With the writer joined, an empty ring proves that no value was passed twice at the end.
    EXPECT_EQ(ring_pop(consumer), std::nullopt);
}
