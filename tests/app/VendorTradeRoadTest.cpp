// The road of the vendor and the trade: the production program logs into the local test shard, which
// has a vendor beside the player. The buy command opens the real vendor window with the shard's stock,
// the amounts chosen go to the shard as the buy reply (0x3B) in cart order; the sell list is answered
// with the sell reply (0x9F); a secure trade the shard opens shows both sides, a typed offer reaches
// the shard as an update, and the player's accept is answered by the shard's close, which closes the
// window and sends the close back.
#include <gtest/gtest.h>

#include <memory>

#include "app/GameContext.h"
#include "app/ShardRoad.h"
#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "game/GameActions.h"
#include "game/Mobile.h"
#include "game/World.h"
#include "gumps/ShopGump.h"
#include "gumps/TradingGump.h"
#include "gumps/controls/ItemGump.h"
#include "scenes/GameScene.h"
#include "ui/Keyboard.h"
#include "ui/controls/Checkbox.h"
#include "ui/controls/DataBox.h"
#include "ui/controls/Label.h"
#include "ui/controls/StbTextBox.h"

namespace {

using Game::UI::Gumps::ShopGump;
using Game::UI::Gumps::TradingGump;
using TestSupport::TestLoginShard;

// Reads four bytes as a big-endian number, as the packets carry them: 00 00 04 B0 gives 0x04B0,
// which is 1200. Nothing checks the range, so the caller must know that at + 3 lies inside the
// packet.
std::uint32_t U32(const std::vector<std::uint8_t>& p, std::size_t at) {
    return std::uint32_t(p[at] << 24 | p[at + 1] << 16 | p[at + 2] << 8 | p[at + 3]);
}

class VendorTradeRoadTest : public AppTest::ShardRoadTest {
protected:
    // The base is constructed before the vendor member, so the account has to come from a function
    // and cannot use that member.
    VendorTradeRoadTest() : ShardRoadTest("vendor-trade-road", AccountBesideVendor()) {}

    // Null until the scene is loaded and the player exists. The first step waits for a non-null
    // result, which is why the later steps dereference it without a check.
    static World* GameWorld(GameController& game) {
        GameScene* scene = game.Context().CurrentGameScene();
        return scene && scene->IsLoaded() && scene->get_World().Player ? &scene->get_World() : nullptr;
    }
    // A disposed window counts as closed even if the manager still returns it, so steps can wait
    // for a window to open with Open and for it to close with !Open. A missing manager also gives
    // null.
    template <typename T>
    static std::shared_ptr<T> Open(std::uint32_t serial = 0) {
        const std::shared_ptr<UIManager> windows = Windows();
        const auto window = windows ? windows->GetGump<T>(serial) : nullptr;
        return window && !window->get_IsDisposed() ? window : nullptr;
    }
    // The 0x6F packets the client sent with the action.
    std::vector<Bytes> TradeSent(std::uint8_t action) const {
        std::vector<Bytes> found;
        // The action follows the packet id and the two length bytes, so a packet needs at least
        // four bytes before it can be compared.
        for (const Bytes& p : Received(0x6F))
            if (p.size() > 3 && p[3] == action)
                found.push_back(p);
        return found;
    }

    const TestLoginShard::Vendor vendor = TestLoginShard::SampleVendor();
};

// The steps are only queued here and run inside Client::Run. A step returns false while what it
// waits for is not there yet, so its expectations stand after the last early return and are not
// recorded as failures during the wait.
TEST_F(VendorTradeRoadTest, TheVendorSellsAndBuysThroughItsWindowsAndATradeClosesWhenTheShardCloses) {
    road.Then("the game scene with the vendor beside the player", [this](GameController& game) {
        World* world = GameWorld(game);
        return world && world->FindMobile(vendor.serial);
    });
    // This has to come before the buy command, because the choice of window must be set when the
    // shard's stock arrives.
    road.Then("the profile asks for the standard vendor window", [](GameController&) {
        if (!ProfileManager::Current)
            return false;
        ProfileManager::Current->VesmarClassicShop = true;
        return true;
    });
    road.Then("the buy command is spoken", [](GameController& game) {
        GameActions::Say(*GameWorld(game), TestLoginShard::BuyCommand);
        return true;
    });
    road.Then("the vendor window opens with the shard's stock and prices", [this](GameController&) {
        const auto shop = Open<ShopGump>(vendor.serial);
        // The step reads both stock entries through at(), which throws on a missing serial, so it
        // waits until two lines are listed.
        if (!shop || shop->get_ShopItems().size() < 2)
            return false;
        EXPECT_TRUE(shop->get_IsBuyGump());
        const auto candle = shop->get_ShopItems().at(vendor.stock[0].serial);
        EXPECT_EQ(candle->NameLabel->get_Text(), u"Candle at 3gp");
        EXPECT_EQ(candle->AmountLabel->get_Text(), u"20");
        // The shard's order: the candle first.
        EXPECT_LT(candle->Y, shop->get_ShopItems().at(vendor.stock[1].serial)->Y);
        return true;
    });
    // The coin goes in first although the shard lists the candle first, so the reply can show that
    // cart order counts and not stock order. The coin ends at 5: one from the plain double-click
    // and the rest from the one with Shift. The candle ends at 2: one from the double-click and
    // one from the button on its cart line.
    road.Then("two candles and every coin go into the cart and are bought", [this](GameController&) {
        const auto shop = Open<ShopGump>(vendor.serial);
        const auto& lines = shop->get_ShopItems();
        shop->ShopItem_MouseDoubleClick(*lines.at(vendor.stock[1].serial));
        Input::Keyboard::Current().Shift = true;
        shop->ShopItem_MouseDoubleClick(*lines.at(vendor.stock[1].serial));
        // The keyboard state is shared, so Shift is released here to make the candle's
        // double-click a plain one again.
        Input::Keyboard::Current().Shift = false;
        shop->ShopItem_MouseDoubleClick(*lines.at(vendor.stock[0].serial));
        // The candle was added last, so its line is at the back of the cart.
        shop->get_CartLines().back()->OnButtonClick(0);
        shop->OnButtonClick(ShopGump::Accept);
        return true;
    });
    // The sell window opens under the same vendor serial. Without waiting for the buy window to
    // close, a later step could pick up the old window instead.
    road.Then("the shard has the buy reply and the window is closed",
              [this](GameController&) { return !Received(0x3B).empty() && !Open<ShopGump>(vendor.serial); });

    road.Then("the sell command is spoken", [](GameController& game) {
        GameActions::Say(*GameWorld(game), TestLoginShard::SellCommand);
        return true;
    });
    road.Then("the sell window lists the coin and sells it", [this](GameController&) {
        const auto shop = Open<ShopGump>(vendor.serial);
        if (!shop || shop->get_ShopItems().empty())
            return false;
        EXPECT_FALSE(shop->get_IsBuyGump());
        EXPECT_FALSE(shop->get_GoldLabel());
        // One plain double-click puts a single coin up for sale, which the sell reply is checked
        // for at the end.
        shop->ShopItem_MouseDoubleClick(*shop->get_ShopItems().at(vendor.sell[0].serial));
        shop->OnButtonClick(ShopGump::Accept);
        return true;
    });
    road.Then("the shard has the sell reply", [this](GameController&) { return !Received(0x9F).empty(); });

    road.Then("the trade command is spoken", [](GameController& game) {
        GameActions::Say(*GameWorld(game), TestLoginShard::TradeCommand);
        return true;
    });
    road.Then(
        "the trade window shows both sides, the balance and the vendor's offer", [this](GameController&) {
            const auto trade = Open<TradingGump>(vendor.serial);
            // The window can be open before the vendor's item is in it, so the step waits for the
            // item and only then reads index 0.
            if (!trade || trade->get_OtherArea()->FindControls<Game::UI::Controls::ItemGump>().empty())
                return false;
            // The window is found by the vendor's serial, but the client's trade packets name the
            // player's own container, so the two serials must be kept apart.
            EXPECT_EQ(trade->get_OwnContainer(), vendor.ownTradeBox);
            EXPECT_EQ(trade->get_OtherArea()->FindControls<Game::UI::Controls::ItemGump>()[0]->LocalSerial,
                      vendor.offered.serial);
            EXPECT_EQ(trade->get_AmountLabel(0)->get_Text(), u"5,000");
            EXPECT_EQ(trade->get_AmountLabel(2)->get_Text(), u"250");
            return true;
        });
    road.Then("an offer of 1200 gold is typed", [this](GameController&) {
        const auto entry = Open<TradingGump>(vendor.serial)->get_OfferEntry(TradingGump::GoldEntry);
        entry->SetKeyboardFocus();
        // The entry is emptied first so that the typed digits stand alone. The box then shows
        // 1,200 with a separator, while the packet checked below carries the plain number 1200.
        entry->set_Text(u"");
        entry->OnTextInput(u"1200");
        EXPECT_EQ(entry->get_Text(), u"1,200");
        return true;
    });
    // The offer must reach the shard before the accept box is ticked, so that the accept applies
    // to the 1200 gold.
    road.Then("the shard has the offer", [this](GameController&) { return !TradeSent(3).empty(); });
    road.Then("the accept box is ticked", [this](GameController&) {
        Open<TradingGump>(vendor.serial)->get_OwnCheckbox()->set_IsChecked(true);
        return true;
    });
    road.Then("the shard's close closes the window, which sends the close",
              [this](GameController&) { return !Open<TradingGump>(vendor.serial) && !TradeSent(1).empty(); });

    // Runs the whole road. The checks below look at the packets the shard collected, after every
    // queued step has had its turn.
    Client::Run(nullptr);
    EXPECT_EQ(road.Failed, "");

    const std::vector<Bytes> buys = Received(0x3B);
    ASSERT_EQ(buys.size(), 1u);
    const Bytes& buy = buys[0];
    EXPECT_EQ(U32(buy, 3), vendor.serial);
    ASSERT_EQ(buy.size(), 8u + 7 * 2);
    EXPECT_EQ(U32(buy, 9), vendor.stock[1].serial);
    EXPECT_EQ(buy[13] << 8 | buy[14], 5);
    EXPECT_EQ(U32(buy, 16), vendor.stock[0].serial);
    EXPECT_EQ(buy[20] << 8 | buy[21], 2);

    const std::vector<Bytes> sells = Received(0x9F);
    ASSERT_EQ(sells.size(), 1u);
    EXPECT_EQ(U32(sells[0], 3), vendor.serial);
    // The item count fills bytes 7 and 8, so the first sold item has its serial at 9 and its
    // amount at 13.
    EXPECT_EQ(U32(sells[0], 9), vendor.sell[0].serial);
    EXPECT_EQ(sells[0][13] << 8 | sells[0][14], 1);

    const std::vector<Bytes> offers = TradeSent(3);
    ASSERT_FALSE(offers.empty());
    // Emptying and typing may each send an update, so only the last one has to hold the final
    // offer.
    EXPECT_EQ(U32(offers.back(), 4), vendor.ownTradeBox);
    EXPECT_EQ(U32(offers.back(), 8), 1200u);
    const std::vector<Bytes> accepts = TradeSent(2);
    ASSERT_EQ(accepts.size(), 1u);
    // Byte 8 onwards holds the state of the accept box, 1 for ticked. A single tick must send a
    // single packet.
    EXPECT_EQ(U32(accepts[0], 8), 1u);
    // The step above waited for at least one close; this makes sure that the window did not send a
    // second.
    EXPECT_EQ(TradeSent(1).size(), 1u);
    EXPECT_TRUE(shard.Faults().empty());
}

} // namespace
