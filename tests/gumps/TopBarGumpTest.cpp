// The top bar: its order and captions, the layout of a narrow window with the "More" overflow and its
// badge, the house and store entries re-laid in the same frame, folding, the right-click snap, one bar
// at a time with the stored place, the buttons' actions, the tutorial's targets and the "More" menu.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/Log.h"
#include "gumps/ITopBarParts.h"
#include "gumps/TopBarGump.h"
#include "gumps/controls/ControlsFixture.h"
#include "support/LogCapture.h"
#include "support/TestFonts.h"
#include "ui/controls/VesmarBarButton.h"

namespace {

using Game::UI::Gumps::ITopBarParts;
using Game::UI::Gumps::TopBarGump;
using Game::UI::Gumps::TopBarMoreMenu;
using Game::UI::Controls::VesmarBarButton;

class Parts : public ITopBarParts {
public:
    void Press(std::int32_t kind, World&) override { pressed.push_back(kind); }
    std::int32_t HouseVersion() const override { return houseVersion; }
    bool InsideHouse() const override { return inside; }
    std::u16string HouseTooltip() const override { return u"Tower"; }
    // The house press goes into the same list as the ordinary ones under its own id, so a single
    // comparison checks both the routing and the order of the calls.
    void PressHouse(World&) override { pressed.push_back(TopBarGump::HouseButtonId); }
    bool StoreEnabled() const override { return store; }
    void RefreshNews() override { ++refreshes; }
    bool NewsUnread() override { return news; }
    bool MailUnread() const override { return false; }
    bool OtherBadges() const override { return false; }

    std::vector<std::int32_t> pressed;
    // The tests raise this number together with each change of the inside flag, as the bar is
    // expected to re-lay its entries when the house state changes.
    std::int32_t houseVersion = 0;
    bool inside = false;
    bool store = false;
    bool news = false;
    int refreshes = 0;
};

// The fixture enters a world and hands the bar two things it can change afterwards: the parts and
// the window size. The bar asks for both again on Update, so the tests resize or switch entries
// without building a new bar.
class TopBarGumpTest : public ControlsTest::ControlsFixture {
protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        world.EnterWorld();
        // Entering the world may leave packets in the queue; they are dropped so that a test finds
        // just those its button clicks send.
        world.Sent().Take();
        // 7.0.64: the game store's button and packet.
        world.Services().version = 0x07004000;
    }
    std::shared_ptr<TopBarGump> Make() {
        // The size is read through the fixture at each call, not copied, so assigning to size is
        // enough to resize the window for the bar's next Update.
        return TopBarGump::Create(world.Get(), *ui, parts, nullptr, [this] { return size; });
    }
    static std::vector<std::int32_t> Kinds(const TopBarGump& bar) {
        std::vector<std::int32_t> kinds;
        for (const auto& button : bar.get_Buttons())
            kinds.push_back(button->ButtonId);
        return kinds;
    }
    static std::vector<std::int32_t> Overflow(const TopBarGump& bar) {
        std::vector<std::int32_t> kinds;
        // The second half of an overflow entry is the button id, the same number that Kinds
        // collects, so the two lists can be joined and compared with Order.
        for (const auto& entry : bar.get_Overflow())
            kinds.push_back(entry.second);
        return kinds;
    }

    std::shared_ptr<Parts> parts = std::make_shared<Parts>();
    // Wide enough that the full order fits in one row; tests of the overflow narrow it themselves.
    Platform::Point size{4000, 600};
    TestSupport::TestFonts fonts{"topbar-fonts", true};
};

TEST_F(TopBarGumpTest, OrderCaptionsAndAWideWindow) {
    EXPECT_EQ(TopBarGump::Order(false), (std::vector<std::int32_t>{5, 10, 11, 4, 12, 15, 13, 0, 6, 1, 2, 3}));
    EXPECT_EQ(TopBarGump::Order(true).back(), 14);
    EXPECT_EQ(TopBarGump::Label(6, nullptr), u"World Map");
    EXPECT_EQ(TopBarGump::Label(5, nullptr), u"Vesmar Menu");
    const auto bar = Make();
    ASSERT_TRUE(bar);
    // The client version chosen in SetUp has the game store, so the bar follows the order that
    // ends with 14. With everything in the row there is neither an overflow nor a "More" button.
    EXPECT_EQ(Kinds(*bar), TopBarGump::Order(true));
    EXPECT_TRUE(bar->get_Overflow().empty());
    EXPECT_FALSE(bar->get_More());
    EXPECT_EQ(bar->get_Buttons().front()->X, 27);
}

TEST_F(TopBarGumpTest, ANarrowWindowKeepsTheFirstFourAndMovesTheRestToMoreWithItsBadge) {
    size = {400, 600};
    const auto bar = Make();
    const std::vector<std::int32_t> kept = Kinds(*bar);
    // This has to stop the test on failure, because the next line steps four places into the
    // vector.
    ASSERT_GE(kept.size(), 4u);
    EXPECT_EQ(std::vector<std::int32_t>(kept.begin(), kept.begin() + 4), (std::vector<std::int32_t>{5, 10, 11, 4}));
    std::vector<std::int32_t> all = kept;
    const std::vector<std::int32_t> rest = Overflow(*bar);
    all.insert(all.end(), rest.begin(), rest.end());
    // The kept entries followed by the overflow must give the whole order again. That one
    // comparison shows that no entry is lost, doubled or moved when the row is split.
    EXPECT_EQ(all, TopBarGump::Order(true)) << "in order, the overflow from the first that does not fit";
    ASSERT_TRUE(bar->get_More());
    EXPECT_FALSE(rest.empty());

    // News in the bar: its own badge; in "More": the "More" badge.
    parts->news = true;
    // Update both reads the news flag and compares the window size, so the later size changes in
    // this test also take effect through it.
    bar->Update();
    EXPECT_FALSE(bar->get_More()->Badge);
    size = {150, 600};
    bar->Update();
    ASSERT_TRUE(bar->get_More());
    EXPECT_EQ(Kinds(*bar), (std::vector<std::int32_t>{5, 10, 11, 4}));
    size = {60, 600};
    bar->Update();
    EXPECT_EQ(Kinds(*bar).size(), 4u) << "the first four stay however narrow";
}

TEST_F(TopBarGumpTest, HouseAndStoreRelayInTheSameFrame) {
    const auto bar = Make();
    parts->inside = true;
    parts->houseVersion = 1;
    parts->store = true;
    bar->Update();
    EXPECT_EQ(Kinds(*bar).back(), 16) << "the store is the last entry";
    // The lambda searches the bar afresh at each call, since a re-lay replaces the buttons.
    // Disposed ones are skipped because they may still hang in the control tree until it is
    // cleaned up.
    const auto houses = [&] {
        std::vector<std::shared_ptr<VesmarBarButton>> found;
        for (const auto& button : bar->FindControls<VesmarBarButton>())
            if (button->ButtonId == TopBarGump::HouseButtonId && !button->get_IsDisposed())
                found.push_back(button);
        return found;
    };
    EXPECT_EQ(houses().size(), 2u) << "on both pages";
    parts->inside = false;
    parts->houseVersion = 2;
    // One Update has to be enough: the checks follow at once, with no second frame in which the
    // old house buttons could go away.
    bar->Update();
    EXPECT_TRUE(houses().empty());
    // The clicks are given by id, so they work although the house button is gone by now. The house
    // id goes to PressHouse and 4 goes to Press.
    bar->OnButtonClick(TopBarGump::HouseButtonId);
    bar->OnButtonClick(4);
    EXPECT_EQ(parts->pressed, (std::vector<std::int32_t>{TopBarGump::HouseButtonId, 4}));
}

TEST_F(TopBarGumpTest, OneBarAtItsStoredPlaceFoldedAsStoredAndSnappedByARightClick) {
    // One negative coordinate resets both: from -5, 40 the bar goes to 0, 0 and not to 0, 40.
    ProfileManager::Current->TopbarGumpPosition = {-5, 40};
    ProfileManager::Current->TopbarGumpIsMinimized = true;
    const auto bar = Make();
    EXPECT_EQ((Platform::Point{bar->X, bar->Y}), (Platform::Point{0, 0})) << "a negative place is reset";
    EXPECT_TRUE(bar->get_Folded());
    // Page 2 is the folded bar and page 1 the open one, so the stored flag decides the page the
    // bar starts on.
    EXPECT_EQ(bar->ActivePage, 2);
    // The capture has to exist before the second Make, which logs its message while it runs and
    // returns null because the first bar is still alive.
    TestSupport::LogCapture log;
    EXPECT_FALSE(Make());
    EXPECT_TRUE(log.Contains("TopBarGump already exists!!"));

    // Changing the page writes the folded state to the profile at once, without waiting for the
    // bar to be closed or saved.
    bar->ChangePage(1);
    EXPECT_FALSE(ProfileManager::Current->TopbarGumpIsMinimized);
    bar->set_OwnPlace({50, 60});
    // The right click moves the bar to the corner and also stores that place, so the next bar
    // opens there too.
    bar->OnMouseUp(0, 0, MouseButtonType::Right);
    EXPECT_EQ((Platform::Point{bar->X, bar->Y}), (Platform::Point{0, 0}));
    EXPECT_EQ(ProfileManager::Current->TopbarGumpPosition, (Point2{0, 0}));
}

TEST_F(TopBarGumpTest, ButtonsAndTutorialTargets) {
    const auto bar = Make();
    bar->OnButtonClick(5);
    bar->OnButtonClick(1);
    bar->OnButtonClick(14);
    // Three clicks give three packet ids in the order of the clicks. The two clicks after this go
    // to the window recorder instead of the network.
    EXPECT_EQ(world.Sent().TakeIds(), (std::vector<std::uint8_t>{0x9B, 0x06, 0xFA}));
    bar->OnButtonClick(3);
    bar->OnButtonClick(0);
    EXPECT_EQ(windows.calls.size(), 2u);
    EXPECT_EQ(bar->TutorialTarget(3)->get_IsDisposed(), false);
    // Tutorial targets have a numbering of their own: target 3 is the button with id 1, and target
    // 5 is the one with id 6. An unknown target such as 9 gives null.
    EXPECT_EQ(std::dynamic_pointer_cast<VesmarBarButton>(bar->TutorialTarget(3))->ButtonId, 1);
    EXPECT_EQ(std::dynamic_pointer_cast<VesmarBarButton>(bar->TutorialTarget(5))->ButtonId, 6);
    EXPECT_FALSE(bar->TutorialTarget(9));
    bar->ChangePage(2);
    EXPECT_TRUE(bar->TutorialTarget(1)) << "the folded bar's toggle";
}

TEST_F(TopBarGumpTest, TheMoreMenuOpensClosesAndRunsItsEntries) {
    size = {400, 600};
    const auto bar = Make();
    ASSERT_TRUE(bar->get_More());
    bar->OpenMore();
    auto menu = ui->GetGump<TopBarMoreMenu>();
    ASSERT_TRUE(menu);
    // The menu hangs below the "More" button with a gap of at least 2 pixels, so the button stays
    // free for the second click that closes the menu.
    EXPECT_GE(menu->Y, bar->get_More()->Y + bar->get_More()->Height + 2);
    bar->OpenMore();
    EXPECT_TRUE(menu->get_IsDisposed()) << "a second click closes it";

    // The earlier menu is disposed, so this opens a new one, and the local pointer has to be
    // fetched again.
    bar->OpenMore();
    menu = ui->GetGump<TopBarMoreMenu>();
    // The id is taken from the overflow itself, so the test does not depend on which entries
    // happen to fit in 400 pixels.
    const std::int32_t kind = bar->get_Overflow().back().second;
    menu->OnButtonClick(kind);
    EXPECT_TRUE(menu->get_IsDisposed());

    bar->OpenMore();
    menu = ui->GetGump<TopBarMoreMenu>();
    // The pointer is put 50 pixels beyond the lower right corner. The menu gets no event for a
    // press outside it, so it has to find the press by looking at the mouse state in Update.
    Mouse::Current().Position = {menu->X + menu->Width + 50, menu->Y + menu->Height + 50};
    Mouse::Current().LButtonPressed = true;
    menu->Update();
    EXPECT_TRUE(menu->get_IsDisposed()) << "a press outside closes it";
}

} // namespace
