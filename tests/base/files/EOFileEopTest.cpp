/*
 * Tests the reading of .eop containers, together with the hash and the zlib call it relies on.
 * GameDataWriter builds a container in memory, WriteEop puts it in a scratch file, and FillEntries
 * walks its chain of blocks to fill two lookups. The dictionary finds an item by the hash of its
 * name; the numbered table holds at slot i the item named by the pattern formatted with i. Damage
 * is patched in at fixed places: magic at 0, first block offset at 12, item count at 24, and
 * within a block the slot count at 0 and the next offset at 4.
 */
#include "base/files/EOFileEop.h"
#include "base/io/Lookup3.h"
#include "base/io/ZLib.h"
#include "support/GameDataWriter.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <zlib.h>

namespace {

using TestSupport::GameDataWriter;
using Bytes = GameDataWriter::Bytes;

// {0:D8} is the number in decimal, padded with zeros to 8 digits. GumpName has to format the same
// way, or the items it names would not land in the numbered table.
constexpr const char* gumpPattern = "build/gumpartlegacymul/{0:D8}.tga";

std::string GumpName(int n) {
    char name[64];
    std::snprintf(name, sizeof name, "build/gumpartlegacymul/%08d.tga", n);
    return name;
}

std::filesystem::path WriteEop(const Bytes& bytes, const std::string& name = "c.eop") {
    const auto path = TestSupport::ScratchDir("eop") / name;
    GameDataWriter::WriteFile(path, bytes);
    return path;
}

// A row holds the text, the start values for c and b, then the results in the same order. The
// empty text is not mixed: b is 0xdeadbeef + initC, and c is that plus initB, modulo 2 to the
// 32nd. The 30-character text runs through two 12-byte blocks and a tail of 6.
TEST(Lookup3Test, PublishedTestVectors) {
    // The vectors printed by lookup3's own driver (hashlittle2, "c b").
    struct Case {
        std::string_view text;
        std::uint32_t initC, initB, c, b;
    };
    const Case cases[] = {
        {"", 0, 0, 0xdeadbeef, 0xdeadbeef},
        {"", 0, 0xdeadbeef, 0xbd5b7dde, 0xdeadbeef},
        {"", 0xdeadbeef, 0xdeadbeef, 0x9c093ccd, 0xbd5b7dde},
        {"Four score and seven years ago", 0, 0, 0x17770551, 0xce7226e6},
        {"Four score and seven years ago", 0, 1, 0xe3607cae, 0xbd371de4},
        {"Four score and seven years ago", 1, 0, 0xcd628161, 0x6cbea4b3},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.text) + " " + std::to_string(k.initC) + " " + std::to_string(k.initB));
        const Lookup3::Result r = Lookup3::HashLittle2(k.text.data(), k.text.size(), k.initC, k.initB);
        EXPECT_EQ(r.c, k.c);
        EXPECT_EQ(r.b, k.b);
    }
}

TEST(EOFileEopTest, CreateHashPutsBHighAndCLow) {
    // The empty name is a case apart: Lookup3 gives 0xdeadbeef for both c and b, while CreateHash
    // leaves the low half zero.
    EXPECT_EQ(EOFileEop::CreateHash(""), 0xDEADBEEF00000000ull);
    EXPECT_EQ(EOFileEop::CreateHash("Four score and seven years ago"), 0xCE7226E617770551ull);
    // 12 characters end in the final step alone, 13 mix once first: both
    // must still depend on every character.
    for (std::string name : {std::string("abcdefghijkl"), std::string("abcdefghijklm")}) {
        const std::uint64_t h = EOFileEop::CreateHash(name);
        for (std::size_t i = 0; i < name.size(); ++i) {
            std::string changed = name;
            changed[i] ^= 1;
            EXPECT_NE(EOFileEop::CreateHash(changed), h) << name << " " << i;
        }
    }
}

TEST(EOFileEopTest, ItemsAreFoundByTheirNumberedNames) {
    GameDataWriter::EopBuilder eop;
    // Two slots per block spread the four slots over two blocks, so the last two items are found
    // only by following the chain.
    eop.BlockCapacity(2);
    eop.AddStored(GumpName(0), Bytes{1, 2, 3});
    eop.AddEmptySlot();
    eop.AddZlib(GumpName(70000), Bytes(300, 0x41));
    eop.AddStored("build/other/thing.bin", Bytes{9});
    EOFileEop file(WriteEop(eop.Build()), gumpPattern, false);
    file.FillEntries();

    // 81919 is the table's least size, so number 70000 has a place although the file has four
    // slots. The empty slot adds no hash, which leaves 3.
    EXPECT_EQ(file.get_Entries().size(), 81919u);
    EXPECT_EQ(file.get_Hashes().size(), 3u);
    const EOFileIndex& first = file.GetValidRefEntry(0);
    ASSERT_EQ(first.Length, 3);
    EXPECT_EQ(first.File, nullptr);
    EXPECT_EQ(first.Compression(), CompressionType::None);
    // Offset counts from the start of the file, so it indexes View directly.
    EXPECT_EQ(file.View()[static_cast<std::size_t>(first.Offset)], 1);
    // A number without an item yields the shared empty entry itself, hence the comparison of
    // addresses.
    EXPECT_EQ(&file.GetValidRefEntry(1), &EOFile::EmptyEntry());

    // A zlib entry inflates straight out of the mapping.
    const EOFileIndex& packed = file.GetValidRefEntry(70000);
    ASSERT_EQ(packed.Compression(), CompressionType::Zlib);
    ASSERT_EQ(packed.DecompressedLength, 300);
    Bytes raw(static_cast<std::size_t>(packed.DecompressedLength));
    EXPECT_EQ(ZLib::Decompress(file.View().data() + packed.Offset, packed.Length, raw.data(),
                               static_cast<std::int32_t>(raw.size())),
              0);
    EXPECT_EQ(raw, Bytes(300, 0x41));

    // Names of another shape are looked up by hash.
    const auto other = file.get_Hashes().find(EOFileEop::CreateHash("build/other/thing.bin"));
    ASSERT_NE(other, file.get_Hashes().end());
    EXPECT_EQ(other->second.Length, 1);
}

TEST(EOFileEopTest, TableSizeFollowsTheSlotTotal) {
    struct Case {
        int slots;
        std::size_t table;
    };
    // Both sizes fit the larger of 81919 and slots + 16384: 10 slots stay at the minimum, while
    // 70000 + 16384 = 86384. Empty slots count too, though they add no hashes.
    for (const Case c : {Case{10, 81919u}, Case{70000, 86384u}}) {
        SCOPED_TRACE(c.slots);
        GameDataWriter::EopBuilder eop;
        eop.BlockCapacity(1000);
        for (int i = 0; i < c.slots; ++i)
            eop.AddEmptySlot();
        EOFileEop file(WriteEop(eop.Build()), "{0}", false);
        file.FillEntries();
        EXPECT_EQ(file.get_Entries().size(), c.table);
        EXPECT_TRUE(file.get_Hashes().empty());
    }
}

TEST(EOFileEopTest, GumpContainerReadsTheSizeHeaderExceptForBwtItems) {
    // Two slots; items at header offsets 1000 and 6000, header length 12.
    GameDataWriter::ByteWriter w;
    // The container is written by hand to fix its absolute offsets. The header takes 28 bytes, so
    // the first block starts at 28. The block begins with its slot count and next offset, 12
    // bytes, and a slot takes 34: item offset, item header length, packed length, unpacked length,
    // name hash, four zero bytes and the compression number.
    w.U32(GameDataWriter::EopMagic).U32(5).U32(0).I64(28).U32(2).I32(2);
    w.I32(2).I64(0);
    w.I64(1000).I32(12).I32(4000).I32(5000).U64(EOFileEop::CreateHash(GumpName(1))).U32(0).I16(1);
    w.I64(6000).I32(12).I32(4000).I32(5000).U64(EOFileEop::CreateHash(GumpName(2))).U32(0).I16(3);
    // The data starts after the item's own header, at 1000 + 12 = 1012, and begins with width and
    // height. Fill takes a length, so the current size is subtracted to reach an absolute
    // position.
    w.Fill(1012 - w.Size()).I32(44).I32(55);
    // The second item ends at 6012 + 4000 = 10012, so the file has to reach beyond that for the
    // item to lie inside it.
    w.Fill(10100 - w.Size());
    EOFileEop file(WriteEop(w.Get()), gumpPattern, true);
    file.FillEntries();

    const EOFileIndex& sized = file.GetValidRefEntry(1);
    // The 8 bytes of width and height are taken off the front: 1012 + 8 = 1020 and 4000 - 8 =
    // 3992. The unpacked length stays as stored.
    EXPECT_EQ(sized.Offset, 1020);
    EXPECT_EQ(sized.Length, 3992);
    EXPECT_EQ(sized.Width, 44);
    EXPECT_EQ(sized.Height, 55);
    EXPECT_EQ(sized.DecompressedLength, 5000);
    const EOFileIndex& bwt = file.GetValidRefEntry(2);
    // With compression number 3 no size is read, so the range is the stored one, from 6000 + 12
    // for 4000 bytes, and Width stays 0.
    EXPECT_EQ(bwt.Offset, 6012);
    EXPECT_EQ(bwt.Length, 4000);
    EXPECT_EQ(bwt.Width, 0);
    EXPECT_EQ(bwt.Compression(), CompressionType::ZlibBwt);
}

TEST(EOFileEopTest, SizeHeadersWrittenByTheWriterRoundTrip) {
    GameDataWriter::EopBuilder eop;
    eop.AddWithSize(GumpName(7), Bytes(16, 3), 4, 2);
    EOFileEop file(WriteEop(eop.Build()), gumpPattern, true);
    file.FillEntries();
    const EOFileIndex& e = file.GetValidRefEntry(7);
    EXPECT_EQ(e.Width, 4);
    EXPECT_EQ(e.Height, 2);
    // The writer puts 8 bytes of size in front and the reader takes them off again, so 16 bytes
    // remain and the first one is the data's 3.
    EXPECT_EQ(e.Length, 16);
    EXPECT_EQ(file.View()[static_cast<std::size_t>(e.Offset)], 3);
}

TEST(EOFileEopTest, RepeatedHashEndsTheReading) {
    GameDataWriter::EopBuilder eop;
    eop.AddStored("same", Bytes{1});
    eop.AddStored("same", Bytes{2});
    EOFileEop file(WriteEop(eop.Build()), "{0}", false);
    // A slot carries the hash and not the name, so two items with the same hash cannot be told
    // apart. The second is an error, not a replacement.
    EXPECT_THROW(file.FillEntries(), std::runtime_error);
}

// Damaged containers: each must be refused as "Bad eop file", quickly.
TEST(EOFileEopTest, DamagedContainersAreBadEopFiles) {
    GameDataWriter::EopBuilder two;
    // Two slots per block give two blocks, so the loop cases have a second block whose next offset
    // can point back.
    two.BlockCapacity(2);
    for (int i = 0; i < 4; ++i)
        two.AddStored("item" + std::to_string(i), Bytes{std::uint8_t(i)});
    const Bytes good = two.Build();
    const auto block0 = static_cast<std::size_t>(two.BlockOffset(0));
    const auto block1 = static_cast<std::size_t>(two.BlockOffset(1));

    struct Case {
        const char* what;
        std::function<void(GameDataWriter::ByteWriter&)> damage;
    };
    // Counts and offsets are read as signed, so 0xFFFFFFFF is a slot count of -1 and ~0 an offset
    // of -1. In the loop cases the chain has no end, so the reader must notice by itself that it
    // is not getting on.
    const Case cases[] = {
        {"wrong magic", [](auto& w) { w.PatchU32(0, 0x0050594E); }},
        {"block chain loops to itself", [&](auto& w) { w.PatchU64(block1 + 4, block1); }},
        {"block chain loops to the first block", [&](auto& w) { w.PatchU64(block1 + 4, block0); }},
        {"negative slot count", [&](auto& w) { w.PatchU32(block0, 0xFFFFFFFFu); }},
        {"more slots than the file holds", [&](auto& w) { w.PatchU32(block1, 1000); }},
        {"first block past the end", [&](auto& w) { w.PatchU64(12, 1u << 30); }},
        {"negative first block", [&](auto& w) { w.PatchU64(12, ~0ull); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameDataWriter::ByteWriter w;
        // The good bytes are copied into a fresh writer, so the damage of one case does not carry
        // over into the next.
        w.Raw(good);
        c.damage(w);
        EOFileEop file(WriteEop(w.Get()), "{0}", false);
        try {
            file.FillEntries();
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Bad eop file");
        }
    }
}

TEST(EOFileEopTest, OverlappingBlocksThatClaimMoreThanTheFileAreBad) {
    // Each block fits the file on its own, but the second starts inside the
    // first one's slots, so together they claim more bytes than there are.
    GameDataWriter::EopBuilder eop;
    eop.BlockCapacity(10);
    for (int i = 0; i < 10; ++i)
        eop.AddEmptySlot();
    GameDataWriter::ByteWriter w;
    w.Raw(eop.Build());
    const auto block0 = static_cast<std::size_t>(eop.BlockOffset(0));
    // The second block starts at the first one's slots and claims 9 of them: 12 + 9 * 34 = 318
    // bytes from block0 + 12 end at block0 + 330, before the first block ends at block0 + 352.
    // Together the two claim 19 slots, 646 bytes, where 340 exist, so the total has to be checked
    // across blocks.
    w.PatchU64(block0 + 4, block0 + 12);
    w.PatchU32(block0 + 12, 9);
    EOFileEop file(WriteEop(w.Get()), "{0}", false);
    try {
        file.FillEntries();
        ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Bad eop file");
    }
}

TEST(EOFileEopTest, WrongMagicAddsNothing) {
    GameDataWriter::EopBuilder eop;
    eop.AddStored("a", Bytes{1});
    GameDataWriter::ByteWriter w;
    w.Raw(eop.Build()).PatchU32(0, 0);
    EOFileEop file(WriteEop(w.Get()), "{0}", false);
    EXPECT_THROW(file.FillEntries(), std::runtime_error);
    EXPECT_TRUE(file.get_Hashes().empty());
    // Even the 81919 empty slots are absent, so the magic has to be checked before the table is
    // sized.
    EXPECT_TRUE(file.get_Entries().empty());
}

// Random damage never crashes, hangs or reads out of bounds: a container
// either loads or throws a runtime error.
TEST(EOFileEopTest, RandomAndTruncatedContainersFailCleanly) {
    GameDataWriter::EopBuilder eop;
    eop.BlockCapacity(3);
    for (int i = 0; i < 7; ++i)
        eop.AddWithSize(GumpName(i), Bytes(5, std::uint8_t(i)), i, i + 1);
    const Bytes good = eop.Build();
    const auto path = TestSupport::ScratchDir("eop") / "fuzz.eop";

    // The file object is local, so it is gone before the next attempt writes to the same path. Any
    // exception other than std::runtime_error leaves the lambda and fails the test.
    auto attempt = [&](const Bytes& bytes) {
        GameDataWriter::WriteFile(path, bytes);
        EOFileEop file(path, gumpPattern, true);
        try {
            file.FillEntries();
            EXPECT_GE(file.get_Entries().size(), 81919u);
            // A slot takes 34 bytes, so a file cannot truly hold more than size / 34 of them. The
            // bound shows that a damaged count cannot make the table, and the memory for it, grow
            // beyond that.
            EXPECT_LE(file.get_Entries().size(), 81919u + bytes.size() / 34);
        } catch (const std::runtime_error&) {
        }
    };
    // Every cut through the header and the blocks, then a few through the items.
    for (std::size_t cut = 0; cut < good.size(); cut += cut < 300 ? 1 : 37)
        attempt(Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut)));

    // The fixed seed makes a failing round repeatable.
    std::mt19937 random(1234);
    for (int round = 0; round < 150; ++round) {
        Bytes bytes = good;
        const int flips = 1 + static_cast<int>(random() % 8);
        for (int f = 0; f < flips; ++f)
            bytes[random() % bytes.size()] = static_cast<std::uint8_t>(random());
        attempt(bytes);
    }
    for (int round = 0; round < 40; ++round) {
        Bytes bytes(28 + random() % 400);
        for (auto& b : bytes)
            b = static_cast<std::uint8_t>(random());
        // Purely random bytes would nearly always stop at the magic. A valid magic and a first
        // block offset of 28 bring them as far as the reading of blocks.
        bytes[0] = 0x4D, bytes[1] = 0x59, bytes[2] = 0x50, bytes[3] = 0x00;
        bytes[12] = 28, bytes[13] = bytes[14] = bytes[15] = bytes[16] = bytes[17] = bytes[18] = bytes[19] = 0;
        attempt(bytes);
    }
}

// The numbered table against its definition: slot i holds the item whose
// hash is that of the pattern formatted with i, whatever order, gaps, digit
// counts and name lengths the container has.
TEST(EOFileEopTest, NumberedTableMatchesTheNameOfEveryNumber) {
    struct Case {
        std::string what;
        std::string pattern;
        // The names are formatted here with snprintf, so the expected result does not come from
        // the pattern code under test.
        std::function<std::string(int)> name; // the pattern's name of a number, formatted here
        std::vector<int> numbers;             // items in file order
        bool spoilCount = false;              // header item count 0: the dictionary grows as it goes
    };
    // "%0*" takes the least width as an argument, and longer numbers are not cut: with width 2, 7
    // becomes 07 and 123 stays 123.
    const auto padded = [](const std::string& prefix, int width, const std::string& suffix,
                           const char* form = "d") {
        return [=](int n) {
            char digits[40];
            std::snprintf(digits, sizeof digits, (std::string("%0*") + form).c_str(), width, n);
            return prefix + digits + suffix;
        };
    };
    std::vector<int> ordered(300);
    for (int i = 0; i < 300; ++i)
        ordered[static_cast<std::size_t>(i)] = i;
    // Leaving out i % 7 == 3 makes gaps of one. 50 to 58 go as well, and 59 is 3 modulo 7, so the
    // long gap covers ten numbers.
    std::vector<int> gapped;
    for (int i = 0; i < 300; ++i)
        if (i % 7 != 3 && (i < 50 || i > 58)) // single gaps and one longer run
            gapped.push_back(i);
    std::vector<int> shuffled = ordered;
    std::mt19937 random(9);
    std::shuffle(shuffled.begin(), shuffled.end(), random);
    std::vector<int> mixed = ordered;
    std::swap(mixed[10], mixed[200]);
    mixed.push_back(85000); // past the table

    // In the prefix cases appended below, a name is the prefix, three digits and two more
    // characters. Prefixes 7 and 19 give 12 and 24 characters, exactly full blocks, with a length
    // on either side of each. Prefixes 11 and 23 make the digits themselves cross a block edge.
    std::vector<Case> cases = {
        {"gump names in order", gumpPattern, padded("build/gumpartlegacymul/", 8, ".tga"), ordered},
        {"gaps", gumpPattern, padded("build/gumpartlegacymul/", 8, ".tga"), gapped},
        {"no order at all", gumpPattern, padded("build/gumpartlegacymul/", 8, ".tga"), shuffled, true},
        {"two swapped and one past the table", gumpPattern, padded("build/gumpartlegacymul/", 8, ".tga"),
         mixed},
        {"digit count grows", "{0}", padded("", 0, ""), ordered},
        {"hex upper", "x{0:X4}y", padded("x", 4, "y", "X"), ordered},
        {"hex lower, growing", "{0:x1}", padded("", 1, "", "x"), ordered},
        {"numbers wider than their padding", "a{0:D2}", padded("a", 2, ""), ordered},
    };
    // Names of every length across lookup3's 12-byte blocks.
    for (const int prefix : {0, 1, 6, 7, 8, 11, 12, 13, 18, 19, 20, 23, 24, 25, 30})
        cases.push_back({"prefix " + std::to_string(prefix),
                         std::string(static_cast<std::size_t>(prefix), 'p') + "{0:D3}.s",
                         padded(std::string(static_cast<std::size_t>(prefix), 'p'), 3, ".s"),
                         {0, 1, 2, 3, 5, 9, 10, 11, 40}});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameDataWriter::EopBuilder eop;
        eop.BlockCapacity(64);
        // The number is stored as the item's data, low byte first, so a table slot can be traced
        // back to its item.
        for (const int n : c.numbers)
            eop.AddStored(c.name(n), Bytes{static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8)});
        GameDataWriter::ByteWriter w;
        w.Raw(eop.Build());
        if (c.spoilCount)
            w.PatchU32(24, 0);
        EOFileEop file(WriteEop(w.Get()), c.pattern, false);
        file.FillEntries();
        // The dictionary takes all the items, including number 85000, which has no slot in the
        // table.
        ASSERT_EQ(file.get_Hashes().size(), c.numbers.size());
        const auto& table = file.get_Entries();
        ASSERT_EQ(table.size(), 81919u);
        int filled = 0;
        // Every item's number is below 400 (or past the table).
        for (std::size_t i = 400; i < table.size(); ++i)
            ASSERT_FALSE(table[i].IsValid()) << i;
        for (std::size_t i = 0; i < 400; ++i) {
            // The dictionary serves as the reference: a name it lacks must leave its slot empty,
            // and a name it has must give the same range.
            const auto it = file.get_Hashes().find(EOFileEop::CreateHash(c.name(static_cast<int>(i))));
            if (it == file.get_Hashes().end()) {
                ASSERT_FALSE(table[i].IsValid()) << i;
                continue;
            }
            ++filled;
            // The offset is what identifies the item. The byte checked below could not do it
            // alone, since 0 and 256 share their low byte.
            ASSERT_EQ(table[i].Offset, it->second.Offset) << i;
            ASSERT_EQ(table[i].Length, it->second.Length) << i;
            ASSERT_EQ(file.View()[static_cast<std::size_t>(table[i].Offset)], static_cast<std::uint8_t>(i))
                << i;
        }
        // Without this count, names that are found nowhere would match an empty table and the loop
        // would pass without checking an item.
        EXPECT_EQ(filled, static_cast<int>(std::count_if(c.numbers.begin(), c.numbers.end(),
                                                         [](int n) { return n < 81919; })));
    }
}

TEST(EOFileEopTest, APatternWithoutPlaceholderNamesOneItemEverywhere) {
    GameDataWriter::EopBuilder eop;
    eop.AddStored("build/stringdictionary/string_dictionary.bin", Bytes{7});
    eop.AddStored("other", Bytes{8});
    EOFileEop file(WriteEop(eop.Build()), "build/stringdictionary/string_dictionary.bin", false);
    file.FillEntries();
    // All numbers format to the same name here, so the one item must fill the table from the first
    // slot to the last, 81918.
    for (const std::size_t i : {0u, 1u, 5u, 81918u})
        EXPECT_EQ(file.View()[static_cast<std::size_t>(file.get_Entries()[i].Offset)], 7) << i;
}

TEST(ZLibTest, InflatesOnlyIntoABufferOfExactlyTheInflatedSize) {
    Bytes raw(1000);
    for (std::size_t i = 0; i < raw.size(); ++i)
        raw[i] = static_cast<std::uint8_t>(i * 7);
    const Bytes packed = GameDataWriter::ZlibCompress(raw);
    const auto packedLength = static_cast<std::int32_t>(packed.size());

    // The buffer is one byte larger than the data, so the call that claims 1001 bytes stays inside
    // it.
    Bytes out(1001, 0xEE);
    EXPECT_EQ(ZLib::Decompress(packed.data(), packedLength, out.data(), 1000), Z_OK);
    EXPECT_TRUE(std::equal(raw.begin(), raw.end(), out.begin()));
    // One byte too few is reported as a full buffer and not as success with the data cut off.
    EXPECT_EQ(ZLib::Decompress(packed.data(), packedLength, out.data(), 999), Z_BUF_ERROR);
    // A stream that ends before the buffer is full is damaged, not done.
    EXPECT_NE(ZLib::Decompress(packed.data(), packedLength, out.data(), 1001), Z_OK);
    // Half a stream runs out of input before its end marker, so it must not count as done even
    // though some bytes were written.
    EXPECT_NE(ZLib::Decompress(packed.data(), packedLength / 2, out.data(), 1000), Z_OK);
    const Bytes garbage{1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_NE(ZLib::Decompress(garbage.data(), 8, out.data(), 1000), Z_OK);
    // The length is signed here but unsigned in zlib, where -1 would turn into a huge size.
    EXPECT_NE(ZLib::Decompress(packed.data(), -1, out.data(), 1000), Z_OK);
}

} // namespace
