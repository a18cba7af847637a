/*
 * Checks the Twofish block cipher and the stream encryption built on it. The block cipher runs
 * through published vectors; the stream is compared with Table, which rebuilds the 256-byte table
 * straight from the twofish C functions. Keystream encrypts zeros, so it returns the bare stream
 * and also moves the cipher's position. Initialize starts the stream over, which lets one object
 * be run twice and compared.
 */
#include "network/TwofishEncryption.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

namespace {

using Block = std::array<std::uint8_t, 16>;

// Takes two digits per byte, so the text must hold at least 32 hex digits.
Block FromHex(const char* hex) {
    Block block{};
    for (int i = 0; i < 16; ++i) {
        unsigned value;
        std::sscanf(hex + 2 * i, "%2x", &value);
        block[i] = static_cast<std::uint8_t>(value);
    }
    return block;
}

// Packs four bytes into each word, lowest byte first, whatever the host's byte order: bytes 12 34
// 56 78 become 0x78563412.
std::array<std::uint32_t, 4> Words(const Block& key) {
    std::array<std::uint32_t, 4> words{};
    for (int i = 0; i < 16; ++i)
        words[i / 4] |= std::uint32_t(key[i]) << (8 * (i % 4));
    return words;
}

std::vector<std::uint8_t> Keystream(TwofishEncryption& cipher, std::size_t size) {
    std::vector<std::uint8_t> bytes(size);
    cipher.Encrypt(bytes.data(), bytes.data(), size);
    return bytes;
}

// The table after `refreshes` encryptions under the 16-byte key.
std::vector<std::uint8_t> Table(const Block& key, int refreshes) {
    twofish_ctx context;
    twofish128_set_key(&context, key.data());
    std::vector<std::uint8_t> table(256);
    for (int i = 0; i < 256; ++i)
        table[i] = static_cast<std::uint8_t>(i);
    // Each pass encrypts the output of the pass before it, in place and with the same context, so
    // Table(key, 2) depends on the result of Table(key, 1).
    for (int r = 0; r < refreshes; ++r)
        twofish_encrypt(&context, 256, table.data(), table.data());
    return table;
}

// The iterated 128-bit table of the Twofish submission: each key is the
// previous plaintext and each plaintext the previous ciphertext.
TEST(TwofishBaseTest, PassesThePublishedVectors) {
    TwofishBase cipher;
    Block key{}, plain{};
    const std::pair<int, const char*> expected[] = {
        {1, "9F589F5CF6122C32B6BFEC2F2AE8C35A"},
        {2, "D491DB16E7B1C39E86CB086B789F5419"},
        {3, "019F9809DE1711858FAAC3A3BA20FBC3"},
        {49, "5D9D4EEFFA9151575524F115815A12E0"},
    };
    // Index of the next vector to compare; this works because the entries are in ascending order
    // of iteration.
    std::size_t next = 0;
    for (int i = 1; i <= 49; ++i) {
        ASSERT_TRUE(cipher.reKey(128, Words(key).data()));
        // blockEncrypt overwrites its argument, and plain is still needed as the next key.
        Block block = plain;
        cipher.blockEncrypt(block.data());
        if (next < std::size(expected) && expected[next].first == i) {
            EXPECT_EQ(block, FromHex(expected[next].second)) << "I=" << i;
            ++next;
        }
        // The key has to take the old plaintext before plain is overwritten.
        key = plain;
        plain = block;
    }
    EXPECT_EQ(next, std::size(expected));
}

TEST(TwofishBaseTest, RefusesKeyLengthsTheAlgorithmDoesNotHave) {
    TwofishBase cipher;
    std::uint32_t words[8] = {};
    EXPECT_FALSE(cipher.reKey(64, words));
    EXPECT_FALSE(cipher.Keyed());
    EXPECT_TRUE(cipher.reKey(256, words));
}

TEST(TwofishEncryptionTest, KeyIsTheConnectionKeyMostSignificantByteFirstFourTimes) {
    TwofishEncryption cipher;
    cipher.Initialize(0x12345678, false);
    EXPECT_EQ(cipher.TablePosition(), 0u);
    const Block key = FromHex("12345678123456781234567812345678");
    EXPECT_EQ(Keystream(cipher, 256), Table(key, 1));
}

TEST(TwofishEncryptionTest, TableIsEncryptedAgainAfter256Bytes) {
    TwofishEncryption cipher;
    cipher.Initialize(0xCAFEF00D, false);
    const Block key = FromHex("CAFEF00DCAFEF00DCAFEF00DCAFEF00D");
    auto stream = Keystream(cipher, 256);
    // A used-up table stays at position 256; the refresh waits for the next byte, which then
    // leaves the position at 1.
    EXPECT_EQ(cipher.TablePosition(), 256u);
    auto next = Keystream(cipher, 1);
    EXPECT_EQ(cipher.TablePosition(), 1u);
    EXPECT_EQ(next[0], Table(key, 2)[0]);
    // 255 bytes finish the second table and 256 take the whole third; with next[0] back in front
    // that makes 512.
    auto rest = Keystream(cipher, 255 + 256);
    std::vector<std::uint8_t> expected = Table(key, 2);
    auto third = Table(key, 3);
    expected.insert(expected.end(), third.begin(), third.end());
    rest.insert(rest.begin(), next[0]);
    EXPECT_EQ(rest, expected);
}

TEST(TwofishEncryptionTest, SplittingACallGivesTheSameStream) {
    std::vector<std::uint8_t> plain(300);
    for (std::size_t i = 0; i < plain.size(); ++i)
        plain[i] = static_cast<std::uint8_t>(i * 7);
    TwofishEncryption cipher;
    cipher.Initialize(99, false);
    std::vector<std::uint8_t> whole(300);
    cipher.Encrypt(plain.data(), whole.data(), 300);
    cipher.Initialize(99, false);
    std::vector<std::uint8_t> split = plain;
    cipher.Encrypt(split.data(), split.data(), 256);
    // The first call ended exactly on the table boundary, so the refresh falls between the calls
    // here and in the middle of the 300-byte call above.
    cipher.Encrypt(split.data() + 256, split.data() + 256, 44);
    EXPECT_EQ(split, whole);
}

TEST(TwofishEncryptionTest, SameSeedSameStreamOtherSeedOtherTable) {
    TwofishEncryption cipher;
    cipher.Initialize(1, false);
    auto first = Keystream(cipher, 600);
    cipher.Initialize(1, false);
    EXPECT_EQ(Keystream(cipher, 600), first);
    cipher.Initialize(2, false);
    EXPECT_NE(Keystream(cipher, 600), first);
}

TEST(TwofishEncryptionTest, PadIsTheMD5OfTheFirstTableAndRepeatsEvery16Bytes) {
    TwofishEncryption cipher;
    cipher.Initialize(0x01020304, true);
    ASSERT_TRUE(cipher.HasPad());
    const auto pad = MD5Behaviour::Hash(Table(FromHex("01020304010203040102030401020304"), 1));
    std::vector<std::uint8_t> received(40, 0);
    // Seven is no multiple of 16, so the second call has to go on at pad[7] instead of starting
    // over.
    cipher.Decrypt(received.data(), 7);
    cipher.Decrypt(received.data() + 7, received.size() - 7);
    for (std::size_t i = 0; i < received.size(); ++i)
        EXPECT_EQ(received[i], pad[i % 16]) << i;
    // Sending does not move the pad, and the pad does not change with the table.
    Keystream(cipher, 1000);
    std::uint8_t byte = 0;
    // 40 bytes were decrypted before, so the pad stands at 40 % 16 = 8.
    cipher.Decrypt(&byte, 1);
    EXPECT_EQ(byte, pad[40 % 16]);
}

TEST(TwofishEncryptionTest, WithoutTheMD5FlagThereIsNoPad) {
    TwofishEncryption cipher;
    cipher.Initialize(5, true);
    // The pad made by the first Initialize must not survive the second.
    cipher.Initialize(5, false);
    EXPECT_FALSE(cipher.HasPad());
    std::uint8_t byte = 0;
    EXPECT_THROW(cipher.Decrypt(&byte, 1), std::logic_error);
}

TEST(TwofishEncryptionTest, EncryptBeforeInitializeIsRefused) {
    TwofishEncryption cipher;
    std::uint8_t byte = 0;
    EXPECT_THROW(cipher.Encrypt(&byte, &byte, 1), std::logic_error);
}

} // namespace
