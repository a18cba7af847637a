/*
 * Checks how EOFileMul turns an index file into a table of entries, and what callers get for items
 * that are absent. Each test writes a data file and usually an index file, opens them and calls
 * FillEntries, which must come before the table is read. Items are then fetched through
 * GetValidRefEntry, which answers with one shared empty entry when there is nothing usable. The
 * last tests cover the trace messages of opening and disposing, and the failure on a missing data
 * file.
 */
#include "base/files/EOFileMul.h"
#include "support/GameDataWriter.h"
#include "support/LogCapture.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

namespace {

using TestSupport::GameDataWriter;
using Bytes = GameDataWriter::Bytes;

TEST(EOFileMulTest, IndexRecordsBecomeEntriesAndAPartialRecordIsIgnored) {
    const auto dir = TestSupport::ScratchDir("mul");
    GameDataWriter::WriteFile(dir / "art.mul", Bytes(64, 7));
    GameDataWriter::ByteWriter idx;
    idx.Raw(GameDataWriter::IndexRecord(16, 10, 0x00200010));
    // This offset lies far beyond the 64 bytes of art.mul, yet the entry is still made: filling
    // the table does not compare offsets with the data.
    idx.Raw(GameDataWriter::IndexRecord(0xFFFFFFF0u, 3, -5));
    idx.Fill(1); // 25 bytes: two records and a stray byte
    GameDataWriter::WriteFile(dir / "artidx.mul", idx.Get());

    EOFileMul file(dir / "art.mul", dir / "artidx.mul");
    file.FillEntries();
    // A record takes 12 bytes, so 25 bytes hold 25 / 12 = 2 whole records and the last byte is
    // dropped.
    ASSERT_EQ(file.get_Entries().size(), 2u);
    const EOFileIndex& first = file.get_Entries()[0];
    EXPECT_EQ(first.File, &file);
    EXPECT_EQ(first.Offset, 16);
    EXPECT_EQ(first.Length, 10);
    // The upper half of the extra value is the width and the lower half the height: 0x00200010
    // gives 0x0020 = 32 and 0x0010 = 16.
    EXPECT_EQ(first.Width, 32);
    EXPECT_EQ(first.Height, 16);
    EXPECT_EQ(first.DecompressedLength, 0);
    // The offset is unsigned in the index, widened to 64 bits.
    EXPECT_EQ(file.get_Entries()[1].Offset, 0xFFFFFFF0LL);
    // The extra value here is -5. A negative one is not split and leaves the size at 0.
    EXPECT_EQ(file.get_Entries()[1].Width, 0);
    file.Dispose();
}

// Both halves are signed 16-bit numbers: in 0x0001FFFF the lower half 0xFFFF reads as -1, and in
// 0x7FFF8000 the half 0x8000 reads as -32768. For -1 the result is 0 and 0, not -1 and -1, because
// a negative value is not split at all.
TEST(EOFileMulTest, ExtraValueSplitsIntoSignedHalves) {
    struct Case {
        std::int32_t extra;
        std::int32_t width;
        std::int32_t height;
    };
    const Case cases[] = {
        {0x00200010, 32, 16}, {0x0001FFFF, 1, -1}, {0, 0, 0}, {-1, 0, 0}, {0x7FFF8000, 32767, -32768}};
    const auto dir = TestSupport::ScratchDir("mul");
    GameDataWriter::ByteWriter idx;
    // One index holds all the cases in order, so entry i belongs to cases[i].
    for (const Case& c : cases)
        idx.Raw(GameDataWriter::IndexRecord(0, 1, c.extra));
    GameDataWriter::WriteFile(dir / "gump.mul", Bytes(4));
    GameDataWriter::WriteFile(dir / "gump.idx", idx.Get());
    EOFileMul file(dir / "gump.mul", dir / "gump.idx");
    file.FillEntries();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].extra);
        EXPECT_EQ(file.get_Entries()[i].Width, cases[i].width);
        EXPECT_EQ(file.get_Entries()[i].Height, cases[i].height);
    }
}

TEST(EOFileMulTest, GetValidRefEntryGivesTheEmptyEntryForMissingItems) {
    const auto dir = TestSupport::ScratchDir("mul");
    GameDataWriter::ByteWriter idx;
    idx.Raw(GameDataWriter::IndexRecord(0, 10, 0));           // valid
    idx.Raw(GameDataWriter::IndexRecord(0xFFFFFFFFu, 10, 0)); // missing mark
    idx.Raw(GameDataWriter::IndexRecord(5, 0, 0));            // no length
    idx.Raw(GameDataWriter::IndexRecord(5, -3, 0));           // negative length
    GameDataWriter::WriteFile(dir / "d.mul", Bytes(16));
    GameDataWriter::WriteFile(dir / "d.idx", idx.Get());
    EOFileMul file(dir / "d.mul", dir / "d.idx");
    file.FillEntries();

    // Addresses are compared, so the method must return a reference into the table and not a copy.
    EXPECT_EQ(&file.GetValidRefEntry(0), &file.get_Entries()[0]);
    // 1 to 3 are the unusable records above. -1 and 4 lie just outside the four entries and
    // 1000000 far outside, so callers need no bounds check of their own.
    for (std::int32_t index : {1, 2, 3, -1, 4, 1000000}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(&file.GetValidRefEntry(index), &EOFile::EmptyEntry());
    }
    // Callers recognise a missing item by its length of 0 and must not follow File, which is null
    // here.
    EXPECT_EQ(EOFile::EmptyEntry().Length, 0);
    EXPECT_EQ(EOFile::EmptyEntry().File, nullptr);
}

TEST(EOFileMulTest, WithoutAnIndexFileTheTableIsEmptyUntilFilledFromTheDataItself) {
    const auto dir = TestSupport::ScratchDir("mul");
    // Three items: 3 bytes, one marked missing, and 5 bytes with an extra value.
    GameDataWriter::WriteMul(dir / "x.mul", dir / "x.idx",
                             {{Bytes{1, 2, 3}}, {{}, 0, true}, {Bytes(5, 9), 0x00010002}});
    EOFileMul plain(dir / "x.mul");
    EXPECT_TRUE(plain.get_Entries().empty());
    EXPECT_EQ(&plain.GetValidRefEntry(0), &EOFile::EmptyEntry());

    // The index file read as a data file without index: it is its own table.
    EOFileMul self(dir / "x.idx");
    self.FillEntries();
    ASSERT_EQ(self.get_Entries().size(), 3u);
    // The first item fills bytes 0 to 2 and the missing one takes no space, so the third starts at
    // 3.
    EXPECT_EQ(self.GetValidRefEntry(2).Offset, 3);
    EXPECT_EQ(self.GetValidRefEntry(2).Length, 5);
    EXPECT_EQ(&self.GetValidRefEntry(1), &EOFile::EmptyEntry());
}

TEST(EOFileTest, OpenAndDisposeAreTraced) {
    TestSupport::LogCapture log;
    const auto dir = TestSupport::ScratchDir("mul");
    GameDataWriter::WriteMul(dir / "a.mul", dir / "a.idx", {{Bytes{1}}});
    {
        // The inner block makes the destructor run before the traces are read, so anything it
        // logged would be counted too.
        EOFileMul file(dir / "a.mul", dir / "a.idx");
        file.Dispose();
        file.Dispose();
    }
    const auto traces = log.Texts("Trace");
    // Two opens and two unloads: neither the second Dispose nor the destructor adds a message. The
    // data file opens first and the index is unloaded first.
    ASSERT_EQ(traces.size(), 4u);
    EXPECT_EQ(traces[0], "Loading file:\t\t" + (dir / "a.mul").string());
    EXPECT_EQ(traces[1], "Loading file:\t\t" + (dir / "a.idx").string());
    EXPECT_EQ(traces[2], "Unloaded:\t\t" + (dir / "a.idx").string());
    EXPECT_EQ(traces[3], "Unloaded:\t\t" + (dir / "a.mul").string());
}

TEST(EOFileTest, MissingDataFileFailsAsNotFound) {
    const auto dir = TestSupport::ScratchDir("mul");
    // The constructor itself opens the file, so the error comes at once and no half-open object is
    // left to dispose of.
    EXPECT_THROW(EOFile(dir / "none.mul"), std::filesystem::filesystem_error);
}

} // namespace
