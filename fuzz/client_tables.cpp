// Fuzz target: the editable tables under Data/Client that shape the world's look: seasons.txt,
// lightshaders.txt, lights.txt, cave.txt, tree.txt and vegetation.txt.
#include "config/CRVEnviroment.h"
#include "base/maps/StaticTiles.h"
#include "game/LightColors.h"
#include "game/SeasonManager.h"
#include "game/StaticFilters.h"
#include "support/FuzzCheck.h"
#include "support/FuzzFolder.h"
#include "support/FuzzInput.h"
#include "support/FuzzLog.h"

#include <vector>

// Parts: seasons.txt, lightshaders.txt, lights.txt, cave.txt, tree.txt, vegetation.txt.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // One folder serves the calls of the process, so what an earlier input wrote is still on disk.
    // The loop below writes all six names before anything loads.
    static Fuzz::FuzzFolder folder;
    // One default tile for each 16-bit graphic, 0 to 0xFFFF. It is const and built once, so no
    // input can change what a later one sees.
    static const std::vector<StaticTiles> tiles(0x10000);
    const Fuzz::FuzzInput input(data, size);
    const char* names[] = {"seasons.txt", "lightshaders.txt", "lights.txt",
                           "cave.txt",    "tree.txt",         "vegetation.txt"};
    // Part i goes to names[i], so the order of the array is part of the input format: swapping two
    // names would give stored inputs another meaning.
    for (std::size_t i = 0; i < std::size(names); ++i)
        folder.Write(std::string("Data/Client/") + names[i], input.Part(i));
    // Has to come before the three loads below, which look for their tables under this program
    // folder.
    CRVEnviroment::SetProgramFolderForTests(folder.Path());
    Fuzz::FuzzLog log;

    SeasonManager::StaticInit();
    for (std::int32_t season = 0; season < SeasonManager::SeasonCount; ++season) {
        Fuzz::Require(
            SeasonManager::StaticTables[std::size_t(season)].size() == SeasonManager::StaticTableSize &&
                SeasonManager::LandTables[std::size_t(season)].size() == SeasonManager::LandTableSize,
            "every season's tables are whole");
        // 0xFFFF is the largest 16-bit graphic, so these two lookups probe the upper end for each
        // season. Their results are dropped; only a crash would show.
        SeasonManager::GetSeasonGraphic(season, 0xFFFF);
        SeasonManager::GetLandSeasonGraphic(season, 0xFFFF);
    }

    // 63 rows of 32 pixels, one row for each shader id. They start at 0, so a pixel that is never
    // written keeps alpha 0 and fails the opaque check below.
    std::vector<std::uint32_t> pixels(32 * 63, 0);
    LightColors::CreateLightTextures(pixels, 63);
    for (const std::uint32_t pixel : pixels)
        Fuzz::Require(pixel >> 24 == 0xFF, "every shader row of the texture is written opaque");
    Fuzz::Require(LightColors::Shaders.size() == 63, "the shaders are the ids 1 to 63");
    LightColors::LoadLights();
    std::uint16_t value = 0;
    bool isHue = false;
    // GetHue has to stand first in the condition: it fills value and isHue, which the comparisons
    // after it read.
    for (const auto& [graphic, light] : LightColors::Lights)
        Fuzz::Require(LightColors::GetHue(graphic, value, isHue) && value == light.Value &&
                          isHue == light.IsHue,
                      "a graphic of lights.txt answers with its own light");

    StaticFilters::Load(tiles);
    for (const std::uint8_t mark : StaticFilters::Marks)
        Fuzz::Require((mark & ~0x0F) == 0, "marks hold only the four filter bits");
    // The program folder is global state that outlives this call, so it is set back to an empty
    // path.
    CRVEnviroment::SetProgramFolderForTests({});
    return 0;
}
