// The retry policy with the real client core against the loopback room server, on the library's
// runtime, with the engine's clock and timers moved by the test: a server that refuses every token
// is retried five times and given up with kind 9, or with kind 8 once the join's budget is spent.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

#include "support/WallClock.h"
#include "voice/FakeAudioDevices.h"
#include "voice/LoopbackRoom.h"
#include "voice/src/engine/EngineLoop.h"
#include "voice/src/lib/Runtime.h"

using namespace Voice;
using namespace VoiceTest;
using std::chrono::milliseconds;
using std::chrono::seconds;

namespace {

// The real client and the engine loop run on the runtime's threads, while the test steers only the
// engine's clock and its delayed tasks. The delays and the held tasks are reached from both sides,
// so they are guarded by delaysLock.
class VoiceEngineRetryRoad : public LoopbackRoom {
protected:
    void SetUp() override {
        LoopbackRoom::SetUp();
        auto devices = std::make_shared<FakeAudioDevices>();
        devices->devices = {{.name = "A", .output = true}};
        devices->defaultOutput = 0;
        EngineEnv env;
        // The skew is added to the real clock, so a test can put the engine minutes ahead without
        // waiting. It is atomic because the engine reads it on a runtime thread.
        env.now = [this] { return MonoClock::now() + skew.load(); };
        env.devices = devices;
        env.client = client;
        env.spawn = [this](std::function<void()> task) { boost::asio::post(runtime.io, std::move(task)); };
        // The waits are recorded and skipped, or held until the test releases them.
        env.after = [this](milliseconds delay, std::function<void()> task) {
            std::lock_guard lock(delaysLock);
            delays.push_back(delay);
            if (hold)
                held.push_back(std::move(task));
            else
                boost::asio::post(runtime.io, std::move(task));
        };
        // The environment is moved into the engine here, so each hook has to be set before this
        // line.
        loop = engine_main_loop(runtime.io, engine_new(shared, channel, std::move(env)), channel);
        runtime.start(2, nullptr);
    }
    // The loop is asked to end and given up to 5 s before the runtime stops. The hooks capture
    // this fixture, so no task may still run on the runtime when its members are destroyed.
    void TearDown() override {
        (void)channel->send(Commands::Shutdown{});
        loop->wait_ended_until(MonoClock::now() + seconds(5));
        runtime.shutdown(MonoClock::now() + seconds(5));
        LoopbackRoom::TearDown();
    }

    // Polls the queue every 10 ms until the kind turns up or the time is over. Events of other
    // kinds met on the way go to seen and are gone from the queue, so a later call can't find
    // them.
    std::optional<Event> next_event(uint32_t kind, milliseconds within = TestSupport::OutsideWait) {
        const auto deadline = MonoClock::now() + within;
        while (MonoClock::now() < deadline) {
            while (auto e = shared->pop_event()) {
                seen.push_back(*e);
                if (e->kind == kind)
                    return e;
            }
            std::this_thread::sleep_for(milliseconds(10));
        }
        return std::nullopt;
    }

    // Posts the held tasks once and empties the list. The hold flag stays as it is, so a wait that
    // begins after this is held again.
    void release() {
        std::lock_guard lock(delaysLock);
        for (auto& task : held)
            boost::asio::post(runtime.io, std::move(task));
        held.clear();
    }

    Runtime runtime;
    std::shared_ptr<Shared> shared = shared_new(nullptr);
    std::shared_ptr<CommandChannel> channel = std::make_shared<CommandChannel>();
    std::shared_ptr<EngineLoop> loop;
    std::atomic<MonoClock::duration> skew{MonoClock::duration::zero()};
    std::mutex delaysLock;
    std::vector<milliseconds> delays;
    bool hold = false; // under delaysLock
    std::vector<std::function<void()>> held;
    std::vector<Event> seen;
};

TEST_F(VoiceEngineRetryRoad, ARefusingServerIsRetriedFiveTimesThenGivenUpWithKind9) {
    server.refuse_tokens(true);
    ASSERT_TRUE(channel->send(Commands::Join{server.url(), server.token("ann", "hall")}));
    auto gaveUp = next_event(9);
    ASSERT_TRUE(gaveUp);
    EXPECT_EQ(gaveUp->text.rfind("voice can't connect (UDP blocked, no TURN?): ", 0), 0u) << gaveUp->text;
    EXPECT_NE(gaveUp->text.find("401"), std::string::npos) << gaveUp->text;
    // Waiting for kind 9 took the retry events off the queue, so their codes are read from seen.
    std::vector<uint32_t> codes;
    for (const Event& e : seen)
        if (e.kind == 3)
            codes.push_back(e.code);
    EXPECT_EQ(codes, (std::vector<uint32_t>{1, 2, 3, 4, 5}));
    std::lock_guard lock(delaysLock);
    ASSERT_EQ(delays.size(), 5u);
    // No jitter is set in this environment, so only ranges can be checked: from three quarters of
    // the full delay up to all of it. The fifth step is capped at 30000 ms, and three quarters of
    // that is 22500 ms.
    const std::pair<int, int> ranges[] = {{1500, 2000}, {3000, 4000}, {6000, 8000}, {12000, 16000}, {22500, 30000}};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_GE(delays[i].count(), ranges[i].first) << i;
        EXPECT_LE(delays[i].count(), ranges[i].second) << i;
    }
}

TEST_F(VoiceEngineRetryRoad, ARefusalAfterTheBudgetAsksForNewCredentialsWithKind8) {
    server.refuse_tokens(true);
    // Holding starts before the join, or the first retry could run before the clock has moved.
    hold = true;
    ASSERT_TRUE(channel->send(Commands::Join{server.url(), server.token("ann", "hall")}));
    ASSERT_TRUE(next_event(3));
    skew.store(seconds(115)); // the next attempt fails 115 s after the join
    release();
    auto stopped = next_event(8);
    ASSERT_TRUE(stopped);
    EXPECT_NE(stopped->text.find("401"), std::string::npos) << stopped->text;
    EXPECT_FALSE(next_event(3, milliseconds(500))) << "no retry after giving up";
}

TEST_F(VoiceEngineRetryRoad, AJoinThatSucceedsAfterARefusalConnects) {
    server.refuse_tokens(true);
    hold = true;
    ASSERT_TRUE(channel->send(Commands::Join{server.url(), server.token("ann", "hall")}));
    ASSERT_TRUE(next_event(3));
    // The server accepts tokens again before the held retry is released, so that retry is the
    // attempt that connects.
    server.refuse_tokens(false);
    release();
    EXPECT_TRUE(next_event(1));
    EXPECT_TRUE(eventually([&] { return server.participants("hall") == std::vector<std::string>{"ann"}; }));
}

} // namespace
