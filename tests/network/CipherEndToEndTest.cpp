// A login and a relay to the game server on loopback, with each cipher kind: the shards decrypt
// what the client sends with their own implementation and must see every packet intact.
#include "network/NetClient.h"

#include "MadeUpCipherTables.h"
#include "ShardPump.h"
#include "support/HuffmanEncoder.h"
#include "support/LogCapture.h"
#include "support/ShardCipher.h"
#include "support/TestShard.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <random>
#include <tuple>

namespace {

using Bytes = std::vector<std::uint8_t>;
using TestSupport::ShardCipher;
using TestSupport::TestShard;

struct Client {
    std::uint32_t version;
    EncryptionType kind;
    const char* name;
};

// One client version per cipher kind that the tables serve, and the version with fixed keys.
const Client clients[] = {
    {0x01000000, EncryptionType::OLD_BFISH, "OldBlowfish"},
    {0x01192400, EncryptionType::BLOWFISH__1_25_36, "Blowfish_1_25_36"},
    {0x01192401, EncryptionType::BLOWFISH, "Blowfish"},
    {0x02000078, EncryptionType::BLOWFISH__2_0_3, "Blowfish_2_0_3_FixedKeys"},
    {0x02000200, EncryptionType::BLOWFISH__2_0_3, "Blowfish_2_0_3"},
    {0x07002D41, EncryptionType::TWOFISH_MD5, "TwofishMd5"},
};

void PrintTo(const Client& client, std::ostream* out) {
    *out << client.name;
}

constexpr std::uint32_t TablesVariant = 7;
constexpr std::uint32_t RelayKey = 0x5EED1234;
// Far enough to cross two Blowfish key switches and many Twofish table refreshes.
constexpr std::size_t GameBytes = 2 * 21036 + 3000;

void PutBigEndian(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

std::uint32_t ReadBigEndian(const Bytes& bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes.at(at)) << 24 | bytes.at(at + 1) << 16 | bytes.at(at + 2) << 8 |
           bytes.at(at + 3);
}

Bytes Concat(const std::vector<Bytes>& packets) {
    Bytes all;
    for (const Bytes& packet : packets)
        all.insert(all.end(), packet.begin(), packet.end());
    return all;
}

// The seed as the client sends it first, in the clear: 0xEF with the version from 6.0.4.0 on,
// else the bare seed.
Bytes SeedPacket(std::uint32_t seed, std::uint32_t version) {
    Bytes packet;
    if (version > 0x060003FF) {
        packet.push_back(0xEF);
        PutBigEndian(packet, seed);
        for (int shift = 24; shift >= 0; shift -= 8)
            PutBigEndian(packet, (version >> shift) & 0xFF);
    } else {
        PutBigEndian(packet, seed);
    }
    return packet;
}

Bytes FirstLogin() {
    Bytes packet(62, 0);
    packet[0] = 0x80;
    const std::string account = "tester", password = "s3cret";
    std::copy(account.begin(), account.end(), packet.begin() + 1);
    std::copy(password.begin(), password.end(), packet.begin() + 31);
    packet[61] = 0xFF;
    return packet;
}

Bytes SecondLogin(std::uint32_t key) {
    Bytes packet{0x91};
    PutBigEndian(packet, key);
    packet.resize(65, 0);
    std::copy_n("tester", 6, packet.begin() + 5);
    std::copy_n("s3cret", 6, packet.begin() + 35);
    return packet;
}

// A minimal shard list of one entry.
Bytes ShardList() {
    Bytes packet{0xA8, 0x00, 46, 0x5D, 0x00, 0x01, 0x00, 0x00};
    packet.resize(46, 0);
    std::copy_n("Vesmar", 6, packet.begin() + 8);
    return packet;
}

Bytes Relay(std::uint16_t port, std::uint32_t key) {
    Bytes packet{0x8C, 127, 0, 0, 1, static_cast<std::uint8_t>(port >> 8), static_cast<std::uint8_t>(port)};
    PutBigEndian(packet, key);
    return packet;
}

// Game packets of random sizes with an id byte first, as the game connection sends them.
std::vector<Bytes> GamePackets(std::size_t total, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<Bytes> packets;
    std::size_t size = 0;
    while (size < total) {
        Bytes packet(3 + random() % 700);
        for (auto& b : packet)
            b = static_cast<std::uint8_t>(random());
        packet[0] = static_cast<std::uint8_t>(0x02 + packets.size() % 0xF0);
        size += packet.size();
        packets.push_back(std::move(packet));
    }
    return packets;
}

class CipherEndToEndTest : public ::testing::TestWithParam<std::tuple<TestShard::Kind, Client>> {
protected:
    void SetUp() override {
        client.add_Connected([this](NetClient&) { ++connects; });
        client.add_Disconnected(
            [this](NetClient&, int code) { events.push_back(fmt::format("disconnected {}", code)); });
    }

    TestShard::Kind Kind() const { return std::get<0>(GetParam()); }
    const Client& Version() const { return std::get<1>(GetParam()); }

    void Frame() {
        const auto view = client.CollectAvailableData();
        received.insert(received.end(), view.begin(), view.end());
        client.Flush();
    }
    bool FrameUntil(const std::function<bool()>& done) {
        return ShardPump::Until(done, [this] { Frame(); });
    }
    // Until `count` bytes have come in; takes them off the received stream.
    Bytes Take(std::size_t count) {
        EXPECT_TRUE(FrameUntil([&] { return received.size() >= count; }))
            << "only " << received.size() << " of " << count << " bytes arrived";
        const std::size_t taken = std::min(count, received.size());
        Bytes head(received.begin(), received.begin() + static_cast<std::ptrdiff_t>(taken));
        received.erase(received.begin(), received.begin() + static_cast<std::ptrdiff_t>(taken));
        return head;
    }
    void ConnectTo(const std::string& address, std::uint16_t port) {
        const int before = connects;
        client.Connect(address, port);
        ASSERT_TRUE(FrameUntil([&] { return connects > before || !events.empty(); }));
        ASSERT_EQ(connects, before + 1) << (events.empty() ? "" : events.back());
    }

    TestSupport::LogCapture logOut;
    NetClient client;
    TestShard loginShard{Kind()};
    TestShard gameShard{Kind()};
    int connects = 0;
    std::vector<std::string> events;
    Bytes received;
};

TEST_P(CipherEndToEndTest, ShardsReadTheLoginAndTheGameConnectionIntact) {
    const Client& version = Version();
    const ShardCipher::Constants constants = ShardCipher::Constants::MadeUp(TablesVariant);
    ASSERT_EQ(client.Load(static_cast<std::int32_t>(version.version), 1, MadeUpCipherTables(TablesVariant)),
              static_cast<std::uint8_t>(version.kind));
    ASSERT_EQ(client.Encryption()->MissingTables(), "");

    // What the game shard answers, enciphered for the client with TWOFISH_MD5. A cipher of its
    // own: the shard's thread runs it while the test decrypts with the other.
    ShardCipher toClient(constants, version.version);
    toClient.StartGame(RelayKey);
    gameShard.SetCompressor([&](std::span<const std::uint8_t> packet) {
        Bytes wire = TestSupport::HuffmanEncoder::Compress(packet);
        toClient.EncryptToClient(wire);
        return wire;
    });

    const std::uint32_t seed = NetClient::LoopbackAddress;
    const Bytes seedPacket = SeedPacket(seed, version.version);
    const Bytes firstLogin = FirstLogin();
    const Bytes selectServer{0xA0, 0x00, 0x00};
    const Bytes shardList = ShardList();
    const Bytes relay = Relay(gameShard.Port(), RelayKey);
    loginShard.ScriptFor(0)
        .WaitFor(seedPacket.size() + firstLogin.size())
        .Send(shardList)
        .WaitFor(seedPacket.size() + firstLogin.size() + selectServer.size())
        .Send(relay);

    const Bytes confirm{0x1B, 0x00, 0x00, 0x00, 0x01, 0x01, 0x90, 0x00, 0x00};
    Bytes greeting(3000);
    for (std::size_t i = 0; i < greeting.size(); ++i)
        greeting[i] = static_cast<std::uint8_t>(i * 13 + 5);
    const Bytes secondLogin = SecondLogin(RelayKey);
    gameShard.ScriptFor(0).WaitFor(4 + secondLogin.size()).StartCompression().Send(confirm).Send(greeting);

    // Login: the seed in the clear, then the login cipher seeded by the local address.
    ConnectTo(loginShard.Address(), loginShard.Port());
    ASSERT_EQ(client.get_LocalIP(), seed);
    client.Encryption()->Initialize(true, client.get_LocalIP());
    client.Send(seedPacket, true, true);
    client.Send(firstLogin);
    ASSERT_EQ(Take(shardList.size()), shardList);
    client.Send(selectServer);
    const Bytes relayIn = Take(relay.size());
    ASSERT_EQ(relayIn, relay);

    // Relay: the game server, the game cipher keyed by the relay key, compression on.
    const std::uint32_t key = ReadBigEndian(relayIn, 7);
    const std::uint16_t port = static_cast<std::uint16_t>(relayIn[5] << 8 | relayIn[6]);
    const std::string host = fmt::format("{}.{}.{}.{}", relayIn[1], relayIn[2], relayIn[3], relayIn[4]);
    client.Disconnect();
    ConnectTo(Kind() == TestShard::Kind::Tcp ? host : "ws://" + host, port);
    client.Encryption()->Initialize(false, key);
    client.EnableCompression();
    Bytes keyBytes;
    PutBigEndian(keyBytes, key);
    client.Send(keyBytes, true, true);
    client.Send(secondLogin);
    const std::vector<Bytes> gamePackets = GamePackets(GameBytes, version.version);
    for (const Bytes& packet : gamePackets)
        client.Send(packet);

    // The client reads the shard's compressed (and, for TWOFISH_MD5, enciphered) replies.
    EXPECT_EQ(Take(confirm.size()), confirm);
    EXPECT_EQ(Take(greeting.size()), greeting);

    const Bytes gamePlain = Concat({secondLogin, Concat(gamePackets)});
    ASSERT_TRUE(FrameUntil([&] { return gameShard.Received(0).size() >= 4 + gamePlain.size(); }));
    EXPECT_TRUE(events.empty()) << events.front();

    // The login shard: the seed from the clear part, then the rest through its login cipher.
    const Bytes loginPlain = Concat({firstLogin, selectServer});
    Bytes loginWire = loginShard.Received(0);
    ASSERT_EQ(loginWire.size(), seedPacket.size() + loginPlain.size());
    ASSERT_EQ(Bytes(loginWire.begin(), loginWire.begin() + static_cast<std::ptrdiff_t>(seedPacket.size())),
              seedPacket);
    const std::uint32_t wireSeed = ReadBigEndian(loginWire, version.version > 0x060003FF ? 1 : 0);
    Bytes loginBody(loginWire.begin() + static_cast<std::ptrdiff_t>(seedPacket.size()), loginWire.end());
    EXPECT_NE(loginBody, loginPlain);
    ShardCipher loginSide(constants, version.version);
    ASSERT_EQ(loginSide.Kind(), static_cast<int>(version.kind));
    loginSide.StartLogin(wireSeed);
    loginSide.DecryptLogin(loginBody);
    EXPECT_EQ(loginBody, loginPlain);

    // The game shard: the raw key, then the rest through its game cipher keyed by it.
    Bytes gameWire = gameShard.Received(0);
    ASSERT_EQ(gameWire.size(), 4 + gamePlain.size());
    ASSERT_EQ(ReadBigEndian(gameWire, 0), RelayKey);
    Bytes gameBody(gameWire.begin() + 4, gameWire.end());
    EXPECT_NE(gameBody, gamePlain);
    ShardCipher gameSide(constants, version.version);
    gameSide.StartGame(ReadBigEndian(gameWire, 0));
    gameSide.DecryptGame(gameBody);
    ASSERT_EQ(gameBody.size(), gamePlain.size());
    EXPECT_TRUE(gameBody == gamePlain)
        << "the game stream differs first at byte "
        << (std::mismatch(gameBody.begin(), gameBody.end(), gamePlain.begin()).first - gameBody.begin());
}

INSTANTIATE_TEST_SUITE_P(
    CipherKinds, CipherEndToEndTest,
    ::testing::Combine(::testing::Values(TestShard::Kind::Tcp, TestShard::Kind::WebSocket),
                       ::testing::ValuesIn(clients)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param) == TestShard::Kind::Tcp ? "Tcp_" : "WebSocket_") +
               std::get<1>(info.param).name;
    });

} // namespace
