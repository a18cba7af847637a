// Game scene on a real connection to the test shard: its pings reach the shard, and a connection the
// shard drops shows the lost-connection box.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

#include "config/Settings.h"
#include "scenes/NullGameSceneHost.h"
#include "scenes/ShardSceneFixture.h"
#include "support/WallClock.h"

namespace {

class BoxHost : public NullGameSceneHost {
public:
    std::vector<std::u16string> boxes;
    void ShowMessageBox(const std::u16string& text, std::int32_t, std::int32_t,
                        std::function<void()>) override {
        boxes.push_back(text);
    }
};

// Frames until done answers true; a wait on the loopback, by the wall clock.
bool FramesUntil(NetClient& client, GameScene& scene, const std::function<bool()>& done) {
    return TestSupport::FramesUntil(
        [&] {
            client.CollectAvailableData();
            scene.Update();
            client.Flush();
            return done();
        },
        1000, std::chrono::milliseconds(5));
}

TEST(GameSceneShardTest, PingsReachTheShardAndADroppedConnectionShowsTheLostConnectionBox) {
    SceneShardTest::ShardScene<BoxHost> f;
    Settings::Current->Reconnect = false;
    TestSupport::TestShard& shard = f.shard;
    NetClient& client = f.client;
    GameScene& scene = *f.scene;
    scene.Load();
    ASSERT_TRUE(f.Connect());
    auto pings = [&] {
        const auto bytes = shard.Received(0);
        return std::count(bytes.begin(), bytes.end(), std::uint8_t(0x73));
    };
    ASSERT_TRUE(FramesUntil(client, scene, [&] { return pings() >= 1; }));
    FrameClock::Now += 1001;
    ASSERT_TRUE(FramesUntil(client, scene, [&] { return pings() >= 2; }));
    EXPECT_TRUE(f.host.boxes.empty());

    shard.CloseNow(0);
    ASSERT_TRUE(FramesUntil(client, scene, [&] { return !f.host.boxes.empty(); }));
    EXPECT_EQ(f.host.boxes.size(), 1u);
    scene.Dispose();
}

} // namespace
