// Shared fixture of the world tests: recording services with a settable clock, a packet sink
// over a real connection, the sample game folder's map loader and a world built over them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/Item.h"
#include "game/Mobile.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "game/WorldServices.h"

class EOFileManager;
class NetClient;

namespace WorldTest {

using Bytes = std::vector<std::uint8_t>;

// Records every call the world makes outward; the clock and answers are set by the test.
class FakeServices : public WorldServices {
public:
    std::uint32_t now = 0;
    std::uint32_t version = 0x07003200;
    bool hasController = true;
    bool hasProfile = true;
    MapLoader* maps = nullptr;
    WorldView view;
    std::int32_t artHeight = 0;
    std::vector<std::string> calls;

    std::uint32_t Now() const override { return now; }
    std::uint32_t ClientVersion() const override { return version; }
    bool HasGameController() const override { return hasController; }
    MapLoader* Maps() const override { return maps; }
    bool HasProfile() const override { return hasProfile; }
    void LoadProfile(const std::string& server) override;
    void RefreshPaperDoll(std::uint32_t serial) override;
    void RefreshContainer(std::uint32_t serial) override;
    void RefreshGridLoot(std::uint32_t serial) override;
    void DisposeHealthBar(std::optional<std::uint32_t> serial) override;
    void OpenNameOverhead(std::uint32_t serial) override;
    WorldView GetWorldView() const override { return view; }
    std::int32_t ArtOpaqueHeight(std::uint16_t) const override { return artHeight; }
    void ResetCursorGraphic() override { calls.push_back("ResetCursorGraphic"); }
    void PlaySeasonMusic(std::int32_t music) override;
    void VoiceTick(World&) override { calls.push_back("VoiceTick"); }
    void ClearBossState() override { calls.push_back("ClearBossState"); }
    void RemoveGlow(std::uint32_t serial) override;

    bool Called(const std::string& call) const;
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

class WorldFixture : public ::testing::Test {
protected:
    static constexpr std::uint32_t PlayerSerial = 0x00000100;

    void SetUp() override;
    void TearDown() override;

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

} // namespace WorldTest
