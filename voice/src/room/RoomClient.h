// RoomClient: the voice room as the engine sees it: connect, the room's events, the remote
// participants and their publications, the local participant's microphone track, close. One
// implementation runs over LiveKit's client core; the tests have an in-process fake.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <deque>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace Voice {

enum class TrackKind { Unknown = 0, Audio = 1, Video = 2 };
enum class TrackSource { Unknown = 0, Camera = 1, Microphone = 2, ScreenShare = 3, ScreenShareAudio = 4 };

// A remote participant's track publication; its subscription can be switched from any thread.
class RemotePublication {
public:
    virtual ~RemotePublication() = default;
    virtual std::string sid() const = 0;
    virtual TrackKind kind() const = 0;
    virtual TrackSource source() const = 0;
    virtual bool subscribed() const = 0;
    virtual void set_subscribed(bool on) = 0;
};

// A subscribed remote track; released when the last holder drops it.
class RemoteTrack {
public:
    virtual ~RemoteTrack() = default;
    virtual std::string sid() const = 0;
    virtual TrackKind kind() const = 0;
};

struct RemoteParticipant {
    std::string identity;
    std::vector<std::shared_ptr<RemotePublication>> publications;
};

namespace RoomEvents {
struct ParticipantConnected {
    std::string identity;
};
struct ParticipantDisconnected {
    std::string identity;
};
struct TrackPublished {
    std::string identity;
    std::shared_ptr<RemotePublication> publication;
};
// The publication is the participant's one with the track's sid; none when the room no longer
// knows it.
struct TrackSubscribed {
    std::string identity;
    std::shared_ptr<RemoteTrack> track;
    std::shared_ptr<RemotePublication> publication;
};
struct TrackUnsubscribed {
    std::string identity;
    std::string trackSid;
};
struct ActiveSpeakersChanged {
    std::vector<std::string> identities;
};
// The participants present, with their publications, right after joining.
struct ParticipantsPresent {
    std::vector<RemoteParticipant> participants;
};
// Reason numbers are the protocol's disconnect reasons.
struct Disconnected {
    uint32_t reason = 0;
};
struct Reconnecting {};
struct Reconnected {};
} // namespace RoomEvents

using RoomEvent = std::variant<RoomEvents::ParticipantConnected, RoomEvents::ParticipantDisconnected,
                               RoomEvents::TrackPublished, RoomEvents::TrackSubscribed,
                               RoomEvents::TrackUnsubscribed, RoomEvents::ActiveSpeakersChanged,
                               RoomEvents::ParticipantsPresent, RoomEvents::Disconnected,
                               RoomEvents::Reconnecting, RoomEvents::Reconnected>;

// The room's events, first in first out, fed by the client's threads and taken by the library's
// tasks: the one way events travel, so the client never calls into the engine.
class RoomEventStream {
public:
    void push(RoomEvent event);
    // No event follows; the waiting taker gets none.
    void end();
    // Calls `taker` once, with the next event or with none when the stream has ended, either at
    // once or from the pushing thread. One taker waits at a time.
    void next(std::function<void(std::optional<RoomEvent>)> taker);
    // Blocks until the next event, the end, or the deadline (none then).
    std::optional<RoomEvent> wait_next(std::chrono::steady_clock::time_point deadline);

private:
    std::mutex lock_;
    std::deque<RoomEvent> queue_;
    std::function<void(std::optional<RoomEvent>)> taker_;
    bool ended_ = false;
};

// A local track publication.
class LocalPublication {
public:
    virtual ~LocalPublication() = default;
    virtual std::string sid() const = 0;
};

// Audio that the capture feeds into a local track.
class AudioSource {
public:
    virtual ~AudioSource() = default;
};

template <class T>
using Outcome = std::variant<T, std::string>; // the value or a failure text

class LocalParticipant {
public:
    virtual ~LocalParticipant() = default;
    // A local audio track named `name` from the source, published with the given source.
    virtual Outcome<std::shared_ptr<LocalPublication>> publish(const std::shared_ptr<AudioSource>& audio,
                                                               const std::string& name, TrackSource source) = 0;
    virtual void set_muted(const LocalPublication& publication, bool muted) = 0;
    virtual void unpublish(const LocalPublication& publication) = 0;
};

class Room {
public:
    virtual ~Room() = default;
    virtual std::string name() const = 0;
    virtual std::vector<RemoteParticipant> remote_participants() const = 0;
    virtual LocalParticipant& local_participant() = 0;
    // 48000 Hz mono with a 100 ms queue, without the client's own audio processing.
    virtual Outcome<std::shared_ptr<AudioSource>> create_audio_source(uint32_t sampleRate, uint32_t channels,
                                                                      uint32_t queueMs) = 0;
    // Leaves the room and ends its connections; returns when that is done. Idempotent.
    virtual void close() = 0;
};

struct ConnectOptions {
    bool autoSubscribe = false; // the engine subscribes itself
    uint32_t joinRetries = 0;   // the engine retries itself
    std::chrono::milliseconds timeout{15000};
};

struct Connection {
    std::shared_ptr<Room> room;
    std::shared_ptr<RoomEventStream> events;
};

class RoomClient {
public:
    virtual ~RoomClient() = default;
    // Blocks until joined or failed. The failure text says what failed and never carries the
    // token or the address's query.
    virtual Outcome<Connection> connect(const std::string& url, const std::string& token,
                                        const ConnectOptions& options) = 0;
};

// The address without its query and fragment, for failure texts and logs.
std::string redact_url(const std::string& url);
// `text` with every occurrence of the token and of the address's query replaced by "***".
std::string redact(std::string text, const std::string& url, const std::string& token);

} // namespace Voice
