// The engine's connection through the room client: the connect runs beside the engine, answers
// through its channel, and only the answer of the current join is kept.
#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "voice/FakeAudioDevices.h"
#include "voice/FakeRoomClient.h"
#include "voice/src/engine/Engine.h"

using namespace Voice;
using namespace VoiceTest;

namespace {

std::vector<std::string> g_log;

struct Rig {
    Rig() {
        devices->devices = {{.name = "A", .output = true}};
        devices->defaultOutput = 0;
        EngineEnv env;
        env.devices = devices;
        env.client = client;
        env.spawn = [this](std::function<void()> task) { tasks.push_back(std::move(task)); };
        engine = engine_new(shared, channel, std::move(env));
        g_log.clear();
    }
    // Runs the spawned tasks, then hands their answers to the engine.
    void settle() {
        while (!tasks.empty() || channel->has_command()) {
            while (!tasks.empty()) {
                auto task = std::move(tasks.front());
                tasks.pop_front();
                task();
            }
            while (auto command = channel->try_receive())
                engine->handle(std::move(*command));
        }
    }
    std::shared_ptr<FakeAudioDevices> devices = std::make_shared<FakeAudioDevices>();
    std::shared_ptr<Shared> shared = shared_new([](uint32_t, const char* line) { g_log.emplace_back(line); });
    std::shared_ptr<CommandChannel> channel = std::make_shared<CommandChannel>();
    std::shared_ptr<FakeRoomClient> client = std::make_shared<FakeRoomClient>();
    std::deque<std::function<void()>> tasks;
    std::unique_ptr<Engine> engine;
};

} // namespace

TEST(VoiceEngineConnect, AJoinConnectsBesideTheEngineWithItsOwnSubscriptionsAndRetries) {
    Rig rig;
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
    Rig rig;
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
    Rig rig;
    rig.client->failure = "voice room connect failed: refused";
    rig.engine->handle(Commands::Join{"ws://h", "tok-123456"});
    rig.settle();
    EXPECT_FALSE(rig.engine->room);
    ASSERT_EQ(g_log.size(), 1u);
    EXPECT_EQ(g_log[0], "voice room failed: voice room connect failed: refused");
}
