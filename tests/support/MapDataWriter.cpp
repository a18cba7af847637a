// Writing the map, statics, patch, multi and overview-picture files for tests and the sample game folder.
#include "support/MapDataWriter.h"

#include <cassert>
#include <cstdio>
#include <fstream>

namespace TestSupport {

using W = GameDataWriter;

// Lays out map, statics, patch and multi data as bytes, and writes some of it to disk. The record
// builders at the top return single blocks or runs of records, which the file writers join into
// whole files, index files or packed entries. Where a format has an index or a list beside its
// data, both are built in the same loop so that their entries stay in step. The builders for
// messages and packed data return the bytes to the caller instead of writing a file.
MapDataWriter::Bytes MapDataWriter::LandBlock(const std::array<Cell, 64>& cells, std::uint32_t header) {
    W::ByteWriter out;
    out.U32(header);
    for (const Cell& cell : cells)
        out.U16(cell.graphic).U8(static_cast<std::uint8_t>(cell.z));
    return out.Take();
}

// Fills all 64 cells alike and leaves the layout to the other overload.
MapDataWriter::Bytes MapDataWriter::LandBlock(std::uint16_t graphic, std::int8_t z, std::uint32_t header) {
    std::array<Cell, 64> cells;
    cells.fill({graphic, z});
    return LandBlock(cells, header);
}

MapDataWriter::Bytes MapDataWriter::StaticRecords(const std::vector<Static>& statics) {
    W::ByteWriter out;
    // Each record takes 7 bytes: graphic 2, x, y and z 1 each, hue 2.
    for (const Static& s : statics)
        out.U16(s.graphic).U8(s.x).U8(s.y).U8(static_cast<std::uint8_t>(s.z)).U16(s.hue);
    return out.Take();
}

void MapDataWriter::WriteMap(const std::filesystem::path& path, std::size_t blocks,
                             const std::function<Bytes(std::size_t)>& block) {
    W::ByteWriter out;
    for (std::size_t b = 0; b < blocks; ++b) {
        const Bytes data = block(b);
        // A block's number is implied by its position in the file, so one of the wrong size would
        // shift all blocks after it.
        assert(data.size() == LandBlockSize);
        out.Raw(data);
    }
    // The whole map is held in memory until here; WriteSparseMap avoids that for large maps.
    W::WriteFile(path, out.Get());
}

void MapDataWriter::WriteSparseMap(const std::filesystem::path& path, std::uint64_t blocks,
                                   const std::vector<LandOfBlock>& set) {
    std::filesystem::create_directories(path.parent_path());
    std::fstream out(path, std::ios::binary | std::ios::out | std::ios::trunc);
    for (const auto& [block, data] : set) {
        assert(data.size() == LandBlockSize && block < blocks);
        // Seeking to the block's own place lets the list come in any order; a block listed twice
        // keeps the later data.
        out.seekp(static_cast<std::streamoff>(block * LandBlockSize));
        out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    }
    // Closed first so that buffered data is on disk before the size is set.
    out.close();
    // Extends the file to its full length; blocks that were not listed read as zeros, and so do
    // gaps between listed ones.
    std::filesystem::resize_file(path, blocks * LandBlockSize);
}

void MapDataWriter::WriteStatics(const std::filesystem::path& staidx, const std::filesystem::path& statics,
                                 std::size_t blocks, const std::vector<StaticsOfBlock>& set) {
    // Every block starts out with the entry for "no statics", offset 0xFFFFFFFF and length 0; only
    // listed blocks are overwritten.
    std::vector<Bytes> index(blocks, W::IndexRecord(0xFFFFFFFFu, 0, 0));
    W::ByteWriter data;
    for (const auto& [block, records] : set) {
        assert(block < blocks);
        const Bytes bytes = StaticRecords(records);
        // The offset is the data size before this block is appended, so the entry must be made
        // first. If the first listed block has two statics, it gets offset 0 and length 14, and
        // the next one offset 14. A block listed twice keeps the later entry, while the earlier
        // bytes stay in the data file unreferenced.
        index[block] = W::IndexRecord(static_cast<std::uint32_t>(data.Size()),
                                      static_cast<std::int32_t>(bytes.size()), 0);
        data.Raw(bytes);
    }
    W::ByteWriter idx;
    for (const Bytes& record : index)
        idx.Raw(record);
    W::WriteFile(staidx, idx.Get());
    W::WriteFile(statics, data.Get());
}

void MapDataWriter::WriteMapDif(const std::filesystem::path& folder, std::int32_t map,
                                const std::vector<LandOfBlock>& blocks) {
    W::ByteWriter list;
    W::ByteWriter data;
    for (const auto& [block, land] : blocks) {
        // The list and the data run in parallel: the nth number names the block whose land is nth
        // in the data file.
        list.U32(block);
        data.Raw(land);
    }
    W::WriteFile(folder / ("mapdifl" + std::to_string(map) + ".mul"), list.Get());
    W::WriteFile(folder / ("mapdif" + std::to_string(map) + ".mul"), data.Get());
}

void MapDataWriter::WriteStaDif(const std::filesystem::path& folder, std::int32_t map,
                                const std::vector<StaticsOfBlock>& blocks) {
    W::ByteWriter list;
    W::ByteWriter index;
    W::ByteWriter data;
    for (const auto& [block, records] : blocks) {
        list.U32(block);
        const Bytes bytes = StaticRecords(records);
        // The index follows the order of the list, not the block numbers. A block with no records
        // still needs an entry to keep the three files in step, and gets the one for "no statics".
        index.Raw(records.empty() ? W::IndexRecord(0xFFFFFFFFu, 0, 0)
                                  : W::IndexRecord(static_cast<std::uint32_t>(data.Size()),
                                                   static_cast<std::int32_t>(bytes.size()), 0));
        data.Raw(bytes);
    }
    const std::string n = std::to_string(map);
    W::WriteFile(folder / ("stadifl" + n + ".mul"), list.Get());
    W::WriteFile(folder / ("stadifi" + n + ".mul"), index.Get());
    W::WriteFile(folder / ("stadif" + n + ".mul"), data.Get());
}

void MapDataWriter::WritePackedMap(const std::filesystem::path& path, std::int32_t map, std::size_t blocks,
                                   const std::function<Bytes(std::size_t)>& block) {
    constexpr std::size_t perEntry = 4096;
    W::EopBuilder builder;
    // Each packed entry holds up to 4096 blocks: 5000 blocks give entry 0 with 4096 and entry 1
    // with the remaining 904.
    for (std::size_t first = 0; first < blocks; first += perEntry) {
        W::ByteWriter entry;
        for (std::size_t b = first; b < std::min(blocks, first + perEntry); ++b)
            entry.Raw(block(b));
        char name[64];
        // The name carries the entry's number, not its first block: the entry starting at block
        // 4096 is 00000001.
        std::snprintf(name, sizeof name, "build/map%dlegacymul/%08zu.dat", map, first / perEntry);
        builder.AddStored(name, entry.Take());
    }
    builder.Write(path);
}

MapDataWriter::Bytes MapDataWriter::VesmarPatch(const std::vector<PatchLand>& land,
                                                const std::vector<PatchStatics>& statics,
                                                std::uint32_t version) {
    W::ByteWriter out;
    // Both counts stand in the header, ahead of all land blocks and then all statics blocks.
    out.Raw(std::string_view("QXMP"))
        .U32(version)
        .U32(static_cast<std::uint32_t>(land.size()))
        .U32(static_cast<std::uint32_t>(statics.size()));
    for (const PatchLand& block : land) {
        assert(block.land.size() == LandBlockSize);
        out.I32(block.block).U32(block.mask).Raw(block.land);
    }
    for (const PatchStatics& block : statics) {
        out.I32(block.block)
            .U32(block.mask)
            .U32(block.count.value_or(static_cast<std::uint32_t>(block.statics.size())))
            .Raw(StaticRecords(block.statics));
    }
    return out.Take();
}

MapDataWriter::Bytes
MapDataWriter::MapPatchMessage(const std::vector<std::pair<std::uint32_t, std::uint32_t>>& staticsAndLand,
                               std::optional<std::uint32_t> count) {
    Bytes out;
    const auto be = [&out](std::uint32_t v) {
        // Highest byte first: 0x01020304 becomes 01 02 03 04.
        for (int shift = 24; shift >= 0; shift -= 8)
            out.push_back(static_cast<std::uint8_t>(v >> shift));
    };
    // Counts pairs, not numbers; a count passed in is written even if it does not match the list.
    be(count.value_or(static_cast<std::uint32_t>(staticsAndLand.size())));
    for (const auto& [statics, land] : staticsAndLand) {
        be(statics);
        be(land);
    }
    return out;
}

MapDataWriter::Bytes MapDataWriter::MultiRecords(const std::vector<Component>& components, bool newRecords) {
    W::ByteWriter out;
    for (const Component& c : components) {
        out.U16(c.graphic).I16(c.x).I16(c.y).I16(c.z).U32(c.flags);
        // The newer record is 4 bytes longer, 16 instead of 12, and the added field is written as
        // zero.
        if (newRecords)
            out.U32(0);
    }
    return out.Take();
}

MapDataWriter::Bytes MapDataWriter::PackedMulti(const std::vector<Component>& components,
                                                std::optional<std::int32_t> count) {
    W::ByteWriter out;
    out.U32(0x1234).I32(count.value_or(static_cast<std::int32_t>(components.size())));
    for (const Component& c : components) {
        // Only the low 16 bits of the flags are kept here, whereas MultiRecords writes all 32.
        out.U16(c.graphic).I16(c.x).I16(c.y).I16(c.z).U16(static_cast<std::uint16_t>(c.flags));
        // The number of extra values precedes them, so records vary in length: 14 bytes with none,
        // 22 with two.
        out.U32(static_cast<std::uint32_t>(c.extra.size()));
        for (std::uint32_t v : c.extra)
            out.U32(v);
    }
    return out.Take();
}

std::string MapDataWriter::PackedMultiName(std::int32_t multi) {
    char name[48];
    // The number is padded to six digits: multi 5 gives "build/multicollection/000005.bin".
    std::snprintf(name, sizeof name, "build/multicollection/%06d.bin", multi);
    return name;
}

MapDataWriter::Bytes MapDataWriter::MultimapRle(std::int32_t width, std::int32_t height, const Bytes& runs) {
    W::ByteWriter out;
    // The runs are appended as given, without a check that they fill width × height.
    out.I32(width).I32(height).Raw(runs);
    return out.Take();
}

MapDataWriter::Bytes MapDataWriter::Facet(std::uint16_t width, std::uint16_t height,
                                          const std::vector<std::vector<FacetRun>>& rows) {
    W::ByteWriter out;
    out.U16(width).U16(height);
    for (const auto& row : rows) {
        // The prefix is the row's length in bytes, not its number of runs: each run takes 3 bytes,
        // so two runs give 6. The number of rows is not compared with the height.
        out.I32(static_cast<std::int32_t>(row.size() * 3));
        for (const FacetRun& run : row)
            out.U8(run.length).U16(run.color);
    }
    return out.Take();
}

} // namespace TestSupport
