#include "network/CipherTables.h"

#include "support/LogCapture.h"
#include "support/ShardCipher.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

std::string BlowfishLines(int skipKey = -1) {
    std::ostringstream text;
    for (int i = 0; i < 25; ++i) {
        if (i != skipKey)
            text << "blowfish_key " << i << " 0102030405" << (i < 10 ? "0" : "") << i << "\n";
        text << "blowfish_register1 " << i << " 1111111111111111 2222222222222222\n";
        text << "blowfish_register2 " << i << " 3333333333333333 4444444444444444\n";
    }
    return text.str();
}

TEST(CipherTablesTest, ParsesEveryEntryWithCommentsPrefixesAndTabs) {
    std::string text = "# header\r\n"
                       "\n"
                       "login_key_multipliers 0x1 2 0X3 4 FFFFFFFF   # five\r\n"
                       "login_key_masks\t0xA0000000\t0B\n"
                       "login_fixed_keys 1 2 3\n"
                       "login_register_masks 1111 2222 3333 FFFF\n"
                       "login_step_1_25_36 1 2 3 4 5 6\n" +
                       BlowfishLines();
    CipherTables tables = CipherTables::Parse(text);
    ASSERT_TRUE(tables.loginKeys);
    EXPECT_EQ(tables.loginKeys->multipliers, (std::array<std::uint32_t, 5>{1, 2, 3, 4, 0xFFFFFFFF}));
    EXPECT_EQ(tables.loginKeys->masks, (std::array<std::uint32_t, 2>{0xA0000000, 0x0B}));
    EXPECT_EQ(tables.loginFixedKeys, (std::array<std::uint32_t, 3>{1, 2, 3}));
    EXPECT_EQ(tables.loginRegisterMasks, (std::array<std::uint16_t, 4>{0x1111, 0x2222, 0x3333, 0xFFFF}));
    ASSERT_TRUE(tables.loginStep12536);
    EXPECT_EQ(tables.loginStep12536->a2, 6u);
    ASSERT_TRUE(tables.blowfish);
    EXPECT_EQ(tables.blowfish->keys[24], (CipherTables::BlowfishKey{1, 2, 3, 4, 5, 0x24}));
    EXPECT_EQ(tables.blowfish->registers2[7].second[0], 0x44);
    EXPECT_TRUE(tables.problem.empty());
}

TEST(CipherTablesTest, EntriesAreOptional) {
    CipherTables tables = CipherTables::Parse("login_register_masks 1 2 3 4\n");
    EXPECT_TRUE(tables.loginRegisterMasks);
    EXPECT_FALSE(tables.loginKeys);
    EXPECT_FALSE(tables.blowfish);
}

TEST(CipherTablesTest, MalformedLinesAreRefusedWithTheirLineNumber) {
    struct Case {
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"\nlogin_keys 1 2\n", "line 2: unknown entry \"login_keys\""},
        {"login_fixed_keys 1 2\n", "line 1: login_fixed_keys needs 3 values, has 2"},
        {"login_fixed_keys 1 2 XYZ\n", "not a hexadecimal number"},
        {"login_fixed_keys 1 2 123456789\n", "not a hexadecimal number"},
        {"login_fixed_keys 1 2 -1\n", "not a hexadecimal number"},
        {"login_register_masks 1 2 3 10000\n", "out of range"},
        {"login_fixed_keys 1 2 3\nlogin_fixed_keys 1 2 3\n", "line 2: login_fixed_keys is given twice"},
        {"login_key_multipliers 1 2 3 4 5\n", "login_key_multipliers is given without login_key_masks"},
        {"login_key_masks 1 2\n", "login_key_masks is given without login_key_multipliers"},
        {"blowfish_key 25 010203040506\n", "needs an index from 0 to 24"},
        {"blowfish_key 1 0102030405\n", "needs 6 bytes as 12 hex digits"},
        {"blowfish_key 1 01020304050G\n", "not hexadecimal"},
        {BlowfishLines(3), "the Blowfish tables are incomplete: blowfish_key 3 is missing"},
        {BlowfishLines() + "blowfish_key 0 000000000000\n", "blowfish_key 0 is given twice"},
    };
    for (const Case& c : cases) {
        try {
            CipherTables::Parse(c.text);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const CipherTablesError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

class CipherTablesLoadTest : public ::testing::Test {
protected:
    TestSupport::LogCapture log;
};

TEST_F(CipherTablesLoadTest, MissingPathOrFileGivesEmptyTablesAndTheReason) {
    CipherTables none = CipherTables::Load({});
    EXPECT_EQ(none.problem, "no cipher tables file is set");
    auto path = TestSupport::ScratchDir("tables") / "absent.txt";
    CipherTables absent = CipherTables::Load(path);
    EXPECT_FALSE(absent.loginRegisterMasks);
    EXPECT_NE(absent.problem.find("does not exist"), std::string::npos);
    EXPECT_EQ(log.Text(), "");
}

TEST_F(CipherTablesLoadTest, BrokenFileIsLoggedAndKeepsNothing) {
    auto path = TestSupport::ScratchDir("tables") / "broken.txt";
    std::ofstream(path) << "login_register_masks 1 2 3 4\nlogin_fixed_keys 1\n";
    CipherTables tables = CipherTables::Load(path);
    EXPECT_FALSE(tables.loginRegisterMasks);
    EXPECT_NE(tables.problem.find("is broken: line 2"), std::string::npos);
    EXPECT_NE(log.Text().find("Error"), std::string::npos);
    EXPECT_NE(log.Text().find("Encryption: the cipher tables file"), std::string::npos);
}

TEST_F(CipherTablesLoadTest, OversizedFileIsRefusedBeforeReading) {
    auto path = TestSupport::ScratchDir("tables") / "huge.txt";
    std::ofstream(path) << std::string(CipherTables::MaxFileSize + 1, '#');
    CipherTables tables = CipherTables::Load(path);
    EXPECT_NE(tables.problem.find("larger than"), std::string::npos);
}

TEST_F(CipherTablesLoadTest, ReadsTheFileTheTestShardWrites) {
    auto constants = TestSupport::ShardCipher::Constants::MadeUp(7);
    auto path = TestSupport::ScratchDir("tables") / "ciphers.txt";
    constants.WriteTablesFile(path);
    CipherTables tables = CipherTables::Load(path);
    ASSERT_TRUE(tables.problem.empty()) << tables.problem;
    EXPECT_EQ(tables.loginKeys->multipliers, constants.keyMultipliers);
    EXPECT_EQ(tables.loginKeys->masks, constants.keyMasks);
    EXPECT_EQ(*tables.loginFixedKeys, constants.fixedKeys);
    EXPECT_EQ(*tables.loginRegisterMasks, constants.registerMasks);
    EXPECT_EQ(tables.loginStep12536->f1, constants.step12536[0]);
    EXPECT_EQ(tables.loginStep12536->a2, constants.step12536[5]);
    for (int i = 0; i < 25; ++i) {
        EXPECT_EQ(tables.blowfish->keys[i], constants.blowfishKeys[i]);
        EXPECT_TRUE(std::equal(tables.blowfish->registers1[i].first.begin(),
                               tables.blowfish->registers1[i].first.end(), constants.registers1[i].begin()));
        EXPECT_TRUE(std::equal(tables.blowfish->registers2[i].second.begin(),
                               tables.blowfish->registers2[i].second.end(),
                               constants.registers2[i].begin() + 8));
    }
    EXPECT_EQ(log.Text(), "");
}

} // namespace
