// The buff window and its icons: time texts in both languages, tooltips, the once-a-second refresh,
// the final pulse, the rebuild when a buff runs out, missing art, the four orientations and the
// saved place without the layout offset.
#include "gumps/BuffGump.h"

#include <gtest/gtest.h>

#include <tuple>

#include "base/text/Format.h"
#include "base/text/ResGumps.h"
#include "game/BuffIcon.h"
#include "gumps/BuffGumpControlEntry.h"
#include "gumps/GumpTestSupport.h"
#include "gumps/controls/ControlsFixture.h"
#include "support/ScopedCulture.h"
#include "support/TestPaths.h"
#include "ui/GumpLayoutFile.h"
#include "ui/UIRenderLists.h"
#include "ui/controls/Button.h"
#include "ui/controls/GumpPic.h"

namespace {

using Entry = Game::UI::Gumps::BuffGump::BuffControlEntry;
using Game::UI::Gumps::BuffGump;

constexpr std::uint16_t IconArt = 0x754C;
constexpr std::uint16_t OtherArt = 0x754D;
// SetUp registers no picture under this number, which is what makes it missing.
constexpr std::uint16_t MissingArt = 0x7777;
// Buff timers are points in time on the same clock, not durations: a buff with five seconds left
// ends at Start + 5000.
constexpr std::uint32_t Start = 100000;

class BuffGumpTest : public ControlsTest::ControlsFixture {
protected:
    void SetUp() override {
        // The base must be set up first, as the pictures below are registered with it. Their sizes
        // enter the expected places: icons growing up start from the height 110 of 30081, icons
        // growing left from the width 120 of 30082.
        ControlsFixture::SetUp();
        Gump(30079, 100, 40);
        Gump(30080, 120, 40);
        Gump(30081, 40, 110);
        Gump(30082, 120, 40);
        Gump(BuffGump::ButtonNormal, 12, 12);
        Gump(BuffGump::ButtonPressed, 12, 12);
        Gump(IconArt, 28, 28);
        Gump(OtherArt, 28, 28);
        world.Services().now = Start;
    }

    // Builds an icon without a window around it, counting on the test's own clock. The time left
    // is timer minus now, so moving now is enough to age it.
    std::shared_ptr<Entry> MakeEntry(std::int64_t timer, std::uint16_t art = IconArt) {
        return std::make_shared<Entry>(BuffIcon(1001, art, timer, u"Bless"), [this] { return now; });
    }
    // The icons of the window's box, in order.
    static std::vector<std::shared_ptr<Entry>> Icons(const BuffGump& window) {
        return window.get_IconBox()->FindControls<Entry>();
    }
    // Writes straight into the player's table, so the player must exist: call EnterWorld first.
    // The window is not told and shows the buff after its next rebuild.
    void Give(BuffIconType type, std::uint16_t art, std::int64_t timer = BuffIcon::NoDuration) {
        world->Player->BuffIcons[type] = BuffIcon(type, art, timer, u"Buff");
    }
    // The windows saved to gumps.xml and read back into the other window manager.
    std::vector<std::shared_ptr<Control>> SaveAndRead(UIManager& into, const char* folder) {
        ProfileManager::CharacterFolder = TestSupport::ScratchDir(folder);
        // Saves what the manager holds, so a window must have been added to ui to appear in the
        // result.
        GumpLayoutFile::SaveGumps(*ui, world.Get());
        GumpKinds kinds;
        kinds.Register(1, {[](World& w) { return std::make_shared<BuffGump>(w); }, false, {}});
        auto windows = GumpLayoutFile::ReadGumps(into, world.Get(), kinds);
        // The folder is a shared setting, so it is emptied again before other code can save into
        // the scratch directory.
        ProfileManager::CharacterFolder.clear();
        return windows;
    }

    // MakeEntry's icons read this through the captured fixture at each call, so a change shows at
    // once. Icons built by a window do not see it; they follow world.Services().now.
    std::uint32_t now = Start;
};

TEST_F(BuffGumpTest, TimeTextsFollowTheLanguageAndDropWholeDays) {
    // From one hour up only the hours show, so 90 minutes give 1; 25 hours give 1 as well, because
    // the day is left out. Below an hour it is minutes and two-digit seconds (75 s is 1:15), below
    // a minute padded seconds. Only the hour unit differs between the languages.
    const std::vector<std::tuple<std::int32_t, std::u16string, std::u16string>> cases = {
        {90 * 60000, u"+1hr", u"+1h"},   {75 * 1000, u"1:15", u"1:15"},           {9 * 1000, u"09s", u"09s"},
        {25 * 3600000, u"+1hr", u"+1h"}, {12 * 60000 + 5000, u"12:05", u"12:05"},
    };
    for (const auto& [left, english, portuguese] : cases) {
        {
            // The inner block ends this culture before the Portuguese one begins, so the two never
            // overlap.
            TestSupport::ScopedCulture culture("en-US");
            EXPECT_EQ(Entry::TimeText(left), english) << left;
        }
        TestSupport::ScopedCulture culture("pt-BR");
        EXPECT_EQ(Entry::TimeText(left), portuguese) << left;
    }
}

TEST_F(BuffGumpTest, ABuffWithoutEndKeepsFullAlphaNoTimeAndItsPlainTooltip) {
    const auto entry = MakeEntry(BuffIcon::NoDuration);
    // Fifty frames of 500 ms cover 25 seconds, far more than the one-second refresh interval, so a
    // pulse or a time text would have had time to appear.
    for (int frame = 0; frame < 50; ++frame) {
        now += 500;
        entry->Update();
    }
    EXPECT_EQ(entry->get_Alpha(), 255);
    EXPECT_EQ(entry->get_TimeText(), u"");
    EXPECT_EQ(entry->get_TooltipText(), u"Bless\nID: 1001");
    EXPECT_EQ(std::get<std::u16string>(entry->Tooltip), u"Bless\nID: 1001");
}

TEST_F(BuffGumpTest, TheTooltipCarriesTheTimeLeftAndRefreshesAtMostOnceASecond) {
    TestSupport::ScopedCulture culture("en-US");
    const auto entry = MakeEntry(Start + 90 * 60000);
    // One millisecond less than 90 minutes is 5399999 ms. Fractions are cut off, which gives 1, 29
    // and 59 instead of a round 1:30:00.
    now += 1;
    entry->Update();
    EXPECT_EQ(entry->get_TimeText(), u"+1hr");
    EXPECT_EQ(entry->get_TooltipText(),
              Format::Composite(ResGumps::get_TimeLeft(), u"Bless\nID: 1001", 1, 29, 59));
    EXPECT_TRUE(entry->get_TooltipText().ends_with(u"01:29:59"));

    // Within the second nothing changes, even at a new minute.
    const std::u16string before = entry->get_TooltipText();
    // The last refresh was at Start + 1, so at Start + 1000 only 999 ms have passed.
    now += 999;
    entry->Update();
    EXPECT_EQ(entry->get_TooltipText(), before);
    // Now 1001 ms have passed since the refresh. 5398998 ms are left, so the tooltip moves on to
    // 01:29:58.
    now += 2;
    entry->Update();
    EXPECT_NE(entry->get_TooltipText(), before);
}

TEST_F(BuffGumpTest, ABuffThatRunsOutKeepsItsLastTextAndAsksItsWindowToRebuild) {
    world.EnterWorld();
    Give(1001, IconArt, Start + 1500);
    const auto window = std::make_shared<BuffGump>(world.Get(), 10, 10);
    // The first Update builds the icon box; before it there would be no icon to fetch.
    window->Update();
    const auto entry = Icons(*window).at(0);
    // The window's icons count on the world's clock.
    world.Services().now = Start + 1;
    // 1499 ms are left, cut down to one whole second.
    entry->Update();
    EXPECT_EQ(entry->get_TimeText(), u"01s");
    EXPECT_FALSE(window->ContentsStale);
    world.Services().now = Start + 1600;
    // The buff ended 100 ms ago. The icon does not remove itself: it keeps its text and marks the
    // window's contents as stale, and the window then rebuilds from the player's table.
    entry->Update();
    EXPECT_EQ(entry->get_TimeText(), u"01s");
    EXPECT_TRUE(window->ContentsStale);
    // The rebuild drops it once the packet took it out of the table.
    world->Player->BuffIcons.clear();
    window->Update();
    EXPECT_TRUE(Icons(*window).empty());
}

TEST_F(BuffGumpTest, ThePulseSpeedsUpInTheLastTenSecondsAndStaysBetween60And255) {
    // 9.4 s left: one step a frame.
    const auto slow = MakeEntry(Start + 9400);
    now = Start;
    slow->Update();
    EXPECT_EQ(slow->get_Alpha(), 254);
    // 0.4 s left: sixteen a frame, turning at 60 and at 255.
    const auto fast = MakeEntry(Start + 400);
    int lowest = 255;
    // Starts at 0 so that 255 really has to be reached: the first frame already goes down to 255 -
    // 16 = 239, and the top comes only after the way back up.
    int highest = 0;
    // The clock stands still, so the step stays 16. Crossing the 195 between 60 and 255 takes 13
    // frames, so 40 frames hold a full way down and up. Thirteen steps down would end at 47 and
    // thirteen up from 60 at 268, so both ends have to be cut off to give exactly 60 and 255.
    for (int frame = 0; frame < 40; ++frame) {
        fast->Update();
        lowest = std::min<int>(lowest, fast->get_Alpha());
        highest = std::max<int>(highest, fast->get_Alpha());
    }
    EXPECT_EQ(lowest, 60);
    EXPECT_EQ(highest, 255);
    // Ten seconds or more left: no pulse.
    const auto calm = MakeEntry(Start + 10000);
    // Exactly 10000 ms are left, and the limit itself is still outside the pulse.
    calm->Update();
    EXPECT_EQ(calm->get_Alpha(), 255);
}

TEST_F(BuffGumpTest, AnIconWithoutArtIsDisposedAtOnceAndNeverDraws) {
    const auto entry = MakeEntry(BuffIcon::NoDuration, MissingArt);
    // No Update has run yet, so the icon was already disposed while it was being constructed.
    EXPECT_TRUE(entry->get_IsDisposed());
    EXPECT_TRUE(DrawControl(*entry, 0, 0).empty());
}

TEST_F(BuffGumpTest, TheIconDrawsAtItsAlphaAndTheTimeTextOnlyWithBuffBarTime) {
    const auto entry = MakeEntry(Start + 5000);
    // Five seconds are within the pulse, so this one Update sets the time text and also lowers the
    // alpha. The drawing check below thus compares against a value other than full alpha.
    entry->Update();
    ASSERT_EQ(entry->get_TimeText(), u"05s");
    // The icon has its time text by now; the profile setting alone keeps it from being drawn.
    ProfileManager::Current->BuffBarTime = false;
    const std::vector<ControlTest::Drawn> icon = DrawControl(*entry, 20, 30);
    ASSERT_EQ(icon.size(), 1u);
    EXPECT_EQ(icon[0].column, ColumnOf(IconArt));
    // Alpha runs from 0 to 255 in the icon but is handed to the renderer as a fraction of 1.
    EXPECT_FLOAT_EQ(icon[0].hue.z, float(entry->get_Alpha()) / 255.0f);
    EXPECT_LT(entry->get_Alpha(), 255);

    ProfileManager::Current->BuffBarTime = true;
    float depth = 1;
    GumpFixtures::CountingLists counted;
    entry->AddToRenderLists(counted, 20, 30, depth);
    EXPECT_EQ(counted.added, 2) << "the art and the time text";
}

TEST_F(BuffGumpTest, TheDirectionButtonCyclesTheFourArtsAndComesBack) {
    world.EnterWorld();
    const auto window = std::make_shared<BuffGump>(world.Get(), 50, 50);
    window->Update();
    // Each click moves to the next art, with 30079 following 30082, and the direction is the art's
    // distance from 30079: 30081 gives 2, 30082 gives 3. The button's place changes with the art.
    const std::vector<std::tuple<std::uint16_t, std::uint8_t, Platform::Point>> steps = {
        {30081, 2, {34, 78}}, {30082, 3, {76, 36}}, {30079, 0, {0, 0}}, {30080, 1, {-2, 36}}};
    for (const auto& [graphic, direction, button] : steps) {
        window->OnButtonClick(0);
        // The click asks for a rebuild and Update carries it out, so the button's new place is
        // read after this.
        window->Update();
        EXPECT_EQ(window->Graphic, graphic);
        EXPECT_EQ(window->Direction, direction);
        EXPECT_EQ((Platform::Point{window->get_DirectionButton()->X, window->get_DirectionButton()->Y}),
                  button)
            << graphic;
    }
    // A button number the window does not handle must not ask for a rebuild.
    window->OnButtonClick(7);
    EXPECT_FALSE(window->ContentsStale);
}

TEST_F(BuffGumpTest, IconsFollowTheBuffTableInEachDirection) {
    world.EnterWorld();
    // The higher type is given first, yet 1001 is expected as the first icon: the order follows
    // the type, not the arrival.
    Give(1010, OtherArt);
    Give(1001, IconArt);
    const auto window = std::make_shared<BuffGump>(world.Get(), 200, 200);
    window->Update();
    // Icons are 31 apart, their 28 pixels plus a gap of 3. Direction 1 grows right (26, 57),
    // direction 0 down (26, 57) and direction 3 left, starting at 120 - 48 = 72 and going on to
    // 41.
    const std::vector<std::tuple<std::uint8_t, std::uint16_t, Platform::Point, Platform::Point>> layouts = {
        {1, 30080, {26, 5}, {57, 5}},
        {0, 30079, {25, 26}, {25, 57}},
        {3, 30082, {72, 5}, {41, 5}},
    };
    for (const auto& [direction, graphic, first, second] : layouts) {
        window->Direction = direction;
        window->Graphic = graphic;
        // Called directly, so the art and direction set by hand take effect without a click or a
        // stale mark.
        window->UpdateContents();
        const auto icons = Icons(*window);
        ASSERT_EQ(icons.size(), 2u);
        EXPECT_EQ(icons[0]->get_Icon().Type, 1001);
        EXPECT_EQ((Platform::Point{icons[0]->X, icons[0]->Y}), first) << int(direction);
        EXPECT_EQ((Platform::Point{icons[1]->X, icons[1]->Y}), second) << int(direction);
        // Even growing left, the second icon is still at 41. No icon goes below zero, so the
        // window does not have to move.
        EXPECT_EQ(window->LayoutOffset, (Platform::Point{0, 0}));
        // The box ends at the right edge of its rightmost icon: 57 + 28 = 85 growing right, 72 +
        // 28 = 100 growing left, and 25 + 28 = 53 when the icons share a column.
        EXPECT_EQ(window->get_IconBox()->Width, second.x > first.x ? second.x + 28 : first.x + 28);
    }
}

TEST_F(BuffGumpTest, GrowingUpwardsMovesTheWindowButSavesWhereThePlayerPutIt) {
    world.EnterWorld();
    for (BuffIconType type = 1001; type < 1006; ++type)
        Give(type, IconArt);
    auto window = std::make_shared<BuffGump>(world.Get(), 300, 400);
    window->Update();
    window->Graphic = 30081;
    window->Direction = 2;
    window->UpdateContents();
    // The fifth icon lies at 110 - 4 * 31 - 48 = -62 above the background's top.
    EXPECT_EQ(window->LayoutOffset, (Platform::Point{0, -62}));
    EXPECT_EQ(window->Y, 338);
    // The window went up by 62 and the background down by 62 inside it, so on screen the
    // background stays at 338 + 62 = 400. The topmost icon moves from -62 to 0.
    EXPECT_EQ(window->get_Background()->Y, 62);
    EXPECT_EQ(Icons(*window).back()->Y, 0);
    // A rebuild starts again from the player's place.
    window->UpdateContents();
    // The old offset is taken back before the new one is applied; otherwise a second rebuild would
    // end at 338 - 62 = 276.
    EXPECT_EQ(window->Y, 338);

    // Through gumps.xml the window comes back where the player put it, pushed up again by its icons.
    ui->Add(window);
    UIManager fresh;
    const auto windows = SaveAndRead(fresh, "BuffGump-Layout");
    ASSERT_EQ(windows.size(), 1u);
    const auto restored = std::dynamic_pointer_cast<BuffGump>(windows[0]);
    ASSERT_NE(restored, nullptr);
    // The file holds the place without the offset, 338 + 62 = 400. No icons are laid out yet, so
    // nothing has pushed the window.
    EXPECT_EQ((Platform::Point{restored->X, restored->Y}), (Platform::Point{300, 400}));
    // The first Update lays out the five icons and applies the -62 again.
    restored->Update();
    EXPECT_EQ(restored->Direction, 2);
    EXPECT_EQ((Platform::Point{restored->X, restored->Y}), (Platform::Point{300, 338}));
}

TEST_F(BuffGumpTest, ItsOwnPlaceIsKeptThroughABuffAddedWhileShownAwayAResizeBackAndGumpsXml) {
    world.EnterWorld();
    Give(1001, IconArt);
    client = {0, 0, 1920, 1080};
    // Growing left: the fourth icon lies at 120 - 3 * 31 - 48 = -21 left of the background.
    auto window = std::make_shared<BuffGump>(world.Get(), 1500, 800);
    window->Graphic = 30082;
    window->Direction = 3;
    ui->Add(window);
    ui->Update();
    // With one icon at 120 - 48 = 72 there is no offset, and the large client area has room for
    // the place.
    ASSERT_EQ((Platform::Point{window->X, window->Y}), (Platform::Point{1500, 800}));

    client = {0, 0, 1024, 768};
    ui->Update();
    const std::int32_t height = window->Height;
    // The smaller client area pushes the shown window inside, to x = 1024 - 120 = 904, while its
    // own place is remembered separately. The height is read from the window because it is not
    // fixed by this test.
    EXPECT_EQ((Platform::Point{window->X, window->Y}), (Platform::Point{1024 - 120, 768 - height}));
    for (BuffIconType type = 1002; type < 1005; ++type)
        Give(type, IconArt);
    // Filling the table does not notify the window, so the rebuild is requested by hand.
    window->ContentsStale = true;
    ui->Update();
    ASSERT_EQ(window->LayoutOffset, (Platform::Point{-21, 0}));
    EXPECT_EQ((Platform::Point{window->X, window->Y}), (Platform::Point{1024 - 120 - 21, 768 - height}))
        << "the icons push the shown window left";
    // The offset is added to both places: the shown x goes from 904 to 883 and the own x from 1500
    // to 1479. If only the shown one moved, the window would return to the wrong place after the
    // resize.
    EXPECT_EQ(window->get_OwnPlace(), (Platform::Point{1479, 800})) << "and its own place by as much";

    UIManager fresh;
    const auto windows = SaveAndRead(fresh, "BuffGump-OwnPlace");
    ASSERT_EQ(windows.size(), 1u);
    // Saving starts from the own place and takes the offset out, 1479 + 21 = 1500. The pushed-in
    // place at 883 does not reach the file.
    EXPECT_EQ((Platform::Point{windows[0]->X, windows[0]->Y}), (Platform::Point{1500, 800}))
        << "gumps.xml holds where the player put it";

    client = {0, 0, 1920, 1080};
    // With room again the window returns to its own place, which includes the offset of the icons
    // added in the meantime.
    ui->Update();
    EXPECT_EQ((Platform::Point{window->X, window->Y}), (Platform::Point{1479, 800})) << "back at its place";
}

TEST_F(BuffGumpTest, RestoreReadsArtAndDirectionAndBuildsAtTheFilesPlace) {
    world.EnterWorld();
    Give(1001, IconArt);
    pugi::xml_document document;
    pugi::xml_node element = document.append_child("gump");
    element.append_attribute("graphic") = 30082;
    element.append_attribute("direction") = 3;
    const auto window = std::make_shared<BuffGump>(world.Get());
    window->Restore(element);
    // Restore takes the art and direction from the element; the place is set here, before the
    // first Update builds the contents. A single icon at 72 needs no offset, so the place stays as
    // it is.
    window->X = 40;
    window->Y = 60;
    window->Update();
    EXPECT_EQ(window->Graphic, 30082);
    EXPECT_EQ(window->Direction, 3);
    ASSERT_EQ(Icons(*window).size(), 1u);
    EXPECT_EQ((Platform::Point{window->X, window->Y}), (Platform::Point{40, 60}));

    // The art is valid in each case, so it is the direction that makes Restore throw. 70000 is a
    // number, but it is too large even for 16 bits.
    for (const char* bad : {"", "right", "70000"}) {
        pugi::xml_document broken;
        pugi::xml_node gump = broken.append_child("gump");
        gump.append_attribute("graphic") = 30080;
        gump.append_attribute("direction") = bad;
        const auto restored = std::make_shared<BuffGump>(world.Get());
        EXPECT_ANY_THROW(restored->Restore(gump)) << bad;
        // A failed Restore throws and also disposes the window, so a half-read one is not left in
        // use.
        EXPECT_TRUE(restored->get_IsDisposed());
    }
}

} // namespace
