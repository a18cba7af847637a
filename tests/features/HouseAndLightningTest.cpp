// The house the player stands in (its state, press throttle, tooltip and packet) and the lightning
// packet's way to the sky.
#include "features/house/VesmarHouse.h"
#include "features/house/VesmarHousePacket.h"
#include "features/house/VesmarLightningPacket.h"

#include <gtest/gtest.h>

#include "base/text/Vesmar.h"
#include "game/Map.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "scenes/effects/VesmarSky.h"
#include "support/LogCapture.h"
#include "support/PacketBuilder.h"
#include "support/SendCapture.h"
#include "support/TestWorld.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using TestSupport::PacketBuilder;

// Compared with the log text exactly, so a change of wording in the packet code has to be repeated
// here.
constexpr const char* HouseWarning = "Vesmar: a house packet (0xBF 0x5250) the client can't read";

// Writes the body of kind 1. The length before the name counts UTF-16 units, not bytes: "Torre" is
// written as 5 and takes 10 bytes, which makes a body of 1 + 4 + 1 + 2 + 10 = 18 bytes. The role
// isn't checked, so a test can also write one that the parser must refuse.
Bytes InsideBody(std::uint32_t serial, std::uint8_t role, std::u16string_view name) {
    return PacketBuilder::Fixed(1)
        .U32(serial)
        .U8(role)
        .U16(std::uint16_t(name.size()))
        .Utf16(name, int(name.size()))
        .Build();
}

// The version moves only when something really changes: 1 on entering, 2 for the new name, 3 for
// the other house and 4 on leaving. Code that redraws on a new version relies on repeated packets
// leaving it alone.
TEST(VesmarHouse, EnteringTheSameHouseAgainChangesNothingAndAnotherHouseForgetsThePress) {
    VesmarHouse house;
    house.Enter(0x40001000, 1, u"Torre");
    EXPECT_EQ(house.get_Version(), 1);
    house.Enter(0x40001000, 1, u"Torre");
    EXPECT_EQ(house.get_Version(), 1) << "identical data";

    // This press at 5000 starts the one-second wait that the rest of the test measures against;
    // 5500 is still inside it.
    ASSERT_TRUE(house.Press(5000));
    house.Enter(0x40001000, 1, u"Torre Alta");
    EXPECT_EQ(house.get_Version(), 2);
    EXPECT_TRUE(house.get_Pressed()) << "a new name keeps the press";
    EXPECT_FALSE(house.Press(5500));

    // Only a new serial drops the press. 5600 is just 600 ms after the accepted press, so the
    // button would still refuse it if the wait carried over.
    house.Enter(0x40002000, 1, u"Casa");
    EXPECT_FALSE(house.get_Pressed()) << "another house";
    EXPECT_TRUE(house.Press(5600)) << "so its button can be pressed at once";

    house.Clear();
    EXPECT_FALSE(house.get_Inside());
    EXPECT_EQ(house.get_Serial(), 0u);
    EXPECT_EQ(house.get_Role(), 0);
    EXPECT_EQ(house.get_Name(), u"");
    EXPECT_EQ(house.get_Version(), 4);
    house.Clear();
    EXPECT_EQ(house.get_Version(), 4) << "outside already";
    EXPECT_FALSE(house.Press(9000)) << "no press outside a house";
}

TEST(VesmarHouse, PressesLessThanASecondApartSendOne) {
    TestSupport::SendCapture connection;
    VesmarHouse house;
    house.Enter(0x40001000, 2, u"Torre");
    // The start lies 512 ms before the 32-bit clock wraps, so first + 999 is 487. Comparing the
    // two times directly would go wrong here; the unsigned difference still gives 999.
    const std::uint32_t first = 0xFFFFFE00; // the frame clock wraps between the presses
    EXPECT_TRUE(VesmarHousePacket::SendPressed(house, connection.Client(), first));
    EXPECT_FALSE(VesmarHousePacket::SendPressed(house, connection.Client(), first + 999));
    EXPECT_TRUE(VesmarHousePacket::SendPressed(house, connection.Client(), first + 1999));
    // The length 0x000A counts all ten bytes, header included. After the sub-command 0x5250 come
    // kind 2 and the serial, high byte first; neither role nor name is sent.
    const Bytes press{0xBF, 0x00, 0x0A, 0x52, 0x50, 0x02, 0x40, 0x00, 0x10, 0x00};
    EXPECT_EQ(connection.Take(), (std::vector<Bytes>{press, press}));
    // Exactly 1000 ms after the last accepted press is enough, so the limit itself counts as far
    // enough apart.
    EXPECT_TRUE(VesmarHousePacket::SendPressed(house, connection.Client(), first + 2999)) << "1000 ms apart";
}

TEST(VesmarHouse, TheTooltipNamesTheHouseAndTheRole) {
    struct Case {
        const char* culture;
        std::u16string name;
        std::uint8_t role;
        std::u16string tooltip;
    };
    // The name is trimmed first, and a blank one gives way to the culture's own word for a house:
    // three spaces become "House" in the default culture, and an empty name becomes "Casa" in
    // pt-BR.
    const Case cases[] = {
        {"", u"   ", 2, u"House (Co-owner)"},       {"", u"  Torre  ", 1, u"Torre (Owner)"},
        {"", u"Torre", 3, u"Torre (Friend)"},       {"pt-BR", u"", 1, u"Casa (Dono)"},
        {"pt-BR", u"Torre", 2, u"Torre (Co-dono)"}, {"pt-BR", u"Torre", 3, u"Torre (Amigo)"},
    };
    for (const Case& c : cases) {
        Vesmar::SetInterfaceCulture(c.culture);
        VesmarHouse house;
        house.Enter(1, c.role, c.name);
        EXPECT_EQ(house.get_Tooltip(), c.tooltip);
    }
    // The culture is shared by the whole process, so it goes back to the default before other
    // tests compare texts.
    Vesmar::SetInterfaceCulture("");
    // Roles run from 1 to 3; a number outside them has no text.
    EXPECT_EQ(VesmarHouse::RoleText(4), u"");
}

TEST(VesmarHousePacket, BodiesEnterOrLeaveAndAnUnreadableOneWarnsOnceAndChangesNothing) {
    TestSupport::LogCapture log;
    VesmarHouse house;
    VesmarHousePacket::OnPacket(house, InsideBody(0x40001000, 3, u"Torre"));
    EXPECT_TRUE(house.get_Inside());
    EXPECT_EQ(house.get_Role(), 3);
    EXPECT_EQ(house.get_Name(), u"Torre");

    const Bytes whole = InsideBody(0x40002000, 1, u"Casa");
    // In turn: no bytes at all, a role above the range, a role below it, an unknown kind, and a
    // name that lacks its last byte. The last body names another house, so applying it in part
    // would show in the serial.
    const Bytes unreadable[] = {
        {},       InsideBody(0x40001000, 4, u"Torre"),   InsideBody(0x40001000, 0, u"Torre"),
        Bytes{9}, Bytes(whole.begin(), whole.end() - 1),
    };
    for (const Bytes& body : unreadable)
        VesmarHousePacket::OnPacket(house, body);
    EXPECT_EQ(log.Texts("Warning"), std::vector<std::string>(std::size(unreadable), HouseWarning));
    EXPECT_EQ(house.get_Serial(), 0x40001000u) << "nothing applied";
    EXPECT_EQ(house.get_Version(), 1);

    // Parse is asked directly because this record equals the house already entered: sent through
    // OnPacket it would change nothing, and a refusal would look the same apart from the warning.
    Bytes longer = InsideBody(0x40001000, 3, u"Torre");
    longer.push_back(0x55);
    EXPECT_EQ(VesmarHousePacket::Parse(longer),
              (VesmarHousePacket::Record{VesmarHousePacket::Inside{0x40001000, 3, u"Torre"}}))
        << "trailing bytes are ignored";
    VesmarHousePacket::OnPacket(house, Bytes{0});
    EXPECT_FALSE(house.get_Inside());
}

// The sky's bench settings are static and outlive a test, so they are reset both before and after.
// The world is entered first because the strikes are built from its player and map.
class LightningPacketTest : public ::testing::Test {
protected:
    void SetUp() override {
        VesmarSky::Bench = {};
        world.EnterWorld();
    }
    void TearDown() override { VesmarSky::Bench = {}; }
    std::uint32_t Bolts() const { return sky.get_State().statistics.boltsShown; }

    TestSupport::TestWorld world;
    VesmarSky sky;
};

TEST_F(LightningPacketTest, AStrikeNearThePlayerReachesTheSkyAndAnUnreadableOneIsDroppedSilently) {
    TestSupport::LogCapture log;
    const PlayerMobile& player = *world.Get().Player;
    // Builds an 11-byte body around the player's own position, two tiles off in Y, so that
    // distance is no reason for the sky to leave the bolt out.
    const auto strike = [&](std::uint8_t kind) {
        return PacketBuilder::Fixed(kind)
            .U8(std::uint8_t(world.Get().Map->Index))
            .U16(player.X)
            .U16(std::uint16_t(player.Y + 2))
            .I8(-5)
            .U32(77)
            .Build();
    };
    EXPECT_EQ(VesmarLightningPacket::Parse(strike(1)),
              (VesmarLightningPacket::Strike{std::uint8_t(world.Get().Map->Index), player.X,
                                             std::uint16_t(player.Y + 2), -5, 77}));
    // The counter is compared with its value before the strike, so the test doesn't depend on
    // where it starts.
    const std::uint32_t before = Bolts();
    VesmarLightningPacket::OnPacket(sky, world.Get(), strike(1));
    EXPECT_EQ(Bolts(), before + 1);

    const Bytes whole = strike(1);
    // An unknown kind, a body one byte short and an empty one: none may add a bolt, and unlike
    // house packets none may log a warning.
    VesmarLightningPacket::OnPacket(sky, world.Get(), strike(2));
    VesmarLightningPacket::OnPacket(sky, world.Get(), Bytes(whole.begin(), whole.end() - 1));
    VesmarLightningPacket::OnPacket(sky, world.Get(), Bytes{});
    EXPECT_EQ(Bolts(), before + 1);
    EXPECT_TRUE(log.Texts("Warning").empty());
}

} // namespace
