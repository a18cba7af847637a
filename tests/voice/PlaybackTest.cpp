// The playback stream: chunked mixing, the mapping onto the device's channels and format, the
// reference signal, and a real stream on SDL's disk driver.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/SdlAudioDevices.h"
#include "support/WallClock.h"
#include "voice/CountingAllocator.h"
#include "voice/FakeAudioDevices.h"
#include "voice/src/audio/Playback.h"

using namespace Voice;
using namespace VoiceTest;

namespace {

// The test's side of one voice: gain, pan and muffling go through the shared state, samples
// through the ring's producer.
struct Fed {
    std::shared_ptr<SourceState> state;
    RingProducer<float> feed;
};

Fed AddVoice(MixerControl& control, uint32_t rate, float gain, float pan) {
    auto samples = ring_new<float>(9600);
    // The producer stays with the test while the consumer moves into the mixer's record; the state
    // is held by both.
    Fed fed{std::make_shared<SourceState>(gain, pan, false), std::move(samples.producer)};
    EXPECT_TRUE(
        mixer_add_source(control, make_mixer_source(1, rate, fed.state, std::move(samples.consumer))));
    return fed;
}

template <class T>
std::vector<T> Read(const std::vector<std::byte>& bytes) {
    // The size is rounded down to whole values: 10 bytes read as float give 2 values, and the last
    // 2 bytes are ignored. Copying also avoids reading the bytes through a wrongly typed pointer.
    std::vector<T> out(bytes.size() / sizeof(T));
    std::memcpy(out.data(), bytes.data(), out.size() * sizeof(T));
    return out;
}

} // namespace

TEST(VoicePlayback, LargeBlocksAreMixedInChunksWithSmoothingCarriedAcross) {
    // The same voice through one 5000-frame callback block and through one mixer call.
    auto run = [](bool viaCallback) {
        MixerPair pair = mixer_new(48000);
        // The master glides from 1 towards 0.3 with a time constant of 50 ms. After 5000 frames,
        // about 104 ms, it is still near 0.39, so a glide restarted at a chunk border would change
        // the output.
        mixer_set_volume(pair.control, 0.3f);
        Fed fed = AddVoice(pair.control, 48000, 0.2f, -0.5f);
        // One sample more than the 5000 frames rendered, so the voice does not run dry in either
        // run.
        for (int i = 0; i < 5001; ++i)
            (void)ring_push(fed.feed, std::sin(float(i) * 0.01f));
        // Stored before the first render, so both runs see the same new gain, pan and muffling
        // from their first frame.
        fed.state->store({1.0f, 0.5f, true});
        std::vector<float> out(10000);
        if (viaCallback) {
            // Has room for all 5000 reference samples, so the count below is not cut short by a
            // full ring.
            auto reference = ring_new<float>(24000);
            PlaybackCallbackState state = playback_state_new(
                std::move(pair.mixer), std::move(reference.producer), 2, Platform::AudioSampleFormat::F32);
            playback_callback(state, reinterpret_cast<std::byte*>(out.data()), out.size() * sizeof(float));
            int pushed = 0;
            // The reference is mono: 10000 interleaved floats are 5000 stereo frames and give 5000
            // samples.
            while (ring_pop(reference.consumer))
                ++pushed;
            EXPECT_EQ(pushed, 5000);
        } else {
            mixer_render(pair.mixer, out.data(), out.size());
        }
        return out;
    };
    // Compared exactly, without a tolerance: chunking must not change a single sample.
    EXPECT_EQ(run(true), run(false));
}

TEST(VoicePlayback, MonoAndMultiChannelDevicesGetTheirMappingAndTheReference) {
    struct Case {
        uint16_t channels;
        Platform::AudioSampleFormat format;
    };
    for (Case c : {Case{1, Platform::AudioSampleFormat::F32}, Case{6, Platform::AudioSampleFormat::U16},
                   Case{2, Platform::AudioSampleFormat::I16}, Case{3, Platform::AudioSampleFormat::I32}}) {
        MixerPair pair = mixer_new(48000);
        // With pan -1 the left gain is 1 and the right 0, so a sample of 0.5 should come out as
        // 0.5 and 0.
        Fed fed = AddVoice(pair.control, 48000, 1.0f, -1.0f); // all on the left
        for (int i = 0; i < 10; ++i)
            (void)ring_push(fed.feed, 0.5f);
        auto reference = ring_new<float>(24000);
        PlaybackCallbackState state =
            playback_state_new(std::move(pair.mixer), std::move(reference.producer), c.channels, c.format);
        const std::size_t width = sample_bytes(c.format);
        // Four whole frames and one sample of a fifth.
        std::vector<std::byte> block((4 * c.channels + 1) * width, std::byte{0x55});
        // The block starts out filled with 0x55 bytes, which are not silence in any of the four
        // formats, so a sample the callback fails to write shows up. For six u16 channels it is (4
        // * 6 + 1) * 2 = 50 bytes.
        playback_callback(state, block.data(), block.size());
        auto at = [&](std::size_t frame, std::size_t channel) {
            return read_sample(c.format, block.data() + (frame * c.channels + channel) * width);
        };
        EXPECT_EQ(*ring_pop(reference.consumer), 0.0f); // the first frame is the silent start
        for (std::size_t frame = 1; frame < 4; ++frame) {
            if (c.channels == 1) {
                // A mono device gets the mean of both sides: (0.5 + 0) / 2 = 0.25.
                EXPECT_EQ(at(frame, 0), 0.25f);
            } else {
                // The tolerance covers integer rounding: one i16 step is about 0.00003.
                EXPECT_NEAR(at(frame, 0), 0.5f, 1e-4);
                EXPECT_NEAR(at(frame, 1), 0.0f, 1e-4);
                for (std::size_t ch = 2; ch < c.channels; ++ch)
                    EXPECT_EQ(at(frame, ch), 0.0f); // silence: 32768 for u16
            }
            // The reference is the same mean of left and right whatever the device's channel
            // count, and gets one sample per frame.
            EXPECT_NEAR(*ring_pop(reference.consumer), 0.25f, 1e-6);
        }
        // With one channel the extra sample is a whole fifth frame, so only wider layouts have a
        // partial one. Its sample must be silenced, not left at 0x55.
        if (c.channels > 1) {
            EXPECT_EQ(read_sample(c.format, block.data() + 4 * c.channels * width),
                      0.0f); // the partial frame
        }
    }
}

TEST(VoicePlayback, TheCallbackAllocatesNothing) {
    FakeAudioDevices fake;
    fake.devices = {{.name = "Out", .output = true, .config = {2, 48000, Platform::AudioSampleFormat::F32}}};
    fake.defaultOutput = 0;
    // The empty name selects the default output, which is set to device 0 above.
    auto built = build_output_stream(fake, "", 1.0f);
    ASSERT_TRUE(std::holds_alternative<Playback>(built));
    Playback& playback = std::get<Playback>(built);
    Fed fed = AddVoice(playback.control, 48000, 1.0f, 0.0f);
    // Two blocks of 4096 frames take 8192 samples, so the voice is still sounding at the end of
    // the second.
    for (int i = 0; i < 9600; ++i)
        (void)ring_push(fed.feed, 0.1f);
    std::vector<std::byte> block(4096 * 2 * sizeof(float));
    FakeAudioDevices::Stream* stream = fake.OnlyStream();
    ASSERT_TRUE(stream);
    // Counting starts after all the set-up. The first run also takes the new voice over from the
    // control side, so that step is covered too.
    AllocationCount count;
    stream->Run(block.data(), block.size());
    stream->Run(block.data(), block.size());
    EXPECT_EQ(count.Count(), 0u);
}

TEST(VoicePlayback, AStreamOpensWithTheMixerTheVolumeAndAHalfSecondReference) {
    FakeAudioDevices fake;
    fake.devices = {{.name = "Out", .output = true, .config = {2, 44100, Platform::AudioSampleFormat::F32}}};
    // An unknown name is an error that names the device; it does not fall back to another output.
    auto missing = build_output_stream(fake, "Gone", 1.0f);
    ASSERT_TRUE(std::holds_alternative<AudioError>(missing));
    EXPECT_EQ(std::get<AudioError>(missing).message, "output device not found: Gone");

    auto built = build_output_stream(fake, "Out", 0.3f);
    ASSERT_TRUE(std::holds_alternative<Playback>(built));
    Playback& playback = std::get<Playback>(built);
    EXPECT_EQ(playback.rate, 44100u);
    // Half a second at the device's own rate: 44100 / 2 = 22050 samples.
    EXPECT_EQ(playback.reference->consumer.Capacity(), 22050u);
    EXPECT_EQ(playback.control.volume->load(), 0.3f);
    EXPECT_EQ(playback.control.added.Capacity(), 48u);
    EXPECT_EQ(playback.control.removed.Capacity(), 96u);
    EXPECT_EQ(playback.control.retired.Capacity(), 96u);
    // Only the format changes, so the refusal of the same device can come from nothing else.
    fake.devices[0].config.format = Platform::AudioSampleFormat::F64;
    auto refused = build_output_stream(fake, "Out", 1.0f);
    EXPECT_EQ(std::get<AudioError>(refused).message, "unsupported output sample format f64");
}

// SDL's disk driver writes what it plays into a file.
TEST(VoicePlayback, SdlsDiskDriverReceivesTheMixedSignalInTheDeviceFormat) {
    // The process id keeps test processes running at the same time out of each other's files.
    const auto folder =
        std::filesystem::temp_directory_path() / ("vesmar-voice-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto file = folder / "out.raw";
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    ::setenv("SDL_DISKAUDIODELAY", "1", 1);
    {
        // Created after the variables are set, because SDL reads the driver's name when its audio
        // starts. The enclosing block destroys the stream and then SDL before the file is read.
        Platform::SdlAudioDevices sdl;
        auto built = build_output_stream(sdl, "", 1.0f);
        ASSERT_TRUE(std::holds_alternative<Playback>(built)) << std::get<AudioError>(built).message;
        Playback& playback = std::get<Playback>(built);
        EXPECT_EQ(playback.rate, 48000u);
        Fed fed = AddVoice(playback.control, playback.rate, 1.0f, 0.0f);
        for (int i = 0; i < 9600; ++i)
            (void)ring_push(fed.feed, 0.5f);
        // Until the voice has played out.
        for (int i = 0; i < 500; ++i) {
            bool voiced = false;
            // Empties the reference ring on each pass; one non-zero sample shows that the callback
            // has mixed the voice. With 500 passes of 10 ms the wait is bounded at about 5
            // seconds.
            while (auto played = ring_pop(playback.reference->consumer))
                voiced = voiced || *played != 0.0f;
            if (voiced)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // One second of stereo f32 is 48000 * 2 * 4 = 384000 bytes, well beyond the 0.2 seconds of
        // voice. The result is not checked here; the frame count below decides.
        TestSupport::Eventually([&] { return std::filesystem::file_size(file) >= 48000 * 8; });
    }
    ::unsetenv("SDL_DISKAUDIOFILE");
    ::unsetenv("SDL_DISKAUDIODELAY");
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> chars((std::istreambuf_iterator<char>(in)), {});
    std::vector<std::byte> bytes(chars.size());
    std::memcpy(bytes.data(), chars.data(), chars.size());
    std::vector<float> samples = Read<float>(bytes); // stereo f32, the disk driver's format
    std::size_t voiced = 0;
    // Counts frames, not samples: a centred voice of 0.5 gives about 0.35355 on both sides, and
    // the two must be equal.
    for (std::size_t i = 0; i + 1 < samples.size(); i += 2)
        if (std::abs(samples[i] - 0.5f * 0.70710677f) < 1e-5f && samples[i] == samples[i + 1])
            ++voiced;
    // Leaves 600 of the 9600 frames as slack for ones that do not match the settled value.
    EXPECT_GE(voiced, 9000u);
    std::filesystem::remove_all(folder);
}
