// The production packet services as the run wires them: the game data's protocol flags in the
// login scene, and the window manager's saved positions forgotten when a container opens.
#include "app/ClientServices.h"

#include <gtest/gtest.h>

#include "app/AppTestSupport.h"
#include "app/GameControllerSupport.h"
#include "game/Item.h"
#include "login/LoginScene.h"
#include "network/NetClient.h"
#include "support/PacketBuilder.h"
#include "support/SendCapture.h"
#include "support/TestWorld.h"
#include "ui/UIManager.h"

namespace {

using TestSupport::PacketBuilder;
using Bytes = std::vector<std::uint8_t>;

TEST(PacketServicesWiringTest, TheLoginScenesProtocolFlagsAreThoseTheControllersGameDataComputed) {
    NetClient connection;
    ControllerTest::Fixture f("packet-services-flags", nullptr, [&connection](GameServices& table) {
        table = ClientServices::Create(connection, [] { return nullptr; });
    });
    f.game->Container().ClientFlags = 0x1F;
    std::unique_ptr<Scene> scene = f.game->Services().scenes->CreateLoginScene();
    auto* login = dynamic_cast<LoginScene*>(scene.get());
    ASSERT_NE(login, nullptr);
    ASSERT_TRUE(login->get_Host().ProtocolFlags);
    EXPECT_EQ(login->get_Host().ProtocolFlags(), 0x1Fu);
}

TEST(PacketServicesWiringTest, AContainerTheServerOpensForgetsThePositionSavedForIt) {
    AppTest::ResetGlobals(TestSupport::ScratchDir("packet-services-saved"));
    {
        TestSupport::TestWorld world;
        TestSupport::SendCapture connection;
        world.EnterWorld();
        constexpr std::uint32_t Bag = 0x40000123;
        constexpr std::uint32_t Other = 0x40000124;
        world->GetOrCreateItem(Bag);
        GameServices services = ClientServices::Create(connection.Client(), [&] { return &world.Get(); });
        auto* windows = dynamic_cast<UIManager*>(services.windows.get());
        ASSERT_NE(windows, nullptr);
        windows->SavedPositions[Bag] = {300, 40};
        windows->SavedPositions[Other] = {10, 20};

        connection.Incoming(PacketBuilder::Fixed(0x24).U32(Bag).U16(0x003C).U16(0).Build());
        services.packets->ParsePackets(services.network->CollectAvailableData());
        EXPECT_EQ(windows->SavedPositions.count(Bag), 0u);
        EXPECT_EQ(windows->SavedPositions.count(Other), 1u);
    }
    AppTest::ResetGlobals();
}

} // namespace
