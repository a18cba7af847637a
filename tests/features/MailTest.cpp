// The mail sub-command's bodies both ways, the mailbox's operations and requests (captured on the
// connection), and the members on the maps with their expiry and who a map draws.
#include "features/mail/VesmarMailbox.h"

#include <gtest/gtest.h>

#include "base/text/Vesmar.h"
#include "features/mail/VesmarMembers.h"
#include "features/mail/VesmarWindows.h"
#include "features/notify/VesmarBadges.h"
#include "game/Mobile.h"
#include "game/PlayerMobile.h"
#include "support/MailBodies.h"
#include "support/TestWorld.h"

namespace {

using P = VesmarMessagesPacket;
using B = TestSupport::MailBodies;
using Bytes = std::vector<std::uint8_t>;

// The record the parser should produce. Sender, time and name are fixed, so two messages differ
// only in what a test passes in.
P::Message Msg(std::uint32_t id, bool read = false, std::u16string text = u"Hello") {
    return {id, 0x100, 1700000000, read, u"Ana", std::move(text)};
}

// The writer's side of a member; fields not set here keep their defaults. The 90 hits lie inside
// the range that is passed on unchanged.
B::Member Member(std::uint8_t group, std::uint32_t serial, std::uint8_t hits = 90) {
    B::Member member;
    member.group = group;
    member.serial = serial;
    member.hits = hits;
    return member;
}

// The parsed side of a member, at position 0, 0 and without a name, which lets the map test see
// where a missing name comes from.
VesmarMembersPacket::Member Read(std::uint8_t group, std::uint32_t serial) {
    return {group, serial, 0, 0, 0, 90, u""};
}

// Holds the same values as Msg in the type the body writer takes, so the bytes of Written(n) must
// read back as Msg(n). Change the two together.
B::Message Written(std::uint32_t id, bool read = false, std::u16string text = u"Hello") {
    return {id, 0x100, 1700000000, read, u"Ana", std::move(text)};
}

TEST(MailPacket, EachIncomingKindReadsIntoItsRecord) {
    const P::OnlinePlayer bera{0x200, 1, 3, u"Bera", u"Guild", u""};
    const struct {
        Bytes body;
        P::Result expected;
    } cases[] = {
        {B::Inbox({Written(1), Written(2, true)}), P::InboxMessage{{Msg(1), Msg(2, true)}}},
        {B::Inbox({}), P::InboxMessage{}},
        {B::One(Written(3, true)), P::OneMessage{Msg(3, true)}},
        {B::Arrived(Written(4)), P::NewMessage{Msg(4)}},
        {B::Deleted(5, true), P::DeletedMessage{5, true}},
        {B::Deleted(6, false), P::DeletedMessage{6, false}},
        {B::Online({{0x200, 1, 3, u"Bera", u"Guild", u""}}), P::OnlineList{{bera}}},
        {B::OpenChat(), P::OpenChat{}},
        {B::OpenWindow(2), P::OpenWindow{2}},
    };
    for (const auto& c : cases) {
        const std::optional<P::Result> read = P::Parse(c.body);
        // Stops here if nothing was read, because the next line looks inside the optional. The
        // message prints the expected record, which tells the failing case apart from the others
        // in the loop.
        ASSERT_TRUE(read) << std::visit([](const auto& r) { return r.ToString(); }, c.expected);
        EXPECT_EQ(*read, c.expected) << std::visit([](const auto& r) { return r.ToString(); }, c.expected);
    }
}

TEST(MailPacket, AShortFieldOrListMakesTheWholeBodyUnreadable) {
    Bytes cutText = B::One(Written(1));
    cutText.pop_back();
    // Kinds 0 and 8 lie just outside the known range. The lists with a count of 2 hold one entry,
    // the body starting with 4 is one byte short of an id and a flag, and the one starting with 7
    // lacks its window number. No part of such a body may be returned.
    const Bytes unreadable[] = {
        {},
        {0},
        {8},
        B::Inbox({Written(1)}, 2),
        B::Online({{}}, 2),
        // A count far beyond the bytes left is refused before anything is reserved from it.
        B::Inbox({}, 0xFFFF),
        B::Online({}, 0xFFFF),
        cutText,
        {4, 0, 0, 0, 5},
        {7},
    };
    for (const Bytes& body : unreadable)
        EXPECT_FALSE(P::Parse(body)) << body.size() << " bytes";
}

TEST(MailPacket, AnOnlineEntryKeepsItsFlagsAndStoresANotorietyAbove7As0) {
    // After the serial come the notoriety and the flags. Notoriety 9 is out of range and becomes
    // 0, while 7 is the highest one kept. Flags 7 set all three marks; flags 2 set only the one
    // for writing.
    const auto read = P::Parse(B::Online({{1, 9, 7, u"A", u"", u""}, {2, 7, 2, u"B", u"", u""}}));
    ASSERT_TRUE(read);
    // A reference into the parsed result, so the optional has to stay alive as long as the players
    // are used.
    const auto& players = std::get<P::OnlineList>(*read).Players;
    ASSERT_EQ(players.size(), 2u);
    EXPECT_EQ(players[0].Notoriety, 0);
    EXPECT_TRUE(players[0].get_TakesMessages() && players[0].get_CanWrite() && players[0].get_InChat());
    EXPECT_EQ(players[1].Notoriety, 7);
    EXPECT_FALSE(players[1].get_TakesMessages());
    EXPECT_TRUE(players[1].get_CanWrite());
    EXPECT_FALSE(players[1].get_InChat());
}

TEST(MailPacket, TheOutgoingMessageCarriesItsIdOnlyWhenAsked) {
    // The flag decides, not the id: with false the packet is 6 bytes long and the id is left out,
    // with true it is 10 bytes and the id follows, high byte first.
    EXPECT_EQ(P::Build(1, 0, false), (Bytes{0xBF, 0x00, 0x06, 0x52, 0x4D, 0x01}));
    EXPECT_EQ(P::Build(3, 0x01020304, true), (Bytes{0xBF, 0x00, 0x0A, 0x52, 0x4D, 0x03, 1, 2, 3, 4}));
}

TEST(MailPacket, TheNewMailToastCutsTheTextAfter80UnitsWithoutTrailingBlanks) {
    Vesmar::SetInterfaceCulture("");
    // Exactly 80 units still fit, so the text stays whole and gets no dots.
    const std::u16string eighty(80, u'a');
    EXPECT_EQ(P::NewMessageText(Msg(1, false, eighty)), u"New message from Ana: " + eighty);
    // This text has 81 units: 78 letters, two blanks and a "b". The cut at 80 drops the "b", the
    // blanks at the end then go too, and the dots follow the 78th letter directly.
    const std::u16string blanks = std::u16string(78, u'a') + u"  b";
    EXPECT_EQ(P::NewMessageText(Msg(1, false, blanks)), u"New message from Ana: " + std::u16string(78, u'a') + u"...");
    Vesmar::SetInterfaceCulture("pt-BR");
    EXPECT_EQ(P::NewMessageText(Msg(1, false, u"Oi")), u"Nova mensagem de Ana: Oi");
    Vesmar::SetInterfaceCulture("");
}

class MailboxTest : public ::testing::Test {
protected:
    void SetUp() override { world.EnterWorld(); }
    // Returns the ids in the inbox's own order with duplicates kept, so one comparison checks
    // order, replacement and removal.
    std::vector<std::uint32_t> Ids() const {
        std::vector<std::uint32_t> ids;
        for (const auto& m : mailbox.Inbox)
            ids.push_back(m.Id);
        return ids;
    }

    TestSupport::TestWorld world;
    VesmarBadges badges;
    // The mailbox keeps the address of the badges, which must therefore be declared before it and
    // outlive it.
    VesmarMailbox mailbox{&badges};
};

TEST_F(MailboxTest, ANewMessageIsUnreadWhateverTheServerSaysAndReplacesOneOfItsIdInPlace) {
    mailbox.SetInbox({Msg(1, true), Msg(2, true), Msg(3, true)});
    EXPECT_TRUE(mailbox.InboxLoaded);
    EXPECT_EQ(mailbox.get_Unread(), 0);
    // The second argument says the message is new, and this overrules the read mark it carries.
    // Its id is already there, so it takes the old one's place instead of moving to the end.
    mailbox.Upsert(Msg(2, true, u"again"), true);
    EXPECT_EQ(Ids(), (std::vector<std::uint32_t>{1, 2, 3}));
    EXPECT_EQ(mailbox.Inbox[1].Text, u"again");
    EXPECT_EQ(mailbox.get_Unread(), 1);
    mailbox.Upsert(Msg(9, true), false);
    EXPECT_EQ(Ids(), (std::vector<std::uint32_t>{1, 2, 3, 9}));
    EXPECT_EQ(mailbox.get_Unread(), 1) << "an update keeps the server's read mark";
    // One step for the whole list and one for each Upsert, whether it replaced an entry or added
    // one.
    EXPECT_EQ(mailbox.InboxVersion, 3);
}

TEST_F(MailboxTest, DeletionAnswersRemoveOrFlagAndEveryOneMovesTheVersion) {
    // Id 1 is in the list twice, to show later that a deletion removes every entry with that id
    // and not just the first.
    mailbox.SetInbox({Msg(1), Msg(2), Msg(1)});
    // Nothing has id 7, so the list stays as it is, but the version still goes from 1 to 2: the
    // answer itself counts as a change.
    mailbox.OnDeleted(7, true);
    EXPECT_EQ(Ids(), (std::vector<std::uint32_t>{1, 2, 1}));
    EXPECT_EQ(mailbox.InboxVersion, 2);
    mailbox.OnDeleted(2, false);
    EXPECT_TRUE(mailbox.DeleteFailed);
    EXPECT_EQ(Ids(), (std::vector<std::uint32_t>{1, 2, 1}));
    // Without a connection the mark is set only locally. It moves the version to 4, but only a
    // later deletion may clear the refusal.
    mailbox.MarkRead(mailbox.Inbox[1], nullptr);
    EXPECT_TRUE(mailbox.DeleteFailed) << "a read mark keeps the refusal";
    mailbox.OnDeleted(1, true);
    EXPECT_FALSE(mailbox.DeleteFailed);
    EXPECT_EQ(Ids(), (std::vector<std::uint32_t>{2}));
    EXPECT_EQ(mailbox.InboxVersion, 5);
}

TEST_F(MailboxTest, RequestsReadMarksAndDeletionsGoToTheConnectionGiven) {
    mailbox.SetInbox({Msg(0x10), Msg(0x11, true)});
    mailbox.RequestInbox(&world.Net());
    mailbox.RequestOnline(&world.Net());
    mailbox.MarkRead(mailbox.Inbox[0], &world.Net());
    // Neither this repeated mark nor the one on a message that came already read sends anything,
    // so only one packet of kind 2 is expected below.
    mailbox.MarkRead(mailbox.Inbox[0], &world.Net());
    mailbox.MarkRead(mailbox.Inbox[1], &world.Net());
    // Set by hand to show that a new attempt to delete clears the old refusal at once, before the
    // server has answered.
    mailbox.DeleteFailed = true;
    mailbox.Delete(mailbox.Inbox[1], &world.Net());
    EXPECT_FALSE(mailbox.DeleteFailed);
    EXPECT_EQ(mailbox.Inbox.size(), 2u) << "the message stays until the server answers";
    EXPECT_EQ(world.Sent().Take(), (std::vector<Bytes>{P::Build(1, 0, false), P::Build(4, 0, false),
                                                       P::Build(2, 0x10, true), P::Build(3, 0x11, true)}));
    // Without a connection a read mark still lands here.
    mailbox.Upsert(Msg(0x12), true);
    // The message added above is unread and sits third, after the two from SetInbox. The null
    // connection only leaves out the packet.
    mailbox.MarkRead(mailbox.Inbox[2], nullptr);
    EXPECT_TRUE(mailbox.Inbox[2].Read);
    EXPECT_EQ(mailbox.get_Unread(), 0);
}

TEST_F(MailboxTest, AResetForgetsTheMailTheOnlineListAndTheBadges) {
    badges.Set(u"mail", 3);
    mailbox.SetInbox({Msg(1)});
    mailbox.SetOnline({{1, 0, 0, u"A", u"", u""}});
    // A refused deletion raises the failure flag, so that the reset has every kind of state to
    // clear.
    mailbox.OnDeleted(1, false);
    // Taken just before the reset, because each list has its own version and both must move by
    // exactly one for their windows to notice.
    const std::int32_t inbox = mailbox.InboxVersion, online = mailbox.OnlineVersion;
    mailbox.Reset();
    EXPECT_TRUE(mailbox.Inbox.empty());
    EXPECT_TRUE(mailbox.Online.empty());
    EXPECT_FALSE(mailbox.InboxLoaded || mailbox.OnlineLoaded || mailbox.DeleteFailed);
    EXPECT_EQ(badges.Get(u"mail"), 0);
    EXPECT_EQ(mailbox.InboxVersion, inbox + 1);
    EXPECT_EQ(mailbox.OnlineVersion, online + 1);
}

TEST(MembersPacket, OnlyKind1ReadsAndOtherGroupsAndSerial0AreSkipped) {
    // Groups 0 and 3 and the member with serial 0 are skipped without spoiling the body, which
    // leaves three of six. Hits of 101 are stored as 255, the value for unknown, and 255 stays as
    // it is.
    const std::vector<B::Member> written{{1, 0x10, 5, 6, 1, 50, u"P"}, Member(0, 0x11), Member(3, 0x12),
                                         Member(2, 0), Member(2, 0x13, 101), Member(2, 0x14, 255)};
    const auto read = VesmarMembersPacket::Parse(B::Members(written));
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 3u);
    EXPECT_EQ((*read)[0], (VesmarMembersPacket::Member{1, 0x10, 5, 6, 1, 50, u"P"}));
    EXPECT_EQ((*read)[1].Hits, 255) << "above 100 is not reported";
    EXPECT_FALSE(VesmarMembersPacket::Parse(B::Members(written, 2)));
    // A skipped member is still a complete entry; a missing byte is different and makes the whole
    // list unreadable, including the members before it.
    Bytes cut = B::Members(written);
    cut.pop_back();
    EXPECT_FALSE(VesmarMembersPacket::Parse(cut));
    // The count promises 200 members and no bytes follow.
    EXPECT_FALSE(VesmarMembersPacket::Parse(Bytes{1, 200}));
}

TEST(Members, EntitiesTakeTheMembersFieldsAndExpireOver10SecondsAfterTheLastSet) {
    VesmarMembers members;
    // The time lies 4096 ms before the clock wraps, so ten seconds later it reads 5904. The age
    // has to be an unsigned difference for these members to survive that long.
    members.Set({{1, 0x10, 5, 6, 1, 50, u"P"}, {2, 0x11, 7, 8, 0, 255, u""}}, 0xFFFFF000);
    // An age of exactly 10000 ms is still good. The reference points into the member set, so it
    // mustn't be used after the later call that expires them.
    const std::vector<WMapEntity>& at = members.At(0xFFFFF000 + 10000);
    ASSERT_EQ(at.size(), 2u);
    EXPECT_EQ(at[0].Serial, 0x10u);
    EXPECT_EQ(at[0].X, 5);
    EXPECT_EQ(at[0].Y, 6);
    EXPECT_EQ(at[0].HP, 50);
    EXPECT_EQ(at[0].Map, 1);
    EXPECT_FALSE(at[0].IsGuild);
    EXPECT_EQ(at[0].Name, u"P");
    // Unknown hits, 255 in the packet, become a full bar on the map.
    EXPECT_EQ(at[1].HP, 100);
    EXPECT_TRUE(at[1].IsGuild);
    EXPECT_EQ(at[1].UpdateTime, 0xFFFFF000u);
    EXPECT_TRUE(members.At(0xFFFFF000u + 10001).empty()) << "across the clock's wrap";
    // Asking for the members is what removes the expired ones; no separate clean-up call is needed
    // before the flag falls.
    EXPECT_FALSE(members.HasEntries);
}

TEST(Members, AMapDrawsGuildMembersAndPartyMembersOutOfSightButNeverThePlayer) {
    TestSupport::TestWorld world;
    PlayerMobile& player = world.EnterWorld(100, 100);
    Mobile& near = world.Get().GetOrCreateMobile(0x20);
    near.X = 102;
    near.Y = 100;
    near.Name = u"Near";
    Mobile& far = world.Get().GetOrCreateMobile(0x21);
    // One tile beyond the view range, the nearest place where a party member counts as out of
    // sight.
    far.X = 100 + world.Get().ViewRange + 1;
    far.Y = 100;
    VesmarMembers members;
    // In order: the player, the near mobile as a party member, the same one as a guild member, the
    // far party member, and a serial the world doesn't know. The last is drawn because the world
    // can't be showing it already.
    members.Set({Read(1, player.Serial), Read(1, 0x20), Read(2, 0x20), Read(1, 0x21), Read(1, 0x22)}, 0);
    // Copied rather than referenced, since At is called again further down.
    const std::vector<WMapEntity> at = members.At(0);
    std::vector<bool> shown;
    for (const WMapEntity& e : at)
        shown.push_back(members.Shown(world.Get(), e));
    EXPECT_EQ(shown, (std::vector<bool>{false, false, true, true, true}));
    EXPECT_EQ(members.At(0)[1].Name, u"Near") << "a nameless member takes the world's name";
}

TEST(VesmarWindowsTest, AnUnknownWindowNumberOpensNothing) {
    TestSupport::TestWorld world;
    world.EnterWorld();
    EXPECT_FALSE(VesmarWindows::Open(world.Get(), 4, nullptr));
    // Window 2 is a known number, but it needs the hotbars passed as the last argument, and
    // without them the call reports failure instead of using null.
    EXPECT_FALSE(VesmarWindows::Open(world.Get(), 2, nullptr)) << "no hotbars to show";
}

} // namespace
