// The small dialogs in the running client: the test shard's context menu (0xBF 0x14) opens the real
// menu whose release sends the choice (0xBF 0x15), its quest arrow (0xBA) shows and a click on it is
// reported (0xBF 0x07), the player's profile (0xB8) opens and its edited body goes back on close,
// and the actions' question takes its answer. The shard's race change (0xBF 0x2A) opens its window,
// whose confirm goes back as 0xBF 0x2A; its preview leaves a real item at the preview's serial alone.
#include <gtest/gtest.h>

#include "app/DialogPackets.h"
#include "app/GameContext.h"
#include "app/ShardRoad.h"
#include "game/IGameWindows.h"
#include "game/Item.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "gumps/PopupMenuGump.h"
#include "gumps/ProfileGump.h"
#include "gumps/QuestArrowGump.h"
#include "gumps/QuestionGump.h"
#include "gumps/RaceChangeGump.h"
#include "platform/Event.h"
#include "support/PacketBuilder.h"
#include "ui/controls/HitBox.h"
#include "ui/controls/StbTextBox.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Runs the client against the test shard with a dressed character. The tests queue steps on the
// road; a step that returns false is asked again later, and one that returns true lets the next
// begin. Steps therefore wait by testing for a window or a received packet before they act.
class DialogWindowsRoadTest : public AppTest::ShardRoadTest {
protected:
    DialogWindowsRoadTest()
        : ShardRoadTest("dialog-windows-road",
                        Account(TestSupport::TestLoginShard::Dressed("Ardan", false))) {}
    template <typename T>
    static std::shared_ptr<T> Open() {
        // Null both before the window manager exists and while no window of the type is open, so a
        // step can poll this from the start.
        const auto windows = Windows();
        return windows ? windows->GetGump<T>() : nullptr;
    }
    // Counts the 0xBF packets the shard has received with the given sub-command, which follows the
    // id and two length bytes with its high byte first: BF 00 07 00 2A counts for 0x2A. Packets
    // too short to hold one are passed over.
    std::size_t Extended(std::uint16_t sub) const {
        std::size_t count = 0;
        for (const Bytes& packet : Received(0xBF))
            count += packet.size() >= 5 && (packet[3] << 8 | packet[4]) == sub;
        return count;
    }
};

TEST_F(DialogWindowsRoadTest, TheShardsMenuArrowAndProfileOpenAndAnswerItAndTheQuestionIsAnswered) {
    // Filled by the question's callback in a later step, so it has to outlive the run. Comparing
    // the whole list at the end also catches a callback that is called twice.
    std::vector<bool> answers;
    road.Then("in the world, the shard sends a context menu", [&](GameController& game) {
        if (!GameWorld(game))
            return false;
        shard.SendToGame(0, AppTest::ContextMenuPacket());
        return true;
    });
    road.Then("the real menu opens; a release on an entry sends the choice", [&](GameController&) {
        const auto menu = Open<PopupMenuGump>();
        if (!menu)
            return false;
        // The menu packet carries two entries, so there is a first one. The release lands one
        // pixel inside its corner.
        const auto entry = menu->FindControls<Game::UI::Controls::HitBox>().front();
        menu->OnMouseUp(entry->X + 1, entry->Y + 1, MouseButtonType::Left);
        return true;
    });
    road.Then("the shard has it and sends a quest arrow", [&](GameController&) {
        if (Extended(0x15) == 0)
            return false;
        // This packet has no length field: the bytes after the id are already its content.
        shard.SendToGame(0, {0xBA, 1, 0x00, 0x50, 0x00, 0x50, 0, 0, 0, 0});
        return true;
    });
    road.Then("the arrow shows; a click on it is reported", [&](GameController&) {
        const auto arrow = Open<QuestArrowGump>();
        // The window may be found before it has its arrow, so the step waits for both.
        if (!arrow || !arrow->get_Arrow())
            return false;
        arrow->OnMouseUp(1, 1, MouseButtonType::Left);
        return true;
    });
    road.Then("the shard has the click and sends the player's profile", [&](GameController& game) {
        if (Extended(0x07) == 0)
            return false;
        // The profile carries the player's own serial, as the next step edits its body. The world
        // is there, because the first step waited for it.
        shard.SendToGame(0, AppTest::ProfilePacket(GameWorld(game)->Player->Serial));
        return true;
    });
    road.Then("the profile opens; an edited body goes back on close", [&](GameController&) {
        const auto profile = Open<ProfileGump>();
        if (!profile)
            return false;
        EXPECT_EQ(profile->get_Body()->get_Text(), u"I fish.");
        profile->get_Body()->SetText(u"I fish and hunt.");
        // Closing is what sends the body back, so the text must be changed before this call. The
        // next step waits for the resulting 0xB8 packet.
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
        // 13 is the key code of Return.
        question->OnKeyDown(13, 0);
        return true;
    });

    // The calls above only queue the steps; they run inside this call. Locals captured by
    // reference must stay alive until it returns.
    Client::Run(nullptr);
    ASSERT_TRUE(road.Failed.empty()) << road.Failed;
    EXPECT_EQ(answers, (std::vector<bool>{true}));
}

TEST_F(DialogWindowsRoadTest, TheShardsRaceChangeOpensItsWindowWhoseConfirmReachesTheShard) {
    road.Then("in the world, the shard offers a race change", [&](GameController& game) {
        if (!GameWorld(game))
            return false;
        // Bytes 1 and 2 hold the packet's length of 7, bytes 3 and 4 the sub-command 0x2A.
        shard.SendToGame(0, {0xBF, 0x00, 0x07, 0x00, 0x2A, 0x00, 0x01});
        return true;
    });
    road.Then("the window opens on the figure; confirming sends the look", [&](GameController& game) {
        const auto window = Open<Game::UI::Gumps::RaceChangeGump>();
        if (!window)
            return false;
        EXPECT_TRUE(window->get_Preview());
        EXPECT_FALSE(GameWorld(game)->FindItem(Game::UI::Gumps::RaceChangeGump::HairSerial))
            << "the preview's hair is the window's own";
        window->ConfirmButton_MouseUp();
        return true;
    });
    road.Then("the shard has the request; no preview item entered the world", [&](GameController& game) {
        if (Extended(0x2A) == 0)
            return false;
        // Looked up again after the confirm, since the check in the step before only covers the
        // time while the window was open.
        EXPECT_FALSE(GameWorld(game)->FindItem(Game::UI::Gumps::RaceChangeGump::HairSerial));
        return true;
    });

    Client::Run(nullptr);
    ASSERT_TRUE(road.Failed.empty()) << road.Failed;
}

TEST_F(DialogWindowsRoadTest, ARealItemAtThePreviewsSerialStaysAsItWasThroughConfirmAndARightClickClose) {
    using Game::UI::Gumps::RaceChangeGump;
    constexpr std::uint16_t Gold = 0x0EED;
    // Looked up afresh at each use instead of keeping a pointer, so an item that was removed or
    // replaced in between is noticed.
    const auto stack = [](GameController& game) {
        return GameWorld(game)->FindItem(RaceChangeGump::HairSerial);
    };
    // Compares each property the stack was sent with, apart from its exact position. A failed
    // ASSERT leaves only this lambda, and the step around it carries on.
    const auto unchanged = [&](GameController& game, const char* when) {
        const Item* item = stack(game);
        ASSERT_TRUE(item) << when;
        EXPECT_EQ(item->Graphic, Gold) << when;
        EXPECT_EQ(item->Amount, 7) << when;
        EXPECT_EQ(item->Hue, 0x0035) << when;
        EXPECT_TRUE(item->OnGround()) << when;
    };
    const auto offer = [this] { shard.SendToGame(0, {0xBF, 0x00, 0x07, 0x00, 0x2A, 0x00, 0x01}); };
    // A disposed window counts as closed even if the manager still returns it.
    const auto open = [] {
        const auto window = Open<RaceChangeGump>();
        return window && !window->get_IsDisposed() ? window : nullptr;
    };
    road.Then("in the world, a stack of 7 coins lies at the hair's serial", [&](GameController& game) {
        World* world = GameWorld(game);
        if (!world)
            return false;
        // Amount and hue follow the flags of the serial and of y.
        shard.SendToGame(0, TestSupport::PacketBuilder::Variable(0x1A)
                                .U32(RaceChangeGump::HairSerial | 0x80000000)
                                .U16(Gold)
                                .U16(7)
                                .U16(world->Player->X + 1)
                                .U16(std::uint16_t(world->Player->Y | 0x8000))
                                .I8(world->Player->Z)
                                .U16(0x0035)
                                .Build());
        return true;
    });
    road.Then("the stack arrives; the shard offers a race change", [&](GameController& game) {
        // The offer waits until the stack is in the world, so that the window opens with the
        // hair's serial already taken.
        if (!stack(game))
            return false;
        offer();
        return true;
    });
    road.Then("the window opens and the stack is as it was", [&](GameController& game) {
        const auto window = open();
        if (!window)
            return false;
        unchanged(game, "open");
        return true;
    });
    // The sample data has no art for the confirm button, so it is confirmed as its release does.
    road.Then("it is confirmed, which closes it", [&](GameController&) {
        if (const auto window = open())
            window->ConfirmButton_MouseUp();
        return true;
    });
    road.Then("the shard has the look; the stack is as it was", [&](GameController& game) {
        // Both must hold: the request has reached the shard and the first window is gone. Only
        // then is the second offer sent, so the window found by the next step cannot be the first
        // one.
        if (Extended(0x2A) == 0 || open())
            return false;
        unchanged(game, "confirmed");
        offer();
        return true;
    });
    road.Then("a second window is closed with a right click", [&](GameController& game) {
        const auto window = open();
        if (!window)
            return false;
        const int x = window->X + 300, y = window->Y + 20;
        // The click must hit the window or a control inside it. As long as the pointer is
        // elsewhere, the step moves it and returns false, which gives the client time to work out
        // anew what lies under it.
        const auto over = Windows()->MouseOverControl.Get();
        if (!over || (over != window && over->get_RootParent() != window)) {
            PointAt(game, x, y);
            return false;
        }
        Platform::Event event;
        event.type = Platform::EventType::MouseButtonDown;
        // Button 3 is the right button in SDL's numbering. Press and release go through the
        // client's event handler, so the window is closed by way of real input rather than by a
        // direct call.
        event.button = 3;
        game.HandleSdlEvent(event);
        event.type = Platform::EventType::MouseButtonUp;
        game.HandleSdlEvent(event);
        return true;
    });
    road.Then("the window is gone; the stack is as it was", [&](GameController& game) {
        if (open())
            return false;
        unchanged(game, "closed by a right click");
        // The one request counted is the confirm of the first window.
        EXPECT_EQ(Extended(0x2A), 1u) << "a right click sends nothing";
        return true;
    });

    // The steps capture the lambdas above by reference, so those too must live until the run ends.
    Client::Run(nullptr);
    ASSERT_TRUE(road.Failed.empty()) << road.Failed;
}

} // namespace
