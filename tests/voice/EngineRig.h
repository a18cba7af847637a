// An engine on the test's thread: a clock, a jitter and timers the test moves, tasks that run when
// the test settles them, the in-process room client and scripted audio devices.
#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "voice/FakeAudioDevices.h"
#include "voice/FakeRoomClient.h"
#include "voice/src/engine/Engine.h"

namespace VoiceTest {

// The host log of the rig's engine (the log function takes no context).
inline std::vector<std::string>& RigLog() {
    static std::vector<std::string> lines;
    return lines;
}

inline std::shared_ptr<FakePublication> Mic(const std::string& owner) {
    return std::make_shared<FakePublication>("TR_" + owner + "_mic", Voice::TrackKind::Audio,
                                             Voice::TrackSource::Microphone);
}

inline std::shared_ptr<FakePublication> Camera(const std::string& owner) {
    return std::make_shared<FakePublication>("TR_" + owner + "_cam", Voice::TrackKind::Video,
                                             Voice::TrackSource::Camera);
}

struct EngineRig {
    struct Timer {
        std::chrono::milliseconds delay;
        std::function<void()> task;
    };

    EngineRig() {
        RigLog().clear();
        devices->devices = {{.name = "A", .output = true}};
        devices->defaultOutput = 0;
        Voice::EngineEnv env;
        env.now = [this] { return now; };
        env.jitter = [this] { return jitter; };
        env.devices = devices;
        env.client = client;
        env.spawn = [this](std::function<void()> task) { tasks.push_back(std::move(task)); };
        env.after = [this](std::chrono::milliseconds delay, std::function<void()> task) {
            timers.push_back({delay, std::move(task)});
        };
        engine = Voice::engine_new(shared, channel, std::move(env));
    }

    // Runs the spawned tasks, then hands their answers to the engine, until nothing is left.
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

    // Joins and answers the connect; the room of that join.
    std::shared_ptr<FakeRoom> join(const std::string& token = "tok-0123456789") {
        engine->handle(Voice::Commands::Join{"ws://127.0.0.1:7880", token});
        settle();
        return client->rooms.empty() ? nullptr : client->rooms.back();
    }

    void deliver(Voice::RoomEvent event) {
        engine->handle(Voice::Commands::RoomEvent{engine->generation,
                                                  std::make_shared<Voice::RoomEvent>(std::move(event))});
        settle();
    }

    void speakers(std::vector<Voice::Speaker> list) {
        engine->handle(Voice::Commands::SetSpeakers{std::move(list)});
        settle();
    }

    // The oldest timer fires.
    void fire() {
        if (timers.empty())
            return;
        auto timer = std::move(timers.front());
        timers.pop_front();
        timer.task();
        settle();
    }

    std::vector<Voice::Event> events() {
        std::vector<Voice::Event> all;
        while (auto e = shared->pop_event())
            all.push_back(std::move(*e));
        return all;
    }

    Voice::MonoClock::time_point now = Voice::MonoClock::time_point(std::chrono::seconds(1000));
    double jitter = 0.0;
    std::shared_ptr<FakeAudioDevices> devices = std::make_shared<FakeAudioDevices>();
    std::shared_ptr<Voice::Shared> shared =
        Voice::shared_new([](uint32_t, const char* line) { RigLog().emplace_back(line); });
    std::shared_ptr<Voice::CommandChannel> channel = std::make_shared<Voice::CommandChannel>();
    std::shared_ptr<FakeRoomClient> client = std::make_shared<FakeRoomClient>();
    std::deque<std::function<void()>> tasks;
    std::deque<Timer> timers;
    std::unique_ptr<Voice::Engine> engine;
};

} // namespace VoiceTest
