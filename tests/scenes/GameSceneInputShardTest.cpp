// World input on a real connection to the test shard: holding Tab asks the shard for war mode and
// letting it go asks for peace.
#include <gtest/gtest.h>

#include <vector>

#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "scenes/NullGameSceneHost.h"
#include "scenes/ShardSceneFixture.h"

namespace {

// The chat line holds the keyboard focus, as it does in play.
class ChatFocusHost : public NullGameSceneHost {
public:
    ChatLineState ChatLine() override { return {true, true, 0, false, false, false}; }
};

TEST(GameSceneInputShardTest, TabHeldAsksForWarAndItsReleaseForPeace) {
    ProfileManager::Current = std::make_shared<Profile>();
    ProfileManager::Current->HoldDownKeyTab = true;
    SceneShardTest::ShardScene<ChatFocusHost> f;
    ASSERT_TRUE(f.Connect());

    Platform::Event tab;
    tab.key = 9;
    f.scene->OnKeyDown(tab);
    tab.repeat = true;
    f.scene->OnKeyDown(tab);
    f.client.Flush();
    ASSERT_TRUE(f.shard.WaitForReceived(0, 5));
    tab.repeat = false;
    f.scene->OnKeyUp(tab);
    f.client.Flush();
    ASSERT_TRUE(f.shard.WaitForReceived(0, 10));

    const std::vector<std::uint8_t> expected = {0x72, 0x01, 0x32, 0x00, 0x00, 0x72, 0x00, 0x32, 0x00, 0x00};
    EXPECT_EQ(f.shard.Received(0), expected);
    ProfileManager::Current.reset();
}

} // namespace
