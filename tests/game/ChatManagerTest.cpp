// Tests of the chat state: logs, name matching, conversations with their echoes and errors, and the
// channel bookkeeping of ChatManager.
#include "game/managers/ChatManager.h"

#include "core/Utf.h"
#include "base/text/ResGeneral.h"
#include "base/text/Vesmar.h"
#include "game/PlayerMobile.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

// GoogleTest finds this printer by argument-dependent lookup, so it has to stand in the namespace
// of ChatLine, outside the unnamed one below.
void PrintTo(const ChatLine& line, std::ostream* os) {
    *os << Utf::ToUtf8(line.ToString());
}

namespace {

// Comparing and streaming UTF-8 keeps the text readable in a failure message.
std::string U8(std::u16string_view text) {
    return Utf::ToUtf8(text);
}

ChatLine Line(ChatLineKind kind, std::optional<std::u16string> sender, std::u16string text,
              bool own = false) {
    return {kind, std::move(sender), std::move(text), own};
}

// Conversations with a clock, names and a change listener that the test controls.
class ChatConversationsTest : public testing::Test {
protected:
    // The callbacks read the fields at each call, so a test can change a name or the time after
    // construction.
    ChatConversationsTest()
        : chat([this] { return chatName; }, [this] { return playerName; }, [this] { return now; }, 300) {
        chat.Changed = [this] { ++changes; };
    }

    std::optional<std::u16string> chatName = u"Me";
    std::optional<std::u16string> playerName = u"Hero";
    std::int64_t now = 100000;
    int changes = 0;
    // Declared last, so the fields that its callbacks read are set up before it and destroyed
    // after it.
    ChatConversations chat;
};

// 301 lines go into a log that holds 300: "0" falls out at the front and is counted in Dropped.
// With a capacity of 0 even the first line is dropped and counted.
TEST(ChatLogTest, KeepsTheNewestLinesAndCountsTheDroppedOnes) {
    ChatLog log;
    for (int i = 0; i < 301; ++i)
        log.Add(Line(ChatLineKind::Message, u"a", Utf::ToUtf16(std::to_string(i))));
    ASSERT_EQ(log.Lines.size(), 300u);
    EXPECT_EQ(log.Lines.front().Text, u"1");
    EXPECT_EQ(log.Lines.back().Text, u"300");
    EXPECT_EQ(log.Dropped, 1u);

    ChatLog none(0);
    none.Add(Line(ChatLineKind::System, std::nullopt, u"x"));
    EXPECT_TRUE(none.Lines.empty());
    EXPECT_EQ(none.Dropped, 1u);
}

// A missing sender prints as nothing between "Sender = " and the comma, and the flag is written
// with a capital letter.
TEST(ChatRecordTest, TextFormListsTheFields) {
    EXPECT_EQ(U8(Line(ChatLineKind::Message, u"a", u"b").ToString()),
              "ChatLine { Kind = Message, Sender = a, Text = b, Own = False }");
    EXPECT_EQ(U8(Line(ChatLineKind::System, std::nullopt, u"b", true).ToString()),
              "ChatLine { Kind = System, Sender = , Text = b, Own = True }");
    EXPECT_EQ(U8(ChatMember{u"Ann", 3}.ToString()), "ChatMember { Name = Ann, Type = 3 }");
    EXPECT_EQ(U8(ChatConversations::Pending{u"Bob", u"hi", -5}.ToString()),
              "Pending { Recipient = Bob, Text = hi, Time = -5 }");
}

// Trimming covers tabs and the no-break space, and case is ignored for accented letters too. The
// accent itself counts, so Joao and João are two people. Two names that are blank after trimming
// are the same.
TEST(ChatNamesTest, SameNameTrimsAndIgnoresCaseOnly) {
    struct Case {
        std::u16string_view a, b;
        bool same;
    } cases[] = {
        {u"  ana\t", u"ANA", true}, {u"Joao", u"João", false}, {u"ÉLIO", u"élio", true},
        {u"Bob", u"Bobby", false},  {u"", u"   ", true},       {u"\u00A0Zé ", u"zÉ", true},
        {u"Ömer", u"OMER", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChatConversations::SameName(c.a, c.b), c.same) << U8(c.a) << " / " << U8(c.b);
}

TEST(ChatNamesTest, CleanTextAndStripColour) {
    // CleanText removes one span, from the first { to the first }, and only if they come in that
    // order: "a{b}c{d}e" keeps its second pair, and "a}b{c}d" stays whole because its first }
    // precedes the {.
    struct Case {
        std::u16string_view in, out;
    } clean[] = {
        {u"a{b}c{d}e", u"ac{d}e"}, {u"a}b{c}d", u"a}b{c}d"},      {u"", u""}, {u"{x}", u""},
        {u"a{b", u"a{b"},          {u"hi {x}there", u"hi there"},
    };
    for (const Case& c : clean)
        EXPECT_EQ(ChatConversations::CleanText(c.in), c.out) << U8(c.in);
    // One leading ASCII digit is taken off, so "33x" keeps its second 3. A digit of another script
    // is part of the name.
    Case strip[] = {{u"3Bob", u"Bob"}, {u"Bob", u"Bob"}, {u"", u""}, {u"33x", u"3x"}, {u"٣Bob", u"٣Bob"}};
    for (const Case& c : strip)
        EXPECT_EQ(ChatConversations::StripColour(c.in), c.out) << U8(c.in);
}

// Own names are refused after the same trimming and case folding as elsewhere, for the chat name
// and the player name alike, and a refusal sends no notice.
TEST_F(ChatConversationsTest, StartRefusesBlankAndOwnNamesAndReopensWithoutDuplicates) {
    EXPECT_EQ(chat.Start(u"  "), nullptr);
    EXPECT_EQ(chat.Start(u" me "), nullptr);
    EXPECT_EQ(chat.Start(u"HERO"), nullptr);
    EXPECT_EQ(changes, 0);

    ChatConversation* bob = chat.Start(u" Bob ");
    ASSERT_NE(bob, nullptr);
    EXPECT_EQ(bob->Name, u"Bob");
    EXPECT_TRUE(bob->Open);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(chat.Start(u"BOB"), bob); // already open: no notice
    EXPECT_EQ(changes, 1);

    chat.Add(*bob, Line(ChatLineKind::Private, u"Bob", u"hi"));
    chat.View(u"Bob", true);
    // Close keeps the conversation and its log but clears the open flag, the unread count and the
    // view on it. That is why Start can give back the same object below instead of a second entry.
    chat.Close(u"bob");
    EXPECT_FALSE(bob->Open);
    EXPECT_EQ(bob->UnreadCount, 0u);
    EXPECT_EQ(chat.ViewedName, std::nullopt);
    EXPECT_TRUE(chat.GetOpen().empty());
    const int beforeReopen = changes;
    EXPECT_EQ(chat.Start(u"Bob"), bob);
    EXPECT_TRUE(bob->Open);
    EXPECT_EQ(changes, beforeReopen + 1);
    EXPECT_EQ(chat.Conversations.size(), 1u);
}

// The 33rd message pushes out "m0", so "m1" is the oldest. Recipient and text are stored trimmed
// and without the {c} code, which lets a later echo be compared with them. Recording alone shows
// nothing, so there is no change notice.
TEST_F(ChatConversationsTest, PendingMessagesAreBoundedInCountAndAge) {
    for (int i = 0; i < 33; ++i)
        chat.RecordSent(u" Bob ", Utf::ToUtf16(" m" + std::to_string(i) + "{c} "));
    ASSERT_EQ(chat.PendingSent.size(), 32u);
    EXPECT_EQ(chat.PendingSent.front(), (ChatConversations::Pending{u"Bob", u"m1", now}));
    EXPECT_EQ(changes, 0);

    chat.PendingSent.clear();
    chat.RecordSent(u"Old", u"a");
    now += 1;
    chat.RecordSent(u"Edge", u"b");
    // Only an age over 30000 ms expires, and the check runs when the next message is recorded.
    now += 30000; // "a" is 30001 ms old, "b" exactly 30000
    chat.RecordSent(u"New", u"c");
    ASSERT_EQ(chat.PendingSent.size(), 2u);
    EXPECT_EQ(chat.PendingSent[0].Recipient, u"Edge");
    EXPECT_EQ(chat.PendingSent[1].Recipient, u"New");
}

// The sender is the user, so the line belongs to the recipient's conversation. "  3Bob " is
// trimmed and loses its colour digit, and the cleaned text equals the pending "hi there". Only
// that entry is used up; "later" waits for its own echo. An own line does not count as unread.
TEST_F(ChatConversationsTest, OwnEchoMatchesThePendingMessageThroughTheStrippedColourDigit) {
    chat.RecordSent(u"Bob", u"hi there");
    chat.RecordSent(u"Bob", u"later");
    bool own = false;
    ChatConversation* bob = chat.Receive(u" me ", u"hi {x}there", own, u"  3Bob ");
    ASSERT_NE(bob, nullptr);
    EXPECT_TRUE(own);
    EXPECT_EQ(bob->Name, u"Bob");
    EXPECT_EQ(bob->UnreadCount, 0u);
    ASSERT_EQ(bob->Log.Lines.size(), 1u);
    EXPECT_EQ(bob->Log.Lines[0], Line(ChatLineKind::Private, u"me", u"hi there", true));
    ASSERT_EQ(chat.PendingSent.size(), 1u);
    EXPECT_EQ(chat.PendingSent[0].Text, u"later");
}

// A name given by the echo goes before the pending entry's. The full spelling is tried before the
// one without its digit, so "3Bob" reaches its own conversation if there is one and otherwise
// Bob's. Without a recipient the pending entry supplies the name; if that is missing too, the
// result is null. An echo to oneself opens nothing but still uses up its pending entry.
TEST_F(ChatConversationsTest, OwnEchoRecipientChoice) {
    struct Case {
        const char* what;
        std::vector<std::u16string> conversations; // opened before the echo
        std::u16string pendingTo;                  // empty: nothing pending
        std::u16string_view echoTo;
        std::optional<std::u16string> into; // the conversation that gets the line
        std::size_t pendingLeft;
    } cases[] = {
        {"the echo's spelling names a new conversation", {}, u"Bob", u"bob", u"bob", 0},
        {"no pending match still opens the recipient", {}, u"Ann", u"Bob", u"Bob", 1},
        {"stripped name of an existing conversation", {u"Bob"}, u"", u"3Bob", u"Bob", 0},
        {"digit kept when the full name has a conversation", {u"3Bob", u"Bob"}, u"", u"3Bob", u"3Bob", 0},
        {"no recipient: the pending entry names it", {}, u"Ann", u"", u"Ann", 0},
        {"no recipient and nothing pending", {}, u"", u"", std::nullopt, 0},
        {"echo of a message to oneself", {}, u"Me", u"Me", std::nullopt, 0},
    };
    for (const Case& c : cases) {
        // A new object per case keeps conversations and pending messages apart. The player name
        // callback is null here, so self is known by the chat name only.
        ChatConversations fresh([] { return std::optional<std::u16string>(u"Me"); }, nullptr,
                                [] { return 0; }, 300);
        for (const auto& name : c.conversations)
            fresh.Start(name);
        if (!c.pendingTo.empty())
            fresh.RecordSent(c.pendingTo, u"text");
        bool own = false;
        ChatConversation* got = fresh.Receive(u"Me", u"text", own, c.echoTo);
        EXPECT_TRUE(own) << c.what;
        EXPECT_EQ(got ? std::optional<std::u16string>(got->Name) : std::nullopt, c.into) << c.what;
        EXPECT_EQ(fresh.PendingSent.size(), c.pendingLeft) << c.what;
    }
}

TEST_F(ChatConversationsTest, LinesFromOthersCountAsUnreadUnlessOnScreen) {
    // Starts as true, so the check below proves that Receive sets it for a line from someone else.
    bool own = true;
    ChatConversation* ann = chat.Receive(u"Ann", u"one", own, u"");
    ASSERT_NE(ann, nullptr);
    EXPECT_FALSE(own);
    EXPECT_EQ(ann->UnreadCount, 1u);
    chat.Receive(u"ann ", u"two", own, u"");
    EXPECT_EQ(ann->UnreadCount, 2u);
    EXPECT_EQ(chat.Conversations.size(), 1u);

    // Being chosen is not enough: lines stay unread until the conversation is also visible. Making
    // it visible clears the count, and later lines no longer raise it.
    chat.View(u"Ann", false); // chosen but the window hides chat
    chat.Receive(u"Ann", u"three", own, u"");
    EXPECT_EQ(ann->UnreadCount, 3u);
    chat.View(u"Ann", true);
    EXPECT_EQ(ann->UnreadCount, 0u);
    chat.Receive(u"Ann", u"four", own, u"");
    EXPECT_EQ(ann->UnreadCount, 0u);

    chat.Receive(u"Cy", u"x", own, u"");
    // Ann's lines are read by now, so only the one from Cy is left. A blank sender gets no
    // conversation at all.
    EXPECT_EQ(chat.get_PrivateUnread(), 1u);
    EXPECT_EQ(chat.Receive(u"  ", u"x", own, u""), nullptr);
}

TEST_F(ChatConversationsTest, ViewNotifiesOnChangesAndOnClearedUnreadLines) {
    ChatConversation* bob = chat.Start(u"Bob");
    // Bob is chosen but not visible, so the three lines added next count as unread.
    chat.View(u"Bob", false);
    for (int i = 0; i < 3; ++i)
        chat.Add(*bob, Line(ChatLineKind::Private, u"Bob", u"x"));
    ASSERT_EQ(bob->UnreadCount, 3u);

    changes = 0;
    chat.View(u"Bob", true);
    EXPECT_EQ(bob->UnreadCount, 0u);
    EXPECT_EQ(changes, 1);
    chat.View(u"Bob", false);
    chat.Add(*bob, Line(ChatLineKind::Private, u"Bob", u"x"));
    changes = 0;
    chat.View(u"Bob", false); // nothing changed
    EXPECT_EQ(changes, 0);
    chat.View(u"Bob", true); // visible again, unread cleared: one notice
    EXPECT_EQ(changes, 1);
    chat.View(u"Bob", true); // same view, nothing unread
    EXPECT_EQ(changes, 1);
    // Set by hand, because a line added while Bob is on screen would not raise the count.
    bob->UnreadCount = 3;
    chat.View(u"Bob", true); // same view, but unread lines to clear
    EXPECT_EQ(bob->UnreadCount, 0u);
    EXPECT_EQ(changes, 2);

    // The channel view clears the unseen channel lines; NoteChannelLine skips while it shows.
    chat.NoteChannelLine();
    EXPECT_EQ(chat.UnseenChannelLines, 1u);
    // No name means the channel view.
    chat.View(std::nullopt, true);
    EXPECT_EQ(chat.UnseenChannelLines, 0u);
    chat.NoteChannelLine();
    EXPECT_EQ(chat.UnseenChannelLines, 0u);
    changes = 0;
    chat.View(std::nullopt, true);
    EXPECT_EQ(changes, 0);
}

// An error is tied to a pending message and uses it up. Bob is found by name although Ann is
// older; an empty or unknown name takes the oldest entry, first Ann, then Cy. With nothing pending
// the result is null, even for Cy, who has a conversation by then. The error line has no sender
// but counts as unread.
TEST_F(ChatConversationsTest, ErrorGoesToTheNamedOrElseTheOldestPendingMessage) {
    EXPECT_EQ(chat.Error(u"", u"failed"), nullptr);
    chat.RecordSent(u"Ann", u"a");
    chat.RecordSent(u"Bob", u"b");

    ChatConversation* bob = chat.Error(u" BOB ", u"Bob is away");
    ASSERT_NE(bob, nullptr);
    EXPECT_EQ(bob->Name, u"Bob");
    ASSERT_EQ(bob->Log.Lines.size(), 1u);
    EXPECT_EQ(bob->Log.Lines[0], Line(ChatLineKind::System, std::nullopt, u"Bob is away"));
    EXPECT_EQ(bob->UnreadCount, 1u);

    chat.RecordSent(u"Cy", u"c");
    ChatConversation* ann = chat.Error(u"", u"no such player");
    ASSERT_NE(ann, nullptr);
    EXPECT_EQ(ann->Name, u"Ann");
    EXPECT_EQ(chat.Error(u"Nobody", u"x")->Name, u"Cy"); // unknown name: the oldest
    EXPECT_TRUE(chat.PendingSent.empty());
    EXPECT_EQ(chat.Error(u"Cy", u"x"), nullptr);
}

// ChatManager on a world, with a player named Hero and the chat name Me.
class ChatManagerTest : public testing::Test {
protected:
    // The reference is bound to the world's manager, so world must be declared before chat.
    ChatManagerTest() : chat(*world->ChatManager) {
        world.EnterWorld().Name = u"Hero";
        chat.ChatName = u"Me";
    }
    // The interface language is shared by the whole process, so a test that switches it must not
    // pass it on.
    void TearDown() override { Vesmar::SetInterfaceCulture(""); }

    TestSupport::TestWorld world;
    ChatManager& chat;
};

// Member names are compared exactly, so "ann" and "Ann" are two members. Adding a known name
// removes the old entry and puts the new one at the end, which is why "ann" comes first. Removing
// an unknown name leaves the change count alone.
TEST_F(ChatManagerTest, MembersAreReplacedAndRemovedByExactName) {
    chat.AddMember(u"Ann", 0);
    chat.AddMember(u"ann", 1);
    chat.AddMember(u"Ann", 2);
    EXPECT_EQ(chat.Members, (std::vector<ChatMember>{{u"ann", 1}, {u"Ann", 2}}));
    const auto count = chat.ChangeCount;
    chat.RemoveMember(u"ANN");
    EXPECT_EQ(chat.ChangeCount, count);
    chat.RemoveMember(u"Ann");
    EXPECT_EQ(chat.Members, (std::vector<ChatMember>{{u"ann", 1}}));
    EXPECT_EQ(chat.ChangeCount, count + 1);
}

// The count rises by two: once for the new flag on "General" and once for "general", which is a
// separate channel because case matters here.
TEST_F(ChatManagerTest, ChannelsChangeOnlyWhenTheirPasswordFlagDoes) {
    chat.AddChannel(u"General", false);
    const auto count = chat.ChangeCount;
    chat.AddChannel(u"General", false);
    EXPECT_EQ(chat.ChangeCount, count);
    chat.AddChannel(u"General", true);
    chat.AddChannel(u"general", false);
    EXPECT_EQ(chat.ChangeCount, count + 2);
    EXPECT_EQ(chat.Channels.size(), 2u);
    EXPECT_EQ(chat.Channels.at(u"General"), (ChatChannel{u"General", true}));
}

// An empty name stands for the current channel, and another name must match it with case ignored,
// accented letters included. When no channel is joined, nothing is logged and the change count
// stays.
TEST_F(ChatManagerTest, LeftChannel) {
    struct Case {
        std::u16string_view current, name;
        bool leaves;
    } cases[] = {
        {u"General", u"", true},
        {u"General", u"OTHER", false},
        {u"General", u"gENERAL", true},
        {u"Éire", u"éIRE", true},
        {u"", u"", false},
    };
    for (const Case& c : cases) {
        chat.CurrentChannel = c.current;
        const auto lines = chat.Log.Lines.size();
        const auto count = chat.ChangeCount;
        chat.LeftChannel(c.name);
        const std::string what = U8(c.current) + " / " + U8(c.name);
        EXPECT_EQ(chat.CurrentChannel.empty(), c.leaves || c.current.empty()) << what;
        EXPECT_EQ(chat.Log.Lines.size(), lines + (c.leaves ? 1 : 0)) << what;
        EXPECT_EQ(chat.ChangeCount, count + (c.leaves ? 1 : 0)) << what;
        if (c.leaves) {
            // The notice uses the spelling of the joined channel, not that of the name passed in.
            EXPECT_EQ(chat.Log.Lines.back(),
                      Line(ChatLineKind::System, std::nullopt,
                           u"You have left the '" + std::u16string(c.current) + u"' channel."));
        }
    }
}

// Messages and emotes from others count, giving 2. The line from " hero" is the player's own once
// trimmed, and the system line is no talk. All five lines are logged whether counted or not, with
// the sender's spelling unchanged.
TEST_F(ChatManagerTest, ChannelTalkFromOthersCountsAsUnseen) {
    chat.AddLine(ChatLineKind::Message, u"Ann", u"hello");
    chat.AddLine(ChatLineKind::Emote, u"Bob", u"waves");
    chat.AddLine(ChatLineKind::Message, u" hero", u"mine");
    chat.AddLine(ChatLineKind::System, std::nullopt, u"notice");
    EXPECT_EQ(chat.Conversations.UnseenChannelLines, 2u);
    chat.Conversations.View(std::nullopt, true);
    chat.AddLine(ChatLineKind::Message, u"Ann", u"seen");
    EXPECT_EQ(chat.Conversations.UnseenChannelLines, 0u);
    EXPECT_EQ(chat.Log.Lines.size(), 5u);
    EXPECT_EQ(chat.Log.Lines[2], Line(ChatLineKind::Message, u" hero", u"mine"));
}

// AddPrivate returns the text to show and picks the log. An own echo with a recipient, or a line
// from Ann, goes to a conversation. An own echo that names nobody and has nothing pending, or a
// line from a blank sender, has no conversation to go to and lands in the channel log instead.
TEST_F(ChatManagerTest, AddPrivateGivesTheMessageOutputText) {
    struct Case {
        const char* culture;
        std::u16string_view sender, text, recipient;
        bool pendingToBob;
        std::u16string_view shown;
        bool inChannelLog;
    } cases[] = {
        {"", u"Me", u"hi {c}there", u"Bob", true, u"You \u2192 Bob: hi there", false},
        {"pt-BR", u"Me", u"hi", u"Bob", true, u"Você \u2192 Bob: hi", false},
        {"", u"Hero", u"lost {c}echo", u"", false, u"You (private): lost echo", true},
        {"pt-BR", u"Hero", u"lost", u"", false, u"Você (privado): lost", true},
        {"", u"Ann", u"yo{x}", u"", false, u"Ann: yo", false},
        {"", u"  ", u"blank sender", u"", false, u"  : blank sender", true},
    };
    for (const Case& c : cases) {
        Vesmar::SetInterfaceCulture(c.culture);
        // Recorded with its {c} code, yet it still matches the echo, because both texts are
        // cleaned.
        if (c.pendingToBob)
            chat.Conversations.RecordSent(u"Bob", c.text);
        const auto lines = chat.Log.Lines.size();
        const auto count = chat.ChangeCount;
        EXPECT_EQ(U8(chat.AddPrivate(c.sender, c.text, c.recipient)), U8(c.shown));
        EXPECT_EQ(chat.Log.Lines.size(), lines + (c.inChannelLog ? 1 : 0)) << U8(c.shown);
        EXPECT_GT(chat.ChangeCount, count) << U8(c.shown);
    }
    EXPECT_EQ(chat.Log.Lines.back(), Line(ChatLineKind::Private, u"  ", u"blank sender"));
    EXPECT_EQ(chat.Log.Lines.front(), Line(ChatLineKind::Private, u"Hero", u"lost echo", true));
    // Both echoes to Bob, one in each language, went into the same conversation.
    EXPECT_EQ(chat.Conversations.Find(u"Bob")->Log.Lines.size(), 2u);
}

TEST_F(ChatManagerTest, TheChatNameAndThePlayerNameBothCountAsSelf) {
    auto& conversations = chat.Conversations;
    EXPECT_TRUE(conversations.IsSelf(u"ME"));
    EXPECT_TRUE(conversations.IsSelf(u" hero "));
    EXPECT_FALSE(conversations.IsSelf(u""));
    // An empty chat name matches nobody, and without a player the player name no longer counts
    // either.
    chat.ChatName.clear();
    EXPECT_FALSE(conversations.IsSelf(u"Me"));
    world->Player.reset();
    EXPECT_FALSE(conversations.IsSelf(u"Hero"));
}

// Reset clears what belongs to the channel session: the channel list, the members and the current
// channel. The change count rises once for all three, so a listener sees one change.
TEST_F(ChatManagerTest, ResetKeepsLogsConversationsAndChatName) {
    chat.AddChannel(u"General", false);
    chat.CurrentChannel = u"General";
    chat.AddMember(u"Ann", 0);
    chat.AddLine(ChatLineKind::Message, u"Ann", u"hi");
    chat.Conversations.Start(u"Bob");
    chat.Status = 1;
    const auto count = chat.ChangeCount;
    chat.Reset();
    EXPECT_TRUE(chat.Channels.empty());
    EXPECT_TRUE(chat.Members.empty());
    EXPECT_TRUE(chat.CurrentChannel.empty());
    EXPECT_EQ(chat.ChangeCount, count + 1);
    EXPECT_EQ(chat.Log.Lines.size(), 1u);
    EXPECT_EQ(chat.Conversations.Conversations.size(), 1u);
    EXPECT_EQ(chat.ChatName, u"Me");
    EXPECT_EQ(chat.Status, 1);
}

// Indexes 0 to 40 have a text, and one outside that range gives an empty string instead of
// failing. The placeholders %1 and %2 are returned as they are, for the caller to fill in.
TEST_F(ChatManagerTest, MessageTableFollowsTheServerCodesAndTheLanguage) {
    struct Case {
        std::int32_t index;
        std::u16string_view english;
    } cases[] = {
        {0, u"You are already ignoring the maximum number of people."},
        {9, u"Conference %1 renamed to %2."},
        {24, u"%1, a conference moderator, has kicked you out of the conference."},
        {40, u"You have been banned from this conference."},
        {41, u""},
        {-1, u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(U8(ChatManager::GetMessage(c.index)), U8(c.english)) << c.index;
    for (std::int32_t i = 0; i < ChatManager::MessageCount; ++i)
        EXPECT_FALSE(ChatManager::GetMessage(i).empty()) << i;
    // The language is looked up at each call, so switching it changes the next text without a
    // reload.
    Vesmar::SetInterfaceCulture("pt-BR");
    EXPECT_EQ(U8(ChatManager::GetMessage(40)), U8(ResGeneral::get_YouHaveBeenBanned()));
    EXPECT_NE(ChatManager::GetMessage(40), u"You have been banned from this conference.");
}

} // namespace
