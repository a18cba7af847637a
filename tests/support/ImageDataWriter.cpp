// Writers of the game's picture entries (land and static art, gumps, texture maps, tile art) for tests.
#include "support/ImageDataWriter.h"

#include <cassert>

namespace TestSupport {

using ByteWriter = GameDataWriter::ByteWriter;

// Rows widen by two pixels down to the middle and then narrow again: row 0 covers columns 21 and
// 22, rows 21 and 22 all 44 columns, row 43 again 21 and 22. That makes 1,012 pixels in total.
bool ImageDataWriter::InDiamond(int x, int y) {
    const int start = y < 22 ? 21 - y : y - 22;
    const int count = y < 22 ? 2 * y + 2 : 44 - 2 * (y - 22);
    return y >= 0 && y < 44 && x >= start && x < start + count;
}

// Writes only the colours inside the diamond, row by row with no header or row lengths, so the
// result is 2,024 bytes. Grid values in the corners are ignored.
ImageDataWriter::Bytes ImageDataWriter::LandTile(const Grid& grid44) {
    assert(grid44.size() == 44 * 44);
    ByteWriter out;
    for (int y = 0; y < 44; ++y)
        for (int x = 0; x < 44; ++x)
            if (InDiamond(x, y))
                out.U16(grid44[static_cast<std::size_t>(y * 44 + x)]);
    return out.Take();
}

ImageDataWriter::Bytes ImageDataWriter::StaticArt(std::int16_t width, std::int16_t height, const Grid& grid) {
    assert(grid.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    std::vector<std::uint16_t> table;
    std::vector<std::uint16_t> runs;
    for (int y = 0; y < height; ++y) {
        // A row's offset counts 16-bit words from the start of the run data, not bytes and not
        // from the start of the entry. It is stored in 16 bits, so each row has to start below
        // word 65,536.
        table.push_back(static_cast<std::uint16_t>(runs.size()));
        const std::uint16_t* row =
            grid.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        int x = 0;
        int cursor = 0; // where the previous run ended
        while (x < width) {
            if (row[x] == 0) {
                ++x;
                continue;
            }
            int end = x;
            while (end < width && row[end] != 0)
                ++end;
            // The gap is measured from the end of the previous run, not from the left edge. The
            // row 0 0 A B 0 C becomes 2 2 A B, 1 1 C, 0 0.
            runs.push_back(static_cast<std::uint16_t>(x - cursor));
            runs.push_back(static_cast<std::uint16_t>(end - x));
            runs.insert(runs.end(), row + x, row + end);
            cursor = end;
            x = end;
        }
        // A pair of zeros ends the row. It cannot be mistaken for a run, whose length is at least
        // 1. Transparent pixels at the right edge are not written, and a fully transparent row is
        // just this pair.
        runs.push_back(0);
        runs.push_back(0);
    }
    ByteWriter out;
    out.U32(0).I16(width).I16(height);
    for (std::uint16_t v : table)
        out.U16(v);
    for (std::uint16_t v : runs)
        out.U16(v);
    return out.Take();
}

ImageDataWriter::Bytes ImageDataWriter::GumpData(std::int32_t width, std::int32_t height, const Grid& grid) {
    assert(grid.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    std::vector<std::pair<std::uint16_t, std::uint16_t>> runs;
    std::vector<std::uint32_t> table;
    for (std::int32_t y = 0; y < height; ++y) {
        // Offsets count 4-byte units from the start of the table, which fits because a table entry
        // and a run are both four bytes. With height 2 and rows A A B and 0 0 0, the table is 2, 4
        // and three runs follow, 20 bytes in all.
        table.push_back(static_cast<std::uint32_t>(height) + static_cast<std::uint32_t>(runs.size()));
        const std::uint16_t* row =
            grid.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        std::int32_t x = 0;
        while (x < width) {
            std::int32_t end = x;
            // Colour 0 forms runs like any other, so the runs of a row add up to the width and
            // need no end mark. The cap keeps the length within 16 bits; a longer stretch
            // continues in another run.
            while (end < width && row[end] == row[x] && end - x < 0xFFFF)
                ++end;
            runs.emplace_back(row[x], static_cast<std::uint16_t>(end - x));
            x = end;
        }
    }
    ByteWriter out;
    for (std::uint32_t v : table)
        out.U32(v);
    for (const auto& [colour, count] : runs)
        out.U16(colour).U16(count);
    return out.Take();
}

// The row offsets do not count the eight size bytes put in front.
ImageDataWriter::Bytes ImageDataWriter::OwnGump(std::int32_t width, std::int32_t height, const Grid& grid) {
    ByteWriter out;
    out.I32(width).I32(height).Raw(GumpData(width, height, grid));
    return out.Take();
}

// `side` is read only by the assert, which disappears when NDEBUG is defined; the attribute
// prevents an unused-parameter warning then.
ImageDataWriter::Bytes ImageDataWriter::Texmap([[maybe_unused]] std::int32_t side, const Grid& grid) {
    assert(grid.size() == static_cast<std::size_t>(side) * static_cast<std::size_t>(side));
    ByteWriter out;
    for (std::uint16_t v : grid)
        out.U16(v);
    return out.Take();
}

ImageDataWriter::Bytes ImageDataWriter::TileArtRecord(std::uint16_t version, std::uint32_t tileId,
                                                      const std::vector<AppearanceGroup>& groups) {
    ByteWriter out;
    // The fields up to the group count have a fixed size, so that count is at byte 144 whatever
    // the arguments. Changing any width here moves everything after it.
    out.U16(version).U32(0).U32(tileId);
    out.U8(0).U8(0).Fill(5 * 4);    // two bytes, five u32
    out.U32(0).U8(0).U32(0).U32(0); // u32, u8, two u32
    out.U32(0).U32(0).U32(0).U64(0).U64(0);
    out.Fill(13 * 4);
    out.U8(1).U8(9).U32(9);   // first counted list: one pair
    out.U8(0);                // second list: empty
    out.U32(1).U32(5).U32(6); // one pair of u32
    out.U32(static_cast<std::uint32_t>(groups.size()));
    for (const AppearanceGroup& group : groups) {
        out.U8(group.type);
        // Type 1 has a layout of its own, a byte and a u32 with no pair count, so any pairs given
        // for such a group are not written.
        if (group.type == 1) {
            out.U8(0).U32(0);
            continue;
        }
        out.U32(static_cast<std::uint32_t>(group.pairs.size()));
        for (const auto& [a, b] : group.pairs)
            out.U32(a).U32(b);
    }
    out.U8(0);  // no four-value block
    out.U32(0); // skipped
    out.U8(0);  // one empty block kind, then an unknown kind ends the blocks
    out.U8(7);
    out.U8(0);
    return out.Take();
}

void ImageDataWriter::WriteEmptyImageFiles(const std::filesystem::path& folder) {
    // Data name first, then index name, as WriteMul takes them; both are paths, so a swap would
    // still compile.
    for (const auto& [data, index] :
         {std::pair{"art.mul", "artidx.mul"}, std::pair{"gumpart.mul", "gumpidx.mul"},
          std::pair{"texmaps.mul", "texidx.mul"}, std::pair{"light.mul", "lightidx.mul"}})
        GameDataWriter::WriteMul(folder / data, folder / index, {});
}

} // namespace TestSupport
