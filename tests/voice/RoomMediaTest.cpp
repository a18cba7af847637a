// Audio through the room client and the loopback room server: one participant speaks a tone
// through its audio source, another hears it in its remote stream; mute, unpublish and close are
// seen at both ends.
#include <atomic>
#include <memory>
#include <thread>

#include "support/WallClock.h"
#include "voice/LoopbackRoom.h"

using namespace Voice;
using namespace VoiceTest;

namespace {

// Listen, Ends and subscribe_mic return as soon as they have their answer, so this limit costs
// time only when something fails.
constexpr auto Within = TestSupport::OutsideWait;

// Feeds a tone into an audio source in 10 ms frames at the pace of real time.
class Speaker {
public:
    // The thread uses the members through `this`, so it is started in the body, when all of them
    // have been constructed; `hz` is captured by value because the parameter is gone once the
    // constructor returns.
    Speaker(std::shared_ptr<AudioSource> source, double hz) : source_(std::move(source)) {
        thread_ = std::thread([this, hz] {
            uint64_t phase = 0;
            auto next = std::chrono::steady_clock::now();
            while (!stop_) {
                const auto frame = ToneFrame(hz, phase);
                // A frame the source refuses is dropped, not offered again, so `taken` counts
                // accepted frames only.
                if (source_->capture_frame(frame.data(), FrameSamples, ToneRate, 1))
                    ++taken;
                // The next due time is counted from the last due time, not from now, so a late
                // wake-up does not add up: the frames after it come sooner until the pace is
                // caught up.
                next += std::chrono::milliseconds(10);
                std::this_thread::sleep_until(next);
            }
        });
    }
    // The join must come before the members go, as the thread still reads them, and destroying a
    // joinable std::thread ends the process. The thread sees the flag after its current sleep,
    // about one frame at most.
    ~Speaker() {
        stop_ = true;
        thread_.join();
    }
    // Raised on the speaker's thread and read by the test, hence atomic.
    std::atomic<int> taken{0};

private:
    std::shared_ptr<AudioSource> source_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// Reads the stream in 100 ms windows until one satisfies `wanted`; 300 ms without a frame count
// as an empty window. False at the deadline or at the stream's end.
template <class Wanted>
bool Listen(AudioFrameStream& stream, Wanted wanted, std::chrono::milliseconds within = Within) {
    const auto deadline = std::chrono::steady_clock::now() + within;
    std::vector<int16_t> window;
    while (std::chrono::steady_clock::now() < deadline) {
        // The wait is cut at the deadline, so a silent stream cannot carry the loop up to 300 ms
        // past it.
        auto frame = stream.wait_next(std::min(deadline, std::chrono::steady_clock::now() + std::chrono::milliseconds(300)));
        if (!frame) {
            if (stream.ended())
                return false;
            // Silence may show as no frames at all, so the gap itself is offered to the predicate.
            // The samples gathered before the gap are then dropped, so that one window never joins
            // sound from both sides of it.
            if (wanted(std::vector<int16_t>{}))
                return true;
            window.clear();
            continue;
        }
        EXPECT_EQ(frame->sampleRate, ToneRate);
        EXPECT_EQ(frame->channels, 1u);
        window.insert(window.end(), frame->samples.begin(), frame->samples.end());
        // A tenth of a second of mono samples, 4800 at 48000 Hz. Windows do not overlap: a
        // rejected one is discarded whole, so a change of sound in the middle of a window spoils
        // that window only.
        if (window.size() >= ToneRate / 10) {
            if (wanted(window))
                return true;
            window.clear();
        }
    }
    return false;
}

// The frequency is copied into the returned predicate, which outlives this call.
auto Hears(double hz) {
    return [hz](const std::vector<int16_t>& window) { return CarriesTone(window, hz); };
}

// This is not just the opposite of Hears: a window that fails to carry the tone passes only if its
// measured rms is also below 0.01.
auto Quiet(double hz) {
    return [hz](const std::vector<int16_t>& window) { return MeasureTone(window, hz).rms < 0.01; };
}

// Waits for the end of a stream, skipping its last frames.
bool Ends(AudioFrameStream& stream, std::chrono::milliseconds within = Within) {
    // Fixed before the loop, so a stream that keeps delivering frames cannot stretch the wait.
    const auto deadline = std::chrono::steady_clock::now() + within;
    while (stream.wait_next(deadline)) {
    }
    // The loop also stops at the deadline, so only ended() tells a finished stream from one that
    // was merely quiet.
    return stream.ended();
}

class RoomMedia : public LoopbackRoom {
protected:
    // Both handles are kept because the Speaker feeds the source while mute and unpublish take the
    // publication. Either may be null after a failure.
    struct Published {
        std::shared_ptr<AudioSource> source;
        std::shared_ptr<LocalPublication> publication;
    };

    // Failures are recorded with ADD_FAILURE because the ASSERT macros cannot be used in a
    // function that returns a value. The caller has to check `publication`: it is null if either
    // step failed.
    Published publish_mic(Connection& connection) {
        auto source = connection.room->create_audio_source(48000, 1, 100);
        if (!std::holds_alternative<std::shared_ptr<AudioSource>>(source)) {
            ADD_FAILURE() << std::get<std::string>(source);
            return {};
        }
        Published out{std::get<std::shared_ptr<AudioSource>>(source), nullptr};
        auto publication = connection.room->local_participant().publish(out.source, "mic", TrackSource::Microphone);
        if (auto* failure = std::get_if<std::string>(&publication))
            ADD_FAILURE() << *failure;
        else
            out.publication = std::get<std::shared_ptr<LocalPublication>>(publication);
        return out;
    }

    // Subscribes the microphone of `identity` as soon as the listener knows it; its track.
    std::shared_ptr<RemoteTrack> subscribe_mic(Connection& listener, const std::string& identity) {
        const auto deadline = std::chrono::steady_clock::now() + Within;
        // Anything but the microphone of `identity` is left alone, so a camera is not asked for
        // here.
        auto subscribe = [&](const std::string& who, const std::shared_ptr<RemotePublication>& publication) {
            if (who == identity && publication->kind() == TrackKind::Audio &&
                publication->source() == TrackSource::Microphone)
                publication->set_subscribed(true);
        };
        // The publications already known are asked for first and later ones are picked up from the
        // events. One met both ways is simply asked for twice.
        for (const auto& participant : listener.room->remote_participants())
            for (const auto& publication : participant.publications)
                subscribe(participant.identity, publication);
        while (auto event = listener.events->wait_next(deadline)) {
            if (auto* present = std::get_if<RoomEvents::ParticipantsPresent>(&*event))
                for (const auto& participant : present->participants)
                    for (const auto& publication : participant.publications)
                        subscribe(participant.identity, publication);
            if (auto* published = std::get_if<RoomEvents::TrackPublished>(&*event))
                subscribe(published->identity, published->publication);
            // The identity is enough to recognise the track, since the lambda above asks for
            // nothing but the microphone.
            if (auto* subscribed = std::get_if<RoomEvents::TrackSubscribed>(&*event))
                if (subscribed->identity == identity)
                    return subscribed->track;
        }
        // Reached when wait_next gives no event. The null track passes through stream_of as a null
        // stream, on which the tests then stop.
        ADD_FAILURE() << "no track of " << identity << " subscribed";
        return nullptr;
    }

    // Ann speaks a tone of 660 Hz into her published microphone; Bob subscribes to it.
    struct Call {
        Connection ann, bob;
        Published mic;
        // Declared after the connections and `mic`, so it is destroyed before them: the feeding
        // thread has been joined by the time those handles go.
        std::unique_ptr<Speaker> speaker;
        std::shared_ptr<AudioFrameStream> fromAnn;
    };

    // On a failure the call comes back partly filled, with `fromAnn` still null, so a test needs
    // to check only that field.
    Call start_call() {
        Call call;
        call.ann = joined("ann");
        call.bob = joined("bob");
        if (!call.ann.room || !call.bob.room)
            return call;
        call.mic = publish_mic(call.ann);
        if (!call.mic.publication)
            return call;
        // The tone is already running when Bob subscribes, so his stream has something to carry
        // from its start.
        call.speaker = std::make_unique<Speaker>(call.mic.source, 660.0);
        call.fromAnn = stream_of(subscribe_mic(call.bob, "ann"));
        return call;
    }

    // Takes a null track so that it can wrap subscribe_mic directly. The stream is asked for at
    // 48000 Hz in mono, the form whose rate and channel count Listen checks on every frame.
    static std::shared_ptr<AudioFrameStream> stream_of(const std::shared_ptr<RemoteTrack>& track) {
        if (!track)
            return nullptr;
        auto stream = track->audio_stream(48000, 1);
        if (auto* failure = std::get_if<std::string>(&stream)) {
            ADD_FAILURE() << *failure;
            return nullptr;
        }
        return std::get<std::shared_ptr<AudioFrameStream>>(stream);
    }
};

TEST_F(RoomMedia, ASpokenToneIsHeardStopsWhileMutedAndTheStreamEndsWithTheUnpublish) {
    Call call = start_call();
    ASSERT_TRUE(call.fromAnn);
    auto& stream = call.fromAnn;
    auto& mic = call.mic;
    auto& ann = call.ann;

    EXPECT_TRUE(Listen(*stream, Hears(660.0))) << "the tone never arrived";
    EXPECT_GT(call.speaker->taken.load(), 0);

    ann.room->local_participant().set_muted(*mic.publication, true);
    // The Speaker keeps feeding during the mute. Windows that still hold the tone from before it
    // are rejected, and Listen reads on until a quiet or empty one comes.
    EXPECT_TRUE(Listen(*stream, Quiet(660.0))) << "the tone goes on while muted";
    EXPECT_TRUE(eventually([&] { return server.track_muted("ann", "microphone"); })) << "the server never saw the mute";


    ann.room->local_participant().set_muted(*mic.publication, false);
    EXPECT_TRUE(Listen(*stream, Hears(660.0))) << "the tone did not come back";
    EXPECT_TRUE(eventually([&] { return !server.track_muted("ann", "microphone"); })) << "the server never saw the unmute";

    const std::string sid = mic.publication->sid();
    ann.room->local_participant().unpublish(*mic.publication);
    // The Speaker is still running here, so it is the unpublish, not a lack of input, that has to
    // end the stream.
    EXPECT_TRUE(Ends(*stream)) << "the stream outlived the unpublished track";
    EXPECT_TRUE(eventually([&] { return server.track_sid("ann", "microphone").empty(); }));
    EXPECT_TRUE(eventually([&] { return server.sending("bob") == 0; }));
}

TEST_F(RoomMedia, ABotsToneIsHeardAndItsCameraIsNeverSubscribed) {
    server.add_bot("hall", "bot-a", true, true, 880.0);
    Connection bob = joined("bob");
    ASSERT_TRUE(bob.room);
    auto stream = stream_of(subscribe_mic(bob, "bot-a"));
    ASSERT_TRUE(stream);
    EXPECT_TRUE(Listen(*stream, Hears(880.0)));
    // One track sent means the microphone alone, although the bot has a camera too.
    EXPECT_EQ(server.sending("bob"), 1u);
    const std::string camera = server.track_sid("bot-a", "camera");
    // With an empty sid the comparisons below would prove nothing.
    ASSERT_FALSE(camera.empty());
    for (const auto& subscription : server.subscriptions("bob"))
        for (const std::string& sid : subscription.trackSids)
            EXPECT_NE(sid, camera);
}

TEST_F(RoomMedia, ClosingTheRoomsEndsEveryStreamAndPipelineAndDropsEveryHandle) {
    // The bot's tone differs from Ann's 660 Hz, so Bob's two streams cannot be mistaken for each
    // other.
    server.add_bot("hall", "bot-a", true, false, 880.0);
    {
        Call call = start_call();
        ASSERT_TRUE(call.fromAnn);
        auto fromBot = stream_of(subscribe_mic(call.bob, "bot-a"));
        ASSERT_TRUE(fromBot);
        EXPECT_TRUE(Listen(*call.fromAnn, Hears(660.0)));
        EXPECT_TRUE(Listen(*fromBot, Hears(880.0)));
        // Checked while both streams play, so that the later count of zero cannot pass just
        // because no pipeline was ever made.
        EXPECT_EQ(server.pipelines(), 4);

        call.bob.room->close();
        call.ann.room->close();
        EXPECT_TRUE(Ends(*call.fromAnn));
        EXPECT_TRUE(Ends(*fromBot));
        // The fixture's connections are dropped inside the block; `call` and `fromBot` follow at
        // its end. The counts below are therefore taken with none of the test's own handles left.
        connections.clear();
    }
    EXPECT_TRUE(eventually([&] { return server.pipelines() == 0; })) << server.pipelines() << " pipelines left";
    // Only Ann and Bob have closed their rooms, so the bot stays.
    EXPECT_TRUE(server.participants("hall") == std::vector<std::string>{"bot-a"});
    EXPECT_EQ(livekit_handles(), 0u);
}

} // namespace
