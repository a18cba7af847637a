// The client core in this process: loading, requests, the event callback and the rooms it feeds.
#include "voice/src/room/LiveKitClient.h"

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <dlfcn.h>
#include <map>
#include <mutex>
#include <stdexcept>
#include <utility>

#include "core/Native.h"
#include "voice/proto/livekit_ffi.pb.h"

namespace Voice {

namespace proto = livekit::proto;
using Clock = std::chrono::steady_clock;

namespace {

using EventCallback = void (*)(const uint8_t* data, std::size_t size);
using InitializeFn = void (*)(EventCallback callback, bool captureLogs, const char* sdk, const char* sdkVersion);
using RequestFn = uint64_t (*)(const uint8_t* data, std::size_t size, const uint8_t** response,
                               std::size_t* responseSize);
using DropHandleFn = bool (*)(uint64_t handle);
using DisposeFn = void (*)();

constexpr auto CloseBound = std::chrono::seconds(5);
constexpr auto PublishBound = std::chrono::seconds(10);
// The longest that one capture_frame() call can block its caller while it waits for the answer.
constexpr auto CaptureBound = std::chrono::seconds(2);
constexpr std::size_t StreamFrames = 50; // 500 ms of 10 ms frames before the oldest go

class RoomState;

// The answer to one asynchronous request, which may arrive before the request has returned.
struct Pending {
    // What wait() sleeps on. A slot made by wait() starts false and complete() sets it; a slot
    // made by complete() is already true when wait() finds it.
    bool done = false;
    proto::FfiEvent event;
    std::shared_ptr<RoomState> room; // a connect's new room
};

// Two locks split the state: loadLock_ guards the library's entry points, initialized_ and users_;
// lock_ guards the four maps. Requests, handle drops and dispose run with neither of them held,
// because the client core may deliver events meanwhile and handling those takes both.
class Core {
public:
    static Core& get() {
        static Core* core = new Core(); // outlives every thread of the client core
        return *core;
    }

    // Empty on success, else what failed.
    std::string load(const LiveKitPaths& paths);
    std::optional<proto::FfiResponse> request(const proto::FfiRequest& request, std::string& failure);
    void drop_handle(uint64_t handle);

    // Waits for the event of an asynchronous request; none after the deadline. `keep` lives on
    // until the answer comes, however late: memory that the request points into.
    std::optional<Pending> wait(uint64_t asyncId, Clock::time_point deadline, std::shared_ptr<const void> keep = {});
    // The returned text says what became of the event. on_event() discards it;
    // livekit_feed_event() hands it to its caller.
    std::string handle_event(const uint8_t* data, std::size_t size);

    void add_room(uint64_t handle, const std::shared_ptr<RoomState>& room);
    void remove_room(uint64_t handle);
    void add_stream(uint64_t handle, const std::weak_ptr<AudioFrameStream>& stream);
    void remove_stream(uint64_t handle);

    // The client core's handles that this process holds.
    void count_handle(int change) { handles_.fetch_add(change); }
    std::size_t handles() const { return static_cast<std::size_t>(handles_.load()); }

    void retain();
    void release();

private:
    // The C callback carries no user pointer, so it reaches the one Core through get().
    static void on_event(const uint8_t* data, std::size_t size) { get().handle_event(data, size); }
    void complete(uint64_t asyncId, proto::FfiEvent event, std::shared_ptr<RoomState> room);

    std::mutex loadLock_;
    // Opened before the addon and with global scope, which is what lets a library opened later
    // resolve its symbols here.
    Native::Handle standIn_ = nullptr;
    Native::Handle addon_ = nullptr;
    InitializeFn initialize_ = nullptr;
    RequestFn request_ = nullptr;
    DropHandleFn drop_ = nullptr;
    DisposeFn dispose_ = nullptr;
    // Apart from the entry points, since release() can dispose of the client core while both
    // libraries stay loaded; the next load() then only initializes again.
    bool initialized_ = false;
    int users_ = 0;

    std::mutex lock_;
    std::condition_variable signal_;
    // Keyed by asynchronous id. Whichever of wait() and complete() comes first makes the entry,
    // and wait() removes it.
    std::map<uint64_t, Pending> pending_;
    // Ids whose wait() gave up, each with the memory its request still points into. The entry
    // matters even when that memory is null, as it tells complete() that nobody waits.
    std::map<uint64_t, std::shared_ptr<const void>> abandoned_;
    // Weak, so that the table never keeps a room alive: the holder of the Connection decides how
    // long it lives.
    std::map<uint64_t, std::weak_ptr<RoomState>> rooms_;
    std::map<uint64_t, std::weak_ptr<AudioFrameStream>> streams_;
    std::atomic<int> handles_{0};

    void route_audio(const proto::AudioStreamEvent& event);
};

// An owned handle of the client core, dropped with its last holder.
class Handle {
public:
    // An id of 0 means no handle: it is neither counted nor dropped.
    explicit Handle(uint64_t id) : id_(id) {
        if (id_)
            Core::get().count_handle(1);
    }
    ~Handle() {
        if (id_) {
            Core::get().drop_handle(id_);
            Core::get().count_handle(-1);
        }
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    uint64_t id() const { return id_; }
    // The handle goes on to a new owner.
    uint64_t release() {
        // The count falls although nothing is dropped, because the Handle that takes the id over
        // counts it again. In publish() the track's count goes 1, 0, 1 on its way into LocalTrack.
        if (id_)
            Core::get().count_handle(-1);
        return std::exchange(id_, 0);
    }

private:
    uint64_t id_;
};

TrackKind KindOf(proto::TrackKind kind) {
    switch (kind) {
    case proto::KIND_AUDIO:
        return TrackKind::Audio;
    case proto::KIND_VIDEO:
        return TrackKind::Video;
    default:
        return TrackKind::Unknown;
    }
}

TrackSource SourceOf(proto::TrackSource source) {
    switch (source) {
    case proto::SOURCE_CAMERA:
        return TrackSource::Camera;
    case proto::SOURCE_MICROPHONE:
        return TrackSource::Microphone;
    case proto::SOURCE_SCREENSHARE:
        return TrackSource::ScreenShare;
    case proto::SOURCE_SCREENSHARE_AUDIO:
        return TrackSource::ScreenShareAudio;
    default:
        return TrackSource::Unknown;
    }
}

// Shared between the room's participant table and the events and lists handed out, so a
// subscription change made through one of them shows in the others.
class Publication final : public RemotePublication {
public:
    explicit Publication(const proto::OwnedTrackPublication& owned)
        : handle_(owned.handle().id()), sid_(owned.info().sid()), kind_(KindOf(owned.info().kind())),
          source_(SourceOf(owned.info().source())) {}
    std::string sid() const override { return sid_; }
    TrackKind kind() const override { return kind_; }
    TrackSource source() const override { return source_; }
    // Tells what set_subscribed() last asked for with a decoded answer, starting at false. Room
    // events do not change it.
    bool subscribed() const override { return subscribed_.load(); }
    void set_subscribed(bool on) override {
        proto::FfiRequest request;
        request.mutable_set_subscribed()->set_subscribe(on);
        request.mutable_set_subscribed()->set_publication_handle(handle_.id());
        std::string failure;
        // Without a decoded answer the flag keeps its old value, and the failure text goes no
        // further.
        if (Core::get().request(request, failure))
            subscribed_.store(on);
    }

private:
    Handle handle_;
    std::string sid_;
    TrackKind kind_;
    TrackSource source_;
    std::atomic<bool> subscribed_{false};
};

// A remote audio stream of the client core and the frames it delivers; the handle goes with the
// last holder of the frames. It holds its track: the client core ends a stream whose track is let go.
struct StreamHolder {
    StreamHolder(uint64_t id, std::shared_ptr<const RemoteTrack> track) : track(std::move(track)), handle(id) {}
    ~StreamHolder() {
        // The members are still alive in this body, so handle.id() is valid for taking the stream
        // out of Core's table. Only afterwards is the handle itself dropped.
        frames.end();
        Core::get().remove_stream(handle.id());
    }
    // Declared first so that it is destroyed last: the frames go, then the stream's handle, then
    // the track the stream depends on. Reordering these members would let go of the track while
    // its stream is still open.
    std::shared_ptr<const RemoteTrack> track;
    Handle handle;
    AudioFrameStream frames{StreamFrames};
};

// Shared ownership of itself is needed because each stream it opens holds the track through
// StreamHolder. The room is held weakly, so a track kept by a listener does not keep its room
// alive.
class Track final : public RemoteTrack, public std::enable_shared_from_this<Track> {
public:
    Track(const proto::OwnedTrack& owned, std::weak_ptr<RoomState> room)
        : handle_(owned.handle().id()), sid_(owned.info().sid()), kind_(KindOf(owned.info().kind())),
          room_(std::move(room)) {}
    std::string sid() const override { return sid_; }
    TrackKind kind() const override { return kind_; }
    Outcome<std::shared_ptr<AudioFrameStream>> audio_stream(uint32_t sampleRate, uint32_t channels) override;

private:
    Handle handle_;
    std::string sid_;
    TrackKind kind_;
    std::weak_ptr<RoomState> room_;
};

class Source final : public AudioSource {
public:
    explicit Source(uint64_t handle) : handle(handle) {}

    // Blocks until the client core has answered for this frame or CaptureBound has passed. False
    // covers empty input, a failed request, an error in the answer and a timeout. The sample count
    // is per channel: 480 with 2 channels copies 960 values, and the multiplication is done in
    // size_t so that it cannot wrap at 32 bits.
    bool capture_frame(const int16_t* samples, uint32_t samplesPerChannel, uint32_t sampleRate,
                       uint32_t channels) override {
        if (!samples || samplesPerChannel == 0 || channels == 0)
            return false;
        // The client core reads the samples until it answers: they live as long as the wait, or
        // longer when the answer comes late.
        auto copy = std::make_shared<const std::vector<int16_t>>(
            samples, samples + static_cast<std::size_t>(samplesPerChannel) * channels);
        proto::FfiRequest request;
        auto& capture = *request.mutable_capture_audio_frame();
        capture.set_source_handle(handle.id());
        auto& buffer = *capture.mutable_buffer();
        // Only the address travels in the request, not the samples, which is why `copy` is handed
        // to wait() as well.
        buffer.set_data_ptr(reinterpret_cast<uint64_t>(copy->data()));
        buffer.set_num_channels(channels);
        buffer.set_sample_rate(sampleRate);
        buffer.set_samples_per_channel(samplesPerChannel);
        std::string failure;
        auto response = Core::get().request(request, failure);
        if (!response || !response->has_capture_audio_frame())
            return false;
        auto answer = Core::get().wait(response->capture_audio_frame().async_id(), Clock::now() + CaptureBound, copy);
        return answer && !answer->event.capture_audio_frame().has_error();
    }

    Handle handle;
};

// Owns both handles of a published track. set_muted() works through the track's handle, while
// unpublish() names the track by its sid.
class LocalTrack final : public LocalPublication {
public:
    LocalTrack(uint64_t track, uint64_t publication, std::string sid)
        : track(track), publication(publication), sid_(std::move(sid)) {}
    std::string sid() const override { return sid_; }
    Handle track;
    Handle publication;

private:
    std::string sid_;
};

// What the room knows of its remote participants, kept up by the events it receives.
struct Participant {
    // Null for a participant first seen through a published track, as the table entry is then made
    // before any connect event for it.
    std::shared_ptr<Handle> handle;
    std::map<std::string, std::shared_ptr<Publication>> publications; // by sid
};

// One object is both the room and its local participant. The client core's thread enters through
// apply(), callers through the other methods, and lock_ guards participants_, streams_ and closed_
// between them. Handles may be dropped while lock_ is held, so the lock order is lock_ first, then
// Core's loadLock_.
class RoomState final : public Room, public LocalParticipant, public std::enable_shared_from_this<RoomState> {
public:
    RoomState(const proto::ConnectCallback::Result& result)
        : handle_(result.room().handle().id()), name_(result.room().info().name()),
          local_(result.local_participant().handle().id()), events_(std::make_shared<RoomEventStream>()) {
        // Pushed from the constructor, before handle_event() registers the room, so a reader of
        // the event stream gets the present participants ahead of any later change. No lock is
        // needed as nobody else has the object yet.
        RoomEvents::ParticipantsPresent present;
        for (const auto& entry : result.participants()) {
            const std::string& identity = entry.participant().info().identity();
            Participant& participant = participants_[identity];
            participant.handle = std::make_shared<Handle>(entry.participant().handle().id());
            RemoteParticipant listed{identity, {}};
            for (const auto& owned : entry.publications()) {
                auto publication = std::make_shared<Publication>(owned);
                participant.publications[publication->sid()] = publication;
                listed.publications.push_back(publication);
            }
            present.participants.push_back(std::move(listed));
        }
        events_->push(std::move(present));
    }
    ~RoomState() override {
        // Wakes readers that outlive the room. After close() this is a second pass that finds no
        // streams left.
        end_streams({});
        events_->end();
    }

    // A new audio stream of a track of this room, ended when the track goes; none once closed.
    bool add_stream(const std::string& trackSid, const std::shared_ptr<AudioFrameStream>& stream) {
        std::lock_guard lock(lock_);
        // Tested under the lock that close() takes to set it. A stream is therefore either listed
        // before close() runs end_streams(), and ended there, or refused here; none slips in
        // between.
        if (closed_)
            return false;
        auto& list = streams_[trackSid];
        // Streams let go by their holders leave expired entries; clearing them on each addition
        // keeps the list from growing when a track's audio is opened again and again.
        std::erase_if(list, [](const auto& held) { return held.expired(); });
        list.push_back(stream);
        return true;
    }

    uint64_t handle() const { return handle_.id(); }
    const std::shared_ptr<RoomEventStream>& events() const { return events_; }

    std::string name() const override { return name_; }

    // A snapshot: the list is the caller's own, but its publications are the room's objects, so
    // subscribing through them works after the lock is gone.
    std::vector<RemoteParticipant> remote_participants() const override {
        std::lock_guard lock(lock_);
        std::vector<RemoteParticipant> list;
        for (const auto& [identity, participant] : participants_) {
            RemoteParticipant entry{identity, {}};
            for (const auto& [sid, publication] : participant.publications)
                entry.publications.push_back(publication);
            list.push_back(std::move(entry));
        }
        return list;
    }

    LocalParticipant& local_participant() override { return *this; }

    Outcome<std::shared_ptr<AudioSource>> create_audio_source(uint32_t sampleRate, uint32_t channels,
                                                              uint32_t queueMs) override {
        proto::FfiRequest request;
        auto& source = *request.mutable_new_audio_source();
        source.set_type(proto::AUDIO_SOURCE_NATIVE);
        // All three kinds of processing are turned off for this source, so whatever the caller
        // wants done to the samples has to happen before capture_frame().
        source.mutable_options()->set_echo_cancellation(false);
        source.mutable_options()->set_noise_suppression(false);
        source.mutable_options()->set_auto_gain_control(false);
        source.set_sample_rate(sampleRate);
        source.set_num_channels(channels);
        source.set_queue_size_ms(queueMs);
        std::string failure;
        auto response = Core::get().request(request, failure);
        if (!response || !response->has_new_audio_source())
            return "audio source failed: " + failure;
        return std::shared_ptr<AudioSource>(
            std::make_shared<Source>(response->new_audio_source().source().handle().id()));
    }

    // Takes two requests: one makes a track from the source and is answered at once, the other
    // publishes it and is answered by an event, waited for up to PublishBound. It must not be
    // called from the client core's event thread, which has to deliver that answer.
    Outcome<std::shared_ptr<LocalPublication>> publish(const std::shared_ptr<AudioSource>& audio,
                                                       const std::string& trackName, TrackSource kind) override {
        // Null for an empty pointer as well as for another kind of AudioSource; only a Source has
        // the handle needed below.
        auto* source = dynamic_cast<Source*>(audio.get());
        if (!source)
            return std::string("no audio source of this room");
        proto::FfiRequest create;
        create.mutable_create_audio_track()->set_name(trackName);
        create.mutable_create_audio_track()->set_source_handle(source->handle.id());
        std::string failure;
        auto created = Core::get().request(create, failure);
        if (!created || !created->has_create_audio_track())
            return "track creation failed: " + failure;
        // Owned from here on, so each early return below drops the track again. Only success
        // passes it on, through release().
        Handle track(created->create_audio_track().track().handle().id());
        proto::FfiRequest request;
        auto& publish = *request.mutable_publish_track();
        publish.set_local_participant_handle(local_.id());
        publish.set_track_handle(track.id());
        // Converted by number, unlike the switch in SourceOf(), so the values of TrackSource have
        // to equal those of the protocol's enum.
        publish.mutable_options()->set_source(static_cast<proto::TrackSource>(static_cast<int>(kind)));
        auto response = Core::get().request(request, failure);
        if (!response || !response->has_publish_track())
            return failure;
        auto answer = Core::get().wait(response->publish_track().async_id(), Clock::now() + PublishBound);
        if (!answer)
            return std::string("publishing timed out");
        const auto& callback = answer->event.publish_track();
        if (callback.has_error())
            return callback.error();
        const auto& owned = callback.publication();
        return std::shared_ptr<LocalPublication>(
            std::make_shared<LocalTrack>(track.release(), owned.handle().id(), owned.info().sid()));
    }

    // Reports failure by exception, since it has no return value. A publication that is not a
    // LocalTrack is ignored without one.
    void set_muted(const LocalPublication& publication, bool muted) override {
        const auto* local = dynamic_cast<const LocalTrack*>(&publication);
        if (!local)
            return;
        proto::FfiRequest request;
        request.mutable_local_track_mute()->set_track_handle(local->track.id());
        request.mutable_local_track_mute()->set_mute(muted);
        std::string failure;
        auto response = Core::get().request(request, failure);
        if (!response || !response->has_local_track_mute())
            throw std::runtime_error("track mute failed: " + failure);
        // A decoded answer is not enough: it also states the track's resulting state. Asking for
        // true and getting false back throws "the track stayed unmuted".
        if (response->local_track_mute().muted() != muted)
            throw std::runtime_error(muted ? "the track stayed unmuted" : "the track stayed muted");
    }

    void unpublish(const LocalPublication& publication) override {
        proto::FfiRequest request;
        request.mutable_unpublish_track()->set_local_participant_handle(local_.id());
        request.mutable_unpublish_track()->set_track_sid(publication.sid());
        request.mutable_unpublish_track()->set_stop_on_unpublish(true);
        std::string failure;
        // Waits so that the caller normally goes on with the track gone, but an error in the
        // answer or a timeout is not reported.
        if (auto response = Core::get().request(request, failure); response && response->has_unpublish_track())
            Core::get().wait(response->unpublish_track().async_id(), Clock::now() + PublishBound);
    }

    void close() override {
        {
            std::lock_guard lock(lock_);
            if (closed_)
                return;
            // Set before the disconnect request, so a second call, even from another thread,
            // returns at once; it may then return before the first has finished. The lock is let
            // go before the wait because apply() needs it for events that arrive while the room
            // disconnects.
            closed_ = true;
        }
        proto::FfiRequest request;
        request.mutable_disconnect()->set_room_handle(handle_.id());
        std::string failure;
        if (auto response = Core::get().request(request, failure); response && response->has_disconnect())
            Core::get().wait(response->disconnect().async_id(), Clock::now() + CloseBound);
        // Only after the wait, so events sent during the disconnect still reach this room. From
        // here on they are dropped as belonging to an unknown room.
        Core::get().remove_room(handle_.id());
        end_streams({});
        events_->end();
    }

    // One room event of the client core, on its thread.
    void apply(const proto::RoomEvent& event) {
        std::optional<RoomEvent> out;
        {
            std::lock_guard lock(lock_);
            // The tables change under the lock, while the streams are ended outside it because
            // end_streams() takes the same lock. The event is pushed last, so a reader who learns
            // that a track is gone finds its streams already ended.
            out = translate(event);
        }
        switch (event.message_case()) {
        case proto::RoomEvent::kTrackUnsubscribed:
            end_streams(event.track_unsubscribed().track_sid());
            break;
        case proto::RoomEvent::kTrackUnpublished:
            // The publication's sid serves as the key here because it is the track's sid too;
            // translate() relies on the same match when it looks up a subscribed track's
            // publication.
            end_streams(event.track_unpublished().publication_sid());
            break;
        case proto::RoomEvent::kDisconnected:
            end_streams({});
            break;
        default:
            break;
        }
        if (out)
            events_->push(std::move(*out));
    }

private:
    // Ends the audio streams of one track, or of every track when no sid is given.
    void end_streams(const std::string& trackSid) {
        // Gathered under the lock and ended after it. One of these may turn out to be the last
        // reference to its stream, and the destruction that follows calls into Core and the client
        // library, which should not happen with the room locked.
        std::vector<std::shared_ptr<AudioFrameStream>> ending;
        {
            std::lock_guard lock(lock_);
            for (auto it = streams_.begin(); it != streams_.end();) {
                if (!trackSid.empty() && it->first != trackSid) {
                    ++it;
                    continue;
                }
                for (const auto& held : it->second)
                    if (auto stream = held.lock())
                        ending.push_back(std::move(stream));
                // erase() returns the following entry, which is why the loop header has no
                // increment.
                it = streams_.erase(it);
            }
        }
        for (const auto& stream : ending)
            stream->end();
    }

    // Called with lock_ held. It updates the participant table and returns the event for the
    // room's reader, or nothing when there is none to pass on.
    std::optional<RoomEvent> translate(const proto::RoomEvent& event) {
        switch (event.message_case()) {
        case proto::RoomEvent::kParticipantConnected: {
            const auto& owned = event.participant_connected().info();
            // Sets only the handle, so publications that were announced before the participant
            // stay in the entry.
            participants_[owned.info().identity()].handle = std::make_shared<Handle>(owned.handle().id());
            return RoomEvents::ParticipantConnected{owned.info().identity()};
        }
        case proto::RoomEvent::kParticipantDisconnected: {
            const std::string& identity = event.participant_disconnected().participant_identity();
            participants_.erase(identity);
            return RoomEvents::ParticipantDisconnected{identity};
        }
        case proto::RoomEvent::kTrackPublished: {
            const auto& published = event.track_published();
            auto publication = std::make_shared<Publication>(published.publication());
            // Makes the participant's entry if it is missing, so a track announced early is not
            // lost.
            participants_[published.participant_identity()].publications[publication->sid()] = publication;
            return RoomEvents::TrackPublished{published.participant_identity(), publication};
        }
        case proto::RoomEvent::kTrackUnpublished: {
            auto it = participants_.find(event.track_unpublished().participant_identity());
            if (it != participants_.end())
                it->second.publications.erase(event.track_unpublished().publication_sid());
            // The reader gets no event for this; the publication leaves the table and apply() ends
            // the track's streams.
            return std::nullopt;
        }
        case proto::RoomEvent::kTrackSubscribed: {
            const auto& subscribed = event.track_subscribed();
            // A weak reference to the room, since the room owns the event stream that will hold
            // this track: a strong one would form a ring that keeps both alive.
            auto track = std::make_shared<Track>(subscribed.track(), weak_from_this());
            // Stays null when the participant or the sid is not in the table, so readers of the
            // event have to allow for that.
            std::shared_ptr<RemotePublication> publication;
            if (auto it = participants_.find(subscribed.participant_identity()); it != participants_.end())
                if (auto found = it->second.publications.find(track->sid()); found != it->second.publications.end())
                    publication = found->second;
            return RoomEvents::TrackSubscribed{subscribed.participant_identity(), std::move(track),
                                               std::move(publication)};
        }
        case proto::RoomEvent::kTrackUnsubscribed:
            return RoomEvents::TrackUnsubscribed{event.track_unsubscribed().participant_identity(),
                                                 event.track_unsubscribed().track_sid()};
        case proto::RoomEvent::kActiveSpeakersChanged: {
            const auto& ids = event.active_speakers_changed().participant_identities();
            return RoomEvents::ActiveSpeakersChanged{{ids.begin(), ids.end()}};
        }
        case proto::RoomEvent::kDisconnected:
            return RoomEvents::Disconnected{static_cast<uint32_t>(event.disconnected().reason())};
        case proto::RoomEvent::kReconnecting:
            return RoomEvents::Reconnecting{};
        case proto::RoomEvent::kReconnected:
            return RoomEvents::Reconnected{};
        default:
            return std::nullopt;
        }
    }

    // First in the class, so destroyed last: the room lets go of its participants and of the local
    // participant's handle before the room's own handle is dropped.
    Handle handle_;
    std::string name_;
    Handle local_;
    std::shared_ptr<RoomEventStream> events_;
    mutable std::mutex lock_;
    std::map<std::string, Participant> participants_;
    std::map<std::string, std::vector<std::weak_ptr<AudioFrameStream>>> streams_; // by track sid
    bool closed_ = false;
};

Outcome<std::shared_ptr<AudioFrameStream>> Track::audio_stream(uint32_t sampleRate, uint32_t channels) {
    // Held for the whole call, so the room cannot be destroyed between the request and
    // add_stream().
    auto room = room_.lock();
    if (!room)
        return std::string("the track's room is gone");
    proto::FfiRequest request;
    auto& stream = *request.mutable_new_audio_stream();
    stream.set_track_handle(handle_.id());
    stream.set_type(proto::AUDIO_STREAM_NATIVE);
    stream.set_sample_rate(sampleRate);
    stream.set_num_channels(channels);
    std::string failure;
    auto response = Core::get().request(request, failure);
    if (!response || !response->has_new_audio_stream())
        return "audio stream failed: " + failure;
    // Takes the new handle at once, so every way out of this method from here on either returns
    // the stream or drops it.
    auto holder = std::make_shared<StreamHolder>(response->new_audio_stream().stream().handle().id(), shared_from_this());
    // Points at the frames but shares ownership of the whole holder. Whoever keeps the frames
    // thereby keeps the stream's handle and its track.
    std::shared_ptr<AudioFrameStream> frames(holder, &holder->frames);
    // Core learns of the stream first. Frames that arrive before this line find no taker, and
    // route_audio() drops them together with their buffers.
    Core::get().add_stream(holder->handle.id(), frames);
    // On refusal `frames` and `holder` go out of scope, and the holder's destructor takes the
    // stream out of Core again and drops its handle.
    if (!room->add_stream(sid_, frames))
        return std::string("the track's room is closed");
    return frames;
}

// May be called before every connect: what is already loaded and running is left alone. Once the
// entry points are known, the paths of later calls no longer matter.
std::string Core::load(const LiveKitPaths& paths) {
    std::lock_guard lock(loadLock_);
    if (!initialize_) {
        if (!standIn_) {
            standIn_ = Native::LoadLibrary(paths.standIn, Native::Scope::Global);
            if (!standIn_)
                return "voice client library not loadable: " + Native::LastError();
        }
        addon_ = Native::LoadLibrary(paths.addon);
        if (!addon_)
            return "voice client library not loadable: " + Native::LastError();
        auto symbol = [&](const char* name) { return Native::GetSymbol(addon_, name); };
        initialize_ = reinterpret_cast<InitializeFn>(symbol("livekit_ffi_initialize"));
        request_ = reinterpret_cast<RequestFn>(symbol("livekit_ffi_request"));
        drop_ = reinterpret_cast<DropHandleFn>(symbol("livekit_ffi_drop_handle"));
        dispose_ = reinterpret_cast<DisposeFn>(symbol("livekit_ffi_dispose"));
        if (!initialize_ || !request_ || !drop_ || !dispose_) {
            // Cleared even if it was found, or the next call would take the library for complete
            // and use a missing entry point.
            initialize_ = nullptr;
            return "voice client library lacks its entry points: " + paths.addon.filename().string();
        }
    }
    if (!initialized_) {
        // The core's own log lines come to the callback, which drops them: they may name the
        // address with its query.
        initialize_(&Core::on_event, true, "cpp", "0.13.24");
        initialized_ = true;
    }
    return {};
}

// Sends one request and decodes its immediate answer. For an asynchronous operation that answer
// holds only an id, which then has to be passed to wait().
std::optional<proto::FfiResponse> Core::request(const proto::FfiRequest& request, std::string& failure) {
    RequestFn call;
    {
        std::lock_guard lock(loadLock_);
        // The pointer is copied under the lock and called outside it. An event handled during the
        // call may drop a handle, which takes loadLock_, and the mutex is not recursive.
        call = initialized_ ? request_ : nullptr;
    }
    if (!call) {
        failure = "voice client library not running";
        return std::nullopt;
    }
    std::string bytes;
    if (!request.SerializeToString(&bytes)) {
        failure = "request not encodable";
        return std::nullopt;
    }
    const uint8_t* data = nullptr;
    std::size_t size = 0;
    const uint64_t handle = call(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &data, &size);
    proto::FfiResponse response;
    // protobuf takes the size as an int, so anything above 2147483647 is turned away before the
    // cast could make it negative.
    const bool parsed = data && size <= static_cast<std::size_t>(INT32_MAX) &&
                        response.ParsePartialFromArray(data, static_cast<int>(size)) && response.IsInitialized();
    // After parsing, because the answer's bytes belong to this handle while `response` has its own
    // copy. It is dropped after a failed parse too.
    drop_handle(handle);
    if (!parsed) {
        failure = "undecodable answer of the voice client library";
        return std::nullopt;
    }
    return response;
}

// Does nothing for 0, nor once release() has shut the client core down, so Handle objects may
// outlive it.
void Core::drop_handle(uint64_t handle) {
    DropHandleFn drop;
    {
        std::lock_guard lock(loadLock_);
        drop = initialized_ ? drop_ : nullptr;
    }
    if (drop && handle)
        drop(handle);
}

// Each asynchronous request needs its wait(), as an answer that nobody collects stays in pending_.
// The calling thread must not be the one that delivers events, or the answer could not arrive.
std::optional<Pending> Core::wait(uint64_t asyncId, Clock::time_point deadline, std::shared_ptr<const void> keep) {
    std::unique_lock lock(lock_);
    // Finds the finished slot if the answer was quicker, and then the wait below returns at once,
    // even past the deadline; otherwise it makes an empty slot for complete() to fill.
    Pending& slot = pending_[asyncId]; // map entries stay put while others come and go
    const bool answered = signal_.wait_until(lock, deadline, [&] { return slot.done; });
    std::optional<Pending> done;
    if (answered)
        done = std::move(slot);
    else
        abandoned_.emplace(asyncId, std::move(keep));
    // Giving up and removing the slot happen in one hold of the lock, so complete() sees either a
    // waiting slot or an abandoned id. For a frame answered after 3 s, the wait ends at 2 s, the
    // samples move to abandoned_, and complete() frees them at 3 s.
    pending_.erase(asyncId);
    return done;
}

void Core::complete(uint64_t asyncId, proto::FfiEvent event, std::shared_ptr<RoomState> room) {
    // Both are declared outside the locked block so that what they hold is destroyed after it. A
    // room's destruction can lead back into remove_stream(), which takes lock_ itself.
    std::shared_ptr<RoomState> dropped;
    std::shared_ptr<const void> kept;
    {
        std::lock_guard lock(lock_);
        if (auto late = abandoned_.find(asyncId); late != abandoned_.end()) {
            kept = std::move(late->second); // released outside the lock
            abandoned_.erase(late);
            dropped = std::move(room); // nobody waits: a late room is left at once
        } else {
            // Makes the slot when the answer overtakes the wait() for it.
            Pending& slot = pending_[asyncId];
            slot.done = true;
            slot.event = std::move(event);
            slot.room = std::move(room);
        }
    }
    // All waiters share one signal, so each is woken and checks its own slot; waking just one
    // could pick the wrong thread.
    signal_.notify_all();
    if (dropped)
        remove_room(dropped->handle()); // dropping its handle leaves the room
}

std::string Core::handle_event(const uint8_t* data, std::size_t size) {
    // An exception must not leave through the C callback that called this, so a standard one
    // becomes the returned text.
    try {
        proto::FfiEvent event;
        // Parsed in part, then checked whole: protobuf's own logging stays out of the host's output.
        if (!data || size > static_cast<std::size_t>(INT32_MAX) ||
            !event.ParsePartialFromArray(data, static_cast<int>(size)) || !event.IsInitialized())
            return "undecodable event dropped";
        switch (event.message_case()) {
        case proto::FfiEvent::kConnect: {
            const uint64_t id = event.connect().async_id();
            std::shared_ptr<RoomState> room;
            if (event.connect().has_result()) {
                room = std::make_shared<RoomState>(event.connect().result());
                // Registered before complete() wakes the connecting thread, so room events that
                // follow the answer directly find their room. The table's reference is weak; until
                // wait() takes it, the pending slot keeps the room alive.
                add_room(room->handle(), room);
            }
            complete(id, std::move(event), std::move(room));
            return "connect answered";
        }
        case proto::FfiEvent::kDisconnect: {
            const uint64_t id = event.disconnect().async_id(); // read before the event moves on
            complete(id, std::move(event), nullptr);
            return "disconnect answered";
        }
        case proto::FfiEvent::kPublishTrack: {
            const uint64_t id = event.publish_track().async_id();
            complete(id, std::move(event), nullptr);
            return "publish answered";
        }
        case proto::FfiEvent::kUnpublishTrack: {
            const uint64_t id = event.unpublish_track().async_id();
            complete(id, std::move(event), nullptr);
            return "unpublish answered";
        }
        case proto::FfiEvent::kCaptureAudioFrame: {
            const uint64_t id = event.capture_audio_frame().async_id();
            complete(id, std::move(event), nullptr);
            return "capture answered";
        }
        case proto::FfiEvent::kAudioStreamEvent:
            route_audio(event.audio_stream_event());
            return "audio stream event";
        case proto::FfiEvent::kRoomEvent: {
            // Kept outside the locked block: apply() runs without Core's lock, and if this becomes
            // the last reference, the room is destroyed without it as well.
            std::shared_ptr<RoomState> room;
            {
                std::lock_guard lock(lock_);
                if (auto it = rooms_.find(event.room_event().room_handle()); it != rooms_.end())
                    room = it->second.lock();
            }
            if (!room)
                return "event of an unknown room dropped";
            room->apply(event.room_event());
            return "room event";
        }
        default:
            return "event ignored";
        }
    } catch (const std::exception& error) {
        return std::string("event dropped: ") + error.what();
    }
}

void Core::add_room(uint64_t handle, const std::shared_ptr<RoomState>& room) {
    std::lock_guard lock(lock_);
    rooms_[handle] = room;
}

void Core::remove_room(uint64_t handle) {
    std::lock_guard lock(lock_);
    rooms_.erase(handle);
}

void Core::add_stream(uint64_t handle, const std::weak_ptr<AudioFrameStream>& stream) {
    std::lock_guard lock(lock_);
    streams_[handle] = stream;
}

void Core::remove_stream(uint64_t handle) {
    std::lock_guard lock(lock_);
    streams_.erase(handle);
}

void Core::route_audio(const proto::AudioStreamEvent& event) {
    // Locked into a strong reference under lock_ and used after it, so the stream cannot vanish
    // during the push, and its destruction, if this is the last holder, finds lock_ free.
    std::shared_ptr<AudioFrameStream> stream;
    {
        std::lock_guard lock(lock_);
        if (auto it = streams_.find(event.stream_handle()); it != streams_.end())
            stream = it->second.lock();
    }
    if (event.has_eos()) {
        if (stream)
            stream->end();
        return;
    }
    if (!event.has_frame_received())
        return;
    // The frame's buffer is ours to drop, whoever takes the samples.
    const auto& owned = event.frame_received().frame();
    // Made before the checks, so a frame without a taker or with a bad size still gives its buffer
    // back. It also outlives the push below, which reads from that buffer.
    Handle buffer(owned.handle().id());
    const auto& info = owned.info();
    // Values over all channels: 480 per channel in stereo make 960. The limit below is 384000.
    const std::size_t count = static_cast<std::size_t>(info.samples_per_channel()) * info.num_channels();
    constexpr std::size_t MostSamples = 48000 * 8; // a second of eight channels: anything more is broken
    if (!stream || !info.data_ptr() || count == 0 || count > MostSamples)
        return;
    const auto* samples = reinterpret_cast<const int16_t*>(info.data_ptr());
    stream->push(AudioFrame{{samples, samples + count}, info.sample_rate(), info.num_channels()});
}

// Pairs with release(). It only counts users; loading is left to the first connect.
void Core::retain() {
    std::lock_guard lock(loadLock_);
    ++users_;
}

void Core::release() {
    DisposeFn dispose = nullptr;
    {
        std::lock_guard lock(loadLock_);
        // With two users the first release only lowers the count to 1, and the second reaches 0
        // and disposes. A release without a retain does nothing. Clearing initialized_ under the
        // lock makes new requests fail from this moment.
        if (users_ > 0 && --users_ == 0 && initialized_) {
            dispose = dispose_;
            initialized_ = false;
        }
    }
    // Outside loadLock_, so an event handled while the client core shuts down can still take that
    // lock.
    if (dispose)
        dispose();
}

class Client final : public RoomClient {
public:
    explicit Client(LiveKitPaths paths) : paths_(std::move(paths)) {}

    Outcome<Connection> connect(const std::string& url, const std::string& token,
                                const ConnectOptions& options) override {
        // Comes before anything is loaded or sent, so a refused address never receives the token.
        if (!address_safe_for_token(url))
            return "voice room address refused: " + redact_url(url) +
                   " is neither wss:// nor on this machine, and the token would travel in the clear";
        // Run for each connect, as the client core may have been disposed of since the last one.
        if (std::string failure = Core::get().load(paths_); !failure.empty())
            return failure;
        proto::FfiRequest request;
        auto& connect = *request.mutable_connect();
        connect.set_url(url);
        connect.set_token(token);
        connect.mutable_options()->set_auto_subscribe(options.autoSubscribe);
        connect.mutable_options()->set_join_retries(options.joinRetries);
        std::string failure;
        auto response = Core::get().request(request, failure);
        if (!response || !response->has_connect())
            return "voice room connect failed: " + failure;
        // After a timeout the id counts as abandoned, and if the connection still succeeds later,
        // complete() lets that room go instead of leaving it joined unseen.
        auto answer = Core::get().wait(response->connect().async_id(), Clock::now() + options.timeout);
        if (!answer)
            return "voice room connect timed out after " +
                   std::to_string(std::chrono::duration_cast<std::chrono::seconds>(options.timeout).count()) + " s";
        // handle_event() makes a room only for an answer with a result, so none here means an
        // error. Its text passes through both filters because it could quote the address or the
        // token.
        if (!answer->room)
            return "voice room connect failed: " +
                   mask_secrets(redact(answer->event.connect().error(), url, token), token);
        return Connection{answer->room, answer->room->events()};
    }

private:
    LiveKitPaths paths_;
};

} // namespace

// Looks beside the binary that contains this very function, whatever the working directory is. If
// dladdr() fails, the folder stays empty and both names are relative.
LiveKitPaths livekit_default_paths() {
    std::filesystem::path folder;
    Dl_info info{};
    if (::dladdr(reinterpret_cast<void*>(&livekit_default_paths), &info) && info.dli_fname)
        folder = std::filesystem::path(info.dli_fname).parent_path();
    LiveKitPaths paths{folder / Native::MapLibraryName("libvesmar_napi.so"), folder / VESMAR_LIVEKIT_ADDON};
    if (const char* addon = std::getenv("VESMAR_VOICE_ADDON"); addon && *addon)
        paths.addon = addon;
    return paths;
}

std::shared_ptr<RoomClient> livekit_client(LiveKitPaths paths) {
    return std::make_shared<Client>(std::move(paths));
}

void livekit_retain() {
    Core::get().retain();
}

void livekit_release() {
    Core::get().release();
}

// Counts live Handle objects with a non-zero id. The handles of request answers are dropped within
// request() and never show up here.
std::size_t livekit_handles() {
    return Core::get().handles();
}

// Takes the same path as an event from the client core, on the calling thread, and works without a
// loaded library.
std::string livekit_feed_event(const uint8_t* data, std::size_t size) {
    return Core::get().handle_event(data, size);
}

} // namespace Voice
