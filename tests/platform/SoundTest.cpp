// Streamed sound instances under SDL's dummy audio driver.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "platform/DynamicSoundEffectInstance.h"
#include "platform/SoundEffect.h"
#include "support/WallClock.h"

using namespace Platform;

namespace {

// The dummy driver plays in real time on its own thread.
template <class Condition>
bool WaitFor(Condition done) {
    return TestSupport::Eventually(done);
}

class SoundTest : public ::testing::Test {
protected:
    // Runs after the test body, when the voices local to it are already destroyed.
    void TearDown() override { SoundEffect::Shutdown(); }
    // 10 ms of silence at 22050 Hz mono.
    std::vector<uint8_t> pcm = std::vector<uint8_t>(441, 0);
};

TEST_F(SoundTest, SubmittedBuffersAreConsumedWhilePlaying) {
    ASSERT_TRUE(SoundEffect::IsAvailable());
    DynamicSoundEffectInstance voice(22050, 1);
    voice.SubmitBuffer(pcm);
    voice.SubmitBuffer(pcm);
    // Submitting only queues: both buffers wait and the voice stays stopped until Play.
    EXPECT_EQ(voice.PendingBufferCount(), 2);
    EXPECT_EQ(voice.State(), SoundState::Stopped);
    voice.Play();
    EXPECT_EQ(voice.State(), SoundState::Playing);
    EXPECT_TRUE(WaitFor([&] { return voice.PendingBufferCount() == 0; }));
}

TEST_F(SoundTest, BufferNeededFillsTheEmptyPlacesOnPlayAndUpdate) {
    DynamicSoundEffectInstance voice(22050, 2);
    int raised = 0;
    voice.BufferNeeded = [&](DynamicSoundEffectInstance& v) {
        ++raised;
        if (v.PendingBufferCount() < DynamicSoundEffectInstance::TargetPendingBuffers) {
            // 400 bytes are 100 whole stereo frames of 4 bytes; the full 441 would end in the
            // middle of one.
            v.SubmitBuffer(pcm, 0, 400);
        }
    };
    voice.SubmitBuffer(pcm, 0, 400);
    voice.Play(); // one place taken, two empty
    EXPECT_EQ(raised, 2);
    // An upper bound and not an exact count, because the audio thread may already have consumed a
    // buffer.
    EXPECT_EQ(voice.PendingBufferCount() <= 3, true);
    // Update has nothing to ask for while all places are taken, so a buffer has to be played out
    // first.
    ASSERT_TRUE(WaitFor([&] { return voice.PendingBufferCount() < 3; }));
    const int before = raised;
    SoundEffect::Update();
    EXPECT_GT(raised, before);
    voice.Pause();
    const int paused = raised;
    SoundEffect::Update();
    EXPECT_EQ(raised, paused); // not raised unless playing
}

TEST_F(SoundTest, StopDropsPendingBuffersAndDisposeIsFinal) {
    DynamicSoundEffectInstance voice(44100, 2);
    // One second of 16-bit stereo. With two of them queued, Stop comes long before playback could
    // have used them up.
    std::vector<uint8_t> second(44100 * 4, 0);
    voice.SubmitBuffer(second);
    voice.SubmitBuffer(second);
    voice.Play();
    voice.Stop();
    EXPECT_EQ(voice.State(), SoundState::Stopped);
    EXPECT_TRUE(WaitFor([&] { return voice.PendingBufferCount() == 0; }));
    voice.Dispose();
    EXPECT_TRUE(voice.IsDisposed());
    // After Dispose, both calls are expected to do nothing and not to throw.
    voice.SubmitBuffer(second);
    voice.Play();
    EXPECT_EQ(voice.PendingBufferCount(), 0);
    EXPECT_EQ(voice.State(), SoundState::Stopped);
}

TEST_F(SoundTest, PartialFramesAndBadRangesAreHandled) {
    DynamicSoundEffectInstance voice(22050, 2);
    voice.SubmitBuffer(pcm, 0, 3); // less than one 4-byte frame: nothing queued
    EXPECT_EQ(voice.PendingBufferCount(), 0);
    // 400 + 42 is 442, one byte past the end of the 441-byte buffer.
    EXPECT_THROW(voice.SubmitBuffer(pcm, 400, 42), std::out_of_range);
    EXPECT_THROW(DynamicSoundEffectInstance(22050, 3), std::invalid_argument);
    EXPECT_THROW(DynamicSoundEffectInstance(100, 1), std::invalid_argument);
}

TEST_F(SoundTest, VolumesPitchAndPanAreClamped) {
    DynamicSoundEffectInstance voice(22050, 1);
    const struct {
        float in, volume, pitch, pan;
    } cases[] = {{-2, 0, -1, -1}, {0.5f, 0.5f, 0.5f, 0.5f}, {3, 1, 1, 1}};
    // The same input goes to all three setters, but volume is held to 0..1 while pitch and pan go
    // from -1 to 1. So -2 becomes 0, -1 and -1.
    for (const auto& c : cases) {
        voice.SetVolume(c.in);
        voice.SetPitch(c.in);
        voice.SetPan(c.in);
        EXPECT_FLOAT_EQ(voice.Volume(), c.volume);
        EXPECT_FLOAT_EQ(voice.Pitch(), c.pitch);
        EXPECT_FLOAT_EQ(voice.Pan(), c.pan);
    }
    SoundEffect::SetMasterVolume(0);
    EXPECT_FLOAT_EQ(SoundEffect::MasterVolume(), 0);
    // The master volume is static and not tied to a voice, so it is put back for whatever runs
    // next.
    SoundEffect::SetMasterVolume(1);
}

// Ticks are 100 ns and samples 16 bits. 32768 bytes at 44100 Hz stereo are 32768 / 176400 s, or
// 1857596.37 ticks, with the fraction dropped. A rate of zero gives zero instead of a division by
// it.
TEST(SoundEffectDuration, BytesOfPcmLastTheirTime) {
    const struct {
        size_t bytes;
        int rate, channels;
        int64_t ticks;
    } cases[] = {
        {44100, 22050, 1, 10'000'000}, // one second of mono
        {32768, 44100, 2, 1'857'596},  // one music chunk
        {0, 22050, 1, 0},
        {100, 0, 1, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SoundEffect::GetSampleDuration(c.bytes, c.rate, c.channels), c.ticks) << c.bytes;
    }
}

} // namespace
