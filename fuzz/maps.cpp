// Fuzz target: map files, statics and their index, plain and packed, through the map loader.
#include "base/data/EOFileManager.h"
#include "base/maps/MapLoader.h"
#include "support/FuzzFolder.h"
#include "support/FuzzInput.h"
#include "support/FuzzLog.h"
#include "support/MapChecks.h"

#include <stdexcept>

// Parts: the choice ('P' packed map 0), the maps layout setting, map0.mul (or
// map0LegacyMUL.eop), staidx0.mul, statics0.mul, map1.mul, map0x.mul.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Fuzz::FuzzFolder folder;
    const Fuzz::FuzzInput input(data, size);
    const bool packed = input.Byte(0) == 'P';
    if (packed) {
        folder.Write("MainMisc.eop", "present");
        folder.Write("map0LegacyMUL.eop", input.Part(2));
    } else {
        std::filesystem::remove(folder.Path() / "MainMisc.eop");
        std::filesystem::remove(folder.Path() / "map0LegacyMUL.eop");
    }
    folder.Write("map0.mul", input.Part(2));
    folder.Write("staidx0.mul", input.Part(3));
    folder.Write("statics0.mul", input.Part(4));
    folder.Write("map1.mul", input.Part(5));
    folder.Write("map0x.mul", input.Part(6));

    Fuzz::FuzzLog log;
    EOFileManager manager(0x07000000, folder.Path(), EOFilesOverrideMap({}));
    MapLoader loader(manager);
    // Small maps keep the tables small; the layout is a setting of its own.
    std::string layouts = input.Text(1);
    if (layouts.size() > 64)
        layouts.resize(64);
    loader.set_MapsLayouts(layouts.empty() ? "64,64;64,64" : layouts);
    try {
        loader.Load();
    } catch (const std::runtime_error&) {
        // A damaged packed map is refused as a whole; no map file at all is "No maps found.".
        return 0;
    }
    for (std::int32_t map = 0; map < std::min(MapLoader::MapsCount, 4); ++map) {
        const auto blocks = loader.get_MapsDefaultSize()[static_cast<std::size_t>(map)];
        if (static_cast<std::int64_t>(blocks[0] / 8) * (blocks[1] / 8) > 65536)
            continue;
        for (const bool x : {false, true}) {
            loader.LoadMap(map, x);
            Fuzz::CheckBlockTable(loader, map);
        }
        std::int32_t sanitized = map;
        loader.SanitizeMapIndex(sanitized);
    }
    MapLoader::MapsCount = 6;
    loader.Dispose();
    return 0;
}
