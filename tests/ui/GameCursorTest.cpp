// Tests of the game cursor: the direction table, the pointer graphic by state, the system cursor sets,
// the dragged item and the drawn pointer.
#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "config/Settings.h"
#include "game/ItemHold.h"
#include "game/Map.h"
#include "game/PlayerMobile.h"
#include "game/managers/TargetManager.h"
#include "support/FakeMouseDevice.h"
#include "support/TestWorld.h"
#include "ui/GameCursor.h"
#include "ui/UIManager.h"
#include "ui/controls/ControlArtFixture.h"

namespace {

using Control = Game::UI::Controls::Control;

TEST(GameCursorDirection, PointsFromTheFirstPointToTheSecond) {
    struct Case {
        int x, y, expected;
    };
    // Directions run clockwise from 0 for straight up, with y growing downwards: (1, 0) gives 2
    // and (0, 1) gives 4. A clearly longer axis wins, so (10, 3) is still 2, while equal distances
    // give a diagonal, so (5, -5) is 1. For two equal points the last argument, here 5, comes back
    // unchanged.
    for (const Case& c : {Case{10, 3, 2},
                          {3, 10, 4},
                          {5, 5, 3},
                          {0, 0, 5},
                          {0, -1, 0},
                          {-4, -10, 0},
                          {-10, -4, 6},
                          {-1, 0, 6},
                          {1, 0, 2},
                          {0, 1, 4},
                          {-5, 5, 5},
                          {5, -5, 1},
                          {-5, -5, 7}})
        EXPECT_EQ(GameCursor::GetMouseDirection(0, 0, c.x, c.y, 5), c.expected) << c.x << ", " << c.y;
}

class GameCursorTest : public ControlTest::ControlArtFixture {
protected:
    void SetUp() override {
        ControlArtFixture::SetUp();
        world_.EnterWorld();
        ProfileManager::Current = std::make_shared<Profile>();
        // Settings::Current outlives a single test, so TearDown sets this back to true for tests
        // that turned it off. While it is true the system cursor shows the pointer and Draw queues
        // no pointer art.
        Settings::Current->RunMouseInASeparateThread = true;
    }
    // The cursor goes first, while the profile, the world and the members its hooks capture are
    // still there.
    void TearDown() override {
        cursor_.reset();
        ProfileManager::Current.reset();
        Settings::Current->RunMouseInASeparateThread = true;
        ControlArtFixture::TearDown();
    }

    // With the hooks, an image (hot spot (2, 3)) for every entry, and each shown entry recorded.
    GameCursor& Make(bool withImages = true) {
        GameCursor::Host host;
        // The hook reads inGame_ on each call, so a test can leave or enter the game after the
        // cursor was made. No rectangle means there is no game view.
        host.Viewport = [this]() -> std::optional<Platform::Rectangle> {
            return inGame_ ? std::optional<Platform::Rectangle>(Platform::Rectangle{0, 0, 200, 100})
                           : std::nullopt;
        };
        if (withImages) {
            // The same one-pixel image and hot spot serve for each graphic, so entries can be told
            // apart only by the order in which they are made.
            host.CursorImage = [](std::uint16_t, std::uint16_t, std::int32_t& x, std::int32_t& y, float) {
                x = 2;
                y = 3;
                auto image = std::make_unique<CursorSurface>();
                image->width = image->height = 1;
                image->pixels = {0xFFFFFFFFu};
                return image;
            };
            host.SystemCursor = [this](const CursorSurface&, std::int32_t, std::int32_t) {
                // Entries are numbered as the cursor asks for them, 16 columns to a set, so the
                // numbering relies on the sets being built one after another. Entry 41, for
                // example, is recorded as set 41 / 16 = 2 and column 41 % 16 = 9. The number is
                // copied into the callback, because made_ has moved on by the time the cursor is
                // shown.
                const std::size_t entry = made_++;
                return GameCursor::ShowCursor([this, entry] { shown_.emplace_back(entry / 16, entry % 16); });
            };
        }
        cursor_ = std::make_unique<GameCursor>(world_.Get(), ui_, hold_, 1.0f, host);
        return *cursor_;
    }

    // The viewport follows the same inGame_ as the cursor's own host, so the window manager and
    // the cursor agree on whether the pointer is over the world.
    UIManager::Host WindowsHost() {
        UIManager::Host host;
        host.PointerInClient = [] { return true; };
        host.Viewport = [this]() -> std::optional<Platform::Rectangle> {
            return inGame_ ? std::optional(Platform::Rectangle{0, 0, 200, 100}) : std::nullopt;
        };
        host.ClientBounds = [] { return Platform::Rectangle{0, 0, 800, 600}; };
        return host;
    }

    TestSupport::ScopedInputState input_;
    TestSupport::TestWorld world_;
    bool inGame_ = true;
    UIManager ui_{WindowsHost()};
    ItemHold hold_;
    std::unique_ptr<GameCursor> cursor_;
    std::size_t made_ = 0;
    // Pairs of set and column, in the order shown. Making a cursor adds nothing here; only showing
    // it does.
    std::vector<std::pair<std::size_t, std::size_t>> shown_;
};

TEST_F(GameCursorTest, TheGraphicFollowsTheState) {
    GameCursor& cursor = Make(false);
    auto editable = std::make_shared<Control>();
    // The text pointer needs a control that is both editable and open to the keyboard, so both
    // flags are set.
    editable->AcceptsKeyboard = editable->IsEditable = true;
    struct Case {
        bool war, targeting, forceDrag, waiting, overText;
        std::uint16_t expected;
    };
    // Peace graphics start at 0x206A, and each war graphic lies 0x17 below its peace counterpart:
    // targeting is 0x2076 in peace and 0x2076 - 0x17 = 0x205F in war. The same step leads from
    // 0x2078 to 0x2061 over text and from 0x2073 to 0x205C for the default pointer.
    for (const Case& c : {Case{true, true, false, false, false, 0x205F},
                          {false, true, false, false, false, 0x2076},
                          {false, false, true, false, false, 0x2072},
                          {false, false, false, true, false, 0x2077},
                          {false, false, false, false, true, 0x2078},
                          {true, false, false, false, true, 0x2061}}) {
        world_->Player->IsWarMode = c.war;
        world_->TargetManager->IsTargeting = c.targeting;
        cursor.ForceDragCursor = c.forceDrag;
        cursor.Waiting = c.waiting;
        ui_.MouseOverControl = c.overText ? editable : std::shared_ptr<Control>();
        EXPECT_EQ(cursor.AssignGraphicByState(), c.expected)
            << c.war << c.targeting << c.forceDrag << c.waiting;
    }
    // Off the world and its windows the default pointer; over the world an arrow from its centre.
    ui_.MouseOverControl = std::shared_ptr<Control>();
    // The loop's last case leaves states behind that would hide the position's effect, so they are
    // cleared before the pointer moves. (500, 500) lies outside the 200 by 100 viewport and over
    // no control.
    cursor.ForceDragCursor = cursor.Waiting = false;
    world_->TargetManager->IsTargeting = false;
    world_->Player->IsWarMode = true;
    Mouse::Current().Position = {500, 500};
    EXPECT_EQ(cursor.AssignGraphicByState(), 0x205C);
    world_->Player->IsWarMode = false;
    EXPECT_EQ(cursor.AssignGraphicByState(), 0x2073);
    // The arrow is the set's first graphic plus the direction from the centre: 90 to the right and
    // 0 down is direction 2.
    Mouse::Current().Position = {190, 50}; // right of the centre (100, 50)
    EXPECT_EQ(cursor.AssignGraphicByState(), 0x206A + 2);
}

TEST_F(GameCursorTest, UpdateShowsTheSetsCursorOncePerChange) {
    GameCursor& cursor = Make();
    // Three sets of 16 entries are made at construction. HotSpots holds the x values in row 0 and
    // the y values in row 1, so any column reads 2 and 3.
    EXPECT_EQ(made_, 48u);
    EXPECT_EQ(cursor.HotSpots[0][9], 2);
    EXPECT_EQ(cursor.HotSpots[1][9], 3);
    Mouse::Current().Position = {500, 500};
    struct Case {
        bool inGame, war;
        int map;
        std::size_t set;
    };
    // In the game, war picks set 1, even on map 1, and peace picks set 0 on map 0 and set 2 on map
    // 1. Outside the game it is set 0, whatever the player's state.
    for (const Case& c :
         {Case{true, false, 0, 0}, {true, false, 1, 2}, {true, true, 1, 1}, {false, true, 1, 0}}) {
        inGame_ = c.inGame;
        world_->Player->IsWarMode = c.war;
        world_->Map->Index = c.map;
        shown_.clear();
        // Column 9 is current in each case, so without the reset Update could see no change and
        // show nothing. The second Update must add nothing, which leaves one entry.
        cursor.ResetGraphic();
        cursor.Update();
        cursor.Update();
        ASSERT_EQ(shown_.size(), 1u) << c.inGame << c.war << c.map;
        EXPECT_EQ(shown_[0], std::make_pair(c.set, std::size_t(9))) << c.inGame << c.war << c.map;
    }
    // A pointer the plug-in holds is left alone; a changed state shows the new column.
    shown_.clear();
    // While Active is false, the switch to targeting must not replace the pointer on show.
    cursor.Active = false;
    world_->TargetManager->IsTargeting = true;
    cursor.Update();
    EXPECT_TRUE(shown_.empty());
    cursor.Active = true;
    world_->TargetManager->IsTargeting = false;
    // This update settles the cursor on the default column, and what it shows is discarded. The
    // next change is then a real step to column 12, which is 0x2076 - 0x206A.
    cursor.Update();
    shown_.clear();
    world_->TargetManager->IsTargeting = true;
    cursor.Update();
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0].second, 12u);
    // With the drawn pointer no system cursor is shown.
    Settings::Current->RunMouseInASeparateThread = false;
    shown_.clear();
    cursor.ResetGraphic();
    cursor.Update();
    EXPECT_TRUE(shown_.empty());
}

TEST_F(GameCursorTest, TheDraggedItemIsDrawnWithItsHueAndAStackCopy) {
    GameCursor& cursor = Make(false);
    Static(0x0EED, 10, 8);
    hold_.IsHeld = true;
    hold_.Graphic = hold_.DisplayedGraphic = 0x0EED;
    hold_.GrabOffset = {1, 2};
    Mouse::Current().Position = {100, 100};
    // The offset is half the art size less the grab point: 10 / 2 - 1 = 4 and 8 / 2 - 2 = 2. Draw
    // subtracts it from the mouse position, so an item held at (100, 100) starts at (96, 98).
    EXPECT_EQ(cursor.GetDraggingItemOffset(), (Platform::Point{5 - 1, 4 - 2}));
    struct Case {
        std::uint16_t hue;
        bool partial, translucent;
        std::uint16_t amount;
        bool stackable;
        Platform::Vector3 expected;
        std::size_t copies;
    };
    // The expected vector holds hue, shading mode and opacity. Hue 5 is passed on as 4, with mode
    // 1, or 2 when partial; hue 0 switches colouring off even if partial is set. In 0x8005 the top
    // bit asks for partial by itself and is removed, while 0x4005 stays whole and gets mode 7. A
    // second copy needs a stackable item and an amount above 1.
    for (const Case& c : {Case{0, true, false, 1, true, {0, 0, 1}, 1},
                          {5, false, false, 2, true, {4, 1, 1}, 2},
                          {5, true, true, 2, false, {4, 2, 0.5f}, 1},
                          {0x8005, false, false, 1, true, {4, 2, 1}, 1},
                          {0x4005, true, false, 3, true, {0x4005, 7, 1}, 2}}) {
        hold_.Hue = c.hue;
        hold_.IsPartialHue = c.partial;
        hold_.IsTranslucent = c.translucent;
        hold_.Amount = c.amount;
        hold_.IsStackable = c.stackable;
        cursor.Draw(*batcher_);
        const std::vector<ControlTest::Drawn> drawn = Queued();
        ASSERT_EQ(drawn.size(), c.copies) << c.hue;
        EXPECT_EQ(drawn[0].hue, c.expected) << c.hue;
        EXPECT_EQ(std::make_tuple(drawn[0].x, drawn[0].y, drawn[0].w, drawn[0].h),
                  std::make_tuple(96.0f, 98.0f, 10.0f, 8.0f));
        if (c.copies == 2) {
            // The stack copy lies 5 right of and 5 below the first image: (96 + 5, 98 + 5).
            EXPECT_EQ(std::make_pair(drawn[1].x, drawn[1].y), std::make_pair(101.0f, 103.0f));
        }
    }
    // Pinned, it stays at its pin; a dropped item is not drawn.
    hold_.Amount = 1;
    hold_.IsParked = true;
    // The drag offset applies to the pin as it does to the mouse: (30 - 4, 40 - 2) gives (26, 38),
    // wherever the pointer is.
    hold_.ParkedPosition = {30, 40};
    cursor.Draw(*batcher_);
    const std::vector<ControlTest::Drawn> pinned = Queued();
    ASSERT_EQ(pinned.size(), 1u);
    EXPECT_EQ(std::make_pair(pinned[0].x, pinned[0].y), std::make_pair(26.0f, 38.0f));
    hold_.DropSent = true;
    cursor.Draw(*batcher_);
    EXPECT_TRUE(Queued().empty());
}

TEST_F(GameCursorTest, ThePointerReachingAPinnedItemReleasesThePin) {
    GameCursor& cursor = Make(false);
    Static(0x0EED, 10, 8);
    hold_.IsHeld = true;
    hold_.Graphic = hold_.DisplayedGraphic = 0x0EED;
    hold_.IsParked = true;
    hold_.ParkedPosition = {50, 50}; // the image spans (45, 46) to (55, 54)
    // KeepParked covers the moment after pinning, when the pointer is still over the item and
    // would release it at once. It lasts until the pointer has left the image at (60, 60); only
    // the next entry, at (54, 53), ends the pin and zeroes its position.
    hold_.KeepParked = true;
    Mouse::Current().Position = {46, 47};
    cursor.Update();
    EXPECT_TRUE(hold_.IsParked);
    Mouse::Current().Position = {60, 60};
    cursor.Update();
    EXPECT_FALSE(hold_.KeepParked);
    EXPECT_TRUE(hold_.IsParked);
    Mouse::Current().Position = {54, 53};
    cursor.Update();
    EXPECT_FALSE(hold_.IsParked);
    EXPECT_EQ(hold_.ParkedPosition, (ItemHold::Point{0, 0}));
}

TEST_F(GameCursorTest, TheDrawnPointerShowsTheArtInsideItsBorderAtTheHotSpot) {
    GameCursor& cursor = Make();
    // The position (300, 300) is outside the viewport, so only the two default graphics, peace and
    // war, are ever asked for and need art.
    Static(0x2073, 12, 14);
    Static(0x205C, 12, 14);
    Mouse::Current().Position = {300, 300};
    cursor.Draw(*batcher_);
    EXPECT_TRUE(Queued().empty()); // the system cursor shows it
    Settings::Current->RunMouseInASeparateThread = false;
    struct Case {
        bool war;
        int map;
        Platform::Vector3 hue;
    };
    // The hue is used for peace on map 1 only. War on the same map is drawn unhued.
    for (const Case& c : {Case{false, 0, {0, 0, 1}}, {false, 1, {50, 1, 1}}, {true, 1, {0, 0, 1}}}) {
        world_->Player->IsWarMode = c.war;
        world_->Map->Index = c.map;
        cursor.Draw(*batcher_);
        const std::vector<ControlTest::Drawn> drawn = Queued();
        ASSERT_EQ(drawn.size(), 1u);
        // The hot spot (2, 3) is subtracted from the mouse position, giving (298, 297), and a
        // border of one pixel is cut from each side, so 12 by 14 art is drawn as 10 by 12.
        EXPECT_EQ(std::make_tuple(drawn[0].x, drawn[0].y, drawn[0].w, drawn[0].h),
                  std::make_tuple(298.0f, 297.0f, 10.0f, 12.0f));
        EXPECT_EQ(drawn[0].hue, c.hue) << c.war << c.map;
    }
}

TEST_F(GameCursorTest, TheAuraShowsWhileTargetingWhenTheProfileAsks) {
    GameCursor& cursor = Make(false);
    ProfileManager::Current->AuraOnMouse = false;
    world_->TargetManager->IsTargeting = true;
    cursor.Draw(*batcher_);
    // The aura's texture does not exist until it is first drawn, so a null texture proves that the
    // draw above skipped the aura although targeting was on.
    EXPECT_EQ(cursor.Aura.get_Texture(), nullptr);
    ProfileManager::Current->AuraOnMouse = true;
    cursor.Draw(*batcher_);
    EXPECT_NE(cursor.Aura.get_Texture(), nullptr);
}

} // namespace
