// The client's ciphers against the test shard's own implementation.
#include "support/ShardCipher.h"
#include "network/EncryptionHelper.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using TestSupport::ShardCipher;

struct Client {
    std::uint32_t version;
    EncryptionType kind;
};

const Client clients[] = {
    {0x01000000, EncryptionType::OLD_BFISH},       {0x01192400, EncryptionType::BLOWFISH__1_25_36},
    {0x01192401, EncryptionType::BLOWFISH},        {0x02000078, EncryptionType::BLOWFISH__2_0_3},
    {0x02000200, EncryptionType::BLOWFISH__2_0_3}, {0x07002D41, EncryptionType::TWOFISH_MD5},
};

class ShardCipherTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto path = TestSupport::ScratchDir("shard") / "ciphers.txt";
        constants.WriteTablesFile(path);
        tables = CipherTables::Load(path);
        ASSERT_TRUE(tables.problem.empty()) << tables.problem;
    }

    // Packets of random sizes, as a client sends them.
    std::vector<std::vector<std::uint8_t>> Packets(std::size_t total, unsigned seed) {
        std::mt19937 random(seed);
        std::vector<std::vector<std::uint8_t>> packets;
        while (total > 0) {
            std::size_t size = std::min<std::size_t>(total, 1 + random() % 3000);
            std::vector<std::uint8_t> packet(size);
            for (auto& b : packet)
                b = static_cast<std::uint8_t>(random());
            packets.push_back(std::move(packet));
            total -= size;
        }
        return packets;
    }

    ShardCipher::Constants constants = ShardCipher::Constants::MadeUp(3);
    CipherTables tables;
};

TEST_F(ShardCipherTest, ShardReadsTheLoginStreamOfEveryKind) {
    for (const Client& c : clients) {
        EncryptionHelper client(c.version, tables);
        ShardCipher shard(constants, c.version);
        ASSERT_EQ(client.Kind(), c.kind);
        ASSERT_EQ(shard.Kind(), static_cast<int>(c.kind));
        for (std::uint32_t seed : {0x7F000001u, 0xC0A8010Au}) {
            client.Initialize(true, seed);
            shard.StartLogin(seed);
            for (const auto& packet : Packets(5000, seed)) {
                std::vector<std::uint8_t> wire = packet;
                client.Encrypt(true, wire.data(), wire.size());
                EXPECT_NE(wire, packet);
                shard.DecryptLogin(wire);
                ASSERT_EQ(wire, packet) << EncryptionTypeName(c.kind);
            }
        }
    }
}

TEST_F(ShardCipherTest, ShardReadsTheGameStreamAcrossKeySwitchesAndTableRefreshes) {
    for (const Client& c : clients) {
        EncryptionHelper client(c.version, tables);
        ShardCipher shard(constants, c.version);
        // Two game connections: the second restarts both sides.
        for (std::uint32_t key : {0x1A2B3C4Du, 0x00000001u}) {
            client.Initialize(false, key);
            shard.StartGame(key);
            for (const auto& packet : Packets(3 * 21036 + 777, key)) {
                std::vector<std::uint8_t> wire = packet;
                client.Encrypt(false, wire.data(), wire.size());
                shard.DecryptGame(wire);
                ASSERT_EQ(wire, packet) << EncryptionTypeName(c.kind);
            }
        }
    }
}

TEST_F(ShardCipherTest, ClientReadsWhatTheShardSendsWithTwofishMd5) {
    EncryptionHelper client(0x07002D41, tables);
    ShardCipher shard(constants, 0x07002D41);
    client.Initialize(false, 0x55AA55AA);
    shard.StartGame(0x55AA55AA);
    for (const auto& packet : Packets(10000, 11)) {
        std::vector<std::uint8_t> wire = packet;
        shard.EncryptToClient(wire);
        client.Twofish().Decrypt(wire.data(), wire.size());
        ASSERT_EQ(wire, packet);
    }
}

} // namespace
