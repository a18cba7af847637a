// A minimal world for the handler tests: recording services, a connection whose sends are captured
// and a player on facet 0.
#pragma once

#include <cstdint>
#include <memory>

#include "game/PlayerMobile.h"
#include "game/World.h"
#include "support/RecordingWorldServices.h"
#include "support/SendCapture.h"

class MapLoader;

namespace TestSupport {

class TestWorld {
public:
    static constexpr std::uint32_t PlayerSerial = 0x00000100;

    // With `withMaps` the facets are sized by the sample game folder's map loader (loaded once
    // for the program); without it the map has no blocks and objects stay off the tiles.
    explicit TestWorld(bool withMaps = false);
    ~TestWorld();
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    // Creates the player at (x, y) on facet 0 with the range centre there; the calls it made are
    // forgotten.
    PlayerMobile& EnterWorld(std::uint16_t x = 100, std::uint16_t y = 100);

    World& Get() { return *world_; }
    World* operator->() { return world_.get(); }
    RecordingWorldServices& Services() { return services_; }
    SendCapture& Sent() { return sent_; }
    NetClient& Net() { return sent_.Client(); }

    // The sample game folder's map loader.
    static MapLoader& SampleMaps();

private:
    RecordingWorldServices services_;
    SendCapture sent_;
    std::unique_ptr<World> world_;
};

} // namespace TestSupport
