// The loader of verdata.mul: the open patch file and its table of patch records.
//
// verdata.mul: a signed 32-bit record count, then 20-byte records (file id,
// block id, position, length, extra), then the replacement bytes.
#pragma once

#include "base/files/EOFileIndex5D.h"
#include "base/files/EOFileLoader.h"
#include "base/files/EOFileMul.h"

#include <memory>
#include <vector>

class VerdataLoader : public EOFileLoader {
public:
    // The family numbers of the patch records.
    enum FileId : std::int32_t {
        MapBlocks = 0,
        StaticsBlocks = 2,
        Art = 4,
        AnimationIndex = 5,
        Animations = 6,
        Gumps = 12,
        Multis = 14,
        Skills = 16,
        TileData = 30,
        Hues = 32,
    };
    static constexpr std::int32_t RecordSize = 20;

    using EOFileLoader::EOFileLoader;
    ~VerdataLoader() override;

    // Opens verdata.mul (kept open for the run) and reads the patch table.
    // No file leaves File empty; a table that cannot be read is logged as an
    // error and loading goes on.
    void Load() override;

    // Nullptr when the game folder has no verdata.mul.
    EOFileMul* get_File() const { return file_.get(); }
    const std::vector<EOFileIndex5D>& get_Patches() const { return patches_; }

private:
    std::unique_ptr<EOFileMul> file_;
    std::vector<EOFileIndex5D> patches_;
};
