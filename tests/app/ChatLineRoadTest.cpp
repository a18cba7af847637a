// The road: the production program over the local test shard on the loopback logs in by itself,
// the game scene loads with its world viewport and chat line, and what the player types there
// reaches the shard; the shard's notice shows among the recent lines and goes after ten seconds.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/Client.h"
#include "app/EldmoorOnline.h"
#include "app/GameController.h"
#include "app/ShardRoad.h"
#include "core/Utf.h"
#include "game/World.h"
#include "gumps/ChatMode.h"
#include "gumps/SystemChatControl.h"
#include "gumps/WorldViewportGump.h"
#include "platform/Event.h"
#include "scenes/Scene.h"
#include "support/SampleGameFolder.h"
#include "support/TestLoginShard.h"
#include "ui/KeyCodes.h"
#include "ui/UIManager.h"
#include "ui/controls/Label.h"
#include "ui/controls/StbTextBox.h"

namespace {

using TestSupport::TestLoginShard;
using Bytes = std::vector<std::uint8_t>;

class ChatLineRoadTest : public AppTest::ShardRoadTest {
protected:
    ChatLineRoadTest() : ShardRoadTest("chat-road", Account(TestLoginShard::Dressed("Ardan", false))) {}

    static std::shared_ptr<SystemChatControl> Chat() {
        const std::shared_ptr<UIManager> windows = Windows();
        return windows ? std::dynamic_pointer_cast<SystemChatControl>(windows->ChatLine.Get()) : nullptr;
    }
    static void Press(GameController& game, std::int32_t key, std::uint16_t mod = 0) {
        Platform::Event event;
        event.type = Platform::EventType::KeyDown;
        event.key = key;
        event.mod = mod;
        game.HandleSdlEvent(event);
        event.type = Platform::EventType::KeyUp;
        game.HandleSdlEvent(event);
    }
    // The speech requests' (type, text).
    std::vector<std::pair<int, std::u16string>> Speech() const {
        std::vector<std::pair<int, std::u16string>> said;
        for (const Bytes& p : Received(0xAD)) {
            std::u16string text;
            for (std::size_t i = 12; i + 1 < p.size() && (p[i] || p[i + 1]); i += 2)
                text += char16_t(p[i] << 8 | p[i + 1]);
            said.emplace_back(p[3] & 0x3F, text);
        }
        return said;
    }
    // Types the line, waits a frame for its prefix, then the rest and Enter.
    void Say(const std::string& name, const std::string& prefix, const std::string& text) {
        if (!prefix.empty()) {
            road.Then(name + ": prefix", [prefix](GameController& game) {
                Type(game, prefix);
                return true;
            });
        }
        road.Then(name + ": text", [text](GameController& game) {
            Type(game, text);
            Press(game, KeyCodes::Return);
            return true;
        });
    }

};

TEST_F(ChatLineRoadTest, TypedLinesReachTheShardAndItsNoticeShowsAndExpires) {
    using Said = std::vector<std::pair<int, std::u16string>>;
    road.Then("the game scene with its viewport and chat line", [](GameController& game) {
        const Scene* scene = game.CurrentScene();
        const std::shared_ptr<UIManager> windows = Windows();
        return scene && scene->IsGameScene() && scene->IsLoaded() && windows && windows->HasWorldViewport() &&
               Chat() && windows->GetGump<WorldViewportGump>()->get_ChatLine() == Chat();
    });
    Say("speech", "", "hello shard");
    road.Then("the shard hears it", [this](GameController&) { return Speech().size() == 1; });
    road.Then("a whisper prefix", [](GameController& game) {
        Type(game, "; ");
        return true;
    });
    road.Then("shows its label", [](GameController& game) {
        const auto chat = Chat();
        if (chat->get_Mode() != ChatMode::Whisper)
            return false;
        EXPECT_EQ(chat->get_ModeLabel()->get_Text(), u"[Whisper]: ");
        EXPECT_EQ(chat->get_TextBox()->get_Hue(), SystemChatControl::GetChatHue(ChatMode::Whisper));
        Type(game, "psst");
        Press(game, KeyCodes::Return);
        return true;
    });
    road.Then("the whisper arrives", [this](GameController&) { return Speech().size() == 2; });

    std::string words;
    while (words.size() < 150)
        words += "words ";
    Say("a long entry", "", words);
    road.Then("its first part arrives and the rest waits", [this](GameController&) {
        if (Speech().size() != 3)
            return false;
        EXPECT_FALSE(Chat()->get_TextBox()->get_Text().empty());
        return true;
    });
    road.Then("the second Enter", [](GameController& game) {
        Press(game, KeyCodes::Return);
        return true;
    });
    road.Then("the rest arrives", [this](GameController&) { return Speech().size() == 4; });
    road.Then("Ctrl+Q recalls the last entry, Ctrl+W past it clears", [words](GameController& game) {
        constexpr std::uint16_t LeftCtrl = 0x0040;
        Press(game, KeyCodes::Q, LeftCtrl);
        EXPECT_EQ(Chat()->get_TextBox()->get_Text(), Utf::ToUtf16(words.substr(96)));
        Press(game, KeyCodes::W, LeftCtrl);
        EXPECT_EQ(Chat()->get_TextBox()->get_Text(), u"");
        return true;
    });

    Say("a party command", "/", "add");
    road.Then("the party invitation arrives", [this](GameController&) {
        for (const Bytes& p : Received(0xBF))
            if (p.size() > 5 && p[3] == 0 && p[4] == 6 && p[5] == 1)
                return true;
        return false;
    });

    Say("a prompt request", "", std::string(Utf::ToUtf8(TestLoginShard::PromptCommand)));
    road.Then("the prompt mode", [](GameController& game) {
        if (Chat()->get_Mode() != ChatMode::Prompt)
            return false;
        Type(game, "my answer");
        Press(game, KeyCodes::Return);
        return true;
    });
    road.Then("one answer", [this](GameController&) { return Received(0xC2).size() == 1; });
    Say("a second prompt", "", std::string(Utf::ToUtf8(TestLoginShard::PromptCommand)));
    road.Then("escape cancels it", [](GameController& game) {
        if (Chat()->get_Mode() != ChatMode::Prompt)
            return false;
        Press(game, KeyCodes::Escape);
        return true;
    });
    road.Then("one empty answer", [this](GameController&) { return Received(0xC2).size() == 2; });

    Say("a notice request", "", std::string(Utf::ToUtf8(TestLoginShard::NoticeCommand)));
    std::uint32_t shownAt = 0;
    road.Then("the notice among the recent lines", [&shownAt](GameController&) {
        for (const auto& line : Chat()->get_Lines())
            if (line.get_Text() == TestLoginShard::NoticeText) {
                shownAt = FrameClock::Now;
                return true;
            }
        return false;
    });
    road.Then("and gone ten seconds later", [&shownAt](GameController&) {
        for (const auto& line : Chat()->get_Lines())
            if (line.get_Text() == TestLoginShard::NoticeText)
                return false;
        EXPECT_GE(FrameClock::Now - shownAt, 9900u);
        return true;
    });

    Client::Run(nullptr);
    EXPECT_EQ(road.Failed, "");
    EXPECT_EQ(Speech(), (Said{{0, u"hello shard"},
                              {8, u"psst"},
                              {0, Utf::ToUtf16(words.substr(0, 95))},
                              {0, Utf::ToUtf16(words.substr(96))},
                              {0, std::u16string(TestLoginShard::PromptCommand)},
                              {0, std::u16string(TestLoginShard::PromptCommand)},
                              {0, std::u16string(TestLoginShard::NoticeCommand)}}));
    const std::vector<Bytes> answers = Received(0xC2);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_GT(answers[0].size(), answers[1].size()) << "the answer, then the empty cancel";
    EXPECT_TRUE(shard.Faults().empty());
}

} // namespace
