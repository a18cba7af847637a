/*
 * Checks how EncryptionHelper turns a client version into a cipher kind and login keys, and how it
 * then runs the login and game streams. CalculateEncryption is tested alone first, then whole
 * helpers: built from a version and tables, started with Initialize, used through Encrypt. The
 * bool passed to both calls picks the mode, true for login and false for game, and each mode has
 * to be started before it encrypts. Made-up tables stand in for real ones, so the tests compare
 * results with each other or with ciphers run by hand.
 */
#include "network/EncryptionHelper.h"

#include "MadeUpCipherTables.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr std::uint32_t V(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    return a << 24 | b << 16 | c << 8 | d;
}

TEST(EncryptionHelperTest, KindFollowsTheClientVersion) {
    const std::pair<std::uint32_t, EncryptionType> cases[] = {
        {V(1, 0, 0, 0), EncryptionType::OLD_BFISH},
        {V(1, 25, 34, 255), EncryptionType::OLD_BFISH},
        {V(1, 25, 35, 0), EncryptionType::BLOWFISH},
        {V(1, 25, 35, 255), EncryptionType::BLOWFISH},
        {V(1, 25, 36, 0), EncryptionType::BLOWFISH__1_25_36},
        {V(1, 25, 36, 1), EncryptionType::BLOWFISH},
        {V(2, 0, 0, 0), EncryptionType::BLOWFISH},
        {V(2, 0, 0, 1), EncryptionType::BLOWFISH__2_0_3},
        {V(2, 0, 0, 120), EncryptionType::BLOWFISH__2_0_3},
        {V(2, 0, 3, 0), EncryptionType::BLOWFISH__2_0_3},
        {V(2, 0, 3, 1), EncryptionType::TWOFISH_MD5},
        {V(7, 0, 45, 65), EncryptionType::TWOFISH_MD5},
    };
    for (auto [version, kind] : cases) {
        // The tables are empty here: the kind follows from the version alone.
        EXPECT_EQ(EncryptionHelper::CalculateEncryption(version, {}).kind, kind)
            << std::hex << version << " gave " << EncryptionTypeName(kind);
    }
}

TEST(EncryptionHelperTest, LoginKeysAreDerivedFromMajorMinorAndBuild) {
    CipherTables tables;
    // With all constants zero, the keys show just what the version numbers contribute.
    tables.loginKeys = CipherTables::LoginKeyConstants{{0, 0, 0, 0, 0}, {0, 0}};
    auto plain = EncryptionHelper::CalculateEncryption(V(1, 2, 3, 99), tables);
    ASSERT_TRUE(plain.keys);
    EXPECT_EQ(*plain.keys, (EncryptionHelper::LoginKeys{0x809233, 0x809234, 0x406014}));

    // The two large constants make it visible where each one ends up: 0x10000000 in the first two
    // keys, 0x20000000 in the third.
    tables.loginKeys = CipherTables::LoginKeyConstants{{1, 2, 3, 4, 5}, {0x10000000, 0x20000000}};
    auto keyed = EncryptionHelper::CalculateEncryption(V(1, 2, 3, 0), tables);
    EXPECT_EQ(*keyed.keys, (EncryptionHelper::LoginKeys{0x1080922F, 0x10809230, 0x20406008}));
}

TEST(EncryptionHelperTest, KeyOneIsKeyTwoMinusOne) {
    CipherTables tables = MadeUpCipherTables();
    for (std::uint32_t version : {V(0, 0, 0, 0), V(1, 25, 36, 0), V(2, 0, 3, 0), V(7, 0, 0, 0),
                                  V(7, 0, 105, 47), V(255, 255, 255, 255)}) {
        // Copies the keys out, since the selection they belong to is gone at the end of this
        // statement.
        auto keys = *EncryptionHelper::CalculateEncryption(version, tables).keys;
        EXPECT_EQ(keys[0], keys[1] - 1) << std::hex << version;
    }
}

TEST(EncryptionHelperTest, Version2_0_0_120HasTheFixedKeys) {
    CipherTables tables = MadeUpCipherTables();
    auto selection = EncryptionHelper::CalculateEncryption(V(2, 0, 0, 120), tables);
    EXPECT_EQ(selection.kind, EncryptionType::BLOWFISH__2_0_3);
    // This one version takes its keys from the tables as they are instead of deriving them.
    EXPECT_EQ(selection.keys, tables.loginFixedKeys);
}

TEST(EncryptionHelperTest, KindsWithoutTheirTablesRefuseToStart) {
    // Loading a file that isn't there does not throw. The reason is kept and comes back through
    // MissingTables, and only starting or encrypting fails.
    CipherTables absent = CipherTables::Load(TestSupport::ScratchDir("none") / "ciphers.txt");
    for (std::uint32_t version : {V(1, 0, 0, 0), V(3, 0, 0, 0)}) {
        EncryptionHelper helper(version, absent);
        EXPECT_NE(helper.MissingTables().find("does not exist"), std::string::npos);
        try {
            helper.Initialize(true, 1);
            ADD_FAILURE() << "started without tables";
        } catch (const EncryptionError& e) {
            // The message has to name both the kind and the missing table, so that whoever reads
            // it knows what to supply.
            EXPECT_NE(std::string(e.what()).find(EncryptionTypeName(helper.Kind())), std::string::npos);
            EXPECT_NE(std::string(e.what()).find("login_register_masks"), std::string::npos);
        }
        std::uint8_t byte = 0x41;
        EXPECT_THROW(helper.Encrypt(true, &byte, 1), EncryptionError);
        // The exception comes before the buffer is touched; a half-encrypted byte could not be
        // sent again.
        EXPECT_EQ(byte, 0x41);
    }
}

TEST(EncryptionHelperTest, EachKindNeedsOnlyItsOwnTables) {
    CipherTables tables = MadeUpCipherTables();
    tables.blowfish.reset();
    tables.loginStep12536.reset();
    // An empty text means nothing is missing: this version does without the two tables just
    // removed.
    EXPECT_EQ(EncryptionHelper(V(7, 0, 0, 0), tables).MissingTables(), "");
    EXPECT_NE(EncryptionHelper(V(2, 0, 0, 0), tables).MissingTables().find("the Blowfish tables"),
              std::string::npos);
    EXPECT_NE(EncryptionHelper(V(1, 25, 36, 0), tables).MissingTables().find("login_step_1_25_36"),
              std::string::npos);
    tables.loginFixedKeys.reset();
    EXPECT_NE(EncryptionHelper(V(2, 0, 0, 120), tables).MissingTables().find("login_fixed_keys"),
              std::string::npos);
}

TEST(EncryptionHelperTest, NothingIsEncryptedBeforeItsModeStarts) {
    EncryptionHelper helper(V(7, 0, 0, 0), MadeUpCipherTables());
    std::uint8_t byte = 0x41;
    EXPECT_THROW(helper.Encrypt(false, &byte, 1), EncryptionError);
    // Starting the game mode must not open the login mode as well.
    helper.Initialize(false, 5);
    EXPECT_THROW(helper.Encrypt(true, &byte, 1), EncryptionError);
    EXPECT_EQ(byte, 0x41);
}

TEST(EncryptionHelperTest, LoginStreamRestartsWithEveryInitialize) {
    EncryptionHelper helper(V(4, 0, 0, 0), MadeUpCipherTables());
    std::vector<std::uint8_t> first(64, 7), second(64, 7);
    helper.Initialize(true, 0x7F000001);
    helper.Encrypt(true, first.data(), first.size());
    helper.Initialize(true, 0x7F000001);
    helper.Encrypt(true, second.data(), second.size());
    // Equal output for equal input and seed shows that the second Initialize dropped the position
    // and state the first 64 bytes had left.
    EXPECT_EQ(first, second);
}

TEST(EncryptionHelperTest, Blowfish2_0_3GameStreamIsTwofishOverBlowfish) {
    CipherTables tables = MadeUpCipherTables();
    EncryptionHelper helper(V(2, 0, 2, 0), tables);
    ASSERT_EQ(helper.Kind(), EncryptionType::BLOWFISH__2_0_3);
    helper.Initialize(false, 0xDEADBEEF);
    std::vector<std::uint8_t> plain(30000);
    for (std::size_t i = 0; i < plain.size(); ++i)
        plain[i] = static_cast<std::uint8_t>(i);
    std::vector<std::uint8_t> out(plain.size());
    // Split at 1000 while the reference below runs in one call, so both ciphers must carry their
    // state from one Encrypt to the next.
    helper.Encrypt(false, plain.data(), out.data(), 1000);
    helper.Encrypt(false, plain.data() + 1000, out.data() + 1000, plain.size() - 1000);

    BlowfishEncryption blowfish(*tables.blowfish);
    TwofishEncryption twofish;
    blowfish.Initialize();
    twofish.Initialize(0xDEADBEEF, false);
    std::vector<std::uint8_t> expected = plain;
    // Blowfish first, then Twofish over its result; the receiving side has to undo them in the
    // opposite order.
    blowfish.Encrypt(expected.data(), expected.data(), expected.size());
    twofish.Encrypt(expected.data(), expected.data(), expected.size());
    EXPECT_EQ(out, expected);
    EXPECT_FALSE(helper.Twofish().HasPad());
}

TEST(EncryptionHelperTest, TwofishMd5GameModeKeysThePadOfReceivedBytes) {
    EncryptionHelper helper(V(7, 0, 0, 0), MadeUpCipherTables());
    helper.Initialize(false, 0x01020304);
    EXPECT_TRUE(helper.Twofish().HasPad());
    TwofishEncryption reference;
    reference.Initialize(0x01020304, true);
    std::uint8_t a[20] = {}, b[20] = {};
    // Both sides decrypt the same zero bytes, so a pad made from another seed would show as a
    // difference.
    helper.Twofish().Decrypt(a, sizeof a);
    reference.Decrypt(b, sizeof b);
    EXPECT_TRUE(std::equal(std::begin(a), std::end(a), std::begin(b)));
}

} // namespace
