// Writers of the game's picture entries (land and static art, gumps, texture maps, tile art) for tests.
//
// Grids are row-major 15-bit colours (bits 10-14 red, 5-9 green, 0-4 blue);
// 0 is transparent where the format has transparency.
#pragma once

#include "support/GameDataWriter.h"

#include <cstdint>
#include <filesystem>
#include <utility>
#include <vector>

namespace TestSupport {

class ImageDataWriter {
public:
    using Bytes = GameDataWriter::Bytes;
    using Grid = std::vector<std::uint16_t>;

    static constexpr std::uint16_t Rgb15(std::uint16_t r, std::uint16_t g, std::uint16_t b) {
        return static_cast<std::uint16_t>((r & 31) << 10 | (g & 31) << 5 | (b & 31));
    }

    // The 2,024-byte land entry of a 44 × 44 grid (texels outside the diamond are dropped).
    static Bytes LandTile(const Grid& grid44);
    // Whether texel (x, y) of a land tile lies in the diamond.
    static bool InDiamond(int x, int y);

    // A static entry: header, row table and runs of the non-zero texels of each row.
    static Bytes StaticArt(std::int16_t width, std::int16_t height, const Grid& grid);

    // Gump data from the row table on: one run per stretch of equal colour in each row.
    static Bytes GumpData(std::int32_t width, std::int32_t height, const Grid& grid);
    // An own gump file: width and height (i32 each), then GumpData.
    static Bytes OwnGump(std::int32_t width, std::int32_t height, const Grid& grid);
    // A compressed gump's raw bytes before zlib: width, height, then GumpData.
    static Bytes PackedGump(std::int32_t width, std::int32_t height, const Grid& grid) {
        return OwnGump(width, height, grid);
    }

    // side × side colours, row by row.
    static Bytes Texmap(std::int32_t side, const Grid& grid);

    // An inflated tile-art record of the given version, with appearance groups
    // (type, pairs a -> b); a group of type 1 carries its two skipped values.
    struct AppearanceGroup {
        std::uint8_t type = 0;
        std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs;
    };
    static Bytes TileArtRecord(std::uint16_t version, std::uint32_t tileId,
                               const std::vector<AppearanceGroup>& groups);

    // Empty MUL pairs of art, gumps, texture maps and lights: enough for a
    // manager to load a folder that carries no pictures.
    static void WriteEmptyImageFiles(const std::filesystem::path& folder);
};

} // namespace TestSupport
