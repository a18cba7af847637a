// The small dialogs in the running client: the test shard's context menu (0xBF 0x14) opens the real
// menu whose release sends the choice (0xBF 0x15), its quest arrow (0xBA) shows and a click on it is
// reported (0xBF 0x07), the player's profile (0xB8) opens and its edited body goes back on close,
// and the actions' question takes its answer. The shard's race change (0xBF 0x2A) opens its window,
// whose confirm goes back as 0xBF 0x2A.
#include <gtest/gtest.h>

#include "app/GameContext.h"
#include "app/ShardRoad.h"
#include "game/IGameWindows.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "gumps/PopupMenuGump.h"
#include "gumps/ProfileGump.h"
#include "gumps/QuestArrowGump.h"
#include "gumps/QuestionGump.h"
#include "gumps/RaceChangeGump.h"
#include "ui/controls/StbTextBox.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

void Length(Bytes& packet) {
    packet[1] = std::uint8_t(packet.size() >> 8);
    packet[2] = std::uint8_t(packet.size());
}

Bytes ContextMenu() {
    Bytes packet{0xBF, 0, 0, 0x00, 0x14, 0x00, 0x02, 0x00, 0x00, 0x01, 0x00, 2};
    for (const std::uint8_t index : {1, 2})
        packet.insert(packet.end(), {0x00, 0x2D, 0xC6, std::uint8_t(0xC0 + index), 0x00, index, 0x00, 0x00});
    Length(packet);
    return packet;
}

Bytes Profile(std::uint32_t serial) {
    Bytes packet{0xB8, 0, 0, std::uint8_t(serial >> 24), std::uint8_t(serial >> 16), std::uint8_t(serial >> 8),
                 std::uint8_t(serial)};
    for (const char c : std::string("Ardan"))
        packet.push_back(std::uint8_t(c));
    packet.push_back(0);
    for (const std::string text : {"since today", "I fish."}) {
        for (const char c : text)
            packet.insert(packet.end(), {0, std::uint8_t(c)});
        packet.insert(packet.end(), {0, 0});
    }
    Length(packet);
    return packet;
}

class DialogWindowsRoadTest : public AppTest::ShardRoadTest {
protected:
    DialogWindowsRoadTest()
        : ShardRoadTest("dialog-windows-road", Account(TestSupport::TestLoginShard::Dressed("Ardan", false))) {}
    template <typename T>
    static std::shared_ptr<T> Open() {
        const auto windows = Windows();
        return windows ? windows->GetGump<T>() : nullptr;
    }
    std::size_t Extended(std::uint16_t sub) const {
        std::size_t count = 0;
        for (const Bytes& packet : Received(0xBF))
            count += packet.size() >= 5 && (packet[3] << 8 | packet[4]) == sub;
        return count;
    }
};

TEST_F(DialogWindowsRoadTest, TheShardsMenuArrowAndProfileOpenAndAnswerItAndTheQuestionIsAnswered) {
    std::vector<bool> answers;
    road.Then("in the world, the shard sends a context menu", [&](GameController& game) {
        if (!GameWorld(game))
            return false;
        shard.SendToGame(0, ContextMenu());
        return true;
    });
    road.Then("the real menu opens; a release sends the choice", [&](GameController&) {
        const auto menu = Open<PopupMenuGump>();
        if (!menu)
            return false;
        menu->OnMouseUp(1, 1, MouseButtonType::Left);
        return true;
    });
    road.Then("the shard has it and sends a quest arrow", [&](GameController&) {
        if (Extended(0x15) == 0)
            return false;
        shard.SendToGame(0, {0xBA, 1, 0x00, 0x50, 0x00, 0x50, 0, 0, 0, 0});
        return true;
    });
    road.Then("the arrow shows; a click on it is reported", [&](GameController&) {
        const auto arrow = Open<QuestArrowGump>();
        if (!arrow || !arrow->get_Arrow())
            return false;
        arrow->OnMouseUp(1, 1, MouseButtonType::Left);
        return true;
    });
    road.Then("the shard has the click and sends the player's profile", [&](GameController& game) {
        if (Extended(0x07) == 0)
            return false;
        shard.SendToGame(0, Profile(GameWorld(game)->Player->Serial));
        return true;
    });
    road.Then("the profile opens; an edited body goes back on close", [&](GameController&) {
        const auto profile = Open<ProfileGump>();
        if (!profile)
            return false;
        EXPECT_EQ(profile->get_Body()->get_Text(), u"I fish.");
        profile->get_Body()->SetText(u"I fish and hunt.");
        profile->Dispose();
        return true;
    });
    road.Then("the shard has the profile; the actions ask a question", [&](GameController& game) {
        if (Received(0xB8).empty())
            return false;
        game.Context().GameWindows().OpenQuestion(u"Attack?", [&](bool yes) { answers.push_back(yes); });
        return true;
    });
    road.Then("the question is answered by Return", [&](GameController&) {
        const auto question = Open<QuestionGump>();
        if (!question)
            return false;
        question->OnKeyDown(13, 0);
        return true;
    });

    Client::Run(nullptr);
    ASSERT_TRUE(road.Failed.empty()) << road.Failed;
    EXPECT_EQ(answers, (std::vector<bool>{true}));
}

TEST_F(DialogWindowsRoadTest, TheShardsRaceChangeOpensItsWindowWhoseConfirmReachesTheShard) {
    road.Then("in the world, the shard offers a race change", [&](GameController& game) {
        if (!GameWorld(game))
            return false;
        shard.SendToGame(0, {0xBF, 0x00, 0x07, 0x00, 0x2A, 0x00, 0x01});
        return true;
    });
    road.Then("the window opens on the figure; confirming sends the look", [&](GameController& game) {
        const auto window = Open<Game::UI::Gumps::RaceChangeGump>();
        if (!window)
            return false;
        EXPECT_TRUE(window->get_Preview());
        EXPECT_TRUE(GameWorld(game)->FindItem(Game::UI::Gumps::RaceChangeGump::HairSerial));
        window->ConfirmButton_MouseUp();
        return true;
    });
    road.Then("the shard has the request; the preview items are gone", [&](GameController& game) {
        if (Extended(0x2A) == 0)
            return false;
        EXPECT_FALSE(GameWorld(game)->FindItem(Game::UI::Gumps::RaceChangeGump::HairSerial));
        return true;
    });

    Client::Run(nullptr);
    ASSERT_TRUE(road.Failed.empty()) << road.Failed;
}

} // namespace
