// The mixer on its own: smoothing, equal-power pan, muffling, the master glide, the voice limit,
// removal and retirement.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "voice/CountingAllocator.h"
#include "voice/src/audio/Mixer.h"

using namespace Voice;

namespace {

struct TestVoice {
    std::shared_ptr<SourceState> state;
    RingProducer<float> feed;
    void Fill(float value, int count) {
        for (int i = 0; i < count; ++i)
            (void)ring_push(feed, value);
    }
};

struct MixerRig {
    explicit MixerRig(uint32_t rate = 48000) : pair(mixer_new(rate)), rate(rate) {}
    TestVoice Add(uint32_t id, float gain, float pan, bool muffled) {
        auto samples = ring_new<float>(9600);
        TestVoice v{std::make_shared<SourceState>(gain, pan, muffled), std::move(samples.producer)};
        EXPECT_TRUE(mixer_add_source(pair.control,
                                     make_mixer_source(id, rate, v.state, std::move(samples.consumer))));
        return v;
    }
    std::vector<float> Render(std::size_t frames) {
        std::vector<float> out(2 * frames);
        mixer_render(pair.mixer, out.data(), out.size());
        return out;
    }
    MixerPair pair;
    uint32_t rate;
};

constexpr float Diagonal = 0.70710677f;

} // namespace

TEST(VoiceMixer, AConstantVoiceSettlesOnTheEqualPowerCurve) {
    const std::tuple<float, bool, float, float> table[] = {
        {0.0f, false, Diagonal, Diagonal}, {-1.0f, false, 1.0f, 0.0f},
        {1.0f, false, 0.0f, 1.0f},         {0.0f, true, 0.5011872f * Diagonal, 0.5011872f * Diagonal},
        {3.0f, false, 0.0f, 1.0f}, // the pan is clamped
    };
    for (auto [pan, muffled, left, right] : table) {
        MixerRig rig;
        TestVoice v = rig.Add(1, 1.0f, pan, muffled);
        v.Fill(1.0f, 4800);
        auto out = rig.Render(4800);
        EXPECT_NEAR(out[2 * 4799], left, 1e-5) << pan << muffled;
        EXPECT_NEAR(out[2 * 4799 + 1], right, 1e-5) << pan << muffled;
        EXPECT_EQ(out[0], 0.0f); // the interpolation starts from a silent sample
    }
}

TEST(VoiceMixer, AGainJumpReachesAbout63PercentAfter50Milliseconds) {
    MixerRig rig;
    TestVoice v = rig.Add(1, 0.0f, -1.0f, false);
    v.Fill(1.0f, 9600);
    rig.Render(1);
    v.state->store({1.0f, -1.0f, false});
    auto out = rig.Render(2400);
    EXPECT_NEAR(out[2 * 2399], 1.0f - std::exp(-1.0f), 2e-3);
}

TEST(VoiceMixer, TheMasterGlidesFromOneTowardsTheVolume) {
    MixerRig rig;
    mixer_set_volume(rig.pair.control, 0.3f);
    TestVoice v = rig.Add(1, 1.0f, -1.0f, false);
    v.Fill(1.0f, 9600);
    auto out = rig.Render(2401);
    EXPECT_NEAR(out[2 * 2400], 0.3f + 0.7f * std::exp(-1.0f), 2e-3); // about 0.56
    for (float cell : {-2.0f, std::nanf("")}) {
        MixerRig quiet;
        mixer_set_volume(quiet.pair.control, cell);
        TestVoice q = quiet.Add(1, 1.0f, -1.0f, false);
        q.Fill(1.0f, 9600);
        auto tail = quiet.Render(9600);
        EXPECT_NEAR(tail[2 * 9599], std::exp(-4.0f), 1e-3); // gliding to 0
    }
}

TEST(VoiceMixer, TwoFullScaleVoicesInPhaseAreClippedToOne) {
    MixerRig rig;
    TestVoice a = rig.Add(1, 1.0f, 0.0f, false);
    TestVoice b = rig.Add(2, 1.0f, 0.0f, false);
    a.Fill(1.0f, 100);
    b.Fill(1.0f, 100);
    auto out = rig.Render(50);
    EXPECT_EQ(out[2 * 49], 1.0f);
    EXPECT_EQ(out[2 * 49 + 1], 1.0f);
}

TEST(VoiceMixer, TheStepFollowsTheOutputRate) {
    EXPECT_DOUBLE_EQ(make_mixer_source(1, 44100, std::make_shared<SourceState>(1, 0, false), {}).step,
                     48000.0 / 44100);
    EXPECT_DOUBLE_EQ(make_mixer_source(1, 48000, std::make_shared<SourceState>(1, 0, false), {}).step, 1.0);
    // At 44100 Hz a ramp advances by 1.0884 remote samples per output sample.
    MixerRig rig(44100);
    TestVoice v = rig.Add(1, 1.0f, -1.0f, false);
    for (int i = 0; i < 200; ++i)
        (void)ring_push(v.feed, float(i) / 1000.0f);
    auto out = rig.Render(101);
    EXPECT_NEAR(out[2 * 100], (100 * 48000.0 / 44100 - 1) / 1000.0, 1e-5);
}

TEST(VoiceMixer, AVoiceThatRunsDryPlaysSilenceAndResumes) {
    MixerRig rig;
    TestVoice v = rig.Add(1, 1.0f, -1.0f, false);
    v.Fill(1.0f, 10);
    auto out = rig.Render(20);
    EXPECT_EQ(out[2 * 5], 1.0f);
    EXPECT_EQ(out[2 * 19], 0.0f);
    v.Fill(0.5f, 10);
    out = rig.Render(5);
    EXPECT_EQ(out[2 * 4], 0.5f);
}

TEST(VoiceMixer, The49thVoiceIsNeverHeardAndGoesToTheRetiredRing) {
    MixerRig rig;
    std::vector<TestVoice> voices;
    for (uint32_t id = 1; id <= 48; ++id)
        voices.push_back(rig.Add(id, 0.0f, 0.0f, false));
    rig.Render(1);
    TestVoice extra = rig.Add(49, 1.0f, -1.0f, false);
    extra.Fill(1.0f, 100);
    std::weak_ptr<SourceState> watch = extra.state;
    extra.state.reset();
    auto out = rig.Render(50);
    EXPECT_EQ(out[2 * 49], 0.0f);
    EXPECT_EQ(rig.pair.mixer.sources.size(), 48u);
    EXPECT_FALSE(watch.expired());
    mixer_collect_retired(rig.pair.control);
    EXPECT_TRUE(watch.expired());
}

TEST(VoiceMixer, ARemovedVoiceIsRetiredOnceAndARepeatedIdIsIgnored) {
    MixerRig rig;
    TestVoice a = rig.Add(1, 1.0f, -1.0f, false);
    TestVoice b = rig.Add(2, 1.0f, 1.0f, false);
    TestVoice c = rig.Add(3, 1.0f, 1.0f, false);
    rig.Render(1);
    mixer_remove_source(rig.pair.control, 1);
    mixer_remove_source(rig.pair.control, 1);
    mixer_remove_source(rig.pair.control, 77);
    rig.Render(1);
    ASSERT_EQ(rig.pair.mixer.sources.size(), 2u);
    EXPECT_EQ(rig.pair.mixer.sources[0].id, 3u); // the last one moved into the gap
    EXPECT_EQ(rig.pair.mixer.sources[1].id, 2u);
    auto retired = ring_pop(rig.pair.control.retired);
    ASSERT_TRUE(retired);
    EXPECT_EQ(retired->id, 1u);
    EXPECT_FALSE(ring_pop(rig.pair.control.retired));
    a.Fill(1.0f, 10);
    auto out = rig.Render(5);
    EXPECT_EQ(out[2 * 4], 0.0f); // nothing on the left any more
}

TEST(VoiceMixer, AFullNewSourceRingRefusesAndReleasesTheRecord) {
    MixerRig rig;
    std::vector<TestVoice> voices;
    for (uint32_t id = 1; id <= 48; ++id)
        voices.push_back(rig.Add(id, 0.0f, 0.0f, false));
    auto state = std::make_shared<SourceState>(1.0f, 0.0f, false);
    std::weak_ptr<SourceState> watch = state;
    EXPECT_FALSE(mixer_add_source(rig.pair.control, make_mixer_source(49, 48000, std::move(state), {})));
    EXPECT_TRUE(watch.expired());
}

TEST(VoiceMixer, RenderingAllocatesNothing) {
    MixerRig rig;
    std::vector<TestVoice> voices;
    for (uint32_t id = 1; id <= 48; ++id)
        voices.push_back(rig.Add(id, 0.5f, 0.0f, id % 2 == 0));
    for (TestVoice& v : voices)
        v.Fill(0.25f, 4096);
    std::vector<float> out(4096);
    rig.Render(1);
    mixer_remove_source(rig.pair.control, 7);
    VoiceTest::AllocationCount count;
    mixer_render(rig.pair.mixer, out.data(), out.size());
    mixer_render(rig.pair.mixer, out.data(), out.size());
    EXPECT_EQ(count.Count(), 0u);
}

// A voice that keeps more waiting than jitter needs loses the excess once a second, down to the
// block it plays and 2.5 ms at a block's start; one that keeps less keeps it all. Each 10 ms block
// brings samples valued by the block's number, so the heard value tells how many blocks late the
// voice plays.
TEST(VoiceMixer, AStandingBacklogIsTrimmedToTheBlockAndAMarginOnceASecond) {
    struct Case {
        int waiting;   // blocks waiting before the first
        int lateAt50;  // blocks late half a second in
        int lateAt150; // and a second and a half in
    };
    const Case table[] = {{10, 10, 0}, {1, 1, 0}, {0, 0, 0}};
    for (const Case& c : table) {
        MixerRig rig;
        TestVoice v = rig.Add(1, 1.0f, 0.0f, false);
        v.Fill(0.0f, 480 * c.waiting);
        for (int block = 1; block <= 150; ++block) {
            v.Fill(0.001f * static_cast<float>(block), 480);
            const auto out = rig.Render(480);
            const int late = block == 50 ? c.lateAt50 : block == 150 ? c.lateAt150 : -1;
            if (late >= 0) {
                EXPECT_NEAR(out[2 * 479], 0.001f * static_cast<float>(block - late) * Diagonal, 0.0003f)
                    << c.waiting << " blocks waiting, block " << block;
            }
            if (block == 150 && c.waiting > 0) { // the margin plays first: what waited is kept
                EXPECT_NEAR(out[0], 0.001f * static_cast<float>(block - 1) * Diagonal, 0.0003f);
            }
        }
    }
}

// Frames that come two at a time every 20 ms: the trim keeps what the emptiest block needs, so
// the voice never runs dry, yet plays at most a block behind its arrivals.
TEST(VoiceMixer, AVoiceFedInBurstsIsTrimmedWithoutRunningDry) {
    MixerRig rig;
    TestVoice v = rig.Add(1, 1.0f, 0.0f, false);
    v.Fill(0.001f, 480 * 12);
    int silent = 0;
    float last = 0.0f;
    for (int block = 2; block <= 300; ++block) {
        if (block % 2 == 0)
            v.Fill(0.001f * static_cast<float>(block), 960);
        const auto out = rig.Render(480);
        for (std::size_t f = 1; f < 480; ++f)
            silent += out[2 * f] == 0.0f ? 1 : 0;
        last = out[2 * 479];
    }
    EXPECT_EQ(silent, 0) << "the voice ran dry";
    EXPECT_NEAR(last, 0.001f * 300.0f * Diagonal, 0.0003f) << "the voice still plays late";
}
