// InlineFunction: small callables stay inside, larger ones go to the heap, and both copy, move and
// empty out like std::function.
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "core/InlineFunction.h"

namespace {

using Small = InlineFunction<int(int), 32>;

TEST(InlineFunctionTest, SmallAndLargeCallablesBothCallCopyAndMove) {
    auto counter = std::make_shared<int>(0);
    std::array<int, 16> big{};
    big[15] = 7;
    const Small small = [counter](int x) { return x + ++*counter; };
    // With 4-byte ints the array alone takes 64 bytes, more than the 32 that Small holds, so this
    // callable has to live on the heap.
    const Small large = [big, counter](int x) { return x * big[15] + *counter; };
    EXPECT_EQ(small(1), 2);
    EXPECT_EQ(large(2), 15);

    Small copies[] = {small, large};
    EXPECT_EQ(copies[0](1), 3) << "a copy shares what the callable captured";
    EXPECT_EQ(copies[1](1), 9);
    // Five owners share the counter: the local, small, large and the two copies.
    EXPECT_EQ(counter.use_count(), 5);

    Small moved = std::move(copies[1]);
    EXPECT_FALSE(copies[1]);
    EXPECT_EQ(moved(1), 9);
    moved = nullptr;
    // Assigning an empty holder must destroy the old callable, just as nullptr does above. That
    // leaves the local, small and large as owners.
    copies[0] = Small();
    EXPECT_FALSE(moved);
    EXPECT_EQ(counter.use_count(), 3) << "emptied holders let their captures go";
}

TEST(InlineFunctionTest, AnEmptyHolderAndANullFunctionPointerAreFalse) {
    int (*none)(int) = nullptr;
    EXPECT_FALSE(Small());
    EXPECT_FALSE(Small(nullptr));
    // A null function pointer has to be recognised when the holder is built, or the holder would
    // look callable.
    EXPECT_FALSE(Small(none));
    EXPECT_TRUE(Small([](int x) { return x; }));
}

} // namespace
