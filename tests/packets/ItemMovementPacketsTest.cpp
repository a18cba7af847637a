// The item-movement packets through ParsePackets: containers, spellbooks and vendors opened, grid
// loot, the drag answers, the cursors and the trade window.
#include <gtest/gtest.h>

#include "config/ProfileManager.h"
#include "game/Item.h"
#include "game/PlayerMobile.h"
#include "packets/NullObjectPacketServices.h"
#include "packets/PacketWindow.h"
#include "support/PacketHandlerKit.h"

namespace {

using TestSupport::PacketBuilder;
using TestSupport::PacketHandlerKit;
using TestSupport::TestWorld;

// In this protocol item serials start at 0x40000000 and lower ones belong to mobiles, such as the
// vendor 0x500 below.
constexpr std::uint32_t Bag = 0x40000010;
constexpr std::uint32_t Corpse = 0x40000020;

// Writes down selected service calls as short texts in the order they arrive, so a test can
// compare both what was called and when. Calls it does not override go to the base class and leave
// no entry.
class RecordingServices : public NullObjectPacketServices {
public:
    void PlaySound(std::int32_t index) override { calls.push_back("Sound " + std::to_string(index)); }
    void SetTargeting(World&, std::uint8_t kind, std::uint32_t id, std::uint8_t flags) override {
        // std::to_string turns the byte arguments into int, so they appear as digits and not as
        // characters: kind 1, id 77 and flags 2 give "Target 1 77 2".
        calls.push_back("Target " + std::to_string(kind) + " " + std::to_string(id) + " " +
                        std::to_string(flags));
    }
    void OnServerTarget(World&) override { calls.push_back("OnServerTarget"); }
    // Keeps the hue alone; tests ask whether a message was shown, not for its wording.
    void ShowSystemMessage(World&, const std::u16string&, std::uint16_t hue, std::uint8_t) override {
        calls.push_back("Message " + std::to_string(hue));
    }
    std::vector<std::string> calls;
};

class ItemMovementPackets : public ::testing::Test {
protected:
    void SetUp() override {
        // The current profile is static and outlives a test, so each one starts with a new profile
        // and TearDown removes it again.
        ProfileManager::Current = std::make_shared<Profile>();
        kit.world.EnterWorld();
        kit.handlers.set_ObjectServices(&services);
    }
    void TearDown() override { ProfileManager::Current.reset(); }

    // Puts an item into the world without a holder. Asking again for a known serial returns the
    // same item with its graphic replaced.
    Item& Ground(std::uint32_t serial, std::uint16_t graphic) {
        Item& item = kit.world->GetOrCreateItem(serial);
        item.Graphic = graphic;
        return item;
    }
    // Puts an item into a holder, which may be a container or a mobile. The layer matters for
    // things worn, such as a vendor's stock containers; plain contents keep 0.
    Item& Inside(std::uint32_t serial, Entity& holder, std::uint8_t layer = 0) {
        Item& item = kit.world->GetOrCreateItem(serial);
        item.Layer = layer;
        kit.world->PutIntoContainer(item, holder);
        return item;
    }
    // Returns null both when no such window is open and when the one found is not a PacketWindow,
    // so a null check covers both.
    std::shared_ptr<PacketWindow> Window(WindowKind kind, std::uint32_t serial) {
        return std::dynamic_pointer_cast<PacketWindow>(kit.windows.Find(kind, serial));
    }
    // Builds the open-container packet. The art value decides what opens: 0xFFFF a spellbook,
    // 0x0030 a vendor's shop, values such as 0x3C a container window.
    static std::vector<std::uint8_t> Open(std::uint32_t serial, std::uint16_t art) {
        return PacketBuilder::Fixed(0x24).U32(serial).U16(art).U16(0).Build();
    }

    PacketHandlerKit kit;
    RecordingServices services;
};

TEST_F(ItemMovementPackets, SpellbookOpensAtTheDefaultPlaceWithItsSound) {
    kit.Feed(Open(0x40000999, 0xFFFF));
    EXPECT_EQ(Window(WindowKind::Spellbook, 0x40000999), nullptr);
    Ground(0x40000030, 0x0EFA);
    kit.Feed(Open(0x40000030, 0xFFFF));
    const auto book = Window(WindowKind::Spellbook, 0x40000030);
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->X, 64);
    EXPECT_EQ(book->Y, 64);
    // The single entry also shows that the unknown serial fed first made no sound.
    EXPECT_EQ(services.calls, std::vector<std::string>{"Sound 85"});
}

TEST_F(ItemMovementPackets, VendorStockInContentOrderOnlyForTheOrderedContainer) {
    Mobile& vendor = kit.world->GetOrCreateMobile(0x500);
    Item& ordered = Inside(0x40000040, vendor, 0x1B);
    ordered.Graphic = 0x2AF8;
    Item& reversed = Inside(0x40000041, vendor, 0x1A);
    reversed.Graphic = 0x0E75;
    Inside(0x40000050, ordered);
    Inside(0x40000051, ordered);
    Inside(0x40000060, reversed);
    Inside(0x40000061, reversed);
    kit.Feed(Open(0x500, 0x0030));
    const auto shop = Window(WindowKind::Shop, 0x500);
    ASSERT_NE(shop, nullptr);
    std::vector<std::uint32_t> serials;
    for (const auto& line : shop->Stock)
        serials.push_back(line.Serial);
    // The container on layer 0x1A comes first although it was filled last, and its items are
    // listed backwards: 61, 60. The one on 0x1B follows in the order it was filled: 50, 51.
    EXPECT_EQ(serials, (std::vector<std::uint32_t>{0x40000061, 0x40000060, 0x40000050, 0x40000051}));
}

TEST_F(ItemMovementPackets, CorpseByGridLootMode) {
    struct Case {
        std::int32_t mode;
        bool containerWindow;
        bool requested;
    };
    // Mode 0 opens the container window, mode 1 asks for the loot grid instead, and mode 2 does
    // both.
    for (const Case c : {Case{0, true, false}, Case{1, false, true}, Case{2, true, true}}) {
        // A new kit for each mode keeps windows and the remembered grid request from leaking into
        // the next case. The profile is shared, so its mode is set before the packet is fed.
        PacketHandlerKit k;
        k.world.EnterWorld();
        ProfileManager::Current->GridLootType = c.mode;
        Item& corpse = k.world->GetOrCreateItem(Corpse);
        corpse.Graphic = 0x2006;
        Item& loot = k.world->GetOrCreateItem(0x40000070);
        k.world->PutIntoContainer(loot, corpse);
        k.Feed(Open(Corpse, 0x09));
        EXPECT_EQ(k.windows.Find(WindowKind::Container, Corpse) != nullptr, c.containerWindow) << c.mode;
        // Opening the corpse merely remembers its serial; the grid window itself waits for an item
        // to arrive.
        EXPECT_EQ(k.handlers.WorldObjects().RequestedGridLoot == Corpse, c.requested) << c.mode;
        // A corpse keeps its contents when opened, unlike the bag in the next test.
        EXPECT_NE(k.world->Get(0x40000070), nullptr) << c.mode;
        // The first item that arrives opens the loot grid.
        k.Feed(PacketBuilder::Fixed(0x25)
                   .U32(0x40000071)
                   .U16(1)
                   .U8(0)
                   .U16(1)
                   .U16(1)
                   .U16(1)
                   .U8(0)
                   .U32(Corpse)
                   .U16(0)
                   .Build());
        EXPECT_EQ(k.windows.Find(WindowKind::GridLoot, Corpse) != nullptr, c.requested) << c.mode;
    }
}

TEST_F(ItemMovementPackets, ReopenedContainerKeepsItsPlaceWithoutSoundAndIsEmptied) {
    Item& bag = Ground(Bag, 0x0E75);
    Inside(0x40000080, bag);
    kit.Feed(Open(Bag, 0x3C));
    auto first = Window(WindowKind::Container, Bag);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->PlayOpenSound);
    // Opening a bag removes its old contents from the world.
    EXPECT_EQ(kit.world->Get(0x40000080), nullptr);
    // Moves the window off its default place, so the second one can have 333 only by taking it
    // over from the first.
    first->X = 333;
    kit.Feed(Open(Bag, 0x3C));
    const auto second = Window(WindowKind::Container, Bag);
    ASSERT_NE(second, nullptr);
    // The shared pointer keeps the replaced window alive, so its state can still be read.
    EXPECT_TRUE(first->get_IsDisposed());
    EXPECT_EQ(second->X, 333);
    EXPECT_FALSE(second->PlayOpenSound);
    EXPECT_TRUE(bag.Opened);
}

TEST_F(ItemMovementPackets, RefusedPickUpRestoresTheItemWhereItCameFrom) {
    Item& bag = Ground(Bag, 0x0E75);
    // The source recorded in the hold decides where the item returns: a container, the player with
    // a layer for worn items, or 0 for the ground, where Container becomes NoContainer. The code
    // decides about the message: 1 and 4 show one, 7 does not.
    struct Case {
        const char* name;
        std::uint32_t source;
        std::uint8_t layer;
        std::uint8_t code;
        std::uint32_t expectContainer;
        bool message;
    };
    const Case cases[] = {
        {"container", Bag, 0, 1, Bag, true},
        {"paperdoll", TestWorld::PlayerSerial, 5, 4, TestWorld::PlayerSerial, true},
        {"terrain", 0, 0, 7, Item::NoContainer, false},
    };
    (void)bag;
    for (const Case& c : cases) {
        services.calls.clear();
        ItemHold& hold = services.Hold();
        // Each case fills the hold from scratch, because the refusal before it has released the
        // item.
        hold.Clear();
        hold.IsHeld = true;
        hold.Serial = 0x40000090;
        hold.Graphic = 0x0EED;
        hold.Amount = 3;
        hold.Layer = c.layer;
        hold.Container = c.source;
        hold.X = 10;
        hold.Y = 20;
        // Takes the item out of the world, so what is found after the refusal must have been
        // rebuilt from the hold, including its amount of 3.
        kit.world->RemoveItem(0x40000090, true);
        kit.Feed(PacketBuilder::Fixed(0x27).U8(c.code).Build());
        const auto* item = dynamic_cast<Item*>(kit.world->Get(0x40000090));
        ASSERT_NE(item, nullptr) << c.name;
        EXPECT_EQ(item->Container, c.expectContainer) << c.name;
        EXPECT_EQ(item->Amount, 3) << c.name;
        EXPECT_FALSE(hold.IsHeld) << c.name;
        EXPECT_EQ(!services.calls.empty(), c.message) << c.name;
    }
    // With the log emptied, the text below can come only from this last refusal, which arrives
    // when nothing is held any more.
    kit.log.Clear();
    kit.Feed(PacketBuilder::Fixed(0x27).U8(0).Build());
    EXPECT_TRUE(kit.log.Contains("It was cleared before"));
}

TEST_F(ItemMovementPackets, RefusedPickUpClosesTheSplitWindow) {
    // The split window is opened under the serial of the held item, which is how the refusal finds
    // it.
    const auto split = kit.windows.Open(WindowKind::SplitMenu, 0x40000091);
    ItemHold& hold = services.Hold();
    hold.IsHeld = true;
    hold.Serial = 0x40000091;
    hold.Graphic = 0x0EED;
    kit.Feed(PacketBuilder::Fixed(0x27).U8(0).Build());
    EXPECT_TRUE(split->disposed);
}

TEST_F(ItemMovementPackets, DragAnswersAndCursors) {
    ItemHold& hold = services.Hold();
    hold.IsHeld = hold.DropSent = hold.IsParked = true;
    hold.Serial = 0x40000092;
    kit.Feed(PacketBuilder::Fixed(0x29).Build());
    // An accepted drop resets the three flags but leaves the serial, so the record is not wiped as
    // a whole.
    EXPECT_FALSE(hold.IsHeld || hold.DropSent || hold.IsParked);
    EXPECT_EQ(hold.Serial, 0x40000092u);

    // The fields fill 7 bytes with the id, and the packet has a fixed size of 19, so 12 bytes of
    // padding follow. The target must be set before the service is told of it, which the order of
    // the two entries checks.
    kit.Feed(PacketBuilder::Fixed(0x6C).U8(1).U32(77).U8(2).PadTo(19).Build());
    EXPECT_EQ(services.calls, (std::vector<std::string>{"Target 1 77 2", "OnServerTarget"}));
}

TEST_F(ItemMovementPackets, TradeOffersWithoutPlatinumSetZero) {
    Ground(0x400000A0, 0x1E5E);
    Ground(0x400000A1, 0x1E5E);
    // Action 0 opens a trade: the serial it is filed under, the two boxes, then a flag telling
    // whether a name follows.
    kit.Feed(PacketBuilder::Variable(0x6F)
                 .U8(0)
                 .U32(0x400000A0)
                 .U32(0x400000A0)
                 .U32(0x400000A1)
                 .U8(1)
                 .Ascii("Vendor")
                 .Build());
    const auto trade = Window(WindowKind::Trading, 0x400000A0);
    ASSERT_NE(trade, nullptr);
    EXPECT_EQ(trade->Name, u"Vendor");
    // A value other than 0 makes the reset visible. The next packet ends after the gold, and the
    // absent platinum has to count as 0 instead of leaving 9.
    trade->Platinum = 9;
    kit.Feed(PacketBuilder::Variable(0x6F).U8(4).U32(0x400000A0).U32(500).Build());
    EXPECT_EQ(trade->Gold, 500u);
    EXPECT_EQ(trade->Platinum, 0u);
    // Action 2 carries the player's mark first and the partner's second, so 1 and 0 set
    // ImAccepting alone.
    kit.Feed(PacketBuilder::Variable(0x6F).U8(2).U32(0x400000A0).U32(1).U32(0).Build());
    EXPECT_TRUE(trade->ImAccepting);
    EXPECT_FALSE(trade->HeIsAccepting);
    EXPECT_EQ(trade->CheckboxUpdates, 1);
}

TEST_F(ItemMovementPackets, ATradeAnswersToItsBoxesAndTellsItsWindowOfEveryChange) {
    // Three different serials, so the later packets, which name a box, find the window only if a
    // trade also answers to its boxes. In the test above the first box and the trade shared one
    // serial.
    constexpr std::uint32_t other = 0x00000055, mine = 0x400000B0, theirs = 0x400000B1;
    Ground(mine, 0x1E5E);
    Ground(theirs, 0x1E5E);
    kit.Feed(PacketBuilder::Variable(0x6F).U8(0).U32(other).U32(mine).U32(theirs).U8(0).Build());
    const auto trade = Window(WindowKind::Trading, other);
    ASSERT_NE(trade, nullptr);
    std::vector<std::string> told;
    // The callbacks are attached after opening, so the list holds nothing from the opening itself.
    trade->AcceptsChanged = [&] { told.push_back("accepts"); };
    trade->OffersChanged = [&] { told.push_back("offers"); };
    trade->Closed = [&] { told.push_back("closed"); };
    // The server names the trade by the player's box after opening it.
    kit.Feed(PacketBuilder::Variable(0x6F).U8(3).U32(mine).U32(250).U32(1).Build());
    // Action 3 reports the partner's offer and fills HisGold, where action 4 above filled the
    // player's own Gold.
    EXPECT_EQ(trade->HisGold, 250u);
    // Marks that did not change are told too: the window's own click may differ from them.
    kit.Feed(PacketBuilder::Variable(0x6F).U8(2).U32(theirs).U32(0).U32(0).Build());
    kit.Feed(PacketBuilder::Variable(0x6F).U8(1).U32(mine).Build());
    EXPECT_TRUE(trade->get_IsDisposed());
    // One entry for each packet, in the order fed: the offer, the unchanged marks sent through the
    // partner's box, and the close sent through the player's.
    EXPECT_EQ(told, (std::vector<std::string>{"offers", "accepts", "closed"}));
}

} // namespace
