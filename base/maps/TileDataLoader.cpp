// Reading tiledata.mul into the land and item tile-data tables.
#include "base/maps/TileDataLoader.h"

#include "base/files/EOFileFolder.h"
#include "base/files/EOFileMul.h"
#include "core/Utf.h"

#include <cassert>
#include <string>

namespace {

// Little-endian numbers at a fixed offset of a record whose size the caller checked.
template <typename T>
T At(std::span<const std::uint8_t> bytes, std::size_t offset) {
    // Each byte is widened to 64 bits before the shift, because shifting a promoted int by 32 or
    // more is undefined. The bytes 34 12 (hex) give 0x34 | 0x1200 = 0x1234.
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i)
        value |= static_cast<std::uint64_t>(bytes[offset + i]) << (8 * i);
    // For a signed T the bit pattern is kept, so four FF bytes read as std::int32_t give -1.
    return static_cast<T>(value);
}

} // namespace

// Narrows the field with two indexes and copies nothing until the text is known. A field of NULs
// only moves first up to last, which leaves an empty span and so an empty name.
std::u16string TileDataLoader::DecodeName(std::span<const std::uint8_t> field) {
    std::size_t first = 0;
    std::size_t last = field.size();
    while (first < last && field[first] == 0)
        ++first;
    while (last > first && field[last - 1] == 0)
        --last;
    const std::span<const std::uint8_t> text = field.subspan(first, last - first);

    // Bytes below 0x80 have the same value as UTF-16 code units, so a pure ASCII name is widened
    // byte by byte and skips the decoder.
    bool ascii = true;
    for (std::uint8_t b : text)
        ascii = ascii && b < 0x80;
    if (ascii)
        return std::u16string(text.begin(), text.end());
    // Trimming before decoding is the same as after: a NUL never lies inside
    // a multi-byte sequence, and stray bytes decode to U+FFFD, never to NUL.
    return Utf::ToUtf16(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
}

// The fields follow the flags without padding: flags, a 2-byte TexID, then the 20-byte name. That
// is 4 + 2 + 20 = 26 bytes in the old layout and 8 + 2 + 20 = 30 in the new one, matching
// LandRecordSize.
LandTiles TileDataLoader::ReadLand(std::span<const std::uint8_t> record, TileDataLayout layout) {
    // The assert vanishes in builds with NDEBUG, so the caller must pass a full record; Load
    // slices exactly one.
    assert(record.size() >= static_cast<std::size_t>(LandRecordSize(layout)));
    const std::size_t flagsSize = layout == TileDataLayout::Old ? 4 : 8;
    LandTiles land;
    // Old flags are zero-extended to 64 bits, so the members from bit 32 up are unset for every
    // old-layout record.
    land.Flags = static_cast<TileFlag>(layout == TileDataLayout::Old ? At<std::uint32_t>(record, 0)
                                                                     : At<std::uint64_t>(record, 0));
    land.TexID = At<std::uint16_t>(record, flagsSize);
    land.Name = DecodeName(record.subspan(flagsSize + 2, NameSize));
    return land;
}

StaticTiles TileDataLoader::ReadStatic(std::span<const std::uint8_t> record, TileDataLayout layout) {
    assert(record.size() >= static_cast<std::size_t>(StaticRecordSize(layout)));
    // Width of the flags field; all later offsets count from it. The name starts at f + 13, so the
    // record ends at 4 + 33 = 37 or 8 + 33 = 41 bytes.
    const std::size_t f = layout == TileDataLayout::Old ? 4 : 8;
    StaticTiles item;
    item.Flags = static_cast<TileFlag>(layout == TileDataLayout::Old ? At<std::uint32_t>(record, 0)
                                                                     : At<std::uint64_t>(record, 0));
    item.Weight = At<std::uint8_t>(record, f);
    item.Layer = At<std::uint8_t>(record, f + 1);
    item.Count = At<std::int32_t>(record, f + 2);
    item.AnimID = At<std::uint16_t>(record, f + 6);
    item.Hue = At<std::uint16_t>(record, f + 8);
    item.LightIndex = At<std::uint16_t>(record, f + 10);
    item.Height = At<std::uint8_t>(record, f + 12);
    item.Name = DecodeName(record.subspan(f + 13, NameSize));
    return item;
}

void TileDataLoader::Load() {
    const std::filesystem::path path = RequiredPath("tiledata.mul");

    EOFileMul file(path);
    // Disposes the file on every way out, exceptions included. It is declared after the file and
    // therefore runs before the file's own destructor.
    struct Closer {
        EOFileMul& file;
        ~Closer() { file.Dispose(); }
    } closer{file};
    file.Seek(0, SeekOrigin::Begin);

    const TileDataLayout layout = LayoutFor(get_Folder().get_Version());
    const std::span<const std::uint8_t> bytes = file.View();
    const std::int64_t landSection = LandSectionSize(layout);
    // The land loop relies on this check and makes none itself. The old layout needs 512 * (4 + 32
    // * 26) = 428032 bytes, the new one 512 * (4 + 32 * 30) = 493568.
    if (static_cast<std::int64_t>(bytes.size()) < landSection) {
        throw std::runtime_error("tiledata.mul is shorter than its land section (" +
                                 std::to_string(bytes.size()) + " of " + std::to_string(landSection) +
                                 " bytes): " + path.string());
    }

    // Every size below comes from the file's own length, so no record read
    // can run past the mapping.
    std::vector<LandTiles> land;
    land.reserve(LandCount);
    std::size_t pos = 0;
    const auto landRecord = static_cast<std::size_t>(LandRecordSize(layout));
    for (std::int32_t g = 0; g < LandGroupCount; ++g) {
        pos += GroupHeaderSize;
        for (std::int32_t j = 0; j < RecordsPerGroup; ++j, pos += landRecord)
            land.push_back(ReadLand(bytes.subspan(pos, landRecord), layout));
    }

    const auto groupSize = static_cast<std::size_t>(StaticGroupSize(layout));
    const auto staticRecord = static_cast<std::size_t>(StaticRecordSize(layout));
    // After the land loop pos equals landSection, so the subtraction cannot wrap. The division
    // drops an incomplete last group: 3000 remaining bytes in the old layout hold 2 groups of
    // 1188, and the last 624 bytes are ignored.
    const std::size_t groups = (bytes.size() - pos) / groupSize;
    std::vector<StaticTiles> statics;
    statics.reserve(groups * RecordsPerGroup);
    for (std::size_t g = 0; g < groups; ++g) {
        pos += GroupHeaderSize;
        for (std::int32_t j = 0; j < RecordsPerGroup; ++j, pos += staticRecord)
            statics.push_back(ReadStatic(bytes.subspan(pos, staticRecord), layout));
    }

    // The shared tables are replaced only after both local ones are complete, so an exception
    // while reading leaves the earlier pair in place.
    LandData = std::move(land);
    StaticData = std::move(statics);
}
