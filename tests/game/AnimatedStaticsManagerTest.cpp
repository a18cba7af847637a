/*
 * Drives AnimatedStaticsManager over small data files written for each test. Load writes the
 * animation records, flags their tiles as animated, builds an art table and initializes the
 * manager; the tests then call Process with chosen clock values. Process writes the current
 * frame's offset into the art entry of each graphic, and the tests read it back through Offset,
 * next to the Frame, Time and NextTime the manager keeps.
 */
#include "game/AnimatedStaticsManager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "base/animations/AnimDataLoader.h"
#include "base/data/EOFileManager.h"
#include "base/maps/StaticTiles.h"
#include "support/GameDataWriter.h"
#include "support/TestPaths.h"

namespace {

using TestSupport::GameDataWriter;

struct Record {
    std::uint16_t graphic;
    std::vector<std::int8_t> frames;
    std::uint8_t interval;
};

// animdata.mul with the records, and tile data that marks their graphics animated.
class AnimatedStaticsTest : public ::testing::Test {
protected:
    // A claimed frame count, when given, replaces the records' own, and byte 64 (not read) is 77.
    void Load(const std::vector<Record>& records, std::size_t fileSize, std::uint8_t claimedFrames = 0) {
        folder = TestSupport::ScratchDir("animdata");
        std::vector<std::uint8_t> bytes(fileSize, 0);
        tiles.assign(0x4000, StaticTiles{});
        for (const Record& r : records) {
            // Records lie at the offset the loader itself computes, so writer and reader agree on
            // the layout.
            const auto at = std::size_t(AnimDataLoader::RecordOffset(r.graphic));
            // A record that would cross the end of the file is not written, but its tile is still
            // flagged below. That gives a graphic marked as animated without a whole record.
            if (at + 68 <= bytes.size()) {
                std::memcpy(bytes.data() + at, r.frames.data(), r.frames.size());
                bytes[at + 64] = 77;
                // Zero means no claim, so the count is then the number of frames given.
                bytes[at + 65] = claimedFrames ? claimedFrames : std::uint8_t(r.frames.size());
                bytes[at + 66] = r.interval;
            }
            tiles[r.graphic].Flags = TileFlag::Animation;
        }
        GameDataWriter::WriteFile(folder / "animdata.mul", bytes);
        manager = std::make_unique<EOFileManager>(0x07000000, folder, EOFilesOverrideMap(""));
        loader = manager->get_AnimData();
        loader->Load();
        GameDataWriter::WriteFile(folder / "art.mul", {0});
        art = std::make_unique<EOFile>(folder / "art.mul");
        // Static art follows 0x4000 land entries, so graphic g sits at 0x4000 + g, as Offset reads
        // it.
        art->get_Entries().assign(0x4000 + 0x4000, EOFileIndex{});
        statics.Initialize(loader, tiles);
    }
    // The profile is global; without the reset, FieldsType would carry over into the next test.
    void TearDown() override { ProfileManager::Current.reset(); }

    std::int8_t Offset(std::uint16_t graphic) { return art->get_Entries().at(0x4000 + graphic).AnimOffset; }

    std::filesystem::path folder;
    std::vector<StaticTiles> tiles;
    std::unique_ptr<EOFileManager> manager;
    AnimDataLoader* loader = nullptr;
    std::unique_ptr<EOFile> art;
    AnimatedStaticsManager statics;
};

// With 1440 bytes, graphics 3 and 20 have whole records, while 30 and 0x3915 lie beyond the end
// and drop out although their tiles are flagged.
TEST_F(AnimatedStaticsTest, OnlyAnimatedGraphicsWithAWholeRecordTakePart) {
    // Graphic 20's record ends at byte 20 * 68 + 2 * 4 + 4 + 68 = 1440.
    Load({{3, {1}, 0}, {20, {1}, 0}, {0x3915, {1}, 0}, {30, {1}, 0}}, 1440);
    std::vector<std::uint16_t> graphics;
    for (const auto& entry : statics.get_Animations())
        graphics.push_back(entry.Index);
    EXPECT_EQ(graphics, (std::vector<std::uint16_t>{3, 20}));
    EXPECT_FALSE(statics.get_Animations()[0].IsField);
    EXPECT_TRUE(AnimatedStaticsManager::IsField(0x3915));
    EXPECT_TRUE(AnimatedStaticsManager::IsField(0x399F));
    EXPECT_FALSE(AnimatedStaticsManager::IsField(0x3965));

    // Without a loader there are no animations, and Process leaves NextTime at 0.
    AnimatedStaticsManager none;
    none.Initialize(nullptr, tiles);
    EXPECT_TRUE(none.get_Animations().empty());
    none.Process(1000, art.get());
    EXPECT_EQ(none.get_NextTime(), 0u);
}

// An entry moves on only when the clock is past its time, not at it: at 1302 graphic 2 (time 1301)
// steps, but graphic 1 (time 1302) waits until 1303. The wrap takes a step of its own: at 1404
// graphic 1's frame goes from 4 to 0 while the offset stays 8, and 5 returns at 1505.
TEST_F(AnimatedStaticsTest, FramesStepAtTheRecordsIntervalAndCycle) {
    Load({{1, {5, 6, 7, 8}, 0}, {2, {9, 10}, 3}}, 0x2000);
    struct Step {
        std::uint32_t now;
        std::int8_t offset1, offset2;
        std::uint8_t frame1;
        std::uint32_t next;
    };
    // Graphic 1 is due every 100 ms (its time is then before the clock one tick later); graphic 2
    // every 301 ms.
    const Step steps[] = {
        {1000, 5, 9, 1, 1100},  {1100, 5, 9, 1, 1100},  {1101, 6, 9, 2, 1201},  {1202, 7, 9, 3, 1301},
        {1302, 7, 10, 3, 1302}, {1303, 8, 10, 4, 1403}, {1404, 8, 10, 0, 1504}, {1505, 5, 10, 1, 1603},
    };
    for (const Step& s : steps) {
        statics.Process(s.now, art.get());
        EXPECT_EQ(Offset(1), s.offset1) << s.now;
        EXPECT_EQ(Offset(2), s.offset2) << s.now;
        EXPECT_EQ(statics.get_Animations()[0].Frame, s.frame1) << s.now;
        EXPECT_EQ(statics.get_NextTime(), s.next) << s.now;
    }
    EXPECT_EQ(statics.get_Animations()[1].Time, 1302u + 301u);
}

TEST_F(AnimatedStaticsTest, FieldsStandStillWhenTheProfileShowsThemAsTiles) {
    Load({{0x3914, {1, 2}, 50}, {3, {4, 5}, 50}}, 0x4000 * 70);
    ProfileManager::Current = std::make_shared<Profile>();
    ProfileManager::Current->FieldsType = 1;
    statics.Process(1000, art.get());
    // Entries are in graphic order, not the order passed to Load, so graphic 3 comes first. These
    // are references and show the changes made by later Process calls.
    const auto& plain = statics.get_Animations()[0];
    const auto& field = statics.get_Animations()[1];
    ASSERT_TRUE(field.IsField);
    EXPECT_EQ(field.Frame, 0);
    EXPECT_EQ(Offset(0x3914), 0);
    EXPECT_EQ(Offset(3), 4);
    // The field does not count: the longest wait is shorter than the other graphic's 5001 ms.
    EXPECT_EQ(statics.get_NextTime(), 1250u);

    ProfileManager::Current->FieldsType = 0;
    statics.Process(1251, art.get());
    EXPECT_EQ(Offset(0x3914), 1);
    EXPECT_EQ(field.Frame, 1);

    // A graphic beyond the art table keeps its frame.
    art->get_Entries().resize(0x4000 + 3);
    // Graphic 3's index is now one past the last entry. Its time of 6001 has passed, so the time
    // still moves on, but the frame does not.
    statics.Process(6002, art.get());
    EXPECT_EQ(plain.Frame, 1);
    EXPECT_EQ(plain.Time, 6002u + 5001u);
}

// The record claims 200 frames but holds 64 offsets, all 3. The byte after them is 77, so reading
// even one too far would show. Steps of 101 ms get past the 100 ms wait each time, and 300 of them
// exceed the claimed 200.
TEST_F(AnimatedStaticsTest, AFrameCountAboveTheRecordsOffsetsStaysInsideThem) {
    Load({{4, std::vector<std::int8_t>(64, 3), 0}}, 0x2000, 200);
    for (std::uint32_t now = 1000; now < 1000 + 300 * 101; now += 101) {
        statics.Process(now, art.get());
        ASSERT_EQ(Offset(4), 3) << now;
    }
}

} // namespace
