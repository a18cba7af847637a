// Writers of small, valid game data files for the tests.
#include "support/GameDataWriter.h"

#include "base/files/EOFileEop.h"

#include <cassert>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <zlib.h>

namespace TestSupport {

using Bytes = GameDataWriter::Bytes;
using ByteWriter = GameDataWriter::ByteWriter;

// The writers return the object itself, so a record can be written as one chain in field order.
ByteWriter& ByteWriter::U8(std::uint8_t v) {
    bytes_.push_back(v);
    return *this;
}
ByteWriter& ByteWriter::U16(std::uint16_t v) {
    // The low byte goes first whatever the host's byte order: 0x1234 becomes 34 12. U32 and U64
    // work the same way.
    for (int i = 0; i < 2; ++i)
        bytes_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    return *this;
}
ByteWriter& ByteWriter::U32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        bytes_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    return *this;
}
ByteWriter& ByteWriter::U64(std::uint64_t v) {
    for (int i = 0; i < 8; ++i)
        bytes_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    return *this;
}
ByteWriter& ByteWriter::Raw(const Bytes& bytes) {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    return *this;
}
// The length comes from the view and not from a terminator, so zero bytes inside the text are
// kept. The executable's signatures and the padded names rely on this.
ByteWriter& ByteWriter::Raw(std::string_view bytes) {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    return *this;
}
ByteWriter& ByteWriter::Fill(std::size_t count, std::uint8_t value) {
    bytes_.insert(bytes_.end(), count, value);
    return *this;
}
// Overwrites four bytes already written and leaves the size alone, for values known only later.
// The range is checked by an assert, which does nothing in builds with NDEBUG, so callers must
// keep offset + 4 within the size.
ByteWriter& ByteWriter::PatchU32(std::size_t offset, std::uint32_t v) {
    assert(offset + 4 <= bytes_.size());
    for (int i = 0; i < 4; ++i)
        bytes_[offset + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
    return *this;
}
ByteWriter& ByteWriter::PatchU64(std::size_t offset, std::uint64_t v) {
    assert(offset + 8 <= bytes_.size());
    for (int i = 0; i < 8; ++i)
        bytes_[offset + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
    return *this;
}

// Missing parent folders are created and an older file is replaced. If the file cannot be opened,
// the write does nothing and the stream stays failed, so the one test after it covers opening as
// well as writing.
void GameDataWriter::WriteFile(const std::filesystem::path& path, const Bytes& bytes) {
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("GameDataWriter: could not write " + path.string());
}

// A file that cannot be opened gives an empty result and no exception, the same as an empty file.
// Tests that need to tell the two apart must check for the file themselves.
Bytes GameDataWriter::ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

Bytes GameDataWriter::ZlibCompress(const Bytes& raw) {
    // compressBound gives the largest size the result can have. compress2 takes size as the room
    // available and returns the bytes used in it, so the buffer is cut to that length afterwards.
    uLongf size = ::compressBound(static_cast<uLong>(raw.size()));
    Bytes out(size);
    if (::compress2(out.data(), &size, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION) !=
        Z_OK)
        throw std::runtime_error("GameDataWriter: compress2 failed");
    out.resize(size);
    return out;
}

// ---- MUL ----

Bytes GameDataWriter::IndexRecord(std::uint32_t offset, std::int32_t length, std::int32_t extra) {
    ByteWriter w;
    w.U32(offset).I32(length).I32(extra);
    return w.Take();
}

// An entry's number is its place in the index, so a missing item still takes a record, with offset
// 0xFFFFFFFF and length -1, and adds no data. Items of 10 bytes, missing and 6 bytes give the
// offsets 0, 0xFFFFFFFF and 10.
void GameDataWriter::WriteMul(const std::filesystem::path& dataPath, const std::filesystem::path& indexPath,
                              const std::vector<MulItem>& items) {
    ByteWriter data;
    ByteWriter index;
    for (const MulItem& item : items) {
        if (item.missing) {
            index.Raw(IndexRecord(0xFFFFFFFFu, -1, 0));
            continue;
        }
        // The offset is the data size before this item is appended, so the record must be made
        // first.
        index.Raw(IndexRecord(static_cast<std::uint32_t>(data.Size()),
                              static_cast<std::int32_t>(item.data.size()), item.extra));
        data.Raw(item.data);
    }
    WriteFile(dataPath, data.Get());
    WriteFile(indexPath, index.Get());
}

// ---- EOP ----

GameDataWriter::EopBuilder& GameDataWriter::EopBuilder::BlockCapacity(std::int32_t slots) {
    // Zero would make BlockCount divide by zero. The value is used when the file is built, so the
    // last call before Build counts for all items, including those added earlier.
    assert(slots > 0);
    capacity_ = slots;
    return *this;
}

GameDataWriter::EopBuilder& GameDataWriter::EopBuilder::Add(EopItem item) {
    items_.push_back(std::move(item));
    return *this;
}

GameDataWriter::EopBuilder& GameDataWriter::EopBuilder::AddStored(std::string name, Bytes data) {
    EopItem item;
    item.name = std::move(name);
    // The length has to be read before the next line moves the data away.
    item.decompressedLength = static_cast<std::int32_t>(data.size());
    item.stored = std::move(data);
    return Add(std::move(item));
}

GameDataWriter::EopBuilder& GameDataWriter::EopBuilder::AddZlib(std::string name, const Bytes& raw) {
    EopItem item;
    item.name = std::move(name);
    item.stored = ZlibCompress(raw);
    item.decompressedLength = static_cast<std::int32_t>(raw.size());
    item.compression = CompressionType::Zlib;
    return Add(std::move(item));
}

GameDataWriter::EopBuilder& GameDataWriter::EopBuilder::AddWithSize(std::string name, Bytes data,
                                                                    std::int32_t width, std::int32_t height) {
    EopItem item;
    item.name = std::move(name);
    // The length covers the pixels alone. Build writes the eight bytes of width and height and
    // adds them to the stored length, not to this one.
    item.decompressedLength = static_cast<std::int32_t>(data.size());
    item.stored = std::move(data);
    item.size = std::make_pair(width, height);
    return Add(std::move(item));
}

// The slot counts as an item and uses up a place in its block, but Build gives it offset 0, stored
// length 0 and hash 0.
GameDataWriter::EopBuilder& GameDataWriter::EopBuilder::AddEmptySlot() {
    EopItem item;
    item.empty = true;
    return Add(std::move(item));
}

std::size_t GameDataWriter::EopBuilder::BlockCount() const {
    const auto cap = static_cast<std::size_t>(capacity_);
    // Rounds up: 2,001 items with a capacity of 1,000 need three blocks. With no items there is
    // still one block, since the header points at a first block.
    return items_.empty() ? 1 : (items_.size() + cap - 1) / cap;
}

// Adds up the sizes of the blocks before index. The last block holds just the slots it needs, not
// the full capacity. An index equal to BlockCount gives the end of the block area, where the item
// data starts; a larger one would make the subtraction below wrap.
std::int64_t GameDataWriter::EopBuilder::BlockOffset(std::size_t index) const {
    std::int64_t offset = EopHeaderSize;
    for (std::size_t b = 0; b < index; ++b) {
        const std::size_t first = b * static_cast<std::size_t>(capacity_);
        const std::size_t count = std::min(items_.size() - first, static_cast<std::size_t>(capacity_));
        offset += EopBlockHeaderSize + static_cast<std::int64_t>(count) * EopSlotSize;
    }
    return offset;
}

Bytes GameDataWriter::EopBuilder::Build() const {
    const std::size_t blocks = BlockCount();
    // Slots store absolute offsets, so the size of all blocks must be known before the first item
    // is placed. The payload is collected separately and appended once the blocks are written.
    std::int64_t dataStart = BlockOffset(blocks);

    ByteWriter w;
    w.U32(EopMagic).U32(5).U32(0xFD23EC43u).I64(EopHeaderSize).U32(static_cast<std::uint32_t>(capacity_));
    w.I32(static_cast<std::int32_t>(items_.size()));

    // Item bytes, laid out after every block.
    ByteWriter payload;
    std::vector<std::int64_t> itemOffsets;
    std::vector<std::int32_t> storedLengths;
    for (const EopItem& item : items_) {
        if (item.empty) {
            // Empty slots get zeros here so that both lists keep one element per item; the block
            // loop reads them by item number.
            itemOffsets.push_back(0);
            storedLengths.push_back(0);
            continue;
        }
        // The offset points at the item's filler header, and the data follows headerLength bytes
        // later.
        itemOffsets.push_back(dataStart + static_cast<std::int64_t>(payload.Size()));
        payload.Fill(static_cast<std::size_t>(item.headerLength), 0xAA);
        std::int32_t stored = static_cast<std::int32_t>(item.stored.size());
        // The size goes in front of the data as two 32-bit numbers, so stored grows by 8: 100
        // bytes of pixels give a stored length of 108. For ZlibBwt entries no such prefix is
        // added.
        if (item.size && item.compression != CompressionType::ZlibBwt) {
            payload.I32(item.size->first).I32(item.size->second);
            stored += 8;
        }
        payload.Raw(item.stored);
        storedLengths.push_back(stored);
    }

    for (std::size_t b = 0; b < blocks; ++b) {
        const std::size_t first = b * static_cast<std::size_t>(capacity_);
        const std::size_t count =
            items_.empty() ? 0 : std::min(items_.size() - first, static_cast<std::size_t>(capacity_));
        w.I32(static_cast<std::int32_t>(count));
        // Blocks form a chain through the offset of the next one, and 0 ends it.
        w.I64(b + 1 < blocks ? BlockOffset(b + 1) : 0);
        for (std::size_t i = first; i < first + count; ++i) {
            const EopItem& item = items_[i];
            // A hash set on the item wins over the one computed from its name, so a test can force
            // a particular value.
            const std::uint64_t hash = item.hash ? *item.hash : EOFileEop::CreateHash(item.name);
            w.I64(itemOffsets[i]).I32(item.headerLength).I32(storedLengths[i]).I32(item.decompressedLength);
            w.U64(item.empty ? 0 : hash).U32(0).I16(static_cast<std::int16_t>(item.compression));
        }
    }
    // Catches a mismatch between the fields written above and the size constants, which would
    // shift every item's data. The fields add up to 28 bytes for the header, 12 per block header
    // and 34 per slot, so three items in one block put the data at 28 + 12 + 102 = 142.
    assert(static_cast<std::int64_t>(w.Size()) == dataStart);
    w.Raw(payload.Get());
    return w.Take();
}

// ---- The game's executable ----

Bytes GameDataWriter::ExecutableWithVersion(std::uint16_t major, std::uint16_t minor, std::uint16_t build,
                                            std::uint16_t privatePart) {
    constexpr std::uint32_t fileAlignment = 0x200;
    constexpr std::uint32_t rsrcRva = 0x1000;

    // The resource tree: type 16 (version) -> id 1 -> language 0x409 -> data.
    ByteWriter rsrc;
    // Each directory is a 16-byte header and one 8-byte entry, 0x18 bytes in all, so the three
    // levels start at 0, 0x18 and 0x30 and the data entry at 0x48. The high bit of a target means
    // another directory; without it the target is a data entry.
    auto directory = [&](std::uint32_t id, std::uint32_t target) {
        rsrc.U32(0).U32(0).U16(0).U16(0).U16(0).U16(1); // one id entry
        rsrc.U32(id).U32(target);
    };
    directory(16, 0x80000000u | 0x18);
    directory(1, 0x80000000u | 0x30);
    directory(0x409, 0x48);
    // The data entry's 16 bytes at 0x48 end here. The assert below checks this value, so it must
    // follow any change to the tree.
    constexpr std::uint32_t versionAt = 0x58;

    ByteWriter version;
    const std::u16string key = u"VS_VERSION_INFO";
    // The block is 40 bytes of lengths, key and padding followed by the 52-byte fixed part, 92
    // bytes in all. The fixed part must start on a 32-bit boundary, hence the extra zero after the
    // key's terminator.
    version.U16(0).U16(52).U16(0); // length patched below, value length, binary
    for (char16_t c : key)
        version.U16(static_cast<std::uint16_t>(c));
    version.U16(0); // terminator
    version.U16(0); // padding to 32 bits
    version.U32(0xFEEF04BDu).U32(0x00010000u);
    // Each pair of version parts shares 32 bits, the first in the upper half. The file version is
    // written first, then the same numbers as the product version.
    version.U32(std::uint32_t{major} << 16 | minor).U32(std::uint32_t{build} << 16 | privatePart);
    version.U32(std::uint32_t{major} << 16 | minor).U32(std::uint32_t{build} << 16 | privatePart);
    version.U32(0x3F).U32(0).U32(0x00040004u).U32(1).U32(0).U32(0).U32(0);
    Bytes versionBytes = version.Take();
    versionBytes[0] = static_cast<std::uint8_t>(versionBytes.size());
    versionBytes[1] = static_cast<std::uint8_t>(versionBytes.size() >> 8);

    // Unlike the directory targets, which count from the start of the resource section, this
    // address counts from the image base, so the section's own address is added: 0x1058.
    rsrc.U32(rsrcRva + versionAt).U32(static_cast<std::uint32_t>(versionBytes.size())).U32(0).U32(0);
    assert(rsrc.Size() == versionAt);
    rsrc.Raw(versionBytes);
    const auto rsrcSize = static_cast<std::uint32_t>(rsrc.Size());
    const std::uint32_t rsrcRaw = (rsrcSize + fileAlignment - 1) / fileAlignment * fileAlignment;

    ByteWriter pe;
    // Offset 0x3C of the DOS header holds the place of the PE signature, which follows directly at
    // 0x40.
    pe.Raw(std::string_view("MZ", 2)).Fill(0x3C - 2).U32(0x40); // DOS header, e_lfanew
    // The explicit length keeps the two zero bytes, which a plain C string would lose.
    pe.Raw(std::string_view("PE\0\0", 4));
    // The optional header's declared size, 0xE0, is 96 bytes of fields plus 16 directories of 8
    // bytes. Adding or removing a field below would put the section header where readers do not
    // look for it.
    pe.U16(0x014C).U16(1).U32(0).U32(0).U32(0).U16(0xE0).U16(0x0102); // COFF header
    // PE32 optional header.
    pe.U16(0x010B).U8(0).U8(0).U32(0).U32(rsrcRaw).U32(0).U32(0).U32(0x1000).U32(0x1000);
    pe.U32(0x00400000u).U32(0x1000).U32(fileAlignment);
    pe.U16(4).U16(0).U16(0).U16(0).U16(4).U16(0).U32(0);
    pe.U32(rsrcRva + 0x1000).U32(fileAlignment).U32(0).U16(2).U16(0);
    pe.U32(0x100000).U32(0x1000).U32(0x100000).U32(0x1000).U32(0).U32(16);
    for (int dir = 0; dir < 16; ++dir) {
        // Directory 2 is the resource directory of the PE format, and it leads readers to the tree
        // built above.
        if (dir == 2)
            pe.U32(rsrcRva).U32(rsrcSize);
        else
            pe.U32(0).U32(0);
    }
    // The one section.
    pe.Raw(std::string_view(".rsrc\0\0\0", 8)).U32(rsrcSize).U32(rsrcRva).U32(rsrcRaw).U32(fileAlignment);
    pe.U32(0).U32(0).U16(0).U16(0).U32(0x40000040u);
    // Headers are padded to 0x200, the file position the section header names for its data. They
    // must stay shorter than that, or the unsigned difference would wrap.
    pe.Fill(fileAlignment - pe.Size());
    pe.Raw(rsrc.Get());
    pe.Fill(fileAlignment + rsrcRaw - pe.Size());
    return pe.Take();
}

} // namespace TestSupport

// ---- Tile data ----

namespace TestSupport {

namespace {

// Longer names are cut and shorter ones padded with zeros, so the field stays 20 bytes and the
// record sizes hold. A name of 20 characters has no terminator.
ByteWriter& Name20(ByteWriter& w, const std::string& name) {
    std::string field = name.substr(0, 20);
    field.resize(20, '\0');
    return w.Raw(field);
}

// The old layout has room for 32 flag bits, so higher bits are dropped there. This is the whole
// difference between the two layouts: four bytes per record.
ByteWriter& Flags(ByteWriter& w, GameDataWriter::TileLayout layout, std::uint64_t flags) {
    if (layout == GameDataWriter::TileLayout::Old)
        return w.U32(static_cast<std::uint32_t>(flags));
    return w.U64(flags);
}

} // namespace

Bytes GameDataWriter::LandRecordBytes(TileLayout layout, const LandRecord& record) {
    ByteWriter w;
    Flags(w, layout, record.flags).U16(record.texId);
    Name20(w, record.name);
    return w.Take();
}

Bytes GameDataWriter::StaticRecordBytes(TileLayout layout, const StaticRecord& record) {
    ByteWriter w;
    Flags(w, layout, record.flags)
        .U8(record.weight)
        .U8(record.layer)
        .I32(record.count)
        .U16(record.animId)
        .U16(record.hue)
        .U16(record.lightIndex)
        .U8(record.height);
    Name20(w, record.name);
    return w.Take();
}

Bytes GameDataWriter::LandGroup(TileLayout layout, const std::vector<LandRecord>& records,
                                std::uint32_t header) {
    assert(records.size() <= 32);
    ByteWriter w;
    w.U32(header);
    // A group has 32 records whatever the caller passes; a shorter list is filled up with default
    // ones. A longer one fails the assert.
    for (std::size_t j = 0; j < 32; ++j)
        w.Raw(LandRecordBytes(layout, j < records.size() ? records[j] : LandRecord{}));
    return w.Take();
}

Bytes GameDataWriter::StaticGroup(TileLayout layout, const std::vector<StaticRecord>& records,
                                  std::uint32_t header) {
    assert(records.size() <= 32);
    ByteWriter w;
    w.U32(header);
    for (std::size_t j = 0; j < 32; ++j)
        w.Raw(StaticRecordBytes(layout, j < records.size() ? records[j] : StaticRecord{}));
    return w.Take();
}

GameDataWriter::TileDataBuilder::TileDataBuilder(TileLayout layout, std::size_t staticGroups)
    : layout_(layout), staticGroups_(staticGroups) {}

GameDataWriter::TileDataBuilder& GameDataWriter::TileDataBuilder::Land(std::size_t graphic,
                                                                       LandRecord record) {
    // Records are kept in call order and copied in by Build, so setting the same graphic twice
    // leaves the later one in the file.
    assert(graphic < LandGroups * 32);
    land_.emplace_back(graphic, std::move(record));
    return *this;
}

GameDataWriter::TileDataBuilder& GameDataWriter::TileDataBuilder::Static(std::size_t graphic,
                                                                         StaticRecord record) {
    assert(graphic < staticGroups_ * 32);
    statics_.emplace_back(graphic, std::move(record));
    return *this;
}

GameDataWriter::TileDataBuilder& GameDataWriter::TileDataBuilder::Trailing(std::size_t bytes) {
    trailing_ = bytes;
    return *this;
}

Bytes GameDataWriter::TileDataBuilder::Build() const {
    // These sizes must match what the record writers produce: flags, two bytes and the name for
    // land (4 + 2 + 20 = 26), and flags, 13 bytes and the name for statics (4 + 13 + 20 = 37). The
    // new layout adds four to both.
    const std::size_t landRecord = layout_ == TileLayout::Old ? 26 : 30;
    const std::size_t staticRecord = layout_ == TileLayout::Old ? 37 : 41;
    const std::size_t landGroup = 4 + 32 * landRecord;
    const std::size_t staticGroup = 4 + 32 * staticRecord;
    const Bytes emptyLand = LandGroup(layout_, {});
    const Bytes emptyStatic = StaticGroup(layout_, {});

    ByteWriter w;
    for (std::size_t g = 0; g < LandGroups; ++g)
        w.Raw(emptyLand);
    for (std::size_t g = 0; g < staticGroups_; ++g)
        w.Raw(emptyStatic);
    w.Fill(trailing_, 0xEE);
    Bytes bytes = w.Take();

    // Set records are written over the empty ones, each after its group's header.
    for (const auto& [graphic, record] : land_) {
        const Bytes raw = LandRecordBytes(layout_, record);
        // Land graphic 33 in the new layout is record 1 of group 1: 964 + 4 + 30 = byte 998.
        // Statics use the same sum with their own sizes, counted from the end of the land groups.
        const std::size_t at = (graphic / 32) * landGroup + 4 + (graphic % 32) * landRecord;
        std::copy(raw.begin(), raw.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
    }
    const std::size_t staticStart = LandGroups * landGroup;
    for (const auto& [graphic, record] : statics_) {
        const Bytes raw = StaticRecordBytes(layout_, record);
        const std::size_t at = staticStart + (graphic / 32) * staticGroup + 4 + (graphic % 32) * staticRecord;
        std::copy(raw.begin(), raw.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
    }
    return bytes;
}

// ---- Hues ----

Bytes GameDataWriter::HueGroup(const HueGroupRecord& group) {
    ByteWriter w;
    w.U32(group.header);
    for (const HueRecord& hue : group.hues) {
        for (std::uint16_t c : hue.colors)
            w.U16(c);
        w.U16(hue.start).U16(hue.end);
        Name20(w, hue.name);
    }
    // Eight hues of 32 colours, start, end and name take 88 bytes each, which with the header
    // makes 708.
    assert(w.Size() == HueGroupSize);
    return w.Take();
}

Bytes GameDataWriter::Hues(const std::vector<HueGroupRecord>& groups) {
    ByteWriter w;
    for (const HueGroupRecord& group : groups)
        w.Raw(HueGroup(group));
    return w.Take();
}

std::array<std::uint16_t, 32> GameDataWriter::Ramp(std::uint16_t top) {
    const std::uint32_t r = (top >> 10) & 31;
    const std::uint32_t g = (top >> 5) & 31;
    const std::uint32_t b = top & 31;
    std::array<std::uint16_t, 32> ramp{};
    // Channels rise in equal steps, rounded down: a red of 24 is 11 at entry 15 (24 * 15 / 31).
    // Entry 0 is black and entry 31 has the channels of top; bit 15 of top is ignored.
    for (std::uint32_t i = 0; i < 32; ++i)
        ramp[i] = Color15(static_cast<std::uint8_t>(r * i / 31), static_cast<std::uint8_t>(g * i / 31),
                          static_cast<std::uint8_t>(b * i / 31));
    return ramp;
}

Bytes GameDataWriter::RadarColors(const std::vector<std::uint16_t>& colors) {
    ByteWriter w;
    for (std::uint16_t c : colors)
        w.U16(c);
    return w.Take();
}

// ---- verdata.mul ----

Bytes GameDataWriter::Verdata(const std::vector<VerdataPatch>& patches, std::optional<std::int32_t> count) {
    ByteWriter w;
    w.I32(count.value_or(static_cast<std::int32_t>(patches.size())));
    // Data starts right after the count and the records. With 20-byte records, two patches of 10
    // and 6 bytes lie at 44 and 54.
    std::size_t data = 4 + patches.size() * VerdataRecordSize;
    for (const VerdataPatch& patch : patches) {
        w.I32(patch.fileId)
            .I32(patch.blockId)
            .U32(patch.position.value_or(static_cast<std::uint32_t>(data)))
            .I32(patch.length.value_or(static_cast<std::int32_t>(patch.data.size())))
            .I32(patch.extra);
        // Moves on by the real data size, even when the record states another length or position,
        // so patches without an override still point at their own bytes.
        data += patch.data.size();
    }
    for (const VerdataPatch& patch : patches)
        w.Raw(patch.data);
    return w.Take();
}

// ---- Text files ----

void GameDataWriter::WriteText(const std::filesystem::path& path, std::string_view text) {
    // The file is opened in binary mode, so line ends are written as given on all platforms.
    WriteFile(path, Bytes(text.begin(), text.end()));
}

} // namespace TestSupport
