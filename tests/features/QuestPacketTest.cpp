// The quest messages: the localized text form and its resolution, the window and marks bodies with
// their warnings, the marks set, the marks' drawing over heads, the time and category texts, the
// saved place and the marks shown on the map.
#include "features/quests/VesmarQuestPacket.h"

#include <gtest/gtest.h>

#include "base/clilocs/ClilocLoader.h"
#include "base/data/EOFileManager.h"
#include "base/text/Vesmar.h"
#include "config/Profile.h"
#include "features/quests/VesmarQuest.h"
#include "features/quests/VesmarQuestMarks.h"
#include "features/quests/VesmarTutorialPacket.h"
#include "game/Mobile.h"
#include "render/Camera.h"
#include "support/GameDataWriter.h"
#include "support/LogCapture.h"
#include "support/QuestBodies.h"
#include "support/TestPaths.h"
#include "support/TestWorld.h"
#include "support/TextDataWriter.h"
#include "ui/controls/VesmarFixture.h"

namespace {

using Bodies = TestSupport::QuestBodies;
using Window = VesmarQuestPacket::Window;

// Both warnings name the same packet and differ only in the body they speak of. The tests
// therefore check that the right one is logged and that the other is not.
constexpr const char* WindowWarning = "Vesmar: a quest window packet (0xBF 0x5251) the client can't read";
constexpr const char* MarksWarning = "Vesmar: a quest marks packet (0xBF 0x5251) the client can't read";

// A quest with every part filled in. Each text is a number and a value, and with number 0 the
// value is taken as it stands.
Bodies::Quest Sample() {
    Bodies::Quest q;
    q.number = 7;
    // Sets both flags that Met and Auto read.
    q.flags = 3;
    q.category = {0, u"Caça"};
    q.name = {0, u"Lobos"};
    q.story = {0, u"Os lobos voltaram."};
    q.turnIn = {0, u"Bram"};
    q.seconds = 300;
    // The second objective holds the special cases: a kind above the known range and 65535, the
    // counter value for "not counted".
    q.objectives = {{1, 2, 5, {0, u"Mate lobos"}, {0, u"na floresta"}}, {200, 65535, 5, {0, u"Colete"}, {}}};
    q.rewards = {{0x0EED, 0, 150, {0, u"ouro"}}};
    q.marks = {{1000, 2000, 1}};
    return q;
}

// Records how often the window handler ran and what it got last, so a test can tell a rejected
// body from one that was delivered.
struct Seen {
    int windows = 0;
    std::optional<Window> last;
};

// Sends one body through the real entry point with an empty resolver. Marks bodies go into the
// given marks and window bodies to the handler, which updates seen.
void Feed(World& world, VesmarQuestMarks& marks, Seen& seen, const Bodies::Bytes& body) {
    VesmarQuestPacket::OnPacket(world, body, marks, {}, [&seen](::World&, const Window& window) {
        ++seen.windows;
        seen.last = window;
    });
}

TEST(VesmarQuestPacket, AWindowBodyReadsEveryFieldInOrderWithKindsAndCountersAsSent) {
    Bodies::Window w;
    w.serial = 0x10;
    w.id = 0x20;
    w.mode = 2;
    w.npc = {0, u"Bram"};
    w.says = {0, u"Olá"};
    w.tracked = 7;
    w.quests = {Sample()};
    Bodies::Bytes body = Bodies::WindowBody(w);
    body.push_back(0xEE); // bytes after the last quest are ignored
    const std::optional<Window> window = VesmarQuestPacket::Parse(body);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->Serial, 0x10u);
    EXPECT_EQ(window->Id, 0x20u);
    EXPECT_EQ(window->Mode, 2);
    EXPECT_EQ(window->Npc, u"Bram");
    EXPECT_EQ(window->Says, u"Olá");
    EXPECT_EQ(window->Tracked, 7u);
    ASSERT_EQ(window->Quests.size(), 1u);
    const VesmarQuestPacket::Quest& q = window->Quests[0];
    EXPECT_EQ(q.Number, 7u);
    EXPECT_TRUE(q.Met() && q.Auto() && q.Timed());
    EXPECT_EQ(q.Story, u"Os lobos voltaram.");
    EXPECT_EQ(q.TurnIn, u"Bram");
    ASSERT_EQ(q.Objectives.size(), 2u);
    // Compared as a whole, so a field read out of order or from the wrong place fails here.
    EXPECT_EQ(q.Objectives[0], (VesmarQuestPacket::Objective{1, 2, 5, u"Mate lobos", u"na floresta"}));
    EXPECT_FALSE(q.Objectives[0].Complete());
    EXPECT_EQ(q.Objectives[1].Kind, 0) << "a kind above 11 is no kind";
    EXPECT_FALSE(q.Objectives[1].Counted());
    EXPECT_FALSE(q.Objectives[1].Complete()) << "no counter is never complete";
    EXPECT_EQ(q.Rewards, (std::vector<VesmarQuestPacket::Reward>{{0x0EED, 0, 150, u"ouro"}}));
    EXPECT_EQ(q.Marks, (std::vector<VesmarTutorial::MapMark>{{1000, 2000, 1}}));
    EXPECT_NE(window->ToString().find("Lobos"), std::string::npos);

    Bodies::Quest endless = Sample();
    // The largest value stands for no limit, so Timed must be false although the number is not
    // zero.
    endless.seconds = 0xFFFFFFFF;
    endless.flags = 0;
    w.quests = {endless};
    const auto untimed = VesmarQuestPacket::Parse(Bodies::WindowBody(w));
    ASSERT_TRUE(untimed);
    // One check over an "or" demands that all three are false, the reverse of the first quest.
    EXPECT_FALSE(untimed->Quests[0].Timed() || untimed->Quests[0].Met() || untimed->Quests[0].Auto());
}

TEST(VesmarQuestPacket, UnreadableWindowsAndMarksChangeNothingAndWarnOnce) {
    TestSupport::TestWorld world;
    VesmarQuestMarks marks;
    Seen seen;
    Bodies::Window w;
    w.quests = {Sample()};
    // The readable body that most cases below spoil in a single place, so each failure has one
    // cause.
    const Bodies::Bytes good = Bodies::WindowBody(w);
    const auto withMode = [&](std::uint8_t mode) {
        Bodies::Window m = w;
        m.mode = mode;
        return Bodies::WindowBody(m);
    };
    // Byte 0 tells the kinds of body apart. An unknown kind is reported with the window warning.
    Bodies::Bytes kind3 = good;
    kind3[0] = 3;
    Bodies::Window tooLong = w;
    // One unit above the limit. The same text with 512 units is accepted further down, which fixes
    // the bound from both sides.
    tooLong.npc.value = std::u16string(513, u'a');
    const struct {
        const char* name;
        Bodies::Bytes body;
    } windows[] = {
        {"mode 0", withMode(0)},
        {"mode 7", withMode(7)},
        {"kind 3", kind3},
        {"empty", {}},
        {"a text of 513 units", Bodies::WindowBody(tooLong)},
        {"cut in a quest", Bodies::Bytes(good.begin(), good.end() - 1)},
    };
    // Each case gets its own log capture, so a warning from one can't satisfy the next. The window
    // count is shared and must stay 0 throughout.
    for (const auto& c : windows) {
        TestSupport::LogCapture log;
        Feed(world.Get(), marks, seen, c.body);
        EXPECT_EQ(seen.windows, 0) << c.name;
        EXPECT_TRUE(log.Contains(WindowWarning)) << c.name;
        EXPECT_FALSE(log.Contains(MarksWarning)) << c.name;
    }
    tooLong.npc.value = std::u16string(512, u'a');
    Feed(world.Get(), marks, seen, Bodies::WindowBody(tooLong));
    ASSERT_EQ(seen.windows, 1) << "512 units are read";
    EXPECT_EQ(seen.last->Npc.size(), 512u);

    // Gives the marks a known content, so the failed packet below has something it could wrongly
    // replace.
    marks.Replace({{5, 1}});
    TestSupport::LogCapture log;
    Bodies::Bytes shortMarks = Bodies::MarksBody({{1, 1}, {2, 2}});
    // The body now claims more entries than the two that follow.
    shortMarks[1] = 3;
    Feed(world.Get(), marks, seen, shortMarks);
    EXPECT_TRUE(log.Contains(MarksWarning));
    EXPECT_FALSE(log.Contains(WindowWarning));
    // The two entries that could be read are not applied either: a marks body counts as a whole or
    // not at all.
    EXPECT_EQ(*marks.get_Snapshot(), (std::vector<VesmarQuestMarks::Entry>{{5, 1}})) << "the marks stay";
}

TEST(VesmarQuestPacket, MarksSkipUnknownKindsAndTheLaterEntryOfASerialWins) {
    TestSupport::TestWorld world;
    VesmarQuestMarks marks;
    Seen seen;
    // Kinds 0 and 4 lie outside the known 1 to 3, so serials 2 and 3 drop out. Serial 1 comes
    // twice and keeps the later kind 2, which leaves two entries.
    Feed(world.Get(), marks, seen, Bodies::MarksBody({{1, 1}, {2, 0}, {3, 4}, {4, 3}, {1, 2}}));
    EXPECT_EQ(*marks.get_Snapshot(), (std::vector<VesmarQuestMarks::Entry>{{1, 2}, {4, 3}}));
    // Holds on to the published list across the next packet. Readers may do the same, because a
    // replacement publishes a new list instead of changing the old one.
    const VesmarQuestMarks::Snapshot before = marks.get_Snapshot();
    Feed(world.Get(), marks, seen, Bodies::MarksBody({}));
    EXPECT_TRUE(marks.get_Snapshot()->empty()) << "no entries clears all";
    EXPECT_EQ(before->size(), 2u) << "a published snapshot never changes";
    // Marks bodies never reach the window handler.
    EXPECT_EQ(seen.windows, 0);
}

TEST(VesmarTutorialPacket, ResolutionAsksTheTableWithItsArgumentsElseTakesTheValue) {
    const auto dir = TestSupport::ScratchDir("quest-clilocs");
    TestSupport::GameDataWriter::WriteFile(
        dir / "Cliloc.enu", TestSupport::TextDataWriter::ClilocFile({{1060000, "slay ~1_count~ wolves"}}));
    EOFileManager files(0x07003200, dir, EOFilesOverrideMap(""));
    files.get_Clilocs()->Load("ENU");
    const ClilocLoader* table = files.get_Clilocs();
    // The value serves as the argument: "5" takes the place of "~1_count~". Without a number or
    // without a table, the value itself is the text, as the next two checks show.
    EXPECT_EQ(VesmarTutorialPacket::Resolve(u"5", 1060000, table), u"slay 5 wolves") << "not capitalised";
    EXPECT_EQ(VesmarTutorialPacket::Resolve(u"plain", 0, table), u"plain");
    EXPECT_EQ(VesmarTutorialPacket::Resolve(u"plain", 1060000, nullptr), u"plain");
    EXPECT_NE(VesmarTutorialPacket::Resolve(u"", 1, table).find(u"missing 1"), std::u16string::npos)
        << "a missing number keeps the table's own text";

    // The same resolution through a whole window body: the number and the argument travel in the
    // NPC's name and come out as text.
    Bodies::Window w;
    w.npc = {1060000, u"3"};
    const auto window = VesmarQuestPacket::Parse(Bodies::WindowBody(w),
                                                 VesmarTutorialPacket::ResolverOf([table] { return table; }));
    ASSERT_TRUE(window);
    EXPECT_EQ(window->Npc, u"slay 3 wolves");
}

TEST(VesmarQuest, TimeTextsRoundMinutesUpAndCountDownInClockForm) {
    // Below a minute the seconds are shown. From there on minutes are rounded up before hours are
    // split off: 3541 s is a little over 59 minutes, becomes 60 and reads "1 h", and 3661 s
    // becomes 62 minutes, "1 h 02 min".
    const std::pair<std::uint32_t, const char16_t*> allowed[] = {
        {0, u"0 s"},        {59, u"59 s"},      {60, u"1 min"},         {61, u"2 min"},
        {3540, u"59 min"},  {3541, u"1 h"},     {3600, u"1 h"},         {3661, u"1 h 02 min"},
        {3900, u"1 h 05 min"}, {7200, u"2 h"},
    };
    for (const auto& [seconds, text] : allowed)
        EXPECT_EQ(VesmarQuest::Allowed(seconds), text) << seconds;
    // The countdown is exact and not rounded: 249 = 4 * 60 + 9. From 3600 on an hour part without
    // a leading zero appears, so 3723 = 3600 + 2 * 60 + 3 reads "1:02:03".
    const std::pair<std::uint32_t, const char16_t*> left[] = {
        {0, u"00:00"}, {249, u"04:09"}, {3599, u"59:59"}, {3600, u"1:00:00"}, {3723, u"1:02:03"}, {36000, u"10:00:00"},
    };
    for (const auto& [seconds, text] : left)
        EXPECT_EQ(VesmarQuest::Left(seconds), text) << seconds;
}

TEST(VesmarQuest, TheCategoryLineDropsTheWordItselfAndKeepsOtherCases) {
    EXPECT_EQ(VesmarQuest::Kicker(u""), u"Quest");
    EXPECT_EQ(VesmarQuest::Kicker(u"  "), u"Quest");
    // The blanks are trimmed before comparing, and the Portuguese word is dropped even while the
    // interface is English. Otherwise the line would say the same thing twice.
    EXPECT_EQ(VesmarQuest::Kicker(u" Missão "), u"Quest");
    EXPECT_EQ(VesmarQuest::Kicker(u"quest"), u"Quest · quest") << "ordinal: case counts";
    EXPECT_EQ(VesmarQuest::Kicker(u" Hunt "), u"Quest · Hunt");
    // The interface culture is set for the whole process and not for one object, so it must not
    // stay on Portuguese beyond the next check.
    Vesmar::SetInterfaceCulture("pt-BR");
    EXPECT_EQ(VesmarQuest::Kicker(u"Caça"), u"Missão · Caça");
    Vesmar::SetInterfaceCulture("");
}

TEST(VesmarQuest, TheSavedPlaceNeedsAProfileAndNoNegativeCoordinate) {
    Profile profile;
    bool withProfile = false;
    // The callback is asked on each access, so flipping withProfile later is enough to make the
    // profile appear.
    VesmarQuest quest([&]() -> Profile* { return withProfile ? &profile : nullptr; });
    // Without a profile the place is dropped and not kept for later: once the profile exists,
    // there is still none.
    quest.set_LastPosition(Point2{5, 6});
    EXPECT_FALSE(quest.get_LastPosition()) << "no profile";
    withProfile = true;
    EXPECT_FALSE(quest.get_LastPosition()) << "the default is none";
    quest.set_LastPosition(Point2{5, 6});
    EXPECT_EQ(quest.get_LastPosition(), (Point2{5, 6}));
    // One negative coordinate is enough to make the place count as none, even with a valid Y of
    // 40.
    profile.VesmarQuestPosition = {-1, 40};
    EXPECT_FALSE(quest.get_LastPosition());
    // Clearing writes -1 for both coordinates, the form that is read back as no place.
    quest.set_LastPosition(std::nullopt);
    EXPECT_EQ(profile.VesmarQuestPosition, (Point2{-1, -1}));
}

TEST(VesmarQuest, ShowOnMapKeepsTheMarksAndNoMarksKeepTheLastOnes) {
    TestSupport::TestWorld world;
    // Built without a profile callback, since showing marks does not need one.
    VesmarQuest quest;
    quest.ShowOnMap(world.Get(), {{10, 20, 0}, {30, 40, 1}}, nullptr);
    EXPECT_EQ(quest.ShownMarks, (std::vector<VesmarTutorial::MapMark>{{10, 20, 0}, {30, 40, 1}}));
    // An empty list is ignored and does not clear, so the two marks from the first call remain.
    quest.ShowOnMap(world.Get(), {}, nullptr);
    EXPECT_EQ(quest.ShownMarks.size(), 2u);
}

TEST(VesmarQuestMarks, CellsFollowTheZoomAndTheBobRoundsHalvesToEven) {
    EXPECT_EQ(VesmarQuestMarks::CellFor(0.5f), 2);
    // The bounds belong to the larger cell: 0.75 already gives 3 and 1.5 gives 4, while 1.49 still
    // gives 3.
    EXPECT_EQ(VesmarQuestMarks::CellFor(0.75f), 3);
    EXPECT_EQ(VesmarQuestMarks::CellFor(1.49f), 3);
    EXPECT_EQ(VesmarQuestMarks::CellFor(1.5f), 4);
    EXPECT_EQ(VesmarQuestMarks::Bob(0, 3), 0);
    // A quarter swing (312.5 ms) is the full height.
    EXPECT_EQ(VesmarQuestMarks::Bob(312, 3), 3);
    // Three quarters of the 1250 ms swing is 937.5 ms, the full height on the other side.
    EXPECT_EQ(VesmarQuestMarks::Bob(937, 3), -3);
    EXPECT_EQ(VesmarQuestMarks::Bob(1250, 4), 0) << "a whole swing";
}

// Draws marks over mobiles placed directly at screen positions, with a settable clock for the
// bobbing. The recorded rectangles are then compared with the head point.
class QuestMarksDrawing : public ControlTest::VesmarFixture {
protected:
    void SetUp() override {
        VesmarFixture::SetUp();
        world.EnterWorld();
        camera.Bounds = {0, 0, 800, 600};
    }
    // Gives the mobile a body graphic and a fixed screen position. It returns a reference so that
    // a test can change one more property, such as a flag.
    Mobile& At(std::uint32_t serial, std::int32_t sx, std::int32_t sy) {
        Mobile& mobile = world->GetOrCreateMobile(serial);
        mobile.Graphic = 400;
        mobile.ScreenPosition = {sx, sy};
        return mobile;
    }
    // The head point the marks stand on.
    Platform::Point Head(Mobile& mobile) {
        // Asks the shared head calculation instead of repeating it, so the expected rectangles are
        // relative to wherever the head turns out to be.
        Platform::Point point;
        std::int32_t lift = 0;
        EXPECT_TRUE(VesmarSpeakerIcon::HeadSpot(mobile, View(), point, lift));
        return point;
    }
    VesmarSpeakerIcon::View View() { return {&camera, &profile}; }

    TestSupport::TestWorld world;
    Camera camera{0.5f, 2.0f, 0.1f};
    Profile profile;
    std::int64_t now = 0;
    // The clock starts at 0, where the bob is 0 too, so the first drawing shows the mark at rest.
    VesmarQuestMarks marks{[this] { return now; }};
};

TEST_F(QuestMarksDrawing, AMarkIsOutlinedInOrderThenFilledAboveTheHeadAndBobs) {
    // Zoom 1 lies between 0.75 and 1.5, so a cell is 3 pixels.
    camera.set_Zoom(1.0f);
    Mobile& giver = At(0x300, 400, 300);
    marks.Replace({{0x300, 2}});
    const Platform::Point head = Head(giver);
    ASSERT_EQ(marks.DrawOverheads(*batcher_, world.Get(), View(), 0), 1);
    // Read returns only what was drawn since the last call, which is why index 16 means the fill
    // again in the second drawing below.
    const auto drawn = Read();
    // 8 outline copies and the mark, each of the exclamation's 2 rectangles, in cells of 3.
    ASSERT_EQ(drawn.size(), 18u);
    // The exclamation mark is 30 high, an 18 bar, a gap of 6 and a dot of 6, and it ends 24 above
    // the head: 30 + 24 = 54. Its bar spans x + 6 to x + 12, so x = head.x - 9 puts the middle
    // over the head.
    const int x = head.x - 9, y = head.y - 54;
    const std::pair<int, int> offsets[] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
    // Copy k fills the places 2k and 2k + 1, and the first of the two is checked. For k = 0 the
    // bar lies one cell up and to the left, at x + 3, y - 3.
    for (std::size_t k = 0; k < 8; ++k) {
        EXPECT_EQ(drawn[2 * k].colour, VesmarQuestMarks::Outline);
        EXPECT_EQ(ControlTest::Rect(drawn[2 * k]),
                  (std::array<int, 4>{x + 6 + 3 * offsets[k].first, y + 3 * offsets[k].second, 6, 18}))
            << k;
    }
    // The fill comes after the 8 * 2 outline rectangles, at index 16. Drawn earlier, it would be
    // covered by the outline copies.
    EXPECT_EQ(drawn[16].colour, VesmarQuestMarks::Yellow);
    EXPECT_EQ(ControlTest::Rect(drawn[16]), (std::array<int, 4>{x + 6, y, 6, 18}));
    EXPECT_EQ(ControlTest::Rect(drawn[17]), (std::array<int, 4>{x + 6, y + 24, 6, 6}));

    // A quarter swing gives the full bob of one cell, and a positive bob moves the mark down the
    // screen.
    now = 312;
    marks.DrawOverheads(*batcher_, world.Get(), View(), 0);
    EXPECT_EQ(Read()[16].y, y + 3) << "bobbing by up to a cell";
}

TEST_F(QuestMarksDrawing, OnlyKnownShownMobilesWhollyInsideTheViewportGetMarks) {
    camera.set_Zoom(1.0f);
    At(0x301, 400, 300);
    // Stands at the same spot as the visible mobile, so only its state can keep the mark away. The
    // hidden one below does the same.
    At(0x302, 400, 300).IsDestroyed = true;
    Mobile& high = At(0x303, 400, 0);
    At(0x304, 400, 300).Flags = 0x80; // hidden
    // Five marks, one for a serial with no mobile. Just 0x301 passes every condition, and it alone
    // has kind 1, the grey question mark.
    marks.Replace({{0x301, 1}, {0x302, 3}, {0x303, 3}, {0x304, 3}, {0x999, 3}});
    // Makes sure that the case tests what it should: with a lower head the mark would fit and be
    // drawn.
    ASSERT_LT(Head(high).y - 54, 0) << "the mark would cross the top edge";
    EXPECT_EQ(marks.DrawOverheads(*batcher_, world.Get(), View(), 0), 1);
    const auto drawn = Read();
    ASSERT_EQ(drawn.size(), 54u) << "the grey question mark's 6 rectangles, 9 times";
    EXPECT_EQ(drawn.back().colour, VesmarQuestMarks::Grey);

    // The mark was kept while its mobile was unknown, so it appears without another marks packet.
    At(0x999, 420, 300);
    EXPECT_EQ(marks.DrawOverheads(*batcher_, world.Get(), View(), 0), 2) << "a mobile seen later gets its mark";
    Read();
}

} // namespace
