// The party window in and out of a party (own row, empty names, the empty-slot message and the
// requests captured on the connection) and the invitation: answered once, every other way of
// closing declines exactly once, disposal declines only while connected, and no answer once a
// leader is set.
#include "features/party/VesmarPartyGump.h"
#include "features/party/VesmarPartyInviteGump.h"

#include <gtest/gtest.h>

#include "game/managers/PartyManager.h"
#include "network/NetClient.h"
#include "render/RenderedText.h"
#include "support/TestWorld.h"
#include "ui/UIManager.h"
#include "ui/controls/Label.h"
#include "ui/controls/VesmarBarButton.h"
#include "ui/controls/VesmarButton.h"
#include "FeatureWindowsFixture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Game::UI::Controls::Label;
using Game::UI::Controls::VesmarBarButton;
using Game::UI::Controls::VesmarButton;

constexpr std::uint32_t Friend = 0x20, Other = 0x21;

// The party sub-command's kinds of what was sent (0xBF 0x0006).
std::vector<std::uint8_t> PartyKinds(const std::vector<Bytes>& sent) {
    // The kind is the sixth byte, after the packet id, two bytes of length and two of sub-command;
    // the size check comes first so that it can be read. Other packets are skipped and the order
    // of sending is kept.
    std::vector<std::uint8_t> kinds;
    for (const Bytes& packet : sent)
        if (packet.size() > 5 && packet[0] == 0xBF && packet[3] == 0x00 && packet[4] == 0x06)
            kinds.push_back(packet[5]);
    return kinds;
}

// Opens the party windows on a test world whose connection records what is sent. Tests set the
// party straight on the PartyManager, press buttons by id and compare the kinds of the packets
// that went out.
class PartyWindowsTest : public FeatureTest::FeatureWindowsFixture {
protected:
    void SetUp() override {
        FeatureWindowsFixture::SetUp();
        player = world.Get().Player->Serial;
        services.SetChatText = [this](const std::u16string& text) { chat.push_back(text); };
        // Taking the packets empties the record, so what the setup sent is not counted in a test.
        world.Sent().Take();
    }
    PartyManager& Party() { return *world.Get().PartyManager; }
    // Fills the slots from 0 in the order given. The order matters: the row buttons' ids are a
    // base plus the slot, and the chat prefix is the slot plus one.
    void Join(std::uint32_t leader, std::vector<std::pair<std::uint32_t, std::u16string>> members) {
        Party().Leader = leader;
        for (std::size_t i = 0; i < members.size(); ++i) {
            // The slot has to hold a member before its name can be set.
            Party().Members[i].emplace(world.Get(), members[i].first);
            Party().Members[i]->Name = members[i].second;
        }
    }
    // Returns the window the manager holds after the call, so two calls can be compared to see
    // that the second did not make another window.
    std::shared_ptr<VesmarPartyGump> Open() {
        VesmarPartyGump::Open(world.Get(), *windows, services, Client);
        return windows->GetGump<VesmarPartyGump>();
    }
    template <typename T>
    static std::vector<std::int32_t> Ids(const Game::UI::Controls::Control& window) {
        // Sorted, so the expected ids do not depend on the order in which the controls were added.
        // The template argument separates the window's own buttons from the small ones in the
        // rows.
        std::vector<std::int32_t> ids;
        for (const auto& button : window.FindControls<T>())
            ids.push_back(button->ButtonId);
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    static std::u16string LeaveCaption(const Game::UI::Controls::Control& window) {
        for (const auto& button : window.FindControls<VesmarButton>())
            if (button->ButtonId == VesmarPartyGump::LeaveId && button->Caption)
                return button->Caption->get_Text();
        return {};
    }
    // Null when no label has exactly this text, so the result serves both as a check that the text
    // is there and as a way to its hue.
    static std::shared_ptr<Label> LabelOf(const Game::UI::Controls::Control& window, std::u16string_view text) {
        for (const auto& label : window.FindControls<Label>())
            if (label->get_Text() == text)
                return label;
        return nullptr;
    }

    VesmarPartyGump::Services services;
    std::vector<std::u16string> chat;
    std::uint32_t player = 0;
};

TEST_F(PartyWindowsTest, OutOfAPartyTheWindowExplainsAndOnlyInvites) {
    auto window = Open();
    EXPECT_FALSE(window->get_InParty());
    EXPECT_TRUE(window->get_Leading()) << "leading counts as true";
    EXPECT_EQ(Ids<VesmarButton>(*window), (std::vector<std::int32_t>{VesmarPartyGump::InviteId}));
    EXPECT_TRUE(LabelOf(*window, u"You are not in a party. Invite someone to start one."));
    EXPECT_EQ(window->X, (1024 - window->Width) / 2) << "centred";
    // OnButtonClick is called directly, so the leave id arrives although no such button is shown.
    // The handler has to refuse it by itself; only the invite, kind 1, goes out.
    window->OnButtonClick(VesmarPartyGump::InviteId);
    window->OnButtonClick(VesmarPartyGump::LeaveId);
    EXPECT_EQ(PartyKinds(world.Sent().Take()), (std::vector<std::uint8_t>{1})) << "the invite; no leave out of a party";
    EXPECT_EQ(Open(), window) << "one party window";
}

TEST_F(PartyWindowsTest, InAPartyTheRowsTellKickAndWriteIntoTheChatLine) {
    world.Get().Player->Name = u"Me";
    // The player is in slot 0, Friend in 1 and Other in 2. Tell ids start at 4 and kick ids at 14,
    // so slots 1 and 2 give 5, 6, 15 and 16, while 4 and 14, the player's own, must be missing.
    Join(player, {{player, u"Me"}, {Friend, u""}, {Other, u"Cora"}});
    auto window = Open();
    EXPECT_EQ(Ids<VesmarBarButton>(*window), (std::vector<std::int32_t>{5, 6, 15, 16}))
        << "no Tell and no Kick on the player's own row";
    EXPECT_EQ(LabelOf(*window, u"Me")->get_Hue(), VesmarPartyGump::OwnHue);
    EXPECT_EQ(LabelOf(*window, u"Cora")->get_Hue(), VesmarPartyGump::MemberHue);
    EXPECT_TRUE(LabelOf(*window, u"...")) << "an empty name";
    EXPECT_TRUE(LabelOf(*window, u"leader"));
    EXPECT_EQ(LeaveCaption(*window), u"Disband the party");

    window->OnButtonClick(VesmarPartyGump::MessageId);
    // Slot 2 is written as 3 in the chat line, since members are counted from one there.
    window->OnButtonClick(VesmarPartyGump::TellIds + 2);
    EXPECT_EQ(chat, (std::vector<std::u16string>{u"/", u"/3 "}));
    window->OnButtonClick(VesmarPartyGump::KickIds + 2);
    // Slot 7 holds nobody: neither press may write to the chat line or send a packet.
    window->OnButtonClick(VesmarPartyGump::TellIds + 7);
    window->OnButtonClick(VesmarPartyGump::KickIds + 7);
    window->OnButtonClick(VesmarPartyGump::LeaveId);
    const auto sent = world.Sent().Take();
    // Kicking a member and leaving are both sent as kind 2. The first packet is the kick, and its
    // last four bytes are the serial of the member in slot 2.
    EXPECT_EQ(PartyKinds(sent), (std::vector<std::uint8_t>{2, 2})) << "empty slots send nothing";
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ((Bytes(sent[0].end() - 4, sent[0].end())), (Bytes{0, 0, 0, Other}));
    EXPECT_EQ(chat.size(), 2u);

    // Only the manager's state is changed here; UpdateContents makes the open window follow it.
    // The kick ids 15 and 16 go, the tell ids stay.
    Party().Leader = Friend;
    window->UpdateContents();
    EXPECT_EQ(Ids<VesmarBarButton>(*window), (std::vector<std::int32_t>{5, 6})) << "only the leader kicks";
    EXPECT_EQ(LeaveCaption(*window), u"Leave the party");
    EXPECT_EQ(Ids<VesmarButton>(*window), (std::vector<std::int32_t>{1, 2})) << "no invite when not leading";
}

TEST_F(PartyWindowsTest, TheInvitationIsAnsweredOnceAndClosingDeclinesOnce) {
    world.Get().GetOrCreateMobile(Friend).Name = u"Cora";
    // Each case closes a fresh invitation in its own way and lists the kinds that may be sent: 8
    // accepts and 9 declines. The first and the last close it twice, so a second answer would show
    // as an extra kind.
    const struct {
        const char* name;
        std::function<void(VesmarPartyInviteGump&)> close;
        std::vector<std::uint8_t> kinds;
    } cases[] = {
        {"accept, then close", [](VesmarPartyInviteGump& w) { w.OnButtonClick(1); w.CloseWithRightClick(); }, {8}},
        {"decline", [](VesmarPartyInviteGump& w) { w.OnButtonClick(0); }, {9}},
        {"right click", [](VesmarPartyInviteGump& w) { w.CloseWithRightClick(); }, {9}},
        {"disposed", [](VesmarPartyInviteGump& w) { w.Dispose(); w.Dispose(); }, {9}},
    };
    for (const auto& c : cases) {
        // Set anew for each case, because an answer clears the inviter and a leader already set
        // would keep the invitation from answering.
        Party().Leader = 0;
        Party().Inviter = Friend;
        auto invite = VesmarPartyInviteGump::Create(world.Get(), Friend, Client);
        EXPECT_TRUE(LabelOf(*invite, u"Cora invited you to their party.")) << c.name;
        c.close(*invite);
        EXPECT_EQ(PartyKinds(world.Sent().Take()), c.kinds) << c.name;
        EXPECT_EQ(Party().Inviter, 0u) << c.name;
    }
    EXPECT_EQ(Party().Leader, 0u);

    // The leader is set before the press, as when the player has joined a party while the
    // invitation was still open. The accept must then send nothing and leave the leader alone.
    Party().Leader = Other;
    Party().Inviter = Friend;
    auto late = VesmarPartyInviteGump::Create(world.Get(), Friend, {});
    late->OnButtonClick(VesmarPartyInviteGump::AcceptId);
    EXPECT_TRUE(PartyKinds(world.Sent().Take()).empty()) << "a leader is already set";
    EXPECT_EQ(Party().Leader, Other);

    Party().Leader = 0;
    // No mobile is created for 0x99, so there is no name to show and the text falls back to
    // Someone.
    auto offline = VesmarPartyInviteGump::Create(world.Get(), 0x99, {});
    EXPECT_TRUE(LabelOf(*offline, u"Someone invited you to their party."));
    // The connection has to be closed first: disposing an unanswered invitation while connected
    // sends a decline, as the last case above shows.
    world.Net().Disconnect();
    offline->Dispose();
    EXPECT_FALSE(offline->get_Answered()) << "no decline without a connection";
}

} // namespace
