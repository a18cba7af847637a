// The options window's tool toggles: a first toggle opens the window at (100, 100) in front, the
// next ones hide and show that one window and pull it back when it lies off the screen.
#include "features/tools/VesmarToolWindows.h"

#include <gtest/gtest.h>

#include "support/TestWorld.h"
#include "ui/UIManager.h"

namespace {

using Game::UI::Gumps::DebugGump;
using Game::UI::Gumps::NetworkStatsGump;

class VesmarToolWindowsTest : public ::testing::Test {
protected:
    VesmarToolWindowsTest() { IUIManager::set_Current(ui); }
    ~VesmarToolWindowsTest() override {
        // The windows are closed and dropped while their manager is still the current one; it is
        // withdrawn last.
        ui->Clear();
        ui->Update();
        IUIManager::set_Current({});
    }
    template <typename T>
    int Count() const {
        // The manager's list can still hold disposed windows until its next update, so these are
        // left out of the count.
        int count = 0;
        for (const auto& window : ui->get_Gumps())
            count += dynamic_cast<T*>(window.get()) && !window->get_IsDisposed();
        return count;
    }

    TestSupport::TestWorld world;
    std::shared_ptr<UIManager> ui = std::make_shared<UIManager>([] {
        UIManager::Host host;
        host.ClientBounds = [] { return Platform::Rectangle{0, 0, 800, 600}; };
        return host;
    }());
    VesmarToolWindows tools{[this] { return ui.get(); }, [] { return nullptr; }};
};

TEST_F(VesmarToolWindowsTest, TogglesOpenOneWindowThenHideShowAndPullItBack) {
    tools.ToggleNetStats(world.Get());
    const auto stats = ui->GetGump<NetworkStatsGump>();
    ASSERT_NE(stats, nullptr);
    EXPECT_EQ(ui->get_Gumps().front(), stats);
    EXPECT_EQ((Platform::Point{stats->X, stats->Y}), (Platform::Point{100, 100}));
    tools.ToggleNetStats(world.Get());
    EXPECT_FALSE(stats->IsVisible);
    // Moved while hidden, so it is the next showing that has to bring the window back.
    stats->set_OwnPlace({5000, 5000});
    tools.ToggleNetStats(world.Get());
    EXPECT_TRUE(stats->IsVisible);
    EXPECT_EQ((Platform::Point{stats->X, stats->Y}),
              (Platform::Point{800 - stats->Width, 600 - stats->Height}))
        << "shown inside";
    // Pulling back changes where the window is shown, not its own place, so the wish to stand at
    // (5000, 5000) is kept.
    EXPECT_EQ(stats->get_OwnPlace(), (Platform::Point{5000, 5000}));
    EXPECT_EQ(Count<NetworkStatsGump>(), 1);

    // Two toggles in a row: the first opens the window, the second hides it and must not open
    // another.
    tools.ToggleDebug(world.Get());
    tools.ToggleDebug(world.Get());
    EXPECT_EQ(Count<DebugGump>(), 1);
    EXPECT_FALSE(ui->GetGump<DebugGump>()->IsVisible);
}

TEST_F(VesmarToolWindowsTest, ANewWindowOpensWhereTheClosedOneWasMoved) {
    tools.ToggleDebug(world.Get());
    const auto debug = ui->GetGump<DebugGump>();
    debug->set_OwnPlace({250, 260});
    // Setting the place doesn't report a move; OnMove is called as a drag would do, and the tool
    // windows remember the place for the next opening.
    debug->OnMove(0, 0);
    debug->Dispose();
    ui->Update();
    tools.ToggleDebug(world.Get());
    const auto again = ui->GetGump<DebugGump>();
    // The test still holds the closed window, so a new one can't share its address and the
    // comparison is sound.
    ASSERT_NE(again, debug);
    EXPECT_EQ((Platform::Point{again->X, again->Y}), (Platform::Point{250, 260}));
}

} // namespace
