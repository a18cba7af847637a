/*
 * Exercises a writer that builds a packet in a pooled byte buffer: numbers, text fields, seeking,
 * growth and the buffer's way back to the pool. Table-driven tests give each case a fresh writer
 * and compare its bytes through Written. The pool tests depend on the shared pool handing out
 * again the buffers that were just returned, so the order of rents and returns matters in them.
 */
#include "base/io/StackDataWriter.h"
#include "AsciiBytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using Pool = ArrayPool<std::uint8_t>;

Bytes Written(const StackDataWriter& writer) {
    const auto view = writer.get_BufferWritten();
    return Bytes(view.begin(), view.end());
}

// Leaves dirty buffers of the given size on top of the pool, so that the
// next writer rents one of them.
void SoilPool(std::size_t size) {
    // Both buffers are rented before either goes back; a rent after a return could hand out the
    // same one twice and soil only one.
    std::vector<std::uint8_t> buffers[2] = {Pool::Shared().Rent(size), Pool::Shared().Rent(size)};
    for (auto& buffer : buffers) {
        // The filler must not be 0, so that a byte the writer forgets to clear differs from the
        // expected one.
        std::fill(buffer.begin(), buffer.end(), 0xAA);
        Pool::Shared().Return(std::move(buffer));
    }
}

} // namespace

TEST(StackDataWriter, NumbersAreBigEndian) {
    const struct {
        const char* name;
        std::function<void(StackDataWriter&)> write;
        Bytes expected;
    } cases[] = {
        {"UInt8", [](StackDataWriter& w) { w.WriteUInt8(0xFE); }, {0xFE}},
        {"Int8", [](StackDataWriter& w) { w.WriteInt8(-2); }, {0xFE}},
        {"Bool", [](StackDataWriter& w) { w.WriteBool(true), w.WriteBool(false); }, {0x01, 0x00}},
        {"UInt16BE", [](StackDataWriter& w) { w.WriteUInt16BE(0x1234); }, {0x12, 0x34}},
        {"Int16BE", [](StackDataWriter& w) { w.WriteInt16BE(-2); }, {0xFF, 0xFE}},
        {"UInt32BE", [](StackDataWriter& w) { w.WriteUInt32BE(0x12345678); }, {0x12, 0x34, 0x56, 0x78}},
        {"Int32BE", [](StackDataWriter& w) { w.WriteInt32BE(-2); }, {0xFF, 0xFF, 0xFF, 0xFE}},
        {"UInt64BE",
         [](StackDataWriter& w) { w.WriteUInt64BE(0x0102030405060708ull); },
         {1, 2, 3, 4, 5, 6, 7, 8}},
        {"WriteZero", [](StackDataWriter& w) { w.WriteZero(3), w.WriteZero(0), w.WriteZero(-4); }, {0, 0, 0}},
        {"Write",
         [](StackDataWriter& w) {
             w.Write(Bytes{9, 8, 7}), w.Write(Bytes{});
         },
         {9, 8, 7}},
    };
    for (const auto& c : cases) {
        StackDataWriter writer(0);
        c.write(writer);
        EXPECT_EQ(Written(writer), c.expected) << c.name;
        EXPECT_EQ(writer.get_Position(), static_cast<std::int32_t>(c.expected.size())) << c.name;
        EXPECT_EQ(writer.get_BytesWritten(), static_cast<std::int32_t>(c.expected.size())) << c.name;
    }
}

// A positive length makes a field of exactly that many bytes, cut or zero-filled; zero or a
// negative length writes the whole text and one zero. "ab" with 5 gives two letters and three
// zeros, while "abc" with 3 leaves no room for a zero, so only the field's width tells where it
// ends.
TEST(StackDataWriter, AsciiFields) {
    const struct {
        const char* name;
        std::u16string text;
        std::int32_t length;
        Bytes expected;
    } cases[] = {
        {"empty fixed field is all zeros", u"", 30, Bytes(30, 0)},
        {"text longer than the field is cut, no zero", std::u16string(31, u'x'), 30,
         Ascii(std::string(30, 'x'))},
        {"text filling the field exactly, no zero", u"abc", 3, Ascii("abc")},
        {"short text is zero-filled", u"ab", 5, Ascii("ab", 3)},
        {"zero-terminated", u"abc", -1, Ascii("abc", 1)},
        {"length 0 is zero-terminated", u"abc", 0, Ascii("abc", 1)},
        {"empty zero-terminated is one zero", u"", -1, Bytes{0}},
        {"code page 1252 and ?", u"\u00E9\u20AC\u4E2D", -1, Bytes{0xE9, 0x80, 0x3F, 0x00}},
        {"a surrogate pair is one byte", u"a\U0001F600b", -1, Bytes{'a', 0x3F, 'b', 0}},
        {"a pair starting at the limit counts whole", u"a\U0001F600b", 2, Bytes{'a', 0x3F}},
    };
    for (const auto& c : cases) {
        StackDataWriter writer(0);
        // U+20AC has the code page 1252 byte 0x80, while U+4E2D has none and becomes the question
        // mark 0x3F, as does a whole surrogate pair.
        writer.WriteASCII(c.text, c.length);
        EXPECT_EQ(Written(writer), c.expected) << c.name;
    }
}

TEST(StackDataWriter, AsciiRejectsUnpairedSurrogatesBeforeWriting) {
    StackDataWriter writer(0);
    writer.WriteUInt8(7);
    // The letter before the lone surrogate is valid, so this shows that the whole text is checked
    // before its first byte is stored.
    EXPECT_THROW(writer.WriteASCII(std::u16string{u'a', 0xD800, u'b'}, 10), std::invalid_argument);
    EXPECT_THROW(writer.WriteASCII(std::u16string{0xDC00}), std::invalid_argument);
    EXPECT_EQ(Written(writer), Bytes{7});
}

// The length counts 16-bit units for UTF-16 and bytes for UTF-8, so 4 makes an 8-byte field in one
// and a 4-byte field in the other. Unlike with WriteASCII, 0 writes nothing and -1 adds no
// terminator. A character that does not fit whole is dropped and its room zero-filled: "a" and a
// 3-byte character in 3 bytes give 0x61, 0, 0.
TEST(StackDataWriter, EncodedFields) {
    const struct {
        const char* name;
        TextEncoding encoding;
        std::u16string text;
        std::int32_t length;
        Bytes expected;
    } cases[] = {
        {"UTF-16 BE fixed", TextEncoding::Utf16BE, u"Hi", 4, {0x00, 0x48, 0x00, 0x69, 0, 0, 0, 0}},
        {"UTF-16 BE whole text, no terminator", TextEncoding::Utf16BE, u"Hi", -1, {0x00, 0x48, 0x00, 0x69}},
        {"UTF-16 LE fixed", TextEncoding::Utf16LE, u"Hi", 3, {0x48, 0x00, 0x69, 0x00, 0, 0}},
        {"UTF-16 LE cut to the field", TextEncoding::Utf16LE, u"Hello", 2, {0x48, 0x00, 0x65, 0x00}},
        {"UTF-16 never splits a pair", TextEncoding::Utf16BE, u"a\U0001F600", 2, {0x00, 0x61, 0, 0}},
        {"UTF-16 length 0 writes nothing", TextEncoding::Utf16BE, u"Hi", 0, {}},
        {"UTF-16 empty whole text writes nothing", TextEncoding::Utf16BE, u"", -1, {}},
        {"UTF-8 two 2-byte characters in 2 bytes", TextEncoding::Utf8, u"\u00E9\u00E9", 2, {0xC3, 0xA9}},
        {"UTF-8 cut after the last whole character", TextEncoding::Utf8, u"a\u20AC", 3, {0x61, 0, 0}},
        {"UTF-8 cut never splits a character", TextEncoding::Utf8, u"\u00E9\u00E9", 3, {0xC3, 0xA9, 0}},
        {"UTF-8 fixed zero-filled", TextEncoding::Utf8, u"ab", 4, {0x61, 0x62, 0, 0}},
        {"UTF-8 never splits a pair", TextEncoding::Utf8, u"a\U0001F600", 2, {0x61, 0}},
        {"UTF-8 pair that fits", TextEncoding::Utf8, u"\U0001F600", 4, {0xF0, 0x9F, 0x98, 0x80}},
        {"UTF-8 whole text", TextEncoding::Utf8, u"a\u20AC", -1, {0x61, 0xE2, 0x82, 0xAC}},
        {"UTF-8 length 0 writes nothing", TextEncoding::Utf8, u"ab", 0, {}},
    };
    for (const auto& c : cases) {
        StackDataWriter writer(0);
        writer.WriteString(c.encoding, c.text, c.length);
        EXPECT_EQ(Written(writer), c.expected) << c.name;
    }
}

TEST(StackDataWriter, EmptyWriterRentsNothingAndShowsNothing) {
    StackDataWriter writer(0);
    EXPECT_TRUE(writer.get_BufferWritten().empty());
    writer.WriteUInt8(1);
    EXPECT_EQ(Written(writer), Bytes{1});
}

TEST(StackDataWriter, GrowthKeepsEveryByte) {
    StackDataWriter writer(3);
    Bytes expected;
    for (int i = 0; i < 5000; ++i) {
        // Ten thousand bytes from a starting size of 3 force the buffer to be replaced along the
        // way, and each replacement must carry over what was already written.
        writer.WriteUInt16BE(static_cast<std::uint16_t>(i));
        expected.push_back(static_cast<std::uint8_t>(i >> 8));
        expected.push_back(static_cast<std::uint8_t>(i));
    }
    EXPECT_EQ(Written(writer), expected);
}

TEST(StackDataWriter, SeekBackRewritesTheLengthField) {
    StackDataWriter writer(64);
    writer.WriteUInt8(0xBF);
    writer.WriteZero(2);
    writer.WriteUInt32BE(0xDEADBEEF);
    writer.Seek(1, 0);
    // Seeking back leaves the byte count alone, so it still reads 1 + 2 + 4 = 7 here and the field
    // becomes 0x00, 0x07.
    writer.WriteUInt16BE(static_cast<std::uint16_t>(writer.get_BytesWritten()));
    EXPECT_EQ(Written(writer), (Bytes{0xBF, 0x00, 0x07, 0xDE, 0xAD, 0xBE, 0xEF}));
    EXPECT_EQ(writer.get_Position(), 3);
    EXPECT_EQ(writer.get_BytesWritten(), 7);
}

// Origin 0 counts from the start, 1 from the current position and 2 from the end of the written
// bytes; with another origin the position stays where it is. The byte count grows when a seek
// passes the end, as 4 + 4 = 8 does, and keeps its value on a seek back.
TEST(StackDataWriter, SeekOrigins) {
    const struct {
        int origin;
        std::int32_t offset;
        std::int32_t position;
        std::int32_t bytesWritten;
    } cases[] = {
        {0, 2, 2, 6},  {1, -1, 3, 6}, {1, 4, 8, 8}, {2, 0, 6, 6},
        {2, -6, 0, 6}, {2, 3, 9, 9},  {3, 1, 4, 6}, {-1, 1, 4, 6},
    };
    for (const auto& c : cases) {
        StackDataWriter writer(0);
        writer.WriteUInt32BE(1);
        writer.WriteUInt16BE(2);
        // Position and byte count must differ here; if both were 6, origins 1 and 2 would give the
        // same results.
        writer.Seek(-2, 1); // Position 4, BytesWritten 6
        writer.Seek(c.offset, c.origin);
        EXPECT_EQ(writer.get_Position(), c.position) << c.origin << "/" << c.offset;
        EXPECT_EQ(writer.get_BytesWritten(), c.bytesWritten) << c.origin << "/" << c.offset;
    }
}

// Rented buffers may hold old bytes, so a gap left by moving forward must be cleared, both inside
// the current buffer and across a growth.
TEST(StackDataWriter, MovingForwardZeroesTheSkippedBytes) {
    const std::function<void(StackDataWriter&)> moves[] = {
        [](StackDataWriter& w) { w.Seek(20, 0); },       [](StackDataWriter& w) { w.Seek(19, 1); },
        [](StackDataWriter& w) { w.Seek(19, 2); },       [](StackDataWriter& w) { w.set_Position(20); },
        [](StackDataWriter& w) { w.Seek(200, 0); }, // past the capacity: grows too
        [](StackDataWriter& w) { w.set_Position(200); },
    };
    for (const auto& move : moves) {
        // The buffers of size 64 are meant for the writer's first rent, the larger ones for the
        // rent that a move to 200 causes.
        SoilPool(64);
        SoilPool(256);
        SoilPool(512);
        StackDataWriter writer(64);
        writer.WriteUInt8(0x11);
        move(writer);
        writer.WriteUInt8(0x22);
        const Bytes bytes = Written(writer);
        ASSERT_EQ(bytes.size(), static_cast<std::size_t>(writer.get_Position()));
        EXPECT_EQ(bytes.front(), 0x11);
        EXPECT_EQ(bytes.back(), 0x22);
        // Adding 1 to i instead of subtracting it from the size keeps the unsigned comparison
        // right even for an empty vector.
        for (std::size_t i = 1; i + 1 < bytes.size(); ++i)
            ASSERT_EQ(bytes[i], 0) << "byte " << i << " of " << bytes.size();
    }
}

TEST(StackDataWriter, PositionBeforeTheStartIsOurBug) {
    StackDataWriter writer(0);
    writer.WriteUInt8(1);
    EXPECT_THROW(writer.Seek(-1, 0), std::out_of_range);
    EXPECT_THROW(writer.Seek(-2, 1), std::out_of_range);
    EXPECT_THROW(writer.set_Position(-1), std::out_of_range);
    EXPECT_EQ(writer.get_Position(), 1);
}

TEST(StackDataWriter, ReturnGivesTheBufferBackOnce) {
    const std::uint8_t* mine;
    {
        StackDataWriter writer(1000);
        writer.WriteUInt8(1);
        mine = writer.get_BufferWritten().data();
        writer.Return();
        // The second Return and the Dispose must find nothing left to give, so that the pool gets
        // the buffer once.
        writer.Return();
        writer.Dispose();
        EXPECT_TRUE(writer.get_BufferWritten().empty());
    } // and not again on destruction
    auto first = Pool::Shared().Rent(1000);
    // Two rents are needed: the first proves that the buffer came back, the second that it came
    // back only once.
    auto second = Pool::Shared().Rent(1000);
    EXPECT_EQ(first.data(), mine);
    EXPECT_NE(second.data(), mine);
    Pool::Shared().Return(std::move(first));
    Pool::Shared().Return(std::move(second));
}

TEST(StackDataWriter, LoginPacketBuffersAreWipedBeforeTheyGoBack) {
    const Bytes secret = Ascii(std::string(16, 's'));
    const std::uint8_t* small;
    const std::uint8_t* large;
    {
        StackDataWriter writer(16, Pool::Clear::Yes);
        writer.Write(secret);
        small = writer.get_BufferWritten().data();
        writer.Write(secret); // outgrows the first buffer, which goes back now
        large = writer.get_BufferWritten().data();
    }
    auto first = Pool::Shared().Rent(16);
    auto second = Pool::Shared().Rent(32);
    // The addresses must match first; zeros in some other buffer would say nothing about the
    // wiping.
    ASSERT_EQ(first.data(), small);
    ASSERT_EQ(second.data(), large);
    EXPECT_EQ(first, Bytes(first.size(), 0));
    EXPECT_EQ(second, Bytes(second.size(), 0));
    Pool::Shared().Return(std::move(first));
    Pool::Shared().Return(std::move(second));
}

TEST(StackDataWriter, MovedWriterOwnsTheBuffer) {
    StackDataWriter writer(0);
    writer.WriteUInt16BE(0x0102);
    // Both writers are destroyed at the end of the test, so the buffer must change hands here and
    // be given back by the new owner alone.
    StackDataWriter moved(std::move(writer));
    EXPECT_EQ(Written(moved), (Bytes{1, 2}));
    moved.WriteUInt8(3);
    EXPECT_EQ(Written(moved), (Bytes{1, 2, 3}));
}
