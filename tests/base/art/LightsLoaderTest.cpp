/*
 * Tests the decoding of light images from light.mul and its index lightidx.mul into grey pixels.
 * One test checks how a single byte becomes an intensity; the others write small file pairs, load
 * them and check the pixels, the empty result for unusable records and the error for a missing
 * file.
 */
#include "base/art/LightsLoader.h"
#include "ScratchManager.h"
#include "base/data/EOFileManager.h"
#include "support/GameDataWriter.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

namespace {

using TestSupport::GameDataWriter;

constexpr std::uint32_t Grey(std::uint32_t v) {
    return v | v << 8 | v << 16 | 0xFF000000u;
}

TEST(LightsLoaderTest, IntensityOfEveryKindOfByte) {
    // Bytes up to 31 stand for themselves; the larger ones here give 31 minus their low five bits,
    // so 200, whose low bits are 8, gives 23.
    const std::pair<std::uint8_t, std::uint8_t> cases[] = {{0, 0},  {1, 1},    {31, 31}, {32, 31},
                                                           {63, 0}, {224, 31}, {255, 0}, {200, 23}};
    for (const auto& [b, v] : cases)
        EXPECT_EQ(LightsLoader::Intensity(b), v) << int(b);
}

TEST(LightsLoaderTest, LightsDecodeToGreyWithTransparentZero) {
    const auto dir = TestSupport::ScratchDir("game");
    // The second value of an item packs the width into the high 16 bits and the height into the
    // low ones, where 0xFFFF reads as -1.
    std::vector<GameDataWriter::MulItem> items(4);
    items[0] = {{0, 1, 31, 224}, 2 << 16 | 2};
    items[1] = {{5, 5, 5}, 0};             // no size in its record
    items[2] = {{9}, 3000 << 16 | 3000};   // claims far more than the file holds
    items[3] = {{9, 9}, 2 << 16 | 0xFFFF}; // negative height
    GameDataWriter::WriteMul(dir / "light.mul", dir / "lightidx.mul", items);
    auto manager = ManagerOf(dir);
    LightsLoader loader(*manager);
    loader.Load();
    const LightInfo light = loader.GetLight(0);
    EXPECT_EQ(light.Width, 2);
    EXPECT_EQ(light.Height, 2);
    // Intensities are multiplied by 8, so 31 gives 248 and not 255. Intensity 0 gets no alpha
    // either.
    EXPECT_EQ(light.Pixels, (std::vector<std::uint32_t>{0, Grey(8), Grey(248), Grey(248)}));
    for (std::uint32_t index : {1u, 2u, 3u, 99u}) {
        const LightInfo none = loader.GetLight(index);
        EXPECT_TRUE(none.Pixels.empty()) << index;
        EXPECT_EQ(none.Width, 0);
    }
}

TEST(LightsLoaderTest, MissingFilesFailNamingThePath) {
    const auto dir = TestSupport::ScratchDir("game");
    GameDataWriter::WriteMul(dir / "light.mul", dir / "lightidx.mul", {});
    // Removed files stay removed, so in the second pass both are gone and the error names
    // light.mul. The reverse order would expect the wrong name.
    for (const char* name : {"lightidx.mul", "light.mul"}) {
        std::filesystem::remove(dir / name);
        auto manager = ManagerOf(dir);
        LightsLoader loader(*manager);
        try {
            loader.Load();
            FAIL() << "no error for " << name;
        } catch (const EOFileLoader::FileNotFoundError& e) {
            EXPECT_EQ(e.what(), (dir / name).string());
        }
    }
}

} // namespace
