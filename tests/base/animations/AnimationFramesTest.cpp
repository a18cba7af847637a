/*
 * Builds small animation files byte by byte, reads them back through AnimationsLoader and compares
 * pixels, centres and log lines. The sprite tests pass one frame straight to ReadSpriteData; the
 * fixture's tests write files into a scratch folder, load them with a manager and read frames
 * through an entry that says where the block lies. The files therefore have to be written before
 * the loader is loaded. A frame's centre x often serves as its tag, so a wrong frame or a wrong
 * order shows up as a wrong number.
 */
#include "base/animations/AnimationsLoader.h"
#include "base/art/ExpandColor15.h"
#include "base/data/EOFileManager.h"
#include "base/files/VerdataLoader.h"
#include "support/AnimationDataWriter.h"
#include "support/GameDataWriter.h"
#include "support/LogCapture.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

using TestSupport::AnimationDataWriter;
using TestSupport::GameDataWriter;
using TestSupport::LogCapture;
using A = AnimationDataWriter;
using Bytes = GameDataWriter::Bytes;

constexpr std::uint16_t Red = GameDataWriter::Color15(31, 0, 0);
constexpr std::uint32_t Opaque = 0xFF000000u;

// Entries 1 and 2 are the visible inks; the rest stay zero. Entry 0 has a colour value of zero
// too, so only its alpha tells whether it was drawn.
A::Palette TestPalette() {
    A::Palette palette{};
    palette[0] = 0; // black: opaque in MUL blocks, transparent in packed ones
    palette[1] = Red;
    palette[2] = GameDataWriter::Color15(0, 31, 0);
    return palette;
}

// A frame whose centre x names it, so that tests can tell frames apart.
A::Frame Tagged(std::int16_t tag) {
    // The frame is 2 wide and 1 high. Its run starts at x = -tag, which the centre shifts back to
    // column 0, so the two texels fit whatever the tag is.
    return {tag, 0, 2, 1, {{-tag, -1, {1, 2}}}, false};
}

// A run header packs x into the top ten bits, y into the next ten and the length into the low
// twelve. Both positions are signed and relative to the centre, which is what the cases probe.
TEST(AnimationSpriteTest, RunHeadersPlacePixelsFromTheCentre) {
    struct Case {
        const char* name;
        std::uint32_t header;
        std::int16_t centerX, centerY;
        std::size_t texel;
    };
    // 4 x 3 frame: texel = (y + centerY + 3) * 4 + x + centerX.
    const Case cases[] = {
        {"x field 0x3FF is -1", 0x3FFu << 22 | (0x3FEu << 12) | 1, 2, 0, 5},
        {"positive fields", 1u << 22 | 0u << 12 | 1, 0, -2, 5},
        {"most negative y", 0u << 22 | (0x200u << 12) | 1, 0, 511, 4 * 2},
    };
    for (const Case& c : cases) {
        GameDataWriter::ByteWriter out;
        // Centre, width and height, then one run of a single texel with palette index 1, then the
        // word that ends the runs.
        out.I16(c.centerX).I16(c.centerY).I16(4).I16(3).U32(c.header).U8(1).U32(0x7FFF7FFF);
        FrameInfo frame;
        A::Palette palette = TestPalette();
        ASSERT_TRUE(AnimationsLoader::ReadSpriteData(out.Get(), palette, 256, frame, false)) << c.name;
        ASSERT_EQ(frame.Pixels.size(), 12u);
        // Checking all twelve texels also proves that nothing besides the run was touched.
        for (std::size_t i = 0; i < 12; ++i)
            EXPECT_EQ(frame.Pixels[i], i == c.texel ? (ExpandColor15(Red) | Opaque) : 0u)
                << c.name << " " << i;
    }
}

TEST(AnimationSpriteTest, BadFramesAreLeftWithoutSize) {
    struct Case {
        const char* name;
        A::Frame frame;
        std::int32_t paletteLength;
    };
    // Index 9 does not exist in a palette of 4. In the 2 x 2 image, the second case starts at
    // texel 3 and its second texel would be number 4, one too many; the third starts at texel -1.
    // The last asks for over a billion texels with no data behind it.
    const Case cases[] = {
        {"palette index past the palette", {0, 0, 2, 2, {{0, -2, {1, 9}}}, false}, 4},
        {"run past the image", {0, 0, 2, 2, {{1, -1, {1, 1}}}, false}, 256},
        {"run before the image", {0, 0, 2, 2, {{-1, -2, {1}}}, false}, 256},
        {"huge frame", {0, 0, 32767, 32767, {}, false}, 256},
    };
    for (const Case& c : cases) {
        FrameInfo frame;
        EXPECT_FALSE(AnimationsLoader::ReadSpriteData(A::FrameBytes(c.frame), TestPalette(), c.paletteLength,
                                                      frame, false))
            << c.name;
        // A refused frame must not keep a half-decoded image: callers can tell it by its missing
        // size, and the pixels are gone as well.
        EXPECT_FALSE(frame.HasSize()) << c.name;
        EXPECT_TRUE(frame.Pixels.empty()) << c.name;
    }
}

TEST(AnimationSpriteTest, AFrameWithoutWidthHasNoPixels) {
    FrameInfo frame;
    // The frame starts with old pixels, to show that reading an empty image clears them.
    frame.Pixels.assign(50, 7);
    // A width of zero is not damage: the call succeeds and keeps the centre and the height from
    // the header.
    EXPECT_TRUE(AnimationsLoader::ReadSpriteData(A::FrameBytes({3, 4, 0, 9, {}, false}), TestPalette(), 256,
                                                 frame, false));
    EXPECT_EQ(frame.CenterX, 3);
    EXPECT_EQ(frame.Height, 9);
    EXPECT_FALSE(frame.HasSize());
    EXPECT_TRUE(frame.Pixels.empty());
    // Data that ends inside the header reads as zeros.
    EXPECT_TRUE(AnimationsLoader::ReadSpriteData(Bytes{1, 0, 2}, TestPalette(), 256, frame, false));
    // The first two bytes give the centre x of 1. The width lies past the three bytes and so is 0,
    // which makes this an empty image too.
    EXPECT_EQ(frame.CenterX, 1);
    EXPECT_EQ(frame.Width, 0);
}

// Holds one manager at a time. Tests that go through several cases dispose it and reset the
// pointer after each, so TearDown finds null and does not dispose it a second time.
class AnimationFramesTest : public ::testing::Test {
protected:
    void SetUp() override { dir_ = TestSupport::ScratchDir("frames"); }
    void TearDown() override {
        if (manager_)
            manager_->Dispose();
    }
    // Opens the folder as it is at this moment. The loader returned belongs to manager_ and goes
    // away with it.
    AnimationsLoader& Load(std::int32_t version = 0x07000000) {
        manager_ = std::make_unique<EOFileManager>(version, dir_, EOFilesOverrideMap(""));
        auto& loader = *manager_->get_Animations();
        loader.Load();
        manager_->get_Verdata()->Load();
        return loader;
    }
    // One MUL block at record 0 of anim.mul; its entry.
    AnimationDirection WriteMul(const Bytes& block) {
        // Only writes the files; the test calls Load afterwards, unlike with WriteEop, which loads
        // by itself.
        A::MulBuilder mul;
        mul.Block(0, block);
        mul.Write(dir_ / "anim.mul", dir_ / "anim.idx");
        return {0, static_cast<std::uint32_t>(block.size()), 0, 0, false};
    }
    // One packed entry in AnimationFrame1.eop for body 700 group 0; its entry from GetIndices.
    AnimationDirection WriteEop(const Bytes& entry, bool zlib = false, const char* mobType = "monster") {
        GameDataWriter::WriteFile(dir_ / "MainMisc.eop", {0});
        GameDataWriter::EopBuilder eop;
        if (zlib)
            eop.AddZlib(A::EopFrameName(700, 0), entry);
        else
            eop.AddStored(A::EopFrameName(700, 0), entry);
        eop.Write(dir_ / "AnimationFrame1.eop");
        // The body's type decides how packed frames are shared out among the directions, so the
        // tests can choose it.
        GameDataWriter::WriteText(dir_ / "mobtypes.txt", std::string("700 ") + mobType + " 10000\n");
        AnimationsLoader& loader = Load();
        std::uint16_t hue = 0;
        AnimationFlags flags{};
        std::int32_t fileIndex = -1;
        // GetIndices also fills type_, which the tests hand on to ReadEOPAnimationFrames; WriteEop
        // must therefore run first. The entries are ordered by group, so the first belongs to
        // group 0.
        const auto entries = loader.GetIndices(0x07000000, 700, hue, flags, fileIndex, type_);
        EXPECT_EQ(entries.size(), 80u);
        return entries.empty() ? AnimationDirection{} : entries[0];
    }
    AnimationsLoader& Loader() { return *manager_->get_Animations(); }
    // Turns frames into their centre x, with -1 for a frame without size, so a whole result can be
    // compared with a short list.
    std::vector<std::int32_t> Tags(std::span<FrameInfo> frames) {
        std::vector<std::int32_t> tags;
        for (const FrameInfo& f : frames)
            tags.push_back(f.HasSize() ? f.CenterX : -1);
        return tags;
    }

    std::filesystem::path dir_;
    std::unique_ptr<EOFileManager> manager_;
    AnimationGroupsType type_ = AnimationGroupsType::Unknown;
};

// The run covers two of the three texels. The first uses palette entry 0 and comes out as opaque
// black, while the third is never drawn and stays 0, fully transparent.
TEST_F(AnimationFramesTest, MulFramesKeepPaletteZeroOpaque) {
    const A::Frame frame{0, 0, 3, 1, {{0, -1, {0, 1}}}, false};
    const AnimationDirection entry = WriteMul(A::MulBlock(TestPalette(), {frame, Tagged(7)}));
    AnimationsLoader& loader = Load();
    const auto frames = loader.ReadMULAnimationFrames(0, entry, false);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].Num, 0);
    EXPECT_EQ(frames[1].Num, 1);
    EXPECT_EQ(frames[0].Pixels, (std::vector<std::uint32_t>{Opaque, ExpandColor15(Red) | Opaque, 0}));
    EXPECT_EQ(frames[1].CenterX, 7);
}

TEST_F(AnimationFramesTest, EntriesThatNameNoBlockGiveNothing) {
    const AnimationDirection entry = WriteMul(A::MulBlock(TestPalette(), {Tagged(1)}));
    LogCapture log;
    AnimationsLoader& loader = Load();
    // The entries fail by a position of all ones, a size of zero, a size of all ones, and a block
    // that would end one byte past the file.
    const AnimationDirection none[] = {
        {0xFFFFFFFF, 10, 0, 0, false},
        {0, 0, 0, 0, false},
        {0, 0xFFFFFFFF, 0, 0, false},
        {1, entry.Size, 0, 0, false}, // one byte past the end of anim.mul
    };
    for (const AnimationDirection& e : none)
        EXPECT_TRUE(loader.ReadMULAnimationFrames(0, e, false).empty());
    // An entry that is good for file 0 gives nothing with a file index out of range, with a slot
    // that has no file, or when it is said to lie in a verdata.mul that is absent.
    EXPECT_TRUE(loader.ReadMULAnimationFrames(10, entry, false).empty());
    EXPECT_TRUE(loader.ReadMULAnimationFrames(1, entry, false).empty()); // empty slot
    EXPECT_TRUE(loader.ReadMULAnimationFrames(0, entry, true).empty());  // no verdata.mul
    // Having no block is normal and stays silent; a warning is kept for blocks that exist but are
    // damaged.
    EXPECT_TRUE(log.Texts("Warning").empty());
    EXPECT_EQ(loader.ReadMULAnimationFrames(0, entry, false).size(), 1u);
}

TEST_F(AnimationFramesTest, DamagedMulBlocksGiveEmptyFramesAndOneWarning) {
    // The block begins with 512 bytes of palette, then a four-byte frame count, then a four-byte
    // offset for each frame from byte 516 on. The damage below is aimed at these places.
    const Bytes good = A::MulBlock(TestPalette(), {Tagged(1), Tagged(2), Tagged(3)});
    struct Case {
        const char* name;
        Bytes block;
        std::vector<std::int32_t> tags; // empty: no frames at all
    };
    Bytes negative = good;
    // This is the top byte of the little-endian count, so setting its high bit makes the count
    // negative.
    negative[512 + 3] = 0x80;
    Bytes tooMany = good;
    // 200 frames would need 800 bytes of offsets, which the block does not have.
    tooMany[512] = 200;
    Bytes offsetPast = good;
    offsetPast[516 + 4 + 1] = 0x70; // frame 1 points far past the block
    Bytes runPast = good;
    // Counted from the end: four bytes of end mark, two texels, four bytes of run header. The byte
    // hit is the header's lowest, so the length goes from 2 to 127.
    runPast[good.size() - 4 - 2 - 4] = 0x7F; // frame 2's run grows far past its 2 texels
    const Case cases[] = {
        {"no palette", Bytes(300, 1), {}},           {"negative count", negative, {}},
        {"count past the block", tooMany, {}},       {"frame offset past the block", offsetPast, {1, -1, 3}},
        {"run past the image", runPast, {1, 2, -1}},
    };
    for (const Case& c : cases) {
        const AnimationDirection entry = WriteMul(c.block);
        LogCapture log;
        AnimationsLoader& loader = Load();
        const auto frames = loader.ReadMULAnimationFrames(0, entry, false);
        // Damage to the palette or the count loses the whole block. Damage to one frame costs that
        // frame alone: it stays in the list without size, so the numbers of its neighbours do not
        // shift.
        EXPECT_EQ(Tags(frames), c.tags) << c.name;
        EXPECT_EQ(log.Texts("Warning").size(), 1u) << c.name;
        // The manager must let go of anim.mul before the next case writes it again.
        manager_->Dispose();
        manager_.reset();
    }
}

TEST_F(AnimationFramesTest, VerdataBlocksDecodeFromVerdata) {
    const Bytes block = A::MulBlock(TestPalette(), {Tagged(4), Tagged(5)});
    GameDataWriter::WriteFile(dir_ / "verdata.mul",
                              GameDataWriter::Verdata({{.fileId = 6, .blockId = 0, .data = block}}));
    // Body 0 starts at record 0 in the high layout, which the patch replaces.
    A::MulBuilder mul;
    mul.Block(0, A::MulBlock(TestPalette(), {Tagged(1)})).RecordCount(110);
    mul.Write(dir_ / "anim.mul", dir_ / "anim.idx");
    AnimationsLoader& loader = Load();
    std::uint16_t hue = 0;
    AnimationFlags flags{};
    std::int32_t fileIndex = -1;
    AnimationGroupsType type{};
    const auto entries = loader.GetIndices(0x07000000, 0, hue, flags, fileIndex, type);
    ASSERT_EQ(entries.size(), 110u);
    ASSERT_TRUE(entries[0].FromVerdata);
    // The same entry is read twice. Its position and size refer to verdata.mul, so the flag has to
    // travel with it; looked up in anim.mul they lead to no frames.
    EXPECT_EQ(Tags(loader.ReadMULAnimationFrames(fileIndex, entries[0], entries[0].FromVerdata)),
              (std::vector<std::int32_t>{4, 5}));
    EXPECT_EQ(Tags(loader.ReadMULAnimationFrames(fileIndex, entries[0], false)),
              (std::vector<std::int32_t>{}));
}

TEST_F(AnimationFramesTest, PackedFramesFillGapsAndMakePaletteZeroTransparent) {
    std::vector<A::EopFrame> frames = {
        {1, 0, {0, 0, 3, 1, {{0, -1, {0, 1, 2}}}, false}}, {2, 0, Tagged(2)}, {4, 0, Tagged(4)}};
    const AnimationDirection entry = WriteEop(A::EopEntry(TestPalette(), frames));
    AnimationsLoader& loader = Load();
    // Ids 1, 2, 4: a gap entry for id 3 makes four, one frame per direction.
    const auto first = loader.ReadEOPAnimationFrames(700, 0, 0, type_, 0, entry);
    ASSERT_EQ(first.size(), 1u);
    // The same palette index 0 that is opaque black in a MUL block leaves its texel at 0 here.
    EXPECT_EQ(first[0].Pixels,
              (std::vector<std::uint32_t>{0, ExpandColor15(Red) | Opaque,
                                          ExpandColor15(GameDataWriter::Color15(0, 31, 0)) | Opaque}));
    EXPECT_EQ(Tags(loader.ReadEOPAnimationFrames(700, 0, 1, type_, 0, entry)), std::vector<std::int32_t>{2});
    // Direction 2 falls on the missing id 3 and gets a frame without size. Without that filler, id
    // 4 would slide into direction 2.
    const auto gap = loader.ReadEOPAnimationFrames(700, 0, 2, type_, 0, entry);
    ASSERT_EQ(gap.size(), 1u);
    EXPECT_FALSE(gap[0].HasSize());
    EXPECT_EQ(Tags(loader.ReadEOPAnimationFrames(700, 0, 3, type_, 0, entry)), std::vector<std::int32_t>{4});
    // A fifth frame does not exist, yet the direction still gets its one frame, only empty.
    EXPECT_EQ(Tags(loader.ReadEOPAnimationFrames(700, 0, 4, type_, 0, entry)), std::vector<std::int32_t>{-1});
}

TEST_F(AnimationFramesTest, FramesPerDirection) {
    struct Case {
        const char* name;
        std::int32_t headers;
        const char* mobType;
        bool zlib;
        std::uint8_t direction;
        std::vector<std::int32_t> tags;
    };
    // Direction d starts after d times the frames per direction. With 50 headers there are 10
    // each, so direction 2 begins at id 21. Equipment has 10 even when there are only 25 headers,
    // which leaves its direction 2 five frames short; a monster with 25 has 5 each and begins at
    // id 11.
    const Case cases[] = {
        {"50 headers, direction 2", 50, "monster", false, 2, {21, 22, 23, 24, 25, 26, 27, 28, 29, 30}},
        {"compressed", 50, "monster", true, 4, {41, 42, 43, 44, 45, 46, 47, 48, 49, 50}},
        {"equipment keeps 10", 25, "equipment", false, 2, {21, 22, 23, 24, 25, -1, -1, -1, -1, -1}},
        {"others divide by five", 25, "monster", false, 2, {11, 12, 13, 14, 15}},
        {"two frames give none", 2, "monster", false, 0, {}},
    };
    for (const Case& c : cases) {
        std::vector<A::EopFrame> frames;
        for (std::int32_t id = 1; id <= c.headers; ++id)
            frames.push_back({static_cast<std::uint16_t>(id), 0, Tagged(static_cast<std::int16_t>(id))});
        const AnimationDirection entry = WriteEop(A::EopEntry(TestPalette(), frames), c.zlib, c.mobType);
        const auto result = Loader().ReadEOPAnimationFrames(700, 0, c.direction, type_, 0, entry);
        EXPECT_EQ(Tags(result), c.tags) << c.name;
        // A frame with an image carries its place within the direction, not within the entry; an
        // empty one keeps number 0.
        for (std::size_t i = 0; i < result.size(); ++i)
            EXPECT_EQ(result[i].Num, static_cast<std::int32_t>(result[i].HasSize() ? i : 0)) << c.name;
        manager_->Dispose();
        manager_.reset();
    }
}

TEST_F(AnimationFramesTest, APackedEntryThatDoesNotInflateLogsTheError) {
    GameDataWriter::WriteFile(dir_ / "MainMisc.eop", {0});
    GameDataWriter::EopBuilder eop;
    GameDataWriter::EopItem broken;
    broken.name = A::EopFrameName(700, 3);
    // Bytes of 0x55 cannot start a zlib stream, whose first byte must name method 8 in its low
    // four bits.
    broken.stored = Bytes(64, 0x55);
    broken.decompressedLength = 500;
    broken.compression = CompressionType::Zlib;
    eop.Add(broken);
    eop.Write(dir_ / "AnimationFrame2.eop");
    GameDataWriter::WriteText(dir_ / "mobtypes.txt", "700 monster 10000\n");
    LogCapture log;
    AnimationsLoader& loader = Load();
    std::uint16_t hue = 0;
    AnimationFlags flags{};
    std::int32_t fileIndex = -1;
    const auto entries = loader.GetIndices(0x07000000, 700, hue, flags, fileIndex, type_);
    ASSERT_EQ(entries.size(), 80u);
    // The container is AnimationFrame2.eop, the second one, so the file index in the message is 1.
    // Group 3 uses entry 3 of the list.
    EXPECT_TRUE(loader.ReadEOPAnimationFrames(700, 3, 1, type_, fileIndex, entries[3]).empty());
    EXPECT_EQ(log.Texts("Error"),
              std::vector<std::string>{
                  "error reading eop animation. AnimID: 700 | Group: 3 | Dir: 1 | FileIndex: 1"});
    // An unknown file index and an empty entry both have to give no frames rather than fail.
    EXPECT_TRUE(loader.ReadEOPAnimationFrames(700, 3, 1, type_, 10, entries[3]).empty());
    EXPECT_TRUE(loader.ReadEOPAnimationFrames(700, 3, 1, type_, 1, AnimationDirection{}).empty());
}

TEST_F(AnimationFramesTest, DamagedPackedEntriesGiveEmptyFramesAndOneWarning) {
    const Bytes good = A::EopEntry(TestPalette(), {{1, 0, Tagged(1)}, {2, 0, Tagged(2)}, {3, 0, Tagged(3)}});
    struct Case {
        const char* name;
        Bytes entry;
        std::vector<std::int32_t> tags;
    };
    Bytes countPast = good;
    // The second byte of the frame count, which stands at byte 32, so the count grows to more than
    // 32000.
    countPast[33] = 0x7F;
    Bytes paletteFar = good;
    // The entry has a 40-byte header and then 16 bytes for each frame; the last four of these hold
    // the offset of the frame's data. This raises the third byte of the second frame's offset, by
    // 0x400000.
    paletteFar[40 + 16 + 12 + 2] = 0x40; // frame 2's palette lies far past the entry
    Bytes idZero = good;
    // The frame's id is the second two-byte field of its header.
    idZero[40 + 2] = 0; // frame 1 has id 0
    const Case cases[] = {
        {"headers past the entry", countPast, {}},
        {"palette past the entry", paletteFar, {1, -1, 3}},
        {"id zero is skipped", idZero, {}},
    };
    for (const Case& c : cases) {
        LogCapture log;
        const AnimationDirection entry = WriteEop(c.entry);
        std::vector<std::int32_t> tags;
        // Each direction is read on its own and can log the same damage again, so at least one
        // warning is asked for instead of exactly one. Directions 3 and 4 have no frame behind
        // them and are left out of the comparison.
        for (std::uint8_t d = 0; d < 5; ++d) {
            const auto frames = Loader().ReadEOPAnimationFrames(700, 0, d, type_, 0, entry);
            for (std::int32_t t : Tags(frames))
                tags.push_back(t);
        }
        // Three frames give one per direction; two (id 0 skipped) give none.
        if (c.tags.empty())
            EXPECT_TRUE(tags.empty()) << c.name;
        else
            EXPECT_EQ(std::vector<std::int32_t>(tags.begin(), tags.begin() + 3), c.tags) << c.name;
        EXPECT_GE(log.Texts("Warning").size(), 1u) << c.name;
        manager_->Dispose();
        manager_.reset();
    }
}

// 200 frames of the largest size would ask for 3.4 GB from a few KB: one read
// stops at its texel budget, and the frames past it are empty, with one warning.
TEST_F(AnimationFramesTest, ManyLargestFramesStayWithinOneReadsBudget) {
    // The frame has no runs at all: its size alone asks for the memory, which is why a few bytes
    // are enough.
    const A::Frame largest{0, 0, 2048, 2048, {}, false};
    const auto total = [](std::span<FrameInfo> frames) {
        std::int64_t texels = 0;
        std::size_t sized = 0;
        for (const FrameInfo& f : frames) {
            texels += static_cast<std::int64_t>(f.Pixels.size());
            sized += f.HasSize() ? 1 : 0;
        }
        return std::pair{texels, sized};
    };
    {
        const Bytes block = A::MulBlock(TestPalette(), std::vector<A::Frame>(200, largest));
        const AnimationDirection entry = WriteMul(block);
        LogCapture log;
        AnimationsLoader& loader = Load();
        const auto frames = loader.ReadMULAnimationFrames(0, entry, false);
        // The list still has its full length. The frames the budget does not cover are present but
        // empty.
        ASSERT_EQ(frames.size(), 200u);
        const auto [texels, sized] = total(frames);
        EXPECT_LE(texels, AnimationsLoader::DecodeTexelBudget(block.size()));
        // One image takes 2048 * 2048 = 4194304 texels, and what is left of the budget does not
        // hold a second.
        EXPECT_EQ(sized, 1u);
        EXPECT_EQ(log.Texts("Warning").size(), 1u);
        manager_->Dispose();
        manager_.reset();
    }
    std::vector<A::EopFrame> packed;
    for (std::uint16_t id = 1; id <= 200; ++id)
        packed.push_back({id, 0, largest});
    const Bytes entryBytes = A::EopEntry(TestPalette(), packed);
    LogCapture log;
    const AnimationDirection entry = WriteEop(entryBytes);
    const auto frames = Loader().ReadEOPAnimationFrames(700, 0, 0, type_, 0, entry);
    // 200 headers over five directions make 40 frames for direction 0.
    ASSERT_EQ(frames.size(), 40u);
    const auto [texels, sized] = total(frames);
    EXPECT_LE(texels, AnimationsLoader::DecodeTexelBudget(entryBytes.size()));
    EXPECT_EQ(sized, 1u);
    const auto warnings = log.Texts("Warning");
    // Only the decoder's own message is counted, so other warnings logged while loading do not
    // matter.
    EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                            [](const std::string& w) { return w.starts_with("Damaged packed animation"); }),
              1);
}

// Random damage to valid blocks never reads outside them (the sanitizers watch).
TEST_F(AnimationFramesTest, FuzzedBlocksDecodeSafely) {
    std::vector<A::Frame> mulFrames;
    std::vector<A::EopFrame> eopFrames;
    for (std::int16_t i = 1; i <= 12; ++i) {
        const A::Frame frame{
            static_cast<std::int16_t>(i % 5), 3, 8, 6, {{-2, -4, {1, 2, 1}}, {0, -1, {2, 2, 2, 0}}}, false};
        mulFrames.push_back(frame);
        eopFrames.push_back({static_cast<std::uint16_t>(i), 0, frame});
    }
    const Bytes mul = A::MulBlock(TestPalette(), mulFrames);
    const Bytes eop = A::EopEntry(TestPalette(), eopFrames);

    // The seed is fixed, so each run tries the same damage and a failure can be repeated.
    std::mt19937 random(12345);
    std::vector<Bytes> mulCases;
    std::vector<Bytes> eopCases;
    for (int round = 0; round < 150; ++round) {
        for (const bool packed : {false, true}) {
            Bytes bytes = packed ? eop : mul;
            // Between one and eight bytes are overwritten, and about one block in four is then
            // also cut, possibly down to nothing.
            const int flips = 1 + static_cast<int>(random() % 8);
            for (int f = 0; f < flips; ++f)
                bytes[random() % bytes.size()] = static_cast<std::uint8_t>(random());
            if (random() % 4 == 0)
                bytes.resize(random() % bytes.size());
            (packed ? eopCases : mulCases).push_back(std::move(bytes));
        }
    }

    A::MulBuilder builder;
    // The block's number is its record, and further down the packed cases use theirs as the body
    // id.
    for (std::size_t i = 0; i < mulCases.size(); ++i)
        builder.Block(static_cast<std::int64_t>(i), mulCases[i]);
    builder.Write(dir_ / "anim.mul", dir_ / "anim.idx");
    GameDataWriter::WriteFile(dir_ / "MainMisc.eop", {0});
    GameDataWriter::EopBuilder container;
    for (std::size_t i = 0; i < eopCases.size(); ++i) {
        // Stored and compressed entries take turns, so damaged data is decoded after inflating as
        // well.
        if (i % 2 == 0)
            container.AddStored(A::EopFrameName(static_cast<std::int32_t>(i), 0), eopCases[i]);
        else
            container.AddZlib(A::EopFrameName(static_cast<std::int32_t>(i), 0), eopCases[i]);
    }
    container.Write(dir_ / "AnimationFrame1.eop");
    std::string mobTypes;
    // Every third body is equipment, so both ways of sharing out the frames meet damaged headers.
    for (std::size_t i = 0; i < eopCases.size(); ++i)
        mobTypes += std::to_string(i) + (i % 3 == 0 ? " equipment" : " monster") + " 10000\n";
    GameDataWriter::WriteText(dir_ / "mobtypes.txt", mobTypes);

    LogCapture log;
    AnimationsLoader& loader = Load();
    // The blocks lie one after another in anim.mul in the order they were added, so the sum of the
    // sizes before a block is its position.
    std::uint32_t position = 0;
    for (const Bytes& block : mulCases) {
        const AnimationDirection entry{position, static_cast<std::uint32_t>(block.size()), 0, 0, false};
        position += static_cast<std::uint32_t>(block.size());
        // Whatever the damage did, a frame must have exactly width times height texels or none. A
        // size without its pixels would send later readers past the end of the vector.
        for (const FrameInfo& frame : loader.ReadMULAnimationFrames(0, entry, false))
            EXPECT_EQ(frame.Pixels.size(),
                      frame.HasSize() ? static_cast<std::size_t>(frame.Width * frame.Height) : 0u);
    }
    for (std::size_t i = 0; i < eopCases.size(); ++i) {
        std::uint16_t hue = 0;
        AnimationFlags flags{};
        std::int32_t fileIndex = -1;
        AnimationGroupsType type{};
        const auto entries =
            loader.GetIndices(0x07000000, static_cast<std::uint16_t>(i), hue, flags, fileIndex, type);
        // Bodies for which no entries are found have nothing to decode.
        if (entries.empty())
            continue;
        for (std::uint8_t d = 0; d < 5; ++d) {
            for (const FrameInfo& frame : loader.ReadEOPAnimationFrames(static_cast<std::uint16_t>(i), 0, d,
                                                                        type, fileIndex, entries[0]))
                EXPECT_EQ(frame.Pixels.size(),
                          frame.HasSize() ? static_cast<std::size_t>(frame.Width * frame.Height) : 0u);
        }
    }
}

} // namespace
