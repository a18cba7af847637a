// The vendor shop model: clamps, affordability, typed quantities, gold figures in both languages,
// display names, the accent-folding search, the stable sort, grouping with its pieces, the vendor
// menu's tab entry, the shop gold's freshness and vendor, and the tab switch over the vendor's menu.
#include "features/shop/VesmarShopMath.h"

#include <gtest/gtest.h>

#include "base/text/Vesmar.h"
#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "features/shop/VesmarShopGold.h"
#include "features/shop/VesmarShopSwitch.h"
#include "game/GameActions.h"
#include "game/PopupMenuData.h"
#include "support/TestWorld.h"

namespace {

using Math = VesmarShopMath;

// Builds a shop line from the fields these tests compare. The default graphic differs from 0x0F3F,
// the one the grouping test calls stackable, so a line made without a graphic stays a candidate
// for grouping.
VesmarShopLine Line(std::uint32_t serial, std::u16string name, std::uint32_t price, std::int32_t amount = 1,
                    std::uint16_t graphic = 0x1F00) {
    VesmarShopLine line;
    line.Serial = serial;
    line.Name = std::move(name);
    line.Price = price;
    line.Amount = amount;
    line.Graphic = graphic;
    return line;
}

// Reduces a result to its serials, so an expected order can be written as a short list of numbers.
std::vector<std::uint32_t> Serials(const std::vector<VesmarShopLine>& lines) {
    std::vector<std::uint32_t> serials;
    for (const VesmarShopLine& line : lines)
        serials.push_back(line.Serial);
    return serials;
}

// The result lies between 0 and the smaller of the stock and 65535, the largest value a 16-bit
// amount can carry: 70000 wanted of 70000 gives 65535. A stock of zero or below gives 0, so -3
// never becomes a negative upper bound.
TEST(ShopModel, QuantitiesAreClampedToTheStockAndTheProtocolsLimit) {
    struct Case {
        std::int64_t quantity, max;
        std::int32_t expected;
    };
    for (const Case c : {Case{5, 70000, 5}, Case{70000, 70000, 65535}, Case{-1, 10, 0}, Case{7, 0, 0},
                         Case{7, -3, 0}, Case{3, 3, 3}})
        EXPECT_EQ(Math::ClampQuantity(c.quantity, c.max), c.expected) << c.quantity << " of " << c.max;
}

// The answer is the gold left divided by the price, rounded down, then held to the stock and
// 65535. At price 7 with 100 gold and 60 spent, 40 is left and 5 fit. Spending beyond the gold (50
// less 60) gives 0. A price of 0 can't be a divisor, so it gives the whole stock.
TEST(ShopModel, AffordableQuantitiesFollowTheGoldLeftAfterTheOtherLines) {
    struct Case {
        std::int64_t price, stock, gold, spent;
        std::int32_t expected;
    };
    for (const Case c :
         {Case{0, 20, 0, 0, 20}, Case{7, 20, 100, 60, 5}, Case{7, 20, 50, 60, 0}, Case{30, 10, 100, 0, 3},
          Case{30, 10, 100, 50, 1}, Case{1, 90000, 1 << 30, 0, 65535}})
        EXPECT_EQ(Math::MaxAffordable(c.price, c.stock, c.gold, c.spent), c.expected)
            << c.price << " " << c.stock << " " << c.gold << " " << c.spent;
    // Totals need 64 bits: a price near the unsigned 32-bit limit times 65535 is about 262
    // trillion.
    EXPECT_EQ(Math::LineTotal(4000000000LL, 65535), 4000000000LL * 65535);
    // A negative price totals 0 instead of -5, so such a line can't lower the sum of a cart.
    EXPECT_EQ(Math::LineTotal(-1, 5), 0);
    EXPECT_EQ(Math::LineTotal(5, 0), 0);
}

// Characters that aren't digits are skipped and don't end the number, so "1 2x3" reads 123 and
// "-5" loses its sign and reads 5. Text without digits reads 0. Twelve nines stop at the largest
// signed 32-bit value instead of wrapping to some smaller or negative quantity.
TEST(ShopModel, TypedQuantitiesKeepTheirDigitsAndSaturate) {
    struct Case {
        std::u16string_view text;
        std::int32_t expected;
    };
    for (const Case c : {Case{u"", 0}, Case{u"1 2x3", 123}, Case{u"999999999999", 2147483647}, Case{u"-5", 5},
                         Case{u"abc", 0}, Case{u"0", 0}})
        EXPECT_EQ(Math::ParseQuantity(c.text), c.expected);
}

// The language only picks the separator, a dot for Portuguese and a comma otherwise. The sign
// stays outside the grouping: -1000 becomes "-1.000", and 999 gets no separator in front of its
// first digit.
TEST(ShopModel, NumbersGroupThousandsByTheLanguage) {
    struct Case {
        std::int64_t value;
        bool portuguese;
        std::u16string_view expected;
    };
    for (const Case c :
         {Case{-1234, false, u"-1,234"}, Case{999, true, u"999"}, Case{1234567, false, u"1,234,567"},
          Case{1234567, true, u"1.234.567"}, Case{0, false, u"0"}, Case{-1000, true, u"-1.000"}})
        EXPECT_EQ(Math::FormatNumber(c.value, c.portuguese), c.expected) << c.value;
}

// Tags are removed, each run of spaces, tabs or line breaks becomes one space, and the ends are
// trimmed. The first letter is raised only when the name holds no capital, which is why "an Iron
// Key" stays as it is. Letters beyond ASCII are raised too (é to É). A name made of tags alone
// ends up empty, so the capitalising step must cope with having no first letter.
TEST(ShopModel, DisplayNamesDropMarkupAndSpacesAndCapitaliseOnlyLowerCaseNames) {
    struct Case {
        std::u16string_view text, expected;
    };
    for (const Case c :
         {Case{u" a <b>magic</b>  sword ", u"A magic sword"}, Case{u"an Iron Key", u"an Iron Key"},
          Case{u"", u""}, Case{u"<i></i>", u""}, Case{u"élan", u"Élan"}, Case{u"a\tb\n", u"A b"}})
        EXPECT_EQ(Math::DisplayName(c.text), c.expected);
}

// The query is split at spaces and each piece must occur somewhere in the folded name: "rac" and
// "ao" are both found in "racao", while the "x" of "espada x" is missing. A blank query has no
// pieces, so it matches any name and the list stays unfiltered.
TEST(ShopModel, TheSearchFoldsCaseAndAccentsAndNeedsEveryPiece) {
    struct Case {
        std::u16string_view name, query;
        bool matches;
    };
    for (const Case c :
         {Case{u"Espada Longa", u"ESPÁDA lon", true}, Case{u"Espada", u"espada x", false},
          Case{u"Anything", u"   ", true}, Case{u"Anything", u"", true}, Case{u"Coração", u"coracao", true},
          Case{u"Smørrebrød", u"smorrebrod", false}, Case{u"Ração", u"  rac   ao ", true}})
        EXPECT_EQ(Math::Matches(c.name, c.query), c.matches) << std::string(c.query.begin(), c.query.end());
    // Folding covers a limited set of letters. Å is lowered but keeps its ring, just as ø above
    // doesn't match a plain o. Spaces survive, since the query is split at them.
    EXPECT_EQ(Math::Fold(u"ÀÉÎÕÜÇÑ Å"), u"aeioucn å");
}

TEST(ShopModel, SortingIsStableInBothDirectionsAndFiltersFirst) {
    // Bread and cheese share a price to show whether ties keep their order. The last price would
    // be negative as a signed 32-bit number and would then sort first.
    const std::vector<VesmarShopLine> lines = {Line(1, u"bread", 5), Line(2, u"Apple", 3),
                                               Line(3, u"cheese", 5), Line(4, u"ale", 4000000000u)};
    using Serial = std::vector<std::uint32_t>;
    // Column 0 is the order of listing, column 1 the name and column 2 the price; the last
    // argument is true for ascending.
    EXPECT_EQ(Serials(Math::FilterAndSort(lines, u"", 0, true)), (Serial{1, 2, 3, 4}));
    EXPECT_EQ(Serials(Math::FilterAndSort(lines, u"", 2, true)), (Serial{2, 1, 3, 4}));
    // Equal prices keep their order descending too; the price compares as unsigned.
    EXPECT_EQ(Serials(Math::FilterAndSort(lines, u"", 2, false)), (Serial{4, 1, 3, 2}));
    // Names compare without regard to case: "ale" comes before "Apple", where a plain comparison
    // of character codes would put the capital first.
    EXPECT_EQ(Serials(Math::FilterAndSort(lines, u"", 1, true)), (Serial{4, 2, 1, 3}));
    EXPECT_EQ(Serials(Math::FilterAndSort(lines, u"", 1, false)), (Serial{3, 1, 2, 4}));
    // All four names contain an "e", so the filter drops none and the order equals the unfiltered
    // one by price.
    EXPECT_EQ(Serials(Math::FilterAndSort(lines, u"e", 2, true)), (Serial{2, 1, 3, 4}));
    EXPECT_EQ(Serials(Math::FilterAndSort(lines, u"ch", 1, true)), (Serial{3}));
}

// Lines merge when they are single, not stackable, and their property texts agree once the
// durability line is taken out. Serials 10, 11 and 13 meet this: their texts differ in line order,
// line breaks and case of the durability line, yet each leaves just "Sharp".
TEST(ShopModel, LikeOneOfAKindOffersGroupWhateverTheirDurability) {
    std::vector<VesmarShopLine> offers = {Line(10, u"sword", 50), Line(11, u"sword", 50),
                                          Line(12, u"arrow", 1, 1, 0x0F3F), Line(13, u"sword", 50),
                                          Line(14, u"shield", 70, 2)};
    const auto stackable = [](std::uint16_t graphic) { return graphic == 0x0F3F; };
    // An empty text and no text are different answers: serial 12 has properties that say nothing,
    // while serial 14 has none known.
    const auto properties = [](std::uint32_t serial) -> std::optional<std::u16string> {
        switch (serial) {
        case 10:
            return u"Durability 10 / 20\nSharp";
        case 11:
            return u"Sharp\r\nDURABILITY 3 / 20";
        case 12:
            return u"";
        case 13:
            return u"Sharp";
        default:
            return std::nullopt;
        }
    };
    const std::vector<VesmarShopLine> grouped = Math::Group(offers, stackable, properties);
    ASSERT_EQ(grouped.size(), 3u);
    // A group takes the place and serial of its first member, counts its members in Amount and
    // lists their serials in the order of the offers.
    EXPECT_EQ(grouped[0].Serial, 10u);
    EXPECT_EQ(grouped[0].Amount, 3);
    EXPECT_EQ(grouped[0].Serials, (std::vector<std::uint32_t>{10, 11, 13}));
    // The stackable one and the one of amount 2 stay single, in their places.
    EXPECT_EQ(grouped[1], offers[2]);
    EXPECT_EQ(grouped[2], offers[4]);
    // A group hands out one unit per serial from the front, so 2 of 3 takes 10 and 11. Asking for
    // 9 yields just the 3 that exist. A single line instead gives one piece carrying the whole
    // quantity.
    EXPECT_EQ(Math::Pieces(grouped[0], 2), (std::vector<Math::Piece>{{10, 1}, {11, 1}}));
    EXPECT_EQ(Math::Pieces(grouped[0], 9).size(), 3u);
    EXPECT_EQ(Math::Pieces(offers[4], 2), (std::vector<Math::Piece>{{14, 2}}));
    EXPECT_TRUE(Math::Pieces(offers[4], 0).empty());

    // Without property texts nothing groups.
    EXPECT_EQ(Math::Group(offers, stackable, [](std::uint32_t) { return std::nullopt; }), offers);
    // "Durable" is dropped as well, so the match is wider than the word "Durability". Each kept
    // line ends in a plain line feed, which makes texts with different line breaks comparable.
    EXPECT_EQ(Math::WithoutDurability(u"Sharp\r\nDurable\nHeavy"), u"Sharp\nHeavy\n");
    EXPECT_EQ(Math::WithoutDurability(std::nullopt), u"");
}

// The flag picks the text, 3006103 for buying and 3006104 for selling. The result is the position
// in the list, not the entry's own index: the sell entry at position 1 is disabled, so position 2
// is returned although its index is 6. No usable entry, or no menu at all, gives -1.
TEST(ShopModel, TheTabEntryIsTheFirstEnabledEntryOfTheWantedText) {
    const std::vector<PopupMenuItem> menu = {{3006103, 4, PopupMenuItem::NoHue, 0, 0},
                                             {3006104, 5, PopupMenuItem::NoHue, 0, 1},
                                             {3006104, 6, PopupMenuItem::NoHue, 0, 0}};
    EXPECT_EQ(Math::TabEntry(&menu, true), 0);
    EXPECT_EQ(Math::TabEntry(&menu, false), 2);
    const std::vector<PopupMenuItem> disabled = {menu[1]};
    EXPECT_EQ(Math::TabEntry(&disabled, false), -1);
    EXPECT_EQ(Math::TabEntry(nullptr, true), -1);
}

// The sum goes down into children: 100 at the top plus 20 and 3 inside the container make 123. The
// container's own amount of 1 and the 50 of graphic 0x0EEE are left out, as only 0x0EED counts.
TEST(ShopModel, GoldIsSummedInNestedContainersOfEveryKind) {
    struct Node {
        std::uint16_t graphic;
        std::int64_t amount;
        std::vector<Node> children;
    };
    const std::vector<Node> items = {
        {0x0EED, 100, {}}, {0x0E75, 1, {{0x0EED, 20, {}}, {0x0EED, 3, {}}}}, {0x0EEE, 50, {}}};
    EXPECT_EQ(Math::SumGold<Node>(
                  items, [](const Node& n) { return n.graphic; }, [](const Node& n) { return n.amount; },
                  [](const Node& n) { return n.children; }),
              123);
}

TEST(ShopModel, ShopGoldIsTakenOnlyForItsVendorWhileFresh) {
    VesmarShopGold gold;
    // The body is a big-endian serial (0x77), one byte telling whether the bank pays, and a
    // big-endian amount: 0x01F4 is 500.
    const std::vector<std::uint8_t> body = {0, 0, 0, 0x77, 1, 0, 0, 0x01, 0xF4};
    const VesmarShopGold::Figures figures = VesmarShopGold::Parse(body);
    EXPECT_EQ(figures.Serial, 0x77u);
    EXPECT_TRUE(figures.BankPays);
    EXPECT_EQ(figures.Amount, 500u);
    gold.OnPacket(figures, 1000);
    bool pays = false;
    std::uint32_t amount = 0;
    // The figures came at 1000 and stay valid up to and including 5000 ms later, so 6000 passes
    // and 6001 doesn't.
    EXPECT_TRUE(gold.TryTake(0x77, 6000, pays, amount));
    EXPECT_TRUE(pays);
    EXPECT_EQ(amount, 500u);
    EXPECT_TRUE(gold.TryTake(0x77, 6000, pays, amount)) << "taking keeps them";
    EXPECT_FALSE(gold.TryTake(0x77, 6001, pays, amount));
    // Still fresh at 2000, but asked for another vendor.
    EXPECT_FALSE(gold.TryTake(0x78, 2000, pays, amount));

    // A short body reads zeros: serial 0 never matches.
    const std::vector<std::uint8_t> shortBody = {0, 0};
    const VesmarShopGold::Figures cut = VesmarShopGold::Parse(shortBody);
    EXPECT_EQ(cut.Serial, 0u);
    EXPECT_FALSE(cut.BankPays);
    EXPECT_EQ(cut.Amount, 0u);
    gold.OnPacket(cut, 2000);
    // The stored serial is 0 and so is the one asked for, at the very same time, yet the answer is
    // no. Otherwise a cut packet could supply figures of zero.
    EXPECT_FALSE(gold.TryTake(0, 2000, pays, amount));
}

// Runs the tab switch against a test world, with its window hooks replaced by recorders, so a test
// sees which windows would close and open without building one.
class ShopSwitchTest : public ::testing::Test {
protected:
    static constexpr std::uint32_t Vendor = 0x77;
    void SetUp() override {
        world.EnterWorld();
        world.Services().now = 10000;
        ProfileManager::Current = std::make_shared<Profile>();
        GameActions::MessageSink = [this](World&, const GameActions::Message& m) {
            printed.push_back(m.text);
        };
        shopSwitch.Hooks.Close = [this](std::uint32_t serial) { closed.push_back(serial); };
        // The place is taken inside the hook, as a window being opened would do it. This shows
        // that the switch stores the place before it calls the hook.
        shopSwitch.Hooks.OpenEmpty = [this](std::uint32_t serial, bool buy, std::int32_t x, std::int32_t y) {
            opened.push_back({serial, buy, x, y});
            std::int32_t px = 0, py = 0;
            tookPosition = shopSwitch.TakePosition(serial, world.Services().now, px, py);
        };
        // Drops whatever the setup sent, so each test counts only its own packets.
        world.Sent().Take();
    }
    // The sink and the profile are static and outlive the fixture. A sink left in place would
    // write through a dangling pointer to this fixture.
    void TearDown() override {
        GameActions::MessageSink = nullptr;
        ProfileManager::Current.reset();
    }
    static PopupMenuData Menu(std::uint32_t serial, std::vector<PopupMenuItem> items) {
        PopupMenuData menu;
        menu.Serial = serial;
        menu.Items = std::move(items);
        return menu;
    }
    struct Opened {
        std::uint32_t serial;
        bool buy;
        std::int32_t x, y;
    };

    TestSupport::TestWorld world;
    VesmarShopSwitch shopSwitch;
    std::vector<std::u16string> printed;
    std::vector<std::uint32_t> closed;
    std::vector<Opened> opened;
    bool tookPosition = false;
};

TEST_F(ShopSwitchTest, TheWantedEntryIsChosenAndTheReplacementTakesThePlaceOnce) {
    shopSwitch.Request(world.Get(), Vendor, false, 40, 60);
    auto sent = world.Sent().Take();
    ASSERT_EQ(sent.size(), 1u);
    // 0xBF is the general packet, with its subcommand in bytes 3 and 4: 0x13 asks for a context
    // menu and 0x15 picks an entry from it.
    EXPECT_EQ(sent[0][0], 0xBF);
    EXPECT_EQ(sent[0][4], 0x13);
    EXPECT_TRUE(shopSwitch.TryAnswer(world.Get(), Menu(Vendor, {{3006103, 1}, {3006104, 7}})));
    sent = world.Sent().Take();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][4], 0x15);
    EXPECT_EQ(sent[0].back(), 7) << "the entry's index goes back";
    std::int32_t x = 0, y = 0;
    // Asking for another serial fails without using up the stored place, so the right window can
    // still take it afterwards.
    EXPECT_FALSE(shopSwitch.TakePosition(0x78, 10000, x, y));
    EXPECT_TRUE(shopSwitch.TakePosition(Vendor, 12000, x, y));
    EXPECT_EQ((std::pair{x, y}), (std::pair{40, 60}));
    EXPECT_FALSE(shopSwitch.TakePosition(Vendor, 12000, x, y)) << "once";
}

// False tells the caller that the menu wasn't meant for the switch. It is returned with no request
// open, for another vendor's serial, and for the right vendor 3001 ms after the request made at
// 10000.
TEST_F(ShopSwitchTest, ALateOrForeignMenuIsShownNormally) {
    EXPECT_FALSE(shopSwitch.TryAnswer(world.Get(), Menu(Vendor, {{3006104, 7}}))) << "nothing pending";
    shopSwitch.Request(world.Get(), Vendor, false, 0, 0);
    EXPECT_FALSE(shopSwitch.TryAnswer(world.Get(), Menu(0x99, {{3006104, 7}})));
    world.Services().now = 13001;
    EXPECT_FALSE(shopSwitch.TryAnswer(world.Get(), Menu(Vendor, {{3006104, 7}})));
    EXPECT_TRUE(shopSwitch.get_Pending()) << "a late menu leaves the request pending";
    EXPECT_TRUE(opened.empty());
}

TEST_F(ShopSwitchTest, AVendorWithoutTheEnabledEntryOpensTheEmptyWindowOrSaysSo) {
    shopSwitch.Request(world.Get(), Vendor, false, 30, 20);
    world.Sent().Take();
    // The only sell entry is disabled, so there is nothing to choose. The answer is still true:
    // the menu belonged to the request and must not pop up.
    EXPECT_TRUE(shopSwitch.TryAnswer(world.Get(),
                                     Menu(Vendor, {{3006103, 1}, {3006104, 2, PopupMenuItem::NoHue, 0, 1}})));
    EXPECT_TRUE(world.Sent().Take().empty()) << "no choice is sent";
    // The asking window closes and an empty sell window opens in its place; the serial going back
    // to 0 shows that the request is over.
    EXPECT_EQ(closed, (std::vector<std::uint32_t>{Vendor}));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_FALSE(opened[0].buy);
    EXPECT_EQ(opened[0].x, 30);
    EXPECT_TRUE(tookPosition) << "the empty window takes the asking window's place";
    EXPECT_EQ(shopSwitch.get_Serial(), 0u);
    EXPECT_TRUE(printed.empty());

    // With the standard window, only the message.
    ProfileManager::Current->VesmarClassicShop = true;
    shopSwitch.Request(world.Get(), Vendor, true, 0, 0);
    EXPECT_TRUE(shopSwitch.TryAnswer(world.Get(), Menu(Vendor, {})));
    // The count is still the one from the first half, so no second window was opened.
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(printed, (std::vector<std::u16string>{
                           Vesmar::Text(u"This vendor sells nothing.", u"Este vendedor não vende nada.")}));
}

} // namespace
