// Tests of the extended command 0xBF through ParsePackets: the standard sub-commands and the routing of the
// shard's own sub-commands.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ClilocServices.h"
#include "base/clilocs/ClilocLoader.h"
#include "base/data/EOFileManager.h"
#include "base/maps/MapLoader.h"
#include "game/House.h"
#include "game/Item.h"
#include "game/Map.h"
#include "game/Mobile.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "game/managers/HouseManager.h"
#include "game/managers/MessageManager.h"
#include "game/managers/WalkerManager.h"
#include "game/managers/WorldTextManager.h"
#include "packets/NullObjectPacketServices.h"
#include "packets/NullProductPacketServices.h"
#include "packets/WindowRecords.h"
#include "support/GameDataWriter.h"
#include "support/PacketHandlerKit.h"
#include "support/TestPaths.h"
#include "support/TextDataWriter.h"

namespace {

using TestSupport::PacketBuilder;
using Bytes = std::vector<std::uint8_t>;

// Starts a variable-length 0xBF packet whose first field is the sub-command, high byte first;
// callers chain the payload and call Build. On the wire the id is byte 0, the length bytes 1 and
// 2, the sub-command bytes 3 and 4.
PacketBuilder Sub(std::uint16_t sub) {
    PacketBuilder p = PacketBuilder::Variable(0xBF);
    p.U16(sub);
    return p;
}

// Gives each test an entered world, a cliloc file of two entries and a list of the texts the world
// reported. Packets go in through kit.Feed, and their effect is read from the world, the log, the
// open windows or the replies.
class ExtendedPacketsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto dir = TestSupport::ScratchDir("extended-clilocs");
        // The loader reads from disk, so the file has to exist before Load. With just these two
        // numbers in it, any other one, such as 123, is a missing entry.
        TestSupport::GameDataWriter::WriteFile(
            dir / "Cliloc.enu",
            TestSupport::TextDataWriter::ClilocFile({{1020001, "silver ring"}, {1060400, "charged"}}));
        files = std::make_unique<EOFileManager>(0x07003200, dir, EOFilesOverrideMap(""));
        files->get_Clilocs()->Load("ENU");
        services.loader = files->get_Clilocs();
        kit.handlers.set_ObjectServices(&services);
        kit.world.EnterWorld();
        kit.world->MessageManager->add_MessageReceived(
            [this](Entity*, const MessageEventArgs& args) { messages.push_back(args.Text); });
        // Sent() hands over the collected replies and leaves none behind, so this drops what the
        // setup caused and later calls show the test's own replies.
        kit.Sent();
    }
    // The item information of a ring with the given tail after the name.
    std::u16string Information(const std::function<void(PacketBuilder&)>& tail) {
        // The item must be in the world first: for an unknown serial the packet is ignored and
        // there would be no text.
        kit.world->GetOrCreateItem(0x40000700);
        messages.clear();
        PacketBuilder p = Sub(0x10);
        // The zero takes the place of the name's cliloc number, so the reported text begins
        // straight with the attributes.
        p.U32(0x40000700).U32(0);
        tail(p);
        kit.Feed(p.Build());
        return messages.empty() ? u"(none)" : messages.back();
    }

    TestSupport::PacketHandlerKit kit;
    PacketTest::BorrowedClilocServices services;
    std::unique_ptr<EOFileManager> files;
    std::vector<std::u16string> messages;
};

TEST_F(ExtendedPacketsTest, ShortAndUnknownSubCommands) {
    // A length of 3 leaves no room for a sub-command and a length of 4 holds half of one. Both are
    // dropped without a log entry, which has to be checked before the unknown sub-commands below
    // write theirs.
    kit.Feed(Bytes{0xBF, 0x00, 0x03});
    kit.Feed(Bytes{0xBF, 0x00, 0x04, 0x00});
    EXPECT_FALSE(kit.log.Contains("Unhandled"));
    kit.Feed(Sub(0x5244).Build());
    kit.Feed(Sub(0x24).Build());
    EXPECT_TRUE(kit.log.Contains("Unhandled 0xBF - sub: 0x5244"));
    EXPECT_TRUE(kit.log.Contains("Unhandled 0xBF - sub: 0x0024"));
}

TEST_F(ExtendedPacketsTest, AnUnknownFacetLeavesTheMapAsItIs) {
    // Here -1 means no map, so the comparison holds whether or not a map was loaded at the start.
    // MapsCount is one past the last facet index, the smallest value that must be refused.
    const std::int32_t before = kit.world->Map ? kit.world->Map->Index : -1;
    kit.Feed(Sub(0x08).U8(std::uint8_t(MapLoader::MapsCount)).Build());
    EXPECT_EQ(kit.world->Map ? kit.world->Map->Index : -1, before);
    EXPECT_TRUE(kit.log.Contains("unknown facet"));
}

TEST_F(ExtendedPacketsTest, AMapChangeTakesThePlayerOutOfTheHouse) {
    struct HouseServices : NullProductPacketServices {
        int cleared = 0;
        void ClearHouse() override { ++cleared; }
    } product;
    kit.handlers.set_ProductServices(&product);
    kit.Feed(Sub(0x08).U8(std::uint8_t(MapLoader::MapsCount)).Build());
    EXPECT_EQ(product.cleared, 0) << "an unknown facet changes no map";
    kit.Feed(Sub(0x08).U8(1).Build());
    EXPECT_EQ(product.cleared, 1);
    EXPECT_EQ(kit.world->Map ? kit.world->Map->Index : -1, 1);
    // The handlers hold a plain pointer to the local product, so it is taken back before the
    // object goes out of scope. The checks above are EXPECT, which never return early, so this
    // line is reached.
    kit.handlers.set_ProductServices(nullptr);
}

TEST_F(ExtendedPacketsTest, TheShardsSubCommandsReachTheirReceiverWithTheExactBytes) {
    std::vector<Bytes> got;
    // The receiver gets what follows the sub-command, without id, length or the number itself:
    // U8(3).U16(0xABCD) arrives as 3, 0xAB, 0xCD. An empty payload still makes the call.
    kit.handlers.Extended().AddProductSubCommand(0x5255, [&](World&, std::span<const std::uint8_t> rest) {
        got.emplace_back(rest.begin(), rest.end());
    });
    kit.Feed(Sub(0x5255).U8(3).U16(0xABCD).Build());
    kit.Feed(Sub(0x5255).Build());
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], (Bytes{3, 0xAB, 0xCD}));
    EXPECT_TRUE(got[1].empty());
    // The callback refers to the local list, so it is replaced before that list goes away.
    kit.handlers.Extended().AddProductSubCommand(0x5255, nullptr);
}

TEST_F(ExtendedPacketsTest, PlayerStateSubCommands) {
    PlayerMobile& player = *kit.world->Player;
    // Six keys are sent but five are kept: reading gives 11 to 15, each read using one up, and
    // then 0 for an empty stack. Key 16 is dropped.
    kit.Feed(Sub(0x01).U32(11).U32(12).U32(13).U32(14).U32(15).U32(16).Build());
    std::vector<std::uint32_t> keys;
    for (int i = 0; i < 6; ++i)
        keys.push_back(player.Walker->FastWalkStack.GetValue());
    EXPECT_EQ(keys, (std::vector<std::uint32_t>{11, 12, 13, 14, 15, 0}));

    // Mode 4 is not accepted and SpeedMode reads 0, while 2 is stored as sent.
    kit.Feed(Sub(0x26).U8(4).Build());
    EXPECT_EQ(player.SpeedMode, 0);
    kit.Feed(Sub(0x26).U8(2).Build());
    EXPECT_EQ(player.SpeedMode, 2);

    // The top bit marks an ability as active. The sub-command clears it and keeps the rest: 0x85
    // becomes 0x05.
    player.Abilities = {static_cast<Ability>(0x85), static_cast<Ability>(0x03)};
    kit.Feed(Sub(0x21).Build());
    EXPECT_EQ(std::uint8_t(player.Abilities[0]), 0x05);

    // The last byte packs three locks of two bits each, strength highest: 0b00100110 splits into
    // 10, 01 and 10, giving 2, 1 and 2.
    kit.Feed(Sub(0x19).U8(2).U32(player.Serial).U8(0).U8(0b00100110).Build());
    EXPECT_EQ(player.StrLock, 2);
    EXPECT_EQ(player.DexLock, 1);
    EXPECT_EQ(player.IntLock, 2);

    Mobile& other = kit.world->GetOrCreateMobile(0x300);
    // The first byte selects the form: 2 carried the stat locks above, 5 here sets the dead flag
    // of the named mobile.
    kit.Feed(Sub(0x19).U8(5).U32(0x300).U8(1).U8(0xFF).U8(0).U16(0).U16(0).Build());
    EXPECT_TRUE(other.DeadFlag);

    kit.world->GetOrCreateMobile(0x400);
    // Mobile 0x400 exists and 0x999 does not. Damage for an unknown serial is dropped, hence one
    // entry.
    kit.Feed(Sub(0x22).U8(1).U32(0x400).U8(17).Build());
    kit.Feed(Sub(0x22).U8(1).U32(0x999).U8(17).Build());
    EXPECT_EQ(kit.world->WorldTextManager->Damages().size(), 1u);
}

TEST_F(ExtendedPacketsTest, ItemInformationBuildsItsAttributeText) {
    // After the name come attributes: a cliloc number and a signed charge count, closed by a zero.
    // A count of -1 means no charges and gives the bare text after a space; 5 starts a new line
    // and appends the number. 0xFFFFFFFC marks the item as unidentified, and a missing cliloc
    // shows the loader's placeholder instead of being skipped.
    const struct {
        std::function<void(PacketBuilder&)> tail;
        const char16_t* text;
    } cases[] = {
        {[](PacketBuilder& p) { p.U32(0xFFFFFFFC); }, u"[Unidentified]"},
        {[](PacketBuilder& p) { p.U32(1060400).I16(-1).U32(0); }, u" [charged]"},
        {[](PacketBuilder& p) { p.U32(1060400).I16(5).U32(0); }, u"\n[charged : 5]"},
        {[](PacketBuilder& p) { p.U32(123).I16(-1).U32(0); },
         u" [ReraVedoda: missing 123 [~1_val~] [~2_val~]]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Information(c.tail), c.text);
    const auto sent = kit.Sent();
    ASSERT_FALSE(sent.empty());
    // The old property request: 0xBF sub-command 0x10 for the item.
    ASSERT_GE(sent.back().size(), 9u);
    // Nine bytes are the id, two of length, two of sub-command and four of serial; index 4 is the
    // low byte of the sub-command.
    EXPECT_EQ(sent.back()[0], 0xBF);
    EXPECT_EQ(sent.back()[4], 0x10);

    // An unknown item reads no further and asks for nothing.
    kit.Feed(Sub(0x10).U32(0x40000999).U32(1020001).U32(0xFFFFFFFC).Build());
    EXPECT_TRUE(kit.Sent().empty());
}

TEST_F(ExtendedPacketsTest, SpellbookContentsAndHouseRevisions) {
    // The eight raw bytes are a bit set, lowest bit first, with spells counted from 1. Bit 0 of
    // byte 0 is spell 1; bit 7 of byte 4 is 4 * 8 + 7 + 1 = 40. Each spell becomes a child item
    // whose serial is the spell number, and the packet creates the book itself.
    kit.Feed(Sub(0x1B).U16(1).U32(0x40000800).U16(0x0EFA).U16(0).Raw({1, 0, 0, 0, 0x80, 0, 0, 0}).Build());
    Item& book = *kit.world->Items.at(0x40000800);
    std::vector<std::uint32_t> spells;
    for (LinkedObject* node = book.FirstChild; node; node = node->Next)
        spells.push_back(static_cast<Item*>(node)->Serial);
    EXPECT_EQ(spells, (std::vector<std::uint32_t>{1, 40}));
    EXPECT_EQ(book.Graphic, 0x0EFA);

    // Unknown, or another revision: the design is asked for; the same revision is placed again.
    kit.Feed(Sub(0x1D).U32(0x40000900).U32(3).Build());
    Item& foundation = kit.world->GetOrCreateItem(0x40000901);
    foundation.IsMulti = true;
    // A house of revision 3 is stored directly, so announcing 3 matches and announcing 4 does not.
    kit.world->HouseManager->Houses[0x40000901] =
        std::make_unique<House>(kit.world.Get(), 0x40000901, 3, true);
    kit.Feed(Sub(0x1D).U32(0x40000901).U32(3).Build());
    kit.Feed(Sub(0x1D).U32(0x40000901).U32(4).Build());
    EXPECT_EQ(kit.handlers.Properties().CustomHouseRequests,
              (std::vector<std::uint32_t>{0x40000900, 0x40000901}));
}

TEST_F(ExtendedPacketsTest, WindowsClosedByKind) {
    kit.windows.Open(WindowKind::PaperDoll, 0x300);
    kit.windows.Open(WindowKind::Profile, 0x777);
    kit.windows.Open(WindowKind::Container, 0x40000010);
    kit.Feed(Sub(0x16).U32(1).U32(0x300).Build());
    // The profile closes although the serials differ, 0x1 against 0x777: for this kind the serial
    // is not compared. Kinds 1 and 12 are sent with the serial of their window.
    kit.Feed(Sub(0x16).U32(8).U32(0x1).Build());
    kit.Feed(Sub(0x16).U32(12).U32(0x40000010).Build());
    EXPECT_TRUE(kit.windows.OpenWindows().empty());
}

TEST_F(ExtendedPacketsTest, TheSpellHighlightTurnsASpellOnAndOff) {
    std::set<std::uint16_t>& active = kit.world->ActiveSpells;
    kit.Feed(Sub(0x25).U16(678).U8(1).Build());
    // A flag of 2 turns the spell on just as 1 does; 0 turns it off.
    kit.Feed(Sub(0x25).U16(5).U8(2).Build());
    EXPECT_EQ(active, (std::set<std::uint16_t>{5, 678}));
    kit.Feed(Sub(0x25).U16(678).U8(0).Build());
    // Cut short: nothing changes.
    kit.Feed(Sub(0x25).U16(5).Build());
    // Spell 5 has to survive: a missing flag byte taken as 0 would have removed it.
    EXPECT_EQ(active, (std::set<std::uint16_t>{5}));
}

} // namespace

namespace {

TEST_F(ExtendedPacketsTest, DesignModeOpensOneDesignerForAHouseOfTheWorldAndItsEndClosesIt) {
    // Kind 4 begins design mode and kind 5 ends it; the remaining fields stay the same throughout.
    const auto design = [&](std::uint32_t serial, std::uint8_t kind) {
        kit.Feed(Sub(0x20).U32(serial).U8(kind).U16(0).U32(0xFFFFFFFF).U8(0xFF).Build());
    };
    design(0x40000990, 4);
    EXPECT_EQ(kit.windows.FindFirst(WindowKind::HouseCustomization), nullptr);
    EXPECT_TRUE(kit.log.Contains("design mode for house 40000990, which is not in the world"));

    kit.world->GetOrCreateItem(0x40000900);
    kit.world->GetOrCreateItem(0x40000910);
    design(0x40000900, 4);
    // Both houses exist, so the second begin is turned down because a designer is already open,
    // not because its house is unknown.
    design(0x40000910, 4);
    const auto open = kit.windows.FindFirst(WindowKind::HouseCustomization);
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->get_LocalSerial(), 0x40000900u) << "a second begin leaves the open designer";
    design(0x40000900, 5);
    EXPECT_TRUE(open->get_IsDisposed());
}

} // namespace
