// Tests of the store, public house content and live-map hash packets.
#include "network/NetClientExtStore.h"

#include "NetClientExtGroupTest.h"

#include <functional>
#include <numeric>

using namespace NetClientExtTest;

namespace {

class NetClientExtStoreTest : public GroupTest {};

// The version parts are one byte each, so 0x40 is 64 and 0x3F is 63. The pair brackets the version
// where these packets lose their length field.
constexpr std::int32_t Client7_0_64_0 = 0x07004000;
constexpr std::int32_t Client7_0_63_0 = 0x07003F00;

TEST_F(NetClientExtStoreTest, StoreAndHouseContentFollowTheVersionsLength) {
    struct Case {
        const char* name;
        std::int32_t version;
        std::function<void(NetClient&)> send;
        Bytes expected;
    };
    const std::vector<Case> cases = {
        {"store, 7.0.64.0", Client7_0_64_0, NetClientExt::Send_OpenEOStore, B({0xFA})},
        {"store, 7.0.63.0", Client7_0_63_0, NetClientExt::Send_OpenEOStore, B({0xFA, 0x00, 0x03})},
        {"show, 7.0.64.0", Client7_0_64_0,
         [](NetClient& c) { NetClientExt::Send_ShowPublicHouseContent(c, true); }, B({0xFB, 0x01})},
        {"hide, 7.0.64.0", Client7_0_64_0,
         [](NetClient& c) { NetClientExt::Send_ShowPublicHouseContent(c, false); }, B({0xFB, 0x00})},
        {"show, 7.0.63.0", Client7_0_63_0,
         [](NetClient& c) { NetClientExt::Send_ShowPublicHouseContent(c, true); },
         B({0xFB, 0x00, 0x04, 0x01})},
        {"hide, 7.0.63.0", Client7_0_63_0,
         [](NetClient& c) { NetClientExt::Send_ShowPublicHouseContent(c, false); },
         B({0xFB, 0x00, 0x04, 0x00})},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        test.send(Client(test.version));
        // The fixture is shared by all the cases, so a count of one also relies on Client(version)
        // starting with an empty record.
        ASSERT_EQ(Sent().size(), 1u);
        EXPECT_EQ(Sent()[0], test.expected);
    }
}

// The answer has 15 bytes before the hashes and two for each: 15 + 2 * 25 = 65, or 0x41 in the
// length field.
TEST_F(NetClientExtStoreTest, HashAnswerRepeatsTheQueryAndCarriesTheHashesInOrder) {
    std::vector<std::uint16_t> hashes(25);
    // The values run from 0x0100 to 0x0118 without repeats, so a swapped or lost hash changes the
    // bytes.
    std::iota(hashes.begin(), hashes.end(), std::uint16_t{0x0100});
    hashes[12] = 0xABCD;
    NetClientExt::Send_EOLive_HashResponse(Client(), 0x12345, 1, hashes);

    Bytes expected = B({0x3F, 0x00, 0x41, 0x00, 0x01, 0x23, 0x45, 0, 0, 0, 0, 0, 0, 0xFF, 0x01});
    for (std::uint16_t hash : hashes) {
        const Bytes two = U16(hash);
        expected.insert(expected.end(), two.begin(), two.end());
    }
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0].size(), 65u);
    EXPECT_EQ(Sent()[0], expected);
    // Hash 12 starts 24 bytes into the list. Its two different bytes prove the high byte goes
    // first.
    EXPECT_EQ(Sent()[0][15 + 24], 0xAB);
    EXPECT_EQ(Sent()[0][15 + 25], 0xCD);
}

// With an empty list the header still goes out whole, and its length is 0x0F.
TEST_F(NetClientExtStoreTest, HashAnswerWithoutHashesIsFifteenBytes) {
    NetClientExt::Send_EOLive_HashResponse(Client(), 7, 0, {});
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0], B({0x3F, 0x00, 0x0F, 0x00, 0x00, 0x00, 0x07, 0, 0, 0, 0, 0, 0, 0xFF, 0x00}));
}

} // namespace
