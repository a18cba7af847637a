// The boss sub-command, the bars and casts it keeps, and the overlay: caps, change counting,
// pruning, frozen casts, the countdown in both languages, frame widths, the top bar, the bar limit
// and the cast boxes over heads.
#include "features/boss/VesmarBossGump.h"
#include "features/boss/VesmarBossPacket.h"
#include "features/boss/VesmarBossState.h"

#include <gtest/gtest.h>

#include "base/text/Vesmar.h"
#include "game/Mobile.h"
#include "support/LogCapture.h"
#include "support/PacketBuilder.h"
#include "support/TestWorld.h"
#include "ui/UIManager.h"
#include "ui/controls/Label.h"
#include "FeatureWindowsFixture.h"
#include "ui/controls/VesmarPalette.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Game::UI::Controls::Label;
using Game::UI::Controls::VesmarPalette;
using Boss = VesmarBossPacket;
using TestSupport::PacketBuilder;

// The number given to Fixed picks the record: 1 is a bar, 2 a bar gone, 3 a channel and 4 a
// channel's end. Marks and name each follow their own count, and the counts are written as they
// are, so a test can go past the caps that Parse enforces.
Bytes BarBody(std::uint32_t serial, std::uint8_t percent, std::uint8_t phase, const Bytes& marks,
              std::u16string_view name) {
    PacketBuilder body = PacketBuilder::Fixed(1);
    body.U32(serial).U8(percent).U8(phase).U8(std::uint8_t(marks.size())).Raw(marks);
    return body.U16(std::uint16_t(name.size())).Utf16(name, int(name.size())).Build();
}

// Total and elapsed are in tenths of a second: 30 and 10 mean a cast of 3.0 s that has already run
// for 1.0 s.
Bytes ChannelBody(std::uint32_t caster, std::uint16_t total, std::uint16_t elapsed, std::u16string_view name) {
    return PacketBuilder::Fixed(3)
        .U32(caster)
        .U16(total)
        .U16(elapsed)
        .U16(std::uint16_t(name.size()))
        .Utf16(name, int(name.size()))
        .Build();
}

// Phase and marks keep their defaults, so two calls with the same arguments make equal bars. The
// tests for unchanged content rely on that.
Boss::Bar Bar(std::uint32_t serial, std::uint8_t percent = 50, std::u16string name = u"Drake") {
    Boss::Bar bar;
    bar.Serial = serial;
    bar.Percent = percent;
    bar.Name = std::move(name);
    return bar;
}

Boss::Channel Channel(std::uint32_t caster, std::uint16_t total, std::uint16_t elapsed, std::u16string name = u"Fire") {
    return Boss::Channel{caster, total, elapsed, std::move(name)};
}

TEST(VesmarBossPacket, ReadsTheFourRecordsWithTheirCapsAndRefusesBrokenBodies) {
    const auto bar = Boss::Parse(BarBody(7, 150, 2, {10, 120}, u"Drake"));
    ASSERT_TRUE(bar);
    EXPECT_EQ(std::get<Boss::Bar>(*bar), (Boss::Bar{7, 100, 2, {10, 100}, u"Drake"})) << "percent and marks stop at 100";
    EXPECT_EQ(std::get<Boss::Bar>(*bar).ToString(), "Bar { Serial = 7, Percent = 100, Phase = 2, Marks = [10, 100], Name = Drake }");
    EXPECT_EQ(std::get<Boss::BarGone>(*Boss::Parse(PacketBuilder::Fixed(2).U32(9).Build())).Serial, 9u);
    EXPECT_EQ(std::get<Boss::Channel>(*Boss::Parse(ChannelBody(5, 30, 10, u"Fire"))), Channel(5, 30, 10));
    EXPECT_EQ(std::get<Boss::ChannelEnd>(*Boss::Parse(PacketBuilder::Fixed(4).U32(5).U8(1).U8(99).Build())),
              (Boss::ChannelEnd{5, 1})) << "bytes after the last field are ignored";

    const std::u16string tooLong(257, u'x');
    // In order: no record byte, a kind outside 1 to 4, one mark over the cap, one name unit over
    // the cap, a bar gone with two of its four serial bytes, and a channel's end without its
    // outcome.
    const Bytes unreadable[] = {
        {},
        {9},
        BarBody(7, 50, 1, Bytes(17, 5), u"Drake"),
        BarBody(7, 50, 1, {}, tooLong),
        PacketBuilder::Fixed(2).U16(1).Build(),
        PacketBuilder::Fixed(4).U32(5).Build(),
    };
    TestSupport::TestWorld world;
    TestSupport::LogCapture log;
    VesmarBossState state;
    int opened = 0;
    for (const Bytes& body : unreadable) {
        EXPECT_FALSE(Boss::Parse(body));
        // A body that can't be read must stop before both the state and the callback, so a broken
        // packet neither changes a bar nor opens the overlay.
        Boss::OnPacket(world.Get(), state, body, 0, [&](World&) { ++opened; });
    }
    EXPECT_TRUE(Boss::Parse(BarBody(7, 50, 1, Bytes(16, 5), std::u16string(256, u'x')))) << "16 marks, 256 units";
    // One warning for each body although each went through Parse directly as well, so the logging
    // belongs to OnPacket and Parse stays silent.
    EXPECT_EQ(log.Texts("Warning"), std::vector<std::string>(std::size(unreadable),
                                                             "Vesmar: a boss packet (0xBF 0x5242) the client can't read"));
    EXPECT_TRUE(state.get_IsEmpty());
    EXPECT_EQ(opened, 0);
    Boss::OnPacket(world.Get(), state, BarBody(7, 50, 1, {}, u"Drake"), 0, [&](World&) { ++opened; });
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(state.BarOf(7));
}

TEST(VesmarBossState, TheVersionMovesOnlyOnRealChangesAndStaleBarsGo) {
    VesmarBossState state;
    state.SetBar(Bar(1), 1000);
    // Later checks compare with this value, because the rule is how far the version moves and not
    // the number it starts from.
    const std::int32_t first = state.Version;
    state.SetBar(Bar(1), 5000);
    EXPECT_EQ(state.Version, first) << "the same content 4 s later keeps the version";
    Boss::Bar marked = Bar(1);
    marked.Marks = {30};
    state.SetBar(marked, 5000);
    EXPECT_EQ(state.Version, first + 1) << "a new mark is a change";
    // Age counts from the packet at 5000, not from the first one at 1000. 10000 - 5000 = 5000 is
    // still within the limit and 10001 - 5000 = 5001 is past it.
    state.Prune(10000);
    EXPECT_TRUE(state.BarOf(1)) << "5000 ms after the last packet it stays";
    state.Prune(10001);
    EXPECT_FALSE(state.BarOf(1));
    // Pruning a bar counts as a change just as a new mark does: one step for the mark and one for
    // the removal.
    EXPECT_EQ(state.Version, first + 2);
    state.RemoveBar(1);
    EXPECT_EQ(state.Version, first + 2) << "removing nothing is no change";
    state.SetBar(Bar(2), 0);
    state.Clear();
    EXPECT_TRUE(state.get_IsEmpty());
    const std::int32_t cleared = state.Version;
    state.Clear();
    EXPECT_EQ(state.Version, cleared) << "clearing nothing shown is no change";
}

TEST(VesmarBossState, CastsCountDownFreezeWhenInterruptedAndEndAtOnceOtherwise) {
    VesmarBossState state;
    // Received at 1000 with 1.0 s of 3.0 s already run, so it ends at 3000: 2.0 s are left at 1000
    // and 1.0 s at 2000.
    state.SetChannel(Channel(5, 30, 10), 1000);
    const VesmarBossState::Cast& cast = *state.CastOf(5);
    EXPECT_FLOAT_EQ(VesmarBossState::SecondsLeft(cast, 1000), 2.0f);
    EXPECT_FLOAT_EQ(VesmarBossState::SecondsLeft(cast, 2000), 1.0f);
    EXPECT_EQ(VesmarBossGump::Seconds(cast, 1000), u"2.0 s");
    Vesmar::SetInterfaceCulture("pt-BR");
    EXPECT_EQ(VesmarBossGump::Seconds(cast, 1000), u"2,0 s");
    // The decimal separator follows the culture, so the "0.0 s" expected further down would read
    // "0,0 s" without this reset.
    Vesmar::SetInterfaceCulture("");

    const std::int32_t before = state.Version;
    // Outcome 1 marks the cast as interrupted and fixes its progress: 1.0 s before the packet plus
    // 1.0 s up to 2000 is 2.0 of 3.0 s. Asking again at 9000 must give the same two thirds.
    state.EndChannel(5, 1, 2000);
    EXPECT_TRUE(state.CastOf(5)->Ended);
    EXPECT_FLOAT_EQ(VesmarBossState::Progress(*state.CastOf(5), 9000), 2.0f / 3) << "frozen where it ended";
    EXPECT_EQ(state.Version, before + 1);
    // An ended cast goes as soon as 1200 ms have passed, at 2000 + 1200 = 3200 exactly. The 5000
    // ms limit for bars and running casts works the other way at its edge: exactly 5000 still
    // stays.
    state.Prune(3199);
    EXPECT_TRUE(state.CastOf(5));
    state.Prune(3200);
    EXPECT_FALSE(state.CastOf(5)) << "shown 1.2 s as interrupted";

    state.SetChannel(Channel(6, 30, 0), 0);
    state.EndChannel(6, 0, 100);
    EXPECT_FALSE(state.CastOf(6)) << "outcome 0 ends it at once";
    const std::int32_t unchanged = state.Version;
    state.EndChannel(42, 1, 100);
    EXPECT_EQ(state.Version, unchanged) << "no cast, no change";

    // A total of 0 would mean dividing by zero, so Progress has to treat it as a case of its own,
    // and the seconds left stay at 0.
    state.SetChannel(Channel(7, 0, 0), 0);
    EXPECT_FLOAT_EQ(VesmarBossState::Progress(*state.CastOf(7), 0), 1.0f) << "total 0 is a full bar";
    EXPECT_EQ(VesmarBossGump::Seconds(*state.CastOf(7), 0), u"0.0 s");

    state.SetChannel(Channel(8, 30, 0), 0);
    state.EndChannel(8, 2, 500);
    state.SetChannel(Channel(8, 30, 0), 600);
    EXPECT_FALSE(state.CastOf(8)->Ended) << "a new channel replaces the ended cast";
    // The last packet came at 600, so 5600 is the final moment it stays. Its 3.0 s ran out at
    // 3600, which shows that reaching the end of the count does not remove a cast; the lack of
    // packets does.
    state.Prune(5600);
    EXPECT_TRUE(state.CastOf(8));
    state.Prune(5601);
    EXPECT_FALSE(state.CastOf(8)) << "a running cast not refreshed for 5 s goes";
}

class BossGumpTest : public FeatureTest::FeatureWindowsFixture {
protected:
    // The lambdas read the fixture's fields at each call, so a test moves the clock, the view or
    // the top bar by assigning the field and then calling Update.
    void SetUp() override {
        FeatureWindowsFixture::SetUp();
        services.State = &state;
        services.Now = [this] { return now; };
        services.GameView = [this] { return view; };
        services.ClientArea = [] { return Client; };
        services.TopBar = [this] { return topBar; };
    }
    // Runs one Update before handing the overlay over, so it has taken in the current state and
    // clock. A test therefore fills the state first, and calls Update itself after each later
    // change.
    std::shared_ptr<VesmarBossGump> Overlay() {
        VesmarBossGump::Ensure(world.Get(), *windows, services);
        auto overlay = windows->GetGump<VesmarBossGump>();
        overlay->Update();
        return overlay;
    }
    static std::vector<std::shared_ptr<VesmarBossGump::VesmarHealthBar>> Bars(const VesmarBossGump& overlay) {
        return overlay.FindControls<VesmarBossGump::VesmarHealthBar>();
    }

    VesmarBossState state;
    VesmarBossGump::Services services;
    std::uint32_t now = 1000;
    // Kept away from 0, 0 so that a position which forgets the view's own offset gives a wrong
    // number instead of passing by chance.
    std::optional<Platform::Rectangle> view = Platform::Rectangle{100, 50, 800, 600};
    std::optional<Platform::Rectangle> topBar;
};

TEST_F(BossGumpTest, FramesAreCentredInTheViewUnderTheTopBarAndAtMostFourAreDrawn) {
    for (std::uint32_t serial = 1; serial <= 5; ++serial)
        state.SetBar(Bar(serial), now);
    auto overlay = Overlay();
    EXPECT_EQ((std::array{overlay->X, overlay->Y, overlay->Width, overlay->Height}), (std::array{0, 0, 800, 600}));
    auto bars = Bars(*overlay);
    ASSERT_EQ(bars.size(), 4u) << "a fifth bar waits in the state";
    // The overlay sits at 0, 0, so the view's offset is part of the bar's position: 100 + 160 + 12
    // = 272. The same 12 pixels on the right leave a bar of 456 in the frame of 480.
    EXPECT_EQ(bars[0]->X, 100 + (800 - 480) / 2 + 12);
    EXPECT_EQ(bars[0]->Width, 480 - 24);
    const std::int32_t firstTop = bars[0]->Y;

    topBar = Platform::Rectangle{0, 40, 1024, 30};
    overlay->Update();
    bars = Bars(*overlay);
    // The top bar ends at 40 + 30 = 70, so the frame starts at 76 instead of 50 + 10 = 60 and the
    // bar moves down by 16.
    EXPECT_EQ(bars[0]->Y, firstTop + (70 + 6) - (50 + 10)) << "the first frame starts 6 pixels under the top bar";
    topBar.reset();
    overlay->Update();
    EXPECT_EQ(Bars(*overlay)[0]->Y, firstTop) << "folded: back to view y + 10";

    state.RemoveBar(2);
    overlay->Update();
    EXPECT_EQ(Bars(*overlay).size(), 4u) << "the fifth takes the free place";

    // The frame is the view less 24, held between 160 and 480: 400 gives 376, 150 would give 126
    // and is raised to 160, and 1000 would give 976 and is cut to 480.
    const struct {
        std::int32_t view, frame;
    } widths[] = {{150, 160}, {400, 376}, {1000, 480}};
    for (const auto& w : widths)
        EXPECT_EQ(VesmarBossGump::FrameWidth(w.view), w.frame) << w.view;
}

TEST_F(BossGumpTest, AnEqualRefreshDoesNotRebuildAndTheOverlayLeavesWithTheLastBar) {
    state.SetBar(Bar(1), now);
    auto overlay = Overlay();
    // Held to compare identity later: a rebuild would put another control in its place even if it
    // looked the same.
    const auto bar = Bars(*overlay).at(0);
    now += 4000;
    state.SetBar(Bar(1), now);
    overlay->Update();
    EXPECT_EQ(Bars(*overlay).at(0), bar) << "same content: the same controls";
    // 5001 ms after the last packet. The test doesn't call Prune, so the overlay's own Update has
    // to drop the bar and then, with nothing left to show, dispose of itself.
    now += 5001;
    overlay->Update();
    EXPECT_TRUE(overlay->get_IsDisposed());
}

TEST_F(BossGumpTest, ABossCastShowsItsCountdownAndAnInterruptedOneItsWord) {
    state.SetBar(Bar(1), now);
    // The caster's serial equals the bar's, so the cast is drawn with that bar and gets a seconds
    // label. A caster without a bar gets a box over its head instead.
    state.SetChannel(Channel(1, 30, 10, u"Inferno"), now);
    auto overlay = Overlay();
    ASSERT_EQ(overlay->SecondsLabels.size(), 1u);
    EXPECT_EQ(overlay->SecondsLabels[0].Label->get_Text(), u"2.0 s");
    now += 1000;
    overlay->Update();
    EXPECT_EQ(overlay->SecondsLabels[0].Label->get_Text(), u"1.0 s");
    // The text changes width as it counts, so X has to be set again with each new text to keep the
    // right edge in place.
    EXPECT_EQ(overlay->SecondsLabels[0].Label->X + overlay->SecondsLabels[0].Label->Width,
              overlay->SecondsLabels[0].RightEdge) << "kept right-aligned";
    const std::int32_t version = state.Version;
    // The same content received again moves the time of the cast but not the version. The label
    // therefore has to be worked out from the cast at each Update; waiting for a version change
    // would leave it at 1.0 s.
    state.SetChannel(Channel(1, 30, 10, u"Inferno"), now);
    overlay->Update();
    EXPECT_EQ(state.Version, version);
    EXPECT_EQ(overlay->SecondsLabels[0].Label->get_Text(), u"2.0 s") << "a refresh restarts the count";
    state.EndChannel(1, 1, now);
    overlay->Update();
    EXPECT_TRUE(overlay->SecondsLabels.empty());
    bool interrupted = false;
    for (const auto& label : overlay->FindControls<Label>())
        interrupted |= label->get_Text() == u"Interrupted" && label->get_Hue() == 33;
    EXPECT_TRUE(interrupted);
}

TEST_F(BossGumpTest, ACasterWithoutABarShowsItsBoxOnlyWhileItIsWhollyInTheView) {
    // The world view where the game view lies; without frames a figure stands 60 px over its foot.
    IWorldView::WorldView& shown = world.Services().view;
    shown.X = 100;
    shown.Y = 50;
    shown.Width = 800;
    shown.Height = 600;
    Mobile& caster = world.Get().GetOrCreateMobile(0x55);
    caster.UpdatePose(); // as the frame's pass does
    // Works back from the wanted head point, in client coordinates, to the ScreenPosition that
    // gives it, which is relative to the view's corner. A head at 500, 300 needs 500 - 100 - 22 =
    // 378 and 300 - 50 - 22 + 60 + 18 = 306.
    const auto headAt = [&](std::int32_t x, std::int32_t y) {
        caster.ScreenPosition = {x - 100 - 22, y - 50 - 22 + 60 + 18};
    };
    state.SetChannel(Channel(0x55, 30, 0), now);
    headAt(500, 300);
    auto overlay = Overlay();
    ASSERT_EQ(overlay->Overheads.size(), 1u);
    // The same box is checked through all the steps below: it is hidden and shown again, not
    // replaced.
    const auto box = overlay->Overheads[0].first;
    EXPECT_TRUE(box->IsVisible);
    // The box is centred on the head and its lower edge stays 4 pixels above it.
    EXPECT_EQ(box->X, 500 - box->Width / 2);
    EXPECT_EQ(box->Y, 300 - box->Height - 4);
    // The head itself is still 10 pixels inside the view, but the box reaches half its width to
    // the left, so its edge falls before 100. Being partly visible is not enough.
    headAt(110, 300);
    overlay->Update();
    EXPECT_FALSE(box->IsVisible) << "cut by the view's left edge";
    // Back to a place where the box would show, so the empty view is the one reason left for
    // hiding it. The width is restored before the caster is removed for the same reason.
    headAt(500, 300);
    shown.Width = 0;
    overlay->Update();
    EXPECT_FALSE(box->IsVisible) << "no world shown";
    shown.Width = 800;
    world.Get().RemoveMobile(0x55, true);
    overlay->Update();
    EXPECT_FALSE(box->IsVisible) << "the caster is gone";
}

TEST_F(BossGumpTest, TheHealthBarFillsItsPercentWithAtLeastOnePixelAndDrawsItsMarks) {
    // 102 wide with a border of 1 pixel on each side leaves 100 for the fill, so here one percent
    // is one pixel. Zero percent draws none.
    VesmarBossGump::VesmarHealthBar bar(102, 14, 1, {50});
    EXPECT_EQ(bar.FillWidth(), 1);
    bar.Percent = 0;
    EXPECT_EQ(bar.FillWidth(), 0);
    bar.Percent = 50;
    const auto drawn = Draw(bar, 0, 0);
    const auto fill = OfColour(drawn, VesmarPalette::FromRgb(0xB82F28));
    ASSERT_EQ(fill.size(), 1u);
    EXPECT_EQ(ControlTest::Rect(fill[0]), (std::array{1, 1, 50, 12}));
    const auto marks = OfColour(drawn, VesmarPalette::FromRgb(0xECD08E));
    ASSERT_EQ(marks.size(), 1u);
    // The mark at 50 percent stands at 1 + 50 = 51, right after the half-full fill, and takes the
    // whole height of 14, border included.
    EXPECT_EQ(ControlTest::Rect(marks[0]), (std::array{51, 0, 1, 14}));
}

} // namespace
