// Fuzz target: tiledata.mul in both layouts through the tile-data loader.
#include "base/data/EOFileManager.h"
#include "base/maps/TileDataLoader.h"
#include "support/FuzzCheck.h"
#include "support/FuzzFolder.h"
#include "support/FuzzInput.h"
#include "support/FuzzLog.h"

#include <stdexcept>

// Parts: the choice ('N' new layout, 'S' a file cut short), the land section
// (zero-padded to its full size), the item groups.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Fuzz::FuzzFolder folder;
    const Fuzz::FuzzInput input(data, size);
    const std::uint8_t choice = input.Byte(0);
    // One byte makes both choices, so a cut file is tried in the old layout only; a value other
    // than 'N' or 'S' means old layout, padded.
    const bool newLayout = choice == 'N';
    const TileDataLayout layout = newLayout ? TileDataLayout::New : TileDataLayout::Old;
    const auto landSection = static_cast<std::size_t>(TileDataLoader::LandSectionSize(layout));

    std::vector<std::uint8_t> file = input.Part(1);
    // Padding lets short inputs reach the item groups. With 'S' the items follow the short land
    // part directly and may still fill the section: for a section of 100 bytes, 60 of land and 50
    // of items make 110, and the last 10 count as items.
    if (choice != 'S' && file.size() < landSection)
        file.resize(landSection, 0);
    const auto& items = input.Part(2);
    file.insert(file.end(), items.begin(), items.end());
    folder.Write("tiledata.mul", file);

    Fuzz::FuzzLog log;
    // The version has to go with `layout`, because the sizes expected below are computed from it.
    EOFileManager manager(newLayout ? 0x07000900 : 0x07000000, folder.Path(), EOFilesOverrideMap({}));
    TileDataLoader loader(manager);
    // These tables are static and keep the last iteration's records; emptied here, they show what
    // this Load did.
    TileDataLoader::LandData.clear();
    TileDataLoader::StaticData.clear();
    try {
        loader.Load();
    } catch (const std::runtime_error&) {
        Fuzz::Require(file.size() < landSection, "only a file shorter than its land section is refused");
        Fuzz::Require(TileDataLoader::LandData.empty(), "a refused file leaves the tables as they were");
        return 0;
    }
    // With the check in the catch block this makes the rule exact: Load throws if, and only if,
    // the file is shorter than its land section.
    Fuzz::Require(file.size() >= landSection, "a file shorter than its land section is refused");
    Fuzz::Require(TileDataLoader::LandData.size() == TileDataLoader::LandCount,
                  "exactly 16,384 land records");
    // The check above keeps this subtraction from wrapping. The division drops a partial group:
    // two and a half groups give 2, so 64 records.
    const std::size_t groups = (file.size() - landSection) / TileDataLoader::StaticGroupSize(layout);
    Fuzz::Require(TileDataLoader::StaticData.size() == groups * TileDataLoader::RecordsPerGroup,
                  "32 item records for every whole item group");
    for (const LandTiles& land : TileDataLoader::LandData)
        Fuzz::Require(land.Name.empty() || (land.Name.front() != 0 && land.Name.back() != 0),
                      "names are trimmed of NULs at both ends");
    loader.Dispose();
    return 0;
}
