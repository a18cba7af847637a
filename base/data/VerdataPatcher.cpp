// Applying verdata.mul patch records to art, gump and multi entries, skills, tile data and hues.
#include "base/data/VerdataPatcher.h"

#include "base/art/HuesLoader.h"
#include "base/clilocs/SkillEntry.h"
#include "base/files/EOFile.h"
#include "base/maps/TileDataLoader.h"
#include "core/Log.h"

#include <algorithm>
#include <string>

namespace {

// Routes one patch record by its FileID and checks it against both the target table and the size
// of verdata.mul. Art, gump and multi records only redirect an index entry to bytes inside
// verdata.mul, so the EOFile must outlive those entries. Tile data, skills and hues are decoded at
// once over the loaded values. The tables must therefore be loaded before Apply runs, and a later
// accepted record for the same block replaces an earlier one.
std::string Describe(const EOFileIndex5D& record) {
    return "FileID " + std::to_string(record.FileID) + ", BlockID " + std::to_string(record.BlockID);
}

// With 512 entries, 0 to 511 pass while -1 and 512 fail; an empty table accepts nothing.
bool InTable(std::int32_t index, std::size_t size) {
    return index >= 0 && static_cast<std::size_t>(index) < size;
}

} // namespace

void VerdataPatcher::Apply(EOFile& verdata, const EOFileIndex5D& record, const Targets& targets) {
    Log::Info(">>> patching  FileID: " + std::to_string(record.FileID) +
              "  -  BlockID: " + std::to_string(record.BlockID));
    switch (record.FileID) {
    case MapBlocks:
    case StaticsBlocks:
        // Map blocks exist only once a map is loaded for the world, after the
        // start-up load, so these records find nothing to patch here.
        break;
    case Art:
        PatchEntry(verdata, record, targets.art, false);
        break;
    case AnimationIndex:
    case Animations:
        // The animation loader reads these records itself.
        break;
    case Gumps:
        PatchEntry(verdata, record, targets.gumps, true);
        break;
    case Multis:
        // PatchEntry would drop a block outside the table silently; testing first gives multis a
        // warning, also when their table is missing.
        if (targets.multis == nullptr || !InTable(record.BlockID, targets.multis->size())) {
            UnusedBlock(record);
            break;
        }
        PatchEntry(verdata, record, targets.multis, false);
        break;
    case Skills:
        if (targets.skills == nullptr || !InTable(record.BlockID, targets.skills->size())) {
            UnusedBlock(record);
            break;
        }
        // A slot in range may still hold no skill; such a record is dropped without a warning.
        if (SkillEntry* skill = (*targets.skills)[static_cast<std::size_t>(record.BlockID)].get())
            PatchSkill(verdata, record, *skill);
        break;
    case TileData:
        // A flag takes the place of a pointer because the tile tables are static members of
        // TileDataLoader.
        if (targets.tileData)
            PatchTileData(verdata, record, targets.version);
        break;
    case Hues:
        PatchHues(verdata, record, targets.hues);
        break;
    default:
        UnusedBlock(record);
        break;
    }
}

void VerdataPatcher::UnusedBlock(const EOFileIndex5D& record) {
    Log::Warn("Unused verdata block\tFileID: " + std::to_string(record.FileID) +
              "\tBlockID: " + std::to_string(record.BlockID));
}

// The sum is formed in 64 bits, so a large position plus length cannot wrap round to a small
// number. In a file of 1000 bytes, 100 bytes at 900 pass and 101 do not; a negative length is
// refused.
bool VerdataPatcher::Inside(const EOFile& verdata, const EOFileIndex5D& record, std::int64_t length) {
    if (length >= 0 && static_cast<std::int64_t>(record.Position) + length <= verdata.get_Length())
        return true;
    Log::Warn("verdata.mul: the record " + Describe(record) + " names " + std::to_string(length) +
              " bytes at " + std::to_string(record.Position) + ", outside the file of " +
              std::to_string(verdata.get_Length()) + " bytes; skipped");
    return false;
}

void VerdataPatcher::PatchEntry(EOFile& verdata, const EOFileIndex5D& record,
                                std::vector<EOFileIndex>* entries, bool gump) {
    if (entries == nullptr || !InTable(record.BlockID, entries->size()))
        return;
    if (!Inside(verdata, record, record.Length))
        return;
    // Starting from a fresh entry resets the fields not set below, so nothing from the replaced
    // entry lingers.
    EOFileIndex entry;
    // Offset counts from the start of verdata.mul, so File has to change together with it.
    entry.File = &verdata;
    entry.Offset = record.Position;
    entry.Length = record.Length;
    if (gump) {
        // Width sits in the high half and height in the low half: 0x002C0010 gives 44 by 16. The
        // unsigned copy keeps the shift free of sign bits.
        const auto extra = static_cast<std::uint32_t>(record.Extra);
        entry.Width = static_cast<std::int16_t>(extra >> 16);
        entry.Height = static_cast<std::int16_t>(extra & 0xFFFF);
    }
    (*entries)[static_cast<std::size_t>(record.BlockID)] = entry;
}

void VerdataPatcher::PatchTileData(EOFile& verdata, const EOFileIndex5D& record, std::int32_t version) {
    const TileDataLayout layout = TileDataLoader::LayoutFor(version);
    constexpr std::int64_t perBlock = TileDataLoader::RecordsPerGroup;
    if (record.Length == LandBlockLength) {
        // Block 3 covers tiles 96 to 127. The whole group must fit in the table, otherwise the
        // record is dropped without a warning.
        const std::int64_t first = static_cast<std::int64_t>(record.BlockID) * perBlock;
        if (first < 0 || first + perBlock > static_cast<std::int64_t>(TileDataLoader::LandData.size()))
            return;
        const auto size = static_cast<std::size_t>(TileDataLoader::LandRecordSize(layout));
        // Covers exactly what the loop below reads, the header plus one group of records in this
        // layout, so its subspans stay in range.
        if (!Inside(verdata, record,
                    TileDataLoader::GroupHeaderSize + static_cast<std::int64_t>(perBlock * size)))
            return;
        const std::span<const std::uint8_t> bytes = verdata.View().subspan(record.Position);
        for (std::size_t j = 0; j < perBlock; ++j) {
            TileDataLoader::LandData[static_cast<std::size_t>(first) + j] = TileDataLoader::ReadLand(
                bytes.subspan(TileDataLoader::GroupHeaderSize + j * size, size), layout);
        }
    } else if (record.Length == StaticBlockLength) {
        // Block 514 becomes (514 - 512) * 32 = 64 and covers items 64 to 95. A number below 512
        // makes this negative and is dropped by the next test.
        const std::int64_t first = (static_cast<std::int64_t>(record.BlockID) - FirstStaticBlock) * perBlock;
        if (first < 0 || first + perBlock > static_cast<std::int64_t>(TileDataLoader::StaticData.size()))
            return;
        const auto size = static_cast<std::size_t>(TileDataLoader::StaticRecordSize(layout));
        if (!Inside(verdata, record,
                    TileDataLoader::GroupHeaderSize + static_cast<std::int64_t>(perBlock * size)))
            return;
        const std::span<const std::uint8_t> bytes = verdata.View().subspan(record.Position);
        for (std::size_t j = 0; j < perBlock; ++j) {
            TileDataLoader::StaticData[static_cast<std::size_t>(first) + j] = TileDataLoader::ReadStatic(
                bytes.subspan(TileDataLoader::GroupHeaderSize + j * size, size), layout);
        }
    }
}

// At least one byte is demanded even for a Length of zero or less, because the action byte is read
// in any case; the name then becomes empty.
void VerdataPatcher::PatchSkill(EOFile& verdata, const EOFileIndex5D& record, SkillEntry& skill) {
    // The action byte, then the name; the loaded name stays for a rename to restore.
    if (!Inside(verdata, record, std::max<std::int64_t>(record.Length, 1)))
        return;
    const std::span<const std::uint8_t> bytes = verdata.View().subspan(record.Position);
    skill.HasAction = bytes[0] != 0;
    std::u16string name;
    for (std::int32_t i = 1; i < record.Length; ++i)
        name.push_back(static_cast<char16_t>(bytes[static_cast<std::size_t>(i)] & 0x7F));
    // Strips only the zero padding at the end. The bytes 1, 'H', 'i', 0, 0 give HasAction true and
    // the name "Hi".
    while (!name.empty() && name.back() == u'\0')
        name.pop_back();
    skill.Name = std::move(name);
}

void VerdataPatcher::PatchHues(EOFile& verdata, const EOFileIndex5D& record, HuesLoader* hues) {
    if (hues == nullptr || !InTable(record.BlockID, hues->get_Groups().size()))
        return;
    // A group has a fixed size, so HuesGroupLength is what gets checked and read; record.Length
    // plays no part.
    if (!Inside(verdata, record, HuesGroupLength))
        return;
    const HuesGroup patch = HuesLoader::ReadGroup(verdata.View().subspan(record.Position, HuesGroupLength));
    // Only the header and the colours change; starts, ends and names stay as loaded.
    HuesGroup& group = hues->get_Groups()[static_cast<std::size_t>(record.BlockID)];
    group.Header = patch.Header;
    for (std::size_t b = 0; b < group.Entries.size(); ++b)
        group.Entries[b].Colors = patch.Entries[b].Colors;
}
