// The real road with what the shard says: start-up through Bootstrap::Boot with the auto-login
// settings over the local test shard on loopback, the game scene entered; a speech and a system line
// from the shard reach the journal, and a frame of the game scene sends the trees by the starting
// crossroads to its sway pass and the shadows to its shadow pass; a toast and a badge from the shard
// open the toast window in the corner of the game window and set the badge.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/BootFixture.h"
#include "app/ClientProductPacketServices.h"
#include "app/GameContext.h"
#include "app/GameController.h"
#include "features/VesmarFeatures.h"
#include "features/notify/VesmarToastGump.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "game/managers/JournalEntry.h"
#include "game/managers/JournalManager.h"
#include "packets/PacketHandlers.h"
#include "scenes/GameScene.h"
#include "support/PacketBuilder.h"
#include "support/SampleGameFolder.h"
#include "support/TestLoginShard.h"
#include "support/TestPaths.h"
#include "ui/UIManager.h"

namespace {

using TestSupport::SampleGameFolder;
using TestSupport::TestLoginShard;

// Fixture for tests that boot the whole client against a shard on loopback. A test builds the
// shard, then a road whose callback is called frame by frame, and hands both to Run. The callback
// returns false to keep the client going and true once it has seen enough. What the test wants to
// check is copied into its local variables, because the game scene and its context are gone when
// Run returns.
class ProductionRoad : public AppTest::BootFixture {
protected:
    // The journal's entries are static, so lines from an earlier test in the same process would
    // still be there. The speech test waits for two entries and compares the whole list, so it
    // must start from an empty one.
    void SetUp() override {
        SetUpBoot("production-road");
        SampleGameFolder::Write(folder / "game");
        JournalManager::Entries().clear();
    }
    void TearDown() override {
        JournalManager::Entries().clear();
        BootFixture::TearDown();
    }

    // One dressed character on the shard.
    static TestLoginShard::Options Shard() {
        // The account's name and password must be the ones Run passes on the command line, or the
        // auto-login gets no character.
        TestLoginShard::Options options;
        options.accounts = {{"tester", "s3cret", {TestLoginShard::Dressed("Ardan", false)}}};
        return options;
    }
    // Start-up with the auto-login settings over the shard, headless, the road watching.
    Bootstrap::BootResult Run(AppTest::LoginRoad& road, const TestLoginShard& shard) {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        // Boot runs the client to its end before it returns, so the road has to be installed
        // first.
        road.Install();
        return Bootstrap::Boot(nullptr, AppTest::LoginRoad::Arguments((folder / "game").string(),
                                                                      shard.LoginPort(), "tester", "s3cret",
                                                                      SampleGameFolder::ClientVersionText));
    }
};

// The callback works in three stages: wait for the loaded scene and send two lines, wait until
// both are in the journal, then let further frames be drawn and read the counters of the world
// passes.
TEST_F(ProductionRoad, TheShardsSpeechAndSystemLineReachTheJournalAndAFrameSwaysTreesAndQueuesShadows) {
    TestLoginShard shard(Shard());

    // The callback captures these by reference. They are declared before the road, so they outlive
    // it and can be checked after the run.
    bool spoken = false;
    std::vector<std::u16string> texts, names;
    std::optional<int> journalFrame;
    int trees = 0, shadows = 0;
    bool swaying = false;
    int frame = 0;
    AppTest::LoginRoad road(
        {.stepsEast = 0, .readGround = false, .frame = [&](GameController& game) {
             ++frame;
             GameScene* scene = game.Context().CurrentGameScene();
             // The frames of the start-up and the login have no loaded scene or no player yet.
             // They are counted but do nothing else.
             if (!scene || !scene->IsLoaded() || !scene->get_World().Player)
                 return false;
             // Sent once only, as the callback comes back here each frame. The first line carries
             // the player's own serial, which is known only after the world has been entered.
             if (!spoken) {
                 const std::uint32_t player = scene->get_World().Player->Serial;
                 shard.SendToGame(0, TestLoginShard::Talk(player, 0, "Ardan", "well met"));
                 shard.SendToGame(0, TestLoginShard::Talk(0xFFFFFFFF, 1, "System", "The world is saving."));
                 spoken = true;
             }
             if (!journalFrame) {
                 // The two packets travel over a socket and may be handled in different frames, so
                 // one entry is not enough to go on.
                 if (JournalManager::Entries().size() < 2)
                     return false;
                 for (const auto& entry : JournalManager::Entries()) {
                     texts.push_back(entry->Text);
                     names.push_back(entry->Name);
                 }
                 // Remembers the frame in which both lines were there. The copying above is
                 // thereby done once, and the passes are read only in later frames.
                 journalFrame = frame;
                 return false;
             }
             // The game scene's frames drawn since: the last one's passes.
             const SceneWorldPasses& passes = scene->WorldPasses();
             // Overwritten on every call, so the values checked at the end are those of the last
             // frame looked at.
             trees = passes.Trees.get_TreesAdded();
             shadows = passes.Shadows.get_ShadowsAdded();
             swaying = passes.Trees.get_Active();
             // With the journal complete in frame 40, frame 41 gives 41 > 41 and goes on, and
             // frame 42 ends the run.
             return frame > *journalFrame + 1;
         }});
    ASSERT_EQ(Run(road, shard), Bootstrap::BootResult::Closed);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(shown.empty()) << shown.front();
    ASSERT_TRUE(spoken) << "the game scene never came, after " << frame << " frames";
    ASSERT_TRUE(journalFrame) << "the journal got " << JournalManager::Entries().size() << " lines";
    EXPECT_EQ(texts, (std::vector<std::u16string>{u"well met", u"The world is saving."}));
    // There are at least two names here, because journalFrame is set only after two entries were
    // copied.
    EXPECT_EQ(names.front(), u"Ardan");
    EXPECT_TRUE(swaying);
    EXPECT_GT(trees, 0) << "no tree reached the sway pass";
    EXPECT_GT(shadows, 0) << "no shadow reached the shadow pass";
    EXPECT_EQ(GameContext::Current(), nullptr) << "the run's context goes with its controller";
    EXPECT_TRUE(shard.Faults().empty());
}

// Both packets are sent together. The callback then waits for a toast window that is no longer
// dirty, lets one more frame pass, and reads the window and the badge store in the same call.
TEST_F(ProductionRoad, TheShardsToastOpensTheToastWindowInTheCornerAndItsBadgeIsSet) {
    TestLoginShard shard(Shard());
    using TestSupport::PacketBuilder;
    const std::u16string text = u"The vendor restocked";
    // The byte after 0x524E tells the two packets apart: 1 for the toast, 2 for the badge. The
    // text follows its length in UTF-16 units, here 20, and the 4 before it is the toast's kind.
    const std::vector<std::uint8_t> toast = PacketBuilder::Variable(0xBF)
                                                .U16(0x524E)
                                                .U8(1)
                                                .U8(4)
                                                .U16(std::uint16_t(text.size()))
                                                .Utf16(text, int(text.size()))
                                                .Build();
    // The name's length 5 must match "Quest", and the last number is the count 4 that is expected
    // back.
    const std::vector<std::uint8_t> badge =
        PacketBuilder::Variable(0xBF).U16(0x524E).U8(2).U16(5).Utf16(u"Quest", 5).U16(4).Build();

    bool sent = false;
    std::optional<int> shownFrame;
    std::vector<VesmarToastGump::Entry> queue;
    std::int32_t badgeCount = 0;
    bool other = false, cornered = false, built = false, listed = false;
    int frame = 0;
    AppTest::LoginRoad road(
        {.stepsEast = 0, .readGround = false, .frame = [&](GameController& game) {
             ++frame;
             GameScene* scene = game.Context().CurrentGameScene();
             if (!scene || !scene->IsLoaded() || !scene->get_World().Player)
                 return false;
             if (!sent) {
                 shard.SendToGame(0, toast);
                 shard.SendToGame(0, badge);
                 sent = true;
             }
             // If the window service is not a UIManager, the pointer cast gives null and the
             // callback goes on waiting as if no toast had come.
             auto* windows = dynamic_cast<UIManager*>(game.Services().windows.get());
             const auto window = windows ? windows->GetGump<VesmarToastGump>() : nullptr;
             if (!window || window->get_Dirty())
                 return false;
             if (!shownFrame) {
                 // The first frame that sees the finished window only notes it. The position is
                 // read on a later call.
                 shownFrame = frame;
                 return false;
             }
             // A frame later the window has been updated and drawn with the others.
             queue = window->get_Queue();
             const Platform::Rectangle client = game.get_ClientBounds();
             // 316 is the window's width 300 plus a margin of 16. In a client area of 640 by 480,
             // a window 60 high belongs at X 324 and Y 404. The max keeps it at 0 when the area is
             // too small.
             cornered = window->X == std::max(0, client.width - 316) &&
                        window->Y == std::max(0, client.height - window->Height - 16);
             built = window->Width == 300 && window->Height > 0 && !window->get_Children().empty();
             listed = std::find(windows->get_Gumps().begin(), windows->get_Gumps().end(), window) !=
                      windows->get_Gumps().end();
             // A cast to a reference throws std::bad_cast when the services are of another type,
             // unlike the pointer cast above.
             auto& product =
                 dynamic_cast<ClientProductPacketServices&>(game.Context().Handlers().ProductServices());
             // The packet says "Quest" and the lookup "quest", so this also checks that the badge
             // is found under the lower-case name.
             badgeCount = product.Features().Badges.Get(u"quest");
             other = product.Features().Badges.get_Other();
             return true;
         }});
    ASSERT_EQ(Run(road, shard), Bootstrap::BootResult::Closed);
    ASSERT_TRUE(sent) << "the game scene never came, after " << frame << " frames";
    ASSERT_TRUE(shownFrame) << "no toast window after " << frame << " frames";
    // Stops the test before queue[0] is read from an empty queue, and shows that the badge packet
    // added no toast of its own.
    ASSERT_EQ(queue.size(), 1u);
    EXPECT_EQ(queue[0].Text, text);
    EXPECT_EQ(queue[0].Style, 5) << "kind 4 is an error";
    EXPECT_TRUE(cornered);
    EXPECT_TRUE(built);
    EXPECT_TRUE(listed);
    EXPECT_EQ(badgeCount, 4);
    EXPECT_TRUE(other);
    EXPECT_TRUE(shard.Faults().empty());
}

} // namespace
