// Tests of the live loader's background writer: what it accepts is on disk once it is closed.
#include "game/AsyncWriterTasked.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "support/TestPaths.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Writer = EldmoorLive::ELMapLoader::AsyncWriterTasked;

// A file that can't be opened reads as empty, so a comparison with expected bytes fails instead of
// throwing.
Bytes ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class AsyncWriterTaskedTest : public ::testing::Test {
protected:
    // Both files start as 16 zero bytes, so any byte that is not zero later came from the writer.
    void SetUp() override {
        folder = TestSupport::ScratchDir("writer");
        for (const char* name : {"statics0.mul", "statics5.mul"})
            std::ofstream(folder / name, std::ios::binary) << std::string(16, '\0');
    }
    std::filesystem::path folder;
};

TEST_F(AsyncWriterTaskedTest, ClosingWritesEveryAcceptedEntryIntoItsStream) {
    Writer writer;
    writer.OpenStream(0, folder / "statics0.mul");
    writer.OpenStream(5, folder / "statics5.mul");
    EXPECT_TRUE(writer.Enqueue(0, 2, {1, 2, 3}));
    EXPECT_TRUE(writer.Enqueue(5, 14, {9, 9, 9, 9}));
    // Overlaps byte 3 of the first entry. Entries are applied in the order queued, so bytes 2 to 4
    // end as 1, 7, 3.
    EXPECT_TRUE(writer.Enqueue(0, 3, {7}));
    EXPECT_FALSE(writer.Enqueue(1, 0, {1})) << "map 1 has no stream";
    EXPECT_FALSE(writer.Enqueue(127, 0, {1}));
    EXPECT_FALSE(writer.Enqueue(-1, 0, {1}));
    writer.Close();

    Bytes first(16, 0);
    first[2] = 1;
    first[3] = 7;
    first[4] = 3;
    EXPECT_EQ(ReadFile(folder / "statics0.mul"), first);
    // Four bytes at position 14 run past the 16-byte file and extend it to 18.
    Bytes second(18, 0);
    std::fill(second.begin() + 14, second.end(), 9);
    EXPECT_EQ(ReadFile(folder / "statics5.mul"), second);

    // After Close, entries are refused even for a map that had a stream, and closing again does no
    // harm.
    EXPECT_FALSE(writer.Enqueue(0, 0, {1}));
    writer.Close();
}

TEST_F(AsyncWriterTaskedTest, CancellingStillWritesWhatWasQueuedAndAnIdleWriterCloses) {
    {
        // No stream and no entry: Close must return rather than wait for work.
        Writer idle;
        idle.Close();
    }
    Writer writer;
    writer.OpenStream(0, folder / "statics0.mul");
    for (std::uint8_t i = 0; i < 16; ++i)
        ASSERT_TRUE(writer.Enqueue(0, i, {static_cast<std::uint8_t>(i + 1)}));
    writer.Cancel();
    // If accepted, 0xEE would replace the 1 at byte 0 and the comparison below would fail.
    EXPECT_FALSE(writer.Enqueue(0, 0, {0xEE}));
    writer.Close();
    Bytes expected;
    for (std::uint8_t i = 0; i < 16; ++i)
        expected.push_back(static_cast<std::uint8_t>(i + 1));
    EXPECT_EQ(ReadFile(folder / "statics0.mul"), expected);
}

// The link's target is a valid file, so only the link itself can cause the refusal. A missing file
// is not created, and a map number out of range throws here, whereas Enqueue just returns false
// for it.
TEST_F(AsyncWriterTaskedTest, AStreamIsNotOpenedThroughALink) {
    Writer writer;
    std::filesystem::create_symlink(folder / "statics0.mul", folder / "link.mul");
    EXPECT_THROW(writer.OpenStream(0, folder / "link.mul"), std::filesystem::filesystem_error);
    EXPECT_THROW(writer.OpenStream(0, folder / "missing.mul"), std::filesystem::filesystem_error);
    EXPECT_THROW(writer.OpenStream(127, folder / "statics0.mul"), std::out_of_range);
}

} // namespace
