// The room client against the loopback room server: the real client core on the real protocol,
// signalling and peer connection included.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "support/room/RoomServer.h"
#include "voice/src/room/LiveKitClient.h"

using namespace Voice;
using TestSupport::RoomServer;

namespace {

std::string RandomSecret() {
    std::random_device device;
    std::string secret;
    for (int i = 0; i < 32; ++i)
        secret += "0123456789abcdef"[device() % 16];
    return secret;
}

class RoomJoin : public ::testing::Test {
protected:
    void SetUp() override {
        livekit_retain();
        const std::filesystem::path folder = std::filesystem::path(VESMAR_VOICE_LIBRARY).parent_path();
        client = livekit_client({folder / "libvesmar_napi.so", folder / VESMAR_LIVEKIT_ADDON});
    }
    void TearDown() override {
        for (auto& connection : connections)
            connection.room->close();
        connections.clear();
        livekit_release();
    }

    Outcome<Connection> join(const std::string& identity, const std::string& room = "hall") {
        auto outcome = client->connect(server.url(), server.token(identity, room), options);
        if (auto* connection = std::get_if<Connection>(&outcome))
            connections.push_back(*connection);
        return outcome;
    }

    Connection joined(const std::string& identity, const std::string& room = "hall") {
        auto outcome = join(identity, room);
        if (auto* failure = std::get_if<std::string>(&outcome)) {
            std::string seen;
            for (const std::string& kind : server.requests(identity))
                seen += kind + " ";
            ADD_FAILURE() << *failure << " (the server saw: " << seen << ")";
            return {};
        }
        return std::get<Connection>(outcome);
    }

    // The next event of the given kind, skipping others; none after the time-out.
    template <class Kind>
    std::optional<Kind> next(Connection& connection, std::chrono::milliseconds within = std::chrono::seconds(10)) {
        const auto deadline = std::chrono::steady_clock::now() + within;
        while (auto event = connection.events->wait_next(deadline))
            if (auto* wanted = std::get_if<Kind>(&*event))
                return *wanted;
        return std::nullopt;
    }

    RoomServer server{{"testkey", RandomSecret(), 0}};
    std::shared_ptr<RoomClient> client;
    ConnectOptions options{false, 0, std::chrono::seconds(20)};
    std::vector<Connection> connections;
};

} // namespace

TEST_F(RoomJoin, JoinAnswersWithTheRoomAndItsParticipants) {
    server.add_bot("hall", "bot-a", true, true);
    Connection connection = joined("ann");
    ASSERT_TRUE(connection.room);
    EXPECT_EQ(connection.room->name(), "hall");
    auto present = next<RoomEvents::ParticipantsPresent>(connection);
    ASSERT_TRUE(present);
    ASSERT_EQ(present->participants.size(), 1u);
    EXPECT_EQ(present->participants[0].identity, "bot-a");
    EXPECT_TRUE(server.media_connected("ann"));
}
