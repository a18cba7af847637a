// The voice mixer with its full 48 voices, 2048-frame blocks at 48 kHz; "realtime" is the share of
// the block's playing time spent mixing it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "voice/src/audio/Mixer.h"

using namespace Voice;

// Feeds 48 sources through ring buffers and times only the mixing of each block. The producers
// stay here while the mixer's sources hold the consumers, and each iteration refills the rings
// with the clock paused.
static void BM_MixerRender48Voices(benchmark::State& state) {
    constexpr std::size_t frames = 2048;
    MixerPair pair = mixer_new(48000);
    std::vector<RingProducer<float>> feeds;
    for (uint32_t id = 1; id <= 48; ++id) {
        // 9,600 samples leave ample room for the 2,048 pushed per block.
        auto samples = ring_new<float>(9600);
        // The second value runs from -1 to 1 in steps of 0.25: id 4 gives 0, id 8 gives 1, id 9
        // gives -1.
        auto source = std::make_shared<SourceState>(0.5f, float(id % 9) / 4.0f - 1.0f, id % 3 == 0);
        mixer_add_source(pair.control,
                         make_mixer_source(id, 48000, std::move(source), std::move(samples.consumer)));
        feeds.push_back(std::move(samples.producer));
    }
    // Two samples per frame.
    std::vector<float> out(2 * frames);
    double seconds = 0.0;
    std::size_t blocks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (auto& feed : feeds)
            for (std::size_t i = 0; i < frames; ++i)
                (void)ring_push(feed, std::sin(float(i) * 0.03f));
        state.ResumeTiming();
        mixer_render(pair.mixer, out.data(), out.size());
        benchmark::DoNotOptimize(out.data());
        ++blocks;
    }
    seconds = double(blocks) * frames / 48000.0;
    // Rate and invert together give time spent per second of audio: 1,000 blocks last 42.7 s, so
    // mixing them in 2 s shows about 0.047.
    state.counters["realtime"] =
        benchmark::Counter(seconds, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed(int64_t(blocks * frames));
}
BENCHMARK(BM_MixerRender48Voices)->Unit(benchmark::kMicrosecond);
