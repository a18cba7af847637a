#include "login/Crypter.h"

#include <gtest/gtest.h>

namespace {

TEST(CrypterTest, DecodesBothFormsOfTheOlderVersions) {
    struct Case {
        const char* text;
        const char* machine;
        std::string password;
    };
    const Case cases[] = {
        {"", "HOST", ""},
        // Form 1: each byte against the machine name's characters, in a cycle.
        {"1-3838", "HOST", "pw"},
        {"1+3838", "HOST", "pw"},
        {"1-2D2D2F2531233231362D3326", "AB", "longpassword"},
        {"1-2d2d2f2531233231362d3326", "AB", "longpassword"},
        // Only the low byte of a name character counts (U+0124 gives 0x24).
        {"1-451A47", "\xC4\xA4x", "abc"},
        // A name of the wrong computer gives a wrong password, not a failure.
        {"1-3838", "OTHER", "wl"},
        // No machine name: nothing.
        {"1-3838", "", ""},
        // Form 0: byte i against half the length plus i.
        {"7274", "HOST", "pw"},
        {"6F7D677E6E7E3F", "", "hunter2"},
        // Bytes above 0x7F read as "?".
        {"42c747", "HOST", "A?B"},
        // Too short for form 1, so form 0, which it is not.
        {"1-", "HOST", ""},
        // Odd length and characters that are not hexadecimal digits.
        {"727", "HOST", ""},
        {"72zz", "HOST", ""},
        {"1-383", "HOST", ""},
        {"1-38G8", "HOST", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " on " + c.machine);
        EXPECT_EQ(Crypter::Decrypt(c.text, c.machine), c.password);
    }
}

TEST(CrypterTest, FormZeroKeyIsHalfTheLengthModulo256AndWraps) {
    // 130 zero bytes: byte i is (130 + i) % 256, so 126 bytes above 0x7F and
    // then 0, 1, 2, 3 after the wrap.
    const std::string decoded = Crypter::Decrypt(std::string(260, '0'), "HOST");
    ASSERT_EQ(decoded.size(), 130u);
    EXPECT_EQ(decoded.substr(0, 126), std::string(126, '?'));
    EXPECT_EQ(decoded.substr(126), std::string("\0\1\2\3", 4));

    // 258 bytes: the key starts at 258 % 256 = 2.
    const std::string longer = Crypter::Decrypt(std::string(516, '0'), "HOST");
    ASSERT_EQ(longer.size(), 258u);
    EXPECT_EQ(longer[0], '\2');
    EXPECT_EQ(longer[125], '\x7F');
    EXPECT_EQ(longer[126], '?');
    EXPECT_EQ(longer[254], '\0');
    EXPECT_EQ(longer[257], '\3');
}

TEST(CrypterTest, MachineNameIsTheHostNameUpToItsFirstDot) {
    const std::string name = Crypter::MachineName();
    EXPECT_EQ(name.find('.'), std::string::npos) << name;
    EXPECT_EQ(Crypter::Decrypt("7274"), "pw");
}

} // namespace
