// The paperdoll in the running client: the login's use of the character makes the test shard answer
// with its paperdoll (0x88) and the real window opens once, takes a later title, and folds and
// unfolds for the actions; folded, it is written to gumps.xml as the character leaves, and the next
// login brings it back folded where it was and asks the shard for it again.
#include <gtest/gtest.h>

#include "app/GameContext.h"
#include "app/ShardRoad.h"
#include "config/CRVEnviroment.h"
#include "config/FrameClock.h"
#include "config/Settings.h"
#include "game/GameActions.h"
#include "game/IGameWindows.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "gumps/PaperDollGump.h"
#include "gumps/controls/PaperDollInteractable.h"
#include "login/LoginScene.h"
#include "scenes/GameScene.h"
#include "support/FakeMouseDevice.h"

namespace {

using Game::UI::Gumps::PaperDollGump;
using Bytes = std::vector<std::uint8_t>;

class PaperDollRoadTest : public AppTest::ShardRoadTest {
protected:
    PaperDollRoadTest() : ShardRoadTest("paperdoll-road", Options()) {}
    static TestSupport::TestLoginShard::Options Options() {
        TestSupport::TestLoginShard::Options options = Account(TestSupport::TestLoginShard::Dressed("Ardan", false));
        options.paperdolls = true;
        return options;
    }
    static std::vector<std::shared_ptr<PaperDollGump>> Paperdolls() {
        std::vector<std::shared_ptr<PaperDollGump>> open;
        if (const auto windows = Windows())
            for (const auto& window : windows->get_Gumps())
                if (auto paperdoll = std::dynamic_pointer_cast<PaperDollGump>(window);
                    paperdoll && !paperdoll->get_IsDisposed())
                    open.push_back(paperdoll);
        return open;
    }
    static std::shared_ptr<PaperDollGump> Paperdoll() {
        const auto open = Paperdolls();
        return open.size() == 1 ? open.front() : nullptr;
    }
    // The uses of the character, with or without the paperdoll bit.
    std::size_t UsesOf(std::uint32_t serial) const {
        std::size_t count = 0;
        for (const Bytes& use : Received(0x06))
            count += (std::uint32_t(use[1] << 24 | use[2] << 16 | use[3] << 8 | use[4]) & 0x7FFFFFFF) == serial;
        return count;
    }
    static Bytes Title(std::uint32_t serial, const std::string& title) {
        Bytes packet{0x88, std::uint8_t(serial >> 24), std::uint8_t(serial >> 16), std::uint8_t(serial >> 8),
                     std::uint8_t(serial)};
        packet.resize(5 + 60);
        std::copy(title.begin(), title.end(), packet.begin() + 5);
        packet.push_back(0x02);
        return packet;
    }
};

TEST_F(PaperDollRoadTest, TheShardsPaperdollOpensFollowsTheActionsAndComesBackFoldedAfterTheNextLogin) {
    std::uint32_t player = 0;
    road.Then("in the world, the login's use of the character brings its paperdoll", [&](GameController& game) {
        World* world = GameWorld(game);
        const auto paperdoll = world && world->Player ? Paperdoll() : nullptr;
        if (!paperdoll || !paperdoll->get_View())
            return false;
        player = world->Player->Serial;
        EXPECT_TRUE(paperdoll->get_IsOwn());
        EXPECT_TRUE(paperdoll->CanLift);
        EXPECT_EQ(paperdoll->get_Title(), u"Ardan, the Tester");
        EXPECT_TRUE(GameActions::Windows().IsOpen(IGameWindows::Kind::PaperDoll, player));
        // The actions' open raises the open one instead of asking the shard again.
        GameActions::OpenPaperdoll(*world, player);
        EXPECT_EQ(UsesOf(player), 1u);
        return true;
    });
    road.Then("a later paperdoll packet changes the title of the same window", [&](GameController&) {
        shard.SendToGame(0, Title(player, "Ardan, the Brave"));
        return true;
    });
    road.Then("one window with the new title; the fold button folds it", [&](GameController&) {
        const auto paperdoll = Paperdoll();
        if (!paperdoll || paperdoll->get_Title() != u"Ardan, the Brave")
            return false;
        paperdoll->OnButtonClick(PaperDollGump::FoldButton);
        EXPECT_TRUE(GameActions::Windows().IsMinimized(IGameWindows::Kind::PaperDoll, player));
        return true;
    });
    road.Then("the actions' open unfolds and rebuilds it", [&](GameController& game) {
        const std::int32_t folded = Paperdoll()->Height;
        GameActions::OpenPaperdoll(*GameWorld(game), player);
        const auto paperdoll = Paperdoll();
        EXPECT_FALSE(paperdoll->get_IsMinimized());
        EXPECT_GT(paperdoll->Height, folded);
        EXPECT_EQ(UsesOf(player), 1u) << "an open paperdoll is not asked for again";
        paperdoll->OnButtonClick(PaperDollGump::FoldButton);
        paperdoll->set_OwnPlace({140, 90});
        return true;
    });
    LeaveWorld();
    Client::Run(nullptr);
    ASSERT_EQ(road.Failed, "");

    // The next login of the same character, in a new run of the program.
    const std::size_t usesBefore = UsesOf(player);
    NextRun();
    road.Then("the game scene again, with the paperdoll back folded where it was", [&](GameController& game) {
        const auto paperdoll = GameWorld(game) ? Paperdoll() : nullptr;
        if (!paperdoll)
            return false;
        EXPECT_TRUE(paperdoll->get_IsMinimized());
        EXPECT_EQ((Platform::Point{paperdoll->X, paperdoll->Y}), (Platform::Point{140, 90}));
        return true;
    });
    road.Then("it asked the shard, whose answer reaches the same window", [&](GameController&) {
        if (UsesOf(player) == usesBefore)
            return false;
        return Paperdolls().size() == 1 && Paperdoll()->get_Title() == u"Ardan, the Tester";
    });
    Client::Run(nullptr);
    EXPECT_EQ(road.Failed, "");
    EXPECT_TRUE(shard.Faults().empty());
}

} // namespace
