// The world's windows in the running client over the local test shard: a container on the ground
// closes as the player walks out of its reach, the paperdoll's log-out button asks the question
// whose confirmation leaves the world, and an open paperdoll shows what its wearer puts on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "app/GameContext.h"
#include "app/ShardRoad.h"
#include "game/GameActions.h"
#include "game/Item.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "gumps/ContainerGump.h"
#include "gumps/PaperDollGump.h"
#include "gumps/QuestionGump.h"
#include "gumps/controls/PaperDollInteractable.h"
#include "login/LoginScene.h"
#include "platform/Event.h"
#include "scenes/GameScene.h"
#include "support/SampleGameFolder.h"
#include "support/SampleWardrobe.h"
#include "ui/KeyCodes.h"
#include "ui/controls/VesmarBarButton.h"
#include "ui/controls/VesmarButton.h"

namespace {

using Game::UI::Controls::PaperDollInteractable;
using Game::UI::Controls::VesmarBarButton;
using Game::UI::Controls::VesmarButton;
using Game::UI::Gumps::ContainerGump;
using Game::UI::Gumps::PaperDollGump;
using TestSupport::SampleGameFolder;
using TestSupport::SampleWardrobe;
using TestSupport::TestLoginShard;
using Bytes = std::vector<std::uint8_t>;

// Finds the first open window of type T in the manager's list. Serial 0 stands for any window of
// that type, which suits one that is not looked up by an object; another value must equal the
// window's LocalSerial. Disposed windows are skipped, as they may still be listed, and the result
// is null when there is no window manager.
template <typename T>
std::shared_ptr<T> OpenWindow(std::uint32_t serial = 0) {
    const std::shared_ptr<UIManager> windows =
        std::dynamic_pointer_cast<UIManager>(IUIManager::get_Current());
    if (!windows)
        return nullptr;
    for (const auto& window : windows->get_Gumps())
        if (auto open = std::dynamic_pointer_cast<T>(window);
            open && !open->get_IsDisposed() && (serial == 0 || open->LocalSerial == serial))
            return open;
    return nullptr;
}

// ---- A container on the ground ----

constexpr std::uint32_t BoxSerial = 0x4F000300;

// Places the character one tile from a box that holds a coin, so the box can be used at once and
// the player then has to walk to get out of its reach.
class GroundContainerRoadTest : public AppTest::ShardRoadTest {
protected:
    GroundContainerRoadTest() : ShardRoadTest("ground-container-road", Options()) {}
    static TestLoginShard::Options Options() {
        TestLoginShard::Options options = Account(TestLoginShard::Dressed("Ardan", false));
        TestLoginShard::Container box;
        box.serial = BoxSerial;
        box.items = {{0x4F000301, SampleGameFolder::GoldCoin, 1, 70, 90, 0}};
        options.containers = {box};
        // One tile east of where the character enters.
        options.worldPackets = {TestLoginShard::GroundItem(BoxSerial, SampleGameFolder::Backpack,
                                                           SampleGameFolder::StartX + 1,
                                                           SampleGameFolder::StartY, 0)};
        return options;
    }
    static int DistanceToBox(const World& world) {
        // The larger of the two axis distances, so a diagonal step counts as one tile. A player
        // two tiles west of the start is 3 from the box, which lies one tile east of it.
        return std::max(std::abs(int(world.Player->X) - (SampleGameFolder::StartX + 1)),
                        std::abs(int(world.Player->Y) - int(SampleGameFolder::StartY)));
    }
};

TEST_F(GroundContainerRoadTest, WalkingOutOfReachOfAnOpenContainerClosesItsWindow) {
    // The box arrives in a packet of its own, so the world may exist before the item does, and
    // using it must wait for both.
    road.Then("in the world beside the box on the ground", [](GameController& game) {
        World* world = GameWorld(game);
        return world && world->FindItem(BoxSerial);
    });
    road.Then("the box is used", [](GameController& game) {
        GameActions::DoubleClick(*GameWorld(game), BoxSerial);
        return true;
    });
    road.Then("its window opens",
              [](GameController&) { return OpenWindow<ContainerGump>(BoxSerial) != nullptr; });
    // Only the key press is sent here. The release comes two steps later, so the player keeps
    // walking while the next step watches.
    road.Then("an arrow key held walks the player", [](GameController& game) {
        Key(game, Platform::EventType::KeyDown, KeyCodes::Left);
        return true;
    });
    // Filled by a step during Client::Run and read after it. Only changes are added, so standing
    // still for many frames leaves one entry: a walk straight away gives 1, 2, 3, 4.
    std::vector<int> distances;
    road.Then("out of the box's reach", [&](GameController& game) {
        World* world = GameWorld(game);
        const int distance = DistanceToBox(*world);
        if (distances.empty() || distances.back() != distance)
            distances.push_back(distance);
        // Within three tiles the window stays.
        if (distance <= 3) {
            // Checked on every try, so a window that closes too early is reported with the
            // distance at which it happened.
            EXPECT_TRUE(OpenWindow<ContainerGump>(BoxSerial)) << "closed at distance " << distance;
        }
        // The walk is far enough at distance 4, the first one beyond the three tiles.
        return distance > 3;
    });
    road.Then("the key goes up; the window has closed", [](GameController& game) {
        Key(game, Platform::EventType::KeyUp, KeyCodes::Left);
        // Tried again until the window is gone, so it need not close in the very frame in which
        // the player passes the limit.
        return OpenWindow<ContainerGump>(BoxSerial) == nullptr;
    });

    Client::Run(nullptr);
    EXPECT_EQ(road.Failed, "");
    // Two different distances show a walk and not a single jump out of reach.
    EXPECT_GE(distances.size(), 2u) << "the player walked step by step";
    // The client asked the shard for its steps, so the movement was not made on the client's side
    // alone.
    EXPECT_FALSE(Received(0x02).empty());
    EXPECT_TRUE(shard.Faults().empty());
}

// ---- The paperdoll ----

class PaperDollWindowsRoadTest : public AppTest::ShardRoadTest {
protected:
    PaperDollWindowsRoadTest() : ShardRoadTest("paperdoll-windows-road", Options()) {}
    static TestLoginShard::Options Options() {
        TestLoginShard::Options options = Account(TestLoginShard::Dressed("Ardan", false));
        // With this set, the first step of the test can simply wait for the paperdoll; no step
        // asks for it.
        options.paperdolls = true;
        return options;
    }
    static std::shared_ptr<PaperDollGump> Paperdoll(GameController& game) {
        World* world = GameWorld(game);
        const auto paperdoll = world ? OpenWindow<PaperDollGump>(world->Player->Serial) : nullptr;
        // A paperdoll without its view counts as not open yet, because the callers look for
        // controls inside it.
        return paperdoll && paperdoll->get_View() ? paperdoll : nullptr;
    }
    // The caller names the button class, since the paperdoll and the question use different ones.
    // Hidden and disposed buttons are passed over, so the result can be clicked.
    template <typename T>
    static std::shared_ptr<T> ButtonOf(const Game::UI::Controls::Control& window, std::int32_t id) {
        for (const auto& button : window.FindControls<T>())
            if (button->ButtonId == id && button->IsVisible && !button->get_IsDisposed())
                return button;
        return nullptr;
    }
};

TEST_F(PaperDollWindowsRoadTest, TheLogOutButtonAsksAndTheConfirmationLeavesTheWorld) {
    road.Then("the paperdoll is open", [](GameController& game) { return Paperdoll(game) != nullptr; });
    road.Then("a click on its log-out button", [this](GameController& game) {
        // A second of game time: a press as soon as the game starts would pair with the start.
        clock->now += 1000 * Platform::GameTime::TicksPerMillisecond;
        // Button 2 is the log-out button. The paperdoll can be dereferenced because the step
        // before waited for it.
        const auto button = ButtonOf<VesmarBarButton>(*Paperdoll(game), 2);
        EXPECT_TRUE(button);
        // A missing button ends the step after one recorded failure. Returning false would repeat
        // the expectation, and its failure, on every try.
        return !button || ClickOn(game, *button);
    });
    road.Then("asks the question; a click confirms it", [this](GameController& game) {
        // The question is found by its type alone, so no serial is given.
        const auto question = OpenWindow<QuestionGump>();
        if (!question)
            return false;
        // The click on log-out may only ask. The game scene has to be there still while the
        // question is open.
        EXPECT_TRUE(game.Context().CurrentGameScene()) << "nothing happens before the answer";
        const auto confirm = ButtonOf<VesmarButton>(*question, QuestionGump::ConfirmButton);
        EXPECT_TRUE(confirm);
        return !confirm || ClickOn(game, *confirm);
    });
    road.Then("out of the world, in the login scene", [](GameController& game) {
        // Leaving takes a while, so the step waits until the game scene is gone and only then
        // checks which scene took its place.
        if (game.Context().CurrentGameScene())
            return false;
        EXPECT_TRUE(dynamic_cast<LoginScene*>(game.CurrentScene()));
        // Ends the client's loop, so that Run returns and the checks after it are reached.
        game.Exit();
        return true;
    });

    Client::Run(nullptr);
    EXPECT_EQ(road.Failed, "");
    EXPECT_TRUE(shard.Faults().empty());
}

// ---- A piece put on under an open paperdoll ----

constexpr std::uint32_t ShirtSerial = 0x4F000500;

// Its character enters without a shirt, and the shirt is sent while the paperdoll is open, so the
// window has to follow a change made after it was built.
class PaperDollEquipRoadTest : public AppTest::ShardRoadTest {
protected:
    PaperDollEquipRoadTest() : ShardRoadTest("paperdoll-equip-road", Options()) {}
    // The character comes in without a shirt.
    static TestLoginShard::Options Options() {
        TestLoginShard::Character character = TestLoginShard::Dressed("Ardan", false);
        // Only the shirt layer is taken off. The trousers stay and serve the test as the sign that
        // the figure has been filled.
        std::erase_if(character.equipment,
                      [](const TestLoginShard::Equipment& e) { return e.layer == SampleWardrobe::ShirtLayer; });
        TestLoginShard::Options options = Account(std::move(character));
        options.paperdolls = true;
        return options;
    }
    std::size_t Connection() const {
        // Keeps the last match, so after several game connections the newest one is used. Without
        // any game packet the result is 0.
        std::size_t connection = 0;
        for (const TestLoginShard::Packet& p : shard.Packets())
            if (p.server == TestLoginShard::Server::Game)
                connection = p.connection;
        return connection;
    }
    // The piece the player's paperdoll figure shows on the layer, if any.
    static std::shared_ptr<PaperDollInteractable::GumpPicEquipment> FigurePiece(GameController& game,
                                                                              std::uint8_t layer) {
        World* world = GameWorld(game);
        const auto paperdoll = world ? OpenWindow<PaperDollGump>(world->Player->Serial) : nullptr;
        if (!paperdoll || !paperdoll->get_View())
            return nullptr;
        // The figure is searched again on each call, so a piece that was replaced meanwhile is not
        // returned from an earlier look.
        for (const auto& piece : paperdoll->get_View()->FindControls<PaperDollInteractable::GumpPicEquipment>())
            if (piece->Layer == layer && !piece->get_IsDisposed())
                return piece;
        return nullptr;
    }
};

TEST_F(PaperDollEquipRoadTest, AnOpenPaperdollShowsAPiecePutOn) {
    road.Then("the paperdoll shows the trousers and no shirt", [this](GameController& game) {
        // The trousers come first for a reason: a figure that is still empty has no shirt either,
        // and the check below would then prove nothing.
        if (!FigurePiece(game, SampleWardrobe::PantsLayer))
            return false;
        EXPECT_FALSE(FigurePiece(game, SampleWardrobe::ShirtLayer));
        // Sent in the same step, right after the shirt was seen to be missing, so its later
        // appearance can only follow from this packet.
        shard.SendToGame(Connection(), TestLoginShard::Worn(ShirtSerial, SampleWardrobe::Shirt,
                                                            SampleWardrobe::ShirtLayer,
                                                            GameWorld(game)->Player->Serial, 2));
        return true;
    });
    road.Then("the shirt shows in it", [](GameController& game) {
        const auto shirt = FigurePiece(game, SampleWardrobe::ShirtLayer);
        if (!shirt)
            return false;
        // The serial shows that the piece on the layer is the very item the shard sent.
        EXPECT_EQ(shirt->LocalSerial, ShirtSerial);
        game.Exit();
        return true;
    });

    Client::Run(nullptr);
    EXPECT_EQ(road.Failed, "");
    EXPECT_TRUE(shard.Faults().empty());
}

} // namespace
