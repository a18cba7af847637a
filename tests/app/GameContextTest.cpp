// Two game controllers side by side in one process, each with its own context: what one does (a
// packet parsed, an object added, a scene change, a tree swayed, water collected in a storm, a wall's
// edges read, the sky's clock, glows and strikes) never reaches the other, and the global views show the
// last context made while it lives.
#include <gtest/gtest.h>

#include "ProductionGameSupport.h"
#include "app/Client.h"
#include "config/FrameClock.h"
#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "game/Map.h"
#include "game/Mobile.h"
#include "game/PlayerMobile.h"
#include "game/Static.h"
#include "game/World.h"
#include "game/managers/MessageManager.h"
#include "network/NetClient.h"
#include "packets/ISessionPacketServices.h"
#include "packets/PacketHandlers.h"
#include "packets/PacketLogger.h"
#include "scenes/GameScene.h"
#include "scenes/Weather.h"
#include "scenes/effects/VesmarSky.h"
#include "scenes/effects/VesmarWallShading.h"
#include "scenes/effects/VesmarWater.h"
#include "support/PacketBuilder.h"
#include "support/TestPaths.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using S = TestSupport::SampleGameFolder;
using TestSupport::PacketBuilder;

// Builds a packet that puts a mobile with the given serial on the sample folder's start tile.
// Parsing it adds the mobile to the world of the game that received it.
Bytes MobileIncoming(std::uint32_t serial) {
    return PacketBuilder::Variable(0x78)
        .U32(serial)
        .U16(400)
        .U16(S::StartX)
        .U16(S::StartY)
        .I8(0)
        .U8(4)
        .U16(1002)
        .U8(0)
        .U8(1)
        .U32(0)
        .Build();
}

// The sender's name takes a field of 30 and the text follows it. Once parsed, the text reaches the
// listeners of MessageReceived, which is how the fixture hears it.
Bytes SystemLine(std::string_view text) {
    return PacketBuilder::Variable(0x1C)
        .U32(0xFFFFFFFF)
        .U16(0)
        .U8(1)
        .U16(0x3B2)
        .U16(3)
        .Ascii("System", 30)
        .Ascii(text)
        .Build();
}

// Two complete games over one folder and one profile. The profile and the frame clock are static
// and therefore shared, so a test may set them once for both; anything else that shows up in both
// games is a leak between contexts.
struct TwoGames : ::testing::Test {
    void SetUp() override {
        const std::filesystem::path folder = TestSupport::ScratchDir("two-games");
        ProductionTest::PrepareFolder(folder);
        ProfileManager::Current = std::make_shared<Profile>();
        // Where a scene that unloads saves the profile.
        ProfileManager::CharacterFolder = folder / "character";
        // The order counts: b is made last, so the global views show b until it is destroyed.
        a = std::make_unique<ProductionTest::Game>();
        b = std::make_unique<ProductionTest::Game>();
        for (ProductionTest::Game* game : {a.get(), b.get()}) {
            World& world = *game->Context().CurrentWorld();
            // The player and the map come first because the scenes and the strike packet later
            // read both from the world.
            world.CreatePlayer(0x100);
            world.set_MapIndex(0);
            // The listener keeps a pointer to the fixture and to its game. The comparison yields 0
            // for a and 1 for b, which picks the list the text goes to.
            world.MessageManager->add_MessageReceived([this, game](Entity*, const MessageEventArgs& e) {
                heard[game == b.get()].push_back(e.Text);
            });
        }
    }
    // The worlds are cleared while both games still exist, then the games go in the reverse order
    // of their making. A test may already have destroyed b, hence the null check.
    void TearDown() override {
        for (ProductionTest::Game* game : {a.get(), b.get()})
            if (game && game->Context().CurrentWorld())
                game->Context().CurrentWorld()->Clear();
        b.reset();
        a.reset();
        AppTest::ResetGlobals();
    }

    World& WorldOf(ProductionTest::Game& game) { return *game.Context().CurrentWorld(); }
    // Starts the scene through the session services of the game's own handler table, the way
    // packet handling reaches them, so that the wiring of each context is tested as well.
    GameScene& EnterGameScene(ProductionTest::Game& game) {
        GameScene* scene = game.Context().Handlers().SessionServices().StartGameScene(WorldOf(game));
        EXPECT_NE(scene, nullptr);
        return *scene;
    }

    std::unique_ptr<ProductionTest::Game> a;
    std::unique_ptr<ProductionTest::Game> b;
    // Index 0 holds what a's world announced, index 1 what b's did.
    std::vector<std::u16string> heard[2];
};

TEST_F(TwoGames, EachHasItsOwnConnectionHandlerTablePacketLogAndWorld) {
    EXPECT_NE(&a->Context().Connection(), &b->Context().Connection());
    EXPECT_NE(&a->Context().Handlers(), &b->Context().Handlers());
    EXPECT_NE(&a->Context().Logger(), &b->Context().Logger());
    EXPECT_NE(&WorldOf(*a), &WorldOf(*b));
    EXPECT_EQ(&WorldOf(*a).Net(), &a->Context().Connection());
    EXPECT_EQ(a->Context().Game(), a->controller.get());

    // The views show the last context made, then the one before once it is gone.
    EXPECT_EQ(&PacketHandlers::Handler(), &b->Context().Handlers());
    EXPECT_EQ(&NetClient::Socket(), &b->Context().Connection());
    EXPECT_EQ(&PacketLogger::Shared(), &b->Context().Logger());
    EXPECT_EQ(Client::get_Game(), b->controller.get());
    // Does for b what TearDown would do, in the same order: the world is emptied before the game
    // is destroyed.
    WorldOf(*b).Clear();
    b.reset();
    EXPECT_EQ(&PacketHandlers::Handler(), &a->Context().Handlers());
    EXPECT_EQ(&NetClient::Socket(), &a->Context().Connection());
    EXPECT_EQ(Client::get_Game(), a->controller.get());
}

TEST_F(TwoGames, APacketParsedAndAnObjectAddedInOneStayOutOfTheOther) {
    const Bytes mobile = MobileIncoming(0x300);
    const Bytes line = SystemLine("only here");
    Bytes stream(mobile);
    stream.insert(stream.end(), line.begin(), line.end());
    // The stream holds two packets back to back, and the result counts the packets parsed, not
    // bytes.
    EXPECT_EQ(a->controller->Services().packets->ParsePackets(stream), 2);
    EXPECT_EQ(WorldOf(*a).Mobiles.count(0x300), 1u);
    EXPECT_EQ(WorldOf(*b).Mobiles.count(0x300), 0u);
    EXPECT_EQ(heard[0], std::vector<std::u16string>{u"only here"});
    EXPECT_TRUE(heard[1].empty());

    // The other direction: here b changes and a must stay empty, so the test does not favour the
    // game made first.
    b->Context().Handlers().AddReraVedodaRequest(0x40000001);
    EXPECT_TRUE(a->Context().Handlers().get_ReraVedodaRequests().empty());
}

TEST_F(TwoGames, ASceneChangeAndATreeSwayedInOneLeaveTheOthersSceneAlone) {
    GameScene& sceneA = EnterGameScene(*a);
    EXPECT_EQ(a->Context().CurrentGameScene(), &sceneA);
    EXPECT_EQ(b->Context().CurrentGameScene(), nullptr) << "b stays in its login scene";
    ASSERT_NE(b->controller->CurrentScene(), nullptr);
    GameScene& sceneB = EnterGameScene(*b);
    ASSERT_NE(&sceneA, &sceneB);

    Profile& profile = *ProfileManager::Current;
    profile.VesmarTreeSway = true;
    profile.TreeToStumps = false;
    // Both scenes begin their passes, so a zero in b's counters means that nothing was added and
    // not that the pass was never started.
    for (GameScene* scene : {&sceneA, &sceneB}) {
        scene->WorldPasses().Trees.Begin(&profile, scene->get_World());
        scene->WorldPasses().Shadows.Begin();
    }
    // The tree belongs to a's world, and that alone decides which scene counts it; the profile
    // settings are the same for both.
    std::unique_ptr<Static> tree = Static::Create(WorldOf(*a), S::Tree, 0, 0);
    tree->X = S::StartX;
    tree->Y = S::StartY;
    EldmoorBatcher2D& batcher = a->controller->get_Batcher();
    ASSERT_TRUE(tree->Draw(batcher, 100, 100, 3));
    EXPECT_EQ(sceneA.WorldPasses().Trees.get_TreesAdded(), 1);
    EXPECT_EQ(sceneB.WorldPasses().Trees.get_TreesAdded(), 0);
    EXPECT_EQ(sceneB.WorldPasses().Shadows.get_ShadowsAdded(), 0);
    // The queued drawing is sent out before the tree is destroyed and before the teardown takes
    // the batcher away.
    batcher.Flush();
    tree.reset();
}

TEST_F(TwoGames, EachScenesWaterBlowsItsOwnWeatherAndOnlyItsOwnStormRaisesTheWind) {
    GameScene& sceneA = EnterGameScene(*a);
    GameScene& sceneB = EnterGameScene(*b);
    VesmarWater& waterA = sceneA.WorldPasses().Water;
    VesmarWater& waterB = sceneB.WorldPasses().Water;
    ASSERT_NE(&waterA, &waterB);
    // Both weathers are dereferenced from here on, so the test stops if either is missing.
    ASSERT_TRUE(WorldOf(*a).Weather && WorldOf(*b).Weather);

    // A storm over a's world only; each scene fills its frame, which collects its water.
    WorldOf(*a).Weather->LivingKind = 1;
    WorldOf(*a).Weather->LivingCount = 70;
    // The clock is shared, so in each round both scenes see the same time and only the weather can
    // set their winds apart. The second frame comes 29000 after the first, and the wind is read
    // after it.
    for (std::uint32_t now : {1000u, 30000u}) {
        FrameClock::Now = now;
        sceneA.WorldList().FillGameObjectList();
        sceneB.WorldList().FillGameObjectList();
    }
    EXPECT_GT(waterA.get_Wind(), VesmarWater::CalmWind + 0.1f);
    // b went through the same two frames without a storm, so its wind must still equal the calm
    // value.
    EXPECT_FLOAT_EQ(waterB.get_Wind(), VesmarWater::CalmWind);
    EXPECT_EQ(WorldOf(*a).Weather->get_WindSource(), &waterA);
    EXPECT_EQ(WorldOf(*b).Weather->get_WindSource(), &waterB);
    EXPECT_EQ(sceneA.Sky().get_WindSource(), &waterA) << "the fog and the trees of a blow with a's water";
    EXPECT_EQ(sceneB.Sky().get_WindSource(), &waterB);
    EXPECT_GT(sceneA.Sky().get_Wind(), sceneB.Sky().get_Wind());
    EXPECT_GT(waterA.get_Level(), 0) << "the profile's water is on";
    EXPECT_NE(waterA.get_WaterList().data(), waterB.get_WaterList().data());
}

TEST_F(TwoGames, TheTimeGlowAndStrikePacketsOfOneSetOnlyItsOwnSky) {
    VesmarSky& skyA = a->Context().Sky();
    VesmarSky& skyB = b->Context().Sky();
    ASSERT_NE(&skyA, &skyB);
    // Before any game scene: the clock and a glow arrive with the packets.
    const Bytes time = PacketBuilder::Fixed(0x5B).U8(20).U8(30).U8(0).Build();
    const Bytes glow = PacketBuilder::Fixed(0x4E).U32(0x300).U8(12).Build();
    Bytes stream(time);
    stream.insert(stream.end(), glow.begin(), glow.end());
    // The mobile exists before its glow packet is parsed, and it is the one removed at the end of
    // the test.
    WorldOf(*a).GetOrCreateMobile(0x300);
    EXPECT_EQ(a->controller->Services().packets->ParsePackets(stream), 2);
    // 20:30 is minute 20 * 60 + 30 = 1230; a tolerance of one minute allows for the clock moving
    // on after the packet.
    EXPECT_NEAR(skyA.get_MinuteOfDay(), 20 * 60 + 30, 1);
    EXPECT_EQ(skyA.get_State().glows.count(0x300), 1u);
    // A sky that has been told no time reports -1, so b's clock was not touched.
    EXPECT_EQ(skyB.get_MinuteOfDay(), -1);
    EXPECT_TRUE(skyB.get_State().glows.empty());

    // The game scenes draw with their own game's sky; a strike sent to b flashes only there.
    GameScene& sceneA = EnterGameScene(*a);
    GameScene& sceneB = EnterGameScene(*b);
    EXPECT_EQ(&sceneA.Sky(), &skyA);
    EXPECT_EQ(&sceneB.Sky(), &skyB);
    const PlayerMobile& player = *WorldOf(*b).Player;
    // The strike names the map b is on and the place where its player stands, so b's sky has every
    // reason to show it.
    const Bytes strike = PacketBuilder::Variable(0xBF)
                             .U16(0x524C)
                             .U8(1)
                             .U8(std::uint8_t(WorldOf(*b).Map->Index))
                             .U16(player.X)
                             .U16(player.Y)
                             .I8(0)
                             .U32(77)
                             .Build();
    EXPECT_EQ(b->controller->Services().packets->ParsePackets(strike), 1);
    EXPECT_EQ(skyB.get_State().statistics.boltsShown, 1u);
    EXPECT_EQ(skyA.get_State().statistics.boltsShown, 0u);
    // A mobile leaving a's world takes its glow from a's sky alone.
    skyB.SetGlow(0x300, 5);
    WorldOf(*a).RemoveMobile(0x300, true);
    EXPECT_TRUE(skyA.get_State().glows.empty());
    // Both skies held a glow under the same serial, so a removal that reached the wrong sky would
    // be seen here.
    EXPECT_EQ(skyB.get_State().glows.count(0x300), 1u);
}

TEST_F(TwoGames, EachScenesWallShadingReadsItsOwnGamesArt) {
    GameScene& sceneA = EnterGameScene(*a);
    GameScene& sceneB = EnterGameScene(*b);
    // Each shading is built over its own scene's sky and starts with no wall edges read.
    sceneA.Lights().Shading = std::make_shared<VesmarWallShading>(sceneA.Sky());
    sceneB.Lights().Shading = std::make_shared<VesmarWallShading>(sceneB.Sky());
    // Only a's shading is asked for the wall. It reads the edges from the textures it is given and
    // keeps them under the wall's graphic, so the entry must appear there and nowhere in b's.
    sceneA.Lights().Shading->WallEdgesOf(WorldOf(*a).Services().Textures(), S::Wall);
    EXPECT_EQ(sceneA.Lights().Shading->WallEdges.count(S::Wall), 1u);
    EXPECT_TRUE(sceneB.Lights().Shading->WallEdges.empty())
        << "b reads the wall from its own art when it needs it";
}

} // namespace
