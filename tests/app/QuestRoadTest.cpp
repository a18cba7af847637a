// Quests in the running client over the local test shard: the shard's marks packet puts a mark over
// the neighbour's head in the game scene's interface pass (and an empty one takes it away), its
// quest window opens, a click on "Accept" reaches the shard as the server-window reply, and the
// shard's close-window command closes the next one; the journal's "Show on map" centres the world
// map on the quest's mark.
#include <gtest/gtest.h>

#include <span>

#include "app/ClientGameSceneHost.h"
#include "app/GameContext.h"
#include "app/SessionPacketServices.h"
#include "app/ShardRoad.h"
#include "config/ProfileManager.h"
#include "features/quests/VesmarQuestGump.h"
#include "features/quests/VesmarQuestMarks.h"
#include "features/voice/VesmarSpeakerIcon.h"
#include "gumps/WorldMapGump.h"
#include "game/Mobile.h"
#include "packets/PacketHandlers.h"
#include "platform/Texture2D.h"
#include "render/Animations.h"
#include "render/RenderTargets.h"
#include "support/QuestBodies.h"
#include "ui/controls/VesmarButton.h"

namespace {

using Bodies = TestSupport::QuestBodies;
using TestSupport::TestLoginShard;

// The serial that the sample offer's window must have. The accept reply and the close-window
// command below carry it as the bytes 00 00 00 77.
constexpr std::uint32_t QuestId = 0x00000077;

// The marks packet takes its serial from the same SampleMobile as the mobile itself, so the mark
// belongs to a character that is really in the world. Mark 2 is the one the test looks for as
// yellow pixels.
TestLoginShard::Options WithQuestGiver() {
    TestLoginShard::Options options = AppTest::ShardRoadTest::Account(TestLoginShard::Dressed("Ardan", false));
    options.mobiles = {TestLoginShard::SampleMobile()};
    options.worldPackets = {Bodies::Packet(Bodies::MarksBody({{TestLoginShard::SampleMobile().serial, 2}}))};
    return options;
}

// Gives the same packet each time, so the second offer opens a window with the same serial as the
// first and the close command can name it.
Bodies::Bytes Offer() {
    return Bodies::Packet(Bodies::WindowBody(Bodies::SampleOffer()));
}

// Adds to the shard road a quest giver and the helpers that the steps poll: the scene host's count
// of marks, the open quest window, the yellow pixels above the head and the replies the shard
// received.
class QuestRoadTest : public AppTest::ShardRoadTest {
protected:
    QuestRoadTest() : ShardRoadTest("quest-road", WithQuestGiver()) {}
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The SDL drivers are chosen above, before the base set-up, so that SDL finds the headless
        // ones whenever it is first started.
        ShardRoadTest::SetUp();
    }

    static ClientGameSceneHost& SceneHost(GameController& game) {
        return dynamic_cast<SessionPacketServices&>(game.Context().Handlers().SessionServices()).SceneHost();
    }
    // A disposed window counts as none, so a step can wait for null to know that the window has
    // closed. Null also comes back when there is no window manager.
    static std::shared_ptr<VesmarQuestGump> QuestWindow() {
        const auto windows = Windows();
        const auto window = windows ? windows->GetGump<VesmarQuestGump>() : nullptr;
        return window && !window->get_IsDisposed() ? window : nullptr;
    }
    // The yellow pixels of the interface target in the band above the neighbour's head.
    int YellowOverHead(GameController& game) const {
        World* world = GameWorld(game);
        Mobile* mobile = world ? world->FindMobile(TestLoginShard::SampleMobile().serial) : nullptr;
        // Zero also means that nothing could be measured, so the steps check the scene host's
        // count of drawn marks as well.
        if (!mobile)
            return 0;
        GameScene& scene = *game.Context().CurrentGameScene();
        VesmarSpeakerIcon::View view{&scene.Camera, ProfileManager::Current.get()};
        Platform::Point head;
        std::int32_t lift = 0;
        if (!VesmarSpeakerIcon::HeadSpot(*mobile, view, head, lift))
            return 0;
        Platform::Texture2D& target = *game.get_RenderTargets().InterfaceTarget();
        // With the head at (100, 200) and a lift of 10, the band is 48 by 100 pixels from (76,
        // 100). It is cut to the target's bounds, as pixels outside the texture cannot be read.
        const Platform::Rectangle area = Platform::Rectangle::Intersect(
            Platform::Rectangle{head.x - 24, head.y - lift - 90, 48, 100},
            Platform::Rectangle{0, 0, target.Width(), target.Height()});
        // A head outside the target leaves nothing to read. Leaving here also keeps a negative
        // size out of the pixel buffer below.
        if (area.width <= 0 || area.height <= 0)
            return 0;
        std::vector<std::uint32_t> pixels(std::size_t(area.width * area.height));
        target.GetData(area, std::span(pixels));
        return int(std::count(pixels.begin(), pixels.end(), VesmarQuestMarks::Yellow));
    }
    std::vector<Bytes> Replies() const { return Received(0xB1); }
};

// The steps run in order and a step is polled until it returns true. Nothing happens before
// Client::Run at the end, so the variables captured by reference must live until then.
TEST_F(QuestRoadTest, TheShardsMarksAndQuestWindowShowAndAnAcceptReachesTheShard) {
    road.Then("the mark over the quest giver is drawn", [&](GameController& game) {
        return GameWorld(game) && SceneHost(game).get_QuestMarksDrawn() == 1 && YellowOverHead(game) > 20;
    });
    // The flag lives in the lambda itself and keeps its value between polls, so the packet is sent
    // only once.
    road.Then("an empty marks packet takes it away", [&, sent = false](GameController& game) mutable {
        if (!sent) {
            shard.SendToGame(0, Bodies::Packet(Bodies::MarksBody({})));
            sent = true;
        }
        return SceneHost(game).get_QuestMarksDrawn() == 0 && YellowOverHead(game) == 0;
    });
    // Filled in by the next step and used by the one after it.
    Platform::Point accept;
    road.Then("the shard's offer opens the quest window", [&, sent = false](GameController&) mutable {
        if (!sent) {
            shard.SendToGame(0, Offer());
            sent = true;
        }
        const auto window = QuestWindow();
        if (!window)
            return false;
        // A button's position is relative to its window. A window at (100, 50) with a button at
        // (20, 200) of 80 by 24 gives the centre (160, 262).
        for (const auto& button : window->FindControls<Game::UI::Controls::VesmarButton>())
            if (button->ButtonId == VesmarQuestGump::AcceptCode)
                accept = {window->X + button->X + button->Width / 2, window->Y + button->Y + button->Height / 2};
        // accept.x stays 0 until the button has been found, so the step also waits for the
        // window's contents.
        return window->ServerSerial == QuestId && window->get_Window().Npc == u"Brann" && accept.x > 0;
    });
    road.Then("the pointer rests on Accept", [&](GameController& game) {
        clock->now += 1000 * Platform::GameTime::TicksPerMillisecond;
        PointAt(game, accept.x, accept.y);
        const auto over = Windows()->MouseOverControl.Get();
        // A null control casts to null, so the step is polled again until a button lies under the
        // pointer. Only then does the next step click.
        return std::dynamic_pointer_cast<Game::UI::Controls::VesmarButton>(over) != nullptr;
    });
    road.Then("the click", [&](GameController& game) {
        Button(game, Platform::EventType::MouseButtonDown);
        Button(game, Platform::EventType::MouseButtonUp);
        return true;
    });
    road.Then("the shard records the accept and the window is gone", [&](GameController&) {
        const std::vector<Bytes> replies = Replies();
        if (replies.empty())
            return false;
        // 23 bytes, which is the 0x17 in the length field: the packet's id and length, then 0x50,
        // the quest's serial 0x77, the answer 4 and eight zero bytes.
        EXPECT_EQ(replies.back(), (Bytes{0xB1, 0x00, 0x17, 0x00, 0x00, 0x50, 0x00, 0x00, 0x00, 0x00, 0x77, 0x00, 0x00,
                                         0x00, 0x04, 0, 0, 0, 0, 0, 0, 0, 0}));
        return QuestWindow() == nullptr;
    });
    road.Then("the close-window command closes the next one", [&, step = 0](GameController&) mutable {
        if (step == 0) {
            shard.SendToGame(0, Offer());
            step = 1;
            return false;
        }
        // The command is held back until the window is open, as it would otherwise have nothing to
        // close.
        if (step == 1) {
            if (!QuestWindow())
                return false;
            // 13 bytes (0x0D) with command 4, the serial 0x77 and a zero.
            shard.SendToGame(0, {0xBF, 0x00, 0x0D, 0x00, 0x04, 0x00, 0x00, 0x00, 0x77, 0x00, 0x00, 0x00, 0x00});
            step = 2;
            return false;
        }
        // Still one reply, the earlier accept: a window closed by the shard sends no answer of its
        // own.
        return QuestWindow() == nullptr && Replies().size() == 1;
    });
    road.Then("the journal's Show on map centres the world map on the quest's mark", [&, sent = false](GameController&) mutable {
        if (!sent) {
            Bodies::Window journal = Bodies::SampleOffer();
            // Mode 6 turns the sample offer into the journal, which has the "Show on map" button.
            journal.mode = 6;
            shard.SendToGame(0, Bodies::Packet(Bodies::WindowBody(journal)));
            sent = true;
        }
        const auto window = QuestWindow();
        if (!window)
            return false;
        // The button's handler is called directly, without the pointer, and the map is expected to
        // be open as soon as it returns.
        window->OnButtonClick(VesmarQuestGump::ShowOnMapCode);
        const auto map = Windows()->GetGump<WorldMapGump>();
        EXPECT_TRUE(map);
        if (map) {
            EXPECT_EQ(map->Center, (Platform::Point{1500, 1600}));
            EXPECT_TRUE(map->get_FreeView());
        }
        EXPECT_TRUE(QuestWindow()) << "the journal stays";
        return true;
    });

    Client::Run(nullptr);
    ASSERT_TRUE(road.Failed.empty()) << road.Failed;
    EXPECT_TRUE(shard.Faults().empty());
}

} // namespace
