// The quest window in the window manager: the dialog, chooser and journal layouts with their parts,
// heights and reply codes (captured on the connection), the abandon question, the countdown, the
// locally handled "Show on map", and the saved, clamped place.
#include "features/quests/VesmarQuestGump.h"

#include <gtest/gtest.h>

#include <functional>

#include "base/text/Vesmar.h"
#include "config/Profile.h"
#include "features/quests/VesmarQuest.h"
#include "features/quests/VesmarQuestBar.h"
#include "features/quests/VesmarQuestConfirmGump.h"
#include "features/quests/VesmarQuestGlyph.h"
#include "features/quests/VesmarQuestRow.h"
#include "features/widgets/VesmarShopArt.h"
#include "support/ControlTree.h"
#include "support/TestWorld.h"
#include "ui/UIManager.h"
#include "ui/controls/Label.h"
#include "ui/controls/ScrollArea.h"
#include "ui/controls/VesmarButton.h"
#include "ui/controls/VesmarFixture.h"

namespace {

using Game::UI::Controls::Control;
using Game::UI::Controls::Label;
using Game::UI::Controls::ScrollArea;
using Game::UI::Controls::VesmarButton;
using Q = VesmarQuestPacket;
using Bytes = std::vector<std::uint8_t>;

template <typename T>
std::vector<std::shared_ptr<T>> All(const Control& control) {
    return TestSupport::AllControls<T>(control);
}

// Fills in only the number and the name. The other fields keep their defaults, so a test sets just
// the parts it is about.
Q::Quest Quest(std::uint32_t number, std::u16string name) {
    Q::Quest q;
    q.Number = number;
    q.Name = std::move(name);
    return q;
}

// The 0xB1 reply of a window with no switches and no texts.
Bytes Reply(std::uint32_t serial, std::uint32_t id, std::uint32_t code) {
    // One command byte, two length bytes (high byte first) and five 32-bit values make 3 + 5 * 4 =
    // 23 = 0x17 bytes. The last two values are the zero counts of switches and texts.
    Bytes out{0xB1, 0x00, 0x17};
    for (const std::uint32_t v : {serial, id, code, 0u, 0u})
        for (int shift = 24; shift >= 0; shift -= 8)
            out.push_back(std::uint8_t(v >> shift));
    // The values go out high byte first, so a code of 14 ends in the bytes 00 00 00 0E.
    return out;
}

// Wires a window manager, a test world, a profile and a settable clock into the services that the
// quest window is given. The tests then act on the window and compare the packets captured from
// the world's connection.
class QuestGumpTest : public ControlTest::VesmarFixture {
protected:
    void SetUp() override {
        VesmarFixture::SetUp();
        UIManager::Host host;
        // The bounds are asked for through a callback, so a test can resize the client by
        // assigning clientWidth after the manager was built.
        host.ClientBounds = [this] { return Platform::Rectangle{0, 0, clientWidth, clientHeight}; };
        windows = std::make_shared<UIManager>(std::move(host));
        world.EnterWorld();
        services.Quest = &quest;
        // The window reads its time from the member, so a test moves the clock by changing now and
        // then calls Update.
        services.Now = [this] { return now; };
        services.Manager = windows;
    }
    void TearDown() override {
        // The windows go while the world, the services and the base fixture still exist.
        windows->Clear();
        windows->Update();
        Vesmar::SetInterfaceCulture("");
        VesmarFixture::TearDown();
    }

    // While a quest window is open, another call updates that one in place. A test that needs a
    // new window must close the old one first.
    std::shared_ptr<VesmarQuestGump> Show(const Q::Window& window) {
        return VesmarQuestGump::Show(world.Get(), window, services);
    }
    // The serial and the id differ, so a reply that swaps them does not match the expected bytes.
    static Q::Window Of(std::uint8_t mode, std::vector<Q::Quest> quests) {
        Q::Window w;
        w.Serial = 0x44;
        w.Id = 0x99;
        w.Mode = mode;
        w.Quests = std::move(quests);
        return w;
    }
    static std::vector<std::u16string> Texts(const Control& control) {
        std::vector<std::u16string> texts;
        for (const auto& label : All<Label>(control))
            texts.push_back(label->get_Text());
        return texts;
    }
    // Matches the whole text exactly and gives null when no label has it, so the result can stand
    // directly in an EXPECT_TRUE.
    static std::shared_ptr<Label> LabelOf(const Control& control, const std::u16string& text) {
        for (const auto& label : All<Label>(control))
            if (label->get_Text() == text)
                return label;
        return nullptr;
    }
    // The codes of the window's buttons, left to right.
    static std::vector<std::int32_t> Codes(const Control& control) {
        // The controls come in tree order, so they are sorted by X to give the order seen on
        // screen. Y is not looked at, which suits buttons standing in one row.
        auto buttons = All<VesmarButton>(control);
        std::sort(buttons.begin(), buttons.end(), [](const auto& a, const auto& b) { return a->X < b->X; });
        std::vector<std::int32_t> codes;
        for (const auto& b : buttons)
            codes.push_back(b->ButtonId);
        return codes;
    }
    // Gives null when no question is open, so the tests check the result before they use it where
    // that is in doubt.
    std::shared_ptr<VesmarQuestConfirmGump> Confirmation() const { return windows->GetGump<VesmarQuestConfirmGump>(); }

    TestSupport::TestWorld world;
    std::shared_ptr<UIManager> windows;
    Profile profile;
    // Declared after the profile that its callback points to. Members are destroyed in reverse
    // order, so the profile outlives it.
    VesmarQuest quest{[this] { return &profile; }};
    VesmarQuestGump::Services services;
    // In milliseconds: the countdown test adds 3000 in all to use up a limit of 3 seconds.
    std::int64_t now = 5000;
    int clientWidth = 1024, clientHeight = 768;
};

TEST_F(QuestGumpTest, TheDialogsButtonsAndPartsFollowTheMode) {
    Q::Quest q = Quest(3, u"Wolves");
    q.Story = u"They came back.";
    q.Seconds = 300;
    q.TurnIn = u"Bram";
    q.Objectives = {{1, 2, 5, u"Slay wolves", u""}};
    q.Rewards = {{0, 0, 1, u"Gold"}};
    // The same quest passes through every mode, so the differences come from the mode alone. Its
    // 300 seconds read "5 min" as an offer's limit and "05:00" once the quest is under way.
    const struct {
        std::uint8_t mode;
        std::vector<std::int32_t> codes;
        std::vector<const char16_t*> shown, hidden;
    } cases[] = {
        {1, {2, 4}, {u"Quest offered", u"They came back.", u"Time limit: 5 min", u"Offered by Bram", u"Gold"},
         {u"2/5", u"Time left: 05:00", u"Deliver to: Bram"}},
        {2, {1, 9}, {u"Quest under way", u"2/5", u"Time left: 05:00", u"Deliver to: Bram", u"Gold"},
         {u"Time limit: 5 min"}},
        {3, {1, 5}, {u"Quest done", u"2/5", u"Gold"}, {u"They came back.", u"Time left: 05:00", u"Deliver to: Bram"}},
        {4, {1, 0}, {u"Bram", u"Wolves"}, {u"Gold", u"They came back."}},
    };
    // The window is never closed between the cases, so the hidden texts also prove that the parts
    // of the previous mode are gone: "Time limit: 5 min" is shown in mode 1 and must have left in
    // mode 2.
    for (const auto& c : cases) {
        Q::Window w = Of(c.mode, {q});
        w.Npc = u"Bram";
        const auto gump = Show(w);
        ASSERT_TRUE(gump);
        EXPECT_EQ(gump->Width, 560) << int(c.mode);
        EXPECT_EQ(Codes(*gump), c.codes) << int(c.mode);
        const auto texts = Texts(*gump);
        for (const char16_t* text : c.shown)
            EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << int(c.mode);
        for (const char16_t* text : c.hidden)
            EXPECT_EQ(std::find(texts.begin(), texts.end(), text), texts.end()) << int(c.mode);
        const auto buttons = All<VesmarButton>(*gump);
        // The height is checked against the button row, because the content above it differs by
        // mode: the row counts for 24 and the margin below it for 18.
        EXPECT_EQ(gump->Height, buttons.front()->Y + 24 + 18);
        // The rightmost button must end at 560 - 18 = 542, whatever the number and widths of the
        // buttons.
        const auto right = std::max_element(buttons.begin(), buttons.end(),
                                            [](const auto& a, const auto& b) { return a->X < b->X; });
        EXPECT_EQ((*right)->X + (*right)->Width, 560 - 18);
    }
    EXPECT_EQ(windows->get_Gumps().size(), 1u) << "one window, updated in place";
}

TEST_F(QuestGumpTest, RepliesCarryTheWindowsSerialAndIdAndLowCodesClose) {
    const auto gump = Show(Of(1, {Quest(1, u"A")}));
    // The accept code is 4, as the expected reply shows, and answering also closes the window.
    gump->OnButtonClick(VesmarQuestGump::AcceptCode);
    // Take hands over what was sent and empties the capture, so each later check sees only the
    // replies since the one before.
    EXPECT_EQ(world.Sent().Take(), (std::vector<Bytes>{Reply(0x44, 0x99, 4)}));
    EXPECT_TRUE(gump->get_IsDisposed());

    // A zero serial suppresses the packet but must not stop the window from closing.
    Q::Window silent = Of(1, {Quest(1, u"A")});
    silent.Serial = 0;
    const auto quiet = Show(silent);
    quiet->OnButtonClick(VesmarQuestGump::DeclineCode);
    EXPECT_TRUE(world.Sent().Take().empty()) << "serial 0 sends nothing";
    EXPECT_TRUE(quiet->get_IsDisposed()) << "but still closes";

    // Key 27 is Escape. It and the right click below count as an answer: both send code 0 rather
    // than closing silently.
    const auto escaped = Show(Of(4, {}));
    escaped->OnKeyDown(27, 0);
    EXPECT_EQ(world.Sent().Take(), (std::vector<Bytes>{Reply(0x44, 0x99, 0)}));
    EXPECT_TRUE(escaped->get_IsDisposed());
    const auto right = Show(Of(4, {}));
    right->CloseWithRightClick();
    EXPECT_EQ(world.Sent().Take(), (std::vector<Bytes>{Reply(0x44, 0x99, 0)}));
    EXPECT_TRUE(right->get_IsDisposed());
}

TEST_F(QuestGumpTest, AbandoningAQuestUnderWayAsksFirst) {
    const auto gump = Show(Of(2, {Quest(1, u"A")}));
    // The abandon code is held back here: nothing is sent until the question is answered with yes.
    gump->OnButtonClick(VesmarQuestGump::AbandonCode);
    EXPECT_TRUE(world.Sent().Take().empty());
    auto confirm = Confirmation();
    ASSERT_TRUE(confirm);
    EXPECT_EQ(confirm->Width, 360);
    EXPECT_TRUE(LabelOf(*confirm, u"Abandon this quest? Your progress will be lost."));
    // No drops the request and leaves the quest window open, so the player can ask again, as the
    // next step does.
    confirm->OnButtonClick(VesmarQuestConfirmGump::NoId);
    EXPECT_TRUE(world.Sent().Take().empty());
    EXPECT_FALSE(gump->get_IsDisposed());

    gump->OnButtonClick(VesmarQuestGump::AbandonCode);
    confirm = Confirmation();
    ASSERT_TRUE(confirm);
    // The message has the same content as the one on show. Its arrival alone closes the question,
    // so a yes can't answer for a state the server has replaced.
    gump->Apply(Of(2, {Quest(1, u"A")}));
    EXPECT_TRUE(confirm->get_IsDisposed()) << "a new message closes the question";

    // Only this third request is confirmed. It sends code 9 and closes the dialog, whereas the
    // journal stays open after the same answer.
    gump->OnButtonClick(VesmarQuestGump::AbandonCode);
    Confirmation()->OnButtonClick(VesmarQuestConfirmGump::YesId);
    EXPECT_EQ(world.Sent().Take(), (std::vector<Bytes>{Reply(0x44, 0x99, 9)}));
    EXPECT_TRUE(gump->get_IsDisposed());
}

TEST_F(QuestGumpTest, ATimedQuestCountsDownToTimeIsUp) {
    Q::Quest q = Quest(1, u"Run");
    q.Seconds = 3;
    const auto gump = Show(Of(2, {q}));
    ASSERT_TRUE(LabelOf(*gump, u"Time left: 00:03"));
    // 3000 - 1999 = 1001 ms are left and the text says 2 seconds, so a begun second counts as a
    // whole one.
    now += 1999;
    gump->Update();
    EXPECT_TRUE(LabelOf(*gump, u"Time left: 00:02"));
    // Now exactly 3000 ms have passed. The time is up at the limit itself, not only after it.
    now += 1001;
    gump->Update();
    const auto up = LabelOf(*gump, u"Time is up");
    ASSERT_TRUE(up);
    EXPECT_EQ(up->get_Hue(), 33);
    // The clock even goes back here. Apply takes a new starting point from it, so the full 3
    // seconds are shown again.
    now = 0;
    gump->Apply(Of(2, {q}));
    gump->Update();
    EXPECT_TRUE(LabelOf(*gump, u"Time left: 00:03")) << "a new message restarts the countdown";
}

TEST_F(QuestGumpTest, LongTextsScrollInsideTheirCappedBoxes) {
    std::u16string story;
    // 300 lines are far more than any of the boxes can hold, so each height below is the cap and
    // not the text's own height.
    for (int i = 0; i < 300; ++i)
        story += u"line\n";
    Q::Quest q = Quest(1, u"Saga");
    q.Story = story;
    auto gump = Show(Of(1, {q}));
    auto areas = All<ScrollArea>(*gump);
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(areas[0]->Height, 108) << "an offer's story";
    // The same window is updated, so finding exactly one area also shows that the offer's taller
    // box was replaced and not kept beside the new one.
    gump->Apply(Of(2, {q}));
    areas = All<ScrollArea>(*gump);
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(areas[0]->Height, 90);
    Q::Window words = Of(4, {});
    words.Says = story;
    gump->Apply(words);
    areas = All<ScrollArea>(*gump);
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(areas[0]->Height, 90) << "the NPC's words";
}

TEST_F(QuestGumpTest, ObjectivesShowTimesCountsBarsAndChecks) {
    Q::Quest q = Quest(1, u"Hunt");
    // A counter of 65535 means there is none, so "Gather" shows its goal as "5×". "Slay" stands at
    // 7 of 5, which must be cut to "5/5" and a bar fraction of 1.0.
    q.Objectives = {{2, 65535, 5, u"Gather", u""}, {1, 7, 5, u"Slay", u"the woods"}};
    for (const std::uint8_t mode : {1, 2}) {
        const auto gump = Show(Of(mode, {q}));
        EXPECT_TRUE(LabelOf(*gump, u"5×")) << "no counter shows the goal, mode " << int(mode);
    }
    const auto gump = Show(Of(2, {q}));
    EXPECT_TRUE(LabelOf(*gump, u"5/5"));
    const auto bars = All<VesmarQuestBar>(*gump);
    // Only the counted objective gets a bar.
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_TRUE(bars[0]->get_Complete());
    EXPECT_FLOAT_EQ(bars[0]->get_Fraction(), 1.0f);
    const auto glyphs = All<VesmarQuestGlyph>(*gump);
    // The art is compared by address, so a glyph must point at the shared picture itself and not
    // at a copy.
    EXPECT_TRUE(std::any_of(glyphs.begin(), glyphs.end(), [](const auto& g) { return g->Art == &VesmarQuestArt::Check; }));
    EXPECT_TRUE(std::any_of(glyphs.begin(), glyphs.end(), [](const auto& g) { return g->Art == &VesmarQuestArt::Sack; }));
    EXPECT_EQ(LabelOf(*gump, u"Slay")->get_Hue(), 68);
    // The quest holds just "the woods". The "to" in front is added by the window.
    EXPECT_EQ(LabelOf(*gump, u"to the woods")->get_Cell(), 20);
    // Kind 11 is the last with a picture of its own. 0 and 12 lie just outside the range and fall
    // back to the diamond.
    EXPECT_EQ(&VesmarQuestArt::For(0), &VesmarQuestArt::Diamond);
    EXPECT_EQ(&VesmarQuestArt::For(11), &VesmarQuestArt::Star);
    EXPECT_EQ(&VesmarQuestArt::For(12), &VesmarQuestArt::Diamond);
}

TEST_F(QuestGumpTest, RewardsWithoutPictureShowTheStarAndSingleAmountsNoLine) {
    Q::Quest q = Quest(1, u"Pay");
    // One reward without a graphic and with amount 1, one with a thousands separator in its
    // amount, and a third to start a second row.
    q.Rewards = {{0, 0, 1, u"Honour"}, {0x0EED, 0, 1500, u"Gold"}, {0x0F00, 0, 2, u"Potions"}};
    const auto gump = Show(Of(3, {q}));
    const auto arts = All<VesmarShopArt>(*gump);
    ASSERT_EQ(arts.size(), 3u);
    EXPECT_EQ(arts[0]->Width, 52) << "large cells when ready";
    EXPECT_EQ(arts[1]->Graphic, 0x0EED);
    // Cells are 52 high with a gap of 8, so the third reward stands 60 below the first.
    EXPECT_EQ(arts[2]->Y, arts[0]->Y + 52 + 8) << "a new row every two rewards";
    const auto texts = Texts(*gump);
    EXPECT_NE(std::find(texts.begin(), texts.end(), u"1,500×"), texts.end());
    EXPECT_EQ(std::find(texts.begin(), texts.end(), u"1×"), texts.end());
    const auto glyphs = All<VesmarQuestGlyph>(*gump);
    EXPECT_TRUE(std::any_of(glyphs.begin(), glyphs.end(),
                            [](const auto& g) { return g->Art == &VesmarQuestArt::Star && g->Scale == 3; }));
}

TEST_F(QuestGumpTest, TheChooserListsUpToFiveRowsAndARowPicksItsQuest) {
    std::vector<Q::Quest> quests;
    // Eight quests exceed the five visible rows: the area stops at 5 * 76 = 380, but all eight
    // rows exist and can be scrolled to.
    for (std::uint32_t i = 0; i < 8; ++i)
        quests.push_back(Quest(i + 1, u"Q"));
    // The row names only the first reward and counts the others, here "(+1)".
    quests[0].Rewards = {{0, 0, 3, u"Apples"}, {0, 0, 1, u"Pear"}};
    auto gump = Show(Of(5, quests));
    EXPECT_EQ(gump->Width, 520);
    auto areas = All<ScrollArea>(*gump);
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(areas[0]->Height, 380);
    EXPECT_TRUE(LabelOf(*gump, u"Reward: 3× Apples (+1)"));
    // The rows are not buttons, so the close button with code 0 is the only one found.
    EXPECT_EQ(Codes(*gump), std::vector<std::int32_t>{0});
    const auto rows = All<VesmarQuestRow>(*gump);
    ASSERT_EQ(rows.size(), 8u);
    // The fourth row answers with 14. A pick is a final answer and closes the window, while a row
    // in the journal only selects.
    rows[3]->Click();
    EXPECT_EQ(world.Sent().Take(), (std::vector<Bytes>{Reply(0x44, 0x99, 14)}));
    EXPECT_TRUE(gump->get_IsDisposed());

    gump = Show(Of(5, {}));
    areas = All<ScrollArea>(*gump);
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(areas[0]->Height, 76) << "an empty chooser keeps one row's room";
}

TEST_F(QuestGumpTest, TheJournalListsNewestFirstSelectsTracksAndAbandonsWithoutClosing) {
    std::vector<Q::Quest> quests{Quest(10, u"First"), Quest(20, u"Second"), Quest(30, u"Third")};
    // Only the second quest has marks, so the map button must come and go with the selection.
    quests[1].Marks = {{100, 200, 0}};
    Q::Window journal = Of(6, quests);
    journal.Tracked = 20;
    const auto gump = Show(journal);
    EXPECT_EQ(gump->Width, 800);
    EXPECT_EQ(gump->Height, 441);
    EXPECT_EQ(gump->get_Selected(), 20u) << "the tracked quest without a selection";
    // The list runs against the order of the message: the last quest sent stands in row 0.
    auto rows = All<VesmarQuestRow>(*gump->get_JournalList());
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(LabelOf(*rows[0], u"Third")) << "newest first";
    EXPECT_TRUE(rows[1]->Selected);
    // The codes are 100 and 200 plus the quest's position in the message, not its row: "Second"
    // has position 1, so 101 and 201. "Third" has position 2 and gives 102 and 202 below, although
    // it stands in row 0.
    EXPECT_EQ(Codes(*gump), (std::vector<std::int32_t>{101, 9001, 201}));

    // Code 9001 is handled in the client and must not reach the server. Its effect is seen in the
    // marks of the shared quest object.
    gump->OnButtonClick(9001);
    EXPECT_TRUE(world.Sent().Take().empty());
    EXPECT_EQ(quest.ShownMarks, (std::vector<VesmarTutorial::MapMark>{{100, 200, 0}}));
    EXPECT_FALSE(gump->get_IsDisposed());

    rows[0]->Click();
    EXPECT_TRUE(world.Sent().Take().empty()) << "selecting sends nothing";
    // One update passes between the click and the checks of the new selection and its buttons.
    gump->Update();
    EXPECT_EQ(gump->get_Selected(), 30u);
    EXPECT_EQ(Codes(*gump), (std::vector<std::int32_t>{102, 202})) << "no marks, no map button";

    gump->OnButtonClick(102);
    EXPECT_TRUE(world.Sent().Take().empty());
    ASSERT_TRUE(Confirmation());
    Confirmation()->OnButtonClick(VesmarQuestConfirmGump::YesId);
    EXPECT_EQ(world.Sent().Take(), (std::vector<Bytes>{Reply(0x44, 0x99, 102)}));
    EXPECT_FALSE(gump->get_IsDisposed()) << "the journal stays for the server's update";
    // Unlike abandoning, this code is sent at once, with no question.
    gump->OnButtonClick(202);
    EXPECT_EQ(world.Sent().Take(), (std::vector<Bytes>{Reply(0x44, 0x99, 202)}));

    // The selected quest 30 is missing from the new message and nothing is tracked, so neither can
    // decide the selection. Quest 20, the last one sent, takes over.
    journal.Quests = {quests[0], quests[1]};
    journal.Tracked = 0;
    gump->Apply(journal);
    EXPECT_EQ(gump->get_Selected(), 20u) << "a selection no longer listed falls back to the last";

    // With no quests the journal becomes a narrower notice with just a close button.
    journal.Quests.clear();
    gump->Apply(journal);
    EXPECT_EQ(gump->Width, 480);
    EXPECT_TRUE(LabelOf(*gump, u"No quests under way. Look for NPCs with quests in the towns."));
    EXPECT_EQ(Codes(*gump), std::vector<std::int32_t>{0});
}

TEST_F(QuestGumpTest, TheWindowIsPlacedOnceAtItsSavedPlaceAndKeptInside) {
    auto gump = Show(Of(4, {}));
    // Centred across: (1024 - 560) / 2 = 232.
    EXPECT_EQ(gump->X, (1024 - 560) / 2);
    // A third of the free height lies above the window, but never less than 40.
    EXPECT_EQ(gump->Y, std::max(40, (768 - gump->Height) / 3));
    // The window's own place may lie outside the client. Only the place it is drawn at is clamped:
    // 900 + 560 passes 1024, so X becomes 464, and Y becomes 0.
    gump->set_OwnPlace({900, -30});
    gump->Apply(Of(4, {}));
    EXPECT_EQ(gump->X, 1024 - 560) << "shown inside";
    EXPECT_EQ(gump->Y, 0);
    gump->OnButtonClick(0);
    // The unclamped place is saved, so a small client does not overwrite where the window belongs.
    EXPECT_EQ(profile.VesmarQuestPosition, (Point2{900, -30})) << "closing saves its own place";

    profile.VesmarQuestPosition = {2000, 30};
    // The bounds callback reports the narrower client from here on, so the window is shown at 800
    // - 560 = 240 while its own place stays at 2000.
    clientWidth = 800;
    gump = Show(Of(4, {}));
    EXPECT_EQ(gump->get_OwnPlace(), (Platform::Point{2000, 30})) << "opens at its saved place";
    windows->Update();
    EXPECT_EQ(gump->X, 800 - 560) << "shown inside";
    EXPECT_EQ(gump->Y, 30);
    EXPECT_TRUE(gump->FromServerLayout);
    // The window's id goes into ServerSerial and its serial into LocalSerial, a pair that is easy
    // to swap.
    EXPECT_EQ(gump->ServerSerial, 0x99u);
    EXPECT_EQ(gump->LocalSerial, 0x44u);
}

} // namespace
