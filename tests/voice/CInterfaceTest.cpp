// The real shared library, loaded the way the client loads it and called from C: its exports,
// argument checks, list copies, events, the fault guard and the shutdown bound.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "core/Native.h"
#include "support/WallClock.h"
#include "support/room/RoomServer.h"
#include "voice/CApiCalls.h"
#include "voice/VoiceLibrary.h"
#include "voice/src/lib/CInterface.h"

using namespace Voice;
using VoiceTest::Api;

namespace {

// A handle made with the given calls failing on purpose.
LvHandle* InitWith(const char* faults) {
    if (faults)
        ::setenv("VESMAR_VOICE_TEST_FAULTS", faults, 1);
    LvHandle* handle = Api().init(nullptr);
    ::unsetenv("VESMAR_VOICE_TEST_FAULTS");
    return handle;
}

} // namespace

TEST(VoiceCInterface, TheLibraryExportsExactlyThe13Functions) {
    const std::string command = std::string("nm -D --defined-only ") + VESMAR_VOICE_LIBRARY;
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::set<std::string> exported;
    char line[512];
    while (std::fgets(line, sizeof line, pipe)) {
        char address[64], type[8], name[256];
        if (std::sscanf(line, "%63s %7s %255s", address, type, name) == 3 && std::strcmp(type, "T") == 0)
            exported.insert(name);
    }
    ::pclose(pipe);
    const std::set<std::string> expected = {"lv_init",         "lv_shutdown",          "lv_join",
                                            "lv_leave",        "lv_set_mic_enabled",   "lv_set_ptt",
                                            "lv_set_speakers", "lv_set_output_volume", "lv_set_device",
                                            "lv_list_devices", "lv_participants",      "lv_poll_event",
                                            "lv_input_level"};
    EXPECT_EQ(exported, expected);
}

TEST(VoiceCInterface, ANullHandleIsRefusedByEveryFunction) {
    EXPECT_EQ(lv_c_null_handle(&Api()), 0);
}

TEST(VoiceCInterface, ArgumentsAreCheckedBeforeAnythingIsPosted) {
    LvHandle* handle = InitWith(nullptr);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(lv_c_argument_checks(&Api(), handle), 0);
    EXPECT_EQ(lv_c_list_copy(&Api(), handle), 0);
    Api().shutdown(handle);
}

TEST(VoiceCInterface, LeaveQueuesItsEventAndAnEmptyQueueLeavesTheRecordAlone) {
    LvHandle* handle = InitWith(nullptr);
    EXPECT_EQ(lv_c_leave_event(&Api(), handle), 0);
    Api().shutdown(handle);
}

TEST(VoiceCInterface, SeveralThreadsCallAtOnce) {
    LvHandle* handle = InitWith(nullptr);
    std::vector<std::thread> callers;
    std::vector<int> results(4, -1);
    for (int i = 0; i < 4; ++i)
        callers.emplace_back([&, i] { results[i] = lv_c_busy_caller(&Api(), handle, 200); });
    for (std::thread& t : callers)
        t.join();
    EXPECT_EQ(results, std::vector<int>(4, 0));
    Api().shutdown(handle);
}

TEST(VoiceCInterface, ACaughtFaultGivesMinusTwoAndTheErrorEvent) {
    LvHandle* handle = InitWith("lv_leave");
    EXPECT_EQ(lv_c_fault_guard(&Api(), handle), 0);
    Api().shutdown(handle);
}

TEST(VoiceCInterface, PostingAfterTheEngineEndedGivesMinusThree) {
    LvHandle* handle = InitWith("engine");
    EXPECT_EQ(lv_c_engine_ended(&Api(), handle), 0);
    Api().shutdown(handle);
}

// In a fresh process (the program started again for this test alone, so no earlier test's
// threads are in it): a worker that never ends must neither hold up the shutdown nor spoil the exit.
TEST(VoiceCInterface, ShutdownReturnsWithATaskThatNeverEndsAndTheProcessExitsCleanly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const LvApi& api = Api();
            LvHandle* handle = InitWith("hang");
            if (!handle)
                std::_Exit(3);
            if (api.leave(handle) != 0)
                std::_Exit(4);
            api.shutdown(handle);
            std::exit(0); // the sanitizers' exit checks run
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(VoiceCInterface, SpeakerRecordsAreConvertedAndEmptyIdentitiesSkipped) {
    auto record = [](const char* identity, std::size_t n, float gain, float pan, int32_t muffled) {
        LvSpeaker r{};
        std::memcpy(r.identity, identity, n);
        r.gain = gain;
        r.pan = pan;
        r.muffled = muffled;
        return r;
    };
    auto full = parse_speaker_entry(record("0123456789abcdef", 16, 0.5f, -0.25f, 3));
    ASSERT_TRUE(full);
    EXPECT_EQ(full->identity, "0123456789abcdef");
    EXPECT_EQ(full->gain, 0.5f);
    EXPECT_EQ(full->pan, -0.25f);
    EXPECT_TRUE(full->muffled);
    EXPECT_FALSE(parse_speaker_entry(record("\0abc", 4, 1, 0, 0)));
    auto odd = parse_speaker_entry(record("a\xff"
                                          "b\xe2\x82",
                                          5, NAN, 3.0f, 0));
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->identity, "a\xEF\xBF\xBD"
                             "b\xEF\xBF\xBD");
    EXPECT_EQ(odd->gain, 0.0f);
    EXPECT_EQ(odd->pan, 1.0f);
    EXPECT_FALSE(odd->muffled);
    auto loud = parse_speaker_entry(record("x", 1, 7.0f, -INFINITY, 0));
    EXPECT_EQ(loud->gain, 1.0f);
    EXPECT_EQ(loud->pan, 0.0f);
}

TEST(VoiceCInterface, CStringsMustBeUtf8) {
    EXPECT_FALSE(cstr_to_string(nullptr));
    EXPECT_EQ(cstr_to_string("h\xc3\xa9"), std::optional<std::string>("h\xc3\xa9"));
    for (const char* bad : {"\xff", "\xc3", "\xed\xa0\x80", "\xc0\xaf", "\xf4\x90\x80\x80"})
        EXPECT_FALSE(cstr_to_string(bad)) << bad;
}

TEST(VoiceCInterface, TheListCopyRuleDeliversOnlyWholeLines) {
    const std::string text = "ab\ncd";
    const std::pair<int, std::string> table[] = {{6, "ab\ncd"}, {5, "ab"}, {4, "ab"},
                                                 {3, ""},       {2, ""},   {1, ""}};
    for (auto [capacity, copied] : table) {
        char buffer[8];
        std::memset(buffer, 'x', sizeof buffer);
        EXPECT_EQ(copy_list(text, buffer, capacity), 5);
        EXPECT_EQ(std::string(buffer), copied) << capacity;
    }
    EXPECT_EQ(copy_list(text, nullptr, 0), 5);
    // A cut inside a character moves back before it.
    char buffer[8];
    EXPECT_EQ(copy_list("\xc3\xa9\n\xc3\xa9\xc3\xa9", buffer, 6), 7);
    EXPECT_EQ(std::string(buffer), "\xc3\xa9");
}

TEST(VoiceCInterface, EventFieldsAreCutOnCharacterBoundariesAndNulPadded) {
    Event event;
    event.kind = 6;
    event.flag = 1;
    event.identity = "abcdefghijklmnopqrst";
    event.text = std::string(190, 'a') + "\xc3\xa9";
    LvEvent out;
    std::memset(&out, 0x55, sizeof out);
    fill_event(event, out);
    EXPECT_EQ(out.kind, 6u);
    EXPECT_EQ(out.flag, 1u);
    EXPECT_EQ(out.code, 0u);
    EXPECT_EQ(std::string(out.identity), "abcdefghijklmno");
    EXPECT_EQ(std::string(out.text), std::string(190, 'a'));
    EXPECT_EQ(out.text[191], '\0');
}

namespace {

std::mutex g_logLock;
std::vector<std::string> g_logLines;

void CaptureLog(uint32_t, const char* message) {
    std::lock_guard lock(g_logLock);
    g_logLines.emplace_back(message ? message : "");
}

} // namespace

// The add-on file is absent: the join fails with a text naming what could not be loaded, no call
// crashes, and the shutdown afterwards is clean. The client core stays loaded once a test has
// loaded it, so this runs in a fresh process (the program started again for this test alone).
TEST(VoiceCInterface, AMissingClientLibraryFailsTheJoinWithAClearText) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ::setenv("VESMAR_VOICE_ADDON", "/nonexistent/rtc-node.missing.node", 1);
            LvHandle* handle = Api().init(&CaptureLog);
            ::unsetenv("VESMAR_VOICE_ADDON");
            if (handle == nullptr ||
                Api().join(handle, "ws://127.0.0.1:9/rtc?room=a&secret=q1", "token-abc-123") != 0)
                std::_Exit(2);
            std::string failure;
            TestSupport::Eventually([&] {
                std::lock_guard lock(g_logLock);
                for (const std::string& line : g_logLines)
                    if (line.rfind("voice room failed: ", 0) == 0)
                        failure = line;
                return !failure.empty();
            });
            std::fprintf(stderr, "%s\n", failure.c_str());
            const bool clear = failure.find("voice client library not loadable") != std::string::npos &&
                               failure.find("rtc-node.missing.node") != std::string::npos &&
                               failure.find("token-abc-123") == std::string::npos &&
                               failure.find("secret=q1") == std::string::npos;
            if (!clear || Api().set_mic_enabled(handle, 1) != 0 || Api().leave(handle) != 0)
                std::_Exit(1);
            const auto started = std::chrono::steady_clock::now();
            Api().shutdown(handle);
            std::_Exit(std::chrono::steady_clock::now() - started < std::chrono::seconds(2) ? 0 : 5);
        },
        ::testing::ExitedWithCode(0), "");
}

// Through the real library and its room client to the loopback room server: the join reaches the
// room, and the shutdown leaves it, closes the client core and returns within its bound.
TEST(VoiceCInterface, AJoinReachesTheRoomAndTheShutdownLeavesIt) {
    TestSupport::RoomServer server({"testkey", "c-interface-secret", 0});
    {
        std::lock_guard lock(g_logLock);
        g_logLines.clear();
    }
    LvHandle* handle = Api().init(&CaptureLog);
    ASSERT_NE(handle, nullptr);
    ASSERT_EQ(Api().join(handle, server.url().c_str(), server.token("ann", "hall").c_str()), 0);
    EXPECT_TRUE(TestSupport::Eventually([&] { return server.media_connected("ann"); }));
    // Returns, with its workers given their bounded time; how long that takes is no test's figure.
    Api().shutdown(handle);
    // The leave is sent before the shutdown returns; the server may read it a little later.
    EXPECT_TRUE(TestSupport::Eventually([&] { return server.participants("hall").empty(); }));
    std::lock_guard lock(g_logLock);
    for (const std::string& line : g_logLines)
        EXPECT_EQ(line.find("voice room failed"), std::string::npos) << line;
}
