// The real device library on SDL's drivers without hardware: listing, the default device and
// opening streams in both directions.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/SdlAudioDevices.h"
#include "support/WallClock.h"
#include "voice/src/audio/AudioDevices.h"

using namespace Voice;

namespace {

// Selects SDL's audio driver through the environment for the length of a scope, then sets "dummy",
// whatever was set before. SDL reads the variable when its audio starts, so the scope has to be
// opened before the SdlAudioDevices object is made; declared first, it also outlives that object.
class DriverScope {
public:
    explicit DriverScope(const char* driver) { ::setenv("SDL_AUDIODRIVER", driver, 1); }
    ~DriverScope() { ::setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

} // namespace

TEST(VoiceSdlDevices, TheDummyDriverListsAndOpensItsDefaultDevices) {
    DriverScope scope("dummy");
    Platform::SdlAudioDevices sdl;
    EXPECT_EQ(list_device_names(sdl, DeviceKind::Output),
              (std::vector<std::string>{"System audio output device"}));
    EXPECT_EQ(list_device_names(sdl, DeviceKind::Input),
              (std::vector<std::string>{"System audio capture device"}));
    // An empty name stands for the default device, while an unknown name finds nothing and does
    // not fall back to it.
    EXPECT_TRUE(find_device(sdl, DeviceKind::Output, ""));
    EXPECT_FALSE(find_device(sdl, DeviceKind::Output, "Elsewhere"));
    EXPECT_EQ(check_mic_permission(sdl), MicPermission::Granted);
    // The output is opened both by the empty name and by its listed name, the input by the empty
    // name.
    for (auto [kind, name] :
         {std::pair{DeviceKind::Output, ""}, std::pair{DeviceKind::Output, "System audio output device"},
          std::pair{DeviceKind::Input, ""}}) {
        // open_stream takes a factory: it is handed the stream's config and returns the callback
        // that will receive the blocks.
        auto opened = open_stream(sdl, kind, name, [](const Platform::AudioStreamConfig&) {
            return Platform::AudioDataCallback([](std::byte*, std::size_t) {});
        });
        // The message is evaluated only when the assertion fails. Evaluated on success,
        // std::get<AudioError> would throw, as the variant then holds a stream.
        ASSERT_TRUE(std::holds_alternative<OpenedStream>(opened)) << std::get<AudioError>(opened).message;
        EXPECT_EQ(std::get<OpenedStream>(opened).config.sampleRate, 48000u);
    }
}

TEST(VoiceSdlDevices, TheDiskDriverFeedsACaptureStreamFromItsFile) {
    // The process id keeps runs at the same time out of each other's folder.
    const auto folder =
        std::filesystem::temp_directory_path() / ("vesmar-voice-in-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto file = folder / "in.raw";
    {
        std::ofstream out(file, std::ios::binary);
        // 0.25 has an exact binary form, so the callback can compare with == and still recognise
        // the file's samples.
        const float value = 0.25f;
        for (int i = 0; i < 48000; ++i)
            out.write(reinterpret_cast<const char*>(&value), sizeof value);
    }
    DriverScope scope("disk");
    ::setenv("SDL_DISKAUDIOFILEIN", file.c_str(), 1);
    ::setenv("SDL_DISKAUDIODELAY", "1", 1);
    // Declared outside the block that holds the stream, because the callback writes to it for as
    // long as the stream is open.
    std::atomic<int> quarter{0};
    {
        Platform::SdlAudioDevices sdl;
        auto opened = open_stream(sdl, DeviceKind::Input, "", [&](const Platform::AudioStreamConfig& config) {
            EXPECT_EQ(config.channels, 1);
            EXPECT_EQ(config.format, Platform::AudioSampleFormat::F32);
            return Platform::AudioDataCallback([&](std::byte* data, std::size_t bytes) {
                // The bound skips an incomplete sample at the end of a block: with 10 bytes, only
                // offsets 0 and 4 are read.
                for (std::size_t i = 0; i + 4 <= bytes; i += 4)
                    if (read_sample(Platform::AudioSampleFormat::F32, data + i) == 0.25f)
                        quarter.fetch_add(1);
            });
        });
        ASSERT_TRUE(std::holds_alternative<OpenedStream>(opened)) << std::get<AudioError>(opened).message;
        // The result is not looked at here. The wait only ends the block early, and the count is
        // checked after the stream has gone.
        TestSupport::Eventually([&] { return quarter.load() >= 4096; });
    }
    ::unsetenv("SDL_DISKAUDIOFILEIN");
    ::unsetenv("SDL_DISKAUDIODELAY");
    EXPECT_GE(quarter.load(), 4096);
    std::filesystem::remove_all(folder);
}

// The disk driver has no clock: with its own delay off, the stream paces the blocks on the
// monotonic clock, so both directions run at real time, a block per block length.
TEST(VoiceSdlDevices, TheDiskDriverRunsAtRealTimeInBothDirections) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("vesmar-voice-pace-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    {
        std::ofstream out(folder / "in.raw", std::ios::binary);
        // One second of mono samples at 48000 Hz, 192000 bytes as floats.
        const std::vector<float> second(48000, 0.25f);
        out.write(reinterpret_cast<const char*>(second.data()), static_cast<std::streamsize>(second.size() * 4));
    }
    DriverScope scope("disk");
    ::setenv("SDL_DISKAUDIOFILEIN", (folder / "in.raw").c_str(), 1);
    ::setenv("SDL_DISKAUDIOFILE", (folder / "out.raw").c_str(), 1);
    ::setenv("SDL_DISKAUDIODELAY", "0", 1);
    // Each direction gets fresh counters and its own device object, so the first run cannot affect
    // the second's times.
    for (DeviceKind kind : {DeviceKind::Input, DeviceKind::Output}) {
        std::atomic<int> blocks{0};
        std::atomic<int64_t> first{0};
        std::atomic<int64_t> last{0};
        {
            Platform::SdlAudioDevices sdl;
            auto opened = open_stream(sdl, kind, "", [&](const Platform::AudioStreamConfig&) {
                return Platform::AudioDataCallback([&](std::byte*, std::size_t) {
                    const int64_t now = std::chrono::steady_clock::now().time_since_epoch().count();
                    int64_t none = 0;
                    // Only the first block's time is stored, as the exchange succeeds just while
                    // `first` is still 0. A failed exchange overwrites `none` with the stored
                    // time, so `none` has to be made anew in every call.
                    first.compare_exchange_strong(none, now);
                    last = now;
                    blocks.fetch_add(1);
                });
            });
            ASSERT_TRUE(std::holds_alternative<OpenedStream>(opened)) << std::get<AudioError>(opened).message;
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        }
        // Both stamps are raw steady_clock ticks, so they are turned back into that clock's
        // duration before the conversion to milliseconds.
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::duration(last - first)).count();
        // Enough blocks for a steady mean, and a stop before the division below could meet a count
        // of one.
        ASSERT_GT(blocks.load(), 50);
        // The time from first to last block holds one period fewer than there are blocks: 151
        // blocks spread over 1500 ms give 10 ms.
        const double period = ms / (blocks.load() - 1);
        // The mean may be off by 2 percent of the block length. A single late callback is spread
        // over the whole run.
        EXPECT_NEAR(period, static_cast<double>(DeviceBlockMs), 0.02 * DeviceBlockMs) << (kind == DeviceKind::Input ? "input" : "output");
    }
    ::unsetenv("SDL_DISKAUDIOFILEIN");
    ::unsetenv("SDL_DISKAUDIOFILE");
    ::unsetenv("SDL_DISKAUDIODELAY");
    std::filesystem::remove_all(folder);
}
