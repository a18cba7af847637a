// The road of typing in the chat line of the running client: an Alt+letter macro opens its window and
// types nothing, and a prefix typed in one frame with the rest of the line chooses its mode and keeps
// every letter, as the shard's record of what went out shows.
#include <gtest/gtest.h>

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
    // The party messages to all (0xBF 0x0006, command 4) the shard heard.
    std::vector<std::u16string> PartySaid() const {
        std::vector<std::u16string> said;
        for (const Bytes& p : Received(0xBF)) {
            if (p.size() < 6 || p[3] != 0 || p[4] != 6 || p[5] != 4)
                continue;
            std::u16string text;
            for (std::size_t i = 6; i + 1 < p.size() && (p[i] || p[i + 1]); i += 2)
                text += char16_t(p[i] << 8 | p[i + 1]);
            said.push_back(text);
        }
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

TEST_F(ChatTypingRoadTest, AnAltLetterMacroOpensItsWindowAndLeavesTheChatLineEmpty) {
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

    Client::Run(nullptr);
    EXPECT_EQ(road.Failed, "");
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

} // namespace
