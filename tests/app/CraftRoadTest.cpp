// Crafting in the running client over the local test shard: the shard's craft book opens the
// crafting window, a click on "Make" reaches the shard as the server-window reply byte for byte, a
// progress message restarts the busy bar, the maker's mark question answered in its window reaches
// the shard, an idle frame makes no new text, and the shard's close-window command closes the window.
#include <gtest/gtest.h>

#include "app/ShardRoad.h"
#include "features/craft/VesmarCraftBar.h"
#include "features/craft/VesmarCraftGump.h"
#include "features/craft/VesmarCraftHost.h"
#include "features/craft/VesmarCraftMarkGump.h"
#include "render/RenderedText.h"
#include "support/ControlTree.h"
#include "support/CraftBodies.h"
#include "ui/controls/Label.h"
#include "ui/controls/VesmarButton.h"

namespace {

using Bodies = TestSupport::CraftBodies;
using Game::UI::Controls::VesmarButton;
using TestSupport::TestLoginShard;

// The book is among the world packets, so the shard sends it without the client asking, and the
// test's first wait is simply for the window.
TestLoginShard::Options WithBook() {
    TestLoginShard::Options options =
        AppTest::ShardRoadTest::Account(TestLoginShard::Dressed("Ardan", false));
    options.worldPackets = {Bodies::Packet(Bodies::BookBody(Bodies::SampleBook()))};
    return options;
}

// Returns the first button with this id, or null. Steps take null to mean that the button is not
// there yet and try again.
std::shared_ptr<VesmarButton> ButtonOf(const Game::UI::Controls::Control& control, std::int32_t id) {
    for (const auto& button : TestSupport::AllControls<VesmarButton>(control))
        if (button->ButtonId == id)
            return button;
    return nullptr;
}

class CraftRoadTest : public AppTest::ShardRoadTest {
protected:
    CraftRoadTest() : ShardRoadTest("craft-road", WithBook()) {}
    // The SDL drivers are chosen before the base set-up runs, because SDL reads these variables
    // when it initialises. The last argument, 1, replaces values already in the environment.
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ShardRoadTest::SetUp();
    }
    static std::shared_ptr<VesmarCraftGump> CraftWindow() {
        const auto windows = Windows();
        return windows ? VesmarCraftGump::Open(*windows) : nullptr;
    }
    // A disposed window counts as closed, which the step after the click on Yes relies on.
    static std::shared_ptr<VesmarCraftMarkGump> MarkWindow() {
        const auto windows = Windows();
        const auto window = windows ? windows->GetGump<VesmarCraftMarkGump>() : nullptr;
        return window && !window->get_IsDisposed() ? window : nullptr;
    }
    std::vector<Bytes> Replies() const { return Received(0xB1); }
};

// One session runs through all the steps, and each builds on the state left by the one before.
// Flags such as `clicked` and `sent` live in the lambda's capture, so a step that is retried acts
// once and then just waits.
TEST_F(CraftRoadTest, TheShardsBookOpensTheWindowAndItsActionsReachTheShard) {
    // Wide enough for the question beside the crafting window: a window past the client area is
    // moved inside it.
    road.Then("the client at 1280 x 1024",
              [](GameController& game) { return ClientSizedTo(game, 1280, 1024); });
    road.Then("the shard's book opens the crafting window", [&](GameController& game) {
        const auto window = CraftWindow();
        // These two serials return in the reply to Make: 0x6000 first, then 0xC4A.
        return GameWorld(game) && window && window->ServerSerial == 0xC4A && window->LocalSerial == 0x6000 &&
               window->get_Book().Rows.size() == 3;
    });
    road.Then("a click on Make reaches the shard", [&, clicked = false](GameController& game) mutable {
        const auto window = CraftWindow();
        if (!clicked) {
            const auto make =
                window ? ButtonOf(*window->DetailHost(), VesmarCraftGump::MakeCode(0)) : nullptr;
            if (!make)
                return false;
            // Stays false until ClickOn reports success, so a click that could not be made is
            // tried again. The reply is looked for from the next call on.
            clicked = ClickOn(game, *make);
            return false;
        }
        const std::vector<Bytes> replies = Replies();
        if (replies.empty())
            return false;
        // After the id come the length 0x17, which is 23 bytes, the serials 0x6000 and 0xC4A,
        // button 2, and two zero counts for switches and text entries.
        EXPECT_EQ(replies.back(),
                  (Bytes{0xB1, 0x00, 0x17, 0x00, 0x00, 0x60, 0x00, 0x00, 0x00, 0x0C, 0x4A, 0x00,
                         0x00, 0x00, 0x02, 0,    0,    0,    0,    0,    0,    0,    0}));
        return true;
    });
    road.Then("a progress message restarts the bar", [&, sent = false](GameController&) mutable {
        if (!sent) {
            // Sent once, because a message on each retry would restart the bar again and again.
            // 0x6000 addresses the crafting window by its local serial.
            shard.SendToGame(0, Bodies::Packet(Bodies::ProgressBody(0x6000, {0, 4, 600000, 600000})));
            sent = true;
        }
        const auto window = CraftWindow();
        return window && window->get_Busy() && window->ProgressBar() && window->ProgressBar()->Value < 0.1f &&
               ButtonOf(*window->StatusHost(), VesmarCraftGump::StopCode);
    });
    // Pairs each label with the text object it holds. The pointers are only compared, so a text
    // replaced by an equal one still shows up as a difference.
    std::vector<std::pair<const Game::UI::Controls::Label*, const RenderedText*>> texts;
    std::size_t pool = 0;
    road.Then("an idle frame makes no new rendered text", [&, frames = 0](GameController&) mutable {
        const auto window = CraftWindow();
        const auto labels = TestSupport::AllControls<Game::UI::Controls::Label>(*window);
        std::vector<std::pair<const Game::UI::Controls::Label*, const RenderedText*>> now;
        for (const auto& label : labels)
            now.emplace_back(label.get(), label->get_RenderedText());
        // The first call records the labels and the pool size; the next five compare against them,
        // and the sixth call ends the step because `frames` is then 6. The window was left busy by
        // the progress message, so a running bar must not create text either.
        if (frames++ == 0) {
            texts = now;
            pool = RenderedText::get_PoolCount();
            return false;
        }
        EXPECT_EQ(now, texts);
        EXPECT_EQ(RenderedText::get_PoolCount(), pool);
        return frames > 5;
    });
    road.Then("the maker's mark question opens over the crafting window",
              [&, sent = false](GameController&) mutable {
                  if (!sent) {
                      shard.SendToGame(0, Bodies::Packet(Bodies::MarkBody(Bodies::SampleMark())));
                      sent = true;
                  }
                  const auto mark = MarkWindow();
                  const auto craft = CraftWindow();
                  // The offset of 300 holds only if the window was not pushed back inside the
                  // client area, which is why the client was widened first.
                  return mark && craft && mark->X == craft->X + 300 && mark->ServerSerial == 0xC4B;
              });
    road.Then("Yes reaches the shard", [&, clicked = false](GameController& game) mutable {
        if (!clicked) {
            const auto mark = MarkWindow();
            const auto yes = mark ? ButtonOf(*mark, VesmarCraftMarkGump::YesCode) : nullptr;
            if (!yes)
                return false;
            clicked = ClickOn(game, *yes);
            return false;
        }
        const std::vector<Bytes> replies = Replies();
        // The reply to Make is already in the list, so the answer to the question is the second
        // one.
        if (replies.size() < 2)
            return false;
        EXPECT_EQ(replies.back(),
                  (Bytes{0xB1, 0x00, 0x17, 0x00, 0x00, 0x60, 0x01, 0x00, 0x00, 0x0C, 0x4B, 0x00,
                         0x00, 0x00, 0x01, 0,    0,    0,    0,    0,    0,    0,    0}));
        // The question window has to close after the answer, with no close command from the shard.
        // Until it does, the step repeats and the reply is compared again.
        return MarkWindow() == nullptr;
    });
    road.Then("the shard's close-window command closes the crafting window",
              [&, sent = false](GameController&) mutable {
                  if (!sent) {
                      shard.SendToGame(
                          0, {0xBF, 0x00, 0x0D, 0x00, 0x04, 0x00, 0x00, 0x0C, 0x4A, 0x00, 0x00, 0x00, 0x00});
                      // The command is 0xBF with length 0x0D, 13 bytes, subcommand 4, the server
                      // serial 0xC4A and button 0.
                      sent = true;
                  }
                  // The count must still be 2, the answers to Make and Yes: a window closed by the
                  // shard sends no reply of its own.
                  return CraftWindow() == nullptr && Replies().size() == 2;
              });

    // Runs all the queued steps. `texts` and `pool` are captured by reference and must outlive
    // this call.
    Client::Run(nullptr);
    ASSERT_TRUE(road.Failed.empty()) << road.Failed;
    EXPECT_TRUE(shard.Faults().empty());
}

} // namespace
