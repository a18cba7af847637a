/*
 * Exercises the pools and small container helpers: reuse of returned objects and arrays, list
 * growth on rented arrays, adding by serial, iteration order and text forms. PooledList rents from
 * an array pool, so the capacities expected of it follow from the bucket sizes that the ArrayPool
 * test pins down. Arrays keep their old contents in the pool unless they are cleared, which is why
 * one list test counts shared pointers.
 */
#include "base/collections/PooledList.h"
#include "base/collections/QueuedPool.h"
#include "core/ArrayPool.h"
#include "core/DictExt.h"
#include "core/Exstentions.h"
#include "core/IndexedValue.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>

namespace {

struct Thing {
    int id = 0;
};

TEST(QueuedPoolTest, FilledAtCreationLastInFirstOutAndUnlimitedOnReturn) {
    int picked = 0;
    // The callback runs when an object is handed out, stored or newly made, and not while the pool
    // is being filled: three GetOne calls give 3, not 5.
    QueuedPool<Thing> pool(2, [&](Thing&) { ++picked; });
    EXPECT_EQ(pool.FreeCount(), 2);
    auto a = pool.GetOne();
    auto b = pool.GetOne();
    auto c = pool.GetOne(); // empty: a new one
    EXPECT_NE(c, nullptr);
    EXPECT_EQ(picked, 3);
    c->id = 7;
    Thing* returned = c.get();
    pool.ReturnOne(std::move(a));
    pool.ReturnOne(std::move(b));
    pool.ReturnOne(std::move(c));
    // A null is ignored; if it were stored, FreeCount would be 4 and the next GetOne would hand it
    // out.
    pool.ReturnOne(nullptr);
    EXPECT_EQ(pool.FreeCount(), 3);
    EXPECT_EQ(pool.MaxSize(), 2);
    auto again = pool.GetOne();
    EXPECT_EQ(again.get(), returned);
    EXPECT_EQ(again->id, 7); // not reset
}

TEST(PooledListTest, GrowsFromFourByDoublingAndKeepsItsElements) {
    PooledList<int> list;
    EXPECT_EQ(list.Capacity(), 0);
    std::vector<int> capacities;
    for (int i = 0; i < 40; ++i) {
        list.Add(i);
        capacities.push_back(list.Capacity());
    }
    EXPECT_GE(capacities[0], 4);
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(list[i], i);
    EXPECT_EQ(list.Count(), 40);
    // Index 40 still lies inside the rented array, so the check has to go by Count rather than
    // Capacity.
    EXPECT_THROW((void)list[40], std::out_of_range);
    list.Release();
    EXPECT_EQ(list.Count(), 0);
}

TEST(PooledListTest, EveryGrowthAtLeastDoublesAlsoBeyondThePoolsBuckets) {
    // Up to 1 Mi elements the pool rounds every request up to a power of two,
    // which would hide a growth by one; above that it gives exactly the size
    // asked for, so only doubling reaches 2 Mi here.
    constexpr std::int32_t largestBucket = 1 << 20;
    PooledList<std::uint8_t> list;
    std::int32_t capacity = 0;
    int growths = 0;
    // The loop adds one element more than 1 Mi, since that last add is the one that outgrows the
    // largest bucket.
    for (std::int32_t i = 0; i <= largestBucket; ++i) {
        list.Add(static_cast<std::uint8_t>(i));
        if (list.Capacity() != capacity) {
            // The 4 covers the first growth, where twice the old capacity is still 0.
            ASSERT_GE(list.Capacity(), std::max(2 * capacity, 4)) << "after " << i << " elements";
            capacity = list.Capacity();
            ++growths;
        }
    }
    EXPECT_EQ(capacity, 2 * largestBucket);
    // The capacities run from 2 to the 4th up to 2 to the 21st, which makes 18.
    EXPECT_EQ(growths, 18) << "16, 32, ... 2 Mi";
    // The bytes hold i modulo 256, so index 1048576 reads 0 and the one before it 0xFF.
    EXPECT_EQ(list[largestBucket], 0);
    EXPECT_EQ(list[largestBucket - 1], 0xFF);
}

TEST(PooledListTest, ReleasedArraysKeepNothingAlive) {
    auto shared = std::make_shared<int>(1);
    {
        PooledList<std::shared_ptr<int>> list;
        for (int i = 0; i < 20; ++i) // several growth steps
            list.Add(shared);
        // One count for the local pointer and 20 for the list: copies left behind in an outgrown
        // array would push it above 21.
        EXPECT_EQ(shared.use_count(), 21);
    }
    EXPECT_EQ(shared.use_count(), 1);
}

TEST(ArrayPoolTest, RentsPowerOfTwoBucketsAndReusesReturnedArrays) {
    ArrayPool<std::uint8_t> pool;
    // These arrays are dropped rather than returned, so the pool is still empty when the reuse
    // part starts.
    EXPECT_EQ(pool.Rent(0).size(), 16u);
    EXPECT_EQ(pool.Rent(17).size(), 32u);
    EXPECT_EQ(pool.Rent(1024).size(), 1024u);
    EXPECT_EQ(pool.Rent((1u << 20) + 1).size(), (1u << 20) + 1); // too large: not pooled
    auto buffer = pool.Rent(100);
    buffer[0] = 0xAB;
    // Moving a vector keeps its storage, so equal data pointers prove that the same array came
    // back. Requests for 100 and 128 share the bucket of 128.
    const auto* data = buffer.data();
    pool.Return(std::move(buffer));
    auto again = pool.Rent(128);
    EXPECT_EQ(again.data(), data);
    EXPECT_EQ(again[0], 0xAB);
    pool.Return(std::move(again), ArrayPool<std::uint8_t>::Clear::Yes);
    EXPECT_EQ(pool.Rent(128)[0], 0);
    pool.Return(std::vector<std::uint8_t>(100)); // not a bucket size: dropped
    // The cleared array was taken out by the Rent above and not returned, so 0 shows that the
    // array of 100 was not kept.
    EXPECT_EQ(pool.FreeCount(), 0u);
}

TEST(ArrayPoolTest, ManyThreadsRentAndReturn) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 2000; ++i) {
                // Sizes run from 16 to 315, which spreads the threads over the buckets from 16 to
                // 512.
                auto buffer =
                    ArrayPool<char16_t>::Shared().Rent(static_cast<std::size_t>(16 + (i + t) % 300));
                buffer[0] = static_cast<char16_t>(t);
                ArrayPool<char16_t>::Shared().Return(std::move(buffer));
            }
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_GT(ArrayPool<char16_t>::Shared().FreeCount(), 0u);
}

struct Entity {
    std::uint32_t Serial;
    std::string name;
};

TEST(DictExtTest, SecondEntityWithTheSameSerialIsRefused) {
    std::unordered_map<std::uint32_t, std::shared_ptr<Entity>> byPointer;
    // The key is the entity's own Serial, read through the pointer or directly. A refused add
    // leaves the first entity in place.
    EXPECT_TRUE(DictExt::Add(byPointer, std::make_shared<Entity>(Entity{5, "first"})));
    EXPECT_FALSE(DictExt::Add(byPointer, std::make_shared<Entity>(Entity{5, "second"})));
    EXPECT_EQ(byPointer.at(5)->name, "first");

    std::map<std::uint32_t, Entity> byValue;
    EXPECT_TRUE(DictExt::Add(byValue, Entity{1, "a"}));
    EXPECT_FALSE(DictExt::Add(byValue, Entity{1, "b"}));
    EXPECT_EQ(byValue.at(1).name, "a");
}

TEST(ExstentionsTest, ForEachRunsInIndexOrder) {
    const int array[] = {3, 1, 2};
    std::vector<int> seen;
    Exstentions::ForEach(array, [&](int v) { seen.push_back(v); });
    EXPECT_EQ(seen, (std::vector<int>{3, 1, 2}));
}

TEST(IndexedValueTest, EqualityAndTextForm) {
    EXPECT_EQ((IndexedValue<int>{2, 7}), (IndexedValue<int>{2, 7}));
    EXPECT_NE((IndexedValue<int>{2, 7}), (IndexedValue<int>{3, 7}));
    EXPECT_EQ((IndexedValue<int>{2, 7}).ToString(), "{ idx = 2, value = 7 }");
    EXPECT_EQ((IndexedValue<std::u16string>{0, u"ação"}).ToString(), "{ idx = 0, value = ação }");
    // A null pointer prints as empty text, which leaves two spaces before the brace.
    EXPECT_EQ((IndexedValue<std::shared_ptr<std::string>>{1, nullptr}).ToString(), "{ idx = 1, value =  }");
}

} // namespace
