/*
 * Checks a reader of packet bytes that reports short data by a lasting mark instead of an
 * exception: a number that does not fit reads as 0 and leaves the position alone. Seek and Skip
 * may put the position outside the packet, and only reading there fails. NumberCases sends the
 * number forms through the same checks, and TextFields does so for strings by way of ReadForm. The
 * last test mixes random operations to check bounds, text lengths and the failure mark.
 */
#include "base/io/StackDataReader.h"
#include "AsciiBytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Every number form, read whole and read one byte short.
struct NumberCase {
    const char* name;
    int width;
    // Results are widened to 64 bits so that one column serves all forms. Signed ones extend their
    // sign, so 0x81 as Int8 must come out as -127 and not as 129.
    std::function<std::uint64_t(StackDataReader&)> read;
    std::uint64_t expected; // over the bytes 0x81 0x82 ... 0x88
};

const NumberCase NumberCases[] = {
    {"UInt8", 1, [](StackDataReader& r) { return r.ReadUInt8(); }, 0x81},
    {"Int8", 1, [](StackDataReader& r) { return static_cast<std::uint64_t>(r.ReadInt8()); },
     static_cast<std::uint64_t>(std::int64_t{-127})},
    {"Bool", 1, [](StackDataReader& r) { return r.ReadBool() ? 1u : 0u; }, 1},
    {"UInt16BE", 2, [](StackDataReader& r) { return r.ReadUInt16BE(); }, 0x8182},
    {"Int16BE", 2, [](StackDataReader& r) { return static_cast<std::uint64_t>(r.ReadInt16BE()); },
     static_cast<std::uint64_t>(std::int64_t{-32382})},
    {"UInt32BE", 4, [](StackDataReader& r) { return r.ReadUInt32BE(); }, 0x81828384},
    {"Int32BE", 4, [](StackDataReader& r) { return static_cast<std::uint64_t>(r.ReadInt32BE()); },
     static_cast<std::uint64_t>(std::int64_t{std::int32_t(0x81828384u)})},
    {"UInt32LE", 4, [](StackDataReader& r) { return r.ReadUInt32LE(); }, 0x84838281},
    {"UInt64BE", 8, [](StackDataReader& r) { return r.ReadUInt64BE(); }, 0x8182838485868788ull},
};

// Each byte has its top bit set, so a signed form must come out negative, and all bytes differ, so
// a wrong byte order shows.
const Bytes Numbers = {0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88};

} // namespace

TEST(StackDataReader, NumbersAreBigEndianUnlessNamedOtherwise) {
    for (const auto& c : NumberCases) {
        StackDataReader reader(Numbers.data(), static_cast<std::size_t>(c.width));
        EXPECT_EQ(c.read(reader), c.expected) << c.name;
        EXPECT_EQ(reader.Position(), c.width) << c.name;
        EXPECT_FALSE(reader.IsFailed()) << c.name << ": a read that just fits";
    }
}

TEST(StackDataReader, ShortReadGivesZeroAndDoesNotMove) {
    for (const auto& c : NumberCases) {
        StackDataReader reader(Numbers.data(), static_cast<std::size_t>(c.width - 1));
        EXPECT_EQ(c.read(reader), 0u) << c.name;
        EXPECT_EQ(reader.Position(), 0) << c.name;
        EXPECT_TRUE(reader.IsFailed()) << c.name;
    }
}

TEST(StackDataReader, AShortReadMarksTheReaderFailedForGood) {
    const Bytes bytes = {0x12, 0x34, 0x56};
    StackDataReader reader(bytes);
    // Position 5 lies past the three bytes, yet only a read may set the mark, so seeking back
    // leaves the reader usable.
    reader.Skip(5); // moving alone reads nothing
    reader.Seek(0);
    EXPECT_EQ(reader.ReadRawString(0), u"");
    EXPECT_FALSE(reader.IsFailed());
    EXPECT_EQ(reader.ReadUInt16BE(), 0x1234);
    EXPECT_FALSE(reader.IsFailed());

    std::uint8_t two[2] = {};
    EXPECT_EQ(reader.Read(two), -1);
    EXPECT_TRUE(reader.IsFailed());
    EXPECT_EQ(reader.ReadUInt8(), 0x56) << "later reads that fit still give their bytes";
    EXPECT_TRUE(reader.IsFailed()) << "and leave the mark";
}

TEST(StackDataReader, ShortWideReadLeavesTheLastByteForANarrowOne) {
    const Bytes bytes = {0x12, 0x34, 0x56};
    StackDataReader reader(bytes);
    EXPECT_EQ(reader.ReadUInt16BE(), 0x1234);
    EXPECT_EQ(reader.ReadUInt16BE(), 0);
    EXPECT_EQ(reader.Position(), 2);
    EXPECT_EQ(reader.ReadUInt8(), 0x56);
}

TEST(StackDataReader, PositionOutsideThePacketIsAShortRead) {
    const Bytes bytes = {1, 2, 3, 4};
    // Positions -1, 5 and -3 are just outside the four bytes, while the extreme values would
    // overflow a bounds test done in plain 32-bit arithmetic.
    const std::function<void(StackDataReader&)> moves[] = {
        [](StackDataReader& r) { r.Seek(-1); },
        [](StackDataReader& r) { r.Seek(5); },
        [](StackDataReader& r) { r.Seek(std::numeric_limits<std::int32_t>::min()); },
        [](StackDataReader& r) { r.Skip(std::numeric_limits<std::int64_t>::max()); },
        [](StackDataReader& r) { r.Skip(-3); },
    };
    for (const auto& move : moves) {
        StackDataReader reader(bytes);
        move(reader);
        const std::int32_t at = reader.Position();
        for (const auto& c : NumberCases)
            EXPECT_EQ(c.read(reader), 0u) << c.name << " at " << at;
        std::uint8_t one[1] = {0xEE};
        EXPECT_EQ(reader.Read(one), -1);
        // The destination keeps its old value on a short read, so a caller has to check the result
        // before using the buffer.
        EXPECT_EQ(one[0], 0xEE);
        EXPECT_EQ(reader.ReadRawString(), u"");
        EXPECT_EQ(reader.ReadString(TextEncoding::Utf16BE, 2), u"");
        EXPECT_EQ(reader.Position(), at);
        EXPECT_TRUE(reader.IsFailed()) << at;
    }
}

TEST(StackDataReader, SkipSaturatesInsteadOfWrapping) {
    const Bytes bytes = {1, 2};
    StackDataReader reader(bytes);
    reader.Seek(std::numeric_limits<std::int32_t>::max() - 1);
    reader.Skip(10);
    // 2147483646 + 10 would wrap to a negative position in 32 bits, and a later Skip could bring
    // that back into the packet; it stops at 2147483647 instead.
    EXPECT_EQ(reader.Position(), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(reader.ReadUInt8(), 0);
}

TEST(StackDataReader, ReadCopiesAllOrNothing) {
    const Bytes bytes = {1, 2, 3};
    StackDataReader reader(bytes);
    std::uint8_t two[2] = {};
    EXPECT_EQ(reader.Read(two), 2);
    EXPECT_EQ(two[0], 1);
    EXPECT_EQ(two[1], 2);
    EXPECT_EQ(reader.Read(two), -1);
    EXPECT_EQ(two[0], 1);
    EXPECT_EQ(reader.Position(), 2);
    EXPECT_EQ(reader.Read(std::span<std::uint8_t>()), 0);
}

namespace {

enum class Form { Raw1, Raw2, Utf8, Utf16LE, Utf16BE };

std::u16string ReadForm(StackDataReader& reader, Form form, std::int32_t length, bool safe) {
    // There is no default, so the compiler can warn when a new Form has no case; the return after
    // the switch serves values outside the enum.
    switch (form) {
    case Form::Raw1:
        return reader.ReadRawString(length, 1, safe);
    case Form::Raw2:
        return reader.ReadRawString(length, 2, safe);
    case Form::Utf8:
        return reader.ReadString(TextEncoding::Utf8, length, safe);
    case Form::Utf16LE:
        return reader.ReadString(TextEncoding::Utf16LE, length, safe);
    case Form::Utf16BE:
        return reader.ReadString(TextEncoding::Utf16BE, length, safe);
    }
    return {};
}

struct TextCase {
    const char* name;
    Bytes bytes;
    Form form;
    // Counted in units, not bytes: 4 covers 8 bytes in UTF-16 but 4 bytes in UTF-8. -1 reads up to
    // a zero unit, and 0 reads nothing.
    std::int32_t length;
    bool safe;
    std::u16string expected;
    // Where the reader stands afterwards: behind the whole fixed field or behind the terminator,
    // even when the text itself ended earlier.
    std::int32_t position;
    bool failed = false; // the data ended inside the field
};

} // namespace

TEST(StackDataReader, TextFields) {
    // A fixed field moves the reader by its full size whatever the text: abc with 27 zeros and
    // length 30 gives abc and position 30. If the packet holds only 10 of the 30 bytes, those 10
    // are returned, the position is still 30 and the mark is set.
    const std::u16string thirty(30, u'x');
    // A missing terminator is no failure: four letters without a zero are read to the end. A
    // UTF-16 terminator must start on a unit boundary, so in 41 00 00 42 the two middle zeros
    // belong to different units and the text is U+0041 U+4200. A lone last byte after 00 41 is
    // left unread without a mark, but when it is all there is, the read is short and sets the
    // mark.
    const TextCase cases[] = {
        {"fixed field with zero fill", Ascii("abc", 27), Form::Raw1, 30, false, u"abc", 30},
        {"fixed field filled to the end", Ascii(std::string(30, 'x')), Form::Raw1, 30, false, thirty, 30},
        {"fixed field cut by the packet", Ascii(std::string(10, 'x')), Form::Raw1, 30, false,
         std::u16string(10, u'x'), 30, true},
        {"zero-terminated", {0x61, 0x62, 0x00, 0x63, 0x64}, Form::Raw1, -1, false, u"ab", 3},
        {"zero-terminated without zero", {0x61, 0x62, 0x63, 0x64}, Form::Raw1, -1, false, u"abcd", 4},
        {"zero-terminated empty", {0x00, 0x61}, Form::Raw1, -1, false, u"", 1},
        {"length 0 reads nothing", Ascii("abc"), Form::Raw1, 0, false, u"", 0},
        {"code page 1252", {0x80, 0xE9, 0x8D, 0x00}, Form::Raw1, -1, false, u"\u20AC\u00E9\u008D", 4},
        {"safe drops control characters", {'a', '\t', 'b', 0x01, 'c', 0x00}, Form::Raw1, -1, true, u"abc", 6},
        {"raw with 2-byte units",
         {'a', 0, 'b', 0, 0, 0, 'z'},
         Form::Raw2,
         -1,
         false,
         std::u16string(u"a\0b\0", 4),
         6},
        {"raw with 2-byte units, safe", {'a', 0, 'b', 0, 0, 0}, Form::Raw2, -1, true, u"ab", 6},
        {"UTF-8 zero-terminated", {0x61, 0xC3, 0xA9, 0x00, 0x62}, Form::Utf8, -1, false, u"a\u00E9", 4},
        {"UTF-8 fixed", {0xE2, 0x82, 0xAC, 0x00, 0x00, 0x7A}, Form::Utf8, 5, false, u"\u20AC", 5},
        {"UTF-8 fixed cut inside a character",
         {0x61, 0xE2, 0x82},
         Form::Utf8,
         4,
         false,
         u"a\uFFFD\uFFFD",
         4,
         true},
        {"UTF-16 BE zero-terminated",
         {0x00, 0x48, 0x00, 0x69, 0x00, 0x00, 0x00, 0x41},
         Form::Utf16BE,
         -1,
         false,
         u"Hi",
         6},
        {"UTF-16 BE fixed",
         {0x00, 0x48, 0x00, 0x69, 0x00, 0x00, 0x00, 0x00},
         Form::Utf16BE,
         4,
         false,
         u"Hi",
         8},
        {"UTF-16 LE fixed cut by the packet", {0x48, 0x00, 0x69}, Form::Utf16LE, 4, false, u"H", 8, true},
        {"UTF-16 LE zero units align on the start",
         {0x41, 0x00, 0x00, 0x42},
         Form::Utf16LE,
         -1,
         false,
         u"\u0041\u4200",
         4},
        {"UTF-16 BE odd trailing byte", {0x00, 0x41, 0x00}, Form::Utf16BE, -1, false, u"A", 2},
        {"UTF-16 with one byte left", {0x41}, Form::Utf16BE, -1, false, u"", 0, true},
        {"UTF-16 safe drops FFFE, FFFF and tabs",
         {0xFF, 0xFE, 0x00, 0x41, 0xFF, 0xFF, 0x00, 0x09, 0x00, 0x00},
         Form::Utf16BE,
         -1,
         true,
         u"A",
         10},
        {"UTF-16 surrogate pair", {0xD8, 0x3D, 0xDE, 0x00}, Form::Utf16BE, 2, false, u"\U0001F600", 4},
    };
    // Raw fields with 2-byte units still turn each byte into a character; only the terminator is
    // two bytes wide. So a, 0, b, 0 gives four characters, and the safe form drops the zeros. A
    // cut UTF-8 character gives one U+FFFD for each byte left: 61 E2 82 becomes a and two of them.
    // A surrogate pair uses up two units of the length.
    for (const auto& c : cases) {
        StackDataReader reader(c.bytes);
        EXPECT_EQ(ReadForm(reader, c.form, c.length, c.safe), c.expected) << c.name;
        EXPECT_EQ(reader.Position(), c.position) << c.name;
        EXPECT_EQ(reader.IsFailed(), c.failed) << c.name;
    }
}

TEST(StackDataReader, CutFixedFieldMakesEveryLaterReadShort) {
    const Bytes bytes = Ascii("abcdefghij");
    StackDataReader reader(bytes);
    EXPECT_EQ(reader.ReadRawString(30), u"abcdefghij");
    EXPECT_EQ(reader.ReadUInt8(), 0);
    EXPECT_EQ(reader.ReadRawString(), u"");
    // 30 is beyond the 10 bytes and neither failed read moves it, so fields after a cut one cannot
    // pick up bytes that belong elsewhere.
    EXPECT_EQ(reader.Position(), 30);
}

TEST(StackDataReader, HugeFixedLengthDoesNotOverflow) {
    const Bytes bytes = Ascii("abc");
    StackDataReader reader(bytes);
    // 2147483647 units of two bytes exceed the int32 range, so the end position is held at the
    // maximum. 61 62 makes one big-endian unit, and the odd c is dropped.
    EXPECT_EQ(reader.ReadString(TextEncoding::Utf16BE, std::numeric_limits<std::int32_t>::max()), u"\u6162");
    EXPECT_EQ(reader.Position(), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(reader.ReadUInt8(), 0);
}

// Random packets through every read form, at random positions (including
// outside the packet); ASan catches any read outside the exact-size buffer.
TEST(StackDataReader, RandomBytesNeverReadOutOfBounds) {
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 3000; ++round) {
        const std::size_t size = static_cast<std::size_t>(random() % 40);
        // The heap block has exactly the packet's size, so even one byte further is outside the
        // allocation. An empty packet gets a block of one byte, but the reader is told 0.
        auto bytes = std::make_unique<std::uint8_t[]>(size == 0 ? 1 : size);
        // About a quarter of the bytes are forced to zero so that terminators turn up inside the
        // packets.
        for (std::size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<std::uint8_t>(random() % 4 == 0 ? 0 : byte(random));
        StackDataReader reader(bytes.get(), size);
        bool failed = false;
        for (int op = 0; op < 24; ++op) {
            // Ranges from -2 to 9, so negative lengths, zero and lengths beyond the bytes left can
            // all occur.
            const std::int32_t length = static_cast<std::int32_t>(random() % 12) - 2;
            const bool safe = random() % 2 == 0;
            // A text has at most one unit per byte left at the start.
            const std::int64_t left =
                std::max<std::int64_t>(0, reader.Length() - std::max(0, reader.Position()));
            // The bound was taken before the read, which moves the position. Only an upper limit
            // holds, since safe drops characters and several bytes may form one unit.
            const auto text = [&](const std::u16string& read) {
                EXPECT_LE(static_cast<std::int64_t>(read.size()), left);
            };
            switch (random() % 16) {
            case 0:
                reader.ReadUInt8();
                break;
            case 1:
                reader.ReadInt16BE();
                break;
            case 2:
                reader.ReadUInt32BE();
                break;
            case 3:
                reader.ReadUInt32LE();
                break;
            case 4:
                reader.ReadUInt64BE();
                break;
            case 5: {
                std::uint8_t buffer[8];
                const auto wanted = static_cast<std::int32_t>(random() % 9);
                const std::int32_t got = reader.Read(std::span<std::uint8_t>(buffer, wanted));
                EXPECT_TRUE(got == wanted || got == -1) << got;
                break;
            }
            case 6:
                text(reader.ReadRawString(length, 1, safe));
                break;
            case 7:
                text(reader.ReadRawString(length, 2, safe));
                break;
            case 8:
                text(reader.ReadString(TextEncoding::Utf8, length, safe));
                break;
            case 9:
                text(reader.ReadString(TextEncoding::Utf16LE, length, safe));
                break;
            case 10:
                text(reader.ReadString(TextEncoding::Utf16BE, length, safe));
                break;
            case 11:
                // -5 to 44 lies in or near a packet of at most 39 bytes; case 13 adds positions
                // from the whole 32-bit range.
                reader.Seek(static_cast<std::int32_t>(random() % 50) - 5);
                break;
            case 12:
                reader.Skip(static_cast<std::int64_t>(random() % 10) - 5);
                break;
            case 13:
                reader.Seek(static_cast<std::int32_t>(random()));
                break;
            case 14:
                reader.ReadBool();
                break;
            default:
                reader.ReadInt8();
                break;
            }
            EXPECT_TRUE(reader.IsFailed() || !failed) << "the failure mark is never lost";
            failed = reader.IsFailed();
        }
    }
}
