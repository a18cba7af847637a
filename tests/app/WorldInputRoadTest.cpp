// What the world's managers read of the running client, over the local test shard: the aura's
// Ctrl+Shift mode follows the keys held on the keyboard, and a shard's assistant notice that names a
// localized message shows that message.
#include <gtest/gtest.h>

#include <memory>

#include "app/ShardRoad.h"
#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "features/notify/VesmarToastGump.h"
#include "game/World.h"
#include "game/managers/AuraManager.h"
#include "platform/Event.h"
#include "support/SampleGameFolder.h"
#include "ui/Keyboard.h"

namespace {

using TestSupport::SampleGameFolder;
using TestSupport::TestLoginShard;

// Two runs of the client, each scripted as steps queued on road before Client::Run starts. The
// steps run inside the client's loop: one that returns false is tried again, and one that returns
// true hands over to the next. The last step of each test calls game.Exit(), so the checks after
// Client::Run look at a finished run.
constexpr std::int32_t LeftCtrl = 0x400000E0;

class WorldInputRoadTest : public AppTest::ShardRoadTest {
protected:
    WorldInputRoadTest()
        : ShardRoadTest("world-input-road", Account(TestLoginShard::Dressed("Ardan", false))) {}
};

TEST_F(WorldInputRoadTest, TheAurasCtrlAndShiftModeFollowsTheHeldKeys) {
    road.Then("in the world, the aura shows under Ctrl+Shift", [](GameController& game) {
        World* world = GameWorld(game);
        // The next statement dereferences the profile, so the step waits until both it and the
        // world exist.
        if (!world || !ProfileManager::Current)
            return false;
        ProfileManager::Current->AuraUnderFeetType = AuraManager::CtrlAndShift;
        // No key event has been sent yet, so choosing the mode must not be enough to enable the
        // aura.
        EXPECT_FALSE(world->AuraManager->get_IsEnabled());
        return true;
    });
    road.Then("Ctrl goes down with Shift held", [](GameController& game) {
        // Shift has no event of its own here; it is held only through the modifier mask that comes
        // with the Ctrl press.
        Key(game, Platform::EventType::KeyDown, LeftCtrl, Input::Keyboard::CtrlMask | Input::Keyboard::ShiftMask);
        EXPECT_TRUE(GameWorld(game)->AuraManager->get_IsEnabled());
        return true;
    });
    road.Then("Ctrl goes up, Shift still held", [](GameController& game) {
        // The mask holds what remains after the release, so Shift alone must turn the aura off.
        Key(game, Platform::EventType::KeyUp, LeftCtrl, Input::Keyboard::ShiftMask);
        EXPECT_FALSE(GameWorld(game)->AuraManager->get_IsEnabled());
        game.Exit();
        return true;
    });

    Client::Run(nullptr);
    EXPECT_EQ(road.Failed, "");
    EXPECT_TRUE(shard.Faults().empty());
}

TEST_F(WorldInputRoadTest, AnAssistantNoticeThatNamesALocalizedMessageShowsThatMessage) {
    road.Then("in the world, the shard's notice", [this](GameController& game) {
        if (!GameWorld(game))
            return false;
        shard.SendToGame(0, TestLoginShard::AssistantNotice(2, 1, 30, SampleGameFolder::OwnCliloc));
        // Returning true at once sends the notice a single time; the waiting is left to the next
        // step.
        return true;
    });
    road.Then("its toast shows the message", [](GameController& game) {
        const std::shared_ptr<UIManager> windows = Windows();
        if (!windows)
            return false;
        std::shared_ptr<VesmarToastGump> toast;
        for (const auto& window : windows->get_Gumps())
            if (auto open = std::dynamic_pointer_cast<VesmarToastGump>(window); open && !open->get_IsDisposed())
                toast = open;
        // The toast may exist before its message is queued, and front() needs a non-empty queue.
        if (!toast || toast->get_Queue().empty())
            return false;
        EXPECT_EQ(toast->get_Queue().front().Text, u"Sample folder text of our own");
        game.Exit();
        return true;
    });

    Client::Run(nullptr);
    EXPECT_EQ(road.Failed, "");
    EXPECT_TRUE(shard.Faults().empty());
}

} // namespace
