// World input on a real connection to the test shard: holding Tab asks the shard for war mode and
// letting it go asks for peace.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "app/config/FrameClock.h"
#include "app/config/Profile.h"
#include "app/config/ProfileManager.h"
#include "app/config/Settings.h"
#include "game/ItemHold.h"
#include "game/World.h"
#include "network/NetClient.h"
#include "scenes/GameScene.h"
#include "support/RecordingWorldServices.h"
#include "support/TestShard.h"

namespace {

// The chat line holds the keyboard focus, as it does in play.
class ChatFocusHost : public IGameSceneHost {
public:
    ChatLineState ChatLine() override { return {true, true, 0, false, false, false}; }
};

TEST(GameSceneInputShardTest, TabHeldAsksForWarAndItsReleaseForPeace) {
    Settings::Current = std::make_shared<Settings>();
    ProfileManager::Current = std::make_shared<Profile>();
    ProfileManager::Current->HoldDownKeyTab = true;
    FrameClock::Now = 10;
    TestSupport::TestShard shard;
    TestSupport::RecordingWorldServices services;
    NetClient client;
    client.Load(0x07003200, 0);
    World world(services, client);
    world.CreatePlayer(0x100);
    world.set_MapIndex(0);
    ChatFocusHost host;
    ItemHold hold;
    GameScene scene(world, host, hold);

    client.Connect(shard.Address(), shard.Port());
    ASSERT_TRUE(shard.WaitForConnections(1));
    for (int i = 0; i < 1000 && !client.IsConnected(); ++i) {
        client.CollectAvailableData();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(client.IsConnected());

    Platform::Event tab;
    tab.key = 9;
    scene.OnKeyDown(tab);
    tab.repeat = true;
    scene.OnKeyDown(tab);
    client.Flush();
    ASSERT_TRUE(shard.WaitForReceived(0, 5));
    tab.repeat = false;
    scene.OnKeyUp(tab);
    client.Flush();
    ASSERT_TRUE(shard.WaitForReceived(0, 10));

    const std::vector<std::uint8_t> expected = {0x72, 0x01, 0x32, 0x00, 0x00, 0x72, 0x00, 0x32, 0x00, 0x00};
    EXPECT_EQ(shard.Received(0), expected);
    world.Clear();
    ProfileManager::Current.reset();
    FrameClock::Now = 0;
}

} // namespace
