// Tests of the vendor, targeted-use, flying, house-data, race and boat packets.
#include "network/NetClientExtVendors.h"

#include "NetClientExtGroupTest.h"
#include "support/LogCapture.h"

#include <functional>

using namespace NetClientExtTest;

namespace {

// The fixture supplies Client() and Sent(); the tests here add no state of their own.
class NetClientExtVendorsTest : public GroupTest {};

// The version is absent because these cases all run on the client that Client() gives by default.
struct Case {
    const char* name;
    std::function<void(NetClient&)> send;
    Bytes expected;
};

// Its four bytes all differ, so a wrong byte order shows in the packets.
constexpr std::uint32_t Vendor = 0x00A1B2C3;

// A buy packet takes 8 + 7n bytes: a flag of 2, or 0 for an empty list, then 0x1A, serial and
// amount per line. Three lines give 29, or 0x1D. A sell packet takes 9 + 6n, with a 16-bit count
// and no 0x1A, so three lines give 27, or 0x1B.
TEST_F(NetClientExtVendorsTest, EachBuilderWritesItsBytes) {
    using NetClientExt::VendorLine;
    // Static storage lets the lambdas below use the lists without capturing them.
    static const std::vector<VendorLine> one = {{0x40000001, 3}};
    // The same item twice stays twice, in the order given.
    static const std::vector<VendorLine> three = {{0x40000002, 1}, {0x40000001, 0x0102}, {0x40000002, 7}};

    // The 0xBF rows share a five-byte start: id, total length and a 16-bit subcommand. Toggle
    // flying adds 6 bytes to that and sends 0x0B.
    const std::vector<Case> cases = {
        {"empty buy list", [](NetClient& c) { NetClientExt::Send_BuyRequest(c, Vendor, {}); },
         B({0x3B, 0x00, 0x08, 0x00, 0xA1, 0xB2, 0xC3, 0x00})},
        {"buy one line", [](NetClient& c) { NetClientExt::Send_BuyRequest(c, Vendor, one); },
         B({0x3B, 0x00, 0x0F, 0x00, 0xA1, 0xB2, 0xC3, 0x02, 0x1A, 0x40, 0x00, 0x00, 0x01, 0x00, 0x03})},
        {"buy three lines", [](NetClient& c) { NetClientExt::Send_BuyRequest(c, Vendor, three); },
         B({0x3B, 0x00, 0x1D, 0x00, 0xA1, 0xB2, 0xC3, 0x02,                   //
            0x1A, 0x40, 0x00, 0x00, 0x02, 0x00, 0x01, 0x1A, 0x40, 0x00, 0x00, //
            0x01, 0x01, 0x02, 0x1A, 0x40, 0x00, 0x00, 0x02, 0x00, 0x07})},
        {"empty sell list", [](NetClient& c) { NetClientExt::Send_SellRequest(c, Vendor, {}); },
         B({0x9F, 0x00, 0x09, 0x00, 0xA1, 0xB2, 0xC3, 0x00, 0x00})},
        {"sell three lines", [](NetClient& c) { NetClientExt::Send_SellRequest(c, Vendor, three); },
         B({0x9F, 0x00, 0x1B, 0x00, 0xA1, 0xB2, 0xC3, 0x00, 0x03, 0x40, 0x00, 0x00, 0x02, 0x00,
            0x01, 0x40, 0x00, 0x00, 0x01, 0x01, 0x02, 0x40, 0x00, 0x00, 0x02, 0x00, 0x07})},
        {"use on target",
         [](NetClient& c) { NetClientExt::Send_TargetSelectedObject(c, 0x40001111, 0x00002222); },
         B({0xBF, 0x00, 0x0D, 0x00, 0x2C, 0x40, 0x00, 0x11, 0x11, 0x00, 0x00, 0x22, 0x22})},
        {"toggle flying", [](NetClient& c) { NetClientExt::Send_ToggleGargoyleFlying(c); },
         B({0xBF, 0x00, 0x0B, 0x00, 0x32, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00})},
        {"house design", [](NetClient& c) { NetClientExt::Send_CustomHouseDataRequest(c, 0x40ABCDEF); },
         B({0xBF, 0x00, 0x09, 0x00, 0x1E, 0x40, 0xAB, 0xCD, 0xEF})},
        {"race change with beard",
         [](NetClient& c) {
             // All five values go out as 16 bits in argument order. The next row passes zeros for
             // the last pair, and they are still written, so the packet stays at 15 bytes.
             NetClientExt::Send_ChangeRaceRequest(c, 0x83EA, 0x203B, 0x044E, 0x2040, 0x0455);
         },
         B({0xBF, 0x00, 0x0F, 0x00, 0x2A, 0x83, 0xEA, 0x20, 0x3B, 0x04, 0x4E, 0x20, 0x40, 0x04, 0x55})},
        {"race change, female",
         [](NetClient& c) { NetClientExt::Send_ChangeRaceRequest(c, 0x83EA, 0x203C, 0x044E, 0, 0); },
         B({0xBF, 0x00, 0x0F, 0x00, 0x2A, 0x83, 0xEA, 0x20, 0x3C, 0x04, 0x4E, 0x00, 0x00, 0x00, 0x00})},
        {"boat move", [](NetClient& c) { NetClientExt::Send_MultiBoatMoveRequest(c, 0x00012345, 2, 1); },
         B({0xBF, 0x00, 0x0C, 0x00, 0x33, 0x00, 0x01, 0x23, 0x45, 0x02, 0x02, 0x01})},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Client() is called anew for each case, and Sent() must then hold this case's packet
        // alone.
        test.send(Client());
        ASSERT_EQ(Sent().size(), 1u);
        EXPECT_EQ(Sent()[0], test.expected);
    }
}

TEST_F(NetClientExtVendorsTest, ListsTooLongForTheLengthFieldAreNotSent) {
    // 9 + 6n passes 0xFFFF from n = 10922; 8 + 7n from n = 9362.
    const std::vector<NetClientExt::VendorLine> lines(10922, {0x40000001, 1});
    TestSupport::LogCapture log;
    // One reference serves all three sends, so the checks below look at a single record.
    NetClient& client = Client();
    NetClientExt::Send_SellRequest(client, Vendor, lines);
    // 8 + 7 * 9362 = 65542, also above the limit. The span borrows from lines, so no second list
    // is built.
    NetClientExt::Send_BuyRequest(client, Vendor, std::span(lines).first(9362));
    EXPECT_TRUE(Sent().empty());

    // 8 + 7 * 9361 = 65535, the largest value of the length field. It goes out on the same
    // connection, so the two refusals left the client usable.
    NetClientExt::Send_BuyRequest(client, Vendor, std::span(lines).first(9361));
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0].size(), 0xFFFFu);
}

} // namespace
