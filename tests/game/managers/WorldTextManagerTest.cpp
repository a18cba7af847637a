// Tests of the world's text renderer: overlap and fading, draw order and the text under the mouse, and the
// damage numbers with their move to a dead mobile's corpse.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "game/Item.h"
#include "game/Mobile.h"
#include "game/SelectedObject.h"
#include "game/TextObject.h"
#include "game/World.h"
#include "game/managers/CorpseManager.h"
#include "game/managers/WorldTextManager.h"
#include "render/TextFixture.h"
#include "support/TestWorld.h"

namespace {

// Runs the world's text renderer on a clock that starts at 10000 and is moved by hand. Add links
// finished texts into the manager, ProcessWorldText settles which of them are overlapped, and Draw
// queues their sprites and finds the one under the mouse. Damage numbers take another path:
// AddDamage files them under a serial, Update lets them rise, expire or change owner, and Draw
// places them over the mobile or its corpse.
class WorldTextManagerTest : public TextFixture {
protected:
    void SetUp() override {
        TextFixture::SetUp();
        ProfileManager::Current = std::make_shared<Profile>();
        world.EnterWorld();
        world.Services().now = 10000;
        speaker = &world->GetOrCreateMobile(0x200);
        SelectedObject::Of(world.Get()).MouseOverObject = nullptr;
    }
    void TearDown() override {
        // The manager was given bare pointers, so it lets go of the texts before the list that
        // owns them is emptied.
        world->WorldTextManager->Clear();
        texts.clear();
        SelectedObject::Of(world.Get()).MouseOverObject = nullptr;
        SelectedObject::Of(world.Get()).TranslatedMousePosition = {};
        SelectedObject::Of(world.Get()).MousePosition = {};
        ProfileManager::Current.reset();
        TextFixture::TearDown();
    }

    WorldTextManager& manager() { return *world->WorldTextManager; }

    // A live text of `width` glyphs over the speaker at (x, y), linked in as the newest.
    TextObject& Add(std::int32_t x, std::int32_t y, std::int32_t width = 3, std::int64_t lifetime = 5000) {
        auto text = std::make_shared<TextObject>();
        text->Text = std::u16string(std::size_t(width), u'A');
        text->RenderedText = RenderedText::Create(text->Text, 0, 0, false, FontStyle::None,
                                                  TEXT_ALIGN_TYPE::Left, 0, 30, false);
        text->Owner = speaker;
        text->ScreenPosition = {x, y};
        // Time is the moment the text ends, not when it began, so a lifetime of -1 makes a text
        // that has already expired.
        text->Time = world.Services().now + lifetime;
        text->Hue = 0x22;
        manager().AddMessage(text.get());
        texts.push_back(text);
        // The reference stays valid when more texts are added: a growing vector moves the shared
        // pointers, not the texts.
        return *text;
    }

    TestSupport::TestWorld world;
    Mobile* speaker = nullptr;
    std::vector<std::shared_ptr<TextObject>> texts;
};

TEST_F(WorldTextManagerTest, NewerTextsWinOverlapsAndExpiringTextsFade) {
    TextObject& older = Add(10, 10);
    TextObject& apart = Add(100, 10);
    TextObject& newest = Add(12, 12);
    // Touching edges do not overlap.
    TextObject& touching = Add(100 + apart.RenderedText->Width, 10);
    manager().ProcessWorldText(true);
    EXPECT_FALSE(touching.IsTransparent);
    EXPECT_FALSE(newest.IsTransparent);
    EXPECT_FALSE(apart.IsTransparent);
    EXPECT_TRUE(older.IsTransparent);

    // A text fades over its last second: with 500 ms left the strength is 255 × 0.5, cut to 127,
    // and with 300 ms it is 76. An overlapped text with 800 ms left keeps 255 instead of the 204
    // the fade would give, and takes the fade's value only once that is low enough.
    const struct {
        std::int64_t left;
        bool overlapped;
        std::uint8_t alpha;
    } cases[] = {{500, false, 127}, {2000, false, 255}, {800, true, 255}, {300, true, 76}};
    for (const auto& c : cases) {
        TextObject text;
        text.Time = world.Services().now + c.left;
        text.IsTransparent = c.overlapped;
        manager().CalculateAlpha(text);
        EXPECT_EQ(text.Alpha, c.alpha) << c.left;
        // The last second marks a text as transparent even when nothing overlaps it.
        EXPECT_EQ(text.IsTransparent, c.overlapped || c.left <= 1000) << c.left;
    }
    // With fading off, the same 500 ms that gave 127 above must change neither the strength nor
    // the mark.
    ProfileManager::Current->TextFading = false;
    TextObject steady;
    steady.Time = world.Services().now + 500;
    manager().CalculateAlpha(steady);
    EXPECT_EQ(steady.Alpha, 255);
    EXPECT_FALSE(steady.IsTransparent);
}

TEST_F(WorldTextManagerTest, DrawsOldestFirstSkipsExpiredAndHighlightsTheTextUnderTheMouse) {
    TextObject& older = Add(10, 10, 1);
    Add(60, 10, 1, -1); // expired
    TextObject& newest = Add(30, 40, 2);
    older.IsTransparent = true;
    // The texts lie in window pixels, as the mouse does; the world's pixels start at the view's corner.
    SelectedObject::Of(world.Get()).MousePosition = {31, 41};
    // This point lies above and to the left of the newest text, so a pick that used it instead of
    // MousePosition would miss.
    SelectedObject::Of(world.Get()).TranslatedMousePosition = {21, 31};
    batcher_->Begin();
    manager().Draw(*batcher_, 0, 0, false, 0.5f);
    const auto sprites = Queued();
    // A glyph is one sprite: one from the older text and two from the newest. The expired text
    // between them adds none.
    ASSERT_EQ(sprites.size(), 3u);
    EXPECT_EQ(sprites[0].x, 10);
    EXPECT_EQ(sprites[1].x, 30);
    EXPECT_EQ(sprites[1].y, 40);
    const auto queued = batcher_->QueuedSprites();
    // The overlapped text at half strength; the one under the mouse in the highlight hue.
    EXPECT_NEAR(queued[0].vertices[0].hue.z, 127.0f / 255.0f, 1e-4);
    // The vertex carries the hue less one, so 0x22 arrives as 0x21.
    EXPECT_EQ(queued[0].vertices[0].hue.x, 0x22 - 1);
    EXPECT_EQ(queued[1].vertices[0].hue.x, TextRenderer::SelectedHue - 1);
    batcher_->End();
    EXPECT_EQ(SelectedObject::Of(world.Get()).MouseOverObject, &newest);

    // A window's renderer offsets its texts and never highlights them.
    batcher_->Begin();
    manager().Draw(*batcher_, 100, 200, true, 0.5f);
    // The offset is added to the text's own place: 30 + 100. Sprite 1 is again the first glyph of
    // the newest text.
    EXPECT_EQ(Queued()[1].x, 130);
    EXPECT_EQ(batcher_->QueuedSprites()[1].vertices[0].hue.x, 0x22 - 1);
    batcher_->End();
}

TEST_F(WorldTextManagerTest, DamageNumbersKeepTheTenNewestRiseAndExpire) {
    // With the rate switched off the text is the bare number, which the checks below compare in
    // full.
    ProfileManager::Current->ShowDPSWithDamageNumbers = false;
    for (int amount = 1; amount <= 11; ++amount)
        manager().AddDamage(0x200, amount);
    manager().AddDamage(world->Player->Serial, 7);
    const OverheadDamage& damage = *manager().Damages().at(0x200);
    // Eleven numbers were added and ten are kept, so the 1 is gone. Index 0 is the newest.
    ASSERT_EQ(damage.Count(), 10u);
    EXPECT_EQ(damage.At(0).Text, u"11");
    EXPECT_EQ(damage.At(9).Text, u"2");
    EXPECT_EQ(damage.At(0).Hue, OverheadDamage::OtherHue);
    EXPECT_EQ(manager().Damages().at(world->Player->Serial)->At(0).Hue, OverheadDamage::PlayerHue);

    // Forty pixels a second.
    for (int step = 0; step < 40; ++step) {
        world.Services().now += 25;
        manager().Update();
    }
    // Forty updates of 25 ms make one second.
    EXPECT_EQ(damage.RiseOf(0), 40);
    // From here on the reference taken above must not be used, since the updates below remove the
    // entry it points into.
    world.Services().now += 600;
    manager().Update();
    manager().Update();
    EXPECT_TRUE(manager().Damages().empty());

    ProfileManager::Current->ShowDPSWithDamageNumbers = true;
    manager().AddDamage(0x200, 30);
    // Only the fixed start is compared, because the rate that follows is worked out by the
    // manager.
    EXPECT_EQ(manager().Damages().at(0x200)->At(0).Text.substr(0, 8), u"30 (DPS:");
}

TEST_F(WorldTextManagerTest, DamageOverADeadMobileWaitsForItsCorpseThenMovesToIt) {
    ProfileManager::Current->ShowDPSWithDamageNumbers = false;
    speaker->ScreenPosition = {200, 200};
    manager().AddDamage(0x200, 5);
    ASSERT_TRUE(world->RemoveMobile(0x200, true));
    batcher_->Begin();
    manager().Draw(*batcher_, 0, 0, false, 0.5f);
    // With neither a mobile nor a corpse to stand over, the number is not drawn, but it is kept
    // for later.
    EXPECT_TRUE(Queued().empty());
    batcher_->End();

    Item& corpse = world->GetOrCreateItem(0x40000300);
    corpse.Graphic = Item::CorpseGraphic;
    corpse.ScreenPosition = {300, 300};
    // The corpse is filed under the dead mobile's serial with the top bit set, here 0x80000200.
    world->CorpseManager->Add(corpse.Serial, 0x200 | 0x80000000u, 2, false);
    batcher_->Begin();
    manager().Draw(*batcher_, 0, 0, false, 0.5f);
    const auto sprites = Queued();
    ASSERT_EQ(sprites.size(), 1u);
    // No corpse art here: the anchor is the corpse's own position, the number's bottom on it.
    const TextObject& number = manager().Damages().at(0x200)->At(0);
    EXPECT_EQ(sprites[0].x, 300 - number.Width / 2);
    // A glyph may start below the top of its text, so its row is checked as a range and not as an
    // exact value.
    EXPECT_GE(sprites[0].y, 300 - number.Height);
    EXPECT_LT(sprites[0].y, 300);
    batcher_->End();
    // The draw already found the corpse while the number was still filed under 0x200; the entry
    // itself moves to the corpse's serial only in this update.
    manager().Update();
    EXPECT_EQ(manager().Damages().count(0x200), 0u);
    EXPECT_EQ(manager().Damages().at(corpse.Serial)->Parent, &corpse);
}

TEST_F(WorldTextManagerTest, ClearingTheWorldDropsTextsAndDamages) {
    TextObject& text = Add(10, 10);
    manager().AddDamage(0x200, 5);
    // The fixture still owns the text, so its state can be read after the world has let go of it.
    world->Clear();
    EXPECT_TRUE(manager().Damages().empty());
    EXPECT_TRUE(text.IsDestroyed);
    EXPECT_EQ(text.RenderedText, nullptr);
    EXPECT_EQ(manager().ChainNext, nullptr);
}

} // namespace
