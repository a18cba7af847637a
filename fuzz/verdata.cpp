// Fuzz target: verdata.mul, its record table and the patches it lays over art, gumps, hues, skills and tile
// data.
#include "base/art/HuesLoader.h"
#include "base/clilocs/SkillEntry.h"
#include "base/data/EOFileManager.h"
#include "base/files/VerdataLoader.h"
#include "base/data/VerdataPatcher.h"
#include "base/maps/TileDataLoader.h"
#include "support/FuzzCheck.h"
#include "support/FuzzFolder.h"
#include "support/FuzzInput.h"
#include "support/FuzzLog.h"

#include <algorithm>

// Parts: verdata.mul.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Fuzz::FuzzFolder folder;
    const Fuzz::FuzzInput input(data, size);
    const auto& file = input.Part(0);
    folder.Write("verdata.mul", file);
    // Only verdata.mul comes from the input; these two are fixed zeros for the hues loader, the
    // first two groups long.
    folder.Write("hues.mul", std::vector<std::uint8_t>(HuesLoader::GroupSize * 2, 0));
    folder.Write("radarcol.mul", std::vector<std::uint8_t>(64, 0));

    Fuzz::FuzzLog log;
    EOFileManager manager(0x07000000, folder.Path(), EOFilesOverrideMap({}));
    VerdataLoader verdata(manager);
    verdata.Load();
    // Without a file there is nothing to apply, and the static tables have not been filled yet, so
    // nothing needs clearing.
    if (verdata.get_File() == nullptr)
        return 0;
    const auto& patches = verdata.get_Patches();
    // Four bytes come before the records. Sizes below 4 are handled apart, since the unsigned
    // subtraction would wrap to a huge limit that lets any count pass. Two and a half records
    // after the header allow 2.
    Fuzz::Require(patches.size() <= (file.size() < 4 ? 0 : (file.size() - 4) / VerdataLoader::RecordSize),
                  "the table holds no more records than the file");

    HuesLoader hues(manager);
    hues.Load();
    std::vector<EOFileIndex> art(0x10000), gumps(0x10000), multis(0x2000);
    std::vector<std::shared_ptr<SkillEntry>> skills;
    for (std::int32_t i = 0; i < 8; ++i)
        skills.push_back(std::make_shared<SkillEntry>(i, u"skill", false));
    // Patches need records to replace, so both static tables are filled before the first Apply:
    // LandCount land records and 16,384 item records.
    TileDataLoader::LandData.assign(TileDataLoader::LandCount, LandTiles{});
    TileDataLoader::StaticData.assign(0x4000, StaticTiles{});
    // Targets holds the addresses of these locals, so they must stay alive and in place until the
    // last Apply.
    VerdataPatcher::Targets targets{manager.get_Version(), &art, &gumps, &multis, &hues, &skills, true};
    // The cap of 256 bounds the time one input can take, however long its table is.
    for (std::size_t i = 0; i < std::min<std::size_t>(patches.size(), 256); ++i)
        VerdataPatcher::Apply(*verdata.get_File(), patches[i], targets);

    // A patched entry names bytes that verdata.mul holds.
    for (const auto* table : {&art, &gumps, &multis}) {
        for (const EOFileIndex& entry : *table) {
            // Entries that do not point into verdata.mul, or have no length, name none of its
            // bytes. For the rest the end may touch the file's end: in 100 bytes, offset 90 with
            // length 10 passes, with 11 it fails.
            if (entry.File != verdata.get_File() || entry.Length <= 0)
                continue;
            Fuzz::Require(entry.Offset >= 0 &&
                              entry.Offset + entry.Length <= static_cast<std::int64_t>(file.size()),
                          "a patched entry lies inside verdata.mul");
        }
    }
    Fuzz::Require(TileDataLoader::LandData.size() == TileDataLoader::LandCount,
                  "tile-data patches replace records only");
    TileDataLoader::LandData.clear();
    TileDataLoader::StaticData.clear();
    // Patched entries may still point at this file, so it is disposed of only after the checks
    // that compare against it.
    verdata.Dispose();
    hues.Dispose();
    return 0;
}
