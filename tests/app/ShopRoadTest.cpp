// The road of the product vendor window: the production program logs into the local test shard,
// whose vendor's stock (container, 0x74 prices) opens the product window with its rows and the
// shard's gold figures (0xBF 0x5246); the cart's buy reaches the shard as 0x3B. The Sell tab asks for
// the vendor's menu, which the window answers itself; the shard's sell list (0x9E) opens the sell
// window in its place, and its sale reaches the shard as 0x9F.
#include <gtest/gtest.h>

#include <memory>

#include "app/ShardRoad.h"
#include "base/text/Vesmar.h"
#include "features/shop/VesmarShopGump.h"
#include "features/shop/VesmarShopListRow.h"
#include "features/widgets/VesmarShopButton.h"
#include "game/GameActions.h"
#include "game/Mobile.h"
#include "gumps/PopupMenuGump.h"
#include "ui/controls/Label.h"

namespace {

using TestSupport::TestLoginShard;

// The test queues steps that buy from a vendor, switch to the sell window and sell one item, then
// Client::Run plays them a frame at a time. A step that answers false is tried again on the next
// frame, so waiting for the shard is just returning false, and later steps rely on what earlier
// ones waited for. Once the run has ended, the packets the shard recorded are checked byte by
// byte.
TestLoginShard::Options ShopVendorOptions() {
    TestLoginShard::Options options = AppTest::ShardRoadTest::AccountBesideVendor();
    options.vendor->shopGold = 500;
    return options;
}

// Reads four bytes as a big-endian number, so 00 00 01 02 gives 258. There is no bounds check: the
// packet must hold at least at + 4 bytes.
std::uint32_t U32(const std::vector<std::uint8_t>& p, std::size_t at) {
    return std::uint32_t(p[at] << 24 | p[at + 1] << 16 | p[at + 2] << 8 | p[at + 3]);
}

class ShopRoadTest : public AppTest::ShardRoadTest {
protected:
    ShopRoadTest() : ShardRoadTest("shop-road", ShopVendorOptions()) {}

    // Looks the window up by the vendor's serial and answers null when it is absent, disposed or
    // of the other kind, so a step can wait for either the buy or the sell window with one call.
    std::shared_ptr<VesmarShopGump> Shop(bool buy) const {
        const std::shared_ptr<UIManager> windows = Windows();
        const auto window = windows ? windows->GetGump<VesmarShopGump>(vendor.serial) : nullptr;
        return window && !window->get_IsDisposed() && window->get_IsBuyGump() == buy ? window : nullptr;
    }
    // The row of the serial once the list shows it.
    static std::shared_ptr<VesmarShopListRow> Row(VesmarShopGump& shop, std::uint32_t serial) {
        for (const auto& row : shop.get_ShownRows())
            if (row->Line.Serial == serial)
                return row;
        return nullptr;
    }

    // A second copy of the sample vendor that the shard's options also start from; the steps take
    // their serials from it, so the two must agree.
    const TestLoginShard::Vendor vendor = TestLoginShard::SampleVendor();
    Platform::Point buyPlace;
};

TEST_F(ShopRoadTest, TheVendorsListsOpenTheProductWindowWhoseCartAndTabsReachTheShard) {
    road.Then("the game scene with the vendor beside the player", [this](GameController& game) {
        World* world = GameWorld(game);
        return world && world->FindMobile(vendor.serial);
    });
    road.Then("the buy command is spoken", [](GameController& game) {
        GameActions::Say(*GameWorld(game), TestLoginShard::BuyCommand);
        return true;
    });
    road.Then("the product window lists the stock with the shard's gold", [this](GameController&) {
        const auto shop = Shop(true);
        // Both stock rows and the gold figure must have arrived before anything is checked, since
        // a failed expectation is not retried. The next step also uses the first two rows without
        // a null check.
        if (!shop || shop->get_ShownRows().size() < 2 || !shop->get_ServerGoldKnown())
            return false;
        const auto candle = Row(*shop, vendor.stock[0].serial);
        EXPECT_TRUE(candle);
        if (candle) {
            EXPECT_EQ(candle->NameLabel->get_Text(), u"Candle");
            EXPECT_EQ(candle->StockLabel->get_Text(), u"20");
        }
        EXPECT_GE(shop->get_Gold(), 500);
        // rfind with position 0 matches only at the start, so this tests the label's prefix and
        // leaves the amount after it free.
        EXPECT_EQ(
            shop->get_GoldLabel().get_Text().rfind(Vesmar::Text(u"Gold available", u"Ouro disponível"), 0),
            0u);
        EXPECT_FALSE(shop->get_BankHint().IsVisible);
        return true;
    });
    road.Then("two candles and an old coin go into the cart and are bought", [this](GameController&) {
        const auto shop = Shop(true);
        const auto candle = Row(*shop, vendor.stock[0].serial);
        // One click on plus and one double-click on the row each add a candle, so the shown stock
        // falls from 20 to 18 and the packet later carries the amount 2.
        candle->Plus->Click();
        candle->OnMouseDoubleClick(5, 5, MouseButtonType::Left);
        Row(*shop, vendor.stock[1].serial)->Plus->Click();
        EXPECT_EQ(candle->StockLabel->get_Text(), u"18");
        buyPlace = {shop->X, shop->Y};
        // 0x0D is the Enter key, which here submits the cart.
        shop->OnKeyDown(0x0D, 0);
        return true;
    });
    // Waiting for the window to close as well keeps the later "opens again" step from finding this
    // first window.
    road.Then("the shard has the buy and the window is closed",
              [this](GameController&) { return !Received(0x3B).empty() && !Shop(true); });

    road.Then("the buy command is spoken again", [](GameController& game) {
        GameActions::Say(*GameWorld(game), TestLoginShard::BuyCommand);
        return true;
    });
    road.Then("the buy window opens again", [this](GameController&) { return Shop(true) != nullptr; });
    road.Then("its Sell tab is clicked", [this](GameController&) {
        const auto shop = Shop(true);
        // Noted just before the tab is clicked, for the comparison with the sell window's
        // position.
        buyPlace = {shop->X, shop->Y};
        MouseEventArgs up{0, 0, MouseButtonType::Left};
        shop->get_InactiveTab().MouseUp.Raise(&shop->get_InactiveTab(), up);
        return true;
    });
    road.Then("the vendor's menu is answered and the sell window takes the buy window's place",
              [this](GameController&) {
                  // Stays null until the shard's sell list has opened the sell window, so the
                  // checks below run once, after the switch.
                  const auto shop = Shop(false);
                  if (!shop || shop->get_ShownRows().empty())
                      return false;
                  EXPECT_FALSE(Shop(true));
                  EXPECT_FALSE(Windows()->GetGump<PopupMenuGump>()) << "the menu is not shown";
                  EXPECT_EQ((Platform::Point{shop->X, shop->Y}), buyPlace);
                  const auto coin = Row(*shop, vendor.sell[0].serial);
                  EXPECT_TRUE(coin);
                  if (coin)
                      coin->Plus->Click();
                  shop->OnButtonClick(VesmarShopGump::AcceptButton);
                  return true;
              });
    road.Then("the shard has the sale", [this](GameController&) { return !Received(0x9F).empty(); });

    // Up to here the steps were only queued; this call runs them and returns when the road exits
    // the game.
    Client::Run(nullptr);
    EXPECT_EQ(road.Failed, "");

    const std::vector<Bytes> buys = Received(0x3B);
    // The count is asserted, not just expected, because the lines below index into the first
    // packet.
    ASSERT_EQ(buys.size(), 1u);
    EXPECT_EQ(U32(buys[0], 3), vendor.serial);
    // Eight bytes of header come before seven for each line: one byte, a four-byte serial and a
    // two-byte amount. The first line starts at 8, with its serial at 9 and amount at 13; the
    // second starts at 15, with them at 16 and 20.
    ASSERT_EQ(buys[0].size(), 8u + 7 * 2);
    EXPECT_EQ(U32(buys[0], 9), vendor.stock[0].serial);
    EXPECT_EQ(buys[0][13] << 8 | buys[0][14], 2);
    EXPECT_EQ(U32(buys[0], 16), vendor.stock[1].serial);
    EXPECT_EQ(buys[0][20] << 8 | buys[0][21], 1);

    const std::vector<Bytes> sells = Received(0x9F);
    ASSERT_EQ(sells.size(), 1u);
    // The sale's first serial also sits at 9 with its amount at 13; one click on plus makes that
    // amount 1.
    EXPECT_EQ(U32(sells[0], 9), vendor.sell[0].serial);
    EXPECT_EQ(sells[0][13] << 8 | sells[0][14], 1);
    EXPECT_TRUE(shard.Faults().empty());
}

} // namespace
