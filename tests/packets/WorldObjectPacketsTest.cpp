// The world-object packets through ParsePackets: item flags and forms, the player's moves, container
// clearing, mobiles with equipment, death, boats and the object list.
#include <gtest/gtest.h>

#include "config/ProfileManager.h"
#include "game/Item.h"
#include "game/PlayerMobile.h"
#include "game/managers/BoatMovingManager.h"
#include "game/managers/CorpseManager.h"
#include "support/PacketHandlerKit.h"

namespace {

using TestSupport::PacketBuilder;
using TestSupport::PacketHandlerKit;
using TestSupport::TestWorld;

constexpr std::uint32_t Bag = 0x40000010;
constexpr std::uint32_t Corpse = 0x40000020;

// The fixture and the class that holds DeathAction share a name. Inside this namespace the plain
// name means the fixture.
class WorldObjectPackets : public ::testing::Test {
protected:
    void SetUp() override {
        // The profile is global, so TearDown resets it. The two name options are off before the
        // world is entered, and therefore before the first mobile or corpse arrives.
        ProfileManager::Current = std::make_shared<Profile>();
        ProfileManager::Current->ShowNewMobileNameIncoming = false;
        ProfileManager::Current->ShowNewCorpseNameIncoming = false;
        kit.world.EnterWorld();
    }
    void TearDown() override { ProfileManager::Current.reset(); }

    // Null both for an unknown serial and for one that belongs to a mobile, so it also tells of
    // which kind the entity is.
    Item* ItemOf(std::uint32_t serial) { return dynamic_cast<Item*>(kit.world->Get(serial)); }
    // The item gets a graphic but no container, so it lies loose in the world.
    Item& Ground(std::uint32_t serial, std::uint16_t graphic) {
        Item& item = kit.world->GetOrCreateItem(serial);
        item.Graphic = graphic;
        return item;
    }
    // A 0x25 record body (version 7.0.50.0: with the grid index).
    static PacketBuilder& Record(PacketBuilder& p, std::uint32_t serial, std::uint32_t container,
                                 std::uint8_t layerless = 0) {
        (void)layerless;
        // One record takes 20 bytes, the grid index among them as the single byte before the
        // container. The amount is sent as zero.
        return p.U32(serial).U16(0x0E75).U8(0).U16(0).U16(10).U16(20).U8(0).U32(container).U16(0);
    }

    PacketHandlerKit kit;
};

TEST_F(WorldObjectPackets, WorldItemFlagsDecodeEveryOptionalField) {
    // Holds a packet and what the item must look like after it. The position is the same in the
    // whole table and is checked with fixed numbers.
    struct Case {
        std::vector<std::uint8_t> packet;
        std::uint32_t serial;
        std::uint16_t graphic, amount, hue;
        bool multi;
    };
    // High bits tell which fields follow. 0x80000000 in the serial announces an amount, so
    // 0xC0001234 is item 0x40001234. 0x8000 in the graphic announces a byte to add: 0x0EED + 2 =
    // 0x0EEF. 0x8000 in Y announces a hue. A graphic from 0x4000 up is a multi and loses that bit,
    // while 0x3FFF is still an item. Without its field the amount is 1.
    const Case cases[] = {
        {PacketBuilder::Variable(0x1A).U32(0xC0001234).U16(0x0EED).U16(5).U16(30).U16(40).I8(0).Build(),
         0x40001234, 0x0EED, 5, 0, false},
        {PacketBuilder::Variable(0x1A).U32(0x40001235).U16(0x0EED).U16(30).U16(40).I8(0).Build(), 0x40001235,
         0x0EED, 1, 0, false},
        {PacketBuilder::Variable(0x1A)
             .U32(0x40001236)
             .U16(0x8EED)
             .U8(2)
             .U16(30)
             .U16(0x8000 | 40)
             .I8(0)
             .U16(0x21)
             .Build(),
         0x40001236, 0x0EEF, 1, 0x21, false},
        {PacketBuilder::Variable(0x1A).U32(0x40001237).U16(0x4001).U16(30).U16(40).I8(0).Build(), 0x40001237,
         0x4001 & 0x3FFF, 1, 0, true},
        {PacketBuilder::Variable(0x1A).U32(0x40001238).U16(0x3FFF).U16(30).U16(40).I8(0).Build(), 0x40001238,
         0x3FFF, 1, 0, false},
    };
    for (const Case& c : cases) {
        kit.Feed(c.packet);
        const Item* item = ItemOf(c.serial);
        ASSERT_NE(item, nullptr) << std::hex << c.serial;
        EXPECT_EQ(item->Graphic, c.graphic) << std::hex << c.serial;
        EXPECT_EQ(item->Amount, c.amount) << std::hex << c.serial;
        EXPECT_EQ(item->Hue, c.hue) << std::hex << c.serial;
        EXPECT_EQ(item->IsMulti, c.multi) << std::hex << c.serial;
        // X and Y also show that the flag bits were cut off: 0x8000 | 40 has to end up as 40.
        EXPECT_EQ(item->X, 30);
        EXPECT_EQ(item->Y, 40);
    }
}

TEST_F(WorldObjectPackets, CorpseKeepsItsGraphicAndTakesTheDirectionAsLayer) {
    // The graphic has its flag set and brings an extra 3, but a corpse keeps 0x2006 and does not
    // become 0x2009. The flag in X announces the direction byte 5, which is stored as the layer.
    kit.Feed(PacketBuilder::Variable(0x1A)
                 .U32(Corpse)
                 .U16(0x8000 | 0x2006)
                 .U8(3)
                 .U16(0x8000 | 30)
                 .U16(40)
                 .U8(5)
                 .I8(0)
                 .Build());
    const Item* corpse = ItemOf(Corpse);
    ASSERT_NE(corpse, nullptr);
    EXPECT_EQ(corpse->Graphic, 0x2006);
    EXPECT_EQ(corpse->Layer, 5);
}

TEST_F(WorldObjectPackets, PlayerMovesByPlayerUpdateNotByMobileIncoming) {
    PlayerMobile& player = *kit.world->Player;
    kit.Feed(PacketBuilder::Variable(0x78)
                 .U32(TestWorld::PlayerSerial)
                 .U16(0x190)
                 .U16(300)
                 .U16(400)
                 .I8(5)
                 .U8(2)
                 .U16(0)
                 .U8(0)
                 .U8(1)
                 .U32(0)
                 .Build());
    // The player still stands where EnterWorld put it. The 0x78 names the player's serial with
    // another position, and that must not move the character.
    EXPECT_EQ(player.X, 100);
    EXPECT_EQ(player.Y, 100);
    kit.Feed(PacketBuilder::Fixed(0x20)
                 .U32(TestWorld::PlayerSerial)
                 .U16(0x190)
                 .U8(0)
                 .U16(0)
                 .U8(0)
                 .U16(300)
                 .U16(400)
                 .U16(0)
                 .U8(2)
                 .I8(5)
                 .Build());
    EXPECT_EQ(player.X, 300);
    EXPECT_EQ(player.Y, 400);
    EXPECT_EQ(player.Z, 5);
    // The centre of the visible range has to move along with the player.
    EXPECT_EQ(kit.world->RangeCenter.X, 300);
}

TEST_F(WorldObjectPackets, ContainedItemFormsAroundTheGridIndexVersion) {
    Ground(Bag, 0x0E75);
    // Before 6.0.1.8 a record has no grid index.
    kit.world.Services().version = 0x06000107;
    kit.Feed(PacketBuilder::Variable(0x3C)
                 .U16(1)
                 .U32(0x40000100)
                 .U16(0x0F0E)
                 .U8(0)
                 .U16(0)
                 .U16(10)
                 .U16(20)
                 .U32(Bag)
                 .U16(0x22)
                 .Build());
    const Item* item = ItemOf(0x40000100);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Container, Bag);
    // An amount of zero in the packet is stored as one.
    EXPECT_EQ(item->Amount, 1);
    EXPECT_EQ(item->Hue, 0x22);

    kit.world.Services().version = 0x07003200;
    kit.Feed(PacketBuilder::Fixed(0x25)
                 .U32(0x40000101)
                 .U16(0x0F0E)
                 .U8(0)
                 .U16(7)
                 .U16(10)
                 .U16(20)
                 .U8(3)
                 .U32(Bag)
                 .U16(0x23)
                 .Build());
    item = ItemOf(0x40000101);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Container, Bag);
    EXPECT_EQ(item->Amount, 7);
    EXPECT_EQ(item->Hue, 0x23);
}

TEST_F(WorldObjectPackets, ContainerContentsOfACorpseKeepItsWornItems) {
    Item& corpse = Ground(Corpse, 0x2006);
    Item& worn = kit.world->GetOrCreateItem(0x40000030);
    // The layer is what marks this item as worn. The loose one below keeps the default layer and
    // is cleared away before the new contents are added.
    worn.Layer = 5;
    kit.world->PutIntoContainer(worn, corpse);
    Item& loose = kit.world->GetOrCreateItem(0x40000031);
    kit.world->PutIntoContainer(loose, corpse);

    // The chain returns a reference, so auto makes a copy of the temporary builder here, and
    // Record adds its bytes to that copy.
    auto p = PacketBuilder::Variable(0x3C).U16(1);
    Record(p, 0x40000032, Corpse);
    kit.Feed(p.Build());
    EXPECT_NE(ItemOf(0x40000030), nullptr);
    // Looked up by serial, because the item behind the reference loose may no longer exist after
    // the feed.
    EXPECT_EQ(ItemOf(0x40000031), nullptr);
    ASSERT_NE(ItemOf(0x40000032), nullptr);
    // The worn item also keeps its place at the head of the corpse's list.
    EXPECT_EQ(corpse.FirstChild, &worn);
}

TEST_F(WorldObjectPackets, ShortContentsListAppliesOnlyWholeRecords) {
    Ground(Bag, 0x0E75);
    auto p = PacketBuilder::Variable(0x3C).U16(3);
    Record(p, 0x40000040, Bag);
    Record(p, 0x40000041, Bag);
    // Three bytes of a record that needs 20. The handler has to work out how many whole records
    // are there and must not create an item from this rest.
    p.Raw({0x40, 0x00, 0x00});
    kit.Feed(p.Build());
    EXPECT_NE(ItemOf(0x40000040), nullptr);
    EXPECT_NE(ItemOf(0x40000041), nullptr);
    EXPECT_TRUE(kit.log.Contains("3 records announced, 2 present"));
}

TEST_F(WorldObjectPackets, AnItemIsNeverPutInsideItself) {
    Item& bag = Ground(Bag, 0x0E75);
    Item& inner = kit.world->GetOrCreateItem(0x40000050);
    // With inner lying in the bag, putting the bag into inner would close a ring, and a walk up or
    // down the containers would not end.
    kit.world->PutIntoContainer(inner, bag);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> packet;
    };
    // Built apart from the table because Record needs a named builder to write to. It asks for the
    // bag to be put into its own content through a contents list.
    auto contents = PacketBuilder::Variable(0x3C).U16(1);
    Record(contents, Bag, 0x40000050);
    // Four ways to the same ring: a single item put into itself, the same into its content, a
    // contents list and an equip packet. The check must hold on whichever path the item comes.
    const Case cases[] = {
        {"into itself",
         PacketBuilder::Fixed(0x25).U32(Bag).U16(1).U8(0).U16(1).U16(1).U16(1).U8(0).U32(Bag).U16(0).Build()},
        {"into its content", PacketBuilder::Fixed(0x25)
                                 .U32(Bag)
                                 .U16(1)
                                 .U8(0)
                                 .U16(1)
                                 .U16(1)
                                 .U16(1)
                                 .U8(0)
                                 .U32(0x40000050)
                                 .U16(0)
                                 .Build()},
        {"contents list", contents.Build()},
        {"equipped on its content",
         PacketBuilder::Fixed(0x2E).U32(Bag).U16(1).I8(0).U8(3).U32(0x40000050).U16(0).Build()},
    };
    for (const Case& c : cases) {
        // The cases share one log, so it is emptied to make a case prove its own message.
        kit.log.Clear();
        kit.Feed(c.packet);
        EXPECT_TRUE(kit.log.Contains("cannot go into")) << c.name;
        ASSERT_NE(ItemOf(Bag), nullptr) << c.name;
        // A refused move leaves both items where they were: the bag has no container and inner is
        // still in the bag. That is also the starting point of the next case.
        EXPECT_EQ(ItemOf(Bag)->Container, Item::NoContainer) << c.name;
        EXPECT_EQ(inner.Container, Bag) << c.name;
    }
}

TEST_F(WorldObjectPackets, MobileEquipmentHueByVersion) {
    struct Case {
        std::uint32_t version;
        std::vector<std::uint8_t> packet;
        std::uint16_t graphic, hue;
    };
    const Case cases[] = {
        {0x07002100,
         PacketBuilder::Variable(0x78)
             .U32(0x200)
             .U16(0x190)
             .U16(110)
             .U16(110)
             .I8(0)
             .U8(0)
             .U16(0)
             .U8(0)
             .U8(1)
             .U32(0x40000060)
             .U16(0x8000 | 0x1515)
             .U8(5)
             .U16(0x33)
             .U32(0x40000061)
             .U16(0x1516)
             .U8(6)
             .U32(0)
             .Build(),
         0x1515, 0x33},
        {0x07002101,
         PacketBuilder::Variable(0x78)
             .U32(0x200)
             .U16(0x190)
             .U16(110)
             .U16(110)
             .I8(0)
             .U8(0)
             .U16(0)
             .U8(0)
             .U8(1)
             .U32(0x40000060)
             .U16(0x1515)
             .U8(5)
             .U16(0x33)
             .U32(0x40000061)
             .U16(0x1516)
             .U8(6)
             .U16(0)
             .U32(0)
             .Build(),
         0x1515, 0x33},
    };
    for (const Case& c : cases) {
        // Takes a new kit for a case and leaves that of the fixture alone, so the version is set
        // before the world is entered and no items remain from the case before.
        PacketHandlerKit k;
        k.world.Services().version = c.version;
        k.world.EnterWorld();
        k.Feed(c.packet);
        auto* mobile = dynamic_cast<Mobile*>(k.world->Get(0x200));
        ASSERT_NE(mobile, nullptr);
        EXPECT_EQ(mobile->Notoriety, 1);
        auto* first = dynamic_cast<Item*>(k.world->Get(0x40000060));
        // The second item proves that the first was read at the right length. One hue too many or
        // too few would shift its serial.
        auto* second = dynamic_cast<Item*>(k.world->Get(0x40000061));
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(first->Graphic, c.graphic);
        EXPECT_EQ(first->Hue, c.hue);
        EXPECT_EQ(first->Container, 0x200u);
        EXPECT_EQ(first->Layer, 5);
        EXPECT_EQ(second->Layer, 6);
        EXPECT_EQ(mobile->FirstChild, first);
    }
}

TEST_F(WorldObjectPackets, MobileFirstSeenAtTheUnknownPositionIsPlacedAtOnce) {
    Mobile& mobile = kit.world->GetOrCreateMobile(0x300);
    // 0xFFFF in both fields stands for a position not known yet. From there a walk makes no sense,
    // so the mobile is put in place directly.
    mobile.X = 0xFFFF;
    mobile.Y = 0xFFFF;
    kit.Feed(PacketBuilder::Fixed(0x77)
                 .U32(0x300)
                 .U16(0x190)
                 .U16(120)
                 .U16(130)
                 .I8(0)
                 .U8(2)
                 .U16(0)
                 .U8(0)
                 .U8(3)
                 .Build());
    EXPECT_EQ(mobile.X, 120);
    EXPECT_EQ(mobile.Y, 130);
    // No step may be queued, or the mobile would still walk after it was placed.
    EXPECT_TRUE(mobile.PendingSteps.IsEmpty());
    EXPECT_EQ(mobile.Notoriety, 3);
}

TEST_F(WorldObjectPackets, DeathRekeysTheMobileAndItsEquipment) {
    Mobile& mobile = kit.world->GetOrCreateMobile(0x123);
    Item& robe = kit.world->GetOrCreateItem(0x40000070);
    // Worn equipment, which must follow its owner to the new serial.
    robe.Layer = 22;
    kit.world->PutIntoContainer(robe, mobile);
    kit.Feed(PacketBuilder::Fixed(0xAF).U32(0x123).U32(Corpse).U32(1).PadTo(13).Build());
    EXPECT_EQ(kit.world->Mobiles.count(0x123), 0u);
    // The dead mobile moves to its old serial with the top bit set, 0x123 | 0x80000000. The map
    // key, the serial in the object and the container of the robe have to change together, since
    // lookups go through all three.
    ASSERT_EQ(kit.world->Mobiles.count(0x80000123), 1u);
    EXPECT_EQ(kit.world->Mobiles[0x80000123]->Serial, 0x80000123u);
    EXPECT_EQ(robe.Container, 0x80000123u);
    // The corpse is registered under the new serial, not the one in the packet.
    EXPECT_TRUE(kit.world->CorpseManager->Exists(Corpse, 0x80000123));
    // The bars decide by the profile's close rule, while the mobile still has its living serial.
    EXPECT_TRUE(kit.world.Services().Called("CloseHealthBarOnDeath 123"));
}

TEST(DeathActionTable, FollowsTypeFlagsAndRunning) {
    struct Case {
        std::int32_t type;
        std::uint32_t flags;
        std::uint8_t walking, running;
    };
    // Without flags types 0 and 1 give 2 or 3, type 2 gives 8 or 12, types 3 and 4 give 21 or 22,
    // and 5 gives 0. The flags then override the type: 0x40 turns type 0 into 8 or 12, and 0x8
    // gives 2 for both, even together with 0x40.
    const Case cases[] = {
        {0, 0, 2, 3},   {1, 0, 2, 3},       {2, 0, 8, 12},    {2, 0x2, 2, 2},
        {2, 0x8, 2, 2}, {2, 0x10000, 2, 3}, {3, 0, 21, 22},   {4, 0, 21, 22},
        {5, 0, 0, 0},   {3, 0x20, 2, 3},    {0, 0x40, 8, 12}, {1, 0x40 | 0x8, 2, 2},
    };
    for (const Case& c : cases) {
        // The leading colons pick the global class. Without them the name would be found in this
        // namespace first and mean the fixture.
        EXPECT_EQ(::WorldObjectPackets::DeathAction(c.type, c.flags, false), c.walking) << c.type << " " << c.flags;
        EXPECT_EQ(::WorldObjectPackets::DeathAction(c.type, c.flags, true), c.running) << c.type << " " << c.flags;
    }
}

TEST_F(WorldObjectPackets, PacketListStopsAtAForeignIdAndMovesThePlayerOnlyInside) {
    // A record is a whole 0xF3 with its own id, 26 bytes long. The list and the single packet at
    // the end carry the same form.
    const auto record = [](PacketBuilder& p, std::uint32_t serial, std::uint16_t x) -> PacketBuilder& {
        return p.U8(0xF3)
            .U16(1)
            .U8(0)
            .U32(serial)
            .U16(0x0EED)
            .U8(0)
            .U16(1)
            .U16(1)
            .U16(x)
            .U16(50)
            .I8(0)
            .U8(0)
            .U16(0)
            .U8(0)
            .U16(0);
    };
    auto list = PacketBuilder::Variable(0xF7).U16(3);
    record(list, 0x40000080, 11);
    record(list, TestWorld::PlayerSerial, 12);
    // A third record of the same 26 bytes but with another id. Its length fits, so it is the id
    // alone that ends the list; the two records before it stay applied.
    list.U8(0x1A).Zero(25);
    kit.Feed(list.Build());
    ASSERT_NE(ItemOf(0x40000080), nullptr);
    EXPECT_EQ(kit.world->Player->X, 12);
    EXPECT_TRUE(kit.log.Contains("Unknown packet ID: [0x1A] in 0xF7"));

    auto standalone = PacketBuilder::Fixed(0xF3)
                          .U16(1)
                          .U8(0)
                          .U32(TestWorld::PlayerSerial)
                          .U16(0x190)
                          .U8(0)
                          .U16(1)
                          .U16(1)
                          .U16(90)
                          .U16(50)
                          .I8(0)
                          .U8(0)
                          .U16(0)
                          .U8(0)
                          .U16(0);
    kit.Feed(standalone.Build());
    // The standalone packet asks for X 90 and is not followed. The player remains at 12, where the
    // record inside the list put it.
    EXPECT_EQ(kit.world->Player->X, 12);
}

TEST_F(WorldObjectPackets, BoatHandsWhatIsAboardToTheBoatManager) {
    Item& boat = Ground(0x40000090, 0x4000);
    boat.IsMulti = true;
    boat.X = 200;
    boat.Y = 200;
    // Made beforehand so that the world knows it. The third serial in the packet, 0x40000099, is
    // left out on purpose.
    Ground(0x40000091, 0x0EED);
    auto p = PacketBuilder::Variable(0xF6)
                 .U32(0x40000090)
                 .U8(2)
                 .U8(1)
                 .U8(1)
                 .U16(201)
                 .U16(200)
                 .U16(0)
                 .U16(3)
                 .U32(TestWorld::PlayerSerial)
                 .U16(202)
                 .U16(201)
                 .U16(0)
                 .U32(0x40000091)
                 .U16(203)
                 .U16(199)
                 .U16(0)
                 .U32(0x40000099)
                 .U16(1)
                 .U16(1)
                 .U16(0);
    kit.Feed(p.Build());
    // The player is aboard, so the centre follows its position in the packet, (202, 201), and not
    // the boat's (201, 200).
    EXPECT_EQ(kit.world->RangeCenter.X, 202);
    EXPECT_EQ(kit.world->RangeCenter.Y, 201);
    const auto* aboard = kit.world->BoatMovingManager->ItemsOf(0x40000090);
    ASSERT_NE(aboard, nullptr);
    // Three are announced, but the manager gets two: the player and the item on the ground. The
    // serial that the world does not know is passed over.
    EXPECT_EQ(aboard->size(), 2u);
}

} // namespace
