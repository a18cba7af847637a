// An in-process room client for the engine's tests: connects at once with a scripted outcome,
// holds rooms whose participants and publications the test sets, and records what the engine asks.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "voice/src/room/RoomClient.h"

namespace VoiceTest {

// A remote publication that only remembers what was asked of it. The flag and the counter are
// atomic, so a test can read them while the engine works on another thread.
class FakePublication final : public Voice::RemotePublication {
public:
    FakePublication(std::string sid, Voice::TrackKind kind, Voice::TrackSource source)
        : sid_(std::move(sid)), kind_(kind), source_(source) {}
    std::string sid() const override { return sid_; }
    Voice::TrackKind kind() const override { return kind_; }
    Voice::TrackSource source() const override { return source_; }
    bool subscribed() const override { return subscribed_; }
    // Counts each call, even one that repeats the current value. No room event follows, so a test
    // has to deliver the subscribed track itself.
    void set_subscribed(bool on) override {
        subscribed_ = on;
        ++changes;
    }
    std::atomic<int> changes{0}; // calls of set_subscribed

private:
    std::string sid_;
    Voice::TrackKind kind_;
    Voice::TrackSource source_;
    std::atomic<bool> subscribed_{false};
};

// A subscribed remote track whose audio streams the test feeds; it holds them weakly, so a stream
// ends with its last holder as the room client's do.
class FakeTrack final : public Voice::RemoteTrack {
public:
    FakeTrack(std::string sid, Voice::TrackKind kind) : sid_(std::move(sid)), kind_(kind) {}
    std::string sid() const override { return sid_; }
    Voice::TrackKind kind() const override { return kind_; }
    Voice::Outcome<std::shared_ptr<Voice::AudioFrameStream>> audio_stream(uint32_t sampleRate,
                                                                          uint32_t channels) override {
        std::lock_guard lock(lock_);
        // Keeps the requested rate and channels, so the size of this list is also the number of
        // streams asked for.
        opened.emplace_back(sampleRate, channels);
        auto stream = std::make_shared<Voice::AudioFrameStream>();
        // Only a weak reference stays here. The caller's pointer alone keeps the stream alive.
        streams.push_back(stream);
        return stream;
    }
    // The newest stream, none once its holder let it go.
    std::shared_ptr<Voice::AudioFrameStream> live() {
        std::lock_guard lock(lock_);
        // Looks at the newest stream only: an older one still held elsewhere does not show here.
        return streams.empty() ? nullptr : streams.back().lock();
    }
    std::vector<std::pair<uint32_t, uint32_t>> opened;
    std::vector<std::weak_ptr<Voice::AudioFrameStream>> streams;

private:
    std::string sid_;
    Voice::TrackKind kind_;
    std::mutex lock_;
};

class FakeLocalPublication final : public Voice::LocalPublication {
public:
    explicit FakeLocalPublication(std::string sid) : sid_(std::move(sid)) {}
    std::string sid() const override { return sid_; }

private:
    std::string sid_;
};

// Counts the frames handed to it and takes every one.
class FakeAudioSource final : public Voice::AudioSource {
public:
    // The samples are not kept, and the result is true whatever the format.
    bool capture_frame(const int16_t*, uint32_t, uint32_t, uint32_t) override {
        ++frames;
        return true;
    }
    std::atomic<int> frames{0};
};

// The room is its own local participant, so publishing, muting and unpublishing are recorded in
// the same object as the participants, under one lock.
class FakeRoom final : public Voice::Room, public Voice::LocalParticipant {
public:
    explicit FakeRoom(std::string name) : name_(std::move(name)) {}

    std::string name() const override { return name_; }
    std::vector<Voice::RemoteParticipant> remote_participants() const override {
        // The caller gets a copy of the list, so later changes to the room's own list do not reach
        // it.
        std::lock_guard lock(lock_);
        return participants;
    }
    Voice::LocalParticipant& local_participant() override { return *this; }
    Voice::Outcome<std::shared_ptr<Voice::AudioSource>> create_audio_source(uint32_t, uint32_t, uint32_t) override {
        std::lock_guard lock(lock_);
        // The room keeps a reference too, so a test can still read the frame count after the
        // engine has dropped its source.
        sources.push_back(std::make_shared<FakeAudioSource>());
        return std::shared_ptr<Voice::AudioSource>(sources.back());
    }
    Voice::Outcome<std::shared_ptr<Voice::LocalPublication>> publish(const std::shared_ptr<Voice::AudioSource>&,
                                                                     const std::string& trackName,
                                                                     Voice::TrackSource) override {
        std::lock_guard lock(lock_);
        // Checked first, so a failed publish adds no name to published.
        if (!publishFailure.empty())
            return publishFailure;
        published.push_back(trackName);
        // The number is the count after the name was added: a first track named mic gets TR_mic_1,
        // and publishing it again gives TR_mic_2, so the sids stay distinct.
        return std::shared_ptr<Voice::LocalPublication>(
            std::make_shared<FakeLocalPublication>("TR_" + trackName + "_" + std::to_string(published.size())));
    }
    void set_muted(const Voice::LocalPublication& publication, bool muted) override {
        std::lock_guard lock(lock_);
        // A history in call order, not the current state: muting and unmuting one track leaves two
        // entries.
        mutes.emplace_back(publication.sid(), muted);
    }
    void unpublish(const Voice::LocalPublication& publication) override {
        std::lock_guard lock(lock_);
        unpublished.push_back(publication.sid());
    }
    // Closing is only counted. It neither ends the event stream nor clears the lists, so a test
    // can still inspect the room.
    void close() override { ++closes; }

    std::vector<Voice::RemoteParticipant> participants;
    std::vector<std::string> published;
    std::vector<std::pair<std::string, bool>> mutes;
    std::vector<std::string> unpublished;
    std::vector<std::shared_ptr<FakeAudioSource>> sources;
    std::string publishFailure; // non-empty: every publish fails with it
    std::atomic<int> closes{0};

private:
    std::string name_;
    mutable std::mutex lock_;
};

// Every successful connect makes a new room and keeps it in rooms, so a test can look at an
// earlier room after a rejoin.
class FakeRoomClient final : public Voice::RoomClient {
public:
    Voice::Outcome<Voice::Connection> connect(const std::string& url, const std::string& token,
                                              const Voice::ConnectOptions& options) override {
        std::lock_guard lock(lock_);
        // Recorded before the failure check, so failed attempts are counted as well.
        calls.push_back({url, token, options.autoSubscribe, options.joinRetries});
        if (!failure.empty())
            return failure;
        auto room = std::make_shared<FakeRoom>("hall");
        // The list is copied, so changing present later affects only rooms made after that.
        room->participants = present;
        rooms.push_back(room);
        // As the room client does, the participants present come first.
        auto events = std::make_shared<Voice::RoomEventStream>();
        // Queued before the connection is returned, so nothing a test pushes later can get ahead
        // of it.
        events->push(Voice::RoomEvents::ParticipantsPresent{present});
        return Voice::Connection{room, events};
    }

    // The arguments of one connect. The call above fills all four fields, so these defaults do not
    // show up in recorded calls.
    struct Call {
        std::string url;
        std::string token;
        bool autoSubscribe = true;
        uint32_t joinRetries = 1;
    };
    std::vector<Call> calls;
    std::vector<std::shared_ptr<FakeRoom>> rooms;
    std::string failure; // non-empty: every connect fails with it
    std::vector<Voice::RemoteParticipant> present; // the participants of every new room

private:
    // Guards the client's own lists during connect. Each room has a separate lock for its records.
    std::mutex lock_;
};

} // namespace VoiceTest
