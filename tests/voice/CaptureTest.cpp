// The capture side: the callback's down-mix, level meter and full ring; the linear resampler; the
// pump's 16-bit conversion, its transmit switch and echo reference; the echo canceller's effect.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <random>
#include <vector>

#include "voice/CountingAllocator.h"
#include "voice/FakeRoomClient.h"
#include "voice/src/audio/Capture.h"

using namespace Voice;
using Platform::AudioSampleFormat;

namespace {

// The ring is split between two owners: the returned state keeps the producer that the callback
// writes to, and the caller's `consumer` is overwritten with the reading end. `level` seeds the
// meter, so a test can begin from a known peak.
CaptureCallbackState CallbackState(uint16_t channels, std::size_t capacity, RingConsumer<float>& consumer,
                                   float level = 0.0f) {
    auto ring = ring_new<float>(capacity);
    consumer = std::move(ring.consumer);
    CaptureCallbackState state;
    state.ring = std::move(ring.producer);
    state.level = std::make_shared<FloatCell>(level);
    state.channels = channels;
    state.format = AudioSampleFormat::F32;
    return state;
}

// The callback takes raw bytes and a byte count, so the length is the number of floats times four.
// A block whose length is no multiple of the channel count is passed on as it is.
void Feed(CaptureCallbackState& state, std::vector<float> block) {
    capture_callback(state, reinterpret_cast<const std::byte*>(block.data()), block.size() * sizeof(float));
}

std::vector<float> Drain(RingConsumer<float>& consumer) {
    std::vector<float> out;
    // The loop ends when the ring has nothing more to give, not on a sample of 0.0, so silence is
    // kept in the result.
    while (auto v = ring_pop(consumer))
        out.push_back(*v);
    return out;
}

// One resampler serves all the calls, so its last sample and fractional position carry over from
// one input to the next. The outputs gather in a single vector, which lets a split stream be
// compared directly with an unsplit one.
std::vector<float> Resample(double step, const std::vector<std::vector<float>>& calls) {
    LinearResampler r = resampler_new(step);
    std::vector<float> out;
    for (const auto& input : calls)
        linear_resample(r, input, out);
    return out;
}

} // namespace

TEST(CaptureCallback, StereoFramesAreAveragedAndATrailingPartialFrameIsIgnored) {
    RingConsumer<float> consumer;
    auto state = CallbackState(2, 16, consumer);
    // The frames average to (0.2 + 0.4) / 2 = 0.3 and (-1.0 + 0.0) / 2 = -0.5. The meter reads the
    // mixed signal, so its peak is 0.5 and neither the raw 1.0 nor the stray 0.9.
    Feed(state, {0.2f, 0.4f, -1.0f, 0.0f, 0.9f}); // the lone 0.9 is half a frame
    const auto mono = Drain(consumer);
    ASSERT_EQ(mono.size(), 2u);
    EXPECT_FLOAT_EQ(mono[0], 0.3f);
    EXPECT_FLOAT_EQ(mono[1], -0.5f);
    EXPECT_FLOAT_EQ(state.level->load(), 0.5f);
}

TEST(CaptureCallback, TheLevelIsAPeakThatDecaysPerBlockAndSkipsNaN) {
    RingConsumer<float> consumer;
    auto state = CallbackState(1, 64, consumer, 1.0f);
    // The block's peak is 0.5, below the decayed level 1.0 * 0.85, so the decay wins. The silent
    // block after it gives 0.85 * 0.85 = 0.7225.
    Feed(state, {0.1f, -0.5f, 0.2f});
    EXPECT_FLOAT_EQ(state.level->load(), 0.85f);
    Feed(state, {0.0f, 0.0f});
    EXPECT_FLOAT_EQ(state.level->load(), 0.7225f);
    state.level->store(0.2f);
    // The NaN sample counts for nothing in the peak, which leaves only the decay: 0.2 * 0.85 =
    // 0.17.
    Feed(state, {std::numeric_limits<float>::quiet_NaN()});
    EXPECT_FLOAT_EQ(state.level->load(), 0.17f);
    // A NaN level is not carried on: the next block's peak replaces it.
    state.level->store(std::numeric_limits<float>::quiet_NaN());
    Feed(state, {0.25f});
    EXPECT_FLOAT_EQ(state.level->load(), 0.25f);
}

TEST(CaptureCallback, AFullRingKeepsTheOldestSamplesAndDropsTheNewest) {
    RingConsumer<float> consumer;
    auto state = CallbackState(1, 4, consumer);
    Feed(state, {0.1f, 0.2f, 0.3f});
    // One of the four slots is still free, so 0.4 goes in and 0.5 and 0.6 are lost. The callback
    // never overwrites what waits to be read.
    Feed(state, {0.4f, 0.5f, 0.6f});
    EXPECT_EQ(Drain(consumer), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f}));
}

TEST(CaptureCallback, NeitherAllocatesNorFailsOnIntegerFormats) {
    RingConsumer<float> consumer;
    auto state = CallbackState(2, 4096, consumer);
    state.format = AudioSampleFormat::I16;
    // 441 stereo frames with both channels at 16384, which is half of 32768 and so reads as 0.5.
    std::vector<int16_t> block(2 * 441, 16384);
    std::size_t allocations = 0;
    {
        // The scope holds the callback alone, because draining and the test macros may allocate
        // themselves. The count is copied out before the scope closes.
        VoiceTest::AllocationCount count;
        capture_callback(state, reinterpret_cast<const std::byte*>(block.data()), block.size() * 2);
        allocations = count.Count();
    }
    EXPECT_EQ(allocations, 0u);
    EXPECT_FLOAT_EQ(state.level->load(), 0.5f);
    EXPECT_EQ(Drain(consumer).size(), 441u);
}

TEST(LinearResampler, AtEqualRatesTheOutputIsTheInputOneSampleLate) {
    // The output starts from an initial 0.0 held as the previous sample, so the newest input stays
    // inside the resampler until another one follows it.
    EXPECT_EQ(Resample(1.0, {{0.5f, -0.25f, 1.0f}}), (std::vector<float>{0.0f, 0.5f, -0.25f}));
    // Split across calls, the same stream.
    EXPECT_EQ(Resample(1.0, {{0.5f}, {-0.25f, 1.0f}, {0.75f}}), (std::vector<float>{0.0f, 0.5f, -0.25f, 1.0f}));
    EXPECT_TRUE(Resample(1.0, {{}}).empty());
}

TEST(LinearResampler, A44100HzDeviceGivesA480SampleFrameFromAbout441Samples) {
    // The step is the number of input samples passed for each output sample: 441 / 0.91875 = 480.
    const double step = 44100.0 / 48000.0;
    EXPECT_DOUBLE_EQ(step, 0.91875);
    std::vector<float> ramp(441);
    for (std::size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = static_cast<float>(i) / 1000.0f;
    const auto out = Resample(step, {ramp});
    EXPECT_NEAR(static_cast<double>(out.size()), 480.0, 1.0);
    // Interpolated between neighbours, one input sample late.
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    // Output 10 lies at input position 9.1875, less the one sample of delay: 8.1875 on the ramp,
    // or 0.0081875.
    EXPECT_NEAR(out[10], (10 * step - 1) / 1000.0, 1e-6);
    // In 10 ms calls the count is the same as in one call.
    std::vector<std::vector<float>> pieces;
    // Nine pieces of 49 samples. Each is worth about 53.3 outputs, so the count only agrees if the
    // fraction of a step survives between calls.
    for (std::size_t at = 0; at < ramp.size(); at += 49)
        pieces.emplace_back(ramp.begin() + static_cast<std::ptrdiff_t>(at),
                            ramp.begin() + static_cast<std::ptrdiff_t>(std::min(at + 49, ramp.size())));
    EXPECT_EQ(Resample(step, pieces).size(), out.size());
}

TEST(LinearResampler, ADownwardStepLeavesUnreadInputBehind) {
    // Step 2: each output needs two new samples; the odd one left at the end of a call is lost.
    EXPECT_EQ(Resample(2.0, {{1.0f, 2.0f, 3.0f, 4.0f}}), (std::vector<float>{0.0f, 2.0f}));
    // The 4 left over from the first call is gone, so the second call continues from 3 with 5 and
    // 6 and gives 5. Had it been kept, the third output would be 4.
    EXPECT_EQ(Resample(2.0, {{1.0f, 2.0f, 3.0f, 4.0f}, {5.0f, 6.0f}}), (std::vector<float>{0.0f, 2.0f, 5.0f}));
}

TEST(CapturePump, SamplesBecome16BitAtFullScale32767) {
    // Scaling is by 32767 and the fraction is cut towards zero: 0.5 gives 16383.5 and becomes
    // 16383. Only values beyond full scale reach the clamp, which is why -1.0 gives -32767 but
    // -1.5 gives -32768. NaN becomes silence.
    const std::vector<std::pair<float, int16_t>> cases = {
        {1.0f, 32767}, {-1.0f, -32767}, {1.5f, 32767}, {-1.5f, -32768}, {0.5f, 16383}, {-0.5f, -16383},
        {0.0f, 0},     {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const auto& [x, expected] : cases)
        EXPECT_EQ(pump_sample(x), expected) << x;
}

namespace {

// Plays both the microphone and the playback around a real pump: the test holds the producers, the
// pump reads the other ends. The source and the transmit switch are shared, so a test can look at
// or flip them between ticks. Without a reference the pump gets a null pointer and a playback rate
// of 0.
struct PumpRig {
    explicit PumpRig(uint32_t micRate, bool withReference) {
        // Room for one second of microphone samples; `speak` ignores a failed push, so a test must
        // tick before more than that is waiting.
        auto ring = ring_new<float>(micRate);
        mic = std::move(ring.producer);
        CaptureInput input;
        input.ring = std::move(ring.consumer);
        input.sampleRate = micRate;
        if (withReference) {
            auto ref = ring_new<float>(24000);
            played = std::move(ref.producer);
            reference = std::make_shared<LockedReference>();
            reference->consumer = std::move(ref.consumer);
        }
        pump = capture_pump_new(std::move(input), source, reference, withReference ? 48000 : 0, transmit);
    }
    // The phase runs on across calls, so the tone has no jump where one call ends and the next
    // begins. It is computed for 48000 Hz whatever rate the rig was given.
    void speak(std::size_t samples, double hz = 440.0) {
        for (std::size_t i = 0; i < samples; ++i, ++phase)
            (void)ring_push(mic, static_cast<float>(0.3 * std::sin(2 * std::numbers::pi * hz * phase / 48000.0)));
    }

    std::shared_ptr<VoiceTest::FakeAudioSource> source = std::make_shared<VoiceTest::FakeAudioSource>();
    std::shared_ptr<std::atomic<bool>> transmit = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<LockedReference> reference;
    RingProducer<float> mic;
    RingProducer<float> played;
    std::unique_ptr<CapturePump> pump;
    uint64_t phase = 0;
};

} // namespace

TEST(CapturePump, TransmitOffProcessesEveryFrameButHandsNoneToTheSource) {
    PumpRig rig(48000, false);
    rig.speak(1000); // two frames and a leftover
    capture_pump_tick(*rig.pump);
    EXPECT_EQ(rig.pump->processor.processed(), 2u);
    EXPECT_EQ(rig.source->frames, 0);
    // 1000 samples are two frames of 480 and 40 over. Those 40 wait for the 480 spoken next, which
    // complete just one more frame.
    EXPECT_EQ(rig.pump->mic.size(), 1000u - 2 * PumpFrame);
    rig.transmit->store(true);
    rig.speak(480);
    capture_pump_tick(*rig.pump);
    EXPECT_EQ(rig.pump->processor.processed(), 3u);
    EXPECT_EQ(rig.source->frames, 1);
    // Without a playback there is no far end at all.
    EXPECT_EQ(rig.pump->processor.reversed(), 0u);
}

// A pump that finds more than a frame and a half waiting at every tick of a second drops the
// excess, oldest first; one whose ticks now and then find little keeps every sample.
TEST(CapturePump, AStandingMicrophoneBacklogIsDroppedOnceASecond) {
    struct Case {
        std::size_t odd, even; // samples spoken before odd and even ticks
        int ticks;
        std::size_t processed; // frames
    };
    // At 960 a tick, 99 ticks pass 198 frames; the 100th completes the second and passes one
    // instead of two, giving 199. With 480 a tick the backlog stays under 720, and with 0 and 960
    // in turn every other tick finds nothing, so both keep all 200 frames. At 1200 a tick one of
    // 250 frames is lost.
    const Case table[] = {{960, 960, 99, 198},  {960, 960, 100, 199}, {960, 960, 200, 398},
                          {480, 480, 200, 200}, {0, 960, 200, 200},   {1200, 1200, 100, 249}};
    for (const Case& c : table) {
        PumpRig rig(48000, false);
        for (int tick = 1; tick <= c.ticks; ++tick) {
            rig.speak(tick % 2 ? c.odd : c.even);
            capture_pump_tick(*rig.pump);
        }
        EXPECT_EQ(rig.pump->processor.processed(), c.processed) << c.odd << "/" << c.even << " x " << c.ticks;
    }
}

TEST(CapturePump, ThePlayedSignalGoesInAsTheFarEndFirst) {
    PumpRig rig(48000, true);
    for (int i = 0; i < 1500; ++i)
        (void)ring_push(rig.played, 0.1f);
    rig.speak(480);
    capture_pump_tick(*rig.pump);
    // A single tick takes every whole frame of the reference, 1500 / 480 = 3 with 60 left, though
    // only one microphone frame is waiting.
    EXPECT_EQ(rig.pump->processor.reversed(), 3u);
    EXPECT_EQ(rig.pump->processor.processed(), 1u);
}

namespace {

// How far the processing lowers a far-end echo (noise in bursts, heard 20 ms late at half level)
// over the last 4 of 8 seconds, in dB; with or without the far end given to it.
double EchoReductionDb(bool farEndGiven) {
    EchoProcessor processor;
    // The fixed seed gives both runs the same noise, so their results differ only by the far end.
    std::mt19937 rng(7);
    std::normal_distribution<float> noise(0.0f, 0.15f);
    constexpr std::size_t delay = 960;
    std::vector<int16_t> far(PumpFrame), mic(PumpFrame), history(delay + PumpFrame, 0);
    double echoIn = 0, echoOut = 0;
    constexpr int frames = 800;
    for (int f = 0; f < frames; ++f) {
        // 30 frames are 300 ms, so 600 ms of noise alternate with 300 ms of silence.
        const bool burst = (f / 30) % 3 != 2;
        for (std::size_t i = 0; i < PumpFrame; ++i)
            far[i] = pump_sample(burst ? noise(rng) : 0.0f);
        // The history holds 1440 samples, oldest first. Moving it down one frame and appending the
        // new one leaves at its start the frame played 960 samples, or 20 ms, earlier.
        std::copy(history.begin() + PumpFrame, history.end(), history.begin());
        std::copy(far.begin(), far.end(), history.end() - PumpFrame);
        for (std::size_t i = 0; i < PumpFrame; ++i)
            mic[i] = static_cast<int16_t>(history[i] / 2);
        if (farEndGiven) {
            EXPECT_EQ(processor.reverse(far.data()), 0);
        }
        // The energy is summed before processing because `process` overwrites the samples in
        // `mic`.
        double in = 0;
        for (int16_t s : mic)
            in += double(s) * s;
        (void)processor.process(mic.data());
        double out = 0;
        for (int16_t s : mic)
            out += double(s) * s;
        // The first 400 frames give the canceller time to adapt and are left out of both sums.
        if (f >= frames / 2) {
            echoIn += in;
            echoOut += out;
        }
    }
    // The floor of 1.0 keeps the division valid when the output is entirely silent.
    return 10 * std::log10(echoIn / std::max(echoOut, 1.0));
}

} // namespace

TEST(EchoProcessor, ThePlayedSignalMixedIntoTheMicrophoneIsClearlyReduced) {
    const double cancelled = EchoReductionDb(true);
    const double alone = EchoReductionDb(false); // noise suppression by itself
    // 25 dB means the energy falls to about 1/316. The second check ensures that at least 20 dB of
    // it comes from knowing the far end, since noise suppression also lowers this noise.
    EXPECT_GT(cancelled, 25.0);
    EXPECT_GT(cancelled - alone, 20.0) << "with the far end " << cancelled << " dB, without " << alone << " dB";
}
