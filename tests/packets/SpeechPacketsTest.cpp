// Tests of the speech packets through ParsePackets: the talk handshakes, speakers and text kinds, localized
// messages with arguments and affixes, text prompts and the chat commands.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ClilocServices.h"
#include "SessionPacketDoubles.h"
#include "base/clilocs/ClilocLoader.h"
#include "base/data/EOFileManager.h"
#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "game/Mobile.h"
#include "game/World.h"
#include "game/managers/ChatManager.h"
#include "game/managers/MessageManager.h"
#include "network/NetClientExtPing.h"
#include "packets/NullObjectPacketServices.h"
#include "support/GameDataWriter.h"
#include "support/PacketHandlerKit.h"
#include "support/TestPaths.h"
#include "support/TextDataWriter.h"

namespace {

using TestSupport::PacketBuilder;
using Bytes = std::vector<std::uint8_t>;

// Fixture for speech packets: packets built by the static helpers go in through kit.Feed, and the
// MessageManager event records what came out in messages and parents. The clilocs come from a
// small file written for the test, and the world has already been entered with one nameless
// mobile, 0x200, as the known speaker.
class SpeechPacketsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ProfileManager::Current = std::make_shared<Profile>();
        const auto dir = TestSupport::ScratchDir("speech-clilocs");
        // Only these two numbers exist, so any other, such as 123456, stands for a text the client
        // does not have. The ~1_NAME~ part is the slot that the first argument of a localized
        // message fills.
        TestSupport::GameDataWriter::WriteFile(
            dir / "Cliloc.enu", TestSupport::TextDataWriter::ClilocFile(
                                    {{500000, "You see ~1_NAME~"}, {1008092, "The invitation ended."}}));
        files = std::make_unique<EOFileManager>(0x07003200, dir, EOFilesOverrideMap(""));
        files->get_Clilocs()->Load("ENU");
        services.loader = files->get_Clilocs();
        kit.handlers.set_ObjectServices(&services);
        kit.world.EnterWorld();
        // Each event appends to both lists, so equal indexes belong together only while neither
        // list is cleared alone. Tests that clear just messages must not use parents by index
        // afterwards.
        kit.world->MessageManager->add_MessageReceived([this](Entity* parent, const MessageEventArgs& args) {
            messages.push_back(args);
            parents.push_back(parent);
        });
        speaker = &kit.world->GetOrCreateMobile(0x200);
        // The reply is static state shared by all tests in the process, which is why TearDown sets
        // it back to empty.
        NetClientExt::SetTalkReply(std::vector<std::uint8_t>(NetClientExt::TalkReplySize, 0x5A));
    }
    void TearDown() override {
        NetClientExt::SetTalkReply({});
        ProfileManager::Current.reset();
    }

    // Builds 0x1C, whose name always fills 30 bytes, so the text starts at a fixed offset whatever
    // the name's length.
    static Bytes Talk(std::uint32_t serial, std::uint16_t graphic, std::uint8_t type, std::uint16_t hue,
                      std::uint16_t font, std::string_view name, std::string_view text) {
        return PacketBuilder::Variable(0x1C)
            .U32(serial)
            .U16(graphic)
            .U8(type)
            .U16(hue)
            .U16(font)
            .Ascii(name, 30)
            .Ascii(text)
            .Build();
    }
    // Builds 0xAE, which differs from 0x1C by a four-byte language code before the name and by
    // UTF-16 text.
    static Bytes UnicodeTalk(std::uint32_t serial, std::uint16_t graphic, std::uint8_t type,
                             std::uint16_t hue, std::uint16_t font, std::string_view name,
                             std::u16string_view text) {
        return PacketBuilder::Variable(0xAE)
            .U32(serial)
            .U16(graphic)
            .U8(type)
            .U16(hue)
            .U16(font)
            .Ascii("ENU", 4)
            .Ascii(name, 30)
            .Utf16(text)
            .Build();
    }
    // 0xCC with big-endian arguments.
    static Bytes Affixed(std::uint32_t serial, std::uint8_t type, std::uint32_t number, std::uint8_t flags,
                         std::string_view affix, std::u16string_view arguments,
                         std::string_view name = "Alda") {
        // The flags byte sits between the cliloc number and the name, and the affix is plain ASCII
        // while the arguments are UTF-16. Hue 0x35, font 3 and graphic 0 are fixed because no case
        // depends on them.
        return PacketBuilder::Variable(0xCC)
            .U32(serial)
            .U16(0)
            .U8(type)
            .U16(0x35)
            .U16(3)
            .U32(number)
            .U8(flags)
            .Ascii(name, 30)
            .Ascii(affix)
            .Utf16(arguments)
            .Build();
    }

    TestSupport::PacketHandlerKit kit;
    PacketTest::BorrowedClilocServices services;
    std::unique_ptr<EOFileManager> files;
    Mobile* speaker = nullptr;
    std::vector<MessageEventArgs> messages;
    std::vector<Entity*> parents;
};

// A handshake is recognised by all its fields together: changing only the name to Bob, or only the
// hue to 0x0035, turns the same packet into ordinary speech. The SyStEm row shows that the name is
// matched without regard to case in 0xAE.
TEST_F(SpeechPacketsTest, TalkHandshakesAnswerAndShowNothing) {
    const struct {
        Bytes packet;
        bool handshake;
    } cases[] = {
        {Talk(0, 0, 0, 0xFFFF, 0xFFFF, "SYSTEM", "hi"), true},
        {Talk(0, 0, 0, 0xFFFF, 0xFFFF, "Bob", "hi"), false},
        {UnicodeTalk(0, 0, 0, 0xFFFF, 0xFFFF, "SyStEm", u"hi"), true},
        {UnicodeTalk(0, 0, 0, 0x0035, 0xFFFF, "System", u"hi"), false},
    };
    for (const auto& c : cases) {
        messages.clear();
        kit.Feed(c.packet);
        // The count is per case: the second case expects 0 right after the first expects 1, so
        // earlier replies must no longer be in the result.
        const auto sent = kit.Sent();
        EXPECT_EQ(sent.size(), c.handshake ? 1u : 0u);
        if (c.handshake && !sent.empty()) {
            // The answer opens with its packet id 0x03, not with the 0x5A that fills the
            // configured reply.
            EXPECT_EQ(sent[0][0], 0x03);
        }
        // A fatal check, because the lines below index messages[0].
        ASSERT_EQ(messages.size(), c.handshake ? 0u : 1u);
        if (!c.handshake) {
            EXPECT_EQ(messages[0].TextKind, 1);
            EXPECT_EQ(messages[0].Text, u"hi");
        }
    }
}

// Uses 0x200 for a speaker that exists and 0x999 for one that does not. Kind 2 is text attached to
// an object, kind 1 a system line and kind 3 guild talk.
TEST_F(SpeechPacketsTest, SpeakersGetObjectTextAndANameWhenTheyHaveNone) {
    kit.Feed(Talk(0x200, 0, 0, 0x22, 3, "Alda", "hello"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].TextKind, 2);
    EXPECT_EQ(parents[0], speaker);
    EXPECT_FALSE(messages[0].IsUnicode);
    EXPECT_EQ(speaker->Name, u"Alda");

    // Guild talk keeps its own kind and renames nobody; unicode speech takes the chat font.
    speaker->Name = u"Kept";
    // The packet below carries font 0, so a 5 in the message can only come from the profile.
    ProfileManager::Current->ChatFont = 5;
    kit.Feed(UnicodeTalk(0x200, 0, 13, 0x22, 0, "Other", u"for the guild"));
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].TextKind, 3);
    EXPECT_EQ(messages[1].Font, 5);
    EXPECT_EQ(messages[1].Language, u"ENU");
    EXPECT_EQ(speaker->Name, u"Kept");

    // An unknown speaker is a system line.
    kit.Feed(Talk(0x999, 0, 0, 0x22, 3, "Ghost", "boo"));
    EXPECT_EQ(messages.back().TextKind, 1);
    EXPECT_EQ(parents.back(), nullptr);
}

// Flag 1 puts the affix in front, and without it the affix goes behind: "Look! " gives "Look! You
// see a bird", " (far)" gives "You see a bird (far)". An affix of spaces alone adds nothing. A
// label from the unknown 0x999 is dropped unless flag 2 turns it into a system message, and a
// number missing from the cliloc file is dropped as well.
TEST_F(SpeechPacketsTest, LocalizedMessagesTakeArgumentsAffixesAndTheSystemFlag) {
    const struct {
        Bytes packet;
        const char16_t* text; // null: dropped
        // Compared only for rows with a text; in the dropped rows it merely mirrors the type sent.
        MessageType type;
    } cases[] = {
        {Affixed(0x200, 0, 500000, 1, "Look! ", u"a bird"), u"Look! You see a bird", MessageType::Regular},
        {Affixed(0x200, 0, 500000, 0, " (far)", u"a bird"), u"You see a bird (far)", MessageType::Regular},
        {Affixed(0x200, 0, 500000, 0, "   ", u"a bird"), u"You see a bird", MessageType::Regular},
        {Affixed(0x999, 6, 500000, 0, "", u"x"), nullptr, MessageType::Label},
        {Affixed(0x999, 6, 500000, 2, "", u"x"), u"You see x", MessageType::System},
        {Affixed(0x200, 0, 123456, 0, "", u""), nullptr, MessageType::Regular},
    };
    for (const auto& c : cases) {
        messages.clear();
        kit.Feed(c.packet);
        if (!c.text) {
            EXPECT_TRUE(messages.empty());
            continue;
        }
        // The failure note narrows the first four characters to a plain string, so each non-null
        // text in the table must have at least four.
        ASSERT_EQ(messages.size(), 1u) << std::string(c.text, c.text + 4);
        EXPECT_EQ(messages[0].Text, c.text);
        EXPECT_EQ(messages[0].Type, c.type);
    }

    // 0xC1 carries its arguments little-endian.
    messages.clear();
    // Unlike 0xCC, this packet has neither flags nor an affix: the name follows the number
    // directly. The raw bytes spell "owl" low byte first and end with a two-byte zero.
    kit.Feed(PacketBuilder::Variable(0xC1)
                 .U32(0x200)
                 .U16(0)
                 .U8(0)
                 .U16(0x35)
                 .U16(3)
                 .U32(500000)
                 .Ascii("Alda", 30)
                 .Raw({'o', 0, 'w', 0, 'l', 0, 0, 0})
                 .Build());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Text, u"You see owl");
    EXPECT_EQ(messages[0].TextKind, 2);
}

// The assistant hook gets each number, even 123456, which has no text and shows no message.
TEST_F(SpeechPacketsTest, LocalizedMessagesFeedTheAssistantAndCloseEndedInvitations) {
    std::vector<std::uint32_t> numbers;
    kit.handlers.Speech().AssistantCliloc = [&](std::uint32_t number) { numbers.push_back(number); };
    // Two windows share the same kind and serial, so the final Find returns null only if the
    // message 1008092 closes both and not just the first match.
    kit.windows.Add(std::make_shared<TestSupport::StubWindow>(WindowKind::PartyInvite, 0));
    kit.windows.Add(std::make_shared<TestSupport::StubWindow>(WindowKind::PartyInvite, 0));
    kit.Feed(Affixed(0, 0, 1008092, 0, "", u""));
    kit.Feed(Affixed(0, 0, 123456, 0, "", u""));
    EXPECT_EQ(numbers, (std::vector<std::uint32_t>{1008092, 123456}));
    EXPECT_EQ(kit.windows.Find(WindowKind::PartyInvite, 0), nullptr);
}

// The prompt data keeps its eight bytes in wire order: 0x01020304 followed by 0x05060708 is stored
// as 1 to 8.
TEST_F(SpeechPacketsTest, PromptsBecomeThePendingPromptOnlyInGame) {
    int changes = 0;
    kit.world->MessageManager->add_ServerPromptChanged([&] { ++changes; });
    kit.Feed(PacketBuilder::Variable(0xC2).U32(0x01020304).U32(0x05060708).U32(0).Build());
    EXPECT_EQ(kit.world->MessageManager->PromptKind, 2);
    EXPECT_EQ(kit.world->MessageManager->PromptData, (std::array<std::uint8_t, 8>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(changes, 1);

    kit.world->Clear();
    // Set to zero after Clear, so that only a change caused by the 0x9A packet would be counted.
    // The kind 2 left by the first prompt must also be gone by then.
    changes = 0;
    kit.Feed(PacketBuilder::Variable(0x9A).U32(1).U32(2).Build());
    EXPECT_EQ(kit.world->MessageManager->PromptKind, 0);
    EXPECT_EQ(changes, 0);
}

TEST_F(SpeechPacketsTest, UnicodeTalkInTheLoginSceneIsOnlyLogged) {
    kit.world->Clear();
    // Declared before the session, which records into it by reference.
    SessionTest::Calls calls;
    SessionTest::RecordingSession session(calls);
    session.StartLoginScene(kit.world.Get());
    kit.handlers.set_SessionServices(&session);
    kit.Feed(UnicodeTalk(0x200, 0, 0, 0x22, 3, "Alda", u"early"));
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(kit.log.Contains("UnicodeTalk received during LoginScene"));
    EXPECT_TRUE(kit.log.Contains("Handled UnicodeTalk in LoginScene"));
    // The session is a local object while kit belongs to the fixture and outlives it, so the
    // handlers must let go of the pointer before the test returns.
    kit.handlers.set_SessionServices(nullptr);
}

// One continuous conversation in which each command builds on the state left by those before it:
// the channel is added before it is joined, and a member is added before the leave command empties
// the list. The steps cannot be reordered freely.
TEST_F(SpeechPacketsTest, ChatCommandsChangeTheChatState) {
    ChatManager& chat = *kit.world->ChatManager;
    // Returns an unfinished builder holding the command and the four-byte language code, so that
    // each call can append its own arguments before Build.
    const auto chatPacket = [](std::uint16_t command) {
        PacketBuilder p = PacketBuilder::Variable(0xB2);
        p.U16(command).Ascii("ENU", 4);
        return p;
    };
    kit.Feed(chatPacket(1005).Utf16(u"Alda").Build());
    EXPECT_EQ(chat.ChatName, u"Alda");
    EXPECT_EQ(chat.Status, 1);
    kit.Feed(chatPacket(1000).Utf16(u"General").U16(0x31).Build());
    ASSERT_EQ(chat.Channels.count(u"General"), 1u);
    kit.Feed(chatPacket(1009).Utf16(u"General").Build());
    EXPECT_EQ(chat.CurrentChannel, u"General");
    EXPECT_EQ(messages.back().Text, u"You have joined the 'General' channel.");
    // The member type travels as a digit character: u'3' on the wire becomes the number 3.
    kit.Feed(chatPacket(1006).U16(u'3').Utf16(u"Bera").Build());
    ASSERT_EQ(chat.Members.size(), 1u);
    EXPECT_EQ(chat.Members[0].Type, 3);
    // The first character of the speaker's name is a type digit and is cut off, so "1Bera" is
    // shown as "Bera".
    kit.Feed(chatPacket(37).Utf16(u"1Bera").Utf16(u"hello all").Build());
    EXPECT_EQ(messages.back().Text, u"Bera: hello all");
    // Leaving must clear the members along with the channel name; Bera was added above, so the
    // empty list is a real change.
    kit.Feed(chatPacket(1012).Utf16(u"General").Build());
    EXPECT_TRUE(chat.CurrentChannel.empty());
    EXPECT_TRUE(chat.Members.empty());
    kit.Feed(chatPacket(1004).Build());
    EXPECT_EQ(chat.Status, 0);
}

} // namespace
