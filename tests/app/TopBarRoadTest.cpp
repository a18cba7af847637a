// The top bar in the running client: the game scene makes it as it loads; its buttons open the
// journal and ask the test shard for the paperdoll; closing every window leaves it; the options'
// switch closes it and makes it again.
#include <gtest/gtest.h>

#include "app/GameContext.h"
#include "app/ShardRoad.h"
#include "features/notify/VesmarToastGump.h"
#include "game/GameActions.h"
#include "game/IGameWindows.h"
#include "game/World.h"
#include "gumps/JournalGump.h"
#include "gumps/OptionsGump.h"
#include "gumps/PaperDollGump.h"
#include "gumps/TopBarGump.h"
#include "login/VesmarUpdateGump.h"

namespace {

using Game::UI::Gumps::OptionsGump;
using Game::UI::Gumps::PaperDollGump;
using Game::UI::Gumps::TopBarGump;

// Drives the running client against a local test shard through steps queued on road. A step that
// returns false is tried again on a later frame, and true lets the next one start, so steps first
// wait for their windows and only then click or expect. Their order matters, since one step closes
// or opens what the next waits for. Open treats a disposed window as absent, which is how the
// steps see that a window has closed.
class TopBarRoadTest : public AppTest::ShardRoadTest {
protected:
    TopBarRoadTest() : ShardRoadTest("topbar-road", Options()) {}
    static TestSupport::TestLoginShard::Options Options() {
        TestSupport::TestLoginShard::Options options = Account(TestSupport::TestLoginShard::Dressed("Ardan", false));
        options.paperdolls = true;
        return options;
    }
    template <typename T>
    static std::shared_ptr<T> Open() {
        const auto windows = Windows();
        const auto window = windows ? windows->GetGump<T>() : nullptr;
        return window && !window->get_IsDisposed() ? window : nullptr;
    }
};

TEST_F(TopBarRoadTest, TheSceneMakesTheBarWhoseButtonsOpenWindowsAndTheOptionsTurnItOffAndOn) {
    road.Then("in the world with the bar and the login's paperdoll", [&](GameController& game) {
        if (!GameWorld(game) || !Open<TopBarGump>() || !Open<PaperDollGump>())
            return false;
        EXPECT_EQ(Open<TopBarGump>()->Layer, 0) << "in front of every window";
        // Done only once the login's paperdoll has been seen, so that it cannot arrive after the
        // closing and be taken for the one the bar's button asks for.
        GameActions::Windows().CloseAllGumps();
        return true;
    });
    road.Then("closing every window leaves the bar; its journal button opens the journal", [&](GameController&) {
        if (Open<PaperDollGump>())
            return false;
        const auto bar = Open<TopBarGump>();
        EXPECT_TRUE(bar);
        // Both buttons are pressed in one pass. The paperdoll was just seen closed, so finding it
        // in the next step means it was opened anew.
        bar->OnButtonClick(3);
        bar->OnButtonClick(1);
        return true;
    });
    road.Then("the journal opens and the paperdoll comes from the shard", [&](GameController&) {
        if (!Open<JournalGump>() || !Open<PaperDollGump>())
            return false;
        Open<TopBarGump>()->OnButtonClick(11);
        return true;
    });
    road.Then("outside an installed app the update button only says so", [&](GameController&) {
        const auto toast = Open<VesmarToastGump>();
        if (!toast || toast->get_Queue().empty())
            return false;
        EXPECT_EQ(toast->get_Queue().back().Text, u"Updates work only in the installed app.");
        EXPECT_EQ(toast->get_Queue().back().Key, std::optional<std::u16string>(u"update"));
        EXPECT_FALSE(Open<Game::UI::Gumps::VesmarUpdateGump>());
        return true;
    });
    road.Then("the options turn the bar off", [&](GameController& game) {
        GameActions::OpenSettings(*GameWorld(game), 0);
        const auto options = Open<OptionsGump>();
        EXPECT_TRUE(options);
        // Without the window the step ends on its failed expectation; returning false would open
        // the settings again at the next try.
        if (!options)
            return true;
        options->ApplyTopBarDisabled(true);
        return true;
    });
    road.Then("no bar; the options turn it on again", [&](GameController&) {
        if (Open<TopBarGump>())
            return false;
        Open<OptionsGump>()->ApplyTopBarDisabled(false);
        // The bar must exist as soon as the call returns: on another try, a bar made later would
        // be held up by the check above.
        return Open<TopBarGump>() != nullptr;
    });

    Client::Run(nullptr);
    EXPECT_EQ(road.Failed, "");
}

} // namespace
