// The Channels tab of the communication window: the sorted and tagged lists rebuilt only on a change,
// joining, leaving and creating with the fields emptied, the chat name, the self-message refusal, the
// conversation strip's paging, the incremental log view, the line texts, the target line and the
// paced sends on the connection.
#include <gtest/gtest.h>

#include "features/CommsFixture.h"
#include "features/comms/VesmarCommsRow.h"
#include "features/widgets/VesmarShopField.h"
#include "features/widgets/VesmarShopStyle.h"
#include "network/NetClient.h"
#include "network/NetClientExtChat.h"
#include "ui/controls/Label.h"
#include "ui/controls/ScrollArea.h"
#include "ui/controls/ScrollBarBase.h"
#include "ui/controls/StbTextBox.h"
#include "ui/controls/VesmarButton.h"

namespace {

using namespace CommsTest;
using Game::UI::Controls::Label;
using Game::UI::Controls::StbTextBox;
namespace Ext = NetClientExt;

class CommsChannelsTest : public CommsFixture {
protected:
    // The chat name decides which member counts as oneself, in the tags and when a private
    // conversation is refused. Status 1 shows the channels, while 2 would show the view that asks
    // for a name.
    void SetUp() override {
        CommsFixture::SetUp();
        Chat().ChatName = u"Ardan";
        Chat().Status = 1;
    }
    // The tab comes from the profile, so it is set before the window opens. What opening sends is
    // taken away, so later checks see just the packets of their own steps.
    std::shared_ptr<G> OpenChannels() {
        profile.VesmarCommsTab = G::Channels;
        auto gump = Open();
        world.Sent().Take();
        return gump;
    }
    // Gives each row as its label with the tag in brackets, and a plain label as it stands. Other
    // controls are passed over, so one comparison covers order, names and tags.
    static std::vector<std::u16string> Texts(const Game::UI::Controls::Control& area) {
        std::vector<std::u16string> texts;
        for (const auto& control : Live(area)) {
            if (const auto row = std::dynamic_pointer_cast<VesmarCommsRow>(control)) {
                std::u16string text = row->get_Label()->get_Text();
                if (row->get_Tag())
                    text += u" [" + row->get_Tag()->get_Text() + u"]";
                texts.push_back(text);
            } else if (const auto label = std::dynamic_pointer_cast<Label>(control)) {
                texts.push_back(label->get_Text());
            }
        }
        return texts;
    }
    // Hidden chips are left out, so the front, the back and the size of the result describe what
    // the strip shows at that moment.
    std::vector<std::shared_ptr<VesmarCommsChip>> Chips(const G& gump) {
        std::vector<std::shared_ptr<VesmarCommsChip>> chips;
        for (const auto& control : Live(*gump.get_ChannelsView().Strip, false))
            if (const auto chip = std::dynamic_pointer_cast<VesmarCommsChip>(control);
                chip && chip->IsVisible)
                chips.push_back(chip);
        return chips;
    }
};

TEST_F(CommsChannelsTest, ChannelsSortIgnoringCaseWithTheirTagsAndTheListsRebuildOnlyWhenTheyChange) {
    // Added out of order, with two names that differ just in case, so neither insertion order nor
    // a case-sensitive sort could give the expected list.
    Chat().AddChannel(u"zeta", true);
    Chat().AddChannel(u"Alpha", false);
    Chat().AddChannel(u"beta", false);
    Chat().AddChannel(u"Beta", true);
    Chat().CurrentChannel = u"beta";
    // The leading blank and the small letter still match the chat name "Ardan", so this member is
    // tagged as oneself, while the row shows the name as it was received.
    Chat().AddMember(u" ardan", 0);
    Chat().AddMember(u"Bera", 1);
    Chat().AddMember(u"Cai", 0);
    const auto gump = OpenChannels();
    const auto& view = gump->get_ChannelsView();
    EXPECT_EQ(Texts(*view.Channels), (std::vector<std::u16string>{u"Alpha", u"Beta [password]",
                                                                  u"beta [current]", u"zeta [password]"}))
        << "names equal but for case keep one order run to run";
    EXPECT_EQ(Texts(*view.Members),
              (std::vector<std::u16string>{u" ardan [you]", u"Bera [moderator]", u"Cai"}));
    EXPECT_EQ(view.MembersCaption->get_Text(), u"Members (3)");
    EXPECT_FALSE(view.ChannelsEmpty->IsVisible);

    // The counter tells a real rebuild from a list that merely looks the same, which the texts
    // alone could not.
    const std::int32_t rebuilds = gump->get_ListRebuilds();
    Chat().AddLine(ChatLineKind::Message, u"Bera", u"hi");
    gump->Update();
    EXPECT_EQ(gump->get_ListRebuilds(), rebuilds) << "a line changes no list";
    Chat().AddChannel(u"Delta", false);
    gump->Update();
    EXPECT_EQ(gump->get_ListRebuilds(), rebuilds + 1);

    gump->SelectChannel(u"beta");
    EXPECT_FALSE(view.Join->IsEnabled) << "the current channel is not joined again";
    // Selecting repaints the row, and selecting another has to give this one its former hue back.
    // Rows are looked up by the exact name, since "beta" and "Beta" are two channels.
    EXPECT_EQ(gump->get_ChannelRows().at(u"beta")->get_Label()->get_Hue(), 51);
    gump->SelectChannel(u"zeta");
    EXPECT_TRUE(view.Join->IsEnabled);
    EXPECT_EQ(gump->get_ChannelRows().at(u"beta")->get_Label()->get_Hue(), 2955);
    gump->SelectMember(u" ardan");
    EXPECT_FALSE(view.Private->IsEnabled) << "no conversation with oneself";
    gump->SelectMember(u"Cai");
    EXPECT_TRUE(view.Private->IsEnabled);
    // The selected member leaves, so the next Update has to drop the selection too. Otherwise the
    // button would stay enabled for someone who is no longer in the list.
    Chat().RemoveMember(u"Cai");
    gump->Update();
    EXPECT_FALSE(gump->SelectedMember);
    EXPECT_FALSE(view.Private->IsEnabled);
}

TEST_F(CommsChannelsTest, JoinLeaveAndCreateSendTheirCommandsAndEmptyTheFields) {
    Chat().AddChannel(u"Guild", true);
    Chat().CurrentChannel = u"Trade";
    const auto gump = OpenChannels();
    EXPECT_TRUE(gump->ChannelPassword->Box().IsPassword);
    EXPECT_TRUE(gump->CreatePassword->Box().IsPassword);

    gump->OnButtonClick(G::JoinButton);
    EXPECT_TRUE(world.Sent().Take().empty()) << "nothing selected";
    gump->SelectChannel(u"Guild");
    gump->ChannelPassword->Box().SetText(u"s3cret");
    gump->OnButtonClick(G::JoinButton);
    gump->OnButtonClick(G::LeaveButton);
    // Built makes the expected bytes with the network functions themselves, so this checks which
    // commands go out, with which arguments and in which order, and not how a packet is laid out.
    EXPECT_EQ(world.Sent().Take(),
              (std::vector<Bytes>{
                  Built([](NetClient& c) { Ext::Send_ChatJoinCommand(c, u"Guild", u"s3cret", u"ENU"); }),
                  Built([](NetClient& c) { Ext::Send_ChatLeaveChannelCommand(c, u"ENU"); })}));
    EXPECT_EQ(gump->ChannelPassword->get_Text(), u"");

    // Two different buttons: this one opens the create form and CreateButton submits it. A refused
    // name leaves the form open, and a successful one empties both fields and closes it.
    gump->OnButtonClick(G::CreateChannelButton);
    gump->ChannelName->Box().SetText(u"   ");
    gump->OnButtonClick(G::CreateButton);
    EXPECT_TRUE(world.Sent().Take().empty()) << "a blank name";
    EXPECT_TRUE(gump->CreateMode);
    // The blanks around the name are cut before sending, so the server gets "Docks".
    gump->ChannelName->Box().SetText(u"  Docks ");
    gump->CreatePassword->Box().SetText(u"pw");
    gump->OnButtonClick(G::CreateButton);
    EXPECT_EQ(world.Sent().Take(), (std::vector<Bytes>{Built([](NetClient& c) {
                  Ext::Send_ChatCreateChannelCommand(c, u"Docks", u"pw", u"ENU");
              })}));
    EXPECT_EQ(gump->ChannelName->get_Text(), u"");
    EXPECT_EQ(gump->CreatePassword->get_Text(), u"");
    EXPECT_FALSE(gump->CreateMode);
}

TEST_F(CommsChannelsTest, TheNameViewAcceptsATrimmedNameAndKeepsItsText) {
    Chat().Status = 2;
    const auto gump = OpenChannels();
    EXPECT_TRUE(gump->NameView);
    EXPECT_TRUE(gump->GroupVisible(G::GroupId::NameView));
    // Blanks alone count as no name, so the button sends nothing.
    gump->ChatNameField->Box().SetText(u"  ");
    gump->OnButtonClick(G::NameJoinButton);
    EXPECT_TRUE(world.Sent().Take().empty());
    gump->ChatNameField->Box().SetText(u" Ardan ");
    gump->OnButtonClick(G::NameJoinButton);
    EXPECT_EQ(world.Sent().Take(),
              (std::vector<Bytes>{Built([](NetClient& c) { Ext::Send_OpenChat(c, u"Ardan"); })}));
    // Trimming applies to what is sent and not to the field, which still holds the blanks as
    // typed. The channel forms differ: they empty their fields after sending.
    EXPECT_EQ(gump->ChatNameField->get_Text(), u" Ardan ");
    // The view follows the chat status at the next Update: 2 asks for a name and 1 shows the
    // channels.
    Chat().Status = 1;
    gump->Update();
    EXPECT_FALSE(gump->NameView);
    EXPECT_TRUE(gump->GroupVisible(G::GroupId::Channels));
}

TEST_F(CommsChannelsTest, MessagingOneselfIsRefusedAndAnotherConversationOpensOnTheChannelsTab) {
    profile.VesmarCommsTab = G::Online;
    const auto gump = Open();
    // Trimmed and compared without case, this is the own name. The tab is switched all the same,
    // so the alert appears where the conversation would have opened.
    gump->StartPrivate(u" ARDAN ");
    EXPECT_EQ(gump->Tab, G::Channels);
    EXPECT_EQ(gump->AlertText, std::optional<std::u16string>(u"You can't message yourself"));
    EXPECT_FALSE(gump->Viewing);
    // Goes back to the other tab so that the next call has to switch it again, and the profile
    // check below shows that this choice is kept.
    gump->SetTab(G::Online, true);
    gump->StartPrivate(u"Ârdan");
    EXPECT_EQ(gump->Viewing, std::optional<std::u16string>(u"Ârdan")) << "accents make another name";
    EXPECT_EQ(profile.VesmarCommsTab, G::Channels);
    gump->Update();
    EXPECT_EQ(gump->get_TargetLine()->get_Text(),
              u"Private conversation with Ârdan (Esc returns to the channel)");
    EXPECT_EQ(gump->get_TargetLine()->get_Hue(), 89);
}

TEST_F(CommsChannelsTest, SendsGoToTheChannelOrTheConversationAtMostEightIn4Seconds) {
    Chat().CurrentChannel = u"Trade";
    const auto gump = OpenChannels();
    // Types a text and presses Send as a user would, at the current frame time, so the pace
    // between sends depends on how the test moves frame.
    const auto type = [&](const std::u16string& text) {
        gump->MessageInput->Box().SetText(text);
        gump->OnButtonClick(G::SendButton);
    };
    // A blank text is dropped before the pace is counted: the eight real messages after it all go
    // out.
    type(u"   ");
    EXPECT_TRUE(world.Sent().Take().empty());
    // Eight sends 100 ms apart fill the pace, so the ninth comes just 800 ms after the first and
    // is held back.
    for (int i = 0; i < 8; ++i) {
        type(u" hello ");
        frame += 100;
    }
    EXPECT_EQ(world.Sent().Take().size(), 8u);
    EXPECT_EQ(gump->MessageInput->get_Text(), u"");
    type(u"ninth");
    EXPECT_TRUE(world.Sent().Take().empty());
    EXPECT_EQ(gump->AlertText, std::optional<std::u16string>(u"Too many messages in a row: wait a moment"));
    EXPECT_EQ(gump->MessageInput->get_Text(), u"ninth") << "kept to send later";
    // By now the oldest send has left the 4000 ms window, so one place is free. Send is pressed
    // without typing again, which shows that the refused text was still in the field.
    frame = 5000 + 4000;
    gump->OnButtonClick(G::SendButton);
    EXPECT_EQ(world.Sent().Take(), (std::vector<Bytes>{Built([](NetClient& c) {
                  Ext::Send_ChatTextCommand(c, Ext::ChatChannelMessage, u"ninth", u"ENU");
              })}));

    gump->StartPrivate(u"Bera");
    // Lets the earlier sends age, so this step tests the target and not the pace.
    frame += 4000;
    type(u"psst");
    EXPECT_EQ(world.Sent().Take(), (std::vector<Bytes>{Built([](NetClient& c) {
                  Ext::Send_ChatPrivateMessageCommand(c, u"Bera", u"psst", u"ENU");
              })}));
    // A private message is remembered after sending until its echo arrives, whereas the channel
    // message above needs no such entry.
    EXPECT_EQ(Conversations().PendingSent.size(), 1u) << "the echo is waited for";

    world.Net().Disconnect();
    type(u"anyone?");
    EXPECT_TRUE(world.Sent().Take().empty());
    EXPECT_EQ(gump->AlertText, std::optional<std::u16string>(u"Not connected to the server"));
}

TEST_F(CommsChannelsTest, AMessageWithoutAChannelOrConversationIsAlertedNotSent) {
    // No channel is current and no conversation is viewed, so there is no target to send to.
    const auto gump = OpenChannels();
    gump->MessageInput->Box().SetText(u"hello");
    gump->OnButtonClick(G::SendButton);
    EXPECT_TRUE(world.Sent().Take().empty());
    EXPECT_EQ(gump->AlertText, std::optional<std::u16string>(u"Join a channel or pick someone to talk to"));
}

TEST(CommsPace, EightStampsIn4000MsThenTheOldestMustBe4000MsOld) {
    // Offsets from the start: the stamps stand at 0, 10 and so on up to 70. At 3999 the oldest is
    // 1 ms too young; at 4000 it gives up its place, and the next oldest, from 10, frees one at
    // 4010 and not at 4009. A refused try must leave no stamp, or the one at 3999 would take the
    // place needed at 4000.
    VesmarCommsPace pace;
    for (std::uint32_t i = 0; i < 8; ++i)
        EXPECT_TRUE(pace.Take(0xFFFFF000u + i * 10)) << i;
    EXPECT_FALSE(pace.Take(0xFFFFF000u + 3999));
    EXPECT_TRUE(pace.Take(0xFFFFF000u + 4000)) << "across the wrap of the frame clock";
    EXPECT_FALSE(pace.Take(0xFFFFF000u + 4009));
    EXPECT_TRUE(pace.Take(0xFFFFF000u + 4010));
}

TEST_F(CommsChannelsTest, TheStripPagesKeepsTheActiveChipInViewAndCountsTheHiddenUnread) {
    const auto gump = OpenChannels();
    std::vector<std::u16string> names;
    for (int i = 0; i < 10; ++i) {
        // Long names, so that ten conversations can't fit in the strip and it has to page. The
        // first has 120 unread and the others 2 each.
        names.push_back(u"Wanderer of the long road " + std::u16string(1, char16_t(u'A' + i)));
        ChatConversation* conversation = Conversations().Start(names.back());
        conversation->UnreadCount = i == 0 ? 120 : 2;
    }
    // Viewing the last conversation forces the strip onward: the chip for the channel stays in
    // front, then comes "<" with the unread of the conversations before the page.
    gump->SelectView(names[9]);
    gump->Update();
    std::vector<std::shared_ptr<VesmarCommsChip>> chips = Chips(*gump);
    ASSERT_GE(chips.size(), 3u);
    EXPECT_EQ(chips.front()->get_Text(), u"No channel");
    EXPECT_FALSE(chips.front()->get_Active());
    EXPECT_EQ(chips[1]->get_Text(), u"<");
    EXPECT_EQ(chips[1]->get_Count(), std::optional<std::u16string>(u"99+")) << "120 + 2 x 8 hidden before";
    EXPECT_TRUE(chips.back()->get_Active()) << "the viewed conversation is in view, nothing after it";
    for (const auto& chip : chips)
        EXPECT_LE(chip->X + chip->Width, 400);

    gump->SelectView(names[0]);
    gump->Update();
    chips = Chips(*gump);
    EXPECT_TRUE(chips[1]->get_Active()) << "no \"<\" at the first page";
    EXPECT_EQ(chips.back()->get_Text(), u">");
    // The chip for the channel and the ">" are not conversations, hence the 2. If two
    // conversations fit, eight lie after the page, and the last of them has been read, so the
    // count is 2 x 7 = 14.
    const std::size_t shown = chips.size() - 2;
    EXPECT_EQ(chips.back()->get_Count(), G::CountText(std::int64_t(2 * (9 - shown))))
        << "the unread after the page; the last one was read while viewed";
    // Paging on would hide the viewed conversation, so the next Update returns the page to 0.
    chips.back()->Click();
    gump->Update();
    EXPECT_EQ(gump->StripFirst, 0) << "the active chip pulls the page back";

    // Zero gives no count at all instead of a "0", and 99 is the last number written out.
    EXPECT_EQ(G::CountText(0), std::nullopt);
    EXPECT_EQ(G::CountText(99), std::optional<std::u16string>(u"99"));
    EXPECT_EQ(G::CountText(100), std::optional<std::u16string>(u"99+"));
}

TEST_F(CommsChannelsTest, AChipTextNarrowerThan24PixelsStillGets24AndTheCloseZoneCloses) {
    const std::u16string name = u"Somebody with a rather long name";
    // The width of 10 leaves no room for the name, so the text falls back to the minimum of 24 and
    // is cut to fit that.
    const auto chip = VesmarCommsChip::Create(name, 89, false, false, u"5", true, 10);
    EXPECT_EQ(chip->get_Text(), VesmarShopStyle::Fit(name, 24));
    EXPECT_FALSE(chip->get_Text().empty());
    ASSERT_TRUE(chip->get_CloseFrom());
    int clicks = 0, closes = 0;
    chip->Click = [&] { ++clicks; };
    chip->Close = [&] { ++closes; };
    Hover(chip);
    // The close zone begins exactly at CloseFrom: one pixel to its left still counts as a click on
    // the chip, and a press there must not do both.
    chip->OnMouseUp(*chip->get_CloseFrom() - 1, 5, MouseButtonType::Left);
    chip->OnMouseUp(*chip->get_CloseFrom(), 5, MouseButtonType::Left);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(closes, 1);
}

TEST_F(CommsChannelsTest, TheLogGrowsByALineRebuildsWhenLinesWereDroppedAndScrollsOnlyWhenAtTheEnd) {
    Chat().CurrentChannel = u"Trade";
    const auto gump = OpenChannels();
    const auto& log = *gump->get_ChannelsView().Log;
    EXPECT_TRUE(gump->get_ChannelsView().LogEmpty->IsVisible);
    EXPECT_EQ(gump->get_ChannelsView().LogEmpty->get_Text(), u"No messages yet");
    for (int i = 0; i < 60; ++i)
        Chat().AddLine(ChatLineKind::Message, u"Bera", u"line " + std::u16string(1, char16_t(u'0' + i % 10)));
    gump->Update();
    ASSERT_EQ(Live(log).size(), 60u);
    const auto bar = log.get_ScrollBar();
    // Without something to scroll, the value and the maximum would both be 0 and the checks on
    // following the end would prove nothing.
    ASSERT_GT(bar->get_MaxValue(), 0);
    EXPECT_EQ(bar->get_Value(), bar->get_MaxValue()) << "a rebuild lands at the end";
    // Kept to tell appending from rebuilding: the first control survives an added line and is
    // replaced when the view is built anew.
    const auto first = Live(log).front();

    Chat().AddLine(ChatLineKind::Emote, u"Bera", u"waves");
    gump->Update();
    EXPECT_EQ(Live(log).size(), 61u);
    EXPECT_EQ(Live(log).front(), first) << "appended, not rebuilt";
    EXPECT_EQ(std::dynamic_pointer_cast<Label>(Live(log).back())->get_Text(), u"* Bera waves");
    EXPECT_EQ(bar->get_Value(), bar->get_MaxValue()) << "at the end it follows";

    // Five short of the end is enough to count as scrolled up, so a new line must not pull the
    // reader away from what is being read.
    bar->set_Value(bar->get_MaxValue() - 5);
    const std::int32_t kept = bar->get_Value();
    Chat().AddLine(ChatLineKind::Message, u"Cai", u"more");
    gump->Update();
    EXPECT_EQ(bar->get_Value(), kept) << "a view scrolled up stays";

    // On another tab a new line just sets PendingScroll, even with the bar 10 short of the end.
    // Returning to the tab scrolls once and clears the flag.
    gump->SetTab(G::Voice, true);
    bar->set_Value(bar->get_MaxValue() - 10);
    Chat().AddLine(ChatLineKind::Message, u"Cai", u"while away");
    gump->Update();
    EXPECT_TRUE(gump->PendingScroll);
    EXPECT_LT(bar->get_Value(), bar->get_MaxValue()) << "no scrolling off the tab";
    gump->SetTab(G::Channels, true);
    EXPECT_FALSE(gump->PendingScroll);
    EXPECT_EQ(bar->get_Value(), bar->get_MaxValue()) << "scrolled once on return";

    // 60 + 3 + 300 makes 363 lines, of which 300 are kept. The oldest controls no longer match a
    // line, so adding at the end would not be enough.
    for (int i = 0; i < 300; ++i)
        Chat().AddLine(ChatLineKind::Message, u"Bera", u"flood");
    gump->Update();
    EXPECT_EQ(Live(log).size(), 300u) << "lines were dropped: the view was built anew";
    EXPECT_NE(Live(log).front(), first);
}

TEST_F(CommsChannelsTest, LineTextsByKindAndView) {
    // The conversation is the view the line is shown in, and none means the channel view. An own
    // private line names its partner just inside the conversation, and an empty sender is treated
    // like a missing one, so no lone colon appears before the text.
    const struct {
        ChatLineKind kind;
        std::optional<std::u16string> sender;
        bool own;
        std::optional<std::u16string> conversation;
        std::u16string text;
    } cases[] = {
        {ChatLineKind::Emote, u"Bera", false, std::nullopt, u"* Bera waves"},
        {ChatLineKind::Emote, std::nullopt, false, std::nullopt, u"waves"},
        {ChatLineKind::Private, u"Ardan", true, u"Bera", u"You → Bera: waves"},
        {ChatLineKind::Private, u"Ardan", true, std::nullopt, u"You (private): waves"},
        {ChatLineKind::Private, u"Bera", false, u"Bera", u"Bera: waves"},
        {ChatLineKind::System, std::nullopt, false, std::nullopt, u"waves"},
        {ChatLineKind::Message, u"", false, std::nullopt, u"waves"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(G::LineText(c.conversation, ChatLine{c.kind, c.sender, u"waves", c.own}), c.text);
}

TEST_F(CommsChannelsTest, ConversationLinesAreShownInTheirViewAndClosingTheViewedOneReturnsToTheChannel) {
    Chat().CurrentChannel = u"Trade";
    const auto gump = OpenChannels();
    EXPECT_EQ(gump->get_TargetLine()->get_Text(), u"To the channel Trade");
    gump->StartPrivate(u"Bera");
    gump->Update();
    EXPECT_EQ(gump->get_ChannelsView().LogEmpty->get_Text(),
              u"No messages yet. Write below to talk to Bera.");
    ChatConversation* bera = Conversations().Find(u"Bera");
    // The notice is stored in the conversation and not in the channel's log, so it is the single
    // line of this view.
    Conversations().Add(*bera, ChatLine{ChatLineKind::System, std::nullopt, u"Bera is offline", false});
    gump->Update();
    const auto lines = Live(*gump->get_ChannelsView().Log);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(std::dynamic_pointer_cast<Label>(lines[0])->get_Hue(), 33) << "a notice in a conversation";
    // The name is matched without its blanks and without case. Closing the viewed conversation
    // also clears Viewing, so the next message goes to the channel again and the target line says
    // so.
    gump->CloseConversation(u" bera ");
    gump->Update();
    EXPECT_FALSE(gump->Viewing);
    EXPECT_EQ(gump->get_TargetLine()->get_Text(), u"To the channel Trade");
}

} // namespace
