/*
 * Checks the login cipher's registers and output against values worked out by hand, for three
 * variants of the encryption step. Initialize sets both registers from the seed and masks, and
 * each encrypted byte then moves them on, so a test calls it again before it tries another
 * variant.
 */
#include "network/LoginCryptBehaviour.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const std::array<std::uint16_t, 4> masks = {0x1111, 0x2222, 0x3333, 0x4444};

TEST(LoginCryptBehaviourTest, RegistersStartFromTheSeedAndTheMasks) {
    LoginCryptBehaviour login(masks);
    // Register0 joins 0xA987 ^ 0x1111 = 0xB896 and 0x5678 ^ 0x2222 = 0x745A. Register1 joins
    // 0xEDCB ^ 0x3333 = 0xDEF8 and 0x1234 ^ 0x4444 = 0x5670.
    login.Initialize(0x12345678, 1, 2, 3);
    // NOT seed = 0xEDCBA987.
    EXPECT_EQ(login.Register0(), 0xB896745Au);
    EXPECT_EQ(login.Register1(), 0xDEF85670u);
}

TEST(LoginCryptBehaviourTest, CurrentAndOldStepsByHand) {
    LoginCryptBehaviour login(masks);
    login.Initialize(0x12345678, 1, 2, 3);
    std::uint8_t bytes[2] = {0x00, 0xFF};
    // The output uses the low byte of Register0 from before the step, 0x5A. Then 0xB896745A >> 1 =
    // 0x5C4B3A2D, and xor 3 gives 0x5C4B3A2E.
    login.Encrypt(bytes, bytes, 1);
    EXPECT_EQ(bytes[0], 0x5A);
    EXPECT_EQ(login.Register0(), 0x5C4B3A2Eu);
    EXPECT_EQ(login.Register1(), 0x37BE159Eu);
    login.Encrypt(bytes + 1, bytes + 1, 1);
    EXPECT_EQ(bytes[1], 0xFF ^ 0x2E);

    login.Initialize(0x12345678, 1, 2, 3);
    login.Encrypt_OLD(bytes, bytes, 1);
    EXPECT_EQ(login.Register0(), 0x5C4B3A2Fu);
    EXPECT_EQ(login.Register1(), 0x6F7C2B39u);
}

TEST(LoginCryptBehaviourTest, Step12536ByHand) {
    CipherTables::LoginStep12536 step{1, 2, 3, 4, 5, 6};
    LoginCryptBehaviour login(masks, step);
    login.Initialize(0, 0x10, 0x20, 0);
    // b = 0xEEEE2222, c = 0xCCCC4444.
    const std::uint32_t b = 0xEEEE2222, c = 0xCCCC4444;
    // Register1 is worked out first, and the new Register0 below uses the result r. The sums wrap
    // at 32 bits.
    const std::uint32_t r = (0x10u >> ((1 * c * c) % 32)) + c * 0x10u + b * b * 3u + 5u;
    const std::uint32_t n = (0x20u >> ((2 * b * b) % 32)) + b * 0x20u + r * r * 4u + 6u;
    std::uint8_t byte = 0;
    login.Encrypt_1_25_36(&byte, &byte, 1);
    EXPECT_EQ(byte, 0x22);
    EXPECT_EQ(login.Register1(), r);
    EXPECT_EQ(login.Register0(), n);
}

TEST(LoginCryptBehaviourTest, InitializeWithTheSameSeedRepeatsTheStream) {
    LoginCryptBehaviour login(masks, {3, 5, 7, 11, 13, 17});
    using Variant = void (LoginCryptBehaviour::*)(const std::uint8_t*, std::uint8_t*, std::size_t);
    for (Variant variant : {&LoginCryptBehaviour::Encrypt, &LoginCryptBehaviour::Encrypt_OLD,
                            &LoginCryptBehaviour::Encrypt_1_25_36}) {
        std::vector<std::uint8_t> first(100, 0x42), second(100, 0x42);
        login.Initialize(0xC0A80001, 0x2C13A5FD, 0x2C13A5FE, 0xA2F6A27F);
        (login.*variant)(first.data(), first.data(), 60);
        (login.*variant)(first.data() + 60, first.data() + 60, 40);
        login.Initialize(0xC0A80001, 0x2C13A5FD, 0x2C13A5FE, 0xA2F6A27F);
        // The second run reads from a separate buffer in one call, while the first works in place
        // in two calls; both must give the same bytes.
        std::vector<std::uint8_t> source = second;
        (login.*variant)(source.data(), second.data(), second.size());
        EXPECT_EQ(first, second);
        // Rules out a variant that leaves its data unchanged, which would pass the comparison
        // above.
        EXPECT_NE(first, std::vector<std::uint8_t>(100, 0x42));
    }
}

} // namespace
