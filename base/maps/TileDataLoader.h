// The loader of tiledata.mul: the process-wide land and item tile-data tables.
//
// tiledata.mul has no header: 512 land groups, then item groups to the end of
// the file, each group a 4-byte header and 32 records. Below client 7.0.9.0
// the flags are 32 bits wide ("old" layout), from it on 64 bits; the layout
// follows from the configured version and is not read from the file.
#pragma once

#include "base/files/EOFileLoader.h"
#include "base/maps/LandTiles.h"
#include "base/maps/StaticTiles.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

enum class TileDataLayout { Old, New };

class TileDataLoader : public EOFileLoader {
public:
    static constexpr std::int32_t LandCount = 0x4000;
    static constexpr std::int32_t RecordsPerGroup = 32;
    static constexpr std::int32_t LandGroupCount = LandCount / RecordsPerGroup;
    static constexpr std::int32_t GroupHeaderSize = 4;
    static constexpr std::int32_t NameSize = 20;
    // The first client version with 64-bit flags (7.0.9.0).
    static constexpr std::int32_t FirstNewLayoutVersion = 0x07000900;

    // Indexed by land graphic, exactly LandCount records once loaded.
    static inline std::vector<LandTiles> LandData;
    // Indexed by item graphic; its length bounds the valid item graphics.
    static inline std::vector<StaticTiles> StaticData;

    using EOFileLoader::EOFileLoader;

    // Replaces both tables. A missing file throws FileNotFoundError; a file
    // shorter than its land section throws and leaves the tables as they were.
    void Load() override;

    static TileDataLayout LayoutFor(std::int32_t version) {
        return version < FirstNewLayoutVersion ? TileDataLayout::Old : TileDataLayout::New;
    }
    static constexpr std::int32_t LandRecordSize(TileDataLayout layout) {
        return layout == TileDataLayout::Old ? 26 : 30;
    }
    static constexpr std::int32_t StaticRecordSize(TileDataLayout layout) {
        return layout == TileDataLayout::Old ? 37 : 41;
    }
    static constexpr std::int32_t LandGroupSize(TileDataLayout layout) {
        return GroupHeaderSize + RecordsPerGroup * LandRecordSize(layout);
    }
    static constexpr std::int32_t StaticGroupSize(TileDataLayout layout) {
        return GroupHeaderSize + RecordsPerGroup * StaticRecordSize(layout);
    }
    static constexpr std::int64_t LandSectionSize(TileDataLayout layout) {
        return static_cast<std::int64_t>(LandGroupCount) * LandGroupSize(layout);
    }

    // One record from exactly LandRecordSize / StaticRecordSize bytes.
    static LandTiles ReadLand(std::span<const std::uint8_t> record, TileDataLayout layout);
    static StaticTiles ReadStatic(std::span<const std::uint8_t> record, TileDataLayout layout);

    // All 20 bytes as UTF-8, then NULs trimmed from both ends (inner NULs stay).
    static std::u16string DecodeName(std::span<const std::uint8_t> field);
};
