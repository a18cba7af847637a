/*
 * Checks the cache that turns animation rows into atlas sprites and hit-test masks, using small
 * data files written for each test. A test first writes its files into the fixture's folder, then
 * loads the loader from them and builds the cache on top, so the order matters. Expected pixels
 * come either from decoding the same row directly through the loader or from the known shape of
 * the generated figures. Lookups, sizes, existence and pixel tests are then compared with these,
 * including body replacement, packed frames and frames that cannot be placed.
 */
#include "render/Animations.h"

#include "CacheFixture.h"
#include "base/animations/AnimationsLoader.h"
#include "base/files/VerdataLoader.h"
#include "support/AnimationDataWriter.h"
#include "support/GameDataWriter.h"
#include "support/LogCapture.h"
#include "support/SampleGameFolder.h"

#include <map>

namespace {

using TestSupport::AnimationDataWriter;
using TestSupport::GameDataWriter;
using A = AnimationDataWriter;
using Slot = EOFileManager::Slot;

constexpr std::uint16_t Person = 400;  // people layout: 35 groups of 5 rows
constexpr std::uint16_t Monster = 100; // monster layout: 22 groups

// Only entries 1 and 2 have a colour, red and green at full 5-bit strength; the figures below use
// just these two.
A::Palette Palette() {
    A::Palette palette{};
    palette[1] = GameDataWriter::Color15(31, 0, 0);
    palette[2] = GameDataWriter::Color15(0, 31, 0);
    return palette;
}

// A frame of width x height with a diagonal of drawn texels and a solid bottom row.
A::Frame Figure(std::int16_t width, std::int16_t height, std::int16_t centerX, std::int16_t centerY) {
    // -1 stands for a texel that is not drawn. In any figure wider than one and higher than one,
    // (0,0) is drawn and (1,0) is not, which the pixel tests below rely on. Drawn texels alternate
    // between colours 1 and 2, so a shifted or mirrored copy shows up in a comparison.
    std::vector<std::int32_t> image(std::size_t(width) * std::size_t(height), -1);
    for (std::int32_t y = 0; y < height; ++y)
        for (std::int32_t x = 0; x < width; ++x)
            if (x == y % width || y == height - 1)
                image[std::size_t(y * width + x)] = 1 + (x + y) % 2;
    return A::FrameFromImage(centerX, centerY, width, height, image);
}

class AnimationsTest : public CacheFixture {
protected:
    // anim.mul with blocks at (first record of the body) + 5 x group + row.
    void WriteMul(const std::map<std::int64_t, std::vector<A::Frame>>& blocks, std::int64_t records = 40000) {
        // The map's key is the absolute record number, as Record computes it. Records without a
        // block have no frames, which is how the tests get missing rows.
        A::MulBuilder mul;
        for (const auto& [record, frames] : blocks)
            mul.Block(record, A::MulBlock(Palette(), frames));
        mul.RecordCount(records);
        mul.Write(dir_ / "anim.mul", dir_ / "anim.idx");
    }
    static std::int64_t Record(std::uint16_t body, std::int32_t group, std::int32_t row) {
        // The two ranges of bodies have different first records. From there, each group takes five
        // records: group 2, row 3 lies 13 after the first.
        const std::int64_t first = body >= 400 ? A::PeopleRecord(body) : A::HighRecord(body);
        return first + 5 * group + row;
    }
    // Every test writes its files before calling this; files written later are not part of what
    // was loaded.
    AnimationsLoader& LoadAnimations() {
        AnimationsLoader& loader = Load<AnimationsLoader>(Slot::Animations);
        manager_->get_Verdata()->Load();
        return loader;
    }
    // The frames the loader decodes for a body's row, copied out of its buffer.
    std::vector<FrameInfo> Decoded(AnimationsLoader& loader, std::uint16_t body, std::int32_t group,
                                   std::int32_t row) {
        std::uint16_t hue = 0;
        AnimationFlags flags{};
        std::int32_t file = 0;
        AnimationGroupsType type{};
        // The loader picks the file and hands back the body's index entries. The file number has
        // to go on to the read below, while hue, flags and type are not needed here. Entries are
        // laid out like the records, so group 1, row 2 is entry 7.
        const auto entries = loader.GetIndices(manager_->get_Version(), body, hue, flags, file, type);
        const auto frames = loader.ReadMULAnimationFrames(file, entries[std::size_t(5 * group + row)], false);
        // Copied so that the expected frames stay valid when the cache later decodes through the
        // same loader.
        return {frames.begin(), frames.end()};
    }
};

TEST_F(AnimationsTest, ARowIsDecodedOnceIntoTheAtlasWithPixelExactMasks) {
    // The middle frame has a height of 5 but a width of 0, so it holds no pixels yet still counts
    // as a frame.
    WriteMul({{Record(Person, 0, 2),
               {Figure(4, 3, 1, -2), A::Frame{3, 4, 0, 5, {}, false}, Figure(2, 5, -1, 7)}}});
    GameDataWriter::WriteText(dir_ / "mobtypes.txt", "400 human 0\n");
    AnimationsLoader& loader = LoadAnimations();
    Animations animations(loader, Device());
    const std::vector<FrameInfo> expected = Decoded(loader, Person, 0, 2);
    ASSERT_EQ(expected.size(), 3u);

    // Preset to values the call must overwrite, so outputs left untouched would be noticed.
    std::uint16_t hue = 9;
    bool packed = true;
    const auto frames = animations.GetAnimationFrames(Person, 0, 2, hue, packed);
    EXPECT_EQ(hue, 0);
    EXPECT_FALSE(packed);
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[1].sprite.texture, nullptr) << "a frame without size stays empty";
    // An empty frame keeps its place in the row, so later frame numbers do not shift, but it gets
    // no mask.
    EXPECT_FALSE(animations.get_Picker().Has(Animations::Key(Person, 1, 0, 2, false)));
    for (const std::size_t i : {std::size_t(0), std::size_t(2)}) {
        const FrameInfo& want = expected[i];
        ASSERT_NE(frames[i].sprite.texture, nullptr) << i;
        EXPECT_EQ(frames[i].centerX, want.CenterX);
        EXPECT_EQ(frames[i].centerY, want.CenterY);
        EXPECT_EQ(PagePixels(frames[i].sprite), want.Pixels) << i;
        EXPECT_TRUE(animations.get_Picker().Has(Animations::Key(Person, std::uint16_t(i), 0, 2, false)));
        // Goes over every texel: a hit is expected exactly where the decoded pixel is not zero.
        for (std::int32_t y = 0; y < want.Height; ++y)
            for (std::int32_t x = 0; x < want.Width; ++x)
                ASSERT_EQ(animations.PixelCheck(Person, 0, 2, false, std::uint16_t(i), x, y),
                          want.Pixels[std::size_t(y * want.Width + x)] != 0)
                    << "frame " << i << " at " << x << "," << y;
    }
    // Equal data pointers show that the second call returns the stored row and did not decode it
    // again.
    EXPECT_EQ(animations.GetAnimationFrames(Person, 0, 2, hue, packed).data(), frames.data())
        << "decoded once";
    EXPECT_EQ(animations.get_Atlas().get_PagesCount(), 1u);

    EXPECT_TRUE(animations.GetAnimationFrames(Person, 0, 3, hue, packed).empty()) << "missing record";
    // Without this bound, row 5 of group 0 would land on the record of group 1, row 0.
    EXPECT_TRUE(animations.GetAnimationFrames(Person, 0, 5, hue, packed).empty()) << "rows stop at 4";
    EXPECT_TRUE(animations.GetAnimationFrames(Person, 80, 0, hue, packed).empty()) << "actions stop at 79";
    EXPECT_TRUE(animations.GetAnimationFrames(Person, 35, 0, hue, packed).empty())
        << "beyond the body's groups";
}

TEST_F(AnimationsTest, DirectionsFoldToRowsAndMissingFramesGiveTheDefaultSize) {
    std::map<std::int64_t, std::vector<A::Frame>> blocks;
    // Width, centre x and centre y all depend on the row (row 3 is 13 wide with centre 3, 6), so
    // the reported size tells which row was read.
    for (std::int32_t row = 0; row < 5; ++row)
        blocks[Record(Person, 1, row)] = {
            Figure(std::int16_t(10 + row), 3, std::int16_t(row), std::int16_t(2 * row)), Figure(2, 2, 0, 0)};
    WriteMul(blocks);
    GameDataWriter::WriteText(dir_ / "mobtypes.txt", "400 human 0\n");
    Animations animations(LoadAnimations(), Device());

    // Eight directions share five rows: 0 to 3 map to 3 - d and 4 to 7 to d - 3. So 2 and 4 share
    // row 1, while 3 and 7 have a row to themselves. The high bit is ignored: 0x83 counts as 3.
    const std::pair<std::uint8_t, std::int32_t> rows[] = {{0, 3}, {1, 2}, {2, 1}, {3, 0},    {4, 1},
                                                          {5, 2}, {6, 3}, {7, 4}, {0x83, 0}, {0x86, 3}};
    for (const auto& [direction, row] : rows) {
        EXPECT_EQ(Animations::DirectionToRow(direction), row) << int(direction);
        std::int32_t cx = -1, cy = -1, w = -1, h = -1;
        animations.GetAnimationDimensions(0, Person, direction, 1, false, Animations::NoFrameOverride, cx, cy,
                                          w, h);
        EXPECT_EQ(w, 10 + row) << int(direction);
        EXPECT_EQ(h, 3);
        EXPECT_EQ(cx, row);
        EXPECT_EQ(cy, 2 * row);
    }
    EXPECT_EQ(Animations::DirectionToRow(9), 9) << "above 7 the direction is the row";

    std::int32_t cx = -1, cy = -1, w = -1, h = -1;
    // Direction 9 becomes row 9, which does not exist, so the default size is reported: nothing
    // but a height of 60.
    animations.GetAnimationDimensions(0, Person, 9, 1, false, Animations::NoFrameOverride, cx, cy, w, h);
    EXPECT_EQ((std::array{cx, cy, w, h}), (std::array{0, 0, 0, 60}));
    // Row 0 has two frames, so index 5 finds none, and the mounted default is 100 high instead of
    // 60.
    animations.GetAnimationDimensions(5, Person, 3, 1, true, Animations::NoFrameOverride, cx, cy, w, h);
    EXPECT_EQ((std::array{cx, cy, w, h}), (std::array{0, 0, 0, 100})) << "no frame 5; mounted";
    // Frame 1 is the 2 x 2 figure, so its real size is used although index 5 is still out of
    // range.
    animations.GetAnimationDimensions(5, Person, 3, 1, true, 1, cx, cy, w, h);
    EXPECT_EQ((std::array{cx, cy, w, h}), (std::array{0, 0, 2, 2})) << "the override wins over the index";
}

TEST_F(AnimationsTest, BodyAndCorpseTablesStandInForBodiesOfTheFirstFile) {
    WriteMul({{Record(Person, 0, 0), {Figure(3, 3, 0, 0)}}});
    GameDataWriter::WriteText(dir_ / "mobtypes.txt", "400 human 0\n");
    // 401 is drawn as 400 with hue 33. 403 and 404 point at each other, so following the table has
    // to stop by itself.
    GameDataWriter::WriteText(dir_ / "Body.def", "401 {400} 33\n403 {404} 1\n404 {403} 2\n");
    // Applies only when a corpse is asked for; a living 402 has no replacement and no frames of
    // its own.
    GameDataWriter::WriteText(dir_ / "Corpse.def", "402 {400} 44\n");
    Animations animations(LoadAnimations(), Device());
    std::uint16_t hue = 0;
    bool packed = false;
    const auto own = animations.GetAnimationFrames(Person, 0, 0, hue, packed);
    ASSERT_EQ(own.size(), 1u);
    const auto replaced = animations.GetAnimationFrames(401, 0, 0, hue, packed);
    EXPECT_EQ(replaced.data(), own.data()) << "body 400's frames";
    EXPECT_EQ(hue, 33);
    EXPECT_TRUE(animations.GetAnimationFrames(402, 0, 0, hue, packed).empty()) << "not a corpse";
    // The last argument asks for the corpse, the one before it is the restriction to people and
    // equipment.
    EXPECT_EQ(animations.GetAnimationFrames(402, 0, 0, hue, packed, false, true).data(), own.data());
    EXPECT_EQ(hue, 44);
    EXPECT_TRUE(animations.GetAnimationFrames(403, 0, 0, hue, packed).empty()) << "a cycle ends";

    const struct {
        std::uint16_t body;
        bool corpse;
        std::uint16_t converted;
    } conversions[] = {{401, false, 400}, {402, true, 400}, {402, false, 402}, {400, false, 400}};
    for (const auto& c : conversions) {
        // The conversion changes its argument in place, so each case works on a copy.
        std::uint16_t body = c.body;
        animations.ConvertBodyIfNeeded(body, c.corpse);
        EXPECT_EQ(body, c.converted) << c.body << (c.corpse ? " as a corpse" : "");
    }
    // The figure has (0,0) drawn and (1,0) empty, so the pair shows that the mask is really
    // consulted.
    EXPECT_TRUE(animations.PixelCheck(401, 0, 0, false, 0, 0, 0)) << "tested on body 400's mask";
    EXPECT_FALSE(animations.PixelCheck(401, 0, 0, false, 0, 1, 0));
}

TEST_F(AnimationsTest, RestrictingKeepsPeopleAndEquipmentAndExistenceNeedsAFirstFrame) {
    // The person's group 2 opens with a frame without size followed by a drawn one, to tell "has
    // frames" from "has a first frame".
    WriteMul({{Record(Monster, 0, 0), {Figure(3, 3, 0, 0)}},
              {Record(Person, 0, 0), {Figure(3, 3, 0, 0)}},
              {Record(Person, 2, 0), {A::Frame{0, 0, 0, 0, {}, false}, Figure(3, 3, 0, 0)}}});
    GameDataWriter::WriteText(dir_ / "mobtypes.txt", "100 monster 0\n400 human 0\n");
    Animations animations(LoadAnimations(), Device());
    std::uint16_t hue = 0;
    bool packed = false;
    EXPECT_EQ(animations.GetAnimationFrames(Monster, 0, 0, hue, packed).size(), 1u);
    // The monster's row was already decoded by the line above, so the restriction must also hold
    // for stored rows.
    EXPECT_TRUE(animations.GetAnimationFrames(Monster, 0, 0, hue, packed, true).empty());
    EXPECT_EQ(animations.GetAnimationFrames(Person, 0, 0, hue, packed, true).size(), 1u);

    const struct {
        std::uint16_t body;
        std::uint8_t action;
        bool restricting;
        // Person action 2 has a drawn second frame but counts as missing because its first is
        // empty. Action 80 is past the last one, 79, and body 3000 lies beyond the table.
        bool exists;
    } cases[] = {{Monster, 0, false, true}, {Monster, 0, true, false}, {Monster, 1, false, false},
                 {Person, 0, true, true},   {Person, 2, false, false}, {Person, 80, false, false},
                 {3000, 0, false, false}};
    for (const auto& c : cases)
        EXPECT_EQ(animations.AnimationExists(c.body, c.action, c.restricting), c.exists)
            << c.body << " action " << int(c.action) << (c.restricting ? " restricting" : "");
    EXPECT_EQ(animations.get_BodyCount(), Animations::InitialBodies)
        << "asking about 3000 does not grow the table";
    // Asking for frames, unlike asking whether they exist, grows the table just far enough: index
    // 3000 needs 3001 entries.
    animations.GetAnimationFrames(3000, 0, 0, hue, packed);
    EXPECT_EQ(animations.get_BodyCount(), 3001u);
}

TEST_F(AnimationsTest, PackedBodiesReadPackedFramesUnderKeysOfTheirOwn) {
    GameDataWriter::WriteFile(dir_ / "MainMisc.eop", {0});
    std::vector<A::EopFrame> frames;
    // One frame for each of the five directions, with ids counted from 1. The width is 2 + id, so
    // it tells which frame was picked: direction 2 takes id 3, which is 5 wide.
    for (std::uint16_t id = 1; id <= 5; ++id)
        frames.push_back({id, 0, Figure(std::int16_t(2 + id), 3, 0, 0)});
    GameDataWriter::EopBuilder eop;
    eop.AddStored(A::EopFrameName(700, 0), A::EopEntry(Palette(), frames));
    eop.Write(dir_ / "AnimationFrame1.eop");
    GameDataWriter::WriteText(dir_ / "mobtypes.txt", "700 monster 10000\n");
    Animations animations(LoadAnimations(), Device());
    std::uint16_t hue = 0;
    bool packed = false;
    const auto row = animations.GetAnimationFrames(700, 0, 2, hue, packed);
    EXPECT_TRUE(packed);
    ASSERT_EQ(row.size(), 1u) << "one frame per direction";
    EXPECT_EQ(row[0].sprite.uv.width, 5) << "frame id 3 is direction 2's";
    // The frame index is 0 because the row holds a single frame, although its id in the file is 3.
    // Only the key with the packed flag gets a mask.
    EXPECT_TRUE(animations.get_Picker().Has(Animations::Key(700, 0, 0, 2, true)));
    EXPECT_FALSE(animations.get_Picker().Has(Animations::Key(700, 0, 0, 2, false)));
    EXPECT_TRUE(animations.PixelCheck(700, 0, 2, true, 0, 0, 0));
    EXPECT_FALSE(animations.PixelCheck(700, 0, 2, false, 0, 0, 0)) << "the packed flag is part of the key";
    EXPECT_FALSE(animations.PixelCheck(700, 0, 2, true, 0, 1, 0)) << "not drawn";
    EXPECT_TRUE(animations.GetAnimationFrames(700, 1, 0, hue, packed).empty()) << "no such group";
    EXPECT_TRUE(animations.AnimationExists(700, 0));
}

TEST_F(AnimationsTest, TheSampleFiguresWalkInEveryRowPixelExact) {
    using S = TestSupport::SampleGameFolder;
    S::Write(dir_);
    AnimationsLoader& loader = LoadAnimations();
    Animations animations(loader, Device());
    for (const std::uint16_t body : {S::WalkingBody, S::EquipmentAnimation}) {
        for (std::uint8_t row = 0; row < 5; ++row) {
            // Decoded straight from the loader before the cache is asked, so the comparison does
            // not depend on the cache's own result.
            const std::vector<FrameInfo> expected = Decoded(loader, body, 0, row);
            std::uint16_t hue = 0;
            bool packed = false;
            // Asked for with the restriction on, so both bodies also have to pass as people or
            // equipment.
            const auto frames = animations.GetAnimationFrames(body, 0, row, hue, packed, true);
            ASSERT_EQ(frames.size(), std::size_t(S::WalkFrames)) << body << " row " << int(row);
            for (std::size_t i = 0; i < frames.size(); ++i) {
                ASSERT_NE(frames[i].sprite.texture, nullptr);
                EXPECT_EQ(PagePixels(frames[i].sprite), expected[i].Pixels) << body << " row " << int(row);
                EXPECT_EQ(frames[i].centerX, expected[i].CenterX);
            }
        }
        EXPECT_TRUE(animations.AnimationExists(body, 0, true));
    }
    // Every row of both bodies fits on a single page.
    EXPECT_EQ(animations.get_Atlas().get_PagesCount(), 1u);
}

TEST_F(AnimationsTest, AFrameWiderThanAPageIsRefusedAndCannotBeHit) {
    // One texel narrower than the page and still expected to be refused, so the usable width is
    // smaller than PageSize - 1.
    const std::int16_t wide = Animations::PageSize - 1;
    WriteMul({{Record(Person, 0, 0),
               {A::FrameFromImage(0, 0, wide, 1, std::vector<std::int32_t>(std::size_t(wide), 1)),
                Figure(2, 2, 0, 0)}}});
    Animations animations(LoadAnimations(), Device());
    // Capturing starts after loading, so the single error counted at the end belongs to the frame
    // lookup.
    TestSupport::LogCapture log;
    std::uint16_t hue = 0;
    bool packed = false;
    const auto frames = animations.GetAnimationFrames(Person, 0, 0, hue, packed);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].sprite.texture, nullptr);
    // A frame that got no sprite must not be hit, or the pointer would find something that is not
    // drawn.
    EXPECT_FALSE(animations.PixelCheck(Person, 0, 0, false, 0, 0, 0));
    // The refusal concerns one frame only; the next one of the same row is still placed.
    EXPECT_NE(frames[1].sprite.texture, nullptr);
    EXPECT_EQ(log.Texts("Error").size(), 1u);
}

TEST_F(AnimationsTest, FrameKeysPackBodyFrameActionRowAndThePackedFlag) {
    // From the lowest bit up: 16 bits body, 16 frame, 8 action, 8 row, then the packed flag at bit
    // 48. The second case fills every field to its maximum to show that none spills into its
    // neighbour.
    EXPECT_EQ(Animations::Key(0x1234, 0x5678, 0x9A, 0x04, false), 0x0000'049A'5678'1234ull);
    EXPECT_EQ(Animations::Key(0xFFFF, 0xFFFF, 0xFF, 0xFF, true), 0x0001'FFFF'FFFF'FFFFull);
}

} // namespace
