// The chat line: the prefixes and their modes, the split of long entries with the caret, the
// sending of every mode with the party commands, the server prompt, the recent lines and the
// history keys.
#include <gtest/gtest.h>

#include "config/FrameClock.h"
#include "core/Utf.h"
#include "game/Mobile.h"
#include "game/World.h"
#include "game/managers/ChatManager.h"
#include "game/managers/MacroManager.h"
#include "game/managers/MessageEventArgs.h"
#include "game/managers/MessageManager.h"
#include "game/managers/PartyManager.h"
#include "gumps/SystemChatControl.h"
#include "gumps/controls/ControlsFixture.h"
#include "render/RenderedText.h"
#include "support/TestFonts.h"
#include "ui/KeyCodes.h"
#include "ui/controls/Label.h"
#include "ui/controls/StbTextBox.h"
#include "ui/controls/TextChangingEventArgs.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Game::UI::Controls::TextChangingEventArgs;

// Drives a real control against the fixture's world. Input goes in through Type, Enter and Key.
// Results are read back from the box, the mode label, the shared history and the packets queued in
// the world.
class SystemChatControlTest : public ControlsTest::ControlsFixture {
protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        // A window manager in the game scene, for the history keys.
        ui = std::make_shared<UIManager>([this] {
            UIManager::Host host;
            host.ClientBounds = [this] { return client; };
            // The lambda reads inGame at call time, so a test can leave the game scene after SetUp
            // by changing the flag. An empty optional stands for "no game scene".
            host.Viewport = [this] {
                return inGame ? std::optional<Platform::Rectangle>({0, 0, 640, 480}) : std::nullopt;
            };
            return host;
        }());
        // Installed before the control is created, so that whatever asks for the current manager
        // from then on gets this one.
        IUIManager::set_Current(ui);
        ProfileManager::Current->ChatFont = 0;
        world.EnterWorld();
        chat = SystemChatControl::Create(world.Get(), history, 5, 5, 640, 480);
        // Throws away what entering the world and creating the control may have queued, so that a
        // test counts just its own packets.
        world.Sent().Take();
    }
    // The control is disposed before the base fixture takes its world down. The keyboard flags and
    // the frame clock are shared by the whole process, so values left here would leak into the
    // next test.
    void TearDown() override {
        chat->Dispose();
        chat.reset();
        Input::Keyboard::Current().Ctrl = Input::Keyboard::Current().Alt = Input::Keyboard::Current().Shift =
            false;
        FrameClock::Now = 0;
        ControlsFixture::TearDown();
    }

    // What the player typed, then the next frame.
    void Type(const std::u16string& text) {
        // SetText replaces the whole entry. Two calls in a row, "; " and then "psst", therefore
        // choose the mode first and then give the text for it.
        chat->get_TextBox()->SetText(text);
        chat->Update();
    }
    void Enter() { chat->OnKeyboardReturn(0, chat->get_TextBox()->get_Text()); }
    std::u16string Entry() const { return chat->get_TextBox()->get_Text(); }
    // A hidden label counts as no prefix, whatever text it may still hold.
    std::u16string Prefix() const {
        return chat->get_ModeLabel()->IsVisible ? chat->get_ModeLabel()->get_Text() : u"";
    }
    // Ctrl reaches the control through the shared keyboard state, as the modifier argument stays
    // 0. It is set just around the call so that later keys are plain again.
    void Key(std::int32_t key, bool ctrl = false) {
        Input::Keyboard::Current().Ctrl = ctrl;
        chat->OnKeyDown(key, 0);
        Input::Keyboard::Current().Ctrl = false;
    }
    // Slots count from zero while the player types numbers from one: slot 2 is addressed as "/3 ".
    void Member(std::size_t slot, std::uint32_t serial, const std::u16string& name) {
        world->PartyManager->Members[slot].emplace(world.Get(), serial);
        world->PartyManager->Members[slot]->Name = name;
    }
    // The speech requests sent since the last call: (type, text).
    std::vector<std::pair<int, std::u16string>> Speech() {
        std::vector<std::pair<int, std::u16string>> said;
        for (const Bytes& p : world.Sent().Take()) {
            if (p.empty() || (p[0] != 0xAD && p[0] != 0x03))
                continue;
            std::u16string text;
            // Two layouts carry speech: 0x03 has one byte per character from byte 8, 0xAD has two
            // bytes per character, high byte first, from byte 12. Both texts end at a zero
            // character.
            if (p[0] == 0x03) {
                for (std::size_t i = 8; i < p.size() && p[i]; ++i)
                    text += char16_t(p[i]);
            } else {
                // Both bytes must be zero to end the text, since plain letters have a zero high
                // byte: "h" arrives as 00 68.
                for (std::size_t i = 12; i + 1 < p.size() && (p[i] || p[i + 1]); i += 2)
                    text += char16_t(p[i] << 8 | p[i + 1]);
            }
            // The low six bits are the speech type. The two bits above are masked off, so 0xC9
            // would still read as type 9.
            said.emplace_back(p[3] & 0x3F, text);
        }
        return said;
    }
    // The party sub-commands sent since the last call.
    std::vector<int> PartyCommands() {
        std::vector<int> commands;
        for (const Bytes& p : world.Sent().Take())
            if (p.size() > 5 && p[0] == 0xBF && p[3] == 0 && p[4] == 6)
                commands.push_back(p[5]);
        return commands;
    }

    TestSupport::TestFonts fonts{"system-chat"};
    // The control works on this same object: tests read what sending added, and set Entries and
    // Index to prepare a recall.
    MessageHistory history;
    bool inGame = true;
    std::shared_ptr<SystemChatControl> chat;
};

TEST_F(SystemChatControlTest, ThePrefixesChooseTheModeShowTheirLabelAndConsumeWhatChoseThem) {
    struct Case {
        std::u16string typed;
        ChatMode mode;
        std::u16string prefix;
        std::u16string entry;
        bool chatOn = false;
    };
    // Whisper, yell and emote need a blank after the sign, so ";a" stays ordinary text; the other
    // signs act at once. The comma works just with the chat on. A digit after the slash names a
    // member if a blank follows it directly: "/11 " stays a party line, "/3 " finds Mira in slot
    // 2, and "/4 " finds an empty slot and shows an empty name. The number stays in the entry in
    // both tells.
    const Case cases[] = {
        {u"; ", ChatMode::Whisper, u"[Whisper]: ", u""},
        {u";a", ChatMode::Default, u"", u";a"},
        {u"! ", ChatMode::Yell, u"[Yell]: ", u""},
        {u": ", ChatMode::Emote, u"[Emote]: ", u""},
        {u"-", ChatMode::ClientCommand, u"[Command]: ", u""},
        {u"\\", ChatMode::Guild, u"[Guild]: ", u""},
        {u"|", ChatMode::Alliance, u"[Alliance]: ", u""},
        {u",", ChatMode::Default, u"", u","},
        {u",", ChatMode::EOChat, u"Chat", u"", true},
        {u"/", ChatMode::Party, u"[Party]: ", u""},
        {u"/11 ", ChatMode::Party, u"[Party]: ", u"11 "},
        {u"/3 ", ChatMode::Party, u"[Tell] [Mira]: ", u"3 "},
        {u"/4 ", ChatMode::Party, u"[Tell] []: ", u"4 "},
    };
    Member(2, 0x222, u"Mira");
    for (const Case& c : cases) {
        // Set again for every case, so the one comma case with the chat on doesn't change the
        // cases after it.
        world->ChatManager->Status = c.chatOn ? 1 : 0;
        Type(c.typed);
        EXPECT_EQ(chat->get_Mode(), c.mode) << Utf::ToUtf8(c.typed);
        EXPECT_EQ(Prefix(), c.prefix) << Utf::ToUtf8(c.typed);
        EXPECT_EQ(Entry(), c.entry) << Utf::ToUtf8(c.typed);
        EXPECT_EQ(chat->get_TextBox()->get_Hue(), SystemChatControl::GetChatHue(c.mode));
        // The prefixes are tried from the default mode, so each case has to hand it back before
        // the next one types. The label must vanish with the mode.
        chat->set_Mode(ChatMode::Default);
        EXPECT_EQ(Prefix(), u"");
    }
}

TEST_F(SystemChatControlTest, WhatIsTypedInTheFrameOfThePrefixStaysInTheBox) {
    struct Case {
        std::u16string typed;
        ChatMode mode;
        std::u16string prefix;
        std::u16string entry;
    };
    // Prefix and text arrive together here, and just the sign, with its blank where one is needed,
    // may be taken off. "/3 hi there" keeps its "3 " because the number still has to say who gets
    // the line. In "--ping" the first hyphen chooses the command mode and the second moves on to
    // EOAM, so both are gone.
    const Case cases[] = {
        {u"/hello party", ChatMode::Party, u"[Party]: ", u"hello party"},
        {u"/quick", ChatMode::Party, u"[Party]: ", u"quick"},
        {u"/zebra", ChatMode::Party, u"[Party]: ", u"zebra"},
        {u"/hat", ChatMode::Party, u"[Party]: ", u"hat"},
        {u"/3 hi there", ChatMode::Party, u"[Tell] [Mira]: ", u"3 hi there"},
        {u"\\hail", ChatMode::Guild, u"[Guild]: ", u"hail"},
        {u"|allies", ChatMode::Alliance, u"[Alliance]: ", u"allies"},
        {u"; psst", ChatMode::Whisper, u"[Whisper]: ", u"psst"},
        {u"! help", ChatMode::Yell, u"[Yell]: ", u"help"},
        {u": waves", ChatMode::Emote, u"[Emote]: ", u"waves"},
        {u"-where", ChatMode::ClientCommand, u"[Command]: ", u"where"},
        {u"--ping", ChatMode::EOAMChat, u"[EOAM]: ", u"ping"},
    };
    Member(2, 0x222, u"Mira");
    for (const Case& c : cases) {
        Type(c.typed);
        EXPECT_EQ(chat->get_Mode(), c.mode) << Utf::ToUtf8(c.typed);
        EXPECT_EQ(Prefix(), c.prefix) << Utf::ToUtf8(c.typed);
        EXPECT_EQ(Entry(), c.entry) << Utf::ToUtf8(c.typed);
        EXPECT_EQ(chat->get_TextBox()->get_Hue(), SystemChatControl::GetChatHue(c.mode))
            << Utf::ToUtf8(c.typed);
        // The next frame takes nothing more.
        chat->Update();
        // A second pass must not take another character off text that was already handled, or the
        // start of a message would be eaten frame by frame.
        EXPECT_EQ(Entry(), c.entry) << Utf::ToUtf8(c.typed);
        chat->set_Mode(ChatMode::Default);
    }
}

TEST_F(SystemChatControlTest, ASecondHyphenAsTheWholeCommandGoesToTheAssistantWindows) {
    Type(u"-");
    // The first hyphen was consumed and left the command mode on, so this one is the whole command
    // and switches the mode again.
    Type(u"-");
    EXPECT_EQ(chat->get_Mode(), ChatMode::EOAMChat);
    EXPECT_EQ(Prefix(), u"[EOAM]: ");
    // A literal on purpose of the check: the table tests compare with GetChatHue and would follow
    // a changed colour without failing.
    EXPECT_EQ(chat->get_TextBox()->get_Hue(), 83);
}

// The mode has to follow from the inputs alone. Every input list runs under three frame patterns
// and must end in the same mode, label and entry, so the result can't depend on when Update
// happens to run.
TEST_F(SystemChatControlTest, EachTextInputChoosesTheModeAsItComesWhateverFallsBetweenTwoFrames) {
    struct Case {
        std::vector<std::u16string> inputs;
        ChatMode mode;
        std::u16string prefix;
        std::u16string entry;
    };
    // A sign and its blank may come as separate inputs, as in ";", " ", "q". With "!" followed by
    // "x" the blank never comes, so both characters stay as ordinary text.
    const Case cases[] = {
        {{u"/", u"m", u"e", u"e", u"t"}, ChatMode::Party, u"[Party]: ", u"meet"},
        {{u"\\", u"g"}, ChatMode::Guild, u"[Guild]: ", u"g"},
        {{u";", u" ", u"q"}, ChatMode::Whisper, u"[Whisper]: ", u"q"},
        {{u"-", u"-", u"p"}, ChatMode::EOAMChat, u"[EOAM]: ", u"p"},
        {{u"-", u"w"}, ChatMode::ClientCommand, u"[Command]: ", u"w"},
        {{u"!", u"x"}, ChatMode::Default, u"", u"!x"},
    };
    // The frames: none until the end, one after each input, one after the first input only.
    enum class Frames { None, Apiece, AfterTheFirst };
    for (const Case& c : cases) {
        for (const Frames frames : {Frames::None, Frames::Apiece, Frames::AfterTheFirst}) {
            std::string label = std::to_string(int(frames)) + ":";
            for (std::size_t i = 0; i < c.inputs.size(); ++i) {
                // Unlike SetText, this adds to what the box already holds, as real typing does.
                chat->get_TextBox()->OnTextInput(c.inputs[i]);
                if (frames == Frames::Apiece || (frames == Frames::AfterTheFirst && i == 0))
                    chat->Update();
                label += " " + Utf::ToUtf8(c.inputs[i]);
            }
            EXPECT_EQ(chat->get_Mode(), c.mode) << label;
            EXPECT_EQ(Prefix(), c.prefix) << label;
            EXPECT_EQ(Entry(), c.entry) << label;
            EXPECT_EQ(chat->get_TextBox()->get_Hue(), SystemChatControl::GetChatHue(c.mode)) << label;
            // The next run starts typing straight away, so it relies on this call to empty the box
            // too. That must hold even when the mode is already the default, as after "!x".
            chat->set_Mode(ChatMode::Default);
        }
    }
}

TEST_F(SystemChatControlTest, TheSplitCutsAtTheLastBlankWithinTheFirst101CharactersExceptForCommands) {
    struct Case {
        std::u16string text;
        ChatMode mode;
        std::size_t first;
        std::size_t rest;
    };
    const std::u16string solid(250, u'a');
    // 60 + 1 + 39 + 2 + 60 = 162 characters, with blanks at indexes 60, 100 and 101. Index 100 is
    // the 101st character and the last place a cut may fall, so the first part has 100 characters.
    // The second blank is dropped as well, which leaves the 60 d's.
    const std::u16string words =
        std::u16string(60, u'b') + u" " + std::u16string(39, u'c') + u"  " + std::u16string(60, u'd');
    // Text without a blank is cut hard at 100, so 250 gives 100 and 150. With a single blank at
    // index 60 the parts are 60 and 60, the blank itself being lost. Commands and prompt answers
    // stay whole at any of these lengths.
    const Case cases[] = {
        {std::u16string(100, u'a'), ChatMode::Default, 100, 0},
        {solid, ChatMode::Default, 100, 150},
        {words, ChatMode::Whisper, 100, 60},
        {std::u16string(60, u'b') + u" " + std::u16string(60, u'c'), ChatMode::Party, 60, 60},
        {solid, ChatMode::ClientCommand, 250, 0},
        {solid, ChatMode::Prompt, 250, 0},
    };
    for (const Case& c : cases) {
        const SystemChatControl::Split split = SystemChatControl::TrySplitMessage(c.text, c.mode);
        EXPECT_EQ(split.First.size(), c.first) << int(c.mode);
        EXPECT_EQ(split.Rest.size(), c.rest) << int(c.mode);
        EXPECT_EQ(split.IsSplit, c.rest != 0);
    }
}

TEST_F(SystemChatControlTest, ALongEntryShowsAsLinesAndTheCaretMovesOverTheLineBreaks) {
    struct Case {
        std::u16string text;
        std::int32_t caret;
        std::u16string shown;
        std::int32_t shownCaret;
    };
    const std::u16string a(100, u'a');
    const std::u16string b(100, u'b');
    // A break put into solid text adds a character, so a caret behind it moves by one: 102 becomes
    // 103, and 201 behind two breaks becomes 203. A caret at 50 lies before the break and stays.
    // Where the break takes the place of a blank the length is unchanged, so 102 stays 102. Text
    // that already has its break must come out the same, as the entry is formatted again on later
    // changes.
    const Case cases[] = {
        {a + u"bb", 102, a + u"\nbb", 103},
        {a + u"bb", 50, a + u"\nbb", 50},
        {std::u16string(99, u'a') + u" bb", 102, std::u16string(99, u'a') + u"\nbb", 102},
        {a + b + u"c", 201, a + u"\n" + b + u"\nc", 203},
        {a + u"\nbb", 103, a + u"\nbb", 103},
    };
    for (const Case& c : cases) {
        // FormatEntry changes the arguments in place, so text and caret are read back from the
        // same object.
        TextChangingEventArgs args{u"", c.text, c.caret};
        SystemChatControl::FormatEntry(args, ChatMode::Default);
        EXPECT_EQ(args.NewText, c.shown);
        EXPECT_EQ(args.CaretIndex, c.shownCaret);
    }
}

TEST_F(SystemChatControlTest, EnterSendsEachModeAndAnEmptyEntrySendsNothing) {
    Type(u"hello there");
    Enter();
    // Works as a prefix because the Enter before it put the mode back to the default.
    Type(u"; ");
    Type(u"psst");
    Enter();
    Type(u": ");
    Type(u"waves");
    Enter();
    Type(u"! ");
    Type(u"help");
    Enter();
    Type(u"\\");
    Type(u"guild");
    Enter();
    // The numbers are the speech types on the wire. Only the emote text is altered, by the
    // asterisks around it. This call also empties the queue, which the check of the empty Enter
    // below depends on.
    EXPECT_EQ(Speech(),
              (std::vector<std::pair<int, std::u16string>>{
                  {0, u"hello there"}, {8, u"psst"}, {2, u"*waves*"}, {9, u"help"}, {13, u"guild"}}));
    EXPECT_EQ(chat->get_Mode(), ChatMode::Default);
    EXPECT_EQ(Prefix(), u"");
    EXPECT_EQ(history.Entries.size(), 5u);
    // The index rests one past the newest entry, so that the first step back lands on the line
    // just sent.
    EXPECT_EQ(history.Index, 5);
    // The history keeps the text without its prefix and the mode beside it, so that a recall can
    // restore both.
    EXPECT_EQ(history.Entries[1], (MessageHistory::Entry{u"psst", ChatMode::Whisper}));

    Enter();
    EXPECT_TRUE(world.Sent().Take().empty());
    EXPECT_EQ(history.Entries.size(), 5u);
}

TEST_F(SystemChatControlTest, AnEntryOf250CharactersIsSentInThreePartsOneEnterEach) {
    Type(std::u16string(250, u'x'));
    const std::u16string shown = Entry();
    EXPECT_EQ(std::count(shown.begin(), shown.end(), u'\n'), 2) << "three lines";
    std::vector<std::size_t> sizes;
    // Each Enter sends the front part and leaves the rest in the box. The line breaks are for
    // display and don't go out: the parts are 100, 100 and 50, which add up to the 250 typed.
    for (int i = 0; i < 3; ++i) {
        Enter();
        for (const auto& said : Speech())
            sizes.push_back(said.second.size());
    }
    EXPECT_EQ(sizes, (std::vector<std::size_t>{100, 100, 50}));
    EXPECT_EQ(Entry(), u"");
}

TEST_F(SystemChatControlTest, APartySplitCarriesTheMemberNumberIntoTheNextPart) {
    world->PartyManager->Leader = TestSupport::TestWorld::PlayerSerial;
    Member(2, 0x333, u"Brann");
    // Two characters plus 30 times five make 152, long enough to need a split.
    std::u16string text = u"3 ";
    while (text.size() < 150)
        text += u"word ";
    Type(u"/");
    Type(text);
    Enter();
    const std::vector<Bytes> sent = world.Sent().Take();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][5], 3) << "to one member";
    // The member's serial follows the action byte, high byte first: 00 00 03 33 gives 0x333, the
    // member in slot 2.
    EXPECT_EQ((std::uint32_t(sent[0][6]) << 24 | sent[0][7] << 16 | sent[0][8] << 8 | sent[0][9]), 0x333u);
    // The number is put in front of the remaining text and the mode stays on party. Without
    // either, the next Enter would send the second half to somebody else.
    EXPECT_EQ(Entry().substr(0, 2), u"3 ");
    EXPECT_EQ(chat->get_Mode(), ChatMode::Party);
}

TEST_F(SystemChatControlTest, ThePartyCommandsFollowThePartyState) {
    PartyManager& party = *world->PartyManager;
    const std::uint32_t player = TestSupport::TestWorld::PlayerSerial;
    std::vector<std::u16string> notices;
    world->MessageManager->add_MessageReceived(
        [&](Entity*, const MessageEventArgs& e) { notices.push_back(e.Text); });
    struct Case {
        std::u16string typed;
        std::uint32_t leader, inviter;
        std::vector<int> sent;
        std::u16string notice;
    };
    // A leader of 0 means no party, 0x999 means somebody else leads. Command words ignore case, as
    // "ADD" shows, but must be the whole entry: "add " with a blank is sent as a message to the
    // party, action 4. Both "quit" and "rem" go out as action 2, and "rem" is refused to anyone
    // but the leader.
    const Case cases[] = {
        {u"ADD", 0, 0, {1}, u""},
        {u"add", 0x999, 0, {}, u"You are not party leader."},
        {u"quit", 0, 0, {}, u"You are not in a party."},
        {u"quit", player, 0, {2}, u""},
        {u"rem", player, 0, {2}, u""},
        {u"rem", 0x999, 0, {}, u"You are not party leader."},
        {u"accept", 0, 0, {}, u"No one has invited you to be in a party."},
        {u"accept", 0, 0x999, {8}, u""},
        {u"decline", 0, 0x999, {9}, u""},
        {u"hello all", 0, 0, {}, u"You are not in a party."},
        {u"add ", player, 0, {4}, u""},
    };
    for (const Case& c : cases) {
        party.Leader = c.leader;
        party.Inviter = c.inviter;
        notices.clear();
        chat->set_Mode(ChatMode::Party);
        // Called directly, so neither the box nor the prefixes nor the split take part.
        chat->HandleMessageSend(c.typed, ChatMode::Party);
        EXPECT_EQ(PartyCommands(), c.sent) << Utf::ToUtf8(c.typed);
        EXPECT_EQ(notices.empty() ? u"" : notices.front(), c.notice) << Utf::ToUtf8(c.typed);
    }
    party.Leader = 0;
    party.Inviter = 0x777;
    // Accepting makes the inviter the leader on the client and clears the invitation, so a second
    // "accept" would find none.
    chat->HandleMessageSend(u"accept", ChatMode::Party);
    EXPECT_EQ(party.Leader, 0x777u);
    EXPECT_EQ(party.Inviter, 0u);
    party.Leader = player;
    chat->HandleMessageSend(u"loot", ChatMode::Party);
    EXPECT_TRUE(party.CanLoot);
    // Nothing was taken since the "accept" above, so its command is still queued and counts here.
    // It fills the limit of one, which means "loot" must not add a command.
    EXPECT_TRUE(PartyCommands().size() <= 1u);
}

TEST_F(SystemChatControlTest, AServerPromptIsAnsweredOnceAndEscapeCancelsIt) {
    MessageManager& messages = *world->MessageManager;
    for (const bool escape : {false, true}) {
        messages.PromptKind = 2;
        // Setting the kind alone isn't relied on: this notification is what the control reacts to
        // when it enters the prompt mode.
        messages.RaiseServerPromptChanged();
        EXPECT_EQ(chat->get_Mode(), ChatMode::Prompt);
        EXPECT_EQ(Prefix(), u"[Prompt]:");
        EXPECT_EQ(chat->get_TextBox()->get_Hue(), 946);
        world.Sent().Take();
        if (escape) {
            Key(KeyCodes::Escape);
        } else {
            Type(u"my answer");
            Enter();
        }
        const std::vector<std::uint8_t> ids = world.Sent().TakeIds();
        // Cancelling also answers the server, with the same packet id as a typed reply, and
        // exactly one packet may go out either way.
        EXPECT_EQ(ids, (std::vector<std::uint8_t>{0xC2})) << "one answer, escape " << escape;
        EXPECT_EQ(chat->get_Mode(), ChatMode::Default);
        EXPECT_EQ(messages.PromptKind, 0);
    }
}

TEST_F(SystemChatControlTest, TheRecentLinesTakeSystemGuildAllianceAndPartyTextsButNotSpeechOfAMobile) {
    Mobile speaker(world.Get(), 0x1234);
    struct Case {
        MessageType type;
        std::int32_t textKind;
        bool parent;
        std::u16string name;
        std::u16string line;
    };
    // An empty line means the message isn't listed. Guild text is listed even with a mobile as its
    // parent, while kind 2 texts with a parent are not. The name is put in front of system texts
    // unless it is "System" itself; the yell named "system" shows that case doesn't matter. A
    // label is listed without its name.
    const Case cases[] = {
        {MessageType::Regular, 0, false, u"Ann", u""},
        {MessageType::System, 1, false, u"System", u"text"},
        {MessageType::System, 1, false, u"Ann", u"Ann: text"},
        {MessageType::Regular, 2, false, u"", u"text"},
        {MessageType::Regular, 2, true, u"Ann", u""},
        {MessageType::Label, 2, false, u"Ann", u"text"},
        {MessageType::Label, 2, true, u"", u""},
        {MessageType::Guild, 3, true, u"Ann", u"[Guild][Ann]: text"},
        {MessageType::Alliance, 3, false, u"Ann", u"[Alliance][Ann]: text"},
        {MessageType::Party, 3, false, u"Ann", u"[Party][Ann]: text"},
        {MessageType::Yell, 2, false, u"system", u"text"},
        {MessageType::Yell, 2, false, u"Ann", u""},
    };
    for (const Case& c : cases) {
        MessageEventArgs m;
        m.Parent = c.parent ? &speaker : nullptr;
        m.Text = u"text";
        m.Name = c.name;
        m.Type = c.type;
        m.TextKind = c.textKind;
        m.Hue = 5;
        std::uint16_t hue = 0;
        EXPECT_EQ(SystemChatControl::RecentLineText(m, hue), c.line) << int(c.type) << " " << c.parent;
    }
}

TEST_F(SystemChatControlTest, ThirtyLinesAreKeptAndEachExpiresTenSecondsAfterItCame) {
    FrameClock::Now = 1000;
    world->MessageManager->HandleMessage(nullptr, u"from the shard", u"System", 33, MessageType::System, 3, 1,
                                         true, u"");
    ASSERT_EQ(chat->get_Lines().size(), 1u);
    EXPECT_EQ(chat->get_Lines().front().get_Text(), u"from the shard");
    for (int i = 0; i < 30; ++i)
        chat->AddLine(u"line " + Utf::ToUtf16(std::to_string(i)), 0, 0, true);
    EXPECT_EQ(chat->get_Lines().size(), 30u);
    EXPECT_EQ(chat->get_Lines().front().get_Text(), u"line 0") << "the oldest went";
    // The lines all came at 1000, so they expire at 1000 + 10000 = 11000. A line still lives at
    // that very time and goes one millisecond later.
    FrameClock::Now = 11000;
    chat->Update();
    EXPECT_EQ(chat->get_Lines().size(), 30u) << "not before its expiry";
    FrameClock::Now = 11001;
    chat->Update();
    EXPECT_TRUE(chat->get_Lines().empty());
}

TEST_F(SystemChatControlTest, TheHistoryKeysRecallOnlyInTheGameSceneWithoutABindingAndWhileActive) {
    Key(KeyCodes::Q, true);
    EXPECT_EQ(Entry(), u"") << "Ctrl+Q with an empty history";
    Type(u"abc");
    Key(KeyCodes::W, true);
    EXPECT_EQ(Entry(), u"") << "Ctrl+W with an empty history clears";

    history.Entries = {{u"first", ChatMode::Default}, {u"second", ChatMode::Whisper}};
    // With two entries, index 2 is the place past the last. Ctrl+Q then steps to 1 and 0 and stops
    // there; Ctrl+W steps back up to 1 and then to 2, where the box is emptied.
    history.Index = 2;
    Key(KeyCodes::Q, true);
    EXPECT_EQ(Entry(), u"second");
    EXPECT_EQ(chat->get_Mode(), ChatMode::Whisper);
    Key(KeyCodes::Q, true);
    EXPECT_EQ(Entry(), u"first");
    Key(KeyCodes::Q, true);
    EXPECT_EQ(Entry(), u"first") << "stays at the first";
    Key(KeyCodes::W, true);
    EXPECT_EQ(Entry(), u"second");
    Key(KeyCodes::W, true);
    EXPECT_EQ(Entry(), u"") << "past the last";

    struct Blocker {
        const char* name;
        std::function<void()> on;
        std::function<void()> off;
    };
    // Each blocker is undone after its turn, so that the next one is tested alone.
    const Blocker blockers[] = {
        {"not in the game scene", [&] { inGame = false; }, [&] { inGame = true; }},
        {"disabled", [&] { ProfileManager::Current->DisableCtrlQWBtn = true; },
         [&] { ProfileManager::Current->DisableCtrlQWBtn = false; }},
        {"inactive", [&] { chat->set_IsActive(false); }, [&] { chat->set_IsActive(true); }},
    };
    for (const Blocker& b : blockers) {
        // Starting from 2, an unblocked Ctrl+Q would move to 1, so an unchanged index proves that
        // the key was ignored.
        history.Index = 2;
        chat->set_Mode(ChatMode::Default);
        b.on();
        Key(KeyCodes::Q, true);
        EXPECT_EQ(history.Index, 2) << b.name;
        b.off();
    }
}

TEST_F(SystemChatControlTest, CtrlBackspaceDeletesTheWordBeforeTheCaretAndBackspaceOnNothingDropsThePrefix) {
    Type(u"say hello world");
    // Index 9 is right behind "hello". The five letters go and the caret lands on 4, but the
    // blanks on both sides stay, hence the two in a row.
    chat->get_TextBox()->set_CaretIndex(9);
    Key(KeyCodes::Backspace, true);
    EXPECT_EQ(Entry(), u"say  world");
    EXPECT_EQ(chat->get_TextBox()->get_CaretIndex(), 4);

    Type(u"; ");
    ASSERT_EQ(chat->get_Mode(), ChatMode::Whisper);
    // The prefix was consumed, so the box is empty and there is no character to delete; the key
    // leaves the whisper mode instead.
    Key(KeyCodes::Backspace);
    EXPECT_EQ(chat->get_Mode(), ChatMode::Default);
    EXPECT_EQ(Prefix(), u"");
}

} // namespace
