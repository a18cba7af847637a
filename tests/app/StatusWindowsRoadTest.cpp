// The road of the status windows: the production program logs into the local test shard; the
// actions' buff window opens (and a second opening only raises it), the shard's buff packets
// (0xDF) add an icon with the buff's art and take it away again, a buff window restored from the
// saved layout's kind follows the packets too, and the tool windows made by the saved layout's
// kinds show the real connection's ping and traffic and the player's position.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include <pugixml.hpp>

#include "app/GameContext.h"
#include "app/ShardRoad.h"
#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "game/IGameWindows.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "gumps/BuffGump.h"
#include "gumps/BuffGumpControlEntry.h"
#include "gumps/DebugGump.h"
#include "gumps/GumpType.h"
#include "gumps/InfoBarControl.h"
#include "gumps/InfoBarGump.h"
#include "gumps/NetworkStatsGump.h"
#include "network/NetClient.h"
#include "scenes/GameScene.h"
#include "support/SampleImages.h"
#include "ui/GumpKinds.h"
#include "ui/controls/Label.h"

namespace {

using Game::UI::Gumps::BuffGump;
using Game::UI::Gumps::DebugGump;
using Game::UI::Gumps::InfoBarGump;
using Game::UI::Gumps::NetworkStatsGump;
using TestSupport::TestLoginShard;
using Entry = BuffGump::BuffControlEntry;

// Used on both sides of the test: the shard sends it as the buff's number, and the icon has to
// report it as its Type.
constexpr std::uint16_t Bless = 1001;

class StatusWindowsRoadTest : public AppTest::ShardRoadTest {
protected:
    StatusWindowsRoadTest()
        : ShardRoadTest("status-windows-road", Account(TestLoginShard::Dressed("Ardan", false))) {}

    // Null until the scene has loaded and the player exists; the order of the tests matters, since
    // the world is asked for only after IsLoaded. The pointer is borrowed from the scene, so the
    // steps fetch it afresh instead of keeping it.
    static World* GameWorld(GameController& game) {
        GameScene* scene = game.Context().CurrentGameScene();
        return scene && scene->IsLoaded() && scene->get_World().Player ? &scene->get_World() : nullptr;
    }
    // Returns a list rather than one window so that a test can prove there is no duplicate.
    // Disposed windows still in the manager's list are left out, which lets a step close one and
    // count its replacement right after. The window manager must exist, so a step that waits for
    // the game scene comes first.
    template <typename T>
    static std::vector<std::shared_ptr<T>> Open() {
        std::vector<std::shared_ptr<T>> found;
        for (const auto& window : Windows()->get_Gumps())
            if (auto typed = std::dynamic_pointer_cast<T>(window); typed && !typed->get_IsDisposed())
                found.push_back(typed);
        return found;
    }
    // Reads the first open buff window. The list is empty when no window is open, when its icon
    // box is not built yet and when there are no buffs, so a caller that needs to tell these apart
    // has to count the windows too.
    static std::vector<std::shared_ptr<Entry>> Icons() {
        const auto buffs = Open<BuffGump>();
        return buffs.empty() || !buffs[0]->get_IconBox() ? std::vector<std::shared_ptr<Entry>>{}
                                                         : buffs[0]->get_IconBox()->FindControls<Entry>();
    }
    // The window the saved layout's kind makes, restored from the element and added as the file's
    // reader hands it to the window manager.
    static std::shared_ptr<Game::UI::Controls::Control> Restored(World& world, GumpType type,
                                                                 const pugi::xml_node& element) {
        // Null comes back when the kind is not registered or has no Create, and the callers check
        // for it.
        const GumpKinds::Kind* kind = GumpKinds::Shared().Find(static_cast<std::int32_t>(type));
        if (!kind || !kind->Create)
            return nullptr;
        const auto window = kind->Create(world);
        // The state is restored before the window joins the manager. The reference cast throws
        // std::bad_cast for a window that cannot be saved, which ends the test instead of passing
        // over it. The element may be an empty node, as the info bar test passes; pugixml then
        // yields default values for its attributes.
        dynamic_cast<ISavableGump&>(*window).Restore(element);
        Windows()->Add(window);
        return window;
    }
    // Taken from the shard's account, not from the client's world, so the packets can be addressed
    // without a loaded scene.
    std::uint32_t Player() const { return shard.Accounts()[0].characters[0].serial; }
};

// One buff goes through its life twice, first in a window the actions open, then in one made from
// a layout element. Each packet is sent in one step and its effect awaited in a later one, because
// it has to travel through the real connection first.
TEST_F(StatusWindowsRoadTest, TheShardsBuffPacketsShowAndTakeAwayTheIconInOpenedAndRestoredBuffWindows) {
    road.Then("the game scene", [](GameController& game) { return GameWorld(game) != nullptr; });
    road.Then("the actions open the buff window twice", [](GameController& game) {
        game.Context().GameWindows().OpenBuffs(120, 140);
        game.Context().GameWindows().OpenBuffs(300, 300);
        return true;
    });
    road.Then("one buff window is open where the first call put it", [](GameController& game) {
        const auto buffs = Open<BuffGump>();
        if (buffs.size() != 1 || !buffs[0]->get_Background())
            return false;
        // The second call asked for 300, 300, so a window still at 120, 140 shows that it neither
        // moved nor replaced the first.
        EXPECT_EQ((Platform::Point{buffs[0]->X, buffs[0]->Y}), (Platform::Point{120, 140}));
        EXPECT_TRUE(game.Context().GameWindows().IsOpen(IGameWindows::Kind::Buff));
        return true;
    });
    road.Then("the shard gives a buff", [this](GameController&) {
        shard.SendToGame(0, TestLoginShard::Buff(Player(), Bless, 30, 1075843));
        return true;
    });
    road.Then("its icon shows with the buff's art", [](GameController&) {
        const auto icons = Icons();
        // Waits for exactly one icon, so index 0 exists for the checks below.
        if (icons.size() != 1)
            return false;
        EXPECT_EQ(icons[0]->get_Icon().Type, Bless);
        EXPECT_EQ(icons[0]->Graphic, TestSupport::SampleImages::BuffIconArt);
        EXPECT_EQ(icons[0]->Width, 28);
        return true;
    });
    road.Then("closing every window keeps the buff window", [](GameController& game) {
        game.Context().GameWindows().CloseAllGumps();
        return true;
    });
    road.Then("the shard takes it away", [this](GameController&) {
        // Checked one step after CloseAllGumps, so a window that was merely marked as closed would
        // already be missing from the count.
        EXPECT_EQ(Open<BuffGump>().size(), 1u);
        // With the last two values both 0 the packet takes the buff away. The 0 in third place
        // does not do that alone: further down the buff is given again with 0 and 1075843.
        shard.SendToGame(0, TestLoginShard::Buff(Player(), Bless, 0, 0));
        return true;
    });
    road.Then("the window rebuilds without it", [](GameController& game) {
        // Both sides have to be clear, the window's icons and the player's own list, since a
        // window rebuilt from a stale list would show the buff again.
        return Icons().empty() && GameWorld(game)->Player->BuffIcons.empty();
    });
    road.Then("the window closes and the saved layout brings one back", [](GameController& game) {
        Open<BuffGump>()[0]->Dispose();
        pugi::xml_document document;
        // The node is a handle into the local document and is valid until this step returns, so
        // Restored has to finish reading it during the call.
        pugi::xml_node element = document.append_child("gump");
        element.append_attribute("graphic") = 30079;
        element.append_attribute("direction") = 0;
        const auto window = Restored(*GameWorld(game), GumpType::Buff, element);
        EXPECT_NE(dynamic_cast<BuffGump*>(window.get()), nullptr);
        return true;
    });
    road.Then("the shard gives the buff again", [this](GameController&) {
        // The window disposed in the previous step is not counted, so one window here means the
        // restored one is in place before the buff arrives.
        if (Open<BuffGump>().size() != 1)
            return false;
        shard.SendToGame(0, TestLoginShard::Buff(Player(), Bless, 0, 1075843));
        return true;
    });
    road.Then("the restored window shows it, downwards", [](GameController&) {
        const auto icons = Icons();
        if (icons.size() != 1)
            return false;
        EXPECT_EQ(Open<BuffGump>()[0]->Direction, 0);
        // The position belongs to direction 0 with this background graphic; another direction or
        // graphic in the element would need other numbers.
        EXPECT_EQ((Platform::Point{icons[0]->X, icons[0]->Y}), (Platform::Point{25, 26}));
        return true;
    });

    Client::Run(nullptr);
    EXPECT_EQ(road.Failed, "");
    EXPECT_TRUE(shard.Faults().empty());
}

TEST_F(StatusWindowsRoadTest, TheToolWindowsOfTheSavedLayoutReadTheRealConnectionAndPlayer) {
    // Both windows are held outside the steps because several steps share them and the position of
    // the statistics window is read after Client::Run has returned. The shared pointers keep the
    // objects alive until then.
    std::shared_ptr<NetworkStatsGump> stats;
    std::shared_ptr<DebugGump> debug;
    road.Then("the game scene", [](GameController& game) { return GameWorld(game) != nullptr; });
    road.Then("the saved layout opens both tool windows", [&](GameController& game) {
        pugi::xml_document document;
        pugi::xml_node element = document.append_child("gump");
        // One element restores both windows: with minimized set to True the statistics come up
        // folded, while the debug overlay comes up in full display.
        element.append_attribute("minimized") = "True";
        stats = std::dynamic_pointer_cast<NetworkStatsGump>(
            Restored(*GameWorld(game), GumpType::NetworkStats, element));
        debug = std::dynamic_pointer_cast<DebugGump>(Restored(*GameWorld(game), GumpType::Debug, element));
        EXPECT_TRUE(stats && stats->IsMinimized);
        EXPECT_TRUE(debug && debug->FullDisplay);
        return stats && debug;
    });
    road.Then("unfolded, the statistics show the connection's traffic", [&](GameController& game) {
        stats->IsMinimized = false;
        const NetStatistics& statistics = game.Context().Connection().Statistics();
        // The connection's counter and the window's text are awaited separately, since the text
        // may still show an older figure. A text with "In: 0 B" is turned down and one with "In:
        // 512 B" passes.
        if (statistics.BytesReceivedPerInterval() == 0 || !stats->get_Text().starts_with(u"Ping: "))
            return false;
        return stats->get_Text().find(u"\nIn: ") != std::u16string::npos &&
               stats->get_Text().find(u"\nIn: 0 B") == std::u16string::npos;
    });
    road.Then("the ping and its hue are the connection's", [&](GameController& game) {
        // Read once and compared with both the window's number and its text, so a ping of 12 has
        // to appear as "Ping: 12 ms".
        const std::uint32_t ping = game.Context().Connection().Statistics().get_Ping();
        EXPECT_EQ(stats->get_Ping(), ping);
        EXPECT_TRUE(stats->get_Text().starts_with(u"Ping: " + Utf::ToUtf16(std::to_string(ping)) + u" ms"));
        return true;
    });
    road.Then("the debug overlay shows the player's place", [&](GameController& game) {
        const PlayerMobile& player = *GameWorld(game)->Player;
        // Built anew on each try from the player's present position; at 1000, 2000, 5 the overlay
        // has to contain "- CharPos: 1000, 2000, 5".
        const std::u16string place = u"- CharPos: " + Utf::ToUtf16(std::to_string(player.X)) + u", " +
                                     Utf::ToUtf16(std::to_string(player.Y)) + u", " +
                                     Utf::ToUtf16(std::to_string(int(player.Z)));
        return debug->get_Text().find(place) != std::u16string::npos;
    });

    Client::Run(nullptr);
    EXPECT_EQ(road.Failed, "");
    // The element named no position and no step moves the window, so this is the place it takes by
    // default.
    EXPECT_EQ((Platform::Point{stats->X, stats->Y}), (Platform::Point{100, 100}));
}

TEST_F(StatusWindowsRoadTest, TheInfoBarShowsTheShardsStatusInItsThresholdHues) {
    std::shared_ptr<InfoBarGump> bar;
    // Captures bar by reference, so it can be defined before the window exists but must not be
    // called until the step that fills bar has succeeded. Null means the bar has no entry for that
    // variable.
    const auto entry = [&](InfoBarVars variable) -> std::shared_ptr<InfoBarControl> {
        for (const auto& item : bar->get_Items())
            if (item->get_Variable() == variable)
                return item;
        return nullptr;
    };
    road.Then("the game scene", [](GameController& game) { return GameWorld(game) != nullptr; });
    road.Then("the saved layout opens the info bar", [&](GameController& game) {
        bar = std::dynamic_pointer_cast<InfoBarGump>(
            Restored(*GameWorld(game), GumpType::InfoBar, pugi::xml_node()));
        return bar != nullptr;
    });
    int frames = 0;
    road.Then("the default entries show the hits low and the load heavy", [&](GameController&) {
        const auto hits = entry(InfoBarVars::HP);
        const auto weight = entry(InfoBarVars::Weight);
        if (!hits || !weight || hits->get_Value()->get_Text() != u"20/100") {
            // The shard's answer to the client's own status request carries full vitals and can land
            // after ours, so the wounded status is sent again until it is the last one read.
            if (frames++ % 30 == 0) {
                TestLoginShard::Vitals vitals;
                vitals.hits = 20;
                vitals.weight = 190;
                shard.SendToGame(0, TestLoginShard::Status(Player(), "Ardan", vitals));
            }
            return false;
        }
        // Hits of 20 out of 100 and a load of 190 out of 200 fall under different thresholds,
        // hence the two hues, 33 and 48.
        EXPECT_EQ(hits->get_Value()->get_Hue(), 33);
        EXPECT_EQ(weight->get_Value()->get_Text(), u"190/200");
        EXPECT_EQ(weight->get_Value()->get_Hue(), 48);
        EXPECT_EQ(entry(InfoBarVars::NameNotoriety)->get_Value()->get_Text(), u"Ardan");
        // Laid out left to right across the bar.
        EXPECT_EQ(bar->get_Items().front()->X, 5);
        // The bar ends exactly at the right edge of its last entry: an entry at 300 that is 60
        // wide gives a bar of 360.
        EXPECT_EQ(bar->Width, bar->get_Items().back()->X + bar->get_Items().back()->Width);
        return true;
    });
    road.Then("with bars the hits keep the plain hue and the bars take the threshold", [&](GameController&) {
        // Changes the running profile. The hits are still at 20, so the threshold hue 33 now has
        // to come from the highlight while the text goes back to plain. Writing the same value
        // again on a retry changes nothing.
        ProfileManager::Current->InfoBarHighlightType = 1;
        const auto hits = entry(InfoBarVars::HP);
        if (hits->get_HighlightHue() != 33)
            return false;
        EXPECT_EQ(hits->get_Value()->get_Hue(), InfoBarControl::PlainHue);
        return true;
    });
    road.Then("a healed player turns plain on the next refresh", [&](GameController&) {
        // Default vitals mean full hits. Once is enough here, unlike for the wounded status,
        // because a late answer to the client's own request carries full vitals as well and cannot
        // undo this one.
        TestLoginShard::Vitals vitals;
        shard.SendToGame(0, TestLoginShard::Status(Player(), "Ardan", vitals));
        return true;
    });
    road.Then("the hits read full", [&](GameController&) {
        const auto hits = entry(InfoBarVars::HP);
        // Text and highlight are awaited together, so the step holds until the refresh has reached
        // both.
        return hits->get_Value()->get_Text() == u"100/100" &&
               hits->get_HighlightHue() == InfoBarControl::PlainHue;
    });

    Client::Run(nullptr);
    EXPECT_EQ(road.Failed, "");
    EXPECT_TRUE(shard.Faults().empty());
}

} // namespace
