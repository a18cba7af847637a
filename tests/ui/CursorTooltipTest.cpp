// Tests of the cursor tooltip: its delay, the property text and its colours, the refresh on a new
// revision, the placement inside the window, the wrap width and when the cursor shows or hides it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "game/Item.h"
#include "game/ItemHold.h"
#include "game/Mobile.h"
#include "game/Notoriety.h"
#include "game/SelectedObject.h"
#include "game/World.h"
#include "game/managers/ObjectPropertiesListManager.h"
#include "render/TextFixture.h"
#include "support/FakeMouseDevice.h"
#include "support/TestWorld.h"
#include "ui/GameCursor.h"
#include "ui/Tooltip.h"
#include "ui/UIManager.h"

namespace {

using Control = Game::UI::Controls::Control;

// An item is recognised by its serial alone: the property text test expects a yellow name for
// ItemSerial without creating that item in the world, while a mobile's colour depends on the
// mobile found there.
constexpr std::uint32_t ItemSerial = 0x40000010;
constexpr std::uint32_t MobileSerial = 0x00000200;
// In the expected markup one tag stands before the name and White follows it, so the name's colour
// does not run on into the property lines below it.
const std::u16string Yellow = u"<basefont color=\"yellow\">";
const std::u16string White = u"<basefont color=\"#FFFFFFFF\">";

class CursorTooltipTest : public TextFixture {
protected:
    // The batch begun here stays open until TearDown ends it, so DrawAt can queue and flush as
    // often as a test needs.
    void SetUp() override {
        TextFixture::SetUp();
        Target(64, 64);
        batcher_->Begin();
        world_.EnterWorld();
        auto profile = std::make_shared<Profile>();
        profile->TooltipFont = 0; // the fixture's one Unicode font
        ProfileManager::Current = profile;
        // With the clock at 1000, an object set at once is due at 1250, the moment
        // AnObjectShowsAfterTheDelay checks from both sides.
        world_.Services().now = 1000;
    }
    // MouseOverObject is a raw pointer to an item of world_, so it is cleared while the world
    // still exists. The cursor and the tooltip go next, before the profile and the batch they
    // worked with.
    void TearDown() override {
        SelectedObject::Of(world_.Get()).MouseOverObject = nullptr;
        cursor_.reset();
        tooltip_.reset();
        ProfileManager::Current.reset();
        batcher_->End();
        TextFixture::TearDown();
    }
    // The callback gives the window bounds that limit the placement; TheBoxStaysInsideTheWindow
    // works out its expected corner from the same 800 by 600.
    Tooltip& MakeTooltip() {
        tooltip_ = std::make_unique<Tooltip>(world_.Get(), [] {
            return Platform::Rectangle{0, 0, 800, 600};
        });
        return *tooltip_;
    }
    void Properties(std::uint32_t serial, std::uint32_t revision, const std::u16string& name,
                    const std::u16string& data = u"") {
        world_->ObjectPropertiesListManager->Add(serial, revision, name, data, 0, {});
    }
    // The queue is read before the flush hands the batch on. boxes_ is replaced on each call, so
    // it describes only the latest draw.
    bool DrawAt(int x, int y) {
        const bool drew = tooltip_->Draw(*batcher_, x, y);
        boxes_ = Queued();
        batcher_->Flush();
        return drew;
    }

    TestSupport::ScopedInputState input_;
    TestSupport::TestWorld world_;
    std::unique_ptr<Tooltip> tooltip_;
    std::unique_ptr<GameCursor> cursor_;
    std::vector<Platform::Rectangle> boxes_;
};

TEST_F(CursorTooltipTest, AnObjectShowsAfterTheDelay) {
    Tooltip& tooltip = MakeTooltip();
    Properties(ItemSerial, 1, u"AAAA");
    tooltip.SetGameObject(ItemSerial);
    EXPECT_FALSE(DrawAt(10, 10));
    world_.Services().now = 1249;
    EXPECT_FALSE(DrawAt(10, 10));
    world_.Services().now = 1250;
    EXPECT_TRUE(DrawAt(10, 10));
    // The same object again does not restart the delay.
    world_.Services().now = 1300;
    // A restarted delay would be due at 1300 + 250 = 1550, and the draw at 1300 would then return
    // false.
    tooltip.SetGameObject(ItemSerial);
    EXPECT_TRUE(DrawAt(10, 10));
}

TEST_F(CursorTooltipTest, ThePropertyTextColoursTheNameByKind) {
    Tooltip& tooltip = MakeTooltip();
    Mobile& mobile = world_->GetOrCreateMobile(MobileSerial);
    mobile.Notoriety = 1;
    const std::u16string murderer = Notoriety::GetHTMLHue(NotorietyFlag(1));
    // An empty hue tag would let the mobile case pass without any colour, so it is ruled out
    // before it goes into the expected string.
    ASSERT_FALSE(murderer.empty());
    struct Case {
        std::uint32_t serial;
        std::u16string name, data, plain, html;
    };
    // The plain text is the name, then a line break and the data if there is data. The name gets
    // tags only when a colour is known: yellow for the item, the notoriety hue for the mobile,
    // none for serial 0x300. An empty name gets no tags either, but its line break stays, which
    // gives "\noo".
    for (const Case& c : {Case{ItemSerial, u"Aa", u"oo", u"Aa\noo", Yellow + u"Aa" + White + u"\noo"},
                          {MobileSerial, u"Aa", u"", u"Aa", murderer + u"Aa" + White},
                          {0x00000300, u"Aa", u"oo", u"Aa\noo", u"Aa\noo"}, // not in the world
                          {ItemSerial + 1, u"", u"oo", u"\noo", u"\noo"}}) {
        Properties(c.serial, 1, c.name, c.data);
        EXPECT_EQ(tooltip.ReadProperties(c.serial), c.plain);
        EXPECT_EQ(tooltip.HtmlText, c.html);
    }
    // Nothing cached, or a serial past the object range: no text.
    for (std::uint32_t serial : {0x40000099u, 0x80000001u, 0u}) {
        // The last case above left "\noo" in HtmlText, so this pair also proves that a serial
        // without text clears the earlier markup as well as returning an empty string.
        EXPECT_EQ(tooltip.ReadProperties(serial), u"");
        EXPECT_EQ(tooltip.HtmlText, u"");
    }
}

TEST_F(CursorTooltipTest, ANewRevisionChangesAShowingTooltip) {
    Tooltip& tooltip = MakeTooltip();
    Properties(ItemSerial, 1, u"AA");
    tooltip.SetGameObject(ItemSerial);
    world_.Services().now = 2000;
    ASSERT_TRUE(DrawAt(10, 10));
    const std::uint32_t showAt = tooltip.ShowAt;
    Properties(ItemSerial, 2, u"AAAA");
    // SetGameObject is not called again: the draw itself has to notice revision 2 and rebuild the
    // text. ShowAt must keep its value, or the tooltip would vanish for another delay each time
    // the properties change.
    ASSERT_TRUE(DrawAt(10, 10));
    EXPECT_EQ(tooltip.Text, u"AAAA");
    EXPECT_EQ(tooltip.Revision, 2u);
    EXPECT_EQ(tooltip.ShowAt, showAt);
    EXPECT_EQ(tooltip.RenderedText->get_Text(), Yellow + u"AAAA" + White);
}

TEST_F(CursorTooltipTest, TheBoxStaysInsideTheWindow) {
    Tooltip& tooltip = MakeTooltip();
    tooltip.SetText(u"AAAA");
    world_.Services().now = 2000;
    ASSERT_TRUE(DrawAt(790, 595));
    // The box is 8 larger than the text in both directions and starts 4 left of and 2 above the
    // drawing position.
    const std::int32_t w = tooltip.RenderedText->Width + 8;
    const std::int32_t h = tooltip.RenderedText->Height + 8;
    ASSERT_GE(boxes_.size(), 2u);
    // The position is limited first and the box offset applied afterwards: x becomes 800 - w and
    // the box starts at 800 - w - 4. At the other corner (-20, -30) becomes (0, 0), so the box
    // starts at (-4, -2), slightly outside the window.
    EXPECT_EQ(boxes_[0], (Platform::Rectangle{800 - w - 4, 600 - h - 2, w, h}));
    ASSERT_TRUE(DrawAt(-20, -30));
    EXPECT_EQ(boxes_[0].x, -4);
    EXPECT_EQ(boxes_[0].y, -2);
}

TEST_F(CursorTooltipTest, LongTextsWrapAt600UnlessTheControlGivesAWidth) {
    Tooltip& tooltip = MakeTooltip();
    world_.Services().now = 2000;
    tooltip.SetText(std::u16string(200, u'A'));
    // The clock moves on after each SetText because a text waits out its own delay; without the
    // step the draw would return false and the width could not be checked.
    world_.Services().now = 3000;
    ASSERT_TRUE(DrawAt(0, 0));
    EXPECT_EQ(tooltip.RenderedText->MaxWidth, 600);
    tooltip.SetText(std::u16string(199, u'A'), 120);
    world_.Services().now = 4000;
    ASSERT_TRUE(DrawAt(0, 0));
    EXPECT_EQ(tooltip.RenderedText->MaxWidth, 120);
}

TEST_F(CursorTooltipTest, TooltipsOffStopTextTooltipsOnly) {
    Tooltip& tooltip = MakeTooltip();
    ProfileManager::Current->UseTooltip = false;
    tooltip.SetText(u"AA");
    // With UseTooltip off the text is refused when it is set, not when it is drawn. Object
    // properties ignore the setting, and their text is there before any draw.
    EXPECT_TRUE(tooltip.get_IsEmpty());
    Properties(ItemSerial, 1, u"AA");
    tooltip.SetGameObject(ItemSerial);
    EXPECT_EQ(tooltip.Text, u"AA");
}

// These tests let GameCursor choose the content and look at the tooltip it owns, cursor.Tooltip;
// the base's tooltip_ stays empty.
class CursorTooltipChoiceTest : public CursorTooltipTest {
protected:
    GameCursor& MakeCursor() {
        cursor_ = std::make_unique<GameCursor>(world_.Get(), ui_, hold_, 1.0f);
        return *cursor_;
    }
    static UIManager::Host WindowsHost() {
        UIManager::Host host;
        // The pointer counts as inside the client, and the positions used here, such as (50, 50),
        // lie within the 400 by 300 viewport, so an object under the mouse can be chosen.
        host.PointerInClient = [] { return true; };
        host.Viewport = []() -> std::optional<Platform::Rectangle> {
            return Platform::Rectangle{0, 0, 400, 300};
        };
        host.ClientBounds = [] { return Platform::Rectangle{0, 0, 800, 600}; };
        return host;
    }
    // The cursor works on these two objects directly, so later changes to them reach it. They are
    // destroyed before the base's cursor_, which is why TearDown has to reset the cursor while
    // they still exist.
    UIManager ui_{WindowsHost()};
    ItemHold hold_;
};

TEST_F(CursorTooltipChoiceTest, AHeldButtonHidesATextTooltip) {
    GameCursor& cursor = MakeCursor();
    auto control = std::make_shared<Control>();
    control->SetTooltip(u"AA", 90);
    ui_.MouseOverControl = control;
    cursor.DrawToolTip(*batcher_, {10, 10});
    EXPECT_EQ(cursor.Tooltip.Text, u"AA");
    EXPECT_EQ(cursor.Tooltip.MaxWidth, 90);
    // A held button has to empty the tooltip, not just skip its drawing, so the text set by the
    // call before must be gone.
    Mouse::Current().ButtonHeld = true;
    cursor.DrawToolTip(*batcher_, {10, 10});
    EXPECT_TRUE(cursor.Tooltip.get_IsEmpty());
}

TEST_F(CursorTooltipChoiceTest, ADraggedItemSuppressesObjectTooltipsUnlessPinned) {
    GameCursor& cursor = MakeCursor();
    Item& item = world_->GetOrCreateItem(ItemSerial);
    item.Amount = 2; // not scenery
    Properties(ItemSerial, 1, u"AA");
    SelectedObject::Of(world_.Get()).MouseOverObject = &item;
    Mouse::Current().Position = {50, 50};
    cursor.DrawToolTip(*batcher_, Mouse::Current().Position);
    EXPECT_EQ(cursor.Tooltip.Serial, ItemSerial);
    hold_.IsHeld = true;
    cursor.DrawToolTip(*batcher_, Mouse::Current().Position);
    EXPECT_TRUE(cursor.Tooltip.get_IsEmpty());
    // The parked item is still held. Parking alone lifts the suppression, and the object under the
    // mouse, unchanged since the first call, gets its text back.
    hold_.IsParked = true;
    cursor.DrawToolTip(*batcher_, Mouse::Current().Position);
    EXPECT_EQ(cursor.Tooltip.Text, u"AA");
}

TEST_F(CursorTooltipChoiceTest, AnObjectTextDoesNotStayOnAControlWhenTextTooltipsAreOff) {
    GameCursor& cursor = MakeCursor();
    ProfileManager::Current->UseTooltip = false;
    Item& item = world_->GetOrCreateItem(ItemSerial);
    item.Amount = 2;
    Properties(ItemSerial, 1, u"AA");
    SelectedObject::Of(world_.Get()).MouseOverObject = &item;
    Mouse::Current().Position = {50, 50};
    cursor.DrawToolTip(*batcher_, Mouse::Current().Position);
    ASSERT_EQ(cursor.Tooltip.Serial, ItemSerial);
    // The mouse moves from the object to a control whose text is refused because UseTooltip is
    // off. Nothing new replaces "AA" in that case, so the cursor has to clear the old object text
    // itself.
    SelectedObject::Of(world_.Get()).MouseOverObject = nullptr;
    auto control = std::make_shared<Control>();
    control->SetTooltip(u"oo");
    ui_.MouseOverControl = control;
    cursor.DrawToolTip(*batcher_, Mouse::Current().Position);
    EXPECT_TRUE(cursor.Tooltip.get_IsEmpty());
}

} // namespace
