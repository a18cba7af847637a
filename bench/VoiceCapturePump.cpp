// One tick of the voice capture pump with the echo canceller: 10 ms of 48 kHz microphone audio and
// 10 ms of played audio in, one frame handed to the room's audio source. "realtime" is the share of
// the 10 ms spent on it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "voice/src/audio/Capture.h"

using namespace Voice;

namespace {

class TakingSource final : public AudioSource {
public:
    bool capture_frame(const int16_t* samples, uint32_t, uint32_t, uint32_t) override {
        benchmark::DoNotOptimize(samples);
        ++frames;
        return true;
    }
    std::size_t frames = 0;
};

} // namespace

static void BM_CapturePumpTick(benchmark::State& state) {
    auto mic = ring_new<float>(48000);
    auto played = ring_new<float>(24000);
    auto reference = std::make_shared<LockedReference>();
    reference->consumer = std::move(played.consumer);
    CaptureInput input;
    input.ring = std::move(mic.consumer);
    input.sampleRate = 48000;
    auto source = std::make_shared<TakingSource>();
    auto pump = capture_pump_new(std::move(input), source, reference, 48000,
                                 std::make_shared<std::atomic<bool>>(true));
    uint64_t phase = 0;
    std::size_t ticks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (std::size_t i = 0; i < PumpFrame; ++i, ++phase) {
            const float far = 0.3f * std::sin(static_cast<float>(phase) * 0.05f);
            (void)ring_push(played.producer, far);
            (void)ring_push(mic.producer, 0.5f * far + 0.1f * std::sin(static_cast<float>(phase) * 0.013f));
        }
        state.ResumeTiming();
        capture_pump_tick(*pump);
        ++ticks;
    }
    state.counters["realtime"] = benchmark::Counter(static_cast<double>(ticks) * 0.01,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["frames"] = static_cast<double>(source->frames);
}
BENCHMARK(BM_CapturePumpTick)->Unit(benchmark::kMicrosecond);
