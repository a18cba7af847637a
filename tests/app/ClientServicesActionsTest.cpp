// The production wiring's actions slot: its messages reach the world the source gives, and the
// actions find windows through its window calls while it lives.
#include "app/ClientServices.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/AppTestSupport.h"
#include "app/GameContext.h"
#include "game/GameActions.h"
#include "game/GameActionsDriver.h"
#include "game/World.h"
#include "network/NetClient.h"
#include "packets/PacketHandlers.h"
#include "support/RecordingWorldServices.h"
#include "support/StubWindowRegistry.h"
#include "ui/Control.h"
#include "ui/GameWindowsLookup.h"
#include "ui/UIManager.h"

namespace {

TEST(ClientServicesActionsTest, PrintGoesIntoTheWorldOfTheSourceAsASystemNotice) {
    AppTest::ResetGlobals(TestSupport::ScratchDir("client-services-actions"));
    NetClient connection;
    TestSupport::RecordingWorldServices worldServices;
    World world(worldServices, connection);
    World* current = nullptr;
    std::vector<GameActions::Message> printed;
    GameActions::MessageSink = [&](World& into, const GameActions::Message& m) {
        EXPECT_EQ(&into, &world);
        printed.push_back(m);
    };
    {
        GameServices services = ClientServices::Create(connection, [&current] { return current; });
        ASSERT_NE(dynamic_cast<GameActionsDriver*>(services.actions.get()), nullptr);
        EXPECT_NE(dynamic_cast<GameWindowsLookup*>(&GameActions::Windows()), nullptr);
        services.actions->Print(u"before the world");
        current = &world;
        services.actions->Print(u"saved");
    }
    EXPECT_EQ(dynamic_cast<GameWindowsLookup*>(&GameActions::Windows()), nullptr);
    GameActions::MessageSink = nullptr;
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].text, u"saved");
    EXPECT_EQ(printed[0].hue, 946);
    EXPECT_EQ(printed[0].font, 3);
    EXPECT_EQ(printed[0].textKind, 1);
    AppTest::ResetGlobals();
}

// The actions' window calls reach the windows the packets opened and the run's window manager.
TEST(ClientServicesActionsTest, WindowCallsReachThePacketWindowsAndTheWindowManager) {
    AppTest::ResetGlobals(TestSupport::ScratchDir("client-services-windows"));
    NetClient connection;
    TestSupport::StubWindowRegistry registry;
    {
        GameServices services = ClientServices::Create(connection, [] { return nullptr; });
        // In place of the production registry, whose windows are not built yet.
        services.context->Handlers().set_Windows(&registry);
        auto* manager = dynamic_cast<UIManager*>(services.windows.get());
        ASSERT_NE(manager, nullptr);
        const auto window = std::make_shared<Game::UI::Controls::Control>();
        manager->Add(window);
        const auto bar = registry.Open(WindowKind::BaseHealthBar, 0x1234);

        IGameWindows& windows = GameActions::Windows();
        EXPECT_EQ(windows.FirstOpen(IGameWindows::Kind::HealthBar), 0x1234u);
        windows.DisposeAll(IGameWindows::Kind::HealthBar);
        EXPECT_TRUE(bar->disposed);
        windows.CloseAllGumps();
        EXPECT_TRUE(window->get_IsDisposed());
        // No game scene runs, so zooming has no camera and does nothing.
        windows.ZoomIn();
        services.context->Handlers().set_Windows(nullptr);
    }
    AppTest::ResetGlobals();
}

} // namespace
