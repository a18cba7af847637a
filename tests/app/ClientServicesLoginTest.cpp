// The production wiring's scenes slot: the login scene over the source's world, with its seams.
#include "app/ClientServices.h"

#include <gtest/gtest.h>

#include "app/AppTestSupport.h"
#include "game/World.h"
#include "login/LoginScene.h"
#include "login/Pinger.h"
#include "network/NetClient.h"
#include "support/RecordingWorldServices.h"

namespace {

// Builds the production services over a world, has their scene factory make a login scene, and
// checks that the pinger made by the scene's host is a real Pinger.
TEST(ClientServicesLoginTest, TheLoginScenesShardEntriesPingThroughTheIcmpPinger) {
    AppTest::ResetGlobals(TestSupport::ScratchDir("client-services-login"));
    NetClient connection;
    TestSupport::RecordingWorldServices worldServices;
    World world(worldServices, connection);
    {
        GameServices services = ClientServices::Create(connection, [&world] { return &world; });
        std::unique_ptr<Scene> scene = services.scenes->CreateLoginScene();
        auto* login = dynamic_cast<LoginScene*>(scene.get());
        ASSERT_NE(login, nullptr);
        // The seam is tested before it is called, so an unset MakePinger ends the test here
        // instead of failing inside the call.
        ASSERT_TRUE(login->get_Host().MakePinger);
        const std::unique_ptr<IPinger> pinger = login->get_Host().MakePinger();
        EXPECT_NE(dynamic_cast<Pinger*>(pinger.get()), nullptr);
    }
    AppTest::ResetGlobals();
}

} // namespace
