// Health lines: which mobiles get one and the geometry of its parts on the batcher.
#include "game/managers/HealthLinesManager.h"

#include "../DrawingSupport.h"
#include "game/managers/TargetManager.h"
#include "platform/Texture2D.h"

namespace {

using namespace WorldTest;

class HealthLinesManagerTest : public WorldDrawFixture {
protected:
    void SetUp() override {
        WorldDrawFixture::SetUp();
        EnterWorld(100, 100);
        services.view.Width = 800;
        services.view.Height = 600;
        Gump(HealthLinesManager::BackgroundGump);
        Gump(HealthLinesManager::BarGump);
        profile().ShowMobilesHP = true;
        profile().MobileHPType = 1;
        profile().UseNewTargetSystem = false;
    }
    void Gump(std::uint16_t id) {
        // The texture map holds plain pointers, so pictures has to own the textures for as long as
        // the fixture draws.
        pictures.push_back(std::make_unique<Platform::Texture2D>(Device(), 34, 8));
        textures.gumps[id] = {pictures.back().get(), {0, 0, 34, 8}};
    }
    Mobile& Hurt(std::uint16_t hits, std::uint16_t max) {
        Mobile& mobile = MobileAt(0x20, 101, 100);
        mobile.ScreenPosition = {100, 100};
        mobile.Hits = hits;
        mobile.HitsMax = max;
        // The percentage is rounded down, and a maximum of 0 gives 0 instead of a division by
        // zero.
        mobile.HitsPercentage = std::uint8_t(max ? hits * 100 / max : 0);
        return mobile;
    }
    // (x, width) of each queued sprite after drawing the lines.
    std::vector<std::pair<float, float>> Draw() {
        // Flushing first keeps sprites of an earlier call out of the list, so the result holds
        // this drawing alone.
        batcher_->Flush();
        world->HealthLinesManager->Draw(*batcher_, 1);
        std::vector<std::pair<float, float>> parts;
        for (const SpriteQuad& sprite : Sprites())
            parts.emplace_back(Corner(sprite).x, SizeOf(sprite).x);
        return parts;
    }
};

// Order on the batcher is background, missing part, filled part. At 50 percent the filled part is
// 17 wide and the missing part starts at 15, two pixels beneath its end. A full or empty line has
// only one part over the background.
TEST_F(HealthLinesManagerTest, TheFilledAndMissingPartsFollowTheHitPercentage) {
    using Parts = std::vector<std::pair<float, float>>;
    // The anchor is (127, 127); the line starts 22 left and 4 up of it.
    const struct {
        std::uint16_t hits, max;
        Parts parts;
    } cases[] = {
        {5, 10, {{105, 34}, {105 + 15, 16}, {105, 17}}},
        {1, 50, {{105, 34}, {105, 34}}}, // 2 percent: nothing filled
        {10, 10, {{105, 34}, {105, 34}}},
    };
    for (const auto& c : cases) {
        Hurt(c.hits, c.max);
        EXPECT_EQ(Draw(), c.parts) << c.hits << "/" << c.max;
    }
    EXPECT_EQ(Corner(Sprites()[0]).y, 123);
}

TEST_F(HealthLinesManagerTest, OnlyDamagedSkipsFullHealthUnlessTheMobileIsMarked) {
    profile().MobileHPShowWhen = 1;
    profile().ShowMobilesHP = false;
    Hurt(10, 10);
    world->TargetManager->LastTargetInfo.Serial = 0x20;
    EXPECT_TRUE(Draw().empty()) << "a last target at full health";
    // Being the last target was not enough at full health. The selected target under the new
    // target system is drawn although it is undamaged and ShowMobilesHP is off.
    world->TargetManager->SelectedTarget = 0x20;
    profile().UseNewTargetSystem = true;
    EXPECT_EQ(Draw().size(), 2u) << "the marked selected target";

    // A type of -1 turns the lines off even for the marked target.
    profile().MobileHPType = -1;
    EXPECT_TRUE(Draw().empty());
}

TEST_F(HealthLinesManagerTest, StrangersAreHalfTransparentAndLinesOffTheViewAreSkipped) {
    Mobile& mobile = Hurt(5, 10);
    Draw();
    EXPECT_EQ(HueOf(Sprites()[0]).z, 0.5f);
    // The line would run from 795 to 829 in a view 800 wide, so one that is only partly outside is
    // skipped as a whole.
    mobile.ScreenPosition = {790, 100};
    EXPECT_TRUE(Draw().empty());
}

TEST_F(HealthLinesManagerTest, ALineIsDrawnInTheWindowWhereTheViewPlacesItsMobile) {
    // The view stands 30 right and 20 down in the window: the line moves with it, and the view's
    // own edges still decide whether it is drawn.
    services.view.X = 30;
    services.view.Y = 20;
    Mobile& mobile = Hurt(5, 10);
    const auto parts = Draw();
    ASSERT_FALSE(parts.empty());
    EXPECT_EQ(parts[0].first, 105 + 30);
    EXPECT_EQ(Corner(Sprites()[0]).y, 123 + 20);
    // The edge test uses the position inside the view, before the 30 pixels are added.
    mobile.ScreenPosition = {790, 100};
    EXPECT_TRUE(Draw().empty());
}

// The share is rounded down: 2 percent of 34 is 0.68 and gives 0, 3 percent is 1.02 and gives 1.
// Values above 100 are capped at the full width.
TEST(HealthLinesManagerWidthTest, FilledWidthIsTheShareOfThirtyFourPixels) {
    for (const auto& [percentage, width] : {std::pair{0, 0}, {2, 0}, {3, 1}, {50, 17}, {100, 34}, {150, 34}})
        EXPECT_EQ(HealthLinesManager::FilledWidth(percentage), width) << percentage;
}

} // namespace
