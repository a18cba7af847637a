/*
 * Checks the aura at three levels: the pixel values of the generated disc, the disc as drawn
 * through a batcher, and the manager's decision whether auras show. That decision depends on the
 * profile's mode, war mode, the held keys and the player. The manager tests share the static
 * ProfileManager::Current, which their fixture fills before a test and empties after it.
 */
#include "game/Aura.h"

#include <gtest/gtest.h>

#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "game/PlayerMobile.h"
#include "game/managers/AuraManager.h"
#include "platform/Texture2D.h"
#include "render/BatcherFixture.h"
#include "support/TestWorld.h"

namespace {

using Platform::Color;

TEST(AuraTest, TheDiscFadesWithTheWholePixelDistance) {
    const auto pixels = Aura::GenerateBlendedCircleColors(40);
    ASSERT_EQ(pixels.size(), 80u * 80u);
    const struct {
        int column, row;
        std::uint32_t pixel;
    } cases[] = {
        {40, 40, 0xFFFFFFFFu}, // the centre
        {60, 40, 0x7F7F7F7Fu}, // half way: 255 × 0.5, cut
        {40, 69, 0x46464646u}, // d = 29: 255 × 0.275
        {68, 68, 0x06060606u}, // d = √1568 = 39.6 → 39
        {0, 40, 0u},           // on the rim
        {0, 0, 0u},            // outside
    };
    for (const auto& c : cases)
        EXPECT_EQ(pixels[std::size_t(c.row) * 80 + std::size_t(c.column)], c.pixel)
            << c.column << "," << c.row;
}

class AuraDrawTest : public BatcherFixture {};

TEST_F(AuraDrawTest, TheUpperHalfSitsFivePixelsHigherAndTakesTheHue) {
    Aura aura(40);
    struct Case {
        std::uint16_t hue;
        Color centre;
    };
    // 0x8021 is hue 0x20, partial: the white disc takes that hue's last colour.
    for (const Case c : {Case{0, Color(255, 255, 255, 255)}, Case{0x8021, HueTexel(0x20, 31)}}) {
        Target(200, 200);
        batcher_->Begin();
        aura.Draw(*batcher_, 100, 100, c.hue, 0);
        batcher_->End();
        EXPECT_EQ(batcher_->CurrentBlendState(), Platform::BlendState::AlphaBlend());
        EXPECT_EQ(Pixel(100, 95), c.centre) << c.hue;
        EXPECT_EQ(Pixel(100, 55).a, 0) << c.hue; // texture row 0 at 40 + 5 above the centre line
        EXPECT_GT(Pixel(100, 65).a, 0) << c.hue;
        EXPECT_GT(Pixel(100, 124).a, 0) << c.hue; // texture row 69: the lower half in its place
        EXPECT_EQ(Pixel(100, 135).a, 0) << c.hue;
    }
    const Platform::Texture2D* first = aura.get_Texture();
    aura.Dispose();
    ASSERT_TRUE(first->IsDisposed());
    // Dispose is not final: the next Draw makes a usable texture again.
    batcher_->Begin();
    aura.Draw(*batcher_, 100, 100, 0, 0);
    batcher_->End();
    ASSERT_NE(aura.get_Texture(), nullptr);
    EXPECT_FALSE(aura.get_Texture()->IsDisposed());
}

class AuraManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ProfileManager::Current = std::make_shared<Profile>();
        world.EnterWorld();
        // The key state comes from a field, so a test sets it without a keyboard.
        manager().CtrlAndShiftHeld = [this] { return ctrlAndShift; };
    }
    void TearDown() override { ProfileManager::Current.reset(); }
    AuraManager& manager() { return *world->AuraManager; }
    std::int32_t& mode() { return ProfileManager::Current->AuraUnderFeetType; }

    TestSupport::TestWorld world;
    bool ctrlAndShift = false;
};

// Mode 0 hides auras, 1 shows them in war mode, 2 while Ctrl and Shift are held, 3 without a
// condition. An unknown mode such as 7 hides them.
TEST_F(AuraManagerTest, TheModeSaysWhenAurasShow) {
    EXPECT_EQ(manager().aura.get_Radius(), 40);
    const struct {
        std::int32_t mode;
        bool warMode, ctrlAndShift, shown;
    } cases[] = {
        {0, true, true, false}, {1, false, true, false}, {1, true, false, true}, {2, true, false, false},
        {2, false, true, true}, {3, false, false, true}, {7, true, true, false},
    };
    for (const auto& c : cases) {
        mode() = c.mode;
        world->Player->IsWarMode = c.warMode;
        ctrlAndShift = c.ctrlAndShift;
        EXPECT_EQ(manager().get_IsEnabled(), c.shown) << c.mode << c.warMode << c.ctrlAndShift;
    }
    mode() = 1;
    world->Player->IsWarMode = true;
    ASSERT_TRUE(manager().get_IsEnabled());
    // Mode 1 in war mode was showing auras, so the false result comes from the missing player
    // alone.
    world->Player.reset();
    EXPECT_FALSE(manager().get_IsEnabled());
}

// Away from 3 the toggle keeps the mode in savedMode and sets 3; at 3 it puts savedMode back.
// Starting at 3 with nothing saved therefore gives 0, then 3 again.
TEST_F(AuraManagerTest, TheToggleSwitchesBetweenAlwaysAndTheSavedMode) {
    mode() = 3;
    manager().ToggleVisibility();
    EXPECT_EQ(mode(), 0);
    manager().ToggleVisibility();
    EXPECT_EQ(mode(), 3);
    EXPECT_EQ(manager().savedMode, 0);

    mode() = 2;
    manager().ToggleVisibility(); // not shown without Ctrl and Shift: always from now
    EXPECT_EQ(mode(), 3);
    manager().ToggleVisibility();
    EXPECT_EQ(mode(), 2);

    ProfileManager::Current.reset();
    EXPECT_FALSE(manager().get_IsEnabled());
    manager().ToggleVisibility(); // nothing to change
}

} // namespace
