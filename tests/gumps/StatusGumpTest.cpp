// The status windows: the layout chosen by client version and profile and the finder that follows the
// profile alone, the lock cycle with its requests and art, the standard layout's health-bar corner and
// drag threshold, the swap with the health bar both ways, the 250 ms refresh, the left press that
// targets the player, and the modern layout measured from its English and Portuguese texts with its
// weight, resistance, gold and meter values.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/text/ResGumps.h"
#include "base/text/Vesmar.h"
#include "config/FrameClock.h"
#include "features/widgets/VesmarMeter.h"
#include "game/TargetFlags.h"
#include "game/TargetingKind.h"
#include "game/managers/TargetManager.h"
#include "gumps/StatusGumpModern.h"
#include "gumps/StatusGumpOld.h"
#include "gumps/controls/ControlsFixture.h"
#include "support/TestFonts.h"
#include "ui/controls/GumpPic.h"
#include "ui/controls/Label.h"
#include "ui/controls/VesmarBarButton.h"
#include "ui/controls/VesmarVitals.h"

namespace {

using Game::UI::Controls::Control;
using Game::UI::Controls::GumpPic;
using Game::UI::Controls::Label;
using Game::UI::Controls::VesmarBarButton;
using Game::UI::Gumps::IStatusParts;
using Game::UI::Gumps::StatusGumpBase;
using Game::UI::Gumps::StatusGumpModern;
using Game::UI::Gumps::StatusGumpOld;

// Real meters and numbers; the health bar and buff calls are recorded.
class RecordingParts : public IStatusParts {
public:
    std::shared_ptr<Control> MakeMeter(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                                       bool text) override {
        return std::make_shared<VesmarMeter>(x, y, w, h, text);
    }
    // The cast is to a reference, so a control that did not come from MakeMeter throws instead of
    // being ignored.
    void SetMeter(Control& meter, std::int32_t value, std::int32_t max, std::uint32_t colour) override {
        dynamic_cast<VesmarMeter&>(meter).Set(value, max, colour);
    }
    std::u16string Number(std::int64_t n) const override { return VesmarVitals::Number(n); }
    // Calls are written down as text with their coordinates, so a test can compare what was
    // called, where and in which order in a single check.
    void OpenPlayerHealthBar(World&, std::int32_t x, std::int32_t y) override {
        calls.push_back("open " + std::to_string(x) + "," + std::to_string(y));
    }
    void ClosePlayerHealthBar(World&) override { calls.push_back("close"); }
    void OpenBuffs(std::int32_t x, std::int32_t y) override {
        calls.push_back("buffs " + std::to_string(x) + "," + std::to_string(y));
    }
    std::vector<std::string> calls;
};

// Gives each test a player with known values and a recording set of parts. Open makes the window
// the profile asks for, and the tests then move the clock, raise mouse events and read labels,
// pictures, recorded calls and sent packets.
class StatusGumpTest : public ControlsTest::ControlsFixture {
protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        PlayerMobile& player = world.EnterWorld();
        player.Name = u"Ardan";
        player.Strength = 60;
        player.Hits = 40;
        player.HitsMax = 60;
        // Entering the world may have sent packets; they are dropped so that tests see only their
        // own.
        world.Sent().Take();
        // The refresh tests count from this time.
        FrameClock::Now = 1000;
    }
    // Language and clock are static, so they are put back here, even when a test stops at a failed
    // assertion.
    void TearDown() override {
        Vesmar::SetInterfaceCulture("");
        FrameClock::Now = 0;
        ControlsFixture::TearDown();
    }
    // AddStatusGump picks the layout from client version and profile, so UseOldStatusGump must be
    // set to match T before the call. If the other layout comes back, the cast gives null and the
    // expectation reports it.
    template <typename T>
    std::shared_ptr<T> Open(int x = 50, int y = 50) {
        auto window = std::dynamic_pointer_cast<T>(StatusGumpBase::AddStatusGump(world.Get(), x, y, parts));
        EXPECT_TRUE(window);
        ui->Add(window);
        ui->Update();
        return window;
    }
    // The stat lock requests (0xBF 0x1A) sent since the last look, as (stat, state).
    std::vector<std::pair<int, int>> LockRequests() {
        std::vector<std::pair<int, int>> found;
        for (const auto& packet : world.Sent().Take())
            if (packet.size() >= 7 && packet[0] == 0xBF && packet[4] == 0x1A)
                found.emplace_back(packet[5], packet[6]);
        return found;
    }
    // A tooltip can hold something other than text; that gives an empty string, as no tooltip
    // does.
    static std::u16string TooltipOf(const Control& control) {
        const auto* text = std::get_if<std::u16string>(&control.Tooltip);
        return text ? *text : std::u16string();
    }
    PlayerMobile& Player() { return *world->Player; }

    // Shared by all windows of a test, so calls add up across them until the test clears the list.
    std::shared_ptr<RecordingParts> parts = std::make_shared<RecordingParts>();
};

TEST_F(StatusGumpTest, TheLayoutFollowsTheClientVersionAndTheProfileWhileTheFinderFollowsTheProfileAlone) {
    struct Case {
        std::uint32_t version;
        bool useOld;
        bool standard;
    };
    // The first two versions are neighbours on either side of the limit. 0x03000879 gets the
    // standard layout though the profile does not ask for it; 0x0300087A gets the modern one
    // unless the profile asks for the old.
    for (const Case c : {Case{0x03000879, false, true}, Case{0x0300087A, false, false},
                         Case{0x0300087A, true, true}, Case{0x07003200, false, false}}) {
        SCOPED_TRACE(c.version);
        // The version has to be set before the window is made, because the layout is chosen at
        // that moment.
        world.Services().version = c.version;
        ProfileManager::Current->UseOldStatusGump = c.useOld;
        const auto window = StatusGumpBase::AddStatusGump(world.Get(), 30, 40, parts);
        EXPECT_EQ(dynamic_cast<StatusGumpOld*>(window.get()) != nullptr, c.standard);
        EXPECT_EQ((Platform::Point{window->X, window->Y}), (Platform::Point{30, 40}));
        EXPECT_EQ(window->get_GumpType(), GumpType::Status);
        ui->Add(window);
        ui->Update();
        // An old client's standard window is not what the finder looks for unless the profile asks.
        EXPECT_EQ(StatusGumpBase::GetStatusGump(*ui) == window, !(c.version == 0x03000879 && !c.useOld));
        // Closed before the next case, or the finder could return the window of this one.
        ui->Clear();
        ui->Update();
    }
}

TEST_F(StatusGumpTest, ALockCyclesRisingFallingLockedSendingEachStateAndChangingItsArtAtOnce) {
    for (const bool modern : {false, true}) {
        SCOPED_TRACE(modern);
        ProfileManager::Current->UseOldStatusGump = !modern;
        // Both layouts start from state 0, rising, so the same art and requests are expected of
        // each.
        Player().DexLock = 0;
        const auto window = modern ? std::static_pointer_cast<StatusGumpBase>(Open<StatusGumpModern>())
                                   : std::static_pointer_cast<StatusGumpBase>(Open<StatusGumpOld>());
        // The pictures are in the order strength, dexterity, intelligence; this is dexterity.
        const auto lock = window->get_LockPictures()[1];
        ASSERT_TRUE(lock);
        EXPECT_EQ(lock->get_Graphic(), 2436);
        std::vector<std::uint16_t> art;
        // Three clicks go once round: 0 to 1, to 2 and back to 0. The art is read right after each
        // release with no update between, so the picture must change at once and not at the next
        // refresh.
        for (int i = 0; i < 3; ++i) {
            lock->InvokeMouseUp({0, 0}, MouseButtonType::Left);
            art.push_back(lock->get_Graphic());
        }
        // Art by state: 2438 for falling (1), 2092 for locked (2), 2436 for rising (0).
        EXPECT_EQ(art, (std::vector<std::uint16_t>{2438, 2092, 2436}));
        EXPECT_EQ(LockRequests(), (std::vector<std::pair<int, int>>{{1, 1}, {1, 2}, {1, 0}}));
        EXPECT_EQ(Player().DexLock, 0);
        if (modern) {
            // Checked for the modern layout alone. After the full cycle the tooltip must be back
            // at the rising state.
            EXPECT_NE(TooltipOf(*lock).find(u"Rising"), std::u16string::npos);
        }
        ui->Clear();
        ui->Update();
    }
}

TEST_F(StatusGumpTest, AStatusChangeOfTheLocksReachesThePicturesThroughTheContentsUpdate) {
    ProfileManager::Current->UseOldStatusGump = true;
    const auto window = Open<StatusGumpOld>();
    Player().StrLock = 1;
    Player().DexLock = 2;
    // A state outside 0 to 2, to see that it gets no picture (0xFFFF) instead of the art of
    // another state.
    Player().IntLock = 7;
    // The clock stands still here, so the pictures must follow the stale flag and not wait for the
    // timed refresh of the values.
    window->ContentsStale = true;
    ui->Update();
    const auto& locks = window->get_LockPictures();
    EXPECT_EQ(locks[0]->get_Graphic(), 2438);
    EXPECT_EQ(locks[1]->get_Graphic(), 2092);
    EXPECT_EQ(locks[2]->get_Graphic(), 0xFFFF);
    // The new states were set on the player, not clicked; sending them back would make a request
    // out of a plain update.
    EXPECT_TRUE(LockRequests().empty());
}

TEST_F(StatusGumpTest, AClickInTheStandardCornerOpensTheHealthBarWhereTheWindowIsButADragDoesNot) {
    ProfileManager::Current->UseOldStatusGump = true;
    ProfileManager::Current->StatusGumpBarMutuallyExclusive = false;
    const auto window = Open<StatusGumpOld>(50, 60);
    // Keeps the size below from being worked out again from the contents; the points in the cases
    // are chosen for 260 by 120.
    window->WantsUpdateSize = false;
    window->Width = 260;
    window->Height = 120;
    parts->calls.clear();
    struct Case {
        Platform::Point at;
        int drag;
        bool opens;
    };
    for (const Case c :
         {Case{{244, 112}, 0, true}, Case{{276, 136}, 4, true}, Case{{250, 120}, 5, false},
          Case{{243, 120}, 0, false}, Case{{250, 111}, 0, false}, Case{{277, 120}, 0, false}}) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y << " drag " << c.drag);
        // With the button marked as pressed, the drag is the distance from the click position to
        // the mouse position, set here to exactly c.drag pixels.
        Mouse::Current().LButtonPressed = true;
        Mouse::Current().LClickPosition = {0, 0};
        Mouse::Current().Position = {c.drag, 0};
        window->OnMouseUp(c.at.x, c.at.y, MouseButtonType::Left);
        // Any bar already open is closed first, and the new one appears at the window's own place.
        const std::vector<std::string> expected =
            c.opens ? std::vector<std::string>{"close", "open 50,60"} : std::vector<std::string>{};
        EXPECT_EQ(parts->calls, expected);
        parts->calls.clear();
    }
    // The bar and the window may be open together here, so opening one must leave the other alone.
    EXPECT_FALSE(window->get_IsDisposed());
}

TEST_F(StatusGumpTest, WithTheBarAndWindowExclusiveEachClosesTheOther) {
    ProfileManager::Current->StatusGumpBarMutuallyExclusive = true;
    const auto window = Open<StatusGumpModern>(70, 80);
    EXPECT_EQ(parts->calls, std::vector<std::string>{"close"}) << "opening closes the player's bar";
    const auto bar = window->FindControls<VesmarBarButton>();
    ASSERT_EQ(bar.size(), 2u);
    // The same button is labelled by what it will do: with the exclusive option it replaces the
    // window, so it reads as minimising; without it, as opening the bar.
    EXPECT_EQ(TooltipOf(*bar[1]), ResGumps::get_Minimize());
    parts->calls.clear();
    window->OnButtonClick(1);
    // The first call drops an old bar, the second opens the new one where the window was.
    EXPECT_EQ(parts->calls, (std::vector<std::string>{"close", "open 70,80"}));
    EXPECT_TRUE(window->get_IsDisposed());

    ProfileManager::Current->StatusGumpBarMutuallyExclusive = false;
    // The profile is read when the window opens, so a new window is needed; this time opening it
    // must not touch the bar.
    parts->calls.clear();
    const auto kept = Open<StatusGumpModern>(70, 80);
    EXPECT_TRUE(parts->calls.empty());
    EXPECT_EQ(TooltipOf(*kept->FindControls<VesmarBarButton>()[1]), ResGumps::get_StatusGumpOpenBar());
    kept->OnButtonClick(1);
    // Button 0 opens the buffs. It comes after the bar button on purpose, to show that the window
    // still works.
    kept->OnButtonClick(0);
    EXPECT_EQ(parts->calls, (std::vector<std::string>{"close", "open 70,80", "buffs 100,100"}));
    EXPECT_FALSE(kept->get_IsDisposed());
}

TEST_F(StatusGumpTest, ValuesChangeOnScreenAtMostEvery250Milliseconds) {
    // The option is switched between the two calls to get both layouts side by side; windows
    // already open keep theirs.
    ProfileManager::Current->UseOldStatusGump = true;
    const auto old = Open<StatusGumpOld>();
    ProfileManager::Current->UseOldStatusGump = false;
    const auto modern = Open<StatusGumpModern>();
    const auto strength = [&] {
        return std::pair{old->get_Labels()[1]->get_Text(), modern->get_Cells()[1].Shown};
    };
    // Index 1 is strength in both the labels of the standard layout and the cells of the modern
    // one.
    ASSERT_EQ(strength(), (std::pair<std::u16string, std::u16string>{u"60", u"60"}));
    Player().Strength = 61;
    // The limit is strict: after exactly 250 ms the old value still stands, and one millisecond
    // more brings the new one.
    FrameClock::Now += 250;
    ui->Update();
    EXPECT_EQ(strength(), (std::pair<std::u16string, std::u16string>{u"60", u"60"}));
    FrameClock::Now += 1;
    ui->Update();
    EXPECT_EQ(strength(), (std::pair<std::u16string, std::u16string>{u"61", u"61"}));
}

TEST_F(StatusGumpTest, TheStandardWindowShowsTheSexAsOneLetterInEitherLanguage) {
    ProfileManager::Current->UseOldStatusGump = true;
    struct Case {
        const char* culture;
        bool female;
        std::u16string shown;
    };
    for (const Case& c : {Case{"", false, u"M"}, Case{"", true, u"F"}, Case{"pt-BR", false, u"M"},
                          Case{"pt-BR", true, u"F"}}) {
        SCOPED_TRACE(std::string(c.culture) + (c.female ? " female" : " male"));
        // Must come before Open, since the text is made in the language set at that time.
        Vesmar::SetInterfaceCulture(c.culture);
        Player().IsFemale = c.female;
        const auto window = Open<StatusGumpOld>();
        // Label 10 is the sex. Its place is checked as well, because the single letter has to sit
        // in a fixed spot of the background picture.
        const auto& sex = window->get_Labels()[10];
        ASSERT_TRUE(sex);
        EXPECT_EQ(sex->get_Text(), c.shown);
        EXPECT_EQ(std::pair(sex->X, sex->Y), std::pair(86, 98));
        window->Dispose();
    }
}

TEST_F(StatusGumpTest, ALeftPressWithTheTargetCursorUpTargetsThePlayer) {
    for (const bool modern : {false, true}) {
        SCOPED_TRACE(modern);
        ProfileManager::Current->UseOldStatusGump = !modern;
        const auto window = modern ? std::static_pointer_cast<StatusGumpBase>(Open<StatusGumpModern>())
                                   : std::static_pointer_cast<StatusGumpBase>(Open<StatusGumpOld>());
        // A press only counts as picking a target while the cursor asks for one, so targeting is
        // started afresh for each layout.
        world->TargetManager->SetTargeting(TargetingKind::ServerObject, 9, TargetFlags::Neutral);
        // Any value but zero will do: finding 0 afterwards proves that the press cleared it.
        Mouse::Current().LastLeftButtonClickTime = 1234;
        window->OnMouseDown(5, 5, MouseButtonType::Left);
        EXPECT_FALSE(world->TargetManager->IsTargeting);
        EXPECT_EQ(Mouse::Current().LastLeftButtonClickTime, 0u);
        const std::vector<std::uint8_t> ids = world.Sent().TakeIds();
        // 0x6C is the target packet, the answer to the server's cursor.
        EXPECT_NE(std::find(ids.begin(), ids.end(), 0x6C), ids.end());
        // Opening the modern window may have recorded a "close", so an empty list cannot be
        // demanded; what matters is that the press did not open the health bar.
        EXPECT_TRUE(parts->calls.empty() || parts->calls.back() != "open 50,50");
        ui->Clear();
        ui->Update();
    }
}

// The modern layout sizes itself from its texts, so these tests need fonts that really measure.
// The fonts are a member and so exist before SetUp runs and until after TearDown.
class StatusGumpModernTest : public StatusGumpTest {
protected:
    TestSupport::TestFonts fonts{"status-modern-fonts", true};

    // Finds a cell by its shown text, so a test need not know cell numbers. Without a match it
    // records a failure and returns the first cell, which lets the test go on to its other checks.
    // The reference points into the window, which must stay alive.
    const StatusGumpModern::Cell& CellShowing(const StatusGumpModern& window, const std::u16string& text) {
        for (const auto& cell : window.get_Cells())
            if (cell.Shown == text)
                return cell;
        ADD_FAILURE() << "no cell shows " << Utf::ToUtf8(text);
        return window.get_Cells().front();
    }
    // Looks at the direct children of the window and leaves out those without a tooltip text.
    std::vector<std::u16string> Tooltips(const StatusGumpModern& window) {
        std::vector<std::u16string> found;
        for (const auto& child : window.get_Children())
            if (const std::u16string text = TooltipOf(*child); !text.empty())
                found.push_back(text);
        return found;
    }
};

TEST_F(StatusGumpModernTest, TheWindowIsMeasuredFromTheTextsOfTheInterfaceLanguage) {
    const auto english = Open<StatusGumpModern>();
    Vesmar::SetInterfaceCulture("pt-BR");
    const auto portuguese = Open<StatusGumpModern>();
    EXPECT_GT(portuguese->Width, english->Width) << "\"Estamina\" and \"Velocidade de golpe\" are longer";
    // The widest combat names set the right column: "Lower reagent cost", "Velocidade de golpe".
    const auto expected = [](const std::u16string& attribute, const std::u16string& vital,
                             const std::u16string& combatName) {
        const std::int32_t left =
            std::max(StatusGumpModern::Measure(u"100") + StatusGumpModern::Measure(attribute) + 22,
                     StatusGumpModern::Measure(vital) + 102);
        return left + StatusGumpModern::Measure(u"999-999") + StatusGumpModern::Measure(combatName) + 6 + 32;
    };
    // Each width is worked out under the language its window was built in, so that both are
    // measured alike.
    Vesmar::SetInterfaceCulture("");
    EXPECT_EQ(english->Width, expected(u"Intelligence", u"Stamina", u"Lower reagent cost"));
    Vesmar::SetInterfaceCulture("pt-BR");
    EXPECT_EQ(portuguese->Width, expected(u"Intelig\u00EAncia", u"Estamina", u"Velocidade de golpe"));
    EXPECT_GT(StatusGumpModern::Measure(u"Ab"), 0);
    EXPECT_EQ(StatusGumpModern::Measure(u""), 0);
    // Every label is inside the window.
    for (const auto& window : {english, portuguese})
        for (const auto& label : window->FindControls<Label>())
            EXPECT_LE(label->X + label->Width, window->Width + 8) << Utf::ToUtf8(label->get_Text());
}

TEST_F(StatusGumpModernTest, WeightResistancesGoldAndMetersShowTheirRules) {
    // One over the limit, the smallest weight that must change colour.
    Player().Weight = 201;
    Player().WeightMax = 200;
    Player().FireResistance = 45;
    // Fire has a cap and cold has none, so the first must read "45/70" and the second just "12".
    Player().MaxFireResistance = 70;
    Player().ColdResistance = 12;
    // Larger than a signed 32-bit number can hold; the window shows the highest such number,
    // 2,147,483,647, and not a negative one.
    Player().Gold = 3000000000u;
    Player().Mana = 5;
    Player().ManaMax = 20;
    Player().PoisonedFlag = true;
    const auto window = Open<StatusGumpModern>();
    EXPECT_EQ(CellShowing(*window, u"201/200").Label->get_Hue(), StatusGumpModern::OverweightHue);
    EXPECT_EQ(CellShowing(*window, u"45/70").Label->get_Hue(), StatusGumpModern::ValueHue);
    EXPECT_EQ(CellShowing(*window, u"12").Label->get_Hue(), StatusGumpModern::ValueHue);
    EXPECT_EQ(CellShowing(*window, u"2,147,483,647").Label->get_Hue(), StatusGumpModern::ValueHue);
    const std::vector<std::u16string> tips = Tooltips(*window);
    // True when a tooltip begins with the given name and the closing line about the cap is there
    // exactly as asked. With false it thus needs a tooltip that lacks the line, not merely a
    // missing tooltip.
    const auto has = [&](std::u16string_view start, bool capLine) {
        return std::any_of(tips.begin(), tips.end(), [&](const std::u16string& tip) {
            return tip.starts_with(start) && tip.ends_with(u"The value and its cap.") == capLine;
        });
    };
    EXPECT_TRUE(has(u"Fire resistance", true));
    EXPECT_TRUE(has(u"Cold resistance", false));
    const auto& meters = window->get_Meters();
    // Kept as a reference and read again after the refresh below, which works because the window
    // updates its meters in place.
    const auto& hits = dynamic_cast<const VesmarMeter&>(*meters[0]);
    EXPECT_EQ(hits.get_Text(), u"40/60");
    EXPECT_EQ(hits.Colour, StatusGumpModern::PoisonedColour);
    EXPECT_EQ(dynamic_cast<const VesmarMeter&>(*meters[1]).get_Text(), u"5/20");
    EXPECT_EQ(dynamic_cast<const VesmarMeter&>(*meters[1]).Colour, StatusGumpModern::ManaColour);

    Player().WeightMax = 0;
    Player().PoisonedFlag = false;
    Player().Gold = 1234567;
    // The language changes while the window is open; the next refresh must already group the
    // digits with points.
    Vesmar::SetInterfaceCulture("pt-BR");
    // One more than the 250 ms that have to pass before values change on screen.
    FrameClock::Now += 251;
    ui->Update();
    EXPECT_EQ(CellShowing(*window, u"201/0").Label->get_Hue(), StatusGumpModern::ValueHue)
        << "no limit, never over it";
    // The result is not needed: the call itself fails the test when no cell shows the amount.
    CellShowing(*window, u"1.234.567");
    EXPECT_EQ(hits.Colour, StatusGumpModern::HitsColour);
}

TEST_F(StatusGumpModernTest, TheDrawnWindowShowsFiveResistanceSwatchesAcrossItsWidthInBothLanguages) {
    for (const char* culture : {"", "pt-BR"}) {
        SCOPED_TRACE(culture);
        Vesmar::SetInterfaceCulture(culture);
        // Opened at 0, 0 and drawn there, so the x of a quad is also its place within the window.
        const auto window = Open<StatusGumpModern>(0, 0);
        // Whole-number division drops the remainder before the change to float. A width of 336
        // gives (336 - 16) / 5 = 64, so swatches 52 wide at 14, 78, 142, 206 and 270.
        const float column = float((window->Width - 16) / 5);
        std::vector<float> lefts;
        // The swatches are picked out by height, width and opacity together, since the window
        // draws many other quads. Exact comparison is fine, as the sizes are whole numbers.
        for (const auto& quad : DrawControl(*window, 0, 0))
            if (quad.h == 2 && quad.w == column - 12 && quad.hue.z == 0.9f)
                lefts.push_back(quad.x);
        // Asserted before the loop, so that a wrong count is reported as such and not as shifted
        // positions.
        ASSERT_EQ(lefts.size(), 5u);
        for (std::size_t i = 0; i < lefts.size(); ++i)
            EXPECT_EQ(lefts[i], column * float(i) + 14);
        ui->Clear();
        ui->Update();
    }
}

TEST_F(StatusGumpModernTest, ResistTextShowsTheCapOnlyWhenThereIsOne) {
    // A cap of 0 means there is none. Zero and negative resistances are still written out, not
    // hidden.
    EXPECT_EQ(StatusGumpModern::ResistText(0, 0), u"0");
    EXPECT_EQ(StatusGumpModern::ResistText(-5, 0), u"-5");
    EXPECT_EQ(StatusGumpModern::ResistText(45, 70), u"45/70");
}

} // namespace
