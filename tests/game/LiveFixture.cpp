// Shared fixture of the live map tests.
#include "LiveFixture.h"

#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "base/io/StackDataReader.h"
#include "base/maps/MapLoader.h"
#include "support/MapDataWriter.h"
#include "support/TestPaths.h"

namespace LiveTest {

namespace {

using TestSupport::MapDataWriter;

// Builds the live map messages byte by byte and runs a world over small map files written for each
// test. A 0x3F message starts from Head, gets its payload appended and has its length filled in
// last; the 0x40 one has a fixed size and no length field. SetUp writes the files, loads them,
// creates the world and then collects the packet handlers, and TearDown releases the world before
// the manager. BlockBytes and Snapshot read results back from disk.
constexpr std::int32_t Version = 0x07003200;

void PutU16(Bytes& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value >> 8));
    out.push_back(static_cast<std::uint8_t>(value));
}

void PutU32(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// The index files are little-endian, unlike the messages, so 42 is written here as 2A 00 00 00 but
// by PutU32 as 00 00 00 2A.
void PutU32LE(Bytes& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

std::uint32_t U32LE(const Bytes& bytes, std::size_t at) {
    if (at + 4 > bytes.size())
        return 0;
    // The top byte is widened first, because shifting a promoted int by 24 could run into its sign
    // bit.
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | std::uint32_t(bytes[at + 3]) << 24;
}

} // namespace

// Layout: id at 0, length at 1 and 2, block at 3, count at 7, two zero bytes at 11, command at 13,
// map at 14. The length stays 0 until SetLength runs.
Bytes Messages::Head(std::uint8_t command, std::uint32_t block, std::uint32_t count, std::uint8_t map) {
    Bytes out = {0x3F, 0, 0};
    PutU32(out, block);
    PutU32(out, count);
    PutU16(out, 0);
    out.push_back(command);
    out.push_back(map);
    return out;
}

void Messages::SetLength(Bytes& message) {
    message[1] = static_cast<std::uint8_t>(message.size() >> 8);
    message[2] = static_cast<std::uint8_t>(message.size());
}

Bytes Messages::Identifier(const std::string& cp1252) {
    Bytes out = Head(0x02, 0, 0, 0);
    out.insert(out.end(), cp1252.begin(), cp1252.end());
    if (out.size() < 43)
        out.resize(43, 0);
    SetLength(out);
    return out;
}

Bytes Messages::Definitions(const std::vector<Definition>& maps, std::optional<std::uint32_t> count) {
    const auto n = static_cast<std::uint32_t>(maps.size());
    // Rounds up: one map gives (9 + 6) / 7 = 2, and 2 * 7 / 9 is 1 again; two maps give 24 / 7 =
    // 3, and 21 / 9 is 2.
    Bytes out = Head(0x01, 0, count.value_or((9 * n + 6) / 7), 0);
    for (const Definition& d : maps) {
        out.push_back(d.map);
        PutU16(out, d.width);
        PutU16(out, d.height);
        PutU16(out, d.wrapWidth);
        PutU16(out, d.wrapHeight);
    }
    SetLength(out);
    return out;
}

Bytes Messages::Statics(std::uint32_t block, std::uint8_t map, const Bytes& records,
                        std::optional<std::uint32_t> count) {
    Bytes out = Head(0x00, block, count.value_or(static_cast<std::uint32_t>(records.size() / 7)), map);
    out.insert(out.end(), records.begin(), records.end());
    SetLength(out);
    return out;
}

Bytes Messages::Query(std::uint32_t block, std::uint8_t map) {
    Bytes out = Head(0xFF, block, 0, map);
    SetLength(out);
    return out;
}

Bytes Messages::Terrain(std::uint32_t block, std::uint8_t map, const Bytes& cells) {
    Bytes out = {0x40};
    PutU32(out, block);
    out.insert(out.end(), cells.begin(), cells.end());
    // One id byte, four for the block and 192 of cells make 197; zeros fill up to 200 so that the
    // map lands at offset 200. Cells beyond 195 bytes would be cut off.
    out.resize(200, 0);
    out.push_back(map);
    return out;
}

void LiveFixture::SetUp() {
    savedMapsCount_ = MapLoader::MapsCount;
    game = TestSupport::ScratchDir("game");
    data = TestSupport::ScratchDir("data");
    for (std::int32_t map = 0; map < 2; ++map) {
        // The base keeps the maps apart: block 9 gets 0x109 on map 0 and 0x209 on map 1, so a
        // mix-up of maps or blocks shows in the bytes.
        const auto base = static_cast<std::uint16_t>(0x100 * (map + 1));
        MapDataWriter::WriteMap(game / ("map" + std::to_string(map) + ".mul"), Blocks * Blocks,
                                [base](std::size_t b) {
                                    return MapDataWriter::LandBlock(static_cast<std::uint16_t>(base + b),
                                                                    static_cast<std::int8_t>(b % 5));
                                });
    }
    // Map 0: block 9 stores 40 bytes at 0 in a 42-byte place, block 10 two records at 42.
    Bytes index;
    for (std::uint32_t b = 0; b < Blocks * Blocks; ++b) {
        const bool stored = b == StoredBlock || b == SecondBlock;
        PutU32LE(index, !stored ? 0xFFFFFFFFu : b == StoredBlock ? 0 : 42);
        PutU32LE(index, !stored ? 0 : b == StoredBlock ? 40 : 14);
        PutU32LE(index, 0);
    }
    WriteFile(game / "staidx0.mul", index);
    std::vector<MapDataWriter::Static> records;
    // Eight records of 7 bytes fill 56. Block 9's 40 bytes are five whole records and 5 bytes of a
    // sixth; block 10 has the last two, 42 + 14 = 56.
    for (std::uint8_t i = 0; i < 8; ++i)
        records.push_back({static_cast<std::uint16_t>(0x0500 + i), i, i, static_cast<std::int8_t>(i), 0});
    WriteFile(game / "statics0.mul", MapDataWriter::StaticRecords(records));
    MapDataWriter::WriteStatics(game / "staidx1.mul", game / "statics1.mul", Blocks * Blocks, {});

    manager = std::make_unique<EOFileManager>(Version, game, EOFilesOverrideMap(""));
    MapLoader& maps = *manager->get_Maps();
    maps.set_MapsLayouts("64,64;64,64;64,64");
    maps.Load();
    // Set before the world is built, since the services report no map loader while this is null.
    services.manager = manager.get();
    world = std::make_unique<World>(services, sink.Client());
    world->set_MapIndex(0);

    EldmoorLive::Enable(
        data, [this](std::uint8_t id, EldmoorLive::PacketHandler handler) { handlers[id] = handler; });
}

void LiveFixture::TearDown() {
    // Live updates off, so that no state outlives the files it points at.
    Send(Messages::Identifier(""));
    ASSERT_EQ(EldmoorLive::get_Current(), nullptr);
    world.reset();
    manager->Dispose();
    manager.reset();
    MapLoader::MapsCount = savedMapsCount_;
}

void LiveFixture::Send(const Bytes& message) {
    StackDataReader reader(message.data(), message.size());
    if (message.empty())
        return;
    // Both branches leave the reader at the block number: 0x40 has only its id before it, the
    // other message an id and a two-byte length.
    if (message[0] == 0x40) {
        reader.Seek(1);
        EldmoorLive::OnUpdateTerrainPacket(*world, reader);
    } else {
        reader.Seek(3);
        EldmoorLive::OnEldmoorLivePacket(*world, reader);
    }
}

void LiveFixture::DefineShard(const std::vector<Messages::Definition>& maps) {
    Send(Messages::Identifier("shard"));
    Send(Messages::Definitions(maps));
}

void LiveFixture::SeedShardMap(std::int32_t map) {
    std::filesystem::create_directories(Shard());
    const std::string name = "map" + std::to_string(map) + ".mul";
    std::filesystem::copy_file(game / name, Shard() / name,
                               std::filesystem::copy_options::overwrite_existing);
}

Bytes LiveFixture::ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void LiveFixture::WriteFile(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void LiveFixture::Overwrite(const std::filesystem::path& path, std::uint64_t at, const Bytes& bytes) {
    // Opened without creating or truncating, so the file must exist and the bytes around the
    // written range stay.
    const int fd = ::open(path.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0) << path;
    ASSERT_EQ(::pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(at)),
              static_cast<ssize_t>(bytes.size()));
    ::close(fd);
}

Bytes LiveFixture::BlockBytes(std::int32_t map, std::uint32_t block) const {
    const std::string n = std::to_string(map) + ".mul";
    const Bytes land = ReadFile(Shard() / ("map" + n));
    const Bytes index = ReadFile(Shard() / ("staidx" + n));
    const Bytes statics = ReadFile(Shard() / ("statics" + n));
    Bytes out(192, 0);
    // Each land block takes 196 bytes, of which the first 4 are skipped: block 9 starts at 9 * 196
    // + 4 = 1768. Bytes missing from a short file stay zero.
    const std::size_t at = std::size_t(block) * 196 + 4;
    for (std::size_t i = 0; i < 192 && at + i < land.size(); ++i)
        out[i] = land[at + i];
    const std::uint32_t position = U32LE(index, block * 12);
    const auto length = static_cast<std::int32_t>(U32LE(index, block * 12 + 4));
    if (length > 0) {
        const std::size_t start = out.size();
        // The full length is added as zeros first, so an entry with no position or one reaching
        // past the file still yields 192 + length bytes.
        out.resize(start + static_cast<std::size_t>(length), 0);
        for (std::size_t i = 0;
             position != 0xFFFFFFFFu && i < std::size_t(length) && position + i < statics.size(); ++i)
            out[start + i] = statics[position + i];
    }
    return out;
}

std::map<std::filesystem::path, Bytes> LiveFixture::Snapshot(const std::filesystem::path& folder) {
    std::map<std::filesystem::path, Bytes> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        // Folders get an entry without bytes, so a folder that appears or vanishes changes the
        // snapshot too.
        if (entry.is_regular_file())
            files[entry.path()] = ReadFile(entry.path());
        else
            files[entry.path()] = {};
    }
    return files;
}

} // namespace LiveTest
