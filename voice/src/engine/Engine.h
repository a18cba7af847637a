// Engine: all room and audio state of a voice handle, owned by one task that takes commands one
// at a time in posting order and answers only through Shared.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "voice/src/audio/Capture.h"
#include "voice/src/audio/Playback.h"
#include "voice/src/engine/Command.h"
#include "voice/src/engine/CommandChannel.h"
#include "voice/src/lib/Shared.h"
#include "voice/src/room/RoomClient.h"

namespace Voice {

using MonoClock = std::chrono::steady_clock;

// The capture pump behind the lock that its ticks and the engine's stop share; none once stopped.
struct PumpSlot {
    std::mutex lock;
    std::unique_ptr<CapturePump> pump;
};

// The running capture: its pump and, once publishing has succeeded, the microphone publication.
struct Capture {
    uint64_t serial = 0; // tells a late publication of an earlier capture from this one's
    std::shared_ptr<PumpSlot> pump;
    std::shared_ptr<LocalPublication> publication;
};

// Stops a remote pump: it ends at its next frame.
struct PumpControl {
    std::atomic<bool> stopped{false};
};

// A remote voice attached to the mixer: its settings, its track, the track's audio stream (held
// here alone, so that dropping the entry ends the stream) and its pump.
struct RemoteSource {
    uint32_t id = 0;
    std::shared_ptr<SourceState> state;
    std::shared_ptr<RemoteTrack> track;
    std::shared_ptr<AudioFrameStream> stream;
    std::shared_ptr<PumpControl> pump;
};

// Identity -> since when it has been missing from the caller's list, measured from the epoch; none
// while it is listed.
using WantedMap = std::map<std::string, std::optional<MonoClock::duration>>;

class Engine;

// What the engine needs from outside; tests replace the clock, the jitter, the timer, the devices
// and where tasks run.
struct EngineEnv {
    std::function<MonoClock::time_point()> now = [] { return MonoClock::now(); };
    // Uniform in [0, 1); by default the engine's own generator, seeded by the system.
    std::function<double()> jitter;
    std::shared_ptr<Platform::IAudioDevices> devices;
    // The room client and where its blocking calls run (the runtime, beside the engine task).
    std::shared_ptr<RoomClient> client;
    std::function<void(std::function<void()>)> spawn;
    // Runs the task on the runtime once the delay has passed.
    std::function<void(std::chrono::milliseconds, std::function<void()>)> after;
    // Replaces the connection through the room client (tests of the command handling alone).
    std::function<void(Engine&)> start_connect;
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
    void apply_mic();
    void apply_ptt();
    void handle_publish_result(Commands::PublishResult result);
    void start_connect();
    void handle_connect_result(Commands::ConnectResult result);
    void handle_connect_failure(const std::string& text);
    void handle_room_event(RoomEvent& event);
    void refresh_participants();
    void push_speaking(const std::string& identity, bool started);
    void close_task(std::shared_ptr<Room> closing);

    void apply_speakers();
    void subscribe_participant(const std::string& identity, bool on);
    void subscribe_if_wanted(const std::string& identity,
                             const std::vector<std::shared_ptr<RemotePublication>>& publications);
    void attach_source(const std::string& identity, const std::shared_ptr<RemoteTrack>& track);
    void detach_source(const std::string& identity);

    std::vector<Speaker> speakers;
    std::string outputDevice;
    std::string inputDevice;
    std::optional<std::pair<std::string, std::string>> credentials;
    MonoClock::time_point joinedAt{};
    MonoClock::time_point epoch;
    WantedMap wanted;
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
    uint64_t captures = 0; // captures started so far
    float outputVolume = 1.0f;
    bool microphone = false;

    EngineEnv env;

    // Set by the close task once its room has closed, for a leave that waits.
    struct CloseDone {
        std::mutex lock;
        std::condition_variable signal;
        bool done = false;
    };
    static constexpr std::chrono::milliseconds CloseWait{1500};
    std::shared_ptr<CloseDone> lastClose_;
};

// The wait before a retry, or why there is none.
struct Backoff {
    enum class Kind { Delay, BudgetSpent, RetriesUsedUp };
    Kind kind = Kind::Delay;
    std::chrono::milliseconds delay{0};
    bool operator==(const Backoff&) const = default;
};

inline constexpr uint32_t MaxRetries = 5;
inline constexpr std::chrono::seconds JoinBudget{110};
// A connection that lasted this long starts the count of retries again.
inline constexpr std::chrono::seconds SteadyConnection{30};

Backoff reconnect_backoff(uint32_t attempts, MonoClock::duration sinceJoin, double jitter);
// Whether a failure text reads like refused credentials.
bool authentication_failure(const std::string& text);
// The protocol's name of a disconnect reason; "UnknownReason" for a number it does not know.
const char* disconnect_reason_name(uint32_t reason);

// The caller's list against the wanted map: who was added and who has been missing for the grace
// period, each sorted by bytes. Absent-since times are durations since the engine's epoch.
struct WantedChange {
    std::vector<std::string> added;
    std::vector<std::string> removed;
};
WantedChange update_wanted(WantedMap& wanted, const std::vector<std::string>& identities,
                           MonoClock::duration now, MonoClock::duration grace);
std::vector<std::string> prune_absent(WantedMap& wanted, const std::set<std::string>& listed,
                                      MonoClock::duration now, MonoClock::duration grace);

inline constexpr std::size_t RemoteRingSamples = 9600; // 200 ms at 48000 Hz

// Feeds a remote track's frames into the mixer's ring as floats, one frame per task on `spawn`,
// until the stream ends or the pump is stopped. A sample that finds the ring full is dropped.
void remote_pump(std::weak_ptr<AudioFrameStream> stream, std::shared_ptr<RingProducer<float>> ring,
                 std::shared_ptr<PumpControl> control, std::function<void(std::function<void()>)> spawn);

inline constexpr std::chrono::milliseconds CapturePeriod{10};
// The pump hands over one 10 ms frame a tick: the source needs room for that frame and no more,
// since every frame it queues is heard that much later.
inline constexpr uint32_t SourceQueueMs = 10;

// Ticks the pump every period on the deadlines of `now`'s clock until its slot is emptied; a tick
// that comes more than half a period late delays the next one.
void capture_pump(std::shared_ptr<PumpSlot> slot,
                  std::function<void(std::chrono::milliseconds, std::function<void()>)> after,
                  std::function<MonoClock::time_point()> now);
// Publishes the source as the track "mic" and answers with PublishResult.
void publish_task(std::shared_ptr<Room> room, std::shared_ptr<AudioSource> source,
                  std::weak_ptr<CommandChannel> channel, uint64_t generation, uint64_t capture);
void unpublish_task(std::shared_ptr<Room> room, std::shared_ptr<LocalPublication> publication);

std::unique_ptr<Engine> engine_new(std::shared_ptr<Shared> shared, std::shared_ptr<CommandChannel> commands,
                                   EngineEnv env);

} // namespace Voice
