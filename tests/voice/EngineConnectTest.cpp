// The engine's connection through the room client: the connect runs beside the engine, answers
// through its channel, and only the answer of the current join is kept.
#include <gtest/gtest.h>

#include "voice/EngineRig.h"

using namespace Voice;
using namespace VoiceTest;

TEST(VoiceEngineConnect, AJoinConnectsBesideTheEngineWithItsOwnSubscriptionsAndRetries) {
    EngineRig rig;
    rig.engine->handle(Commands::Join{"ws://h/rtc", "tok"});
    EXPECT_TRUE(rig.client->calls.empty()); // nothing blocks the engine
    rig.settle();
    ASSERT_EQ(rig.client->calls.size(), 1u);
    EXPECT_EQ(rig.client->calls[0].url, "ws://h/rtc");
    EXPECT_EQ(rig.client->calls[0].token, "tok");
    EXPECT_FALSE(rig.client->calls[0].autoSubscribe);
    EXPECT_EQ(rig.client->calls[0].joinRetries, 0u);
    ASSERT_TRUE(rig.engine->room);
    EXPECT_EQ(rig.engine->room, rig.client->rooms[0]);
    EXPECT_TRUE(rig.engine->connectedSince);

    rig.engine->handle(Commands::Leave{});
    EXPECT_FALSE(rig.engine->room);
    rig.settle();
    EXPECT_EQ(rig.client->rooms[0]->closes.load(), 1);
}

// A join replaced before its answer came: the late room is closed, not kept.
TEST(VoiceEngineConnect, TheAnswerOfAnEarlierJoinClosesItsRoom) {
    EngineRig rig;
    rig.engine->handle(Commands::Join{"ws://h", "a"});
    auto first = std::move(rig.tasks.front());
    rig.tasks.clear();
    rig.engine->handle(Commands::Join{"ws://h", "b"});
    first();
    rig.settle();
    ASSERT_EQ(rig.client->rooms.size(), 2u);
    EXPECT_EQ(rig.client->rooms[0]->closes.load(), 1);
    EXPECT_EQ(rig.engine->room, rig.client->rooms[1]);
}

TEST(VoiceEngineConnect, AFailedConnectIsLoggedWithItsText) {
    EngineRig rig;
    rig.client->failure = "voice room connect failed: refused";
    rig.engine->handle(Commands::Join{"ws://h", "tok-123456"});
    rig.settle();
    EXPECT_FALSE(rig.engine->room);
    ASSERT_EQ(RigLog().size(), 1u);
    EXPECT_EQ(RigLog()[0], "voice room failed: voice room connect failed: refused");
}
