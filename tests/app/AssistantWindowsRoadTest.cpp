// The assistant's small windows on the real road: the production program logs into the local test
// shard on loopback. Info picks through the world's target cursor, answered by left clicks on an
// item in the backpack, the player, another character, a static and a land tile of the sample map,
// and the inspector shows each; a script started through the controller opens the running strip,
// whose Pause, Continue and Stop are clicked through the window manager, while the values window
// follows the script's kept name.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/ClientAssistant.h"
#include "app/GameContext.h"
#include "app/ShardRoad.h"
#include "assistant/VesmarAssistant.h"
#include "assistant/windows/VesmarAssistantInfoGump.h"
#include "assistant/windows/VesmarAssistantStripGump.h"
#include "assistant/windows/VesmarAssistantValuesGump.h"
#include "config/ProfileManager.h"
#include "game/Chunk.h"
#include "game/GameActions.h"
#include "game/Item.h"
#include "game/Land.h"
#include "game/Map.h"
#include "game/Mobile.h"
#include "game/PlayerMobile.h"
#include "game/SelectedObject.h"
#include "game/Static.h"
#include "game/managers/TargetManager.h"
#include "ui/controls/VesmarButton.h"

namespace {

using TestSupport::TestLoginShard;

TestLoginShard::Options WithBackpackAndNeighbour() {
    TestLoginShard::Options options =
        AppTest::ShardRoadTest::AccountWithBackpack(TestLoginShard::Dressed("Ardan", false));
    options.mobiles = {TestLoginShard::SampleMobile()};
    options.assistantRules = TestLoginShard::AssistantRules();
    return options;
}

class AssistantWindowsRoadTest : public AppTest::ShardRoadTest {
protected:
    AssistantWindowsRoadTest() : ShardRoadTest("assistant-windows-road", WithBackpackAndNeighbour()) {}
    void SetUp() override {
        ShardRoadTest::SetUp();
        SelectedObject::MouseOverObject = nullptr;
    }
    void TearDown() override {
        SelectedObject::MouseOverObject = nullptr;
        ShardRoadTest::TearDown();
    }

    template <typename T>
    static std::shared_ptr<T> Open() {
        const std::shared_ptr<UIManager> windows = Windows();
        if (!windows)
            return nullptr;
        for (const auto& window : windows->get_Gumps())
            if (auto found = std::dynamic_pointer_cast<T>(window); found && !found->get_IsDisposed())
                return found;
        return nullptr;
    }
    static ClientAssistant& Assistant(GameController& game) { return *game.Context().Assistant(); }
    // The first object of the kind on the tiles around the player.
    template <typename T>
    static T* Around(World& world) {
        for (int dy = -6; dy <= 6; ++dy)
            for (int dx = -6; dx <= 6; ++dx) {
                const int x = world.Player->X + dx, y = world.Player->Y + dy;
                Chunk* chunk = world.Map ? world.Map->PeekChunk(x, y) : nullptr;
                for (GameObject* o = chunk ? chunk->GetHeadObject(x & 7, y & 7) : nullptr; o; o = o->TileNext)
                    if (auto* found = dynamic_cast<T*>(o))
                        return found;
            }
        return nullptr;
    }
    static Game::UI::Controls::VesmarButton* ButtonOf(Game::UI::Controls::Control& window, std::int32_t id) {
        for (const auto& child : window.get_Children())
            if (auto* button = dynamic_cast<Game::UI::Controls::VesmarButton*>(child.get());
                button && button->ButtonId == id && !button->get_IsDisposed())
                return button;
        return nullptr;
    }
    // Info, then the left button pressed and released over the thing in the world.
    void InspectThrough(const std::string& what, std::function<GameObject*(World&)> thing, std::int32_t kind,
                        std::function<bool(const InspectedThing&)> also = {}) {
        road.Then("Info asks for the " + what, [this](GameController& game) {
            const auto reason =
                VesmarAssistantInfoGump::Pick(*GameWorld(game), Assistant(game).WindowContext());
            EXPECT_FALSE(reason);
            return GameWorld(game)->TargetManager->IsTargeting;
        });
        road.Then("a click on the " + what, [this, thing](GameController& game) {
            SelectedObject::MouseOverObject = thing(*GameWorld(game));
            if (!SelectedObject::MouseOverObject)
                return false;
            Button(game, Platform::EventType::MouseButtonDown);
            Button(game, Platform::EventType::MouseButtonUp);
            return true;
        });
        road.Then("the inspector shows the " + what, [kind, also](GameController&) {
            SelectedObject::MouseOverObject = nullptr;
            const auto inspector = Open<VesmarAssistantInfoGump>();
            if (!inspector || inspector->get_Thing().Kind != kind)
                return false;
            EXPECT_FALSE(inspector->get_Rows().empty());
            EXPECT_EQ(inspector->NameField() == nullptr, kind == InspectedThing::MapPlace);
            if (also) {
                EXPECT_TRUE(also(inspector->get_Thing()));
            }
            // Out of the way of the next click on the world.
            inspector->OnButtonClick(VesmarAssistantInfoGump::CloseId);
            return true;
        });
    }
};

TEST_F(AssistantWindowsRoadTest, InfoOnAnItemAMobileAStaticAndALandTileOpensTheInspector) {
    const TestLoginShard::Container backpack = TestLoginShard::SampleBackpack();
    const TestLoginShard::Mobile neighbour = TestLoginShard::SampleMobile();
    road.Then("the game scene with the neighbour", [&](GameController& game) {
        World* world = GameWorld(game);
        return world && world->FindMobile(neighbour.serial) && ProfileManager::Current;
    });
    road.Then("the pointer rests over the world", [this](GameController& game) {
        // A second of game time: a press as soon as the game starts would pair with the start.
        clock->now += 1000 * Platform::GameTime::TicksPerMillisecond;
        const Platform::Rectangle& view = game.Context().CurrentGameScene()->Camera.Bounds;
        PointAt(game, view.x + view.width / 2, view.y + view.height / 2);
        return true;
    });
    road.Then("the backpack opens", [&](GameController& game) {
        GameActions::DoubleClick(*GameWorld(game), backpack.serial);
        return true;
    });
    road.Then("its candle arrives", [&](GameController& game) {
        return GameWorld(game)->Get(backpack.items[1].serial) != nullptr;
    });
    InspectThrough(
        "candle", [&](World& world) { return static_cast<GameObject*>(world.Get(backpack.items[1].serial)); },
        InspectedThing::InBackpack,
        [&](const InspectedThing& thing) { return thing.Serial == backpack.items[1].serial; });
    InspectThrough(
        "player", [](World& world) { return static_cast<GameObject*>(world.Player.get()); },
        InspectedThing::Player);
    InspectThrough(
        "neighbour",
        [&](World& world) { return static_cast<GameObject*>(world.FindMobile(neighbour.serial)); },
        InspectedThing::Creature,
        [&](const InspectedThing& thing) { return thing.Serial == neighbour.serial; });
    InspectThrough(
        "static", [](World& world) { return static_cast<GameObject*>(Around<Static>(world)); },
        InspectedThing::MapPlace,
        [](const InspectedThing& thing) { return !thing.IsLand && thing.Serial == 0; });
    InspectThrough(
        "land tile", [](World& world) { return static_cast<GameObject*>(Around<Land>(world)); },
        InspectedThing::MapPlace, [](const InspectedThing& thing) { return thing.IsLand && thing.Hue == 0; });
    LeaveWorld();

    Client::Run(nullptr);
    EXPECT_EQ(road.Failed, "");
    EXPECT_TRUE(shard.Faults().empty());
}

TEST_F(AssistantWindowsRoadTest,
       AStartedScriptShowsTheStripWhichPausesContinuesAndStopsItWhileTheValuesFollowIt) {
    std::shared_ptr<VesmarAssistantValuesGump> values;
    road.Then("the game scene with the assistant on", [](GameController& game) {
        if (!GameWorld(game) || !ProfileManager::Current)
            return false;
        ProfileManager::Current->VesmarAssistantOn = true;
        ProfileManager::Current->VesmarAssistantStrip = true;
        return true;
    });
    road.Then("the shard's rules allow scripts",
              [](GameController& game) { return !Assistant(game).Get().CannotRun(GameWorld(game), false); });
    road.Then("a script starts and the values window opens", [&](GameController& game) {
        std::u16string error;
        const bool started = Assistant(game).Get().StartScript(
            GameWorld(game), u"road", u"pause 2000\nsetalias \"spot\" self\npause 600000\n", error);
        EXPECT_TRUE(started);
        values = VesmarAssistantValuesGump::Open(*GameWorld(game), Assistant(game).WindowContext());
        // Below the strip, which the clicks need.
        values->Y = 200;
        return started;
    });
    road.Then("the strip is up", [](GameController&) { return Open<VesmarAssistantStripGump>() != nullptr; });
    road.Then("Pause is clicked", [this](GameController& game) {
        const auto strip = Open<VesmarAssistantStripGump>();
        return strip && !strip->get_BuiltPaused() &&
               ClickOn(game, *ButtonOf(*strip, VesmarAssistantStripGump::PauseId));
    });
    road.Then("the strip comes back with Continue and the run holds", [](GameController& game) {
        const auto strip = Open<VesmarAssistantStripGump>();
        return strip && strip->get_BuiltPaused() && Assistant(game).Get().get_Paused();
    });
    road.Then("Continue is clicked", [this](GameController& game) {
        const auto strip = Open<VesmarAssistantStripGump>();
        return strip && ClickOn(game, *ButtonOf(*strip, VesmarAssistantStripGump::PauseId));
    });
    road.Then("the run goes on", [](GameController& game) {
        const auto strip = Open<VesmarAssistantStripGump>();
        return strip && !strip->get_BuiltPaused() && !Assistant(game).Get().get_Paused();
    });
    road.Then("the values window lists the name the script kept", [&](GameController&) {
        for (const AssistantValueRow& row : values->get_Rows())
            if (row.Label == u"spot")
                return true;
        return false;
    });
    road.Then("Stop is clicked", [this](GameController& game) {
        const auto strip = Open<VesmarAssistantStripGump>();
        return strip && ClickOn(game, *ButtonOf(*strip, VesmarAssistantStripGump::StopId));
    });
    road.Then("the run ends and the strip closes", [](GameController& game) {
        return !Assistant(game).Get().Runner().Run && !Open<VesmarAssistantStripGump>();
    });
    LeaveWorld();

    Client::Run(nullptr);
    EXPECT_EQ(road.Failed, "");
    EXPECT_TRUE(shard.Faults().empty());
}

} // namespace
