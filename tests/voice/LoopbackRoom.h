// Tests of the room client against the loopback room server: the real client core on the real
// protocol, a fresh server per test, and the participants each test joins, closed at its end.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "support/WallClock.h"
#include "support/room/RoomServer.h"
#include "voice/Tone.h"
#include "voice/src/room/LiveKitClient.h"

namespace VoiceTest {

// Builds 32 lowercase hex digits from the system's random source, anew on each call, so each
// fixture's server gets its own secret.
inline std::string RandomSecret() {
    std::random_device device;
    std::string secret;
    for (int i = 0; i < 32; ++i)
        secret += "0123456789abcdef"[device() % 16];
    return secret;
}

using TestSupport::Eventually;

class LoopbackRoom : public ::testing::Test {
protected:
    void SetUp() override {
        // Paired with the release in TearDown; the client is made and used between the two.
        Voice::livekit_retain();
        const std::filesystem::path folder = std::filesystem::path(VESMAR_VOICE_LIBRARY).parent_path();
        client = Voice::livekit_client({folder / "libvesmar_napi.so", folder / VESMAR_LIVEKIT_ADDON});
    }
    void TearDown() override {
        // The order matters: rooms are closed while the client library is still retained, then the
        // handles are dropped, and the library is released last.
        for (auto& connection : connections)
            connection.room->close();
        connections.clear();
        Voice::livekit_release();
    }

    Voice::Outcome<Voice::Connection> join(const std::string& identity, const std::string& room = "hall") {
        auto outcome = client->connect(server.url(), server.token(identity, room), options);
        // Keeps a copy of a successful connection for TearDown to close; a failure is returned
        // untouched and records no test failure.
        if (auto* connection = std::get_if<Voice::Connection>(&outcome))
            connections.push_back(*connection);
        return outcome;
    }

    // Like join, but a failure fails the test, with the requests the server saw, and yields an
    // empty Connection. Callers must check its room before they use it.
    Voice::Connection joined(const std::string& identity, const std::string& room = "hall") {
        auto outcome = join(identity, room);
        if (auto* failure = std::get_if<std::string>(&outcome)) {
            std::string seen;
            for (const std::string& kind : server.requests(identity))
                seen += kind + " ";
            ADD_FAILURE() << *failure << " (the server saw: " << seen << ")";
            return {};
        }
        return std::get<Voice::Connection>(outcome);
    }

    // The next event of the given kind, skipping others; none after the time-out.
    template <class Kind>
    std::optional<Kind> next(Voice::Connection& connection,
                             std::chrono::milliseconds within = TestSupport::OutsideWait) {
        // Fixed once, so skipped events do not extend the wait.
        const auto deadline = std::chrono::steady_clock::now() + within;
        // Skipped events are consumed for good, so a test must ask for events in their order of
        // arrival.
        while (auto event = connection.events->wait_next(deadline))
            if (auto* wanted = std::get_if<Kind>(&*event))
                return *wanted;
        return std::nullopt;
    }

    template <class Condition>
    static bool eventually(Condition condition, std::chrono::milliseconds within = std::chrono::seconds(10)) {
        return Eventually(condition, within);
    }

    // RoomJoinTest.cpp repeats this key name to sign a token with a wrong secret; change both
    // together.
    TestSupport::RoomServer server{{"testkey", RandomSecret(), 0}};
    std::shared_ptr<Voice::RoomClient> client;
    Voice::ConnectOptions options{false, 0, std::chrono::seconds(20)};
    std::vector<Voice::Connection> connections;
};

} // namespace VoiceTest
