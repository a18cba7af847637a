// Shared fixture of the world tests: recording services with a settable clock, a packet sink
// over a real connection, the sample game folder's map loader and a world built over them.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/Item.h"
#include "game/Mobile.h"
#include "game/NullWorldServices.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "game/YOffsets.h"
#include "support/RecordingWorldServices.h"

class EOFileManager;
class NetClient;

namespace WorldTest {

using Bytes = std::vector<std::uint8_t>;

// Big-endian fields of a captured packet, and the ids of a run of packets.
inline std::uint32_t U32(const Bytes& p, std::size_t at) {
    return std::uint32_t(p.at(at)) << 24 | std::uint32_t(p.at(at + 1)) << 16 |
           std::uint32_t(p.at(at + 2)) << 8 | p.at(at + 3);
}
inline std::uint16_t U16(const Bytes& p, std::size_t at) {
    return static_cast<std::uint16_t>(p.at(at) << 8 | p.at(at + 1));
}
inline std::vector<std::uint8_t> Ids(const std::vector<Bytes>& packets) {
    std::vector<std::uint8_t> ids;
    for (const Bytes& p : packets)
        ids.push_back(p.at(0));
    return ids;
}

// The handler kit's recording services, plus the drawing answers and records of the world tests.
class FakeServices : public TestSupport::RecordingWorldServices {
public:
    struct Light {
        GameObject* object = nullptr;
        std::int32_t x = 0;
        std::int32_t y = 0;
    };
    struct Shadow {
        Platform::Vector2 position;
        float depth = 0;
        float reach = 0;
    };
    struct Tree {
        std::int32_t tileX = 0;
        std::int32_t tileY = 0;
        Platform::Vector2 position;
        Platform::Vector3 hue;
        float depth = 0;
    };
    struct Reach {
        float height = 0;
        std::int32_t tileX = 0;
        std::int32_t tileY = 0;
        // What the ground look-up answered for the tile itself.
        std::int32_t ground = 0;
    };

    MultiLoader* multis = nullptr;
    // Where game files are looked up; none by default.
    std::filesystem::path gameFolder;
    EOFile* artFile = nullptr;
    EOFile* texmapFile = nullptr;
    ITextureCaches* textures = nullptr;
    std::int32_t artHeight = 0;
    Point mouse;
    std::int8_t foliagePass = -1;
    bool treesSway = false;
    float shadowReach = 1;
    // Graphics that give light without the tile data's flag.
    std::set<std::uint16_t> lightGraphics;
    std::vector<Light> lights;
    std::vector<Shadow> shadows;
    std::vector<Tree> trees;
    mutable std::vector<Reach> reaches;

    std::uint32_t halfFrameInterval = 0;
    // Every manual view range set, in order; the last is the one that holds.
    std::vector<std::optional<std::int32_t>> manualRanges;
    void SetManualViewRange(World&, std::optional<std::int32_t> range) override {
        manualRanges.push_back(range);
    }
    std::optional<std::int32_t> ManualViewRange() const override {
        return manualRanges.empty() ? std::nullopt : manualRanges.back();
    }
    // Every sound played in the world: sound, x, y.
    std::vector<std::array<std::int32_t, 3>> sounds;
    std::uint32_t HalfFrameInterval() const override { return halfFrameInterval; }
    void PlaySoundWithDistance(std::int32_t sound, std::int32_t x, std::int32_t y) override {
        sounds.push_back({sound, x, y});
    }
    void ClosePaperDoll(std::uint32_t serial) override {
        calls.push_back("ClosePaperDoll " + std::to_string(serial));
    }
    std::int32_t ArtOpaqueHeight(std::uint16_t) const override { return artHeight; }
    MultiLoader* Multis() const override { return multis; }
    std::filesystem::path GameFilePath(std::string_view name) const override {
        return gameFolder.empty() ? std::filesystem::path{} : gameFolder / name;
    }
    EOFile* ArtFile() const override { return artFile; }
    EOFile* TexmapFile() const override { return texmapFile; }
    ITextureCaches& Textures() const override { return textures ? *textures : NullWorldData::Textures(); }
    void DisposeItemWindows(std::uint32_t serial, bool corpse) override;
    void RefreshMiniMap() override { calls.push_back("RefreshMiniMap"); }
    Point MousePosition() const override { return mouse; }
    void AddLight(GameObject& object, GameObject&, std::int32_t x, std::int32_t y) override {
        lights.push_back({&object, x, y});
    }
    void UpdateMaxDrawZ(bool force) override;
    std::int8_t FoliagePass() const override { return foliagePass; }
    bool GivesLight(bool flag, std::uint16_t graphic) const override {
        return flag || lightGraphics.contains(graphic);
    }
    void AddShadow(EldmoorBatcher2D&, const Platform::Texture2D&, const Platform::Rectangle&,
                   Platform::Vector2 position, bool, float depth, float reach) override {
        shadows.push_back({position, depth, reach});
    }
    float ShadowReach(float height, std::int32_t tileX, std::int32_t tileY, const GroundAt& groundAt,
                      Platform::Vector2) const override;
    bool TreesSway() const override { return treesSway; }
    void AddTree(const Platform::Texture2D&, const Platform::Rectangle&, std::int32_t tileX,
                 std::int32_t tileY, Platform::Vector2 position, Platform::Vector3 hue,
                 float depth) override {
        trees.push_back({tileX, tileY, position, hue, depth});
    }
};

// A connected NetClient whose sent packets are kept, in order.
class PacketSink {
public:
    PacketSink();
    ~PacketSink();
    NetClient& Client();
    std::vector<Bytes> Take();

private:
    struct State;
    std::unique_ptr<State> state_;
};

// The sample game folder loaded once for the program (its map loader sizes the facets).
EOFileManager& SampleFiles();
MapLoader& SampleMaps();

// The world under test with its services and connection.
class WorldHarness {
public:
    static constexpr std::uint32_t PlayerSerial = 0x00000100;

    void SetUpWorld();
    void TearDownWorld();

    // Creates the player at (x, y) on facet 0 with the range centre there.
    PlayerMobile& EnterWorld(std::uint16_t x = 100, std::uint16_t y = 100);
    // An item lying on the ground at (x, y), on its tile.
    Item& GroundItem(std::uint32_t serial, std::uint16_t x, std::uint16_t y);
    // An item put into a holder.
    Item& ItemIn(std::uint32_t serial, Entity& holder);
    Mobile& MobileAt(std::uint32_t serial, std::uint16_t x, std::uint16_t y);
    // Advances the clock and runs one frame.
    void Frame(std::uint32_t milliseconds);

    FakeServices services;
    PacketSink sink;
    std::unique_ptr<World> world;
};

class WorldFixture : public ::testing::Test, protected WorldHarness {
protected:
    void SetUp() override { SetUpWorld(); }
    void TearDown() override { TearDownWorld(); }
};

} // namespace WorldTest
