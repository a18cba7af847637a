// Writers of map files, statics, map patches, the product map patch, multis, Multimap.rle and facet pictures.
//
// All numbers are little-endian except the server's map-patch message, which
// is big-endian as the server sends it.
#pragma once

#include "support/GameDataWriter.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace TestSupport {

class MapDataWriter {
public:
    using Bytes = GameDataWriter::Bytes;

    static constexpr std::size_t LandBlockSize = 196;

    struct Cell {
        std::uint16_t graphic = 0;
        std::int8_t z = 0;
    };
    // One 7-byte statics record.
    struct Static {
        std::uint16_t graphic = 0;
        std::uint8_t x = 0;
        std::uint8_t y = 0;
        std::int8_t z = 0;
        std::uint16_t hue = 0;
    };
    using StaticsOfBlock = std::pair<std::uint32_t, std::vector<Static>>;
    using LandOfBlock = std::pair<std::uint32_t, Bytes>;

    // A 196-byte land block: a header and 64 cells row by row.
    static Bytes LandBlock(const std::array<Cell, 64>& cells, std::uint32_t header = 0);
    // Every cell the same.
    static Bytes LandBlock(std::uint16_t graphic, std::int8_t z = 0, std::uint32_t header = 0);
    static Bytes StaticRecords(const std::vector<Static>& statics);

    // map<N>.mul of `blocks` blocks, block b from `block(b)`.
    static void WriteMap(const std::filesystem::path& path, std::size_t blocks,
                         const std::function<Bytes(std::size_t)>& block);
    // A map file `blocks` blocks long that holds data only in the given
    // blocks; the rest is a hole of the file system (no disk space).
    static void WriteSparseMap(const std::filesystem::path& path, std::uint64_t blocks,
                               const std::vector<LandOfBlock>& set);
    // staidx and statics: `blocks` index records, the listed blocks with
    // their statics, the others marked empty (lookup 0xFFFFFFFF).
    static void WriteStatics(const std::filesystem::path& staidx, const std::filesystem::path& statics,
                             std::size_t blocks, const std::vector<StaticsOfBlock>& set);
    // mapdifl<N>.mul and mapdif<N>.mul.
    static void WriteMapDif(const std::filesystem::path& folder, std::int32_t map,
                            const std::vector<LandOfBlock>& blocks);
    // stadifl<N>.mul, stadifi<N>.mul and stadif<N>.mul.
    static void WriteStaDif(const std::filesystem::path& folder, std::int32_t map,
                            const std::vector<StaticsOfBlock>& blocks);
    // map<N>LegacyMUL.eop (or the x form): entries of 4096 blocks each.
    static void WritePackedMap(const std::filesystem::path& path, std::int32_t map, std::size_t blocks,
                               const std::function<Bytes(std::size_t)>& block);

    // ---- vesmar-map-patch.bin ----
    struct PatchLand {
        std::int32_t block = 0;
        std::uint32_t mask = 0;
        Bytes land; // 196 bytes
    };
    struct PatchStatics {
        std::int32_t block = 0;
        std::uint32_t mask = 0;
        std::vector<Static> statics;
        std::optional<std::uint32_t> count{}; // overrides the written n
    };
    static Bytes VesmarPatch(const std::vector<PatchLand>& land, const std::vector<PatchStatics>& statics,
                             std::uint32_t version = 1);

    // The server's map-patch message body: the map count, then per map its
    // statics and land patch counts (big-endian).
    static Bytes MapPatchMessage(const std::vector<std::pair<std::uint32_t, std::uint32_t>>& staticsAndLand,
                                 std::optional<std::uint32_t> count = {});

    // ---- multis ----
    struct Component {
        std::uint16_t graphic = 0;
        std::int16_t x = 0;
        std::int16_t y = 0;
        std::int16_t z = 0;
        std::uint32_t flags = 0;            // 16 bits in the packed form
        std::vector<std::uint32_t> extra{}; // packed form only
    };
    // multi.mul records of 12 bytes, or of 16 with `newRecords`.
    static Bytes MultiRecords(const std::vector<Component>& components, bool newRecords);
    // One MultiCollection.eop entry (before compression).
    static Bytes PackedMulti(const std::vector<Component>& components,
                             std::optional<std::int32_t> count = {});
    static std::string PackedMultiName(std::int32_t multi);

    // ---- overview pictures ----
    static Bytes MultimapRle(std::int32_t width, std::int32_t height, const Bytes& runs);
    struct FacetRun {
        std::uint8_t length = 0;
        std::uint16_t color = 0;
    };
    static Bytes Facet(std::uint16_t width, std::uint16_t height,
                       const std::vector<std::vector<FacetRun>>& rows);
};

} // namespace TestSupport
