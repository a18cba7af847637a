// The road of the backpack: the production program logs into the local test shard, the player's
// backpack is opened as the action does it (a use request to the shard), the shard's window and
// contents packets open the real container window with its items in the window manager, and the
// coin dragged with the mouse to another place of the bag reaches the shard as a lift and a drop
// into the backpack; the shard's answer puts it there in the window.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "app/GameContext.h"
#include "app/ShardRoad.h"
#include "game/GameActions.h"
#include "game/Item.h"
#include "game/ItemHold.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "gumps/ContainerGump.h"
#include "gumps/controls/ItemGump.h"
#include "platform/Event.h"
#include "scenes/GameScene.h"
#include "support/FakeMouseDevice.h"
#include "ui/Mouse.h"

namespace {

using Game::UI::Controls::ItemGump;
using Game::UI::Gumps::ContainerGump;
using TestSupport::TestLoginShard;

class ContainerRoadTest : public AppTest::ShardRoadTest {
protected:
    ContainerRoadTest() : ShardRoadTest("container-road", AccountWithBackpack(TestLoginShard::Dressed("Ardan", false))) {}
    std::shared_ptr<ContainerGump> Window() const {
        const std::shared_ptr<UIManager> windows = Windows();
        const auto window = windows ? windows->GetGump<ContainerGump>(backpack.serial) : nullptr;
        return window && !window->get_IsDisposed() ? window : nullptr;
    }
    std::shared_ptr<ItemGump> Picture(std::uint32_t serial) const {
        const auto window = Window();
        if (!window)
            return nullptr;
        for (const auto& picture : window->FindControls<ItemGump>())
            if (picture->LocalSerial == serial)
                return picture;
        return nullptr;
    }

    const TestLoginShard::Container backpack = TestLoginShard::SampleBackpack();
    const TestLoginShard::ContainedItem& coin = backpack.items[0];
};

TEST_F(ContainerRoadTest, TheBackpackOpensWithTheShardsItemsAndADraggedCoinLandsInItAtTheNewPlace) {
    road.Then("the game scene with the backpack worn", [](GameController& game) {
        World* world = GameWorld(game);
        return world && GameActions::FindBackpack(*world);
    });
    road.Then("the backpack is opened",
              [](GameController& game) { return GameActions::OpenBackpack(*GameWorld(game)); });
    road.Then("its window opens with the shard's items", [this](GameController&) {
        const auto window = Window();
        if (!window || window->FindControls<ItemGump>().size() < 2)
            return false;
        EXPECT_EQ(window->Graphic, backpack.gump);
        EXPECT_EQ(window->Width, 230);
        const auto picture = Picture(coin.serial);
        if (!picture)
            return false;
        EXPECT_EQ((Platform::Point{picture->X, picture->Y}), (Platform::Point{coin.x, coin.y}));
        return true;
    });
    road.Then("folded, the backpack action unfolds it and asks the shard nothing",
              [this](GameController& game) {
                  Window()->set_IsMinimized(true);
                  EXPECT_TRUE(GameActions::OpenBackpack(*GameWorld(game)));
                  EXPECT_FALSE(Window()->get_IsMinimized());
                  return true;
              });

    std::optional<Platform::Point> from;
    road.Then("the pointer moves onto the coin", [&](GameController& game) {
        // A second of game time: a press as soon as the game starts would pair with the start.
        clock->now += 1000 * Platform::GameTime::TicksPerMillisecond;
        const auto picture = Picture(coin.serial);
        const auto window = Window();
        from = Platform::Point{window->X + picture->X + 6, window->Y + picture->Y + 6};
        PointAt(game, from->x, from->y);
        return true;
    });
    road.Then("the left button goes down on it", [&](GameController& game) {
        if (Windows()->MouseOverControl.Get() != Picture(coin.serial))
            return false;
        Button(game, Platform::EventType::MouseButtonDown);
        return true;
    });
    road.Then("dragging lifts it", [&](GameController& game) {
        PointAt(game, from->x + 40, from->y + 10);
        return !Received(0x07).empty();
    });
    road.Then("the release over the bag drops it into the bag", [&](GameController& game) {
        PointAt(game, from->x + 40, from->y + 10);
        Button(game, Platform::EventType::MouseButtonUp);
        return !Received(0x08).empty();
    });
    road.Then("the shard's answer puts it at the new place in the window", [&](GameController&) {
        const auto picture = Picture(coin.serial);
        return picture && picture->X != coin.x;
    });

    Client::Run(nullptr);
    EXPECT_EQ(road.Failed, "");
    const std::vector<Bytes> uses = Received(0x06);
    ASSERT_EQ(uses.size(), 1u) << "the second open only unfolds the window";
    EXPECT_EQ(std::uint32_t(uses[0][1] << 24 | uses[0][2] << 16 | uses[0][3] << 8 | uses[0][4]),
              backpack.serial);
    const std::vector<Bytes> lifts = Received(0x07);
    ASSERT_EQ(lifts.size(), 1u);
    EXPECT_EQ(std::uint32_t(lifts[0][1] << 24 | lifts[0][2] << 16 | lifts[0][3] << 8 | lifts[0][4]),
              coin.serial);
    const std::vector<Bytes> drops = Received(0x08);
    ASSERT_EQ(drops.size(), 1u);
    const Bytes& drop = drops[0];
    EXPECT_EQ(std::uint32_t(drop[11] << 24 | drop[12] << 16 | drop[13] << 8 | drop[14]), backpack.serial);
    // Released 40 to the right of where the coin was taken.
    EXPECT_EQ(drop[5] << 8 | drop[6], coin.x + 40);
    const std::vector<TestLoginShard::ContainedItem> kept = shard.ContainerItems(backpack.serial);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept.back().serial, coin.serial);
    EXPECT_EQ(kept.back().x, coin.x + 40);
    EXPECT_TRUE(shard.Faults().empty());
}

} // namespace
