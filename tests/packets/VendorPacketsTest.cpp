// Vendor lists, buffs, the quest arrow and map positions through the handlers: the buy and sell
// name preferences and order, the buff texts and expiry, the arrow's life and the delayed answer.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../game/RecordingGameWindows.h"
#include "ClilocServices.h"
#include "base/maps/TileDataLoader.h"
#include "config/ProfileManager.h"
#include "game/BuffTable.h"
#include "game/Item.h"
#include "game/Mobile.h"
#include "game/PlayerMobile.h"
#include "game/managers/ObjectPropertiesListManager.h"
#include "game/managers/WorldMapEntityManager.h"
#include "network/NetClient.h"
#include "packets/NullSessionPacketServices.h"
#include "packets/PacketWindow.h"
#include "support/PacketHandlerKit.h"

namespace {

using TestSupport::PacketBuilder;
using Bytes = std::vector<std::uint8_t>;

// Vendor is created as a mobile and Stock as the item container it wears. Hammer is the one
// graphic that gets a tile name in SetUp, so it has to stay below the 0x4000 entries made there.
constexpr std::uint32_t Vendor = 0x00000200;
constexpr std::uint32_t Stock = 0x40000300;
constexpr std::uint16_t Hammer = 0x13E3;

// The delayed actions the handlers queue, run when the test says.
class DelayedActions : public NullSessionPacketServices {
public:
    // Both vectors grow together, so the delay of an action sits at the action's own index.
    // Nothing runs here: a test calls the stored action itself and can change the connection
    // first.
    void EnqueueAction(std::uint32_t delay, std::function<void()> action) override {
        delays.push_back(delay);
        actions.push_back(std::move(action));
    }
    std::vector<std::uint32_t> delays;
    std::vector<std::function<void()>> actions;
};

// Writes the low byte of a code unit first, so u"A" becomes 41 00. With terminated set two zero
// bytes follow, which means that an empty text still takes two bytes.
Bytes Utf16LE(std::u16string_view text, bool terminated) {
    Bytes bytes;
    for (const char16_t c : text) {
        bytes.push_back(std::uint8_t(c & 0xFF));
        bytes.push_back(std::uint8_t(c >> 8));
    }
    if (terminated)
        bytes.insert(bytes.end(), {0, 0});
    return bytes;
}

// A test wears Stock on the vendor with StockOn, fills it with Ware, feeds a packet and reads the
// result from the items or from the window that Shop finds.
class VendorPackets : public ::testing::Test {
protected:
    // The tile data, the buff table and the current profile are global, so what is set here would
    // leak into other tests. The two tables are saved before they are overwritten, and TearDown
    // puts them back.
    void SetUp() override {
        ProfileManager::Current = std::make_shared<Profile>();
        kit.world.EnterWorld();
        kit.handlers.set_ObjectServices(&clilocs);
        kit.handlers.set_SessionServices(&session);
        savedTiles_ = TileDataLoader::StaticData;
        // Leaves the whole table without names except the hammer set next, so a name taken from
        // the tile data can be told apart from one taken from the packet or the property list.
        TileDataLoader::StaticData.assign(0x4000, {});
        TileDataLoader::StaticData[Hammer].Name = u"hammer";
        savedBuffs_ = BuffTable::Table;
        // With two entries the known icons start at 1001, which shows 0x754C, and end at 1002. The
        // tests count on 1000 and 1003 lying just outside.
        BuffTable::Table = {0x754C, 0x754A};
    }
    void TearDown() override {
        TileDataLoader::StaticData = savedTiles_;
        BuffTable::Table = savedBuffs_;
        ProfileManager::Current.reset();
    }

    // The layer and graphic given here steer the buy list: layers 0x1A and 0x1B get prices while
    // 0x15 does not, and graphic 0x2AF8 is walked by the place of the wares where 0x0E75 is walked
    // from the last item.
    Item& StockOn(std::uint8_t layer, std::uint16_t graphic) {
        Mobile& vendor = kit.world->GetOrCreateMobile(Vendor);
        Item& stock = kit.world->GetOrCreateItem(Stock);
        stock.Layer = layer;
        stock.Graphic = graphic;
        kit.world->PutIntoContainer(stock, vendor);
        return stock;
    }
    // Creates Stock if StockOn has not run yet. X is the place inside the container, which decides
    // the order of the prices, and the amount can turn up in the name.
    Item& Ware(std::uint32_t serial, std::uint16_t x, std::uint16_t amount = 1) {
        Item& item = kit.world->GetOrCreateItem(serial);
        item.Graphic = Hammer;
        item.Amount = amount;
        kit.world->PutIntoContainer(item, kit.world->GetOrCreateItem(Stock));
        item.X = x;
        return item;
    }
    // Null when no shop window is open, so callers assert on it before they read a field.
    std::shared_ptr<PacketWindow> Shop() {
        return std::dynamic_pointer_cast<PacketWindow>(kit.windows.FindFirst(WindowKind::Shop));
    }
    // The count and the name lengths are single bytes, so a list can hold up to 255 lines with
    // names of up to 255 characters. The lines carry no serial: which ware gets which price
    // depends purely on the order the handler walks the container.
    static Bytes BuyList(std::uint32_t container,
                         const std::vector<std::pair<std::uint32_t, std::string>>& lines) {
        PacketBuilder packet = PacketBuilder::Variable(0x74);
        packet.U32(container).U8(std::uint8_t(lines.size()));
        for (const auto& [price, name] : lines)
            packet.U32(price).U8(std::uint8_t(name.size())).Ascii(name, int(name.size()));
        return packet.Build();
    }
    struct SellLine {
        std::uint32_t serial;
        std::uint16_t graphic;
        std::string name;
    };
    // Unlike the buy list, a line names its own item. The values 0x21, 3 and 40 are the same for
    // the whole list and come back in the ShopLine that the preference test compares. The count
    // starts at byte 7, after the id, two length bytes and the vendor serial.
    static Bytes SellList(std::uint32_t vendor, const std::vector<SellLine>& lines) {
        PacketBuilder packet = PacketBuilder::Variable(0x9E);
        packet.U32(vendor).U16(std::uint16_t(lines.size()));
        for (const SellLine& line : lines)
            packet.U32(line.serial)
                .U16(line.graphic)
                .U16(0x21)
                .U16(3)
                .U16(40)
                .U16(std::uint16_t(line.name.size()))
                .Ascii(line.name, int(line.name.size()));
        return packet.Build();
    }
    // A field left at zero or empty is sent as such: no duration, no text number or no arguments.
    struct Buff {
        std::uint16_t duration = 0;
        std::uint32_t title = 0, description = 0, third = 0;
        std::u16string titleArguments, descriptionArguments, thirdArguments;
    };
    // An empty records vector gives a packet with count zero, which takes the icon away again.
    static Bytes BuffPacket(std::uint16_t icon, const std::vector<Buff>& records) {
        PacketBuilder packet = PacketBuilder::Variable(0xDF);
        packet.U32(TestSupport::TestWorld::PlayerSerial).U16(icon).U16(std::uint16_t(records.size()));
        for (const Buff& b : records) {
            const std::u16string args = b.titleArguments;
            // The first two characters of the title arguments travel in a fixed slot of four
            // bytes, and the rest follows as a terminated text. For u"50" the slot holds both
            // characters and the rest is just its terminator.
            const std::u16string head = args.substr(0, std::min<std::size_t>(2, args.size()));
            const std::u16string rest = args.size() > 2 ? args.substr(2) : u"";
            packet.Zero(12).U16(b.duration).Zero(3).U32(b.title).U32(b.description).U32(b.third).Zero(2);
            Bytes two = Utf16LE(head, false);
            // Pads a short head to the full slot: u"7" gives two bytes, and two zeros are added.
            // Without them the fields behind the slot would move forward by two bytes.
            two.resize(4, 0);
            packet.Raw(two)
                .Raw(Utf16LE(rest, true))
                .Zero(2)
                .Raw(Utf16LE(b.descriptionArguments, true))
                .Zero(2)
                .Raw(Utf16LE(b.thirdArguments, true));
        }
        return packet.Build();
    }

    TestSupport::PacketHandlerKit kit;
    // The three slots of 1000010 are set apart by bars, so a test can see which argument landed
    // where and which slot stayed empty. The buff texts start in lower case or take bare arguments
    // to make the capitalising visible.
    PacketTest::ClilocServices clilocs{"vendor-clilocs",
                                       {{1000010, "[~1_a~|~2_b~|~3_c~]"},
                                        {1000011, "bolt"},
                                        {1000020, "Strength ~1_val~"},
                                        {1000021, "lasts ~1_val~"},
                                        {1000022, "~1_val~"}}};
    DelayedActions session;

private:
    std::vector<StaticTiles> savedTiles_;
    std::vector<std::uint16_t> savedBuffs_;
};

TEST_F(VendorPackets, ABuyListNamesTheStockByPreferenceInTheOrderOfTheirPlace) {
    StockOn(0x1A, 0x2AF8);
    Item& cached = Ware(0x40000401, 30);
    Item& numbered = Ware(0x40000402, 10, 7);
    Item& texted = Ware(0x40000403, 20);
    Item& plain = Ware(0x40000404, 40);
    // A name in the property list wins over the one in the packet, so the "ignored" sent for this
    // item must not show up.
    kit.world->ObjectPropertiesListManager->Add(cached.Serial, 1, u"Fine hammer", u"", 0, {});

    // The wares were created in another order than their X. Sorted by X they are numbered (10),
    // texted (20), cached (30) and plain (40), so the prices 5, 6, 7 and 8 go to them in that
    // order. The empty last name falls back to the tile name.
    kit.Feed(BuyList(Stock, {{5, "1000010"}, {6, "zorblat"}, {7, "ignored"}, {8, ""}}));
    EXPECT_EQ(numbered.Price, 5u);
    EXPECT_EQ(numbered.Name, u"[hammer: |7|]") << "the arguments \"\\thammer: \\t7\"";
    EXPECT_EQ(texted.Price, 6u);
    EXPECT_EQ(texted.Name, u"zorblat");
    EXPECT_EQ(cached.Price, 7u);
    EXPECT_EQ(cached.Name, u"Fine hammer");
    EXPECT_EQ(plain.Price, 8u);
    EXPECT_EQ(plain.Name, u"hammer");
    const auto shop = Shop();
    ASSERT_NE(shop, nullptr);
    // The packet carries the serial of the stock, but the window belongs to the mobile wearing it.
    EXPECT_EQ(shop->get_LocalSerial(), Vendor);
    EXPECT_TRUE(shop->IsBuyWindow);
    EXPECT_EQ(shop->X, 150);
    EXPECT_EQ(shop->Y, 5);
}

TEST_F(VendorPackets, ABuyListOfAnyOtherStockWalksFromTheLastItem) {
    StockOn(0x1B, 0x0E75);
    Item& first = Ware(0x40000401, 30);
    Item& last = Ware(0x40000402, 10);
    // One line for two wares: the price goes to the item put in last, and the other keeps its
    // zero.
    kit.Feed(BuyList(Stock, {{5, ""}}));
    EXPECT_EQ(last.Price, 5u);
    EXPECT_EQ(first.Price, 0u);
}

TEST_F(VendorPackets, ABuyListKeepsTheVendorsBuyWindowAndReplacesAnyOther) {
    StockOn(0x15, 0x2AF8);
    Item& ware = Ware(0x40000401, 30);
    // An open shop survives just when both its serial and its kind match the new list. The second
    // case differs in the kind, the third in the vendor.
    struct Case {
        std::uint32_t openFor;
        bool buy;
        bool replaced;
    };
    for (const Case& c :
         std::vector<Case>{{Vendor, true, false}, {Vendor, false, true}, {Vendor + 1, true, true}}) {
        auto open = std::make_shared<PacketWindow>(WindowKind::Shop, c.openFor);
        open->IsBuyWindow = c.buy;
        kit.windows.Add(open);
        kit.Feed(BuyList(Stock, {{5, "x"}}));
        EXPECT_EQ(open->get_IsDisposed(), c.replaced);
        EXPECT_EQ(Shop()->get_LocalSerial(), Vendor);
        EXPECT_TRUE(Shop()->IsBuyWindow);
        // Clears the way for the next case, since Shop returns the first shop window it finds and
        // could otherwise pick up this one.
        Shop()->Dispose();
    }
    EXPECT_EQ(ware.Price, 0u) << "a stock outside the vendor layers keeps its prices";
}

TEST_F(VendorPackets, ASellListNamesItsLinesByPreference) {
    kit.world->GetOrCreateMobile(Vendor);
    kit.world->ObjectPropertiesListManager->Add(0x40000403, 1, u"Cached", u"", 0, {});
    // The order of preference differs from the buy list. Here a text in the packet beats the
    // property list: 0x40000403 is listed twice, as "zorblat" when the packet names it and as
    // "Cached" when the name is empty. A numeric name is looked up and marked as such, even if the
    // number has no text.
    kit.Feed(SellList(Vendor, {{0x40000401, Hammer, "1000011"},
                               {0x40000402, Hammer, "1999999"},
                               {0x40000403, Hammer, "zorblat"},
                               {0x40000403, Hammer, ""},
                               {0x40000404, Hammer, ""}}));
    const auto shop = Shop();
    ASSERT_NE(shop, nullptr);
    EXPECT_FALSE(shop->IsBuyWindow);
    EXPECT_EQ(shop->X, 100);
    EXPECT_EQ(shop->Y, 0);
    std::vector<std::pair<std::u16string, bool>> names;
    for (const auto& line : shop->Stock)
        names.emplace_back(line.Name, line.ClilocName);
    EXPECT_EQ(names, (std::vector<std::pair<std::u16string, bool>>{
                         {u"bolt", true},
                         {u"ReraVedoda: missing 1999999 [~1_val~] [~2_val~]", true},
                         {u"zorblat", false},
                         {u"Cached", false},
                         {u"hammer", false}}));
    EXPECT_EQ(shop->Stock[0], (PacketWindow::ShopLine{0x40000401, Hammer, 0x21, 3, 40, u"bolt", true}));
}

TEST_F(VendorPackets, AnEmptySellListOpensOnlyTheProductShop) {
    kit.world->GetOrCreateMobile(Vendor);
    ProfileManager::Current->VesmarClassicShop = true;
    // The same empty list is fed under both settings of the profile: with the flag on no window
    // opens, with it off one opens without lines.
    kit.Feed(SellList(Vendor, {}));
    EXPECT_EQ(Shop(), nullptr);
    ProfileManager::Current->VesmarClassicShop = false;
    kit.Feed(SellList(Vendor, {}));
    ASSERT_NE(Shop(), nullptr);
    EXPECT_TRUE(Shop()->Stock.empty());

    // A 0x3B for the vendor with a zero byte behind the serial closes the shop.
    kit.Feed(PacketBuilder::Variable(0x3B).U32(Vendor).U8(0).Build());
    EXPECT_EQ(Shop(), nullptr);
}

TEST_F(VendorPackets, ASellListCountLongerThanItsPacketStopsAtTheEnd) {
    kit.world->GetOrCreateMobile(Vendor);
    Bytes packet = SellList(Vendor, {{0x40000401, Hammer, "a"}});
    // Overwrites the two count bytes, so the packet announces 65535 lines and holds one. The
    // handler has to stop at the end of the data and keep the line it read.
    packet[7] = 0xFF;
    packet[8] = 0xFF;
    kit.Feed(packet);
    ASSERT_NE(Shop(), nullptr);
    EXPECT_EQ(Shop()->Stock.size(), 1u);
}

TEST_F(VendorPackets, BuffsCarryTheirTextsAndExpiry) {
    kit.world.Services().now = 5000;
    // The window has to be open before the first packet, because its refresh counter tells a new
    // or removed icon (one refresh) from a changed one (none).
    const auto window = kit.windows.Open(WindowKind::Buff, 0);
    kit.Feed(BuffPacket(1001, {{10, 1000020, 1000021, 1000022, u"50", u"", u"  "}}));
    auto& icons = kit.world->Player->BuffIcons;
    ASSERT_TRUE(icons.contains(1001));
    EXPECT_EQ(icons[1001].Graphic, 0x754C);
    // The duration is in seconds and the clock in milliseconds: 5000 + 10 * 1000 = 15000.
    EXPECT_EQ(icons[1001].Timer, 15000);
    // The description has no arguments of its own and takes the 50 of the title. The third text is
    // blank, so it is appended without a line break, whereas "x y" below starts a new line.
    EXPECT_EQ(icons[1001].Text, u"<left>Strength 50\nLasts 50  </left>");
    EXPECT_EQ(window->refreshes, 1);

    kit.Feed(BuffPacket(1001, {{0, 1000020, 0, 1000022, u"7", u"", u"x y"}}));
    // A duration of zero means that the icon does not run out, not that it ends at once.
    EXPECT_EQ(icons[1001].Timer, BuffIcon::NoDuration);
    EXPECT_EQ(icons[1001].Text, u"<left>Strength 7\nX Y</left>");
    EXPECT_EQ(window->refreshes, 1) << "a shown icon changes without a rebuild";

    kit.Feed(BuffPacket(1001, {}));
    EXPECT_FALSE(icons.contains(1001));
    EXPECT_EQ(window->refreshes, 2);
}

TEST_F(VendorPackets, BuffsOutsideTheTableAreIgnored) {
    // These are the ids next to both ends of the table and zero, which lies far below the first
    // id.
    for (const std::uint16_t icon : {std::uint16_t(1000), std::uint16_t(1003), std::uint16_t(0)})
        kit.Feed(BuffPacket(icon, {{0, 1000020, 0, 0, u"1", u"", u""}}));
    EXPECT_TRUE(kit.world->Player->BuffIcons.empty());
}

TEST_F(VendorPackets, TheQuestArrowComesMovesAndGoes) {
    // Feeds one packet and returns the arrow that is then open for the fixed serial, or null if
    // there is none.
    const auto arrow = [&](std::uint8_t active, std::uint16_t x, std::uint16_t y) {
        kit.Feed(PacketBuilder::Fixed(0xBA).U8(active).U16(x).U16(y).U32(0x40000700).Build());
        return std::dynamic_pointer_cast<PacketWindow>(kit.windows.Find(WindowKind::QuestArrow, 0x40000700));
    };
    EXPECT_EQ(arrow(0, 1, 2), nullptr);
    EXPECT_TRUE(kit.windows.Events().empty());
    const auto shown = arrow(1, 100, 200);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->TargetX, 100);
    EXPECT_EQ(shown->TargetY, 200);
    // Comparing the pointers shows that the open arrow is moved and no second one is made.
    EXPECT_EQ(arrow(1, 300, 400), shown);
    EXPECT_EQ(shown->TargetX, 300);
    EXPECT_EQ(shown->TargetY, 400);
    EXPECT_EQ(arrow(0, 0, 0), nullptr);
    // The shared pointer keeps the window object alive after it was closed, so its state can still
    // be read.
    EXPECT_TRUE(shown->get_IsDisposed());
}

TEST_F(VendorPackets, PositionAnswersRecordLocatedMembersOnly) {
    GameTest::RecordingGameWindows windows;
    windows.Open(IGameWindows::Kind::WorldMap);
    ProfileManager::Current->WorldMapShowParty = true;
    auto& positions = *kit.world->WorldMapEntityManager;
    kit.Feed(PacketBuilder::Variable(0xF0).U8(0).Build());
    EXPECT_TRUE(positions.Acknowledged);
    // Reading the sent data also empties it, so what went out up to here is dropped.
    kit.Sent();

    // The byte 0 after the type says that the members come without a position. They are then just
    // serials up to a closing zero, and there is nothing to record.
    kit.Feed(PacketBuilder::Variable(0xF0).U8(2).U8(0).U32(0x20).U32(0x21).U32(0).Build());
    EXPECT_TRUE(positions.Entities.empty());
    kit.Feed(PacketBuilder::Variable(0xF0)
                 .U8(1)
                 .U32(0x20)
                 .U16(10)
                 .U16(20)
                 .U8(1)
                 .U32(0x21)
                 .U16(30)
                 .U16(40)
                 .U8(2)
                 .Build());
    ASSERT_EQ(positions.Entities.size(), 2u);
    EXPECT_EQ(positions.Entities.at(0x21).X, 30);
    EXPECT_EQ(positions.Entities.at(0x21).Map, 2);
    EXPECT_FALSE(positions.Entities.at(0x21).IsGuild);
    // Located guild members carry one byte more than party members, the hit points after the map.
    // A zero serial ends the list.
    kit.Feed(PacketBuilder::Variable(0xF0).U8(2).U8(1).U32(0x22).U16(5).U16(6).U8(0).U8(80).U32(0).Build());
    EXPECT_EQ(positions.Entities.at(0x22).HP, 80);
    EXPECT_TRUE(positions.Entities.at(0x22).IsGuild);
}

TEST_F(VendorPackets, TheNegotiationAnswerGoesOutLaterAndOnlyOnTheSameConnection) {
    const Bytes negotiation = PacketBuilder::Variable(0xF0).U8(0xFE).Build();
    kit.Feed(negotiation);
    EXPECT_TRUE(kit.Sent().empty());
    // The answer is only queued at this point, with a delay of 5000, and nothing has been sent
    // yet.
    ASSERT_EQ(session.delays, std::vector<std::uint32_t>{5000});
    session.actions[0]();
    EXPECT_EQ(kit.Sent(), (std::vector<Bytes>{{0xF0, 0x00, 0x04, 0xFF}}));
    EXPECT_TRUE(kit.log.Contains("Reriv ACK sent"));

    kit.Feed(negotiation);
    // Connecting again between the request and the delayed action makes the queued answer belong
    // to an earlier connection. Running it must then log the drop, and the Info log still holds
    // the single line from the first round.
    kit.world.Net().Connect("127.0.0.1", 2593);
    (void)kit.world.Net().CollectAvailableData();
    session.actions[1]();
    EXPECT_EQ(kit.log.Texts("Info"), std::vector<std::string>{"Reriv ACK sent"});
    EXPECT_TRUE(kit.log.Contains("Reriv ACK dropped"));
}

} // namespace
