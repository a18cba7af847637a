// The Messages and Online tabs of the communication window: newest mail first, one expanded message
// that is marked read once, the new mark and gold bar, the caption counts, the delete error, dates in
// both languages, and the online rows with their button, extras and notoriety hues.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "features/CommsFixture.h"
#include "features/comms/VesmarCommsMailRows.h"
#include "features/widgets/VesmarShopStyle.h"
#include "ui/controls/Label.h"
#include "ui/controls/ScrollArea.h"
#include "ui/controls/VesmarButton.h"
#include "ui/controls/VesmarPalette.h"

namespace {

using namespace CommsTest;
using Game::UI::Controls::VesmarPalette;
using Message = VesmarMailbox::Message;
using Player = VesmarMailbox::OnlinePlayer;

// The tests fill the mailbox or the online list, open the window on the saved tab, act on its rows
// and check labels, packets and the tab captions. A change shows after gump->Update(), and the
// tests then fetch the message rows again instead of relying on old pointers. Sent().Take()
// empties the capture, so each packet check covers what was sent since the one before. The tests
// of dates, drawing and online extras build rows directly with Create, without a window.
class CommsMailTest : public CommsFixture {
protected:
    // Dates are shown in local time, so the zone is pinned; tzset makes the C library read the new
    // TZ, without which the expected dates would depend on the machine.
    void SetUp() override {
        CommsFixture::SetUp();
        ::setenv("TZ", "UTC", 1);
        ::tzset();
    }
    // Live skips the scroll bar and rows waiting to leave. A child of another type would come back
    // as null rather than be left out, so it would still upset the row count. Call this again
    // after an Update that changes the list.
    std::vector<std::shared_ptr<VesmarCommsMessageRow>> Rows(const G& gump) {
        std::vector<std::shared_ptr<VesmarCommsMessageRow>> rows;
        for (const auto& control : Live(*gump.get_MailView().Mail))
            rows.push_back(std::dynamic_pointer_cast<VesmarCommsMessageRow>(control));
        return rows;
    }
};

TEST_F(CommsMailTest, NewestFirstTheHigherIdOnATieAndExpandingMarksReadOnce) {
    // Messages 2 and 3 share the time 300, so the higher id puts Cai above Bera; Ana at 100 comes
    // last.
    mailbox.SetInbox({{1, 0, 100, true, u"Ana", u"old"},
                      {2, 0, 300, false, u"Bera", u"first\nsecond"},
                      {3, 0, 300, false, u"Cai", u"tie"}});
    profile.VesmarCommsTab = G::Messages;
    const auto gump = Open();
    world.Sent().Take();
    auto rows = Rows(*gump);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->Sender->get_Text(), u"Cai");
    EXPECT_EQ(rows[1]->Sender->get_Text(), u"Bera");
    EXPECT_EQ(rows[2]->Sender->get_Text(), u"Ana");
    EXPECT_EQ(rows[1]->Body->get_Text(), u"first second") << "one line while collapsed";
    EXPECT_EQ(rows[1]->Sender->get_Hue(), 51);
    ASSERT_TRUE(rows[1]->NewMark);
    EXPECT_EQ(rows[1]->NewMark->get_Text(), u"new");
    EXPECT_EQ(rows[1]->Y, rows[0]->Height);
    EXPECT_EQ(gump->get_MailView().MailCaption->get_Text(), u"Messages (3)");
    EXPECT_EQ(gump->get_Tabs()[G::Messages]->get_Text(), u"Messages (2)");

    rows[1]->Toggle();
    gump->Update();
    EXPECT_EQ(world.Sent().Take(), (std::vector<Bytes>{VesmarMessagesPacket::Build(2, 2, true)}));
    rows = Rows(*gump);
    EXPECT_EQ(rows[1]->Body->get_Text(), u"first\nsecond") << "whole when expanded";
    EXPECT_EQ(rows[1]->Sender->get_Hue(), 2307);
    EXPECT_FALSE(rows[1]->NewMark);
    EXPECT_EQ(gump->get_Tabs()[G::Messages]->get_Text(), u"Messages (1)");

    // Closes and reopens message 2, which is already marked read, so no second packet goes out.
    rows[1]->Toggle();
    gump->Update();
    EXPECT_FALSE(gump->ExpandedOpen);
    Rows(*gump)[1]->Toggle();
    gump->Update();
    EXPECT_TRUE(world.Sent().Take().empty()) << "read once";
    // Message 3 is still unread, so opening it sends its read packet first; the delete on the same
    // row then follows, in the order checked below.
    Rows(*gump)[0]->Toggle();
    gump->Update();
    EXPECT_EQ(gump->ExpandedId, 3u) << "another one collapses the first";
    EXPECT_EQ(Rows(*gump)[1]->Body->get_Text(), u"first second");
    Rows(*gump)[0]->OnButtonClick(VesmarCommsMessageRow::DeleteButton);
    EXPECT_EQ(world.Sent().Take(), (std::vector<Bytes>{VesmarMessagesPacket::Build(2, 3, true),
                                                       VesmarMessagesPacket::Build(3, 3, true)}));
}

TEST_F(CommsMailTest, ARefusedDeleteShowsTheErrorRightOfTheCaptionUntilTheMailboxClearsIt) {
    mailbox.SetInbox({{1, 0, 100, true, u"Ana", u"old"}});
    profile.VesmarCommsTab = G::Messages;
    const auto gump = Open();
    const auto& view = gump->get_MailView();
    EXPECT_FALSE(view.DeleteError->IsVisible);
    // The mailbox is given the answer directly: false keeps message 1 and raises the error, true
    // removes it, clears the error and brings up the empty-list text.
    mailbox.OnDeleted(1, false);
    gump->Update();
    EXPECT_TRUE(view.DeleteError->IsVisible);
    EXPECT_EQ(view.DeleteError->get_Text(), u"Could not delete the message");
    EXPECT_EQ(view.DeleteError->X + view.DeleteError->Width, view.RefreshMail->X - 12);
    EXPECT_EQ(view.DeleteError->get_Hue(), 33);
    mailbox.OnDeleted(1, true);
    gump->Update();
    EXPECT_FALSE(view.DeleteError->IsVisible);
    EXPECT_TRUE(view.MailEmpty->IsVisible);
    EXPECT_EQ(view.MailEmpty->get_Text(),
              u"No private messages. People can write to you here even when you are offline.");
}

TEST_F(CommsMailTest, AnInboxNotYetSentShowsLoadingAndTheReplyOpensAConversation) {
    profile.VesmarCommsTab = G::Messages;
    const auto gump = Open();
    // No inbox has been set yet, which the tab tells apart from an inbox that is there but empty.
    EXPECT_EQ(gump->get_MailView().MailEmpty->get_Text(), u"Loading messages...");
    EXPECT_TRUE(gump->get_MailView().MailEmpty->IsVisible);
    mailbox.SetInbox({{4, 0, 100, false, u"Bera", u"hi"}});
    gump->Update();
    EXPECT_FALSE(gump->get_MailView().MailEmpty->IsVisible);
    // The row is expanded first, then fetched anew for the reply, which switches to the Channels
    // tab and views the sender's conversation.
    Rows(*gump)[0]->Toggle();
    gump->Update();
    Rows(*gump)[0]->OnButtonClick(VesmarCommsMessageRow::ReplyButton);
    EXPECT_EQ(gump->Tab, G::Channels);
    EXPECT_EQ(gump->Viewing, std::optional<std::u16string>(u"Bera"));
}

TEST_F(CommsMailTest, DatesAreLocalInEitherLanguage) {
    // 1700000000 is 22:13:20 UTC; the seconds are cut off, and the flag picks day-first order.
    EXPECT_EQ(VesmarCommsMessageRow::LocalDate(1700000000, false), u"2023-11-14 22:13");
    EXPECT_EQ(VesmarCommsMessageRow::LocalDate(1700000000, true), u"14/11/2023 22:13");
    Vesmar::SetInterfaceCulture("pt-BR");
    // Create takes the order from the interface culture, and a time of 0 is printed as the epoch,
    // not left blank.
    const auto row = VesmarCommsMessageRow::Create({1, 0, 0, true, u"Ana", u""}, 648, false);
    EXPECT_EQ(row->Date->get_Text(), u"01/01/1970 00:00");
    EXPECT_EQ(row->Date->X, 648 - row->Date->Width - 10);
    Vesmar::SetInterfaceCulture("");
}

TEST_F(CommsMailTest, ANewMessageIsDrawnWithAFillAndAGoldBar) {
    const auto fresh = VesmarCommsMessageRow::Create({1, 0, 0, false, u"Ana", u"hi"}, 300, false);
    const auto drawn = Draw(*fresh, 0, 0);
    const auto fills = OfColour(drawn, VesmarPalette::Hover);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_FLOAT_EQ(fills[0].alpha, 0.7f);
    const auto gold = OfColour(drawn, VesmarPalette::Gold);
    ASSERT_EQ(gold.size(), 1u);
    EXPECT_EQ(ControlTest::Rect(gold[0]), (std::array<int, 4>{0, 0, 3, fresh->Height - 1}));
    const auto read = VesmarCommsMessageRow::Create({1, 0, 0, true, u"Ana", u"hi"}, 300, false);
    EXPECT_TRUE(OfColour(Draw(*read, 0, 0), VesmarPalette::Hover).empty());
    EXPECT_EQ(OfColour(Draw(*read, 0, 0), VesmarPalette::DimGold).size(), 1u) << "the separator";
}

TEST_F(CommsMailTest, OnlineRowsShowTheMessageButtonOrMessagesOffAndTheExtrasThatFit) {
    // The third value decides what shows: 3 gives the button, 0 the words "messages off", and 1
    // neither of them; 5 further down adds "in chat" to the extras.
    const auto canWrite = VesmarCommsOnlineRow::Create({1, 1, 3, u"Ana", u"", u""}, 90, 648);
    EXPECT_TRUE(canWrite->HasMessageButton);
    EXPECT_FALSE(canWrite->Off);
    const auto off = VesmarCommsOnlineRow::Create({2, 1, 0, u"Bera", u"", u""}, 90, 648);
    EXPECT_FALSE(off->HasMessageButton);
    ASSERT_TRUE(off->Off);
    EXPECT_EQ(off->Off->get_Text(), u"messages off");
    const auto takes = VesmarCommsOnlineRow::Create({3, 1, 1, u"Cai", u"", u""}, 90, 648);
    EXPECT_FALSE(takes->HasMessageButton);
    EXPECT_FALSE(takes->Off);

    const auto all = VesmarCommsOnlineRow::Create({4, 1, 5, u"Dara", u"Tide", u"North"}, 90, 648);
    ASSERT_EQ(all->Extras.size(), 3u);
    EXPECT_EQ(all->Extras[0]->get_Text(), u"[Tide]");
    EXPECT_EQ(all->Extras[1]->get_Text(), u"North");
    EXPECT_EQ(all->Extras[2]->get_Text(), u"in chat");

    // Just wide enough for the name, the faction and nothing as wide as the guild tag.
    const std::u16string guild = u"The Very Long Guild Name Of The Tide";
    const std::int32_t room = VesmarShopStyle::Width(u"Dara") + 18 + VesmarShopStyle::Width(u"North") + 12;
    // With 1 as the third value there is no button, no "messages off" and no "in chat" to take up
    // room, so the guild tag and the faction alone compete for the width.
    const auto narrow = VesmarCommsOnlineRow::Create({5, 1, 1, u"Dara", guild, u"North"}, 90, room + 10);
    ASSERT_EQ(narrow->Extras.size(), 1u);
    EXPECT_EQ(narrow->Extras[0]->get_Text(), u"North")
        << "a narrower extra still fits after one that does not";
}

TEST_F(CommsMailTest, TheOnlineListInTheServersOrderWithNotorietyHuesWithAndWithoutAProfile) {
    profile.InnocentHue = 0x5A;
    profile.MurdererHue = 0;
    // Sorting by name would put Ana first, so Zed on top proves the given order is kept.
    mailbox.SetOnline(
        {{1, 6, 1, u"Zed", u"", u""}, {2, 1, 1, u"Ana", u"", u""}, {3, 0, 1, u"Cai", u"", u""}});
    profile.VesmarCommsTab = G::Online;
    const auto gump = Open();
    const auto rows = Live(*gump->get_MailView().Players);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(std::dynamic_pointer_cast<VesmarCommsOnlineRow>(rows[0])->Name->get_Text(), u"Zed");
    EXPECT_EQ(rows[1]->Y, 30);
    EXPECT_EQ(gump->get_MailView().OnlineCaption->get_Text(), u"Players online (3)");
    EXPECT_EQ(gump->NotorietyHue(1), 0x5A);
    // The profile's 0 gives 2955, not the fixed 35 that 6 has when there is no profile.
    EXPECT_EQ(gump->NotorietyHue(6), 2955) << "a hue of 0 is plain";
    EXPECT_EQ(gump->NotorietyHue(7), 52);
    // The profile is looked up through the service when a hue is asked for, so the open window
    // switches to the fixed hues at once.
    withProfile = false;
    const std::pair<std::int32_t, std::uint16_t> fixed[] = {{0, 2955}, {1, 90}, {2, 68}, {3, 946}, {4, 946},
                                                            {5, 49},   {6, 35}, {7, 52}, {8, 2955}};
    for (const auto& [notoriety, hue] : fixed)
        EXPECT_EQ(gump->NotorietyHue(notoriety), hue) << notoriety;
    // The row's third value of 1 gives it no button to press, so its callback is called directly.
    std::dynamic_pointer_cast<VesmarCommsOnlineRow>(rows[1])->Message();
    EXPECT_EQ(gump->Viewing, std::optional<std::u16string>(u"Ana"));
}

} // namespace
