// Applies one verdata.mul patch record to the loaded tables it names.
//
// Every position and length of a record is checked against verdata.mul
// before its bytes are used: a record that points outside the file is
// skipped with one warning.
#pragma once

#include "base/files/EOFileIndex.h"
#include "base/files/EOFileIndex5D.h"
#include "base/files/VerdataLoader.h"

#include <cstdint>
#include <memory>
#include <vector>

class EOFile;
class HuesLoader;
class SkillEntry;

class VerdataPatcher {
public:
    // The family numbers of the patch records.
    using FileId = VerdataLoader::FileId;
    using enum VerdataLoader::FileId;
    // Lengths of the tile-data blocks (32 records and a 4-byte header in
    // the 32-bit-flag layout); any other length is not a tile-data block.
    static constexpr std::int32_t LandBlockLength = 836;
    static constexpr std::int32_t StaticBlockLength = 1188;
    // Item blocks are numbered after the 512 land blocks.
    static constexpr std::int32_t FirstStaticBlock = 512;
    static constexpr std::int32_t HuesGroupLength = 708;

    // What the records may change. A family whose loader does not exist yet
    // is left out (nullptr) and has no entries, so its records change nothing.
    struct Targets {
        std::int32_t version = 0;
        std::vector<EOFileIndex>* art = nullptr;
        std::vector<EOFileIndex>* gumps = nullptr;
        std::vector<EOFileIndex>* multis = nullptr;
        HuesLoader* hues = nullptr;
        // The skills in index-record order.
        const std::vector<std::shared_ptr<SkillEntry>>* skills = nullptr;
        // The process-wide tables of TileDataLoader.
        bool tileData = false;
    };

    // Logs the ">>> patching" line and applies the record.
    static void Apply(EOFile& verdata, const EOFileIndex5D& record, const Targets& targets);

private:
    static void PatchEntry(EOFile& verdata, const EOFileIndex5D& record, std::vector<EOFileIndex>* entries,
                           bool gump);
    static void PatchTileData(EOFile& verdata, const EOFileIndex5D& record, std::int32_t version);
    static void PatchHues(EOFile& verdata, const EOFileIndex5D& record, HuesLoader* hues);
    static void PatchSkill(EOFile& verdata, const EOFileIndex5D& record, SkillEntry& skill);
    static void UnusedBlock(const EOFileIndex5D& record);
    // True when `length` bytes at `position` lie inside verdata.mul; else one warning.
    [[nodiscard]] static bool Inside(const EOFile& verdata, const EOFileIndex5D& record, std::int64_t length);
};
