// Two players on the loopback room server, each in its own process with the real library and
// SDL's disk driver: this test speaks a tone into its microphone file and the second player's
// output file hears it while push-to-talk is on, and not while it is off.
#include <gtest/gtest.h>

#include <unistd.h>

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

using namespace VoiceTest;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

namespace {

constexpr double MicHz = 700.0;

void Quiet(uint32_t, const char*) {}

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
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / ("vesmar-voice-two-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        WriteMicrophone(folder / "ann-mic.raw", 60.0);
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", (folder / "ann-out.raw").c_str(), 1);
        ::setenv("SDL_DISKAUDIOFILEIN", (folder / "ann-mic.raw").c_str(), 1);
        handle = Api().init(&Quiet);
        ASSERT_NE(handle, nullptr);
    }
    void TearDown() override {
        if (second)
            (void)pclose(second);
        if (handle)
            Api().shutdown(handle);
        ::unsetenv("SDL_DISKAUDIOFILE");
        ::unsetenv("SDL_DISKAUDIOFILEIN");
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
        const std::string command = "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + Quoted(heard().string()) +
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

    TestSupport::RoomServer server{{"testkey", RandomSecret(), 0}};
    std::filesystem::path folder;
    LvHandle* handle = nullptr;
    FILE* second = nullptr;
};

} // namespace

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
    EXPECT_TRUE(Eventually([&] { return CarriesTone(last_heard(), MicHz); }, milliseconds(30000)))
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
