/*
 * Checks the art cache by writing small art and hue files to disk, loading them and asking Art for
 * sprites, click masks, opaque bounds and cursor surfaces. Results are compared with what the
 * loader decodes or with pixels worked out by hand. The game files have to be written before
 * MakeArt, and files added later are only seen after Reload. Ids below 0x4000 are land and the
 * rest are statics, while the picker, the bounds and the cursors take the static number without
 * that offset.
 */
#include "render/Art.h"

#include "CacheFixture.h"
#include "base/art/ArtLoader.h"
#include "base/art/ExpandColor15.h"
#include "base/art/HuesLoader.h"
#include "support/GameDataWriter.h"
#include "support/ImageDataWriter.h"
#include "support/LogCapture.h"
#include "support/SampleGameFolder.h"
#include "support/SampleImages.h"

#include <map>

namespace {

using TestSupport::GameDataWriter;
using TestSupport::ImageDataWriter;
using Bytes = GameDataWriter::Bytes;
using Grid = ImageDataWriter::Grid;
using Slot = EOFileManager::Slot;
using Platform::Rectangle;
using S = TestSupport::SampleGameFolder;

// Stored 0 means a transparent pixel, so black needs the top bit to count as drawn.
constexpr std::uint16_t Black = 0x8000;   // a stored colour that decodes to opaque black
constexpr std::uint16_t HotSpot = 0x03E0; // pure green: the hot-spot mark
constexpr std::uint32_t Opaque = 0xFF000000u;

// Sets the alpha byte to 255 to match what a page holds for a drawn pixel. Don't use it for a
// stored 0, which stays 0 on the page.
std::uint32_t Expanded(std::uint16_t c) {
    return ExpandColor15(c) | Opaque;
}

Grid LandGrid(std::uint16_t colour) {
    return Grid(44 * 44, colour);
}

class ArtTest : public CacheFixture {
protected:
    // art.mul with the given entries (ids), `count` entries in all, and hues whose hue 2 is a ramp
    // of its own: entry i is (i, 31 - i, 7).
    void WriteFolder(const std::map<std::uint32_t, Bytes>& items, std::uint32_t count = 0x4000 + 64) {
        // Each entry starts out as missing and only the given ids are filled in. The default count
        // of 16448 leaves room for statics 0 to 63; an id at or above the count would write
        // outside the vector, as the index isn't checked.
        std::vector<GameDataWriter::MulItem> mul(count, GameDataWriter::MulItem{{}, 0, true});
        for (const auto& [id, bytes] : items)
            mul[id] = {bytes, 0, false};
        GameDataWriter::WriteMul(dir_ / "art.mul", dir_ / "artidx.mul", mul);
        std::vector<GameDataWriter::HueGroupRecord> groups(1);
        // Hue numbers count from 1, so hues[1] is hue 2. Entry 1 becomes (1, 30, 7), the colour
        // the cursor test expects for its darkest red.
        for (std::uint8_t i = 0; i < 32; ++i)
            groups[0].hues[1].colors[i] = GameDataWriter::Color15(i, std::uint8_t(31 - i), 7);
        GameDataWriter::WriteFile(dir_ / "hues.mul", GameDataWriter::Hues(groups));
        GameDataWriter::WriteFile(dir_ / "radarcol.mul", GameDataWriter::RadarColors({0}));
    }
    // Loads both loaders from the files in dir_, so WriteFolder or the sample's Write has to run
    // first.
    std::unique_ptr<Art> MakeArt() {
        ArtLoader& arts = Load<ArtLoader>(Slot::Arts);
        HuesLoader& hues = Load<HuesLoader>(Slot::Hues);
        return std::make_unique<Art>(arts, hues, Device());
    }
    // Reads the slot that MakeArt fills, so call it afterwards. The cast to a reference throws if
    // another type of loader sits there.
    ArtLoader& Loader() { return dynamic_cast<ArtLoader&>(*manager_->GetLoader(Slot::Arts)); }
};

TEST_F(ArtTest, SampleImagesComeBackPixelExactWithMasksOfStatics) {
    S::Write(dir_);
    auto art = MakeArt();
    const std::uint32_t ids[] = {S::Grass, S::Water, 0x4000u + S::Wall, 0x4000u + S::Tree,
                                 0x4000u + S::Candle};
    for (const std::uint32_t id : ids) {
        const SpriteInfo& sprite = art->Get(id);
        ASSERT_NE(sprite.texture, nullptr) << id;
        // The expected size and pixels come from the loader itself, so this proves that packing
        // into a page loses nothing, not that the decoding is right.
        const ArtInfo expected = Loader().GetArt(id);
        ASSERT_EQ(sprite.uv.width, expected.Width) << id;
        ASSERT_EQ(sprite.uv.height, expected.Height) << id;
        EXPECT_EQ(PagePixels(sprite), expected.Pixels) << id;
        EXPECT_EQ(&art->Get(id), &sprite) << "kept for the run";
        if (id < 0x4000) {
            EXPECT_FALSE(art->get_Picker().Has(id)) << "land tiles have no mask";
            continue;
        }
        // A mask bit has to be set exactly where the decoded pixel is not 0. Pixels are stored row
        // by row, so x, y is found at y * width + x.
        for (std::int32_t y = 0; y < expected.Height; ++y)
            for (std::int32_t x = 0; x < expected.Width; ++x)
                ASSERT_EQ(art->get_Picker().Get(id - 0x4000, x, y),
                          expected.Pixels[std::size_t(y * expected.Width + x)] != 0)
                    << id << " at " << x << "," << y;
    }
    EXPECT_EQ(art->get_Atlas().get_PagesCount(), 1u) << "all share one page";
    // GetLand ignores the static bit and gives the very same entry, not an equal copy.
    EXPECT_EQ(&art->GetLand(0x4000 | S::Grass), &art->Get(S::Grass));
    EXPECT_EQ(art->get_Count(), TestSupport::SampleImages::ArtCount);
    EXPECT_EQ(art->Get(art->get_Count()).texture, nullptr) << "beyond the table";

    // The sample has no art 0: a missing image logs and stands in with the empty entry.
    TestSupport::LogCapture log;
    // 0x4005 is 16384 + 5, so the log shows the index 16389 and the static number 5.
    EXPECT_EQ(art->Get(0x4005).texture, nullptr);
    EXPECT_EQ(log.Texts("Error"),
              std::vector<std::string>{"Texture not found for sprite: idx: 16389; itemid: 5"});
}

TEST_F(ArtTest, MissingArtLogsItsIdsAndFallsBackToArtZero) {
    WriteFolder({{0, ImageDataWriter::LandTile(LandGrid(0x1234))},
                 {0x4001, ImageDataWriter::StaticArt(2, 2, {0x7C00, 0, 0, 0x001F})}});
    auto art = MakeArt();
    TestSupport::LogCapture log;
    // Held by reference because the checks below compare addresses: a missing image has to return
    // this entry itself.
    const SpriteInfo& zero = art->Get(0);
    ASSERT_NE(zero.texture, nullptr);
    const SpriteInfo& missingStatic = art->Get(0x4005);
    const SpriteInfo& missingLand = art->Get(7);
    EXPECT_EQ(&missingStatic, &zero);
    EXPECT_EQ(&missingLand, &zero);
    // The lines come in the order of the requests. A land tile has no static number, so its itemid
    // is a dash.
    EXPECT_EQ(log.Texts("Error"),
              (std::vector<std::string>{"Texture not found for sprite: idx: 16389; itemid: 5",
                                        "Texture not found for sprite: idx: 7; itemid: -"}));
    EXPECT_FALSE(art->get_Picker().Has(5)) << "no mask for the stand-in";
    // The table has 0x4000 + 64 entries, so this is the first id past its end. It gets the empty
    // entry, not art zero.
    EXPECT_EQ(art->Get(0x4000 + 64).texture, nullptr) << "out of range gives the empty entry";
    EXPECT_EQ(log.Texts("Error").size(), 2u) << "and logs nothing";
    // Asked again every frame, as the pointer and the world ask: the stand-in, and no new line.
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(&art->Get(0x4005), &zero);
        EXPECT_EQ(&art->Get(7), &zero);
    }
    EXPECT_EQ(log.Texts("Error").size(), 2u) << "a missing image is logged once";
    // Reload forgets the entries, so the references taken above are not used after this point.
    art->Reload();
    art->Get(7);
    EXPECT_EQ(log.Texts("Error").size(), 3u) << "a reload may find it, so it is logged again";
    EXPECT_EQ(PagePixels(art->Get(0x4001)),
              (std::vector<std::uint32_t>{Expanded(0x7C00), 0, 0, Expanded(0x001F)}));
}

// The bounds hold the first opaque column and row, then the distance to the last ones, not a
// count. A full 3 x 2 image gives 2 and 1, and one pixel at index 7 of a 4 wide image is column 3,
// row 1, with distances 0 and 0. With nothing opaque the start is the image size and the distances
// are its negative, 5, 2, -5, -2, so a caller can tell it from a single pixel.
TEST_F(ArtTest, OpaqueBoundsSpanTheNonZeroPixelsOfAStatic) {
    const struct {
        const char* name;
        std::int16_t w, h;
        Grid grid;
        Rectangle bounds;
    } cases[] = {
        {"full", 3, 2, {1, 1, 1, 1, 1, 1}, {0, 0, 2, 1}},
        {"one pixel", 4, 3, {0, 0, 0, 0, 0, 0, 0, 9, 0, 0, 0, 0}, {3, 1, 0, 0}},
        {"corners", 4, 3, {0, 5, 0, 0, 0, 0, 0, 0, 0, 0, 5, 0}, {1, 0, 1, 2}},
        {"nothing opaque", 5, 2, Grid(10, 0), {5, 2, -5, -2}},
    };
    std::map<std::uint32_t, Bytes> items;
    for (std::size_t i = 0; i < std::size(cases); ++i)
        items[0x4010 + std::uint32_t(i)] = ImageDataWriter::StaticArt(cases[i].w, cases[i].h, cases[i].grid);
    WriteFolder(items);
    auto art = MakeArt();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // The bounds are worked out when Get loads the image, so before that they are an empty
        // rectangle.
        EXPECT_EQ(art->GetOpaqueBounds(0x10 + std::uint32_t(i)), Rectangle{}) << "none before loading";
        EXPECT_NE(art->Get(0x4010 + std::uint32_t(i)).texture, nullptr) << cases[i].name;
        EXPECT_EQ(art->GetOpaqueBounds(0x10 + std::uint32_t(i)), cases[i].bounds) << cases[i].name;
    }
}

TEST_F(ArtTest, ReloadRereadsOurOwnArtAndForgetsEntriesAndMasksButKeepsThePages) {
    WriteFolder({{0x4001, ImageDataWriter::StaticArt(1, 2, {0x7C00, 0})}});
    auto art = MakeArt();
    // A copy, not a reference, since the entry is forgotten by Reload and its old uv is compared
    // later.
    const SpriteInfo first = art->Get(0x4001);
    ASSERT_NE(first.texture, nullptr);
    EXPECT_FALSE(art->get_Picker().Get(1, 0, 1));

    std::filesystem::create_directories(dir_ / "Art" / "Statics");
    GameDataWriter::WriteFile(dir_ / "Art" / "Statics" / "1.art",
                              ImageDataWriter::StaticArt(1, 2, {0, 0x03FF}));
    // An own static past the art file's table: the table grows to reach it.
    GameDataWriter::WriteFile(dir_ / "Art" / "Statics" / "200.art",
                              ImageDataWriter::StaticArt(1, 1, {0x0010}));
    // Static 200 is past the 64 in the table, and the new file on disk changes nothing until
    // Reload.
    EXPECT_EQ(art->Get(0x4000 + 200).texture, nullptr);
    art->Reload();
    EXPECT_FALSE(art->get_Picker().Has(1)) << "masks are dropped";
    const SpriteInfo& second = art->Get(0x4001);
    EXPECT_EQ(second.texture, first.texture) << "the page is kept and packed further";
    // The new image gets a fresh place on the same page, so the old pixels are not overwritten.
    EXPECT_NE(second.uv, first.uv);
    EXPECT_EQ(PagePixels(second), (std::vector<std::uint32_t>{0, Expanded(0x03FF)}));
    EXPECT_TRUE(art->get_Picker().Get(1, 0, 1));
    EXPECT_EQ(PagePixels(art->Get(0x4000 + 200)), std::vector<std::uint32_t>{Expanded(0x0010)});
    EXPECT_EQ(art->get_Atlas().get_PagesCount(), 1u);
}

// A 6 x 5 cursor: green marks in row 0 (hot x = 3) and column 0 (hot y = 2), black inside, a
// border of colour that is cleared, and an inside pixel whose red channel is 1 of 31.
Grid CursorGrid() {
    // Neither 0 nor black, so only the rule for the border can clear it.
    const std::uint16_t b = 0x2108; // border
    const std::uint16_t c = GameDataWriter::Color15(1, 20, 3);
    const std::uint16_t d = GameDataWriter::Color15(16, 2, 30);
    return {b,       b, b,     HotSpot, b, b, //
            b,       c, d,     c,       d, b, //
            HotSpot, d, Black, d,       c, b, //
            b,       c, c,     d,       c, b, //
            b,       b, b,     b,       b, b};
}

TEST_F(ArtTest, CursorSurfacesTakeTheHotSpotFromGreenClearBlackAndTheBorderAndTakeTheHue) {
    WriteFolder({{0x4000 + 9, ImageDataWriter::StaticArt(6, 5, CursorGrid())}});
    auto art = MakeArt();
    const HuesLoader& hues = *manager_->get_Hues();
    const Grid grid = CursorGrid();
    // Builds the expected 6 x 5 surface. The loops skip the outer rows and columns, which stay 0,
    // and so does the black pixel at index 14.
    const auto expected = [&](std::uint16_t hue) {
        std::vector<std::uint32_t> pixels(30, 0);
        for (int r = 1; r < 4; ++r)
            for (int c = 1; c < 5; ++c) {
                const std::uint16_t v = grid[std::size_t(r * 6 + c)];
                if (v == Black)
                    continue;
                const std::uint32_t p = Expanded(v);
                if (hue == 0) {
                    pixels[std::size_t(r * 6 + c)] = p;
                    continue;
                }
                // The 8-bit channels back to 5 bits, truncated, where a lit channel stays at least 1.
                const auto five = [](std::uint32_t ch) {
                    return std::max<std::uint32_t>(ch * 31 / 255, ch ? 1 : 0);
                };
                // The expanded colour keeps red in its lowest byte, while the 15-bit form has red
                // on top, so the channels swap ends here.
                const auto v5 =
                    std::uint16_t(five(p & 0xFF) << 10 | five(p >> 8 & 0xFF) << 5 | five(p >> 16 & 0xFF));
                pixels[std::size_t(r * 6 + c)] = Expanded(hues.GetColor16(v5, hue));
            }
        return pixels;
    };

    for (const std::uint16_t hue : {std::uint16_t(0), std::uint16_t(2)}) {
        // Start at -1 so that the checks prove that the call wrote both values.
        std::int32_t hotX = -1, hotY = -1;
        const auto surface = art->CreateCursorSurfacePtr(9, hue, hotX, hotY, 1.0f);
        ASSERT_NE(surface, nullptr);
        EXPECT_EQ(hotX, 3);
        EXPECT_EQ(hotY, 2);
        EXPECT_EQ(surface->width, 6);
        EXPECT_EQ(surface->height, 5);
        EXPECT_EQ(surface->pixels, expected(hue)) << "hue " << hue;
    }
    // Red 1 of 31 is 8 of 255, which is 0 of 31 again unless kept lit: ramp entry 1, not 0.
    std::int32_t hotX = 0, hotY = 0;
    const auto hued = art->CreateCursorSurfacePtr(9, 2, hotX, hotY, 1.0f);
    // Index 7 is row 1, column 1, the pixel with red 1. Red picks the entry of the hue's ramp.
    EXPECT_EQ(hued->pixels[7], Expanded(GameDataWriter::Color15(1, 30, 7)));

    // At scale 2 each pixel becomes a 2 x 2 block and the hot spot moves from 3, 2 to 6, 4.
    // Halving x and y with integer division finds the source pixel.
    const auto scaled = art->CreateCursorSurfacePtr(9, 0, hotX, hotY, 2.0f);
    ASSERT_NE(scaled, nullptr);
    EXPECT_EQ(hotX, 6);
    EXPECT_EQ(hotY, 4);
    ASSERT_EQ(scaled->width, 12);
    ASSERT_EQ(scaled->height, 10);
    const auto plain = expected(0);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 12; ++x)
            ASSERT_EQ(scaled->pixels[std::size_t(y * 12 + x)], plain[std::size_t(y / 2 * 6 + x / 2)])
                << x << "," << y;
    const auto odd = art->CreateCursorSurfacePtr(9, 0, hotX, hotY, 1.5f);
    EXPECT_EQ(hotX, 4) << "3 x 1.5 truncated";
    EXPECT_EQ(odd->width, 9);

    // Set to 7 first to show that a missing image also resets the hot spot to 0.
    hotX = hotY = 7;
    EXPECT_EQ(art->CreateCursorSurfacePtr(10, 0, hotX, hotY, 1.0f), nullptr) << "no art";
    EXPECT_EQ(hotX, 0);
    EXPECT_EQ(hotY, 0);
}

} // namespace
