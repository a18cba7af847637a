/*
 * Checks Deque, a double-ended queue kept in a ring buffer, through its public calls alone. The
 * fixed cases bring the ring into a known layout and then look at Offset, IsSplit and Capacity as
 * well as at the elements, because a wrapped deque stores its elements in two runs. Items turns a
 * deque into a vector through its iterators and ErrorText turns a thrown exception into its text,
 * so either can be compared in one line. The last test applies the same random operations to Deque
 * and std::deque and compares the two as it goes.
 */
#include "base/collections/Deque.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <random>
#include <vector>

namespace {

template <typename T>
std::vector<T> Items(const Deque<T>& deque) {
    return std::vector<T>(deque.begin(), deque.end());
}

// Exceptions not derived from std::exception pass through and fail the test. If nothing is thrown
// the result matches none of the expected texts, so a missing check shows up as a mismatch.
template <typename F>
std::string ErrorText(F&& action) {
    try {
        action();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "no error";
}

// Doubling can never leave zero, so the first add has to go to 1. From there an add that finds the
// buffer full doubles it: adds 2, 3 and 5 give 2, 4 and 8.
TEST(DequeTest, CapacityZeroGrowsToOneThenDoubles) {
    Deque<int> deque(0);
    std::vector<int> capacities;
    for (int i = 0; i < 8; ++i) {
        deque.AddToBack(i);
        capacities.push_back(deque.Capacity());
    }
    EXPECT_EQ(capacities, (std::vector<int>{1, 2, 4, 4, 8, 8, 8, 8}));
    EXPECT_EQ(Items(deque), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

// The front steps back from slot 0 to slot 3, so the single element ends exactly at the end of the
// buffer and is still one run. The next element at the back lands in slot 0, which makes two runs.
TEST(DequeTest, AddToFrontOfEmptyUsesTheLastSlotAndSplitsOnlyWhenWrapping) {
    Deque<int> deque(4);
    deque.AddToFront(1);
    EXPECT_EQ(deque.Offset(), 3);
    EXPECT_FALSE(deque.IsSplit());
    deque.AddToBack(2);
    EXPECT_TRUE(deque.IsSplit());
    EXPECT_EQ(Items(deque), (std::vector<int>{1, 2}));
}

TEST(DequeTest, ErrorsCarryTheirTexts) {
    Deque<int> deque(4);
    EXPECT_EQ(ErrorText([&] { deque.RemoveFromFront(); }), "The deque is empty.");
    EXPECT_EQ(ErrorText([&] { deque.RemoveFromBack(); }), "The deque is empty.");
    EXPECT_EQ(ErrorText([] { Deque<int> bad(-1); }), "Capacity may not be negative.");
    for (int i = 0; i < 3; ++i)
        deque.AddToBack(i);
    // Inserting accepts 0 to Count, since Count means append, while reading and removing stop at
    // Count - 1.
    EXPECT_EQ(ErrorText([&] { deque.Insert(5, 9); }), "Invalid new index 5 for source length 3");
    EXPECT_EQ(ErrorText([&] { deque.Insert(-1, 9); }), "Invalid new index -1 for source length 3");
    // Slot 3 exists, as the capacity is 4, but the bound is Count, which is 3.
    EXPECT_EQ(ErrorText([&] { (void)deque[3]; }), "Invalid existing index 3 for source length 3");
    EXPECT_EQ(ErrorText([&] { deque.RemoveAt(-1); }), "Invalid existing index -1 for source length 3");
    EXPECT_EQ(ErrorText([&] { deque.SetCapacity(2); }), "Capacity cannot be set to a value less than Count");
}

TEST(DequeTest, CopyToChecksTheRangeInOrder) {
    Deque<int> deque(8);
    for (int i = 0; i < 5; ++i)
        deque.AddToBack(i);
    std::vector<int> array(6);
    // Five elements from offset 2 need 7 places and the array has 6. With offset -1 the sum is 4
    // and would fit, so the sign needs a check of its own.
    EXPECT_EQ(ErrorText([&] { deque.CopyTo(array, 2); }),
              "Invalid offset (2) or count + (5) for source length 6");
    EXPECT_EQ(ErrorText([&] { deque.CopyTo(array, -1); }), "Invalid offset -1");
    EXPECT_EQ(ErrorText([] { Deque<int>::CheckRangeArguments(6, 0, -1); }), "Invalid count -1");
    EXPECT_THROW(deque.CopyTo(array, 2), std::invalid_argument);

    // Split: the front part and the wrapped part land in order.
    deque.RemoveFromFront();
    deque.RemoveFromFront();
    // The front is at slot 2, with 2, 3, 4 in slots 2 to 4. Adding 5 to 9 fills slots 5 to 7 and
    // wraps 8 and 9 into slots 0 and 1.
    for (int i = 5; i < 10; ++i)
        deque.AddToBack(i);
    ASSERT_TRUE(deque.IsSplit());
    std::vector<int> out(10, -1);
    deque.CopyTo(out, 1);
    EXPECT_EQ(out, (std::vector<int>{-1, 2, 3, 4, 5, 6, 7, 8, 9, -1}));
}

TEST(DequeTest, SettingTheCapacityOfASplitDequeMovesTheFrontToIndexZero) {
    for (int newCapacity : {5, 6, 16}) {
        Deque<int> deque(4);
        deque.AddToBack(1);
        deque.AddToBack(2);
        deque.AddToFront(0);
        deque.AddToFront(-1);
        deque.RemoveFromBack(); // -1 0 1 with the front at slot 2
        // Slot 1 is filled and freed from the back, then taken from the front, so -2 -1 0 1 lie in
        // slots 1, 2, 3 and 0 and the deque is full.
        deque.AddToBack(5);
        deque.RemoveFromBack();
        deque.AddToFront(-2);
        ASSERT_TRUE(deque.IsSplit());
        deque.SetCapacity(newCapacity);
        EXPECT_EQ(deque.Offset(), 0);
        EXPECT_EQ(deque.Capacity(), newCapacity);
        EXPECT_FALSE(deque.IsSplit());
        EXPECT_EQ(Items(deque), (std::vector<int>{-2, -1, 0, 1}));
    }
}

TEST(DequeTest, IndexOfRemoveAndClear) {
    Deque<std::string> deque(2);
    for (const char* s : {"a", "b", "c", "b"})
        deque.Add(s);
    EXPECT_EQ(deque.IndexOf("b"), 1);
    EXPECT_EQ(deque.IndexOf("z"), -1);
    EXPECT_TRUE(deque.Contains("c"));
    // The first match goes and the later one stays, so "b" is still there at the end.
    EXPECT_TRUE(deque.Remove("b"));
    EXPECT_FALSE(deque.Remove("z"));
    EXPECT_EQ(Items(deque), (std::vector<std::string>{"a", "c", "b"}));
    const int capacity = deque.Capacity();
    deque.Clear();
    EXPECT_EQ(deque.Count(), 0);
    EXPECT_EQ(deque.Capacity(), capacity);
    EXPECT_FALSE(deque.IsReadOnly());
}

TEST(DequeTest, RemovedElementsAreMovedOut) {
    Deque<std::shared_ptr<int>> deque(4);
    auto shared = std::make_shared<int>(1);
    deque.AddToBack(shared);
    deque.AddToBack(std::make_shared<int>(2));
    EXPECT_EQ(shared.use_count(), 2);
    // The returned temporary dies at the end of this statement, so a count back at 1 means that
    // the slot kept no copy of the pointer.
    EXPECT_EQ(*deque.RemoveFromFront(), 1);
    EXPECT_EQ(shared.use_count(), 1);
}

// Random operations at both ends and in the middle, across the wrap and
// through growth and capacity changes, checked against std::deque.
TEST(DequeTest, BehavesLikeStdDequeUnderRandomOperations) {
    for (std::uint32_t seed : {1u, 7u, 42u, 1234u}) {
        std::mt19937 random(seed);
        // The starting capacities are 1, 1, 0 and 1, so growth from nothing and from a single slot
        // both occur.
        Deque<int> deque(static_cast<int>(seed % 3));
        std::deque<int> expected;
        // Written values are never repeated, so Remove of a value has one possible target in both
        // containers.
        int next = 0;
        for (int step = 0; step < 20000; ++step) {
            const int count = static_cast<int>(expected.size());
            const int op = static_cast<int>(random() % 10);
            if (op == 0) {
                deque.AddToBack(next);
                // next advances in the second call; advancing it in the first would give the two
                // containers different values.
                expected.push_back(next++);
            } else if (op == 1) {
                deque.AddToFront(next);
                expected.push_front(next++);
            } else if (op == 2 || op == 3) {
                const int index = static_cast<int>(random() % static_cast<unsigned>(count + 1));
                deque.Insert(index, next);
                expected.insert(expected.begin() + index, next++);
            } else if (op == 4 && count > 0) {
                const int index = static_cast<int>(random() % static_cast<unsigned>(count));
                deque.RemoveAt(index);
                expected.erase(expected.begin() + index);
            } else if (op == 5 && count > 0) {
                ASSERT_EQ(deque.RemoveFromFront(), expected.front());
                expected.pop_front();
            } else if (op == 6 && count > 0) {
                ASSERT_EQ(deque.RemoveFromBack(), expected.back());
                expected.pop_back();
            } else if (op == 7 && count > 0) {
                const int index = static_cast<int>(random() % static_cast<unsigned>(count));
                deque[index] = next;
                expected[static_cast<std::size_t>(index)] = next++;
            } else if (op == 8 && random() % 50 == 0) {
                // The draw runs from count to count + 4, as a smaller capacity throws. An equal
                // one need not move the front, so the offset is checked only after a real change.
                const int capacity = count + static_cast<int>(random() % 5);
                const bool changes = capacity != deque.Capacity();
                deque.SetCapacity(capacity);
                if (changes) {
                    ASSERT_EQ(deque.Offset(), 0);
                }
            } else if (op == 9 && count > 0 && random() % 4 == 0) {
                const int value = expected[random() % expected.size()];
                ASSERT_TRUE(deque.Remove(value));
                expected.erase(std::find(expected.begin(), expected.end(), value));
            }
            ASSERT_EQ(deque.Count(), static_cast<int>(expected.size()))
                << "seed " << seed << " step " << step;
            // Adding is more likely than removing, so the deque grows over the run and comparing
            // all elements at every step would be slow. Short deques are compared every time, as
            // they empty and wrap most easily.
            if (step % 97 == 0 || expected.size() < 8) {
                ASSERT_EQ(Items(deque), std::vector<int>(expected.begin(), expected.end()))
                    << "seed " << seed << " step " << step;
            }
        }
        for (int i = 0; i < deque.Count(); ++i)
            ASSERT_EQ(deque[i], expected[static_cast<std::size_t>(i)]);
    }
}

} // namespace
