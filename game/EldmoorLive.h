// EldmoorLive: the live map-update protocol: the shard's folder, its map definitions, block writes and
// checksums.
//
// The shard names a folder of its own under the user's data folder and keeps
// copies of its map files there (ELMapLoader); from then on the world is drawn
// from the copies and every block the server sends is written into them at
// once, on the main thread, inside packet handling. Everything in a message is
// the server's word: counts are taken in 64 bits and checked against the
// message's length before anything is read or written, the identifier becomes
// a folder name only when it is a plain name, and nothing is written through
// a copy that is not open.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

class Chunk;
class StackDataReader;
class World;

class EldmoorLive {
public:
    class ELFileMul;
    class ELMapLoader;

    using PacketHandler = void (*)(World&, StackDataReader&);
    using HandlerSetter = std::function<void(std::uint8_t id, PacketHandler handler)>;
    // Width, height, wrap width and wrap height of one map, in tiles.
    using MapSize = std::array<std::uint16_t, 4>;

    static constexpr std::int32_t MapSlots = 127;
    static constexpr std::uint16_t NotComputed = 0xFFFF;
    static constexpr std::size_t LandBytes = 192;
    static constexpr std::size_t HeaderSize = 15;
    static constexpr std::size_t ShortestIdentifierMessage = 43;
    static constexpr std::size_t TerrainPacketSize = 201;
    static constexpr std::size_t MaxFolderNameBytes = 255;
    static constexpr std::uint32_t MapIndexErrorInterval = 100000;

    // Keeps the folder that shard folders are made in (the user's local
    // application-data folder) and registers the handlers of 0x3F and 0x40
    // through the setter, into the game's packet handler table.
    static void Enable(const std::filesystem::path& dataFolder, const HandlerSetter& setHandler);

    // 0x3F: the reader holds the whole packet.
    static void OnEldmoorLivePacket(World& world, StackDataReader& reader);
    // 0x40, 201 bytes: one block's land.
    static void OnUpdateTerrainPacket(World& world, StackDataReader& reader);

    // Checksum of one block of the world's current map from the live copies;
    // 0 without copies of that map.
    static std::uint16_t GetBlockCrc(World& world, std::uint32_t block);
    // Fletcher-16, modulus 255: second sum << 8 | first sum; never 0xFFFF.
    static std::uint16_t Fletcher16(std::span<const std::uint8_t> bytes);
    // The shard folder of an identifier: a direct child of the data folder
    // named by a plain name (no separator, not "." or "..", no control
    // character, at most 255 bytes, not a symbolic link); none otherwise.
    static std::optional<std::filesystem::path> ValidatePath(std::u16string_view identifier);

    // The live state; none while live updates are off.
    static const EldmoorLive* get_Current() { return current_.get(); }

    ~EldmoorLive();
    EldmoorLive(const EldmoorLive&) = delete;
    EldmoorLive& operator=(const EldmoorLive&) = delete;

    const std::filesystem::path& get_ShardPath() const { return shardPath_; }
    const std::vector<std::uint8_t>& get_MapIndices() const { return mapIndices_; }
    const MapSize& get_MapSize(std::uint8_t index) const { return mapSizes_.at(index); }
    std::uint32_t get_StaticsEnd(std::uint8_t index) const { return staticsEnd_.at(index); }
    // The live loader built for the last growing map definitions; none before.
    const ELMapLoader* get_LiveLoader() const { return liveLoader_; }
    // Whether map `index` has its three copies open.
    bool HasFiles(std::uint8_t index) const;

private:
    struct Files {
        ELFileMul* map = nullptr;
        ELFileMul* staIdx = nullptr;
        ELFileMul* statics = nullptr;
    };

    explicit EldmoorLive(std::filesystem::path shardPath);

    static void RemoveState(World& world);
    static void SetShard(World& world, StackDataReader& reader);

    void DefineMaps(World& world, StackDataReader& reader);
    void WriteStatics(World& world, StackDataReader& reader);
    void AnswerQuery(World& world, StackDataReader& reader);
    void WriteLand(World& world, StackDataReader& reader);
    // The copies of a map the message is for; none (and one trace line) when absent.
    const Files* FilesFor(std::uint32_t index, std::string_view message) const;
    void MapIndexError(World& world, std::uint32_t index);
    bool EnsureShardFolder() const;
    std::uint16_t BlockCrc(std::uint8_t index, std::uint32_t block) const;
    void ForgetChecksum(std::uint8_t index, std::uint64_t block);
    // Takes the land and statics out of a loaded chunk and reads them again;
    // every other object goes back to its cell.
    void RebuildChunk(Chunk& chunk, std::uint8_t index);

    static inline std::unique_ptr<EldmoorLive> current_;
    static inline std::filesystem::path dataFolder_;

    std::filesystem::path shardPath_;
    std::vector<std::uint8_t> mapIndices_;
    std::array<MapSize, MapSlots> mapSizes_{};
    std::array<std::optional<std::vector<std::uint16_t>>, MapSlots> blockSums_;
    std::array<std::uint32_t, MapSlots> staticsEnd_{};
    std::array<Files, MapSlots> files_{};
    ELMapLoader* liveLoader_ = nullptr;
    // A live loader that the data-file manager did not take (one was installed before).
    std::unique_ptr<ELMapLoader> ownedLoader_;
    std::uint32_t nextErrorTime_ = 0;
};
