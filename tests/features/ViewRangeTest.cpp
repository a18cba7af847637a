// The view range asked of the server (its viewport formula with empty and extreme viewports, the
// 400 ms wait, the manual range), the server's restart notice (shown, in front, closed by its byte,
// its time limit and a lost connection) and the case of property lines.
#include "features/misc/VesmarViewRange.h"

#include <gtest/gtest.h>

#include <limits>

#include "features/misc/VesmarRestartGump.h"
#include "features/misc/VesmarTooltipText.h"
#include "render/Camera.h"
#include "support/TestWorld.h"
#include "ui/UIManager.h"
#include "ui/controls/Label.h"
#include "ui/controls/VesmarFixture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(VesmarViewRangeTest, TheViewportsRangeClampsAndAnEmptyOneGivesTheDefault) {
    constexpr float Huge = std::numeric_limits<float>::max();
    // The finite rows fit (width + height) * zoom / 88 + 3 with the fraction dropped: 1600 x 900
    // at 1 is 28.4 + 3, so 31. At 640 x 480 and 0.1 that gives 4, raised to the least range of 5;
    // the top is 255. A side or zoom of zero or less, or a zoom that is no number, gives the
    // default 24. The two largest sides together exceed 32 bits, so their sum must not be taken as
    // an int32.
    const struct {
        std::int32_t width, height;
        float zoom;
        std::int32_t range;
    } cases[] = {
        {1600, 900, 1.0f, 31},
        {640, 480, 0.25f, 6},
        {640, 480, 0.1f, 5},
        {1600, 900, 4.0f, 116},
        {0, 900, 1.0f, 24},
        {1600, -1, 1.0f, 24},
        {1600, 900, 0.0f, 24},
        {1600, 900, -2.0f, 24},
        {1600, 900, std::numeric_limits<float>::quiet_NaN(), 24},
        {1600, 900, Huge, 255},
        {std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::max(), Huge, 255},
        {std::numeric_limits<std::int32_t>::max(), 1, std::numeric_limits<float>::infinity(), 255},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VesmarViewRange::ForViewport(c.width, c.height, c.zoom), c.range)
            << c.width << " x " << c.height << " at " << c.zoom;
}

class ViewRangeTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.EnterWorld();
        // Drops what entering the world sent, so the tests see the range's own packets.
        world.Sent().Take();
        Viewport(1600, 900);
    }
    void Viewport(int width, int height) { camera.Bounds = {0, 0, width, height}; }
    // The ranges sent since the last call.
    std::vector<int> Sent() {
        std::vector<int> ranges;
        // A range packet is 0xC8 followed by the range in one byte; other packets are taken too
        // and ignored.
        for (const Bytes& b : world.Sent().Take())
            if (b[0] == 0xC8)
                ranges.push_back(b[1]);
        return ranges;
    }
    void At(std::uint32_t ms) {
        now = ms;
        range.Update(world.Get(), camera);
    }

    TestSupport::TestWorld world;
    Camera camera{0.5f, 4.0f, 0.1f};
    std::uint32_t now = 1000;
    VesmarViewRange range{[this] { return now; }};
};

TEST_F(ViewRangeTest, TheFirstRangeGoesAtOnceAndAChangeOnlyOnceItHeld400Ms) {
    At(1000);
    // Nothing has been sent yet, so there is no earlier range worth waiting over.
    EXPECT_EQ(Sent(), std::vector<int>{31});
    EXPECT_EQ(world->ViewRange, 31);
    At(1016);
    EXPECT_TRUE(Sent().empty()) << "unchanged";

    // Resizing through 30, 31, 32 within 400 ms sends only 32, 400 ms after it first appeared.
    Viewport(1552, 900);
    At(1100);
    // Back to 31, which the server already has, so the wait begun for 30 is dropped. 32 first
    // appears at 1300: at 1699 it has held 399 ms, at 1700 the full 400.
    Viewport(1600, 900);
    At(1200);
    Viewport(1700, 900);
    At(1300);
    At(1699);
    EXPECT_TRUE(Sent().empty());
    At(1700);
    EXPECT_EQ(Sent(), std::vector<int>{32});
    EXPECT_EQ(range.Sent, 32);
    // -1 means that no range is waiting.
    EXPECT_EQ(range.Pending, -1);

    // Forgetting the sent range makes the next update behave like the first: 32 goes out again
    // after 16 ms although it hasn't changed.
    range.Forget();
    At(1716);
    EXPECT_EQ(Sent(), std::vector<int>{32}) << "a new login sends at once";
}

TEST_F(ViewRangeTest, AManualRangeIsSentAtOnceAndClearingItFollowsTheViewportAgain) {
    At(1000);
    Sent();
    // Sent by this call itself, without an update.
    range.SetManual(world.Get(), 200);
    EXPECT_EQ(Sent(), std::vector<int>{200});
    At(1016);
    EXPECT_TRUE(Sent().empty()) << "the manual range holds over the viewport";
    // Below the least range, so it is raised to 5 before it is stored and sent.
    range.SetManual(world.Get(), 3);
    EXPECT_EQ(range.get_Manual(), 5);
    EXPECT_EQ(Sent(), std::vector<int>{5});

    // Clearing sends nothing by itself; the next update does, and it skips the 400 ms wait.
    range.SetManual(world.Get(), std::nullopt);
    EXPECT_TRUE(Sent().empty());
    At(1032);
    EXPECT_EQ(Sent(), std::vector<int>{31}) << "back to the viewport, at once";
}

TEST_F(ViewRangeTest, NothingGoesOutOfTheGame) {
    // A world that wasn't entered. The manual range is stored all the same, so it isn't lost for
    // the game that follows.
    TestSupport::TestWorld outside;
    range.Update(outside.Get(), camera);
    range.SetManual(outside.Get(), 40);
    EXPECT_TRUE(outside.Sent().Take().empty());
    EXPECT_EQ(range.get_Manual(), 40);
    At(1000);
    EXPECT_EQ(Sent(), std::vector<int>{40}) << "the manual range goes with the first update in the game";
}

class RestartNoticeTest : public ControlTest::VesmarFixture {
protected:
    void SetUp() override {
        VesmarFixture::SetUp();
        world.EnterWorld();
    }
    void TearDown() override {
        // The notice is closed and dropped before the base fixture takes down what the controls
        // rest on.
        windows->Clear();
        windows->Update();
        VesmarFixture::TearDown();
    }
    void Notice(std::uint8_t flag) {
        // The clock and the connection are passed as functions, so an open notice sees later
        // changes to now and connected.
        VesmarRestartGump::OnNotice(
            world.Get(), *windows, flag, [this] { return now; }, [this] { return connected; });
    }
    std::shared_ptr<VesmarRestartGump> Open() const { return windows->GetGump<VesmarRestartGump>(); }

    TestSupport::TestWorld world;
    std::shared_ptr<UIManager> windows = std::make_shared<UIManager>([] {
        UIManager::Host host;
        host.ClientBounds = [] { return Platform::Rectangle{0, 0, 1000, 700}; };
        return host;
    }());
    std::uint32_t now = 5000;
    bool connected = true;
};

TEST_F(RestartNoticeTest, TheNoticeOpensOnceInFrontCountsAndClosesByItsByte) {
    Notice(1);
    const auto notice = Open();
    ASSERT_NE(notice, nullptr);
    // Centred across the 1000 wide area: (1000 - 380) / 2 = 310.
    EXPECT_EQ((std::array{notice->X, notice->Y, notice->Width}), (std::array{310, 90, 380}));
    EXPECT_FALSE(notice->CanCloseWithRightClick);
    EXPECT_EQ(notice->Elapsed().get_Text(), u"Waiting for 0 s");

    // Another window is put in front first, so the next notice has something to overtake. Its byte
    // of 2 acts like 1: a byte other than 0 shows the notice.
    windows->Add(std::make_shared<Game::UI::Gumps::Gump>(world.Get()), true);
    Notice(2);
    EXPECT_EQ(windows->get_Gumps().front(), notice) << "brought back to the front";
    EXPECT_EQ(Open(), notice) << "at most one";

    now += 2500;
    notice->Update();
    // Whole seconds with the rest dropped: 2500 ms reads as 2.
    EXPECT_EQ(notice->Elapsed().get_Text(), u"Waiting for 2 s");
    // The label is centred again after the text changes, since its width may have changed with it.
    EXPECT_EQ(notice->Elapsed().X, (380 - notice->Elapsed().Width) / 2);
    Notice(0);
    EXPECT_TRUE(notice->get_IsDisposed());
    // With no notice left, a closing byte does nothing.
    Notice(0);
}

TEST_F(RestartNoticeTest, TheNoticeClosesAfter90SecondsOrWhenTheConnectionDrops) {
    Notice(1);
    const auto notice = Open();
    // The limit itself still counts as open: at 90000 ms the notice stays, at 90001 it closes.
    now += 90000;
    notice->Update();
    EXPECT_FALSE(notice->get_IsDisposed());
    now += 1;
    notice->Update();
    EXPECT_TRUE(notice->get_IsDisposed()) << "the server never closed it";

    windows->Update();
    Notice(1);
    const auto second = Open();
    ASSERT_NE(second, notice);
    // The clock hasn't moved since this notice opened, so the lost connection alone closes it.
    connected = false;
    second->Update();
    EXPECT_TRUE(second->get_IsDisposed());
}

TEST(VesmarTooltipTextTest, OnlyTheFirstLineOfAnItemStartsWithACapital) {
    // The first flag says that this is the list's first line, the second that the list belongs to
    // a mobile. The empty text below has no first letter to change and comes back empty.
    EXPECT_EQ(VesmarTooltipText::Line(u"a sword", true, false), u"A sword");
    EXPECT_EQ(VesmarTooltipText::Line(u"a sword", true, true), u"a sword") << "a mobile's list";
    EXPECT_EQ(VesmarTooltipText::Line(u"a sword", false, false), u"a sword") << "a second line";
    EXPECT_EQ(VesmarTooltipText::Line(u"", true, false), u"");
}

} // namespace
