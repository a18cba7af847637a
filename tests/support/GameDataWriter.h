// Writers of small, valid game data files for loader tests and the sample game folder.
//
// Formats so far: MUL data with 12-byte index records, EOP containers
// (blocks, slots, lookup3-hashed names, zlib entries, gump size headers), a
// tiny Windows executable carrying a version resource, tile data in both
// layouts, hues and radar colours, verdata patches and text files such as
// art.def. Loaders add their formats here. All numbers are written
// little-endian.
#pragma once

#include "base/files/EOFileIndex.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace TestSupport {

class GameDataWriter {
public:
    using Bytes = std::vector<std::uint8_t>;

    // Appends little-endian numbers and raw bytes.
    class ByteWriter {
    public:
        ByteWriter& U8(std::uint8_t v);
        ByteWriter& U16(std::uint16_t v);
        ByteWriter& U32(std::uint32_t v);
        ByteWriter& U64(std::uint64_t v);
        ByteWriter& I16(std::int16_t v) { return U16(static_cast<std::uint16_t>(v)); }
        ByteWriter& I32(std::int32_t v) { return U32(static_cast<std::uint32_t>(v)); }
        ByteWriter& I64(std::int64_t v) { return U64(static_cast<std::uint64_t>(v)); }
        ByteWriter& Raw(const Bytes& bytes);
        ByteWriter& Raw(std::string_view bytes);
        ByteWriter& Fill(std::size_t count, std::uint8_t value = 0);
        // Overwrites 4 or 8 bytes at `offset` (the offset must be inside).
        ByteWriter& PatchU32(std::size_t offset, std::uint32_t v);
        ByteWriter& PatchU64(std::size_t offset, std::uint64_t v);
        std::size_t Size() const { return bytes_.size(); }
        const Bytes& Get() const { return bytes_; }
        Bytes Take() { return std::move(bytes_); }

    private:
        Bytes bytes_;
    };

    static void WriteFile(const std::filesystem::path& path, const Bytes& bytes);
    static Bytes ReadFile(const std::filesystem::path& path);

    // zlib stream (RFC 1950) of the bytes.
    static Bytes ZlibCompress(const Bytes& raw);

    // ---- MUL data and index ----

    // One item of a MUL file; `missing` writes the 0xFFFFFFFF mark instead.
    struct MulItem {
        Bytes data;
        std::int32_t extra = 0; // image files: width << 16 | height
        bool missing = false;
    };
    static Bytes IndexRecord(std::uint32_t offset, std::int32_t length, std::int32_t extra);
    // Items in order into the data file, one index record each.
    static void WriteMul(const std::filesystem::path& dataPath, const std::filesystem::path& indexPath,
                         const std::vector<MulItem>& items);

    // ---- EOP containers ----

    static constexpr std::int64_t EopHeaderSize = 28;
    static constexpr std::int64_t EopBlockHeaderSize = 12;
    static constexpr std::int64_t EopSlotSize = 34;
    static constexpr std::uint32_t EopMagic = 0x0050594D;

    struct EopItem {
        std::string name;                  // hashed with lookup3 ...
        std::optional<std::uint64_t> hash; // ... unless given here
        Bytes stored;                      // the bytes as stored (compressed already)
        std::int32_t decompressedLength = 0;
        CompressionType compression = CompressionType::None;
        std::int32_t headerLength = 0;                             // filler bytes before the data
        std::optional<std::pair<std::int32_t, std::int32_t>> size; // gump width/height header
        bool empty = false;                                        // a slot with offset 0
    };

    // Blocks of `BlockCapacity` slots; the block headers and slots come first,
    // the items' bytes after them.
    class EopBuilder {
    public:
        EopBuilder& BlockCapacity(std::int32_t slots);
        EopBuilder& Add(EopItem item);
        EopBuilder& AddStored(std::string name, Bytes data);
        // zlib-compressed, with the raw length as decompressed length.
        EopBuilder& AddZlib(std::string name, const Bytes& raw);
        // With the 8-byte width/height header of the gump container.
        EopBuilder& AddWithSize(std::string name, Bytes data, std::int32_t width, std::int32_t height);
        EopBuilder& AddEmptySlot();

        Bytes Build() const;
        void Write(const std::filesystem::path& path) const { WriteFile(path, Build()); }
        // Where block `index` starts in Build()'s bytes.
        std::int64_t BlockOffset(std::size_t index) const;
        std::size_t BlockCount() const;

    private:
        std::int32_t capacity_ = 100;
        std::vector<EopItem> items_;
    };

    // ---- The game's executable ----

    // A minimal PE32 image with one .rsrc section holding a VS_VERSIONINFO
    // whose file version is major.minor.build.privatePart.
    static Bytes ExecutableWithVersion(std::uint16_t major, std::uint16_t minor, std::uint16_t build,
                                       std::uint16_t privatePart);

    // ---- Tile data (tiledata.mul) ----

    // Old: 32-bit flags (clients below 7.0.9.0); New: 64-bit flags.
    enum class TileLayout { Old, New };
    static constexpr std::size_t LandGroups = 512;
    // 2,048 groups give the full 65,536 item graphics.
    static constexpr std::size_t FullStaticGroups = 2048;

    // `name` is the raw 20-byte field: cut or NUL-padded to 20 bytes.
    struct LandRecord {
        std::uint64_t flags = 0;
        std::uint16_t texId = 0;
        std::string name{};
    };
    struct StaticRecord {
        std::uint64_t flags = 0;
        std::uint8_t weight = 0;
        std::uint8_t layer = 0;
        std::int32_t count = 0;
        std::uint16_t animId = 0;
        std::uint16_t hue = 0;
        std::uint16_t lightIndex = 0;
        std::uint8_t height = 0;
        std::string name{};
    };
    static Bytes LandRecordBytes(TileLayout layout, const LandRecord& record);
    static Bytes StaticRecordBytes(TileLayout layout, const StaticRecord& record);
    // A 4-byte group header and 32 records (missing ones empty), as in
    // tiledata.mul and in verdata.mul's tile-data blocks.
    static Bytes LandGroup(TileLayout layout, const std::vector<LandRecord>& records,
                           std::uint32_t header = 0);
    static Bytes StaticGroup(TileLayout layout, const std::vector<StaticRecord>& records,
                             std::uint32_t header = 0);

    // A whole tiledata.mul: 512 land groups and `staticGroups` item groups,
    // every record empty unless set.
    class TileDataBuilder {
    public:
        explicit TileDataBuilder(TileLayout layout, std::size_t staticGroups = FullStaticGroups);
        TileDataBuilder& Land(std::size_t graphic, LandRecord record);
        TileDataBuilder& Static(std::size_t graphic, StaticRecord record);
        // Bytes after the last whole group.
        TileDataBuilder& Trailing(std::size_t bytes);
        Bytes Build() const;
        void Write(const std::filesystem::path& path) const { WriteFile(path, Build()); }

    private:
        TileLayout layout_;
        std::size_t staticGroups_;
        std::size_t trailing_ = 0;
        std::vector<std::pair<std::size_t, LandRecord>> land_;
        std::vector<std::pair<std::size_t, StaticRecord>> statics_;
    };

    // ---- Hues (hues.mul, radarcol.mul) ----

    struct HueRecord {
        std::array<std::uint16_t, 32> colors{};
        std::uint16_t start = 0;
        std::uint16_t end = 0;
        std::string name; // cut or NUL-padded to 20 bytes
    };
    struct HueGroupRecord {
        std::uint32_t header = 0;
        std::array<HueRecord, 8> hues{};
    };
    static constexpr std::size_t HueGroupSize = 708;
    // One 708-byte group, as in hues.mul and in verdata.mul's hue blocks.
    static Bytes HueGroup(const HueGroupRecord& group);
    static Bytes Hues(const std::vector<HueGroupRecord>& groups);
    // 32 steps from black up to the 15-bit colour `top`.
    static std::array<std::uint16_t, 32> Ramp(std::uint16_t top);
    static constexpr std::uint16_t Color15(std::uint8_t r5, std::uint8_t g5, std::uint8_t b5) {
        return static_cast<std::uint16_t>((r5 & 31) << 10 | (g5 & 31) << 5 | (b5 & 31));
    }
    static Bytes RadarColors(const std::vector<std::uint16_t>& colors);

    // ---- verdata.mul ----

    // A patch record and its bytes; position and length default to where
    // the bytes are written and their size.
    struct VerdataPatch {
        std::int32_t fileId = 0;
        std::int32_t blockId = 0;
        Bytes data{};
        std::int32_t extra = 0;
        std::optional<std::uint32_t> position{};
        std::optional<std::int32_t> length{};
    };
    static constexpr std::size_t VerdataRecordSize = 20;
    // The count, the records, then each patch's bytes; `count` overrides
    // the written count.
    static Bytes Verdata(const std::vector<VerdataPatch>& patches, std::optional<std::int32_t> count = {});

    // ---- Text files (art.def and the other .def tables) ----

    static void WriteText(const std::filesystem::path& path, std::string_view text);
};

} // namespace TestSupport
