// The road of typing in the chat line of the running client: an Alt+letter macro opens its window and
// types nothing, a macro that brings no text leaves the next committed word alone, a prefix typed in
// one frame with the rest of the line chooses its mode and keeps every letter, and a prefixed line
// goes out in its mode whether its keys and its Enter fall in one frame or a frame apiece, as the
// shard's record of what went out shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "app/ShardRoad.h"
#include "core/Utf.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "game/managers/PartyManager.h"
#include "gumps/ChatMode.h"
#include "gumps/JournalGump.h"
#include "gumps/OptionsGump.h"
#include "gumps/PaperDollGump.h"
#include "gumps/SystemChatControl.h"
#include "support/PacketBuilder.h"
#include "ui/KeyCodes.h"
#include "ui/UIManager.h"
#include "ui/controls/StbTextBox.h"

namespace {

using TestSupport::PacketBuilder;
using TestSupport::TestLoginShard;

constexpr std::uint16_t TypingLeftAlt = 0x0100;
constexpr std::uint16_t TypingLeftCtrl = 0x0040;
constexpr std::uint32_t TypingPartner = 0x00000B05;

class ChatTypingRoadTest : public AppTest::ShardRoadTest {
protected:
    ChatTypingRoadTest() : ShardRoadTest("chat-typing-road", WithPaperdolls()) {}

    static TestLoginShard::Options WithPaperdolls() {
        TestLoginShard::Options options = Account(TestLoginShard::Dressed("Ardan", false));
        options.paperdolls = true;
        return options;
    }

    static std::shared_ptr<SystemChatControl> Chat() {
        const std::shared_ptr<UIManager> windows = Windows();
        return windows ? std::dynamic_pointer_cast<SystemChatControl>(windows->ChatLine.Get()) : nullptr;
    }
    static std::u16string Line() { return Chat()->get_TextBox()->get_Text(); }
    // A key press as the platform sends it: the key down, the text it types, the key up.
    static void PressTyping(GameController& game, std::int32_t key, std::uint16_t mod,
                            const std::string& text) {
        Key(game, Platform::EventType::KeyDown, key, mod);
        Type(game, text);
        Key(game, Platform::EventType::KeyUp, key, mod);
    }
    // A character typed as a key of its own (its key code is the character).
    static void Keystroke(GameController& game, char c) {
        PressTyping(game, std::int32_t(std::uint8_t(c)), 0, std::string(1, c));
    }
    // The emote actions (0x12, kind 0xC7) the shard heard.
    std::vector<std::string> Actions() const {
        std::vector<std::string> actions;
        for (const Bytes& p : Received(0x12))
            if (p.size() > 3 && p[3] == 0xC7)
                actions.emplace_back(p.begin() + 4, std::find(p.begin() + 4, p.end(), std::uint8_t(0)));
        return actions;
    }
    // What the shard heard said, in order: (speech type, text) of each speech request (0xAD) and
    // (-1, text) of each party message.
    std::vector<std::pair<int, std::u16string>> Heard() const {
        std::vector<std::pair<int, std::u16string>> heard;
        for (const TestLoginShard::Packet& p : shard.Packets()) {
            if (p.server != TestLoginShard::Server::Game || p.bytes.empty())
                continue;
            if (p.bytes[0] == 0xAD)
                heard.emplace_back(p.bytes[3] & 0x3F, SpeechText(p.bytes));
            else if (IsPartyMessage(p.bytes))
                heard.emplace_back(-1, PartyText(p.bytes));
        }
        return heard;
    }
    // A party message to all: 0xBF 0x0006, command 4.
    static bool IsPartyMessage(const Bytes& p) {
        return p.size() >= 6 && p[0] == 0xBF && p[3] == 0 && p[4] == 6 && p[5] == 4;
    }
    static std::u16string PartyText(const Bytes& p) {
        std::u16string text;
        for (std::size_t i = 6; i + 1 < p.size() && (p[i] || p[i + 1]); i += 2)
            text += char16_t(p[i] << 8 | p[i + 1]);
        return text;
    }
    // The party messages to all the shard heard.
    std::vector<std::u16string> PartySaid() const {
        std::vector<std::u16string> said;
        for (const Bytes& p : Received(0xBF))
            if (IsPartyMessage(p))
                said.push_back(PartyText(p));
        return said;
    }
    // The Unicode speech requests' (type, text).
    std::vector<std::pair<int, std::u16string>> Speech() const {
        std::vector<std::pair<int, std::u16string>> said;
        for (const Bytes& p : Received(0xAD))
            said.emplace_back(p[3] & 0x3F, SpeechText(p));
        return said;
    }
    // The game scene with the chat line, and the shard's party list naming the player its leader.
    void InAParty() {
        road.Then("the game scene with its chat line",
                  [](GameController& game) { return GameWorld(game) && Chat() && Chat()->get_IsActive(); });
        road.Then("the shard lists the party", [this](GameController& game) {
            const std::uint32_t player = GameWorld(game)->Player->Serial;
            shard.SendToGame(
                0, PacketBuilder::Variable(0xBF).U16(6).U8(1).U8(2).U32(player).U32(TypingPartner).Build());
            return true;
        });
        road.Then("the player leads it", [](GameController& game) {
            World* world = GameWorld(game);
            return world->PartyManager->Leader == world->Player->Serial;
        });
    }
};

TEST_F(ChatTypingRoadTest, AHotkeyDropsTheTextOfItsOwnPressAndNoOtherText) {
    struct Case {
        std::int32_t key;
        std::string letter;
        std::function<bool()> open;
    };
    const auto opened = [](auto* kind) {
        using Window = std::remove_pointer_t<decltype(kind)>;
        return [] {
            for (const auto& window : Windows()->get_Gumps())
                if (std::dynamic_pointer_cast<Window>(window) && !window->get_IsDisposed())
                    return true;
            return false;
        };
    };
    const std::vector<Case> cases = {
        {'j', "j", opened(static_cast<JournalGump*>(nullptr))},
        {'o', "o", opened(static_cast<Game::UI::Gumps::OptionsGump*>(nullptr))},
        {'p', "p", opened(static_cast<Game::UI::Gumps::PaperDollGump*>(nullptr))},
    };
    InAParty();
    for (const Case& c : cases) {
        road.Then("Alt+" + c.letter, [&c](GameController& game) {
            EXPECT_FALSE(c.open()) << c.letter;
            PressTyping(game, c.key, TypingLeftAlt, c.letter);
            return true;
        });
        road.Then("its window opens, the chat line stays empty", [&c](GameController&) {
            if (!c.open())
                return false;
            EXPECT_EQ(Line(), u"") << c.letter;
            return true;
        });
        if (c.letter == "j") {
            // What the player types next is kept whole: the line goes out as a party message.
            road.Then("a party line in one frame", [](GameController& game) {
                Type(game, "/hello party");
                return true;
            });
            road.Then("the party mode with all of it", [](GameController& game) {
                if (Chat()->get_Mode() != ChatMode::Party)
                    return false;
                EXPECT_EQ(Line(), u"hello party");
                PressKey(game, KeyCodes::Return);
                return true;
            });
            road.Then("the shard hears the party message",
                      [this](GameController&) { return !PartySaid().empty(); });
        }
    }

    // Ctrl+S brings no text: a word an input method commits after it, with no key down of its own,
    // stands.
    road.Then("Ctrl+S down and up, then a committed word", [](GameController& game) {
        Key(game, Platform::EventType::KeyDown, 's', TypingLeftCtrl);
        Key(game, Platform::EventType::KeyUp, 's', TypingLeftCtrl);
        Type(game, "ol\xc3\xa1");
        return true;
    });
    road.Then("the shard sees the salute", [this](GameController&) { return !Actions().empty(); });
    road.Then("the committed word in the chat line", [](GameController&) { return Line() == u"ol\u00e1"; });

    Client::Run(nullptr);
    EXPECT_EQ(road.Failed, "");
    EXPECT_EQ(Actions(), std::vector<std::string>{"salute"});
    EXPECT_EQ(PartySaid(), std::vector<std::u16string>{u"hello party"});
    EXPECT_TRUE(Speech().empty()) << "nothing was spoken aloud";
    EXPECT_TRUE(shard.Faults().empty());
}

TEST_F(ChatTypingRoadTest, APrefixTypedInOneFrameWithItsLineSendsTheWholeLineInItsMode) {
    // The speech type of each mode (0xAD), or -1 for the party message (0xBF).
    struct Case {
        std::string typed;
        ChatMode mode;
        int type;
        std::u16string sent;
    };
    const std::vector<Case> cases = {
        {"/hello", ChatMode::Party, -1, u"hello"},      {"\\hail guild", ChatMode::Guild, 13, u"hail guild"},
        {"|allies", ChatMode::Alliance, 14, u"allies"}, {"; psst", ChatMode::Whisper, 8, u"psst"},
        {"! help me", ChatMode::Yell, 9, u"help me"},   {": waves", ChatMode::Emote, 2, u"*waves*"},
    };
    InAParty();
    for (const Case& c : cases) {
        road.Then(c.typed + ": typed in one frame", [&c](GameController& game) {
            Type(game, c.typed);
            return true;
        });
        road.Then(c.typed + ": its mode, then Enter", [&c](GameController& game) {
            if (Chat()->get_Mode() != c.mode)
                return false;
            PressKey(game, KeyCodes::Return);
            return true;
        });
        road.Then(c.typed + ": sent", [this, &c](GameController&) {
            return c.type < 0 ? !PartySaid().empty() : Speech().size() > 0 && Speech().back().first == c.type;
        });
    }

    Client::Run(nullptr);
    EXPECT_EQ(road.Failed, "");
    std::vector<std::pair<int, std::u16string>> expected;
    for (const Case& c : cases)
        if (c.type >= 0)
            expected.emplace_back(c.type, c.sent);
    EXPECT_EQ(Speech(), expected);
    EXPECT_EQ(PartySaid(), std::vector<std::u16string>{u"hello"});
    EXPECT_TRUE(shard.Faults().empty());
}

TEST_F(ChatTypingRoadTest, APrefixedLineGoesOutInItsModeWithItsEnterInOneFrameOrAKeyAFrame) {
    // The speech type of each mode (0xAD), or -1 for the party message (0xBF).
    struct Case {
        std::string typed;
        int type;
        std::u16string sent;
    };
    const std::vector<Case> cases = {
        {"/meet at the gate", -1, u"meet at the gate"},
        {"\\guild only", 13, u"guild only"},
        {"; quietly", 8, u"quietly"},
    };
    InAParty();
    std::size_t lines = 0;
    for (const bool oneFrame : {true, false}) {
        for (const Case& c : cases) {
            const std::string name = c.typed + (oneFrame ? ", its Enter in one frame" : ", a key a frame");
            if (oneFrame) {
                road.Then(name, [&c](GameController& game) {
                    for (const char ch : c.typed)
                        Keystroke(game, ch);
                    PressKey(game, KeyCodes::Return);
                    return true;
                });
            } else {
                for (std::size_t i = 0; i < c.typed.size(); ++i)
                    road.Then(name + ": key " + std::to_string(i), [&c, i](GameController& game) {
                        Keystroke(game, c.typed[i]);
                        return true;
                    });
                road.Then(name + ": Enter", [](GameController& game) {
                    PressKey(game, KeyCodes::Return);
                    return true;
                });
            }
            road.Then(name + ": the shard hears it",
                      [this, heard = ++lines](GameController&) { return Heard().size() >= heard; });
        }
    }

    Client::Run(nullptr);
    EXPECT_EQ(road.Failed, "");
    std::vector<std::pair<int, std::u16string>> expected;
    for (int pass = 0; pass < 2; ++pass)
        for (const Case& c : cases)
            expected.emplace_back(c.type, c.sent);
    EXPECT_EQ(Heard(), expected) << "in one frame, then a key a frame; nothing spoken aloud";
    EXPECT_TRUE(shard.Faults().empty());
}

} // namespace
