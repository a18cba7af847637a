/*
 * Checks a string builder that writes into a caller's buffer or a pooled array and moves to a
 * larger pooled array when the text outgrows it. The tests follow the text through appending,
 * inserting and growing, and check that ToString or Dispose leaves the builder empty.
 */
#include "base/text/ValueStringBuilder.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using Utility::ValueStringBuilder;

TEST(ValueStringBuilderTest, CallerBufferOverflowMovesToAPooledArray) {
    std::array<char16_t, 16> buffer{};
    ValueStringBuilder builder(buffer);
    for (int i = 0; i < 16; ++i)
        builder.Append(static_cast<char16_t>(u'a' + i));
    EXPECT_FALSE(builder.UsesPooledArray());
    // The seventeenth character no longer fits the 16 of the caller's buffer, so the text moves
    // and the capacity at least doubles.
    builder.Append(u'q');
    EXPECT_TRUE(builder.UsesPooledArray());
    EXPECT_GE(builder.Capacity(), 32);
    EXPECT_EQ(builder.ToString(), u"abcdefghijklmnopq");
    // ToString also ends the builder's use of its storage; use AsView to look at the text and go
    // on.
    EXPECT_EQ(builder.Length(), 0);
    EXPECT_EQ(builder.Capacity(), 0);
}

TEST(ValueStringBuilderTest, AppendFormsGrowAsNeeded) {
    ValueStringBuilder builder(1);
    builder.Append(u"héllo");
    builder.Append(u' ');
    builder.Append(u'-', 40);
    const char16_t run[] = u"xyz";
    builder.Append(run, 3);
    builder.Append(u"");
    EXPECT_EQ(builder.ToString(), u"héllo " + std::u16string(40, u'-') + u"xyz");
}

TEST(ValueStringBuilderTest, InsertShiftsTheTail) {
    std::array<char16_t, 4> buffer{};
    ValueStringBuilder builder(buffer);
    builder.Append(u"ace");
    builder.Insert(1, u"b");
    builder.Insert(3, u"d");
    builder.Insert(0, u">>");
    builder.Insert(builder.Length(), u"!");
    EXPECT_EQ(builder.AsView(), u">>abcde!");
    // The text is 8 long, so 8 is the last valid position. A refused insert leaves the text as it
    // was.
    EXPECT_THROW(builder.Insert(9, u"x"), std::out_of_range);
    EXPECT_THROW(builder.Insert(-1, u"x"), std::out_of_range);
    EXPECT_EQ(builder.ToString(), u">>abcde!");
}

TEST(ValueStringBuilderTest, AppendingItsOwnTextSurvivesGrowth) {
    std::array<char16_t, 4> buffer{};
    ValueStringBuilder builder(buffer);
    builder.Append(u"abc");
    // The view points into the buffer that this call outgrows, 3 + 3 characters against 4, so the
    // text must be copied before the old storage is given up.
    builder.Append(builder.AsView());
    builder.Insert(0, builder.AsView());
    EXPECT_EQ(builder.ToString(), u"abcabcabcabc");
}

TEST(ValueStringBuilderTest, GrowCopiesTheWholeBuffer) {
    ValueStringBuilder builder(16);
    builder.Append(u"ab");
    // Read back instead of assumed to be 16, as a pool may hand out a larger array.
    const int before = builder.Capacity();
    builder.Grow(1);
    EXPECT_GE(builder.Capacity(), before * 2);
    EXPECT_EQ(builder.AsView(), u"ab");
    builder.Dispose();
    EXPECT_EQ(builder.Length(), 0);
    EXPECT_FALSE(builder.UsesPooledArray());
}

} // namespace
