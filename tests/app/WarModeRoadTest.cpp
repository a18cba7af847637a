// The player's war mode in the running client: the shard's war-mode answer (0x72) alone, with no
// mobile update carrying the flags' bit, turns the paperdoll's button to war, and a double click on
// another mobile then attacks it instead of asking for its paperdoll.
#include <gtest/gtest.h>

#include "app/ShardRoad.h"
#include "game/GameActions.h"
#include "game/IGameWindows.h"
#include "game/Mobile.h"
#include "game/PlayerMobile.h"
#include "game/SelectedObject.h"
#include "game/World.h"
#include "gumps/PaperDollGump.h"
#include "render/RenderedText.h"
#include "ui/controls/VesmarBarButton.h"

namespace {

using Game::UI::Controls::VesmarBarButton;
using Game::UI::Gumps::PaperDollGump;
using TestSupport::TestLoginShard;

constexpr std::int32_t WarButton = 7;

TestLoginShard::Options WithNeighbour() {
    TestLoginShard::Options options =
        AppTest::ShardRoadTest::Account(TestLoginShard::Dressed("Ardan", false));
    options.paperdolls = true;
    options.mobiles = {TestLoginShard::SampleMobile()};
    return options;
}

class WarModeRoadTest : public AppTest::ShardRoadTest {
protected:
    WarModeRoadTest() : ShardRoadTest("war-mode-road", WithNeighbour()) {}

    static std::shared_ptr<VesmarBarButton> PaperdollWarButton() {
        const auto windows = Windows();
        const auto paperdoll = windows ? windows->GetGump<PaperDollGump>() : nullptr;
        if (!paperdoll || paperdoll->get_IsDisposed() || !paperdoll->get_IsOwn())
            return nullptr;
        for (const auto& button : paperdoll->FindControls<VesmarBarButton>())
            if (button->ButtonId == WarButton)
                return button;
        return nullptr;
    }
    static std::u16string Caption(const VesmarBarButton& button) {
        return button.Caption ? button.Caption->get_Text() : std::u16string();
    }
    Mobile* Neighbour(GameController& game) const {
        World* world = GameWorld(game);
        if (!world)
            return nullptr;
        const auto found = world->Mobiles.find(neighbour.serial);
        return found != world->Mobiles.end() ? found->second.get() : nullptr;
    }
    std::size_t AttacksOn(std::uint32_t serial) const {
        std::size_t count = 0;
        for (const Bytes& attack : Received(0x05))
            count += attack.size() >= 5 &&
                     std::uint32_t(attack[1] << 24 | attack[2] << 16 | attack[3] << 8 | attack[4]) == serial;
        return count;
    }

    const TestLoginShard::Mobile neighbour = TestLoginShard::SampleMobile();
};

TEST_F(WarModeRoadTest, TheShardsWarAnswerAloneTurnsThePaperdollToWarAndADoubleClickAttacks) {
    road.Then("in the world at peace, with the paperdoll and the neighbour", [&](GameController& game) {
        const auto button = PaperdollWarButton();
        if (!Neighbour(game) || !button)
            return false;
        EXPECT_EQ(Caption(*button), PaperDollGump::MenuText(WarButton, false));
        std::size_t connection = 0;
        for (const TestLoginShard::Packet& packet : shard.Packets())
            if (packet.server == TestLoginShard::Server::Game)
                connection = packet.connection;
        shard.SendToGame(connection, {0x72, 0x01, 0x00, 0x32, 0x00});
        return true;
    });
    road.Then("the shard's war answer turns the paperdoll's button to war", [&](GameController& game) {
        if (!GameWorld(game)->Player->IsWarMode)
            return false;
        const auto button = PaperdollWarButton();
        if (!button || Caption(*button) != PaperDollGump::MenuText(WarButton, true))
            return false;
        EXPECT_TRUE(button->Active);
        EXPECT_EQ(GameWorld(game)->Player->Flags & Mobile::WarModeFlag, 0)
            << "no mobile update carried the bit";
        // The world in the open for the pointer.
        GameActions::Windows().CloseAllGumps();
        return true;
    });
    road.Then("the pointer rests over the world", [&](GameController& game) {
        // A second of game time, so that the first press pairs with nothing before it.
        clock->now += 1000 * Platform::GameTime::TicksPerMillisecond;
        const Platform::Rectangle& view = game.Context().CurrentGameScene()->Camera.Bounds;
        PointAt(game, view.x + view.width / 2, view.y + view.height / 2);
        return true;
    });
    road.Then("a double click on the neighbour", [&](GameController& game) {
        if (Windows()->MouseOverControl.Get() || !PickFollowsPointer(game))
            return false;
        // The sample bodies give no pixel-exact hit, so the pick under the pointer is named here; the
        // presses and what they send are the program's own.
        Selected(game).MouseOverObject = Neighbour(game);
        for (int i = 0; i < 2; ++i) {
            Button(game, Platform::EventType::MouseButtonDown);
            Button(game, Platform::EventType::MouseButtonUp);
        }
        return true;
    });
    road.Then("the shard has the attack on it",
              [&](GameController&) { return AttacksOn(neighbour.serial) == 1; });

    Client::Run(nullptr);
    ASSERT_EQ(road.Failed, "");
}

} // namespace
