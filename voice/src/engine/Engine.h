// Engine: all room and audio state of a voice handle, owned by one task that takes commands one
// at a time in posting order and answers only through Shared.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "voice/src/audio/Playback.h"
#include "voice/src/engine/Command.h"
#include "voice/src/engine/CommandChannel.h"
#include "voice/src/lib/Shared.h"
#include "voice/src/room/RoomClient.h"

namespace Voice {

using MonoClock = std::chrono::steady_clock;

// The running capture arrives with the microphone publishing.
struct Capture;

// A remote voice attached to the mixer.
struct RemoteSource {
    uint32_t id = 0;
    std::shared_ptr<SourceState> state;
};

class Engine;

// What the engine needs from outside; tests replace the clock, the devices and the seams.
struct EngineEnv {
    std::function<MonoClock::time_point()> now = [] { return MonoClock::now(); };
    std::shared_ptr<Platform::IAudioDevices> devices;
    // The room client and where its blocking calls run (the runtime, beside the engine task).
    std::shared_ptr<RoomClient> client;
    std::function<void(std::function<void()>)> spawn;
    // Replaces the connection through the room client (tests).
    std::function<void(Engine&)> start_connect;
    // Seams of the speaker subscriptions and the microphone publishing.
    std::function<void(Engine&)> apply_mic;
    std::function<void(Engine&)> apply_ptt;
    std::function<void(Engine&)> apply_speakers;
    // Called after each handled command (traces and tests).
    std::function<void(const Engine&, const Command&)> handled;
};

class Engine {
public:
    Engine(std::shared_ptr<Shared> shared, std::shared_ptr<CommandChannel> commands, EngineEnv env);

    void handle(Command command);
    void on_tick();
    void teardown();
    void leave_room(bool wait);
    void set_device(bool output, const std::string& name);
    void restart_input();
    void stop_capture();
    void detach_source(const std::string& identity);
    void attach_source(const std::string& identity);
    void start_connect();
    void handle_connect_result(Commands::ConnectResult result);

    std::vector<Speaker> speakers;
    std::string outputDevice;
    std::string inputDevice;
    std::optional<std::pair<std::string, std::string>> credentials;
    MonoClock::time_point joinedAt{};
    MonoClock::time_point epoch;
    std::map<std::string, std::optional<MonoClock::duration>> wanted;
    MonoClock::duration grace = std::chrono::seconds(2);
    std::optional<MonoClock::time_point> connectedSince;
    std::shared_ptr<Shared> shared;
    std::shared_ptr<CommandChannel> commands;
    std::shared_ptr<std::atomic<bool>> transmit;
    std::map<std::string, RemoteSource> sources;
    std::set<std::string> speaking;
    uint64_t generation = 0;
    std::shared_ptr<Room> room;
    std::optional<Playback> playback;
    std::shared_ptr<Capture> capture;
    uint32_t attempts = 0;
    uint32_t nextSourceId = 1;
    float outputVolume = 1.0f;
    bool microphone = false;

    EngineEnv env;
};

std::unique_ptr<Engine> engine_new(std::shared_ptr<Shared> shared, std::shared_ptr<CommandChannel> commands,
                                   EngineEnv env);

} // namespace Voice
