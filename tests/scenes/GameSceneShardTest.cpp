// Game scene on a real connection to the test shard: its pings reach the shard, and a connection the
// shard drops shows the lost-connection box.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

#include "app/config/FrameClock.h"
#include "app/config/Settings.h"
#include "game/ItemHold.h"
#include "game/World.h"
#include "network/NetClient.h"
#include "scenes/GameScene.h"
#include "support/RecordingWorldServices.h"
#include "support/TestShard.h"

namespace {

class BoxHost : public IGameSceneHost {
public:
    std::vector<std::u16string> boxes;
    void ShowMessageBox(const std::u16string& text, std::int32_t, std::int32_t,
                        std::function<void()>) override {
        boxes.push_back(text);
    }
};

// Frames until done answers true; a bounded wait on the loopback, not a timing.
bool FramesUntil(NetClient& client, GameScene& scene, const std::function<bool()>& done) {
    for (int i = 0; i < 1000; ++i) {
        client.CollectAvailableData();
        scene.Update();
        client.Flush();
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

TEST(GameSceneShardTest, PingsReachTheShardAndADroppedConnectionShowsTheLostConnectionBox) {
    Settings::Current = std::make_shared<Settings>();
    Settings::Current->Reconnect = false;
    FrameClock::Now = 10;
    TestSupport::TestShard shard;
    TestSupport::RecordingWorldServices services;
    NetClient client;
    client.Load(0x07003200, 0);
    World world(services, client);
    world.CreatePlayer(0x100);
    world.set_MapIndex(0);
    BoxHost host;
    ItemHold hold;
    GameScene scene(world, host, hold);
    scene.Load();

    client.Connect(shard.Address(), shard.Port());
    ASSERT_TRUE(shard.WaitForConnections(1));
    for (int i = 0; i < 1000 && !client.IsConnected(); ++i) {
        client.CollectAvailableData();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(client.IsConnected());
    auto pings = [&] {
        const auto bytes = shard.Received(0);
        return std::count(bytes.begin(), bytes.end(), std::uint8_t(0x73));
    };
    ASSERT_TRUE(FramesUntil(client, scene, [&] { return pings() >= 1; }));
    FrameClock::Now += 1001;
    ASSERT_TRUE(FramesUntil(client, scene, [&] { return pings() >= 2; }));
    EXPECT_TRUE(host.boxes.empty());

    shard.CloseNow(0);
    ASSERT_TRUE(FramesUntil(client, scene, [&] { return !host.boxes.empty(); }));
    EXPECT_EQ(host.boxes.size(), 1u);
    scene.Dispose();
    world.Clear();
    FrameClock::Now = 0;
}

} // namespace
