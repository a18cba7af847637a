// Two players on the loopback room server, each in its own process with the real library and
// SDL's disk driver: this test speaks a tone into its microphone file and the second player's
// output file hears it while push-to-talk is on, and not while it is off.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <string>
#include <thread>

#include "support/room/RoomServer.h"
#include "voice/DiskAudio.h"
#include "voice/LoopbackRoom.h"
#include "voice/Tone.h"
#include "voice/VoiceLibrary.h"
#include "voice/src/audio/AudioDevices.h"

using namespace VoiceTest;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

namespace {

constexpr double MicHz = 700.0;

void IgnoreLog(uint32_t, const char*) {}

// Mono f32 at 48 kHz: a tone in bursts of 300 ms with 200 ms pauses, as speech comes, so that
// the noise suppression does not take it for a steady hum.
void WriteMicrophone(const std::filesystem::path& file, double seconds) {
    std::ofstream out(file, std::ios::binary);
    const auto total = static_cast<std::size_t>(seconds * ToneRate);
    std::vector<float> samples(total);
    for (std::size_t i = 0; i < total; ++i) {
        const bool on = (i % 24000) < 14400;
        samples[i] = on ? static_cast<float>(0.4 * std::sin(2.0 * std::numbers::pi * MicHz * i / ToneRate)) : 0.0f;
    }
    out.write(reinterpret_cast<const char*>(samples.data()), static_cast<std::streamsize>(samples.size() * 4));
}

std::string Quoted(const std::string& text) {
    return "'" + text + "'";
}

class VoiceTwoPlayers : public ::testing::Test {
public:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / ("vesmar-voice-two-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        WriteMicrophone(folder / "ann-mic.raw", 60.0);
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", (folder / "ann-out.raw").c_str(), 1);
        ::setenv("SDL_DISKAUDIOFILEIN", (folder / "ann-mic.raw").c_str(), 1);
        ::setenv("SDL_DISKAUDIODELAY", "0", 1); // the platform layer paces the files in real time
        handle = Api().init(&IgnoreLog);
        ASSERT_NE(handle, nullptr);
    }
    void TearDown() override {
        if (second)
            (void)pclose(second);
        if (handle)
            Api().shutdown(handle);
        ::unsetenv("SDL_DISKAUDIOFILE");
        ::unsetenv("SDL_DISKAUDIOFILEIN");
        ::unsetenv("SDL_DISKAUDIODELAY");
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::filesystem::remove_all(folder);
    }

    bool connected() {
        return Eventually([&] {
            LvEvent event;
            while (Api().poll_event(handle, &event) == 1)
                if (event.kind == 1)
                    return true;
            return false;
        });
    }

    // The second player, listening to "ann"; it leaves when its standard input closes.
    void start_second(const std::string& identity) {
        const std::string command = "SDL_AUDIODRIVER=disk SDL_DISKAUDIODELAY=0 SDL_DISKAUDIOFILE=" + Quoted(heard().string()) +
                                    " SDL_DISKAUDIOFILEIN=" + Quoted((folder / "bob-mic.raw").string()) + " " +
                                    Quoted(VESMAR_VOICE_SECOND_PLAYER) + " " + Quoted(VESMAR_VOICE_LIBRARY) + " " +
                                    Quoted(server.url()) + " " + Quoted(server.token(identity, "hall")) + " ann";
        second = popen(command.c_str(), "w");
        ASSERT_NE(second, nullptr);
    }

    std::filesystem::path heard() const { return folder / "bob-out.raw"; }

    // The last 200 ms the second player heard.
    std::vector<int16_t> last_heard() const {
        const std::size_t end = DiskFramesWritten(heard());
        return end < 9600 ? std::vector<int16_t>{} : DiskChannels(heard(), end - 9600, end).first;
    }

    // Both players in the hall, push-to-talk on, the microphone reading bursts until the other
    // player hears them.
    void start_bursts() {
        WriteMicrophone(folder / "ann-mic.raw", 80.0);
        ASSERT_EQ(Api().join(handle, server.url().c_str(), server.token("ann", "hall").c_str()), 0);
        ASSERT_TRUE(connected());
        start_second("bob");
        ASSERT_EQ(Api().set_ptt(handle, 1), 0);
        ASSERT_EQ(Api().set_mic_enabled(handle, 1), 0);
        ASSERT_TRUE(Eventually([&] { return CarriesTone(last_heard(), MicHz); }))
            << "the tone never reached the other player";
    }

    TestSupport::RoomServer server{{"testkey", RandomSecret(), 0}};
    std::filesystem::path folder;
    LvHandle* handle = nullptr;
    FILE* second = nullptr;
};

TEST_F(VoiceTwoPlayers, ATonePublishedWhilePushToTalkIsOnIsHeardByTheOtherPlayerAndNotWhileOff) {
    ASSERT_EQ(Api().join(handle, server.url().c_str(), server.token("ann", "hall").c_str()), 0);
    ASSERT_TRUE(connected());
    ASSERT_EQ(Api().set_mic_enabled(handle, 1), 0);
    EXPECT_TRUE(Eventually([&] { return Api().input_level(handle) > 0.2f; })) << "the level never moved";
    ASSERT_TRUE(Eventually([&] { return !server.track_sid("ann", "microphone").empty(); }))
        << "the microphone was never published";

    start_second("bob");
    ASSERT_TRUE(Eventually([&] { return DiskFramesWritten(heard()) > 24000; })) << "the second player hears nothing";
    // A fresh publication is muted: push-to-talk starts off.
    EXPECT_LT(MeasureTone(DiskNextSecond(heard()).first, MicHz).rms, 0.01) << "heard while push-to-talk is off";

    ASSERT_EQ(Api().set_ptt(handle, 1), 0);
    EXPECT_TRUE(Eventually([&] { return CarriesTone(last_heard(), MicHz); }))
        << "the tone never reached the other player";

    ASSERT_EQ(Api().set_ptt(handle, 0), 0);
    EXPECT_LT(MeasureTone(DiskNextSecond(heard()).first, MicHz).rms, 0.01) << "still heard after push-to-talk";

    ASSERT_EQ(Api().set_mic_enabled(handle, 0), 0);
    EXPECT_TRUE(Eventually([&] { return Api().input_level(handle) == 0.0f; }));
    EXPECT_TRUE(Eventually([&] { return server.track_sid("ann", "microphone").empty(); }))
        << "the microphone stayed published";
    std::this_thread::sleep_for(milliseconds(200));
    EXPECT_EQ(Api().input_level(handle), 0.0f);

    EXPECT_EQ(pclose(std::exchange(second, nullptr)), 0) << "the second player did not end cleanly";
}

// Bursts for `seconds`: the other player hears them and no burst has a gap. The delays are
// reported, not bounded: a busy machine stretches them, and the mouth-to-ear figure is the
// VoiceMouthToEar benchmark's. The microphone's moment is when the library's level meter jumps
// (the device has just delivered the burst's first block, which began a block earlier); the
// speaker's is when the second player's output file grew past the burst's first heard sample.
// A gap is what an empty playback ring leaves: 30 ms or more of silence inside a burst.
void HearsEveryBurstWithoutAGap(VoiceTwoPlayers& run, int seconds) {
    const std::size_t bursts = static_cast<std::size_t>(seconds) * 2; // one every 500 ms
    const std::size_t enough = bursts * 3 / 4;
    std::vector<Clock::time_point> rises;
    std::vector<std::pair<Clock::time_point, std::size_t>> growth;
    const std::size_t from = DiskFramesWritten(run.heard());
    const auto end = Clock::now() + std::chrono::seconds(seconds);
    bool loud = true;
    while (Clock::now() < end) {
        const float level = Api().input_level(run.handle);
        const auto now = Clock::now();
        if (!loud && level > 0.2f)
            rises.push_back(now - milliseconds(Voice::DeviceBlockMs)); // the block began a block ago
        loud = level > 0.2f ? true : level < 0.1f ? false : loud;
        const std::size_t frames = DiskFramesWritten(run.heard());
        if (growth.empty() || growth.back().second != frames)
            growth.emplace_back(now, frames);
        std::this_thread::sleep_for(milliseconds(1));
    }
    ASSERT_GE(rises.size(), enough) << "the microphone's bursts were not seen";

    // The heard signal in 10 ms windows.
    const auto left = DiskChannels(run.heard(), from, growth.back().second).first;
    const std::size_t window = 480;
    std::vector<double> rms;
    for (std::size_t at = 0; at + window <= left.size(); at += window)
        rms.push_back(MeasureTone({left.begin() + static_cast<std::ptrdiff_t>(at),
                                   left.begin() + static_cast<std::ptrdiff_t>(at + window)},
                                  MicHz)
                          .rms);
    std::vector<double> sorted = rms;
    std::sort(sorted.begin(), sorted.end());
    const double burst = sorted[sorted.size() * 4 / 5]; // the bursts fill three fifths of the time
    ASSERT_GT(burst, 0.02) << "the bursts are not heard";
    // A burst may fade in over a few windows: after 50 ms of quiet, the next window at a quarter of
    // the burst's level starts one; it ends at its last loud window before the next quiet spell.
    struct Heard {
        std::size_t onset, last;
    };
    std::vector<Heard> heard;
    int quiet = 0;
    bool armed = false;
    for (std::size_t w = 0; w < rms.size(); ++w) {
        if (armed && rms[w] > 0.25 * burst) {
            heard.push_back({w, w});
            armed = false;
        } else if (!heard.empty() && !armed && rms[w] > 0.25 * burst) {
            heard.back().last = w;
        }
        quiet = rms[w] < 0.1 * burst ? quiet + 1 : 0;
        armed = armed || quiet >= 5;
    }
    ASSERT_GE(heard.size(), enough) << "the heard bursts were not told apart";

    int gaps = 0;
    for (const Heard& h : heard) {
        int silent = 0;
        for (std::size_t w = h.onset; w <= h.last; ++w) {
            silent = rms[w] < 0.05 * burst ? silent + 1 : 0;
            if (silent == 3) {
                ++gaps;
                ADD_FAILURE() << "a gap " << (w - 2 - h.onset) * 10 << " ms into the burst heard at "
                              << (from + h.onset * window) / 48 << " ms";
            }
        }
    }
    EXPECT_EQ(gaps, 0);

    // Each heard onset against the latest microphone rise before it.
    std::vector<double> delays;
    for (const Heard& h : heard) {
        const std::size_t frame = from + h.onset * window;
        auto written =
            std::find_if(growth.begin(), growth.end(), [&](const auto& g) { return g.second > frame; });
        if (written == growth.end())
            continue;
        auto rise = std::upper_bound(rises.begin(), rises.end(), written->first);
        if (rise == rises.begin())
            continue;
        delays.push_back(std::chrono::duration<double, std::milli>(written->first - *std::prev(rise)).count());
    }
    ASSERT_GE(delays.size(), enough);
    // The halves apart: a delay that grows over the run is a queue that fills.
    const auto MedianOf = [](std::vector<double> part) {
        std::sort(part.begin(), part.end());
        return part[part.size() / 2];
    };
    const std::size_t half = delays.size() / 2;
    const double early = MedianOf({delays.begin(), delays.begin() + static_cast<std::ptrdiff_t>(half)});
    const double late = MedianOf({delays.begin() + static_cast<std::ptrdiff_t>(half), delays.end()});
    std::sort(delays.begin(), delays.end());
    const double median = delays[delays.size() / 2];
    const double tenth = delays[delays.size() * 9 / 10];
    std::printf("microphone file to speaker file: median %.1f ms (first half %.1f, second half %.1f), "
                "nine in ten within %.1f ms, from %.1f to %.1f ms over %zu bursts\n",
                median, early, late, tenth, delays.front(), delays.back(), delays.size());
}

// On demand (--gtest_also_run_disabled_tests --gtest_filter='*TenSeconds*'): ten seconds of bursts
// without a gap, the delays reported; a quick look beside the minute run below.
TEST_F(VoiceTwoPlayers, DISABLED_TenSecondsOfBurstsAreHeardWithoutAGap) {
    ASSERT_NO_FATAL_FAILURE(start_bursts());
    HearsEveryBurstWithoutAGap(*this, 10);
}

// A minute of bursts. Two processes play against the clock, so CTest runs it alone (RUN_SERIAL in
// tests/CMakeLists.txt).
TEST_F(VoiceTwoPlayers, EachBurstIsHeardWithoutAGapForAMinute) {
    ASSERT_NO_FATAL_FAILURE(start_bursts());
    HearsEveryBurstWithoutAGap(*this, 60);
}

} // namespace
