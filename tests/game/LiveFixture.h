// Shared fixture of the live map tests: a small game folder, a data folder for shard folders, a world on map
// 0, and the server's 0x3F and 0x40 messages.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "WorldFixture.h"
#include "base/data/EOFileManager.h"
#include "game/EldmoorLive.h"

namespace LiveTest {

using Bytes = std::vector<std::uint8_t>;

// The server's live map messages, big-endian as sent.
class Messages {
public:
    struct Definition {
        std::uint8_t map = 0;
        std::uint16_t width = 0;
        std::uint16_t height = 0;
        std::uint16_t wrapWidth = 0;
        std::uint16_t wrapHeight = 0;
    };

    // 0x3F's 15-byte head with the length field set to the message's size.
    static Bytes Head(std::uint8_t command, std::uint32_t block, std::uint32_t count, std::uint8_t map);
    // Command 0x02, padded with zero bytes to the 43 bytes it needs.
    static Bytes Identifier(const std::string& cp1252);
    // Command 0x01; the count is the smallest that makes (count * 7) / 9 records.
    static Bytes Definitions(const std::vector<Definition>& maps, std::optional<std::uint32_t> count = {});
    // Command 0x00 with the records' bytes; the count is the bytes / 7 unless given.
    static Bytes Statics(std::uint32_t block, std::uint8_t map, const Bytes& records,
                         std::optional<std::uint32_t> count = {});
    static Bytes Query(std::uint32_t block, std::uint8_t map);
    // Packet 0x40, 201 bytes.
    static Bytes Terrain(std::uint32_t block, std::uint8_t map, const Bytes& cells);
    // Writes the size into bytes 1 and 2.
    static void SetLength(Bytes& message);
};

// The fake world services, with the installed map loader read from the manager each time.
class LiveServices : public WorldTest::FakeServices {
public:
    EOFileManager* manager = nullptr;
    int miniMapUpdates = 0;

    MapLoader* Maps() const override { return manager ? manager->get_Maps() : nullptr; }
    EOFileManager* FileManager() const override { return manager; }
    void UpdateMiniMap() override { ++miniMapUpdates; }
};

class LiveFixture : public ::testing::Test {
protected:
    // Eight by eight blocks on maps 0 and 1; map 0's statics are in blocks 9 and 10.
    static constexpr std::int32_t Blocks = 8;
    static constexpr std::uint32_t StoredBlock = 9;
    static constexpr std::uint32_t SecondBlock = 10;

    void SetUp() override;
    void TearDown() override;

    // Hands a message to its handler as the dispatcher would.
    void Send(const Bytes& message);
    // Identifier "shard", then the definitions of map 0 (and the others given).
    void DefineShard(const std::vector<Messages::Definition>& maps = {{0, 64, 64, 64, 64}});
    static Messages::Definition Full(std::uint8_t map) { return {map, 64, 64, 64, 64}; }

    std::filesystem::path Shard() const { return data / "shard"; }
    // A copy of the game's map file in the shard folder, so that its statics are copied in.
    void SeedShardMap(std::int32_t map);
    static Bytes ReadFile(const std::filesystem::path& path);
    static void WriteFile(const std::filesystem::path& path, const Bytes& bytes);
    // Bytes written into a file through a descriptor of its own.
    static void Overwrite(const std::filesystem::path& path, std::uint64_t at, const Bytes& bytes);
    // The land bytes of a map block followed by its statics, as the checksum reads them.
    Bytes BlockBytes(std::int32_t map, std::uint32_t block) const;
    // Every file below a folder with its bytes.
    static std::map<std::filesystem::path, Bytes> Snapshot(const std::filesystem::path& folder);

    std::filesystem::path game;
    std::filesystem::path data;
    std::unique_ptr<EOFileManager> manager;
    LiveServices services;
    WorldTest::PacketSink sink;
    std::unique_ptr<World> world;
    std::map<std::uint8_t, EldmoorLive::PacketHandler> handlers;

private:
    std::int32_t savedMapsCount_ = 0;
};

} // namespace LiveTest
