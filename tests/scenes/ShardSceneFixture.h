// A game scene over a world whose client talks to the test shard on the loopback: the settings,
// the player on map 0 and the connection that the scene's shard tests start from.
#pragma once

#include <chrono>
#include <memory>
#include <thread>

#include "config/FrameClock.h"
#include "config/Settings.h"
#include "game/ItemHold.h"
#include "game/World.h"
#include "network/NetClient.h"
#include "scenes/GameScene.h"
#include "support/RecordingWorldServices.h"
#include "support/TestShard.h"
#include "support/WallClock.h"

namespace SceneShardTest {

// Set before anything of the scene is made, cleared after all of it is gone.
struct ShardClock {
    ShardClock() {
        Settings::Current = std::make_shared<Settings>();
        FrameClock::Now = 10;
    }
    ~ShardClock() { FrameClock::Now = 0; }
};

template <typename Host>
struct ShardScene : ShardClock {
    ShardScene() {
        client.Load(0x07003200, 0);
        world = std::make_unique<World>(services, client);
        world->CreatePlayer(0x100);
        world->set_MapIndex(0);
        scene = std::make_unique<GameScene>(*world, host, hold);
    }
    ~ShardScene() { world->Clear(); }

    // True once the client is connected; a bounded wait on the loopback, not a timing.
    bool Connect() {
        client.Connect(shard.Address(), shard.Port());
        if (!shard.WaitForConnections(1))
            return false;
        return TestSupport::Eventually([&] {
            client.CollectAvailableData();
            return client.IsConnected();
        });
    }

    TestSupport::TestShard shard;
    TestSupport::RecordingWorldServices services;
    NetClient client;
    std::unique_ptr<World> world;
    Host host;
    ItemHold hold;
    std::unique_ptr<GameScene> scene;
};

} // namespace SceneShardTest
