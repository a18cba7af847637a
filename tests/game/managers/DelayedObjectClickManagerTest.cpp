// The delayed single click: replacement, clearing and what it sends when due.
#include "game/managers/DelayedObjectClickManager.h"

#include <gtest/gtest.h>

#include "../RecordingGameWindows.h"
#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "game/Item.h"
#include "game/managers/ObjectPropertiesListManager.h"
#include "support/TestWorld.h"

namespace {

// The two items differ in what decides scenery: this one keeps its default flags, the other gets
// the movable flag 0x20 in SetUp.
constexpr std::uint32_t Scenery = 0x40000010;
constexpr std::uint32_t Other = 0x40000011;

class DelayedObjectClickManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ProfileManager::Current = std::make_shared<Profile>();
        world.EnterWorld();
        world->GetOrCreateItem(Scenery).Amount = 1;
        // A movable item is no scenery.
        world->GetOrCreateItem(Other).Amount = 5;
        world->GetOrCreateItem(Other).Flags = 0x20;
        // Throws away what setting up the world has sent, so RunAt returns only packets caused by
        // clicks.
        world.Sent().Take();
    }
    void TearDown() override { ProfileManager::Current.reset(); }

    DelayedObjectClickManager& clicks() { return *world->DelayedObjectClickManager; }
    // Taking the ids also empties the record, so each call reports just its own Update.
    std::vector<std::uint8_t> RunAt(std::uint32_t now) {
        world.Services().now = now;
        clicks().Update();
        return world.Sent().TakeIds();
    }

    TestSupport::TestWorld world;
    GameTest::RecordingGameWindows windows;
};

TEST_F(DelayedObjectClickManagerTest, ANewClickReplacesThePendingOneAndADoubleClickCancels) {
    world->ClientFeatures.SetFlags(CharacterListFlags::None, 0x07003200);
    // The last argument is the due time. This click would be due by 150, so the empty result there
    // shows that the second Set replaced it.
    clicks().Set(Scenery, 1, 2, 100);
    clicks().Set(Other, 3, 4, 200);
    EXPECT_TRUE(RunAt(150).empty());
    // A click is due as soon as the clock equals its time. Once sent, it resets both Enabled and
    // Serial.
    EXPECT_EQ(RunAt(200), std::vector<std::uint8_t>{0x09}) << "tooltips are off: the name click";
    EXPECT_FALSE(clicks().Enabled);
    EXPECT_EQ(clicks().Serial, DelayedObjectClickManager::NoSerial);

    clicks().Set(Other, 3, 4, 300);
    clicks().Clear();
    EXPECT_TRUE(RunAt(400).empty());
}

TEST_F(DelayedObjectClickManagerTest, WithTooltipsOnlySceneryWithoutAListAsksForTheName) {
    world->ClientFeatures.SetFlags(CharacterListFlags(0x28), 0x07003200);
    ASSERT_TRUE(world->ClientFeatures.get_AllowsTooltips());
    ASSERT_TRUE(world->ClientFeatures.get_AllowsContextMenus());
    // 0x09 asks for the name and 0xBF for the context menu, in that order. The uncached scenery
    // case must come first, because the second case adds a property list that stays in the world.
    const struct {
        std::uint32_t serial;
        bool cached;
        std::vector<std::uint8_t> sent;
    } cases[] = {
        {Scenery, false, {0x09, 0xBF}},
        {Scenery, true, {0xBF}},
        {Other, false, {0xBF}},
    };
    for (const auto& c : cases) {
        if (c.cached)
            world->ObjectPropertiesListManager->Add(c.serial, 1, u"x", u"", 0, {});
        clicks().Set(c.serial, 0, 0, 10);
        EXPECT_EQ(RunAt(10), c.sent) << std::hex << c.serial << " cached " << c.cached;
    }
}

} // namespace
