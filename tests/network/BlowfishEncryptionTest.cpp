#include "network/BlowfishEncryption.h"

#include "MadeUpCipherTables.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

std::vector<std::uint8_t> Random(std::size_t size, unsigned seed = 1) {
    std::mt19937 random(seed);
    std::vector<std::uint8_t> bytes(size);
    for (auto& b : bytes)
        b = static_cast<std::uint8_t>(random());
    return bytes;
}

std::vector<std::uint8_t> Encrypted(BlowfishEncryption& cipher, std::vector<std::uint8_t> bytes) {
    cipher.Encrypt(bytes.data(), bytes.data(), bytes.size());
    return bytes;
}

// The keystream block of a register value under a key.
std::array<std::uint8_t, 8> Block(const BlowfishEncryption& cipher, const CipherTables::RegisterValue& value,
                                  int key) {
    std::uint32_t left = BlowfishEncryption::Crypt_Constants::N2L(value.data());
    std::uint32_t right = BlowfishEncryption::Crypt_Constants::N2L(value.data() + 4);
    cipher.RawEncrypt(left, right, key);
    std::array<std::uint8_t, 8> block;
    BlowfishEncryption::Crypt_Constants::L2N(left, block.data());
    BlowfishEncryption::Crypt_Constants::L2N(right, block.data() + 4);
    return block;
}

class BlowfishEncryptionTest : public ::testing::Test {
protected:
    CipherTables::BlowfishTables tables = *MadeUpCipherTables().blowfish;
};

// Eric Young's variable key length vectors: prefixes of one key, one block.
TEST(BlowfishScheduleTest, PassesThePublishedVariableLengthKeyVectors) {
    const std::uint8_t key[24] = {0xF0, 0xE1, 0xD2, 0xC3, 0xB4, 0xA5, 0x96, 0x87, 0x78, 0x69, 0x5A, 0x4B,
                                  0x3C, 0x2D, 0x1E, 0x0F, 0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77};
    const std::uint64_t expected[24] = {
        0xF9AD597C49DB005E, 0xE91D21C1D961A6D6, 0xE9C2B70A1BC65CF3, 0xBE1E639408640F05, 0xB39E44481BDB1E6E,
        0x9457AA83B1928C0D, 0x8BB77032F960629D, 0xE87A244E2CC85E82, 0x15750E7A4F4EC577, 0x122BA70B3AB64AE0,
        0x3A833C9AFFC537F6, 0x9409DA87A90F6BF2, 0x884F80625060B8B4, 0x1F85031C19E11968, 0x79D9373A714CA34F,
        0x93142887EE3BE15C, 0x03429E838CE2D14B, 0xA4299E27469FF67B, 0xAFD5AED1C1BC96A8, 0x10851C0E3858DA9F,
        0xE6F51ED79B9DB21F, 0x64A6E14AFD36B46F, 0x80C7D7D45A5479AD, 0x05044B62FA52D080};
    for (std::size_t length = 1; length <= 24; ++length) {
        blowfish_ctx schedule;
        BlowfishEncryption::Crypt_Constants::Schedule(std::span(key, length), schedule);
        std::uint8_t block[8] = {0xFE, 0xDC, 0xBA, 0x98, 0x76, 0x54, 0x32, 0x10};
        blowfish_encrypt(&schedule, 8, block, block);
        std::uint64_t result = 0;
        for (auto b : block)
            result = result << 8 | b;
        EXPECT_EQ(result, expected[length - 1]) << "key of " << length << " bytes";
    }
}

TEST_F(BlowfishEncryptionTest, RawEncryptUsesTheSixByteKeyOfTheTable) {
    tables.keys[3] = {0xF0, 0xE1, 0xD2, 0xC3, 0xB4, 0xA5};
    BlowfishEncryption cipher(tables);
    cipher.InitTables();
    std::uint32_t left = 0xFEDCBA98, right = 0x76543210;
    cipher.RawEncrypt(left, right, 3);
    EXPECT_EQ(left, 0x9457AA83u);
    EXPECT_EQ(right, 0xB1928C0Du);
}

TEST_F(BlowfishEncryptionTest, StreamIsCipherFeedbackFromTheFirstRegisterTable) {
    BlowfishEncryption cipher(tables);
    cipher.Initialize();
    auto plain = Random(16);
    auto out = Encrypted(cipher, plain);
    auto first = Block(cipher, tables.registers1[1].first, 1);
    CipherTables::RegisterValue feedback;
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(out[i], plain[i] ^ first[i]);
        feedback[i] = out[i];
    }
    auto second = Block(cipher, feedback, 1);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(out[8 + i], plain[8 + i] ^ second[i]);
}

TEST_F(BlowfishEncryptionTest, KeySwitchesAfter21036BytesToTheSecondRegisterTable) {
    BlowfishEncryption cipher(tables);
    cipher.Initialize();
    Encrypted(cipher, Random(21036));
    EXPECT_EQ(cipher.KeyIndex(), 1);
    EXPECT_EQ(cipher.BytesSinceSwitch(), 21036u);

    auto out = Encrypted(cipher, {0x5A});
    EXPECT_EQ(cipher.KeyIndex(), 4);
    EXPECT_EQ(cipher.BytesSinceSwitch(), 1u);
    EXPECT_EQ(out[0], 0x5A ^ Block(cipher, tables.registers2[4].first, 4)[0]);
}

TEST_F(BlowfishEncryptionTest, KeyIndexRunsThroughElevenKeysAndRepeats) {
    BlowfishEncryption cipher(tables);
    cipher.Initialize();
    const int sequence[] = {1, 4, 7, 10, 2, 5, 8, 0, 3, 6, 9, 1, 4};
    std::vector<std::uint8_t> bytes(21036);
    for (int expected : sequence) {
        cipher.Encrypt(bytes.data(), bytes.data(), 1);
        EXPECT_EQ(cipher.KeyIndex(), expected);
        cipher.Encrypt(bytes.data(), bytes.data(), bytes.size() - 1);
    }
}

TEST_F(BlowfishEncryptionTest, AnySplitIntoCallsGivesTheSameStream) {
    const auto plain = Random(3 * 21036 + 500, 9);
    BlowfishEncryption cipher(tables);
    cipher.Initialize();
    const auto whole = Encrypted(cipher, plain);

    const std::vector<std::vector<std::size_t>> splits = {
        {21036, 1},             // exactly at the switch, then the first byte of the next key
        {21035, 2},             // across the switch
        {1, 7, 8, 9, 4096, 60}, // packets of any size
        {42073, 1, 21036},      // two keys in one call
    };
    for (const auto& split : splits) {
        cipher.Initialize();
        std::vector<std::uint8_t> out = plain;
        std::size_t at = 0, piece = 0;
        while (at < out.size()) {
            std::size_t n = std::min(split[piece++ % split.size()], out.size() - at);
            cipher.Encrypt(out.data() + at, out.data() + at, n);
            at += n;
        }
        EXPECT_EQ(out, whole) << "split starting " << split[0];
    }
}

TEST_F(BlowfishEncryptionTest, EveryConnectionStartsTheSameStream) {
    BlowfishEncryption cipher(tables);
    const auto plain = Random(30000, 3);
    cipher.Initialize();
    const auto first = Encrypted(cipher, plain);
    cipher.Initialize();
    EXPECT_EQ(Encrypted(cipher, plain), first);
    EXPECT_EQ(cipher.KeyIndex(), 4);
}

TEST_F(BlowfishEncryptionTest, SeparateSourceAndDestinationLeaveTheSourceAlone) {
    BlowfishEncryption cipher(tables);
    cipher.Initialize();
    const auto plain = Random(100, 4);
    std::vector<std::uint8_t> out(plain.size());
    cipher.Encrypt(plain.data(), out.data(), plain.size());
    cipher.Initialize();
    EXPECT_EQ(Encrypted(cipher, plain), out);
}

TEST_F(BlowfishEncryptionTest, EncryptBeforeInitializeIsRefused) {
    BlowfishEncryption cipher(tables);
    std::uint8_t byte = 0;
    EXPECT_THROW(cipher.Encrypt(&byte, &byte, 1), std::logic_error);
}

} // namespace
