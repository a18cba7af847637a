// Mouth-to-ear delay on loopback: from the audio-source frame where a tone starts to the first
// frame of the listener's remote stream that carries it, through the real client core and the
// loopback room server (Opus, RTP, jitter buffers). Report only: the time is the iteration's.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "support/room/RoomServer.h"
#include "voice/Tone.h"
#include "voice/src/room/LiveKitClient.h"

using namespace Voice;
using namespace VoiceTest;
using Clock = std::chrono::steady_clock;

namespace {

constexpr double Hz = 660.0;

// The microphone track of `identity`, subscribed by the listener as soon as it is announced.
std::shared_ptr<RemoteTrack> SubscribeMic(const Connection& listener, const std::string& identity) {
    const auto deadline = Clock::now() + std::chrono::seconds(15);
    while (auto event = listener.events->wait_next(deadline)) {
        if (auto* published = std::get_if<RoomEvents::TrackPublished>(&*event))
            if (published->identity == identity && published->publication->kind() == TrackKind::Audio)
                published->publication->set_subscribed(true);
        if (auto* subscribed = std::get_if<RoomEvents::TrackSubscribed>(&*event))
            if (subscribed->identity == identity)
                return subscribed->track;
    }
    return nullptr;
}

void BM_MouthToEar(benchmark::State& state) {
    livekit_retain();
    {
        TestSupport::RoomServer server({"testkey", "mouth-to-ear-bench-secret", 0});
        const std::filesystem::path folder = std::filesystem::path(VESMAR_VOICE_LIBRARY).parent_path();
        auto client = livekit_client({folder / "libvesmar_napi.so", folder / VESMAR_LIVEKIT_ADDON});
        const ConnectOptions options{false, 0, std::chrono::seconds(20)};
        auto listener = client->connect(server.url(), server.token("ear", "hall"), options);
        auto speaker = client->connect(server.url(), server.token("mouth", "hall"), options);
        if (!std::holds_alternative<Connection>(listener) || !std::holds_alternative<Connection>(speaker)) {
            state.SkipWithError("no join to the loopback room");
            livekit_release();
            return;
        }
        Connection ear = std::get<Connection>(listener);
        Connection mouth = std::get<Connection>(speaker);
        auto made = mouth.room->create_audio_source(ToneRate, 1, 100);
        auto source = std::get_if<std::shared_ptr<AudioSource>>(&made);
        auto published = source ? mouth.room->local_participant().publish(*source, "mic", TrackSource::Microphone)
                                : Outcome<std::shared_ptr<LocalPublication>>(std::string("no source"));
        std::shared_ptr<AudioFrameStream> stream;
        if (std::holds_alternative<std::shared_ptr<LocalPublication>>(published))
            if (auto track = SubscribeMic(ear, "mouth"))
                if (auto opened = track->audio_stream(ToneRate, 1);
                    std::holds_alternative<std::shared_ptr<AudioFrameStream>>(opened))
                    stream = std::get<std::shared_ptr<AudioFrameStream>>(opened);
        if (!stream) {
            state.SkipWithError("no remote stream of the speaker");
        } else {
            // The speaker sends silence, or the tone while `speaking`; `started` is the time of
            // the tone's first frame.
            std::atomic<bool> speaking{false}, stop{false};
            std::atomic<Clock::rep> started{0};
            std::thread mouthThread([&] {
                uint64_t phase = 0;
                const std::vector<int16_t> silence(FrameSamples, 0);
                auto next = Clock::now();
                bool was = false;
                while (!stop) {
                    const bool now = speaking;
                    if (now && !was)
                        started = Clock::now().time_since_epoch().count();
                    was = now;
                    const auto frame = now ? ToneFrame(Hz, phase) : silence;
                    (*source)->capture_frame(frame.data(), FrameSamples, ToneRate, 1);
                    next += std::chrono::milliseconds(10);
                    std::this_thread::sleep_until(next);
                }
            });
            // Waits until the listener's frames do (or do not) carry the tone; the time it did.
            auto wait_for = [&](bool tone) -> std::optional<Clock::time_point> {
                const auto deadline = Clock::now() + std::chrono::seconds(10);
                while (auto frame = stream->wait_next(deadline))
                    if (tone ? CarriesTone(frame->samples, Hz) : MeasureTone(frame->samples, Hz).rms < 0.01)
                        return Clock::now();
                return std::nullopt;
            };
            for (auto _ : state) {
                if (!wait_for(false)) {
                    state.SkipWithError("the listener never fell silent");
                    break;
                }
                speaking = true;
                const auto heard = wait_for(true);
                speaking = false;
                if (!heard) {
                    state.SkipWithError("the tone never arrived");
                    break;
                }
                const auto start = Clock::time_point(Clock::duration(started.load()));
                state.SetIterationTime(std::chrono::duration<double>(*heard - start).count());
            }
            stop = true;
            mouthThread.join();
        }
        stream.reset();
        ear.room->close();
        mouth.room->close();
    }
    livekit_release();
}

} // namespace

// A smoke run (VESMAR_BENCH_SMOKE) only checks that a tone gets across.
BENCHMARK(BM_MouthToEar)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(std::getenv("VESMAR_BENCH_SMOKE") != nullptr ? 2 : 20);
