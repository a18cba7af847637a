// The production scene host: holding the button paints with the world's house designer only while
// a component is chosen and neither erasing nor picking is on; the messages of the test shard reach
// the game scene and its journal through the production services.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "app/AppTestSupport.h"
#include "app/ClientGameSceneHost.h"
#include "app/ClientServices.h"
#include "app/GameContext.h"
#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "features/VesmarFeatures.h"
#include "game/GameActions.h"
#include "game/ItemHold.h"
#include "game/World.h"
#include "game/managers/DelayedObjectClickManager.h"
#include "game/managers/HouseCustomizationManager.h"
#include "game/managers/JournalEntry.h"
#include "game/managers/JournalManager.h"
#include "game/managers/TargetManager.h"
#include "scenes/ShardSceneFixture.h"
#include "scenes/effects/VesmarSky.h"
#include "support/TestLoginShard.h"
#include "support/TestPaths.h"
#include "support/TestWorld.h"
#include "support/WallClock.h"
#include "ui/UIManager.h"

// Checks ClientGameSceneHost's answers against the world, window manager and shard connection
// behind it. The host sits over a GameContext: some calls take the world as an argument, the
// others find it through the context's world source and must cope when there is none. Window and
// chat checks go in through GameActions::Windows() and are read back with ChatLine(). Tests that
// touch process-wide state, such as the journal entries or the current profile, run between two
// ResetGlobals calls and drop their services in an inner block before the last one.
TEST(ClientGameSceneHostTest, HeldButtonPaintingFollowsTheWorldsHouseDesigner) {
    TestSupport::TestWorld world;
    GameContext context;
    ClientGameSceneHost host(context);
    EXPECT_FALSE(host.DesignerPlacing(world.Get())) << "no designer is open";
    world->HouseCustomizationManager = std::make_unique<HouseCustomizationManager>(world.Get(), 0x40000001);
    HouseCustomizationManager& designer = *world->HouseCustomizationManager;
    const struct {
        std::uint16_t graphic;
        bool erase, pick, placing;
    } cases[] = {{0, false, false, false},
                 {0x100, false, false, true},
                 {0x100, true, false, false},
                 {0x100, false, true, false}};
    // Each row writes all three fields, so no row inherits a mode from the one before. Graphic 0
    // with both modes off gives false, 0x100 gives true, and turning on either erasing or picking
    // with 0x100 gives false again.
    for (const auto& c : cases) {
        designer.SelectedGraphic = c.graphic;
        designer.EraseMode = c.erase;
        designer.PickMode = c.pick;
        EXPECT_EQ(host.DesignerPlacing(world.Get()), c.placing) << c.graphic << c.erase << c.pick;
    }
    // The world owned the designer through this pointer, so the reference taken above dangles from
    // here on.
    world->HouseCustomizationManager.reset();
}

TEST(ClientGameSceneHostTest, ThePlacementCursorAndTheDelayedClickAreThoseOfTheContextsWorld) {
    TestSupport::TestWorld world;
    GameContext context;
    ClientGameSceneHost host(context);
    // Without a world every call does nothing.
    host.ResetTarget();
    host.ClearDelayedClick();
    host.UpdateDelayedClick();
    host.UpdateBoats();
    EXPECT_FALSE(host.GetMultiTarget());
    EXPECT_FALSE(host.PickUp(0x40000001));

    // The world object has existed since the top of the test, but the context learns of it only
    // here; that is why the calls above found none. The lambda captures it by reference, which
    // holds because the world is declared before the context and outlives it.
    context.set_WorldSource([&world] { return &world.Get(); });
    EXPECT_FALSE(host.GetMultiTarget()) << "no placement cursor is up";
    // The arguments after the first come back as graphic 0x0014, offsets 1, 0xFFFE and 3, and hue
    // 0x21. The middle offset is above 0x7FFF on purpose: it must come back as 65534, so a field
    // narrowed to a signed 16-bit type would give -2 and fail the comparison.
    world->TargetManager->SetTargetingMulti(0x99, 0x0014, 1, 0xFFFE, 3, 0x21);
    const std::optional<ISceneTargeting::MultiTarget> target = host.GetMultiTarget();
    ASSERT_TRUE(target);
    EXPECT_EQ(target->Graphic, 0x0014);
    EXPECT_EQ(target->Hue, 0x21);
    EXPECT_EQ(target->OffsetX, 1);
    EXPECT_EQ(target->OffsetY, 0xFFFE);
    EXPECT_EQ(target->OffsetZ, 3);
    host.ResetTarget();
    EXPECT_FALSE(world->TargetManager->IsTargeting);
    EXPECT_FALSE(host.GetMultiTarget()) << "the reset forgets the placement";

    // The last argument is the largest 32-bit value, which keeps the click pending through the
    // update below. Only the explicit clear then turns Enabled off, so the two host calls are told
    // apart.
    world->DelayedObjectClickManager->Set(0x00000200, 10, 20, 0xFFFFFFFF);
    host.UpdateDelayedClick();
    EXPECT_TRUE(world->DelayedObjectClickManager->Enabled) << "not due yet";
    host.ClearDelayedClick();
    EXPECT_FALSE(world->DelayedObjectClickManager->Enabled);
}

namespace {

// The production host over a context of its own, as the shard scene makes its host.
struct ContextHolder {
    GameContext context;
};
// Bases are built in the order listed, so the context exists before ClientGameSceneHost receives a
// reference to it, and it is destroyed after the host. Holding the context as a plain member would
// build it too late, after both bases.
struct HostOverContext : private ContextHolder, ClientGameSceneHost {
    HostOverContext() : ClientGameSceneHost(ContextHolder::context) {}
};

} // namespace

TEST(ClientGameSceneHostTest, ASpeechAndASystemMessageFromTheShardReachTheJournal) {
    AppTest::ResetGlobals(TestSupport::ScratchDir("scene-host-journal"));
    // The entries are static and shared by the whole process. Leftovers from another test would
    // break the exact count of two and the lookups by index, so they are cleared here and again at
    // the end.
    JournalManager::Entries().clear();
    {
        SceneShardTest::ShardScene<HostOverContext> f;
        GameServices services = ClientServices::Create(f.client, [&] { return f.world.get(); });
        // The first message names serial 0x200 as its speaker, so that mobile is put in the world
        // before the message can arrive.
        f.world->GetOrCreateMobile(0x200);
        f.scene->Load();
        ASSERT_TRUE(f.Connect());
        f.shard.SendNow(0, TestSupport::TestLoginShard::Talk(0x200, 0, "Alda", "well met"));
        f.shard.SendNow(0,
                        TestSupport::TestLoginShard::Talk(0xFFFFFFFF, 1, "System", "The world is saving."));
        // The two messages may arrive in separate reads, so each turn parses whatever has come in
        // and then looks at the count. The ASSERT after the loop reports a count that never
        // reached two or went past it, and guards the indexing below.
        TestSupport::Eventually([&] {
            services.packets->ParsePackets(services.network->CollectAvailableData());
            return JournalManager::Entries().size() >= 2;
        });
        ASSERT_EQ(JournalManager::Entries().size(), 2u);
        EXPECT_EQ(JournalManager::Entries()[0]->Text, u"well met");
        EXPECT_EQ(JournalManager::Entries()[0]->Name, u"Alda");
        EXPECT_EQ(JournalManager::Entries()[1]->Text, u"The world is saving.");
        f.scene->Dispose();
        // The services were built over the fixture's client and read its world through a captured
        // reference, so they are released while the fixture still lives.
        services = GameServices();
    }
    JournalManager::Entries().clear();
    AppTest::ResetGlobals();
}

TEST(ClientGameSceneHostTest, TheViewportAndItsChatLineAnswerTheSceneAndTheActionsHooks) {
    AppTest::ResetGlobals(TestSupport::ScratchDir("scene-host-chat-line"));
    ProfileManager::Current = std::make_shared<Profile>();
    {
        TestSupport::TestWorld world;
        GameServices services = ClientServices::Create(world.Net(), [&world] { return &world.Get(); });
        auto& windows = *std::dynamic_pointer_cast<UIManager>(services.windows);
        world.EnterWorld();
        ClientGameSceneHost host(*services.context);
        ItemHold hold;
        GameScene scene(world.Get(), host, hold);
        scene.Camera.Bounds = {10, 10, 640, 480};
        EXPECT_FALSE(host.ChatLine().Exists);

        // A second window goes in first, because with the viewport alone the check that it is last
        // in the list would hold whatever place it was given.
        auto other = std::make_shared<Game::UI::Controls::Control>();
        windows.Add(other);
        host.AddWorldViewport(world.Get(), scene);
        ASSERT_TRUE(windows.HasWorldViewport());
        EXPECT_EQ(windows.get_Gumps().back().get(),
                  dynamic_cast<Game::UI::Controls::Control*>(windows.get_WorldViewport()))
            << "at the back";
        // The focus is settled during Update, so the chat line is asked about its state only
        // afterwards.
        windows.Update();
        IGameSceneHost::ChatLineState state = host.ChatLine();
        EXPECT_TRUE(state.Exists);
        EXPECT_TRUE(state.Focused) << "the window manager fell back to the chat line";
        EXPECT_TRUE(state.Active);
        EXPECT_FALSE(state.Composing);

        GameActions::Windows().PasteIntoChat(u"from a macro");
        state = host.ChatLine();
        EXPECT_TRUE(state.Composing);
        EXPECT_TRUE(state.HasText);
        // The line was active, so one toggle hides it; SetChatLineActive must then bring it back
        // without a second toggle.
        GameActions::Windows().ToggleChatVisibility();
        EXPECT_FALSE(host.ChatLine().Active);
        host.SetChatLineActive(true);
        EXPECT_TRUE(host.ChatLine().Active);

        GameActions::Windows().CloseAllGumps();
        windows.Update();
        EXPECT_TRUE(other->get_IsDisposed());
        EXPECT_TRUE(windows.HasWorldViewport()) << "the viewport stays when every window closes";
        // Unlike CloseAllGumps, Clear takes the viewport as well, and the chat line goes with it.
        windows.Clear();
        windows.Update();
        EXPECT_FALSE(host.ChatLine().Exists);
        services = GameServices();
    }
    AppTest::ResetGlobals();
}

namespace {

// The game scene's unload asks the host to reset the sky: the next login in the same run must not
// start with the last one's clock and glows.
TEST(ClientGameSceneHostTest, UnloadingResetsTheGamesSky) {
    GameContext context;
    ClientGameSceneHost host(context);
    context.Sky().SetClock(12, 30, 0);
    context.Sky().SetGlow(0x1234, 20);
    // A negative minute means that no clock is set. Requiring zero or more here proves that the
    // clock took effect, so the negative value after the reset is really the reset's doing.
    ASSERT_GE(context.Sky().get_MinuteOfDay(), 0.0);
    host.ResetSkyAndGround();
    EXPECT_LT(context.Sky().get_MinuteOfDay(), 0.0);
    EXPECT_EQ(context.Sky().GlowOf(0x1234), 0.0f);
}

TEST(ClientGameSceneHostTest, UnloadingForgetsTheShardsMembersOnTheMaps) {
    GameContext context;
    ClientGameSceneHost host(context);
    // No features have been given to the host yet, so this first call must pass quietly with
    // nothing to clear.
    host.ClearMembers();
    auto features = std::make_shared<VesmarFeatures>();
    features->Members.Set({{2, 0x777, 1, 2, 0, 90, u"G"}}, 0);
    // The test keeps its own shared pointer, so it can look into the same member list after the
    // host has cleared it.
    host.set_Features(features);
    host.ClearMembers();
    EXPECT_FALSE(features->Members.HasEntries);
    EXPECT_TRUE(features->Members.At(0).empty());
}

} // namespace
