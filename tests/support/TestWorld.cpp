// A minimal world for the handler tests.
#include "support/TestWorld.h"

#include "base/data/EOFileManager.h"
#include "base/maps/MapLoader.h"
#include "support/SampleGameFolder.h"
#include "support/TestPaths.h"

namespace TestSupport {

// Builds a World on recording services and a capturing client, then places one player in it. The
// optional map loader goes into the services before the World is made from them. EnterWorld clears
// the call record last, so a test sees only what its own actions cause.
TestWorld::TestWorld(bool withMaps) {
    if (withMaps)
        services_.maps = &SampleMaps();
    world_ = std::make_unique<World>(services_, sent_.Client());
}

TestWorld::~TestWorld() = default;

PlayerMobile& TestWorld::EnterWorld(std::uint16_t x, std::uint16_t y) {
    world_->CreatePlayer(PlayerSerial);
    PlayerMobile& player = *world_->Player;
    player.X = x;
    player.Y = y;
    world_->RangeCenter = {x, y};
    world_->set_MapIndex(0);
    player.AddToTile(x, y);
    services_.calls.clear();
    return player;
}

MapLoader& TestWorld::SampleMaps() {
    // The first call writes and loads the folder; later calls share the result, so tests must not
    // alter it.
    static const std::unique_ptr<EOFileManager> files = [] {
        const auto folder = ScratchDir("packets-sample-game");
        SampleGameFolder::Write(folder);
        auto loaded =
            std::make_unique<EOFileManager>(SampleGameFolder::ClientVersion, folder, EOFilesOverrideMap(""));
        loaded->Load(false, "ENU", std::nullopt);
        return loaded;
    }();
    return dynamic_cast<MapLoader&>(*files->GetLoader(EOFileManager::Slot::Maps));
}

} // namespace TestSupport
