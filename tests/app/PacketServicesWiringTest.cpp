// The production packet services as the run wires them: the game data's protocol flags in the
// login scene, the game scene told of the player's placing, and the window manager's saved
// positions forgotten when a container opens.
#include "app/ClientServices.h"

#include <gtest/gtest.h>

#include "app/AppTestSupport.h"
#include "app/GameContext.h"
#include "app/ProductionGameSupport.h"
#include "config/ProfileManager.h"
#include "game/Item.h"
#include "game/World.h"
#include "login/LoginScene.h"
#include "network/NetClient.h"
#include "packets/ISessionPacketServices.h"
#include "packets/PacketHandlers.h"
#include "scenes/GameScene.h"
#include "scenes/Weather.h"
#include "scenes/effects/VesmarSky.h"
#include "support/GameDataWriter.h"
#include "support/PacketBuilder.h"
#include "support/SampleGameFolder.h"
#include "support/SendCapture.h"
#include "support/TestPaths.h"
#include "support/TestWorld.h"
#include "ui/UIManager.h"

namespace {

using TestSupport::PacketBuilder;
using Bytes = std::vector<std::uint8_t>;

// A production game loaded up to its login scene over the sample game folder.
struct ProductionGame : ::testing::Test {
    // Prepares the folder and the profile but does not start the game, so a test can still add
    // files to the folder before it calls Start.
    void SetUp() override {
        ProductionTest::PrepareFolder(folder);
        ProfileManager::Current = std::make_shared<Profile>();
        // Where a scene that unloads saves the profile.
        ProfileManager::CharacterFolder = folder / "character";
    }
    void Start() { game = std::make_unique<ProductionTest::Game>(); }
    // Runs from the inside out: the world is emptied while its game still exists, then the game
    // goes, and the globals it used are reset last. The game is null when a test stopped before
    // Start.
    void TearDown() override {
        // A process-wide switch that one test turns on; left on, it would reach the tests that
        // follow.
        VesmarSky::Bench.off = false;
        if (World* world = game ? game->Context().CurrentWorld() : nullptr)
            world->Clear();
        game.reset();
        AppTest::ResetGlobals();
    }

    std::filesystem::path folder = TestSupport::ScratchDir("packet-services-game");
    std::unique_ptr<ProductionTest::Game> game;
};

TEST_F(ProductionGame, TheLoginScenesProtocolFlagsAreThoseTheGameDataComputedFromTheClientVersion) {
    Start();
    const std::uint32_t flags = game->controller->Container().ClientFlags;
    // Two zeros would be equal as well, so the flags have to be non-zero for the comparison below
    // to show anything.
    ASSERT_NE(flags, 0u);
    auto* login = dynamic_cast<LoginScene*>(game->Context().CurrentScene());
    ASSERT_NE(login, nullptr);
    // The scene gets a function, not a value; it has to be set before it can be called.
    ASSERT_TRUE(login->get_Host().ProtocolFlags);
    EXPECT_EQ(login->get_Host().ProtocolFlags(), flags);
}

TEST_F(ProductionGame, APlayerUpdateHasTheGameSceneRecomputeItsDrawPositionAndDropTheStandardWeather) {
    Start();
    World& world = *game->Context().CurrentWorld();
    // The update packet below carries the same serial, which makes it an update of the player.
    world.CreatePlayer(0x100);
    world.set_MapIndex(0);
    GameScene* scene = game->Context().Handlers().SessionServices().StartGameScene(world);
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(game->Context().CurrentGameScene(), scene);
    VesmarSky::Bench.off = true;
    // Type, Count and the draw flag start at the opposite of what is expected afterwards, so a
    // handler that does nothing fails the checks.
    world.Weather->Type = 2;
    world.Weather->Count = 40;
    scene->WorldList().UpdateDrawPosition = false;

    // With the id the packet has 19 bytes: 1 + 4 + 2 + 1 + 2 + 1 + 2 + 2 + 2 + 1 + 1. The position
    // is the sample folder's start place.
    const Bytes update = PacketBuilder::Fixed(0x20)
                             .U32(0x100)
                             .U16(400)
                             .U8(0)
                             .U16(0)
                             .U8(0)
                             .U16(TestSupport::SampleGameFolder::StartX)
                             .U16(TestSupport::SampleGameFolder::StartY)
                             .U16(0)
                             .U8(2)
                             .I8(0)
                             .Build();
    // The result is the number of packets handled; a wrong field width above would show here
    // first.
    EXPECT_EQ(game->controller->Services().packets->ParsePackets(update), 1);
    EXPECT_TRUE(scene->WorldList().UpdateDrawPosition);
    EXPECT_EQ(world.Weather->Type, 0);
    EXPECT_EQ(world.Weather->Count, 0);
}

TEST_F(ProductionGame, AMapWindowHasAPictureOnlyWhereTheGameDataHasOne) {
    // A picture of facet 0 only, and no world map.
    TestSupport::GameDataWriter::WriteFile(folder / "game" / "facet00.mul", std::vector<std::uint8_t>(16, 0));
    Start();
    ISessionPacketServices& session = game->Context().Handlers().SessionServices();
    // The second argument chooses between the picture of the facet (true) and the world map
    // (false). Facet 0 thus answers differently for the two, and facet 1 has no file.
    EXPECT_TRUE(session.HasMapImage(0, true));
    EXPECT_FALSE(session.HasMapImage(1, true));
    EXPECT_FALSE(session.HasMapImage(0, false));
}

TEST(PacketServicesWiringTest, AContainerTheServerOpensForgetsThePositionSavedForIt) {
    AppTest::ResetGlobals(TestSupport::ScratchDir("packet-services-saved"));
    {
        // The inner block ends the world, the connection and the services before the globals are
        // reset for the last time.
        TestSupport::TestWorld world;
        TestSupport::SendCapture connection;
        world.EnterWorld();
        constexpr std::uint32_t Bag = 0x40000123;
        constexpr std::uint32_t Other = 0x40000124;
        world->GetOrCreateItem(Bag);
        GameServices services = ClientServices::Create(connection.Client(), [&] { return &world.Get(); });
        // The services hand out an interface; the saved positions belong to the concrete manager.
        auto* windows = dynamic_cast<UIManager*>(services.windows.get());
        ASSERT_NE(windows, nullptr);
        windows->SavedPositions[Bag] = {300, 40};
        // A second container that is never opened shows that one entry is forgotten and not the
        // whole table.
        windows->SavedPositions[Other] = {10, 20};

        // Opens the bag: 1 + 4 + 2 + 2 = 9 bytes with the id, the serial being the key of the
        // saved position.
        connection.Incoming(PacketBuilder::Fixed(0x24).U32(Bag).U16(0x003C).U16(0).Build());
        services.packets->ParsePackets(services.network->CollectAvailableData());
        EXPECT_EQ(windows->SavedPositions.count(Bag), 0u);
        EXPECT_EQ(windows->SavedPositions.count(Other), 1u);
    }
    AppTest::ResetGlobals();
}

} // namespace
