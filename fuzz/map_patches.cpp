// Fuzz target: the map patch files (mapdifl/mapdif, stadifl/stadifi/stadif) applied by the server's message.
#include "base/data/EOFileManager.h"
#include "base/io/StackDataReader.h"
#include "base/maps/MapLoader.h"
#include "support/FuzzFolder.h"
#include "support/FuzzInput.h"
#include "support/FuzzLog.h"
#include "support/MapChecks.h"

// Parts: map0.mul, staidx0.mul, statics0.mul, mapdifl0.mul, mapdif0.mul,
// stadifl0.mul, stadifi0.mul, stadif0.mul, the map-patch message body.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Fuzz::FuzzFolder folder;
    const Fuzz::FuzzInput input(data, size);
    const char* names[] = {"map0.mul",    "staidx0.mul",  "statics0.mul", "mapdifl0.mul",
                           "mapdif0.mul", "stadifl0.mul", "stadifi0.mul", "stadif0.mul"};
    for (std::size_t i = 0; i < std::size(names); ++i)
        folder.Write(names[i], input.Part(i));

    Fuzz::FuzzLog log;
    EOFileManager manager(0x07000000, folder.Path(), EOFilesOverrideMap({}));
    MapLoader loader(manager);
    loader.set_MapsLayouts("64,64;64,64");
    loader.Load();
    loader.LoadMap(0, false);
    const auto& message = input.Part(8);
    StackDataReader reader(message);
    loader.ApplyPatches(reader);
    Fuzz::CheckBlockTable(loader, 0);
    loader.ResetPatchesInBlockTable();
    Fuzz::CheckBlockTable(loader, 0);
    MapLoader::MapsCount = 6;
    loader.Dispose();
    return 0;
}
