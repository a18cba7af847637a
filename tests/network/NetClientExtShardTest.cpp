/*
 * Runs a real NetClient against a local test shard and checks what arrives, ciphers included. Each
 * test starts the client's cipher inside the Connected handler, sends the opening packets there,
 * then pumps the client until the shard holds enough bytes. The expected plain bytes come from the
 * same builders run through a Capture without cipher tables. The enciphered part is decrypted by
 * an independent ShardCipher, which must be started with the same address or key as the client.
 */
#include "network/NetClientExtLogin.h"

#include "MadeUpCipherTables.h"
#include "NetClientExtTestCapture.h"
#include "ShardPump.h"
#include "network/NetClient.h"
#include "support/ShardCipher.h"
#include "support/TestShard.h"

#include <gtest/gtest.h>

using namespace NetClientExtTest;
using namespace NetClientExt;

namespace {

// The range must lie inside bytes, since nothing is checked here. Callers assert the received size
// first.
Bytes Slice(const Bytes& bytes, std::size_t from, std::size_t count) {
    return {bytes.begin() + static_cast<std::ptrdiff_t>(from),
            bytes.begin() + static_cast<std::ptrdiff_t>(from + count)};
}

// What the login scene does on Connected: start the login cipher, send the
// seed in the version's form, then the first login.
void SendLoginOpening(NetClient& client, std::int32_t version) {
    // The same address keys the cipher and fills the seed, so the receiver can start its own
    // cipher from what it is sent.
    const std::uint32_t ip = client.get_LocalIP();
    client.Encryption()->Initialize(true, ip);
    if (version > 0x060003FF)
        Send_Seed(client, ip, static_cast<std::uint8_t>(version >> 24),
                  static_cast<std::uint8_t>(version >> 16), static_cast<std::uint8_t>(version >> 8),
                  static_cast<std::uint8_t>(version));
    else
        Send_Seed_Old(client, ip);
    Send_FirstLogin(client, u"account", u"hunter2");
}

// The Capture gets no cipher tables, so this gives the builder's plain bytes for the version.
Bytes ExpectedOf(const std::function<void(NetClient&)>& send, std::int32_t version) {
    Capture capture(version);
    send(capture.Client());
    return capture.TakeOne();
}

} // namespace

TEST(NetClientExtShard, LoginOpeningArrivesInOrderWithOnlyTheLoginEnciphered) {
    const CipherTables tables = MadeUpCipherTables();
    const auto constants = TestSupport::ShardCipher::Constants::MadeUp();
    using Kind = TestSupport::TestShard::Kind;
    // The first two rows sit on either side of the seed change. The last two repeat one version
    // over both transports, whose payload must be the same.
    const struct {
        std::int32_t version;
        std::size_t seedSize;
        Kind transport;
    } cases[] = {{Version(6, 0, 4, 0), 21, Kind::Tcp},
                 {Version(6, 0, 3, 255), 4, Kind::Tcp},
                 {Version(7, 0, 45, 65), 21, Kind::Tcp},
                 {Version(7, 0, 45, 65), 21, Kind::WebSocket}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << std::hex << c.version << " ws " << (c.transport == Kind::WebSocket));
        TestSupport::TestShard shard(c.transport);
        NetClient client;
        // Zero would mean that no cipher was chosen, and the comparison with the enciphered login
        // below would have no point.
        const auto kind = client.Load(c.version, 5, tables);
        ASSERT_NE(kind, 0);
        // The handler is added before Connect so that the event can't be missed. It borrows c,
        // which outlives the client in this pass.
        client.add_Connected([&](NetClient& connected) { SendLoginOpening(connected, c.version); });
        client.Connect(shard.Address(), shard.Port());

        // The first login takes 62 bytes, so the totals are 21 + 62 = 83 and 4 + 62 = 66.
        const std::size_t total = c.seedSize + 62;
        // The wait ends at total or more, and the equality below then rejects any surplus that has
        // already arrived.
        ASSERT_TRUE(ShardPump::Until([&] { return shard.Received(0).size() >= total; },
                                     [&] {
                                         client.CollectAvailableData();
                                         client.Flush();
                                     }));
        Bytes received = shard.Received(0);
        ASSERT_EQ(received.size(), total);

        const std::uint32_t ip = client.get_LocalIP();
        EXPECT_EQ(ip, 0x0100007Fu);
        const Bytes seed = c.seedSize == 21
                               ? ExpectedOf(
                                     [&](NetClient& n) {
                                         Send_Seed(n, ip, static_cast<std::uint8_t>(c.version >> 24),
                                                   static_cast<std::uint8_t>(c.version >> 16),
                                                   static_cast<std::uint8_t>(c.version >> 8),
                                                   static_cast<std::uint8_t>(c.version));
                                     },
                                     c.version)
                               : Hex("01 00 00 7F");
        EXPECT_EQ(Slice(received, 0, c.seedSize), seed) << "the seed goes out as built";

        const Bytes login =
            ExpectedOf([](NetClient& n) { Send_FirstLogin(n, u"account", u"hunter2"); }, c.version);
        Bytes wireLogin = Slice(received, c.seedSize, 62);
        // This must come before DecryptLogin, which changes wireLogin in place.
        EXPECT_NE(wireLogin, login) << "the first login is enciphered";
        TestSupport::ShardCipher shardCipher(constants, static_cast<std::uint32_t>(c.version));
        // The shard uses the address the client gave to Initialize; with another one the decrypted
        // login would not match.
        shardCipher.StartLogin(ip);
        shardCipher.DecryptLogin(wireLogin);
        EXPECT_EQ(wireLogin, login);
        client.Disconnect();
    }
}

TEST(NetClientExtShard, GameServerGetsThePlainKeyThenTheEncipheredSecondLogin) {
    const CipherTables tables = MadeUpCipherTables();
    const auto constants = TestSupport::ShardCipher::Constants::MadeUp();
    const std::int32_t version = Version(7, 0, 45, 65);
    constexpr std::uint32_t key = 0xA1B2C3D4;

    TestSupport::TestShard shard;
    NetClient client;
    ASSERT_EQ(client.Load(version, 5, tables), 5);
    // The relay: a fresh connection to the game server.
    client.add_Connected([&](NetClient& connected) {
        // The cipher is already set up when the raw key is sent, so the test shows that this send
        // bypasses it while the login after it does not.
        connected.Encryption()->Initialize(false, key);
        connected.EnableCompression();
        const Bytes raw = Hex("A1 B2 C3 D4");
        connected.Send(raw, true, true);
        Send_SecondLogin(connected, u"account", u"hunter2", key);
    });
    client.Connect(shard.Address(), shard.Port());
    // Four key bytes and the 65-byte second login make 69.
    ASSERT_TRUE(ShardPump::Until([&] { return shard.Received(0).size() >= 4 + 65; },
                                 [&] {
                                     client.CollectAvailableData();
                                     client.Flush();
                                 }));
    Bytes received = shard.Received(0);
    ASSERT_EQ(received.size(), 69u);
    EXPECT_EQ(Slice(received, 0, 4), Hex("A1 B2 C3 D4"));

    const Bytes login =
        ExpectedOf([](NetClient& n) { Send_SecondLogin(n, u"account", u"hunter2", key); }, version);
    // Decryption starts after the key, so the raw bytes must not count as part of the enciphered
    // stream.
    Bytes wireLogin = Slice(received, 4, 65);
    TestSupport::ShardCipher shardCipher(constants, static_cast<std::uint32_t>(version));
    shardCipher.StartGame(key);
    shardCipher.DecryptGame(wireLogin);
    EXPECT_EQ(wireLogin, login);
    client.Disconnect();
}
