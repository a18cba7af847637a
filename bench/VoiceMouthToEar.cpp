// Mouth-to-ear delay on loopback, stage by stage: a microphone device that delivers blocks at the
// library's block size into the real capture callback and pump (its own ticker, echo canceller
// included), the real client core and the loopback room server (Opus, RTP, the server's forwarding, the
// listener's jitter buffer), and the listener's remote pump, mixer and playback callback on a
// device of the same block size. The time of an iteration is the whole road; the counters are
// each stage's share, in milliseconds, averaged over the iterations.
#include <benchmark/benchmark.h>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <mutex>
#include <numbers>
#include <optional>
#include <thread>
#include <vector>

#include "support/room/RoomServer.h"
#include "voice/Tone.h"
#include "voice/src/audio/Capture.h"
#include "voice/src/audio/Playback.h"
#include "voice/src/engine/Engine.h"
#include "voice/src/room/LiveKitClient.h"

using namespace Voice;
using namespace VoiceTest;
using Clock = std::chrono::steady_clock;

namespace {

constexpr double Hz = 660.0;
constexpr auto Block = std::chrono::milliseconds(DeviceBlockMs);
constexpr std::size_t BlockFrames = ToneRate / 1000 * DeviceBlockMs;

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

// A moment of one iteration, set once by the thread that sees it.
struct Mark {
    std::atomic<Clock::rep> at{0};
    void set_once(Clock::time_point t) {
        Clock::rep none = 0;
        at.compare_exchange_strong(none, t.time_since_epoch().count());
    }
    bool set() const { return at.load() != 0; }
    Clock::time_point get() const { return Clock::time_point(Clock::duration(at.load())); }
    void reset() { at = 0; }
};

// The room's audio source, noting when the pump hands it the first loud frame.
class WatchedSource final : public AudioSource {
public:
    WatchedSource(std::shared_ptr<AudioSource> inner, Mark& mark) : inner_(std::move(inner)), mark_(mark) {}
    bool capture_frame(const int16_t* samples, uint32_t samplesPerChannel, uint32_t sampleRate,
                       uint32_t channels) override {
        const std::vector<int16_t> frame(samples, samples + samplesPerChannel * channels);
        if (MeasureTone(frame, Hz).rms > 0.02)
            mark_.set_once(Clock::now());
        return inner_->capture_frame(samples, samplesPerChannel, sampleRate, channels);
    }

private:
    std::shared_ptr<AudioSource> inner_;
    Mark& mark_;
};

// Runs `tick` every period on its own thread, as a device or a ticker would, until destroyed.
class Ticker {
public:
    Ticker(std::chrono::milliseconds period, std::function<void()> tick) {
        thread_ = std::thread([this, period, tick = std::move(tick)] {
            auto next = Clock::now();
            while (!stop_) {
                next += period;
                std::this_thread::sleep_until(next);
                tick();
            }
        });
    }
    ~Ticker() {
        stop_ = true;
        thread_.join();
    }

private:
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// The last onset at or before `t`, else the first after it.
std::optional<Clock::time_point> OnsetNear(const std::vector<Clock::time_point>& onsets,
                                           Clock::time_point after, Clock::time_point before) {
    std::optional<Clock::time_point> found;
    for (auto t : onsets)
        if (t >= after && t <= before)
            found = found ? std::min(*found, t) : t;
    return found;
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
        Mark spoken, delivered, handed, mixed;
        auto made = mouth.room->create_audio_source(PumpRate, 1, SourceQueueMs);
        // The room publishes its own source; the pump hands its frames through the watch.
        std::shared_ptr<AudioSource> source;
        std::shared_ptr<AudioSource> watched;
        if (auto* real = std::get_if<std::shared_ptr<AudioSource>>(&made)) {
            source = *real;
            watched = std::make_shared<WatchedSource>(*real, handed);
        }
        auto published = source
                             ? mouth.room->local_participant().publish(source, "mic", TrackSource::Microphone)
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
            // The speaker's side: a microphone device, the capture callback and the pump.
            auto micRing = ring_new<float>(ToneRate);
            CaptureCallbackState micState{std::move(micRing.producer), std::make_shared<FloatCell>(0.0f), 1,
                                          Platform::AudioSampleFormat::F32};
            auto transmit = std::make_shared<std::atomic<bool>>(true);
            auto slot = std::make_shared<PumpSlot>();
            slot->pump = capture_pump_new(CaptureInput{nullptr, std::move(micRing.consumer), ToneRate}, watched,
                                          nullptr, 0, transmit);
            std::atomic<bool> speaking{false};
            uint64_t phase = 0;
            std::vector<float> block(BlockFrames);
            // The listener's side: the remote pump into the voice's ring, the mixer and a device.
            auto voiceRing = ring_new<float>(RemoteRingSamples);
            auto mix = mixer_new(ToneRate);
            (void)mixer_add_source(
                mix.control, make_mixer_source(1, ToneRate, std::make_shared<SourceState>(1.0f, 0.0f, false),
                                               std::move(voiceRing.consumer)));
            auto reference = ring_new<float>(ToneRate / 2);
            PlaybackCallbackState speakerState = playback_state_new(
                std::move(mix.mixer), std::move(reference.producer), 2, Platform::AudioSampleFormat::F32);
            std::vector<float> out(2 * BlockFrames);
            Mark arrived; // the listener's remote stream
            std::atomic<bool> listening{true};
            std::thread remote([&] {
                while (listening) {
                    auto frame = stream->wait_next(Clock::now() + std::chrono::milliseconds(100));
                    if (!frame)
                        continue;
                    // Looser than the speaker's test below: a frame that starts the tone halfway
                    // may be mixed before the next one arrives.
                    if (MeasureTone(frame->samples, Hz).rms > 0.05)
                        arrived.set_once(Clock::now());
                    for (int16_t s : frame->samples)
                        (void)ring_push(voiceRing.producer, static_cast<float>(s) * (1.0f / 32768.0f));
                }
            });
            std::atomic<bool> heardSilence{false};
            {
                Ticker microphone(Block, [&] {
                    const bool now = speaking;
                    for (auto& x : block)
                        x = now ? static_cast<float>(
                                      0.4 * std::sin(2.0 * std::numbers::pi * Hz * phase++ / ToneRate))
                                : 0.0f;
                    if (now) {
                        // The block's first sample entered the microphone a block ago.
                        const auto t = Clock::now();
                        spoken.set_once(t - Block);
                        delivered.set_once(t);
                    }
                    capture_callback(micState, reinterpret_cast<const std::byte*>(block.data()),
                                     block.size() * sizeof(float));
                });
                // The engine's own ticker drives the pump, on timers of a runtime like the library's.
                boost::asio::io_context io;
                auto work = boost::asio::make_work_guard(io);
                std::thread runtime([&] { io.run(); });
                capture_pump(
                    slot,
                    [&io](std::chrono::milliseconds delay, std::function<void()> task) {
                        auto timer = std::make_shared<boost::asio::steady_timer>(io, delay);
                        timer->async_wait([timer, task = std::move(task)](const boost::system::error_code& ec) {
                            if (!ec)
                                task();
                        });
                    },
                    [] { return MonoClock::now(); });
                struct Stop {
                    std::shared_ptr<PumpSlot> slot;
                    boost::asio::io_context& io;
                    std::thread& runtime;
                    ~Stop() {
                        {
                            std::lock_guard lock(slot->lock);
                            slot->pump.reset(); // the next tick ends the ticker
                        }
                        io.stop();
                        runtime.join();
                    }
                } stop{slot, io, runtime};
                Ticker speakers(Block, [&] {
                    playback_callback(speakerState, reinterpret_cast<std::byte*>(out.data()),
                                      out.size() * sizeof(float));
                    double energy = 0;
                    for (std::size_t f = 0; f < BlockFrames; ++f)
                        energy += out[2 * f] * out[2 * f];
                    const double rms = std::sqrt(energy / BlockFrames);
                    if (rms > 0.05)
                        mixed.set_once(Clock::now());
                    else if (rms < 0.001)
                        heardSilence = true;
                });
                double sums[7] = {};
                int counted = 0;
                for (auto _ : state) {
                    heardSilence = false;
                    // Silence first, until the speaker plays it and the last tone has passed.
                    const auto quietBy = Clock::now() + std::chrono::seconds(10);
                    while (!heardSilence && Clock::now() < quietBy)
                        std::this_thread::sleep_for(std::chrono::milliseconds(5));
                    std::this_thread::sleep_for(std::chrono::milliseconds(300));
                    if (!heardSilence) {
                        state.SkipWithError("the listener never fell silent");
                        break;
                    }
                    spoken.reset();
                    delivered.reset();
                    handed.reset();
                    arrived.reset();
                    mixed.reset();
                    speaking = true;
                    const auto heardBy = Clock::now() + std::chrono::seconds(10);
                    while (!mixed.set() && Clock::now() < heardBy)
                        std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    speaking = false;
                    if (!mixed.set() || !spoken.set() || !handed.set() || !arrived.set()) {
                        state.SkipWithError("the tone never arrived");
                        break;
                    }
                    // The block just mixed plays after the one the device holds.
                    const auto played = mixed.get() + Block;
                    const auto onsets = server.onsets();
                    const auto in = OnsetNear(onsets.received, handed.get(), arrived.get());
                    const auto forwarded = in ? OnsetNear(onsets.sent, *in, arrived.get()) : std::nullopt;
                    const double total = Ms(played - spoken.get());
                    state.SetIterationTime(total / 1000.0);
                    if (!in || !forwarded)
                        continue; // the server missed the onset: the total still counts
                    sums[0] += Ms(delivered.get() - spoken.get());
                    sums[1] += Ms(handed.get() - delivered.get());
                    sums[2] += Ms(*in - handed.get());
                    sums[3] += Ms(*forwarded - *in);
                    sums[4] += Ms(arrived.get() - *forwarded);
                    sums[5] += Ms(mixed.get() - arrived.get());
                    sums[6] += Ms(played - mixed.get());
                    ++counted;
                }
                if (counted > 0) {
                    const char* names[7] = {"capture_block_ms",          "capture_pump_echo_canceller_ms",
                                            "source_queue_opus_ms",      "server_forwarding_ms",
                                            "listener_jitter_buffer_ms", "playback_ring_ms",
                                            "device_buffer_ms"};
                    for (int i = 0; i < 7; ++i)
                        state.counters[names[i]] = sums[i] / counted;
                }
            }
            listening = false;
            remote.join();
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
