/*
 * Checks light shaders and the lights given to item graphics, both of which a user can change
 * through lightshaders.txt and lights.txt in the client folder. CreateLightTextures applies the
 * shader file and fills a buffer with one row of 32 brightness steps per shader; LoadLights reads
 * the other file, and GetHue answers from the result. Tests therefore write their files before
 * making those calls. The tables are static, so TearDown sets them up afresh after each test.
 */
#include "game/LightColors.h"

#include <gtest/gtest.h>

#include <vector>

#include "ClientFolder.h"
#include "support/LogCapture.h"

namespace {

using WorldTest::ClientFolder;

// Packs red into the lowest byte and full alpha into the highest, so Rgba(32, 16, 0) is
// 0xFF001020.
std::uint32_t Rgba(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return r | g << 8 | b << 16 | 0xFF000000u;
}

class LightColorsTest : public ::testing::Test {
protected:
    void TearDown() override { LightColors::StaticInit(); }

    std::vector<std::uint32_t> Texture() {
        std::vector<std::uint32_t> pixels(32 * 63, 0);
        LightColors::CreateLightTextures(pixels, 63);
        return pixels;
    }
    // Shader ids start at 1 and rows at 0: id 30, step 31 is pixel 29 * 32 + 31 = 959.
    static std::uint32_t At(const std::vector<std::uint32_t>& pixels, int id, int step) {
        return pixels[std::size_t(id - 1) * 32 + std::size_t(step)];
    }
};

// The files written out hold only lines starting with #, so reading them back changes nothing
// until a user adds a line.
TEST_F(LightColorsTest, WithoutFilesTheDefaultsAreWrittenAndTheBuiltInTableServes) {
    ClientFolder folder("lights-defaults");
    const auto pixels = Texture();
    LightColors::LoadLights();

    const std::string shaders = folder.Read("lightshaders.txt");
    EXPECT_TRUE(shaders.starts_with(
        "# FORMAT\n# ID RGB R_CURVE G_CURVE B_CURVE\n# HARD LIMIT IS 63\n#\n# DEFAULT SHADERS:\n# 1 00FF00 "
        "Standard A Standard\n"
        "# 2 7F7FFF Standard Standard Standard\n# 3 FFFFFF Standard Standard Standard\n"));
    EXPECT_NE(shaders.find("\n# 30 FF7F00 C C Standard\n"), std::string::npos);
    EXPECT_TRUE(shaders.ends_with("# 63 FFFFFF E E E\n"));
    EXPECT_EQ(folder.Read("lights.txt"), "# FORMAT\n# ITEM_ID LIGHT_SHADER_OR_HUE\n#\n# Example for shader\n"
                                         "# 0xE31 35\n#\n# Example for hue\n# 0xE31 H1234\n\n");

    // Each channel is the shader's colour scaled by its curve. Standard rises evenly: step 10
    // gives 255 * 10 / 31, about 82. Other curves may end below full brightness, as E does at 148.
    // For shader 30, curve C gives 32 at step 3, and the half-strength green 127 makes that 16.
    const struct {
        int id, step;
        std::uint32_t pixel;
    } texels[] = {
        {30, 0, Rgba(0, 0, 0)},        {30, 31, Rgba(255, 127, 0)}, {30, 3, Rgba(32, 16, 0)},
        {3, 31, Rgba(255, 255, 255)},  {3, 10, Rgba(82, 82, 82)},   {1, 20, Rgba(0, 49, 0)},
        {63, 25, Rgba(148, 148, 148)}, {6, 31, Rgba(65, 0, 230)},   {6, 24, Rgba(8, 0, 115)},
    };
    for (const auto& t : texels)
        EXPECT_EQ(At(pixels, t.id, t.step), t.pixel) << t.id << " " << t.step;

    const struct {
        std::uint16_t graphic;
        bool found;
        std::uint16_t value;
    } lights[] = {
        {0x0A0F, true, 30}, {0x0E31, true, 40}, {0x9F66, true, 0},       {0x4101, true, 32},
        {0x3946, true, 6},  {0x134D, true, 31}, {0x1234, false, 0xFFFF},
    };
    for (const auto& l : lights) {
        // Both start at values the call has to overwrite. A found light may have the value 0, as
        // 0x9F66 has, and an unknown graphic gives 0xFFFF, so the returned flag is what tells them
        // apart.
        std::uint16_t value = 1;
        bool isHue = true;
        EXPECT_EQ(LightColors::GetHue(l.graphic, value, isHue), l.found) << l.graphic;
        EXPECT_EQ(value, l.value) << l.graphic;
        EXPECT_FALSE(isHue);
    }
}

TEST_F(LightColorsTest, EditedFilesReplaceShadersAndLights) {
    ClientFolder folder("lights-edited");
    // Commas and a 0x prefix are accepted, and curves may be given by number or by name. Ids run
    // from 1 to 63, so 0 and 64 are refused. A refused line leaves its shader at the default and
    // is reported by line number.
    folder.Write("lightshaders.txt", "7, FF0000, C\n"
                                     "8 0x00FF00 B D\n"
                                     "9 0000FF 1 2 E\n"
                                     "10 FFFFFF Z\n"
                                     "abc FF0000\n"
                                     "0 FF0000\n"
                                     "64 FF0000\n"
                                     "11 red\n"
                                     "12 FF0000 6\n"
                                     "13\n");
    folder.Write("lights.txt", "0xE31 H1234\n"
                               "0x0A0F 7\n"
                               "4000 H\n"
                               "4001 x\n"
                               "0X0E32 5\n"
                               "0xzz 5\n"
                               "4002\n"
                               "0x0A0F 8 # a later line wins\n");
    TestSupport::LogCapture log;
    const auto pixels = Texture();
    LightColors::LoadLights();

    const struct {
        int id, step;
        std::uint32_t pixel;
    } texels[] = {
        {7, 3, Rgba(32, 0, 0)},        {7, 31, Rgba(255, 0, 0)},      // curve C on red, green and blue
        {8, 31, Rgba(0, 65, 0)},       {8, 24, Rgba(0, 8, 0)},        // two curves: the first for all
        {9, 17, Rgba(0, 0, 8)},        {9, 31, Rgba(0, 0, 148)},      // blue curve E
        {10, 10, Rgba(82, 82, 82)},                                   // an unknown name is Standard
        {11, 31, Rgba(255, 255, 255)}, {12, 31, Rgba(255, 255, 255)}, // skipped: defaults stay
    };
    for (const auto& t : texels)
        EXPECT_EQ(At(pixels, t.id, t.step), t.pixel) << t.id << " " << t.step;
    for (const char* warning :
         {"lightshaders.txt line 5", "lightshaders.txt line 6", "lightshaders.txt line 7",
          "lightshaders.txt line 8", "lightshaders.txt line 9", "lightshaders.txt line 10",
          "lights.txt line 5", "lights.txt line 6", "lights.txt line 7"})
        EXPECT_TRUE(log.Contains(warning)) << warning;

    // A hue is stored one lower than written, H1234 as 1233. H without a number counts as 0 and
    // wraps round to 0xFFFF in 16 bits, yet the light is still found. A value that is no number,
    // as for 4001, becomes shader 0.
    const struct {
        std::uint16_t graphic;
        std::uint16_t value;
        bool isHue;
    } lights[] = {
        {0x0E31, 1233, true}, {0x0A0F, 8, false},  {4000, 0xFFFF, true},
        {4001, 0, false},     {0x0E32, 40, false}, // "0X" is not read: the built-in shader stays
    };
    for (const auto& l : lights) {
        std::uint16_t value = 0;
        // Starts as the opposite of the expected answer, so a call that leaves it alone fails the
        // check.
        bool isHue = !l.isHue;
        EXPECT_TRUE(LightColors::GetHue(l.graphic, value, isHue)) << l.graphic;
        EXPECT_EQ(value, l.value) << l.graphic;
        EXPECT_EQ(isHue, l.isHue) << l.graphic;
    }
}

TEST_F(LightColorsTest, ARewriteListsTheShadersOfTheMap) {
    ClientFolder folder("lights-rewrite");
    folder.Write("lightshaders.txt", "5 123456\n");
    // Cuts the map to shaders 1 and 2. Passing true then writes over the existing file, and the
    // user's line for shader 5 is gone.
    LightColors::MakeDefaultShaders(2);
    LightColors::BuildLightShaderFiles(true);
    EXPECT_EQ(folder.Read("lightshaders.txt"),
              "# FORMAT\n# ID RGB R_CURVE G_CURVE B_CURVE\n# HARD LIMIT IS 63\n#\n"
              "# DEFAULT SHADERS:\n# 1 00FF00 Standard A Standard\n"
              "# 2 7F7FFF Standard Standard Standard\n");
    // A buffer too short for every row takes the rows that fit.
    std::vector<std::uint32_t> pixels(40, 0);
    // 40 pixels hold one row of 32 and 8 more. The second row does not fit, so it is left out
    // whole and pixel 39 stays 0. Pixel 31 is the last step of shader 1, where curve A ends at
    // 230.
    LightColors::CreateLightTextures(pixels, 63);
    EXPECT_EQ(pixels[31], Rgba(0, 230, 0));
    EXPECT_EQ(pixels[39], 0u);
}

} // namespace
