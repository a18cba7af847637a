// The stat-lock check of the status scene on small windows: the locks found by their art, clicked
// through the window's hit test, and the player's locks logged by name.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/NullTextureCaches.h"
#include "gumps/Gump.h"
#include "snapshot/VesmarSnapshot.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"
#include "ui/InterfaceArt.h"
#include "ui/controls/GumpPic.h"

namespace {

using Game::UI::Controls::Control;
using Game::UI::Controls::GumpPic;

bool IsLockArt(std::uint32_t id) {
    return id == 2092 || id == 2436 || id == 2438;
}

// The three lock arts and a plain picture, 16 x 12; the texture pointer only marks the art as
// present, nothing draws it.
class LockArt : public NullTextureCaches {
public:
    Sprite GetGump(std::uint32_t id) override {
        if (!IsLockArt(id) && id != 100)
            return {};
        return {reinterpret_cast<const Platform::Texture2D*>(&marker_), {0, 0, 16, 12}};
    }

private:
    alignas(std::max_align_t) unsigned char marker_ = 0;
};

struct Lock {
    std::uint16_t graphic;
    std::int32_t y;
};

class SnapshotStatLocksTest : public ::testing::Test {
protected:
    // A window at (200, 100) with the pictures in this order, each 16 x 12 at x 8; a lock picture
    // cycles the player's lock of its place among the locks, as the status window's do.
    std::shared_ptr<Game::UI::Gumps::Gump> Window(const std::vector<Lock>& pictures) {
        auto window = std::make_shared<Game::UI::Gumps::Gump>(world.Get());
        window->X = 200, window->Y = 100, window->Width = 200, window->Height = 200;
        std::int32_t stat = 0;
        for (const Lock& picture : pictures) {
            auto pic = std::make_shared<GumpPic>(8, picture.y, picture.graphic, 0);
            pic->RectHit = true;
            const bool isLock = IsLockArt(picture.graphic);
            pic->add_MouseUp([this, stat, isLock, graphic = picture.graphic](Control*, auto&) {
                ++clicks[graphic];
                if (!isLock || stat > 2)
                    return;
                PlayerMobile& player = *world->Player;
                std::uint8_t& lock = stat == 0 ? player.StrLock : stat == 1 ? player.DexLock : player.IntLock;
                lock = std::uint8_t((lock + 1) % 3);
            });
            stat += isLock;
            window->Add(pic);
        }
        return window;
    }
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (const std::string& text : log.Texts("Info"))
            if (text.rfind("Snapshot: stat lock", 0) == 0)
                lines.push_back(text);
        return lines;
    }

    void SetUp() override {
        world.EnterWorld();
        InterfaceArt::Set(&art);
    }
    void TearDown() override { InterfaceArt::Set(nullptr); }

    LockArt art;
    TestSupport::LogCapture log;
    TestSupport::TestWorld world;
    std::map<std::uint16_t, int> clicks;
};

TEST_F(SnapshotStatLocksTest, StrengthIsClickedOnceDexterityTwiceAndIntelligenceNot) {
    struct Case {
        std::vector<Lock> pictures;
        std::map<std::uint16_t, int> clicks;
        std::string summary;
    };
    const std::vector<Case> cases{
        // The status window's three locks, all rising.
        {{{2436, 40}, {2436, 60}, {2436, 80}},
         {{2436, 3}},
         "Snapshot: stat lock 3 locks; Strength Down, Dexterity Locked, Intelligence Up"},
        // Only two locks, in any of the three arts, after a picture that is no lock.
        {{{100, 10}, {2438, 40}, {2092, 60}},
         {{2438, 1}, {2092, 2}},
         "Snapshot: stat lock 2 locks; Strength Down, Dexterity Locked, Intelligence Up"},
        {{{100, 10}}, {}, "Snapshot: stat lock 0 locks; Strength Up, Dexterity Up, Intelligence Up"},
    };
    for (const Case& c : cases) {
        log.Clear();
        clicks.clear();
        world->Player->StrLock = world->Player->DexLock = world->Player->IntLock = 0;
        const auto window = Window(c.pictures);
        VesmarSnapshot::ClickStatLocks(world.Get(), *window);
        EXPECT_EQ(clicks, c.clicks) << c.summary;
        EXPECT_EQ(Lines(), std::vector<std::string>{c.summary});
    }
}

TEST_F(SnapshotStatLocksTest, ALockUnderAnotherControlIsReportedOnceAndNotClicked) {
    const auto window = Window({{2436, 40}, {2436, 60}});
    // A later sibling wins the hit test over Dexterity's lock.
    auto cover = std::make_shared<Control>();
    cover->X = 0, cover->Y = 55, cover->Width = 100, cover->Height = 30;
    window->Add(cover);
    VesmarSnapshot::ClickStatLocks(world.Get(), *window);
    EXPECT_EQ(clicks, (std::map<std::uint16_t, int>{{2436, 1}}));
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "Snapshot: stat lock Dexterity FAILED: the mouse at 216,166 lands on Control",
                           "Snapshot: stat lock 2 locks; Strength Down, Dexterity Up, Intelligence Up"}));
}

} // namespace
