// The room client over LiveKit's client core: the add-on loaded in this process without Node,
// the event stream, the redaction of failure texts and the decoding of the core's events.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/socket.h>
#include <netinet/in.h>
#include <unistd.h>

#include "voice/proto/livekit_ffi.pb.h"
#include "voice/src/room/LiveKitClient.h"

using namespace Voice;

namespace {

LiveKitPaths BuiltPaths() {
    const std::filesystem::path folder = std::filesystem::path(VESMAR_VOICE_LIBRARY).parent_path();
    return {folder / "libvesmar_napi.so", folder / VESMAR_LIVEKIT_ADDON};
}

// A loopback port that nobody listens on.
int ClosedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t size = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    ::close(fd);
    return ntohs(address.sin_port);
}

bool NodeInProcess() {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find("libnode") != std::string::npos || line.find("/node\n") != std::string::npos)
            return true;
    return false;
}

} // namespace

// The add-on loads after the stand-in, initializes, and answers a refused connection with a
// failure of its own that carries neither the token nor the address's query.
TEST(VoiceRoomClient, TheClientLibraryLoadsWithoutNodeAndReportsARefusedConnection) {
    livekit_retain();
    auto client = livekit_client(BuiltPaths());
    const std::string url = "ws://127.0.0.1:" + std::to_string(ClosedPort()) + "?room=a&key=q7";
    ConnectOptions options;
    options.timeout = std::chrono::seconds(20);
    auto outcome = client->connect(url, "tok-4471-secret", options);
    ASSERT_TRUE(std::holds_alternative<std::string>(outcome));
    const std::string failure = std::get<std::string>(outcome);
    EXPECT_EQ(failure.find("not loadable"), std::string::npos) << failure;
    EXPECT_EQ(failure.find("not running"), std::string::npos) << failure;
    EXPECT_EQ(failure.rfind("voice room connect failed: ", 0), 0u) << failure;
    EXPECT_EQ(failure.find("tok-4471-secret"), std::string::npos) << failure;
    EXPECT_EQ(failure.find("key=q7"), std::string::npos) << failure;
    EXPECT_FALSE(NodeInProcess());
    livekit_release();
}

TEST(VoiceRoomClient, AMissingAddonIsAClearFailureAtConnect) {
    // The client core stays loaded once a test has loaded it: only a fresh process (the program
    // started again for this test alone) can miss it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            LiveKitPaths paths = BuiltPaths();
            paths.addon = "/nonexistent/rtc-node.gone.node";
            auto outcome = livekit_client(paths)->connect("ws://127.0.0.1:9", "token-77", ConnectOptions{});
            const std::string* failure = std::get_if<std::string>(&outcome);
            const bool clear = failure && failure->rfind("voice client library not loadable: ", 0) == 0 &&
                               failure->find("rtc-node.gone.node") != std::string::npos;
            std::fprintf(stderr, "%s\n", failure ? failure->c_str() : "connected");
            std::_Exit(clear ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(VoiceRoomClient, FailureTextsLoseTheTokenAndTheQuery) {
    struct Case {
        std::string text, url, token, expected;
    };
    const Case table[] = {
        {"bad tok1 here", "ws://h/rtc", "tok1", "bad *** here"},
        {"GET ws://h/rtc?access_token=tok1&x=1 failed", "ws://h/rtc?access_token=tok1&x=1", "tok1",
         "GET ws://h/rtc?*** failed"},
        {"tok1tok1", "ws://h", "tok1", "******"},
        {"nothing secret", "ws://h?", "", "nothing secret"},
    };
    for (const Case& c : table)
        EXPECT_EQ(redact(c.text, c.url, c.token), c.expected) << c.text;
    EXPECT_EQ(redact_url("wss://h:7880/rtc?access_token=x#f"), "wss://h:7880/rtc");
    EXPECT_EQ(redact_url("wss://h/rtc"), "wss://h/rtc");
}

TEST(VoiceRoomClient, TheEventStreamKeepsOrderAndEndsAfterItsEvents) {
    RoomEventStream stream;
    stream.push(RoomEvents::Reconnecting{});
    stream.push(RoomEvents::Disconnected{4});
    stream.end();
    stream.push(RoomEvents::Reconnected{}); // after the end: dropped
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    auto first = stream.wait_next(deadline);
    ASSERT_TRUE(first && std::holds_alternative<RoomEvents::Reconnecting>(*first));
    auto second = stream.wait_next(deadline);
    ASSERT_TRUE(second && std::holds_alternative<RoomEvents::Disconnected>(*second));
    EXPECT_EQ(std::get<RoomEvents::Disconnected>(*second).reason, 4u);
    bool ended = false;
    stream.next([&](std::optional<RoomEvent> event) { ended = !event; });
    EXPECT_TRUE(ended);

    // A waiting taker is called by the pushing thread; a wait that times out takes nothing.
    RoomEventStream live;
    EXPECT_FALSE(live.wait_next(std::chrono::steady_clock::now() + std::chrono::milliseconds(20)));
    std::optional<RoomEvent> taken;
    live.next([&](std::optional<RoomEvent> event) { taken = std::move(event); });
    live.push(RoomEvents::ParticipantConnected{"ann"});
    ASSERT_TRUE(taken);
    EXPECT_EQ(std::get<RoomEvents::ParticipantConnected>(*taken).identity, "ann");
}

// Broken, truncated and stray events of the client core are dropped with a reason.
TEST(VoiceRoomClient, BadEventsOfTheClientCoreAreDropped) {
    namespace proto = livekit::proto;
    proto::FfiEvent event;
    event.mutable_room_event()->set_room_handle(999);
    event.mutable_room_event()->mutable_reconnecting();
    std::string bytes = event.SerializeAsString();
    EXPECT_EQ(livekit_feed_event(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()),
              "event of an unknown room dropped");
    EXPECT_EQ(livekit_feed_event(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size() - 1),
              "undecodable event dropped");
    const uint8_t junk[] = {0xff, 0xff, 0xff, 0xff, 0x0f};
    EXPECT_EQ(livekit_feed_event(junk, sizeof junk), "undecodable event dropped");
    EXPECT_EQ(livekit_feed_event(nullptr, 0), "undecodable event dropped");
    // A connect answer without its required room fields is refused as a whole.
    proto::FfiEvent partial;
    partial.mutable_connect()->set_async_id(5);
    partial.mutable_connect()->mutable_result();
    std::string partialBytes = partial.SerializePartialAsString();
    EXPECT_EQ(livekit_feed_event(reinterpret_cast<const uint8_t*>(partialBytes.data()), partialBytes.size()),
              "undecodable event dropped");
}

// A listener that falls behind loses the oldest audio, never the newest, and never grows.
TEST(VoiceRoomClient, ABoundedAudioStreamDropsItsOldestFrames) {
    AudioFrameStream stream(2);
    for (int16_t i = 1; i <= 3; ++i)
        stream.push(AudioFrame{{i}, 48000, 1});
    stream.end();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    auto first = stream.wait_next(deadline);
    auto second = stream.wait_next(deadline);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->samples, std::vector<int16_t>{2});
    EXPECT_EQ(second->samples, std::vector<int16_t>{3});
    EXPECT_FALSE(stream.wait_next(deadline));
    EXPECT_TRUE(stream.ended());
}

// Audio of a stream this process does not hold is dropped without its samples being read: the
// pointer comes with the event and is only trusted for a stream we opened.
TEST(VoiceRoomClient, AudioOfAnUnknownStreamIsDroppedUnread) {
    namespace proto = livekit::proto;
    proto::FfiEvent event;
    auto& audio = *event.mutable_audio_stream_event();
    audio.set_stream_handle(4242);
    auto& frame = *audio.mutable_frame_received()->mutable_frame();
    frame.mutable_handle()->set_id(0);
    auto& info = *frame.mutable_info();
    info.set_data_ptr(0x10);
    info.set_num_channels(1);
    info.set_sample_rate(48000);
    info.set_samples_per_channel(480);
    const std::string bytes = event.SerializeAsString();
    EXPECT_EQ(livekit_feed_event(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), "audio stream event");
    EXPECT_EQ(livekit_handles(), 0u);
}
