// The assistant's small windows on the real road: the production program logs into the local test
// shard on loopback. Info picks through the world's target cursor, answered by left clicks on an
// item in the backpack, the player, another character, a static and a land tile of the sample map,
// and the inspector shows each; a script started through the controller opens the running strip,
// whose Pause, Continue and Stop are clicked through the window manager, while the values window
// follows the script's kept name. Keep as name in the inspector refuses the assistant's own words.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/ClientAssistant.h"
#include "app/ClientAssistantWindows.h"
#include "app/GameContext.h"
#include "app/ShardRoad.h"
#include "assistant/VesmarAssistant.h"
#include "assistant/commands/AssistantHost.h"
#include "assistant/windows/VesmarAgentRow.h"
#include "assistant/windows/VesmarAssistantGump.h"
#include "assistant/windows/VesmarAssistantInfoGump.h"
#include "assistant/windows/VesmarAssistantStripGump.h"
#include "assistant/windows/VesmarAssistantValuesGump.h"
#include "config/ProfileManager.h"
#include "features/comms/VesmarCommsTab.h"
#include "features/shop/VesmarShopGump.h"
#include "features/widgets/VesmarShopField.h"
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
#include "ui/controls/StbTextBox.h"
#include "ui/controls/VesmarButton.h"
#include "ui/controls/VesmarCheckbox.h"

#include <fstream>
#include <sstream>

namespace {

using TestSupport::TestLoginShard;

// Tests the assistant's smaller windows by pairing clicks in the game world or on a window with
// what the windows then show. World clicks go through RestOverWorld, which places the pointer, and
// ClickWorld, which sets the picked object itself, so no test has to find a thing's pixels.
// InspectThrough strings request, click and result into three steps, while the strip and vendor
// roads fetch their windows afresh with Open because these close or change along the way. The
// sample mobile and vendor given to the shard are the ones whose serials the tests look for.
TestLoginShard::Options WithBackpackAndNeighbour() {
    TestLoginShard::Options options =
        AppTest::ShardRoadTest::AccountWithBackpack(TestLoginShard::Dressed("Ardan", false));
    options.mobiles = {TestLoginShard::SampleMobile()};
    options.vendor = TestLoginShard::SampleVendor();
    options.vendor->shopGold = 500;
    options.assistantRules = TestLoginShard::AssistantRules();
    return options;
}

class AssistantWindowsRoadTest : public AppTest::ShardRoadTest {
protected:
    AssistantWindowsRoadTest() : ShardRoadTest("assistant-windows-road", WithBackpackAndNeighbour()) {}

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
        // Scans 13 by 13 tiles row by row from the lowest coordinates, so the result is the first
        // found and not the nearest. For a player at 100, 100 it starts at 94, 94 and ends at 106,
        // 106.
        for (int dy = -6; dy <= 6; ++dy)
            for (int dx = -6; dx <= 6; ++dx) {
                const int x = world.Player->X + dx, y = world.Player->Y + dy;
                // A tile with no chunk gives a null head and is skipped, so an area without chunks
                // ends in a null result and another try.
                Chunk* chunk = world.Map ? world.Map->PeekChunk(x, y) : nullptr;
                // Objects on a tile form a list through TileNext. The low three bits are the place
                // within an 8 by 8 chunk: x 1234 is 154 * 8 + 2, so 2.
                for (GameObject* o = chunk ? chunk->GetHeadObject(x & 7, y & 7) : nullptr; o; o = o->TileNext)
                    if (auto* found = dynamic_cast<T*>(o))
                        return found;
            }
        return nullptr;
    }
    static Game::UI::Controls::VesmarButton* ButtonOf(Game::UI::Controls::Control& window, std::int32_t id) {
        // Looks at direct children only. The pointer is borrowed from the window, so it is used
        // within the step and not kept.
        for (const auto& child : window.get_Children())
            if (auto* button = dynamic_cast<Game::UI::Controls::VesmarButton*>(child.get());
                button && button->ButtonId == id && !button->get_IsDisposed())
                return button;
        return nullptr;
    }
    // The pointer over the middle of the world, a second of game time after the start (a press as
    // soon as the game starts would pair with it).
    void RestOverWorld(GameController& game) {
        clock->now += 1000 * Platform::GameTime::TicksPerMillisecond;
        // The camera's bounds are the world view inside the client area, so the middle is counted
        // from its corner: x 10 and width 600 give 310.
        const Platform::Rectangle& view = game.Context().CurrentGameScene()->Camera.Bounds;
        PointAt(game, view.x + view.width / 2, view.y + view.height / 2);
    }
    // The left button pressed and released over the thing in the world: the game scene's pick.
    bool ClickWorld(GameController& game, GameObject* thing) {
        // This must hold before the pick is replaced below; until then the step is tried again.
        if (!PickFollowsPointer(game))
            return false;
        // Replacing the pick sends the press to exactly this object, even one inside a container.
        // A null thing, such as an item not yet received, makes the step wait.
        Selected(game).MouseOverObject = thing;
        if (!thing)
            return false;
        // Both halves are sent in the same step, so the object set above serves press and release
        // alike.
        Button(game, Platform::EventType::MouseButtonDown);
        Button(game, Platform::EventType::MouseButtonUp);
        return true;
    }
    static std::shared_ptr<VesmarAssistantGump> AssistantWindow() { return Open<VesmarAssistantGump>(); }
    // A file that can't be opened reads as empty and gives false, so a step can wait for it to be
    // written.
    static bool Holds(const std::filesystem::path& path, const std::string& text) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream read;
        read << in.rdbuf();
        return read.str().find(text) != std::string::npos;
    }

    // Info, then the left button pressed and released over the thing in the world.
    void InspectThrough(const std::string& what, std::function<GameObject*(World&)> thing, std::int32_t kind,
                        std::function<bool(const InspectedThing&)> also = {}) {
        // These steps run later, inside Client::Run, so the callbacks are copied into them. The
        // thing is a function, called at the time of the click, since its object may not exist
        // while the steps are queued.
        road.Then("Info asks for the " + what, [](GameController& game) {
            const auto reason =
                VesmarAssistantInfoGump::Pick(*GameWorld(game), Assistant(game).WindowContext());
            // An empty reason means the pick was accepted; the target cursor is then up for the
            // click that follows.
            EXPECT_FALSE(reason);
            return GameWorld(game)->TargetManager->IsTargeting;
        });
        road.Then("a click on the " + what,
                  [this, thing](GameController& game) { return ClickWorld(game, thing(*GameWorld(game))); });
        road.Then("the inspector shows the " + what, [kind, also](GameController& game) {
            // Drops the object set by the click, so it isn't left behind as the pick.
            Selected(game).MouseOverObject = nullptr;
            const auto inspector = Open<VesmarAssistantInfoGump>();
            // A different kind means that the answer to this click isn't shown yet, so the step
            // waits instead of failing.
            if (!inspector || inspector->get_Thing().Kind != kind)
                return false;
            EXPECT_FALSE(inspector->get_Rows().empty());
            // A map place has no serial to keep a name for, so the field must be missing there and
            // present for the other kinds.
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
        RestOverWorld(game);
        return true;
    });
    // The double click ends this step at once; the next one waits for the candle, which the pick
    // needs as a real object.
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
    // Statics and land share the kind MapPlace, so IsLand is what tells the two apart.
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

TEST_F(AssistantWindowsRoadTest, KeepAsNameInTheInspectorRefusesTheAssistantsOwnWordAndKeepsNothing) {
    const TestLoginShard::Mobile neighbour = TestLoginShard::SampleMobile();
    const TestLoginShard::Container backpack = TestLoginShard::SampleBackpack();
    const auto inspector = [] { return Open<VesmarAssistantInfoGump>(); };
    const auto host = [](GameController& game) -> AssistantHost& {
        return Assistant(game).Get().Host(*GameWorld(game));
    };
    road.Then("the game scene with the neighbour", [&](GameController& game) {
        World* world = GameWorld(game);
        // The worn backpack is awaited too, because a later check resolves the word backpack to
        // its serial.
        return world && world->FindMobile(neighbour.serial) && world->FindItem(backpack.serial) &&
               ProfileManager::Current;
    });
    road.Then("the pointer rests over the world", [this](GameController& game) {
        RestOverWorld(game);
        return true;
    });
    road.Then("Info asks for the neighbour", [](GameController& game) {
        EXPECT_FALSE(VesmarAssistantInfoGump::Pick(*GameWorld(game), Assistant(game).WindowContext()));
        return GameWorld(game)->TargetManager->IsTargeting;
    });
    road.Then("a click on the neighbour", [&](GameController& game) {
        return ClickWorld(game, GameWorld(game)->FindMobile(neighbour.serial));
    });
    road.Then("the inspector shows the neighbour; its name field is clicked", [&](GameController& game) {
        Selected(game).MouseOverObject = nullptr;
        const auto window = inspector();
        // An open inspector isn't enough: the serial shows that it is the neighbour's, and the
        // name field must exist before it can be clicked.
        if (!window || window->get_Thing().Serial != neighbour.serial || !window->NameField())
            return false;
        return ClickOn(game, window->NameField()->Box());
    });
    road.Then("\"Backpack\" is typed and Keep as name clicked", [&](GameController& game) {
        const auto window = inspector();
        // Typed only into an empty field, so a retry caused by the button doesn't enter the name
        // twice.
        if (window->NameField()->get_Text().empty())
            Type(game, "Backpack");
        Game::UI::Controls::VesmarButton* keep = ButtonOf(*window, VesmarAssistantInfoGump::KeepId);
        return keep && ClickOn(game, *keep);
    });
    road.Then("the inspector tells the host's error and nothing is kept", [&](GameController& game) {
        const auto window = inspector();
        if (!window || window->get_Notice().empty())
            return false;
        // A refused name must leave no trace, so the host's aliases, the profile's text and the
        // meaning of backpack itself are checked as well as the notice.
        EXPECT_EQ(window->get_Notice(), u"\"Backpack\" is a name of the assistant's own");
        EXPECT_TRUE(window->get_NoticeIsError());
        EXPECT_TRUE(host(game).Aliases.empty());
        EXPECT_EQ(ProfileManager::Current->VesmarAssistantAliases, "");
        EXPECT_EQ(host(game).Resolve(ScriptValue::Of(u"backpack")), backpack.serial)
            << "the thing word still names the worn backpack";
        return true;
    });
    road.Then("\" pack\" is typed after it and Keep as name clicked", [&](GameController& game) {
        const auto window = inspector();
        // The field holds "Backpack" until the addition is typed and "Backpack pack" after it, so
        // a retry skips this part. The box is clicked first because the last click was on the
        // button.
        if (window->NameField()->get_Text() == u"Backpack") {
            if (!ClickOn(game, window->NameField()->Box()))
                return false;
            Type(game, " pack");
        }
        Game::UI::Controls::VesmarButton* keep = ButtonOf(*window, VesmarAssistantInfoGump::KeepId);
        return keep && ClickOn(game, *keep);
    });
    road.Then("a name of the player's own is kept", [&](GameController& game) {
        const auto window = inspector();
        // The earlier refusal is a notice too, so waiting for some text would end too soon; the
        // prefix marks the new one.
        if (!window || !window->get_Notice().starts_with(u"Kept: "))
            return false;
        EXPECT_FALSE(window->get_NoticeIsError());
        EXPECT_EQ(host(game).Resolve(ScriptValue::Of(u"Backpack pack")), neighbour.serial);
        // One alias in total: the refused name didn't slip in with the accepted one.
        EXPECT_EQ(host(game).Aliases.size(), 1u);
        return true;
    });
    LeaveWorld();

    Client::Run(nullptr);
    EXPECT_EQ(road.Failed, "");
    EXPECT_TRUE(shard.Faults().empty());
}

TEST_F(AssistantWindowsRoadTest,
       AStartedScriptShowsTheStripWhichPausesContinuesAndStopsItWhileTheValuesFollowIt) {
    // Held across steps so that the rows of the window opened at the start can be read after the
    // strip's clicks.
    std::shared_ptr<VesmarAssistantValuesGump> values;
    // Tall enough for the values window below the strip: a window past the client area is moved
    // inside it.
    road.Then("the client at 1280 x 1024",
              [](GameController& game) { return ClientSizedTo(game, 1280, 1024); });
    road.Then("the game scene with the assistant on", [](GameController& game) {
        if (!GameWorld(game) || !ProfileManager::Current)
            return false;
        ProfileManager::Current->VesmarAssistantOn = true;
        ProfileManager::Current->VesmarAssistantStrip = true;
        return true;
    });
    // Waits until no reason against running is left, as a script started before that would be
    // refused.
    road.Then("the shard's rules allow scripts",
              [](GameController& game) { return !Assistant(game).Get().CannotRun(GameWorld(game), false); });
    road.Then("a script starts and the values window opens", [&](GameController& game) {
        std::u16string error;
        // The first pause leaves time for the strip's clicks before the alias is set, and the last
        // keeps the run alive until Stop.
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
        // Pause and Continue share one id; the state the strip was built in tells which of the two
        // the button is.
        return strip && !strip->get_BuiltPaused() &&
               ClickOn(game, *ButtonOf(*strip, VesmarAssistantStripGump::PauseId));
    });
    road.Then("the strip comes back with Continue and the run holds", [](GameController& game) {
        const auto strip = Open<VesmarAssistantStripGump>();
        // The strip is fetched anew after the change, and its built state is checked together with
        // the controller's, so the window and the run must agree.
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
        // The alias follows the first pause in the script, so seeing it shows that the run got
        // past that pause.
        for (const AssistantValueRow& row : values->get_Rows())
            if (row.Label == u"spot")
                return true;
        return false;
    });
    road.Then("the strip's Assistant button is clicked", [this](GameController& game) {
        const auto strip = Open<VesmarAssistantStripGump>();
        return strip && ClickOn(game, *ButtonOf(*strip, VesmarAssistantStripGump::AssistantId));
    });
    road.Then("the assistant window opens", [](GameController&) {
        const auto window = AssistantWindow();
        if (!window)
            return false;
        // Below the strip, which the next click needs.
        window->Y = Open<VesmarAssistantStripGump>()->Y + 80;
        return true;
    });
    road.Then("Stop is clicked", [this](GameController& game) {
        const auto strip = Open<VesmarAssistantStripGump>();
        return strip && ClickOn(game, *ButtonOf(*strip, VesmarAssistantStripGump::StopId));
    });
    road.Then("the run ends and the strip closes", [](GameController& game) {
        // Both are awaited, because the strip may close later than the run ends.
        return !Assistant(game).Get().Runner().Run && !Open<VesmarAssistantStripGump>();
    });
    LeaveWorld();

    Client::Run(nullptr);
    EXPECT_EQ(road.Failed, "");
    EXPECT_TRUE(shard.Faults().empty());
}

} // namespace

namespace {

// Takes over the shard, the world clicks and Open unchanged; the separate class gives the vendor
// road a suite name of its own.
class AssistantVendorsRoadTest : public AssistantWindowsRoadTest {};

TEST_F(AssistantVendorsRoadTest, AnItemAddedThroughTheCursorIsSavedAndTheVendorWindowBuysByTheList) {
    const TestLoginShard::Container backpack = TestLoginShard::SampleBackpack();
    const TestLoginShard::Vendor vendor = TestLoginShard::SampleVendor();
    const std::uint32_t candle = backpack.items[1].serial;
    road.Then("the game scene with the vendor and the assistant on", [&](GameController& game) {
        World* world = GameWorld(game);
        if (!world || !world->FindMobile(vendor.serial) || !ProfileManager::Current)
            return false;
        ProfileManager::Current->VesmarAssistantOn = true;
        return true;
    });
    road.Then("the pointer rests over the world", [this](GameController& game) {
        RestOverWorld(game);
        return true;
    });
    road.Then("the backpack opens", [&](GameController& game) {
        GameActions::DoubleClick(*GameWorld(game), backpack.serial);
        return true;
    });
    road.Then("its candle arrives",
              [&](GameController& game) { return GameWorld(game)->Get(candle) != nullptr; });
    road.Then("the assistant window opens", [](GameController& game) {
        ClientAssistantWindows::Toggle(game.Context(), Windows(), *GameWorld(game));
        return AssistantWindow() != nullptr;
    });
    road.Then("the Buy and sell tab is clicked", [this](GameController& game) {
        for (const auto& tab : AssistantWindow()->FindControls<VesmarCommsTab>())
            if (tab->get_Text() == u"Buy and sell")
                return ClickOn(game, *tab);
        return false;
    });
    road.Then("Add is clicked", [this](GameController& game) {
        const auto window = AssistantWindow();
        // The tab is confirmed first, so the button with id 33 is looked for among the controls of
        // the right tab.
        if (window->get_Tab() != VesmarAssistantGump::Tab::Vendors)
            return false;
        const auto add = ButtonOf(*window, 33);
        return add && ClickOn(game, *add);
    });
    road.Then("the cursor is up",
              [](GameController& game) { return GameWorld(game)->TargetManager->IsTargeting; });
    // Carries the window's position from the step that moves it to the one that puts it back.
    Platform::Point place;
    road.Then("the candle is clicked", [&](GameController& game) {
        // The window steps aside: the press is the world's.
        const auto window = AssistantWindow();
        place = {window->X, window->Y};
        const Platform::Rectangle& view = game.Context().CurrentGameScene()->Camera.Bounds;
        // Leaves a 20 pixel corner in view, clear of the middle where the press lands: a view 800
        // wide at 0 puts the window at 780.
        window->X = view.x + view.width - 20;
        window->Y = view.y + view.height - 20;
        RestOverWorld(game);
        return ClickWorld(game, GameWorld(game)->Get(candle));
    });
    road.Then("the candle is on the buy list", [&](GameController& game) {
        Selected(game).MouseOverObject = nullptr;
        AssistantWindow()->X = place.x;
        AssistantWindow()->Y = place.y;
        const AssistantVendorList& list = Assistant(game).Get().BuyList();
        // Ten is the amount a new row starts with, and the final count of nine rests on it. The
        // new row must also be the selected one.
        return list.Rows.size() == 1 && list.Rows[0].Amount == 10 &&
               AssistantWindow()->get_BuySelection() == 0;
    });
    road.Then("the buy list is switched on", [](GameController& game) {
        // The sample game files hold no check box art, so the tab's switch is not on this road (the
        // window's tests tick it): the controller's list is switched and written as the switch does.
        VesmarAssistant& assistant = Assistant(game).Get();
        // The argument false selects the buy list, as the next step confirms through BuyList().
        assistant.EditVendorList(false).Enabled = true;
        assistant.VendorListsChanged(true);
        return true;
    });
    road.Then("the list is on and saved in the profile's file", [](GameController& game) {
        if (!Assistant(game).Get().BuyList().Enabled)
            return false;
        // The saved form is the switch, a line break, then the row with the amount 10 in its third
        // place. The comparison stops after that, and substr(3) drops "on" and its break so that
        // the escaped form can take their place.
        const std::string saved = "on\n" + std::to_string(TestSupport::SampleGameFolder::Candle) + "|0|10|";
        EXPECT_EQ(ProfileManager::Current->VesmarAssistantBuyList.substr(0, saved.size()), saved);
        // The file's JSON writes the line break as an escape.
        return Holds(ProfileManager::CharacterFolder / "profile.json", "\"on\\u000A" + saved.substr(3));
    });
    road.Then("the Values button opens the values window", [this](GameController& game) {
        // The click and the check fall on separate tries: after a click the step returns false,
        // and it ends once the window is found.
        if (Open<VesmarAssistantValuesGump>())
            return true;
        const auto values = ButtonOf(*AssistantWindow(), 19);
        if (values)
            ClickOn(game, *values);
        return false;
    });
    // The same Toggle that opened the assistant window closes it here, and the values window is
    // disposed directly, so neither is left open when the vendor's window comes.
    road.Then("the assistant window closes", [](GameController& game) {
        ClientAssistantWindows::Toggle(game.Context(), Windows(), *GameWorld(game));
        Open<VesmarAssistantValuesGump>()->Dispose();
        return AssistantWindow() == nullptr;
    });
    road.Then("the buy command is spoken", [](GameController& game) {
        GameActions::Say(*GameWorld(game), TestLoginShard::BuyCommand);
        return true;
    });
    road.Then("the agent buys and closes the vendor window", [&](GameController&) {
        const auto shop = Windows()->GetGump<VesmarShopGump>(vendor.serial);
        // The buy packet alone isn't the end; the shop must also be gone, either no longer listed
        // or listed but disposed.
        return !Received(0x3B).empty() && (!shop || shop->get_IsDisposed());
    });
    LeaveWorld();

    Client::Run(nullptr);
    EXPECT_EQ(road.Failed, "");
    const std::vector<Bytes> buys = Received(0x3B);
    // The two size assertions end the test before a missing or short packet could be indexed.
    ASSERT_EQ(buys.size(), 1u);
    const Bytes& buy = buys[0];
    // The line's serial sits at bytes 9 to 12 and its amount at 13 and 14, so one line ends at 15
    // and a second would make the packet longer.
    ASSERT_EQ(buy.size(), 15u) << "one line";
    EXPECT_EQ(std::uint32_t(buy[9] << 24 | buy[10] << 16 | buy[11] << 8 | buy[12]), vendor.stock[0].serial);
    // High byte first: 0 and 9 read as 9, the ten wanted less the candle already carried.
    EXPECT_EQ(buy[13] << 8 | buy[14], 9) << "ten to keep, one in the backpack";
    EXPECT_TRUE(shard.Faults().empty());
}

} // namespace
