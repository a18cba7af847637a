// The game window and the status windows in the running client over the local test shard: entering
// the world gives the window its saved size (each side at least the scene's minimum) and leaving it
// saves the size again; the Minimize and Maximize Status macros, run by their keys, open the health
// bar where the status window stood and the status window where the bar stood.
#include <gtest/gtest.h>

#include <memory>

#include "app/GameContext.h"
#include "app/ShardRoad.h"
#include "base/enums/MacroSubType.h"
#include "base/enums/MacroType.h"
#include "config/ProfileManager.h"
#include "config/Settings.h"
#include "game/IGameWindows.h"
#include "game/Macro.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "game/managers/MacroManager.h"
#include "gumps/BaseHealthBarGump.h"
#include "gumps/StatusGumpBase.h"
#include "platform/Event.h"
#include "platform/GameWindow.h"
#include "scenes/GameScene.h"

namespace {

using Game::UI::Gumps::BaseHealthBarGump;
using Game::UI::Gumps::StatusGumpBase;
using TestSupport::TestLoginShard;

constexpr std::int32_t F5 = 0x4000003E;
constexpr std::int32_t F6 = 0x4000003F;

class GameWindowRoadTest : public AppTest::ShardRoadTest {
protected:
    GameWindowRoadTest() : ShardRoadTest("game-window-road", Options()) {}
    static TestLoginShard::Options Options() {
        TestLoginShard::Options options = Account(TestLoginShard::Dressed("Ardan", false));
        options.playerStatus = true;
        return options;
    }
    static Point2 ClientSize(GameController& game) {
        const Platform::Rectangle bounds = game.Window().ClientBounds();
        return {bounds.width, bounds.height};
    }
    // The road into the world with the settings' window size, the size the window takes there, and
    // the size the settings hold once the character has left.
    struct Sizes {
        Point2 inWorld, saved;
    };
    Sizes EnterWithSavedSize(Point2 saved) {
        Settings::Current->IsWindowMaximized = false;
        Settings::Current->WindowSize = saved;
        Sizes sizes;
        road.Then("in the world", [&](GameController& game) {
            if (!GameWorld(game))
                return false;
            sizes.inWorld = ClientSize(game);
            EXPECT_FALSE(game.IsWindowMaximized());
            return true;
        });
        LeaveWorld();
        Client::Run(nullptr);
        EXPECT_EQ(road.Failed, "");
        sizes.saved = Settings::Current->WindowSize.value_or(Point2{});
        return sizes;
    }
    static std::shared_ptr<BaseHealthBarGump> HealthBar(std::uint32_t serial) {
        const std::shared_ptr<UIManager> windows = Windows();
        const auto bar = windows ? windows->GetGump<BaseHealthBarGump>(serial) : nullptr;
        return bar && !bar->get_IsDisposed() ? bar : nullptr;
    }
    static std::shared_ptr<StatusGumpBase> Status() {
        const std::shared_ptr<UIManager> windows = Windows();
        const auto status = windows ? StatusGumpBase::GetStatusGump(*windows) : nullptr;
        return status && !status->get_IsDisposed() ? status : nullptr;
    }
    static void BindKey(World& world, std::int32_t key, MacroType code) {
        std::unique_ptr<Macro> macro = Macro::CreateFastMacro(u"Fold", code, MacroSubType::Status);
        macro->Key = key;
        world.MacroManager->PushToBack(std::move(macro));
    }
};

TEST_F(GameWindowRoadTest, EnteringTheWorldGivesTheWindowItsSavedSizeAndLeavingSavesIt) {
    const Sizes sizes = EnterWithSavedSize({900, 700});
    EXPECT_EQ(sizes.inWorld, (Point2{900, 700}));
    EXPECT_EQ(sizes.saved, (Point2{900, 700}));
    EXPECT_TRUE(shard.Faults().empty());
}

TEST_F(GameWindowRoadTest, ASavedSizeBelowTheMinimumGrowsToIt) {
    const Sizes sizes = EnterWithSavedSize({500, 300});
    EXPECT_EQ(sizes.inWorld, (Point2{640, 480}));
    EXPECT_EQ(sizes.saved, (Point2{640, 480}));
}

TEST_F(GameWindowRoadTest, TheStatusMacrosOpenTheOtherWindowWhereTheFirstStood) {
    std::uint32_t player = 0;
    road.Then("in the world, the status window opens and the macros get their keys",
              [&](GameController& game) {
                  World* world = GameWorld(game);
                  if (!world || !ProfileManager::Current)
                      return false;
                  player = world->Player->Serial;
                  ProfileManager::Current->StatusGumpBarMutuallyExclusive = true;
                  BindKey(*world, F5, MacroType::Minimize);
                  BindKey(*world, F6, MacroType::Maximize);
                  game.Context().GameWindows().AddStatus(0, 0);
                  return true;
              });
    road.Then("the status window is moved; Minimize Status's key", [&](GameController& game) {
        const auto status = Status();
        if (!status)
            return false;
        status->set_OwnPlace({310, 205});
        PressKey(game, F5);
        return true;
    });
    road.Then("the player's bar stands where the status window stood, which has closed",
              [&](GameController&) {
                  const auto bar = HealthBar(player);
                  if (!bar)
                      return false;
                  EXPECT_EQ((Platform::Point{bar->X, bar->Y}), (Platform::Point{310, 205}));
                  EXPECT_FALSE(Status());
                  return true;
              });
    // A place where the status window lies inside the 640 x 480 client area: a window opened past
    // it is moved inside.
    road.Then("the bar is moved; Maximize Status's key", [&](GameController& game) {
        HealthBar(player)->set_OwnPlace({200, 80});
        PressKey(game, F6);
        return true;
    });
    road.Then("the status window opens where the bar stood", [&](GameController&) {
        const auto status = Status();
        if (!status)
            return false;
        EXPECT_EQ((Platform::Point{status->X, status->Y}), (Platform::Point{200, 80}));
        return true;
    });

    Client::Run(nullptr);
    EXPECT_EQ(road.Failed, "");
    EXPECT_TRUE(shard.Faults().empty());
}

} // namespace
