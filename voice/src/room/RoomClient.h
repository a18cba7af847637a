// RoomClient: the voice room as the engine sees it: connect, the room's events, the remote
// participants and their publications, the local participant's microphone track, close. One
// implementation runs over LiveKit's client core; the tests have an in-process fake.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Voice {

template <class T>
using Outcome = std::variant<T, std::string>; // the value or a failure text

// A stream of items; the room's events and a remote track's audio travel through one.
template <class T>
class Stream;
struct AudioFrame;
// A remote track's audio; it ends when the track goes, the room closes or its holder drops it.
using AudioFrameStream = Stream<AudioFrame>;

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
    // The track's audio at the given rate and channel count.
    virtual Outcome<std::shared_ptr<AudioFrameStream>> audio_stream(uint32_t sampleRate, uint32_t channels) = 0;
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

// Items first in first out, fed by the client's threads and taken by the library's tasks: the one
// way the room's events and a remote track's audio travel, so the client never calls into the
// engine. A bounded stream drops its oldest item when a new one finds it full.
template <class T>
class Stream {
public:
    explicit Stream(std::size_t capacity = SIZE_MAX) : capacity_(capacity) {}

    void push(T item) {
        std::function<void(std::optional<T>)> taker;
        {
            std::lock_guard lock(lock_);
            if (ended_)
                return;
            if (!taker_) {
                if (queue_.size() >= capacity_)
                    queue_.pop_front();
                queue_.push_back(std::move(item));
                return;
            }
            taker = std::exchange(taker_, nullptr);
        }
        taker(std::move(item));
    }

    // No item follows; the waiting taker gets none.
    void end() {
        std::function<void(std::optional<T>)> taker;
        {
            std::lock_guard lock(lock_);
            ended_ = true;
            if (!queue_.empty())
                return; // the taker gets the end after the queued items
            taker = std::exchange(taker_, nullptr);
        }
        if (taker)
            taker(std::nullopt);
    }

    bool ended() const {
        std::lock_guard lock(lock_);
        return ended_ && queue_.empty();
    }

    // Calls `taker` once, with the next item or with none when the stream has ended, either at
    // once or from the pushing thread. One taker waits at a time.
    void next(std::function<void(std::optional<T>)> taker) {
        std::optional<T> item;
        {
            std::lock_guard lock(lock_);
            if (queue_.empty() && !ended_) {
                taker_ = std::move(taker);
                return;
            }
            if (!queue_.empty()) {
                item = std::move(queue_.front());
                queue_.pop_front();
            }
        }
        taker(std::move(item));
    }

    // Blocks until the next item, the end, or the deadline (none then).
    std::optional<T> wait_next(std::chrono::steady_clock::time_point deadline) {
        struct Slot {
            std::mutex lock;
            std::condition_variable signal;
            bool done = false;
            std::optional<T> item;
        };
        auto slot = std::make_shared<Slot>();
        next([slot](std::optional<T> item) {
            std::lock_guard lock(slot->lock);
            slot->item = std::move(item);
            slot->done = true;
            slot->signal.notify_all();
        });
        std::unique_lock lock(slot->lock);
        if (!slot->signal.wait_until(lock, deadline, [&] { return slot->done; })) {
            lock.unlock();
            // Give up the wait; an item that raced in goes back to the queue's head.
            std::function<void(std::optional<T>)> stale;
            {
                std::lock_guard streamLock(lock_);
                stale = std::exchange(taker_, nullptr);
            }
            lock.lock();
            if (slot->done && slot->item) {
                std::lock_guard streamLock(lock_);
                queue_.push_front(std::move(*slot->item));
            }
            return std::nullopt;
        }
        return std::move(slot->item);
    }

private:
    mutable std::mutex lock_;
    std::deque<T> queue_;
    std::function<void(std::optional<T>)> taker_;
    std::size_t capacity_;
    bool ended_ = false;
};

using RoomEventStream = Stream<RoomEvent>;

// One frame of a remote track's audio: 16-bit samples, channels interleaved.
struct AudioFrame {
    std::vector<int16_t> samples;
    uint32_t sampleRate = 0;
    uint32_t channels = 0;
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
    // One frame of `samplesPerChannel` samples per channel, channels interleaved. Returns once the
    // source has taken it (true) or refused it (false).
    virtual bool capture_frame(const int16_t* samples, uint32_t samplesPerChannel, uint32_t sampleRate,
                               uint32_t channels) = 0;
};

class LocalParticipant {
public:
    virtual ~LocalParticipant() = default;
    // A local audio track named `name` from the source, published with the given source.
    virtual Outcome<std::shared_ptr<LocalPublication>> publish(const std::shared_ptr<AudioSource>& audio,
                                                               const std::string& name, TrackSource source) = 0;
    // Mutes or unmutes the published track's media; throws when the client core does not.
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
// `text` with the token and every value of a "token=" or "access_token=" query field replaced by
// "***": what a failure text may carry of the address the client core built.
std::string mask_secrets(std::string text, const std::string& token);
// A plain ws:// or http:// address is allowed only on this machine: the token would travel in the clear.
bool address_safe_for_token(const std::string& url);

} // namespace Voice
