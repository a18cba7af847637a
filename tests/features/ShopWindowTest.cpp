// The product vendor window: lines listed once, the gold label and bank hint, the cart's caps by
// stock and gold, typed and stepped quantities, the accept's pieces in cart order, sell lines
// regrouping as property texts arrive with the cart following, the bounded property requests, and
// the assistant's agent through a test double of its interface.
#include "features/shop/VesmarShopGump.h"

#include <gtest/gtest.h>

#include "base/text/Vesmar.h"
#include "features/shop/VesmarShop.h"
#include "features/shop/VesmarShopCartRow.h"
#include "features/shop/VesmarShopListRow.h"
#include "features/shop/VesmarShopMath.h"
#include "features/widgets/VesmarShopButton.h"
#include "features/widgets/VesmarShopField.h"
#include "game/GameActions.h"
#include "game/managers/ObjectPropertiesListManager.h"
#include "gumps/controls/ControlsFixture.h"
#include "ui/WindowLayouts.h"
#include "ui/controls/Label.h"
#include "ui/controls/StbTextBox.h"
#include "ui/controls/VesmarButton.h"

namespace {

// Serials from 0x40000000 up are items and lower ones are mobiles, so the vendor is a mobile and
// both containers are items.
constexpr std::uint32_t Vendor = 0x00000200;
constexpr std::uint32_t Backpack = 0x40000900;
constexpr std::uint32_t Bank = 0x40000901;
constexpr std::uint16_t Sword = 0x0F5E;
constexpr std::uint16_t Apple = 0x09D0;

// Packets carry their numbers with the highest byte first. The index isn't checked, so tests
// assert the packet's size before they read its pieces.
std::uint32_t U32(const std::vector<std::uint8_t>& p, std::size_t at) {
    return std::uint32_t(p[at] << 24 | p[at + 1] << 16 | p[at + 2] << 8 | p[at + 3]);
}
std::uint16_t U16(const std::vector<std::uint8_t>& p, std::size_t at) {
    return std::uint16_t(p[at] << 8 | p[at + 1]);
}

// What the assistant would answer, set by each test.
class AgentsDouble : public IVesmarShopAgents {
public:
    List LoadList(bool) override { return list; }
    std::optional<std::u16string> AgentsProblem() override { return problem; }
    bool IsRecording() override { return false; }
    // Counting the calls lets a test tell an agent that hasn't got as far as the gate from one
    // that asked and was told to wait.
    bool GateWait() override {
        ++gateAsked;
        return gateWaits;
    }
    // Plans two of the first offer if the gold covers both, so a price of 5 needs 10 gold. With
    // less, the pieces stay empty while Units is still 2. What it was given is kept for the test
    // to inspect.
    Plan PlanBuy(const std::vector<Entry>&, const std::vector<Offer>& offers,
                 const std::vector<std::int64_t>& owned, std::int64_t gold) override {
        seenOffers = offers;
        seenOwned = owned;
        Plan plan;
        if (!offers.empty() && gold >= std::int64_t(offers[0].Price) * 2)
            plan.Pieces = {{offers[0].Serial, 2}};
        plan.Units = 2;
        return plan;
    }
    // Sells each offer whole, in the order given.
    Plan PlanSell(const std::vector<Entry>&, const std::vector<Offer>& offers) override {
        Plan plan;
        for (const Offer& offer : offers)
            plan.Pieces.push_back({offer.Serial, offer.Amount});
        return plan;
    }
    std::u16string Report(bool, std::int64_t, std::int64_t, bool) override { return u"report"; }

    List list{true, {{Apple, -1, 5}}};
    std::optional<std::u16string> problem;
    bool gateWaits = false;
    int gateAsked = 0;
    std::vector<Offer> seenOffers;
    std::vector<std::int64_t> seenOwned;
};

class ShopWindowTest : public ControlsTest::ControlsFixture {
protected:
    // The base fixture must come first, since the backpack is worn in the world it sets up. The
    // agent's list is switched off by default; otherwise the agent could act on the windows of
    // tests that aren't about it.
    void SetUp() override {
        ControlsFixture::SetUp();
        backpack = &WearBackpack(Backpack);
        shop->Agents = agents;
        agents->list.Enabled = false;
        GameActions::MessageSink = [this](World&, const GameActions::Message& m) {
            printed.push_back(m.text);
        };
        world.Services().now = 1000;
        // Clears packets from the setup, so that a test's count of sent packets starts at zero.
        world.Sent().Take();
    }
    void TearDown() override {
        GameActions::MessageSink = nullptr;
        world.Services().now = 0;
        ControlsFixture::TearDown();
    }

    // The returned pointer shares ownership with the ui, so a test can still read the window's
    // state after it has closed.
    std::shared_ptr<VesmarShopGump> Open(bool buy) {
        auto window = shop->Open(world.Get(), Vendor, buy);
        ui->Add(window);
        return window;
    }
    // A failed assertion in a void helper leaves only the helper; the test itself goes on.
    void Gold(std::uint32_t serial, std::uint16_t amount, Item& into) {
        Item& coins = world->GetOrCreateItem(serial);
        coins.Graphic = VesmarShopMath::GoldGraphic;
        coins.Amount = amount;
        ASSERT_TRUE(world->PutIntoContainer(coins, into));
    }
    // Files a text with the manager directly, without telling the window. Tests run some frames
    // afterwards so that the window notices it.
    void Properties(std::uint32_t serial, const std::u16string& text, std::uint32_t revision = 1) {
        world->ObjectPropertiesListManager->Add(serial, revision, u"name", text, 0, {1});
    }
    // Frames at the clock's pace: every update of the window after the clock moved on.
    void Frames(VesmarShopGump& window, int count, std::uint32_t step = 100) {
        // The clock moves before each update, so a window sees time pass: 6 frames at the default
        // step are 600 ms.
        for (int i = 0; i < count; ++i) {
            world.Services().now += step;
            window.Update();
        }
    }
    static std::u16string Text(std::u16string_view english, std::u16string_view portuguese) {
        return Vesmar::Text(english, portuguese);
    }
    // The search from position 0 is a prefix test on the recorded calls. The record keeps growing,
    // so tests clear it before they measure.
    int PropertyRequests() const {
        int count = 0;
        for (const std::string& call : const_cast<ShopWindowTest*>(this)->world.Services().calls)
            count += call.rfind("RequestObjectProperties", 0) == 0 ? 1 : 0;
        return count;
    }

    Item* backpack = nullptr;
    std::shared_ptr<VesmarShop> shop = std::make_shared<VesmarShop>();
    // Held by both the test and the shop, so changing an answer here takes effect on a window that
    // is already open.
    std::shared_ptr<AgentsDouble> agents = std::make_shared<AgentsDouble>();
    std::vector<std::u16string> printed;
};

TEST_F(ShopWindowTest, ASerialAlreadyListedIsDroppedAndSortingTwiceByPriceDescends) {
    const auto window = Open(true);
    window->AddItem(0x40000001, Apple, 0, 10, 5, u"apple", false);
    window->AddItem(0x40000002, Apple, 0, 3, 9, u"pear", false);
    // The first line with a serial wins: neither the new name nor the new amount and price replace
    // it.
    window->AddItem(0x40000001, Apple, 0, 99, 1, u"again", false);
    window->AddItem(0x40000003, Apple, 0, 4, 5, u"fig", false);
    window->Update();
    ASSERT_EQ(window->get_Lines().size(), 3u);
    EXPECT_EQ(window->get_Lines()[0].Name, u"apple");
    EXPECT_EQ(window->get_Selected(), window->get_Rows().at(0x40000001).get()) << "the first row is selected";

    // Reads the shown rows, so it reflects both the sort and the search, unlike get_Lines, which
    // counts all listed lines.
    const auto order = [&] {
        std::vector<std::uint32_t> serials;
        for (const auto& row : window->get_ShownRows())
            serials.push_back(row->Line.Serial);
        return serials;
    };
    // The second call on the same column turns the direction round. Pear at 9 comes first, and
    // apple and fig, both at 5, keep their order of listing.
    window->SortBy(VesmarShopGump::ByPrice);
    window->SortBy(VesmarShopGump::ByPrice);
    window->Update();
    EXPECT_EQ(order(), (std::vector<std::uint32_t>{0x40000002, 0x40000001, 0x40000003}));
    // A search without hits hides every row but isn't an empty shop, so the two cases show
    // different texts.
    window->SetSearch(u"zzz");
    window->Update();
    EXPECT_TRUE(order().empty());
    EXPECT_TRUE(window->get_NoMatchText().IsVisible);
    EXPECT_FALSE(window->get_EmptyText().IsVisible);
}

TEST_F(ShopWindowTest, TheCartHintShowsOnceLinesArriveAndGoesWithTheFirstEntry) {
    for (const bool buy : {true, false}) {
        const auto window = Open(buy);
        window->Update();
        EXPECT_FALSE(window->get_CartHint().IsVisible) << "no lines, no hint";
        window->AddItem(0x40000001, Apple, 0, 10, 5, u"apple", false);
        window->Update();
        EXPECT_TRUE(window->get_CartHint().IsVisible) << buy;
        // Puts the first entry in the cart. The hint goes at once, without waiting for an update.
        window->SnapshotMax(0x40000001);
        EXPECT_FALSE(window->get_CartHint().IsVisible) << buy;
        window->Dispose();
    }
}

TEST_F(ShopWindowTest, TheGoldLabelAndBankHintFollowTheBankAndTheShardsFigures) {
    Gold(0x40000A01, 120, *backpack);
    const auto window = Open(true);
    EXPECT_EQ(window->get_GoldLabel().get_Text(),
              Text(u"Gold in backpack", u"Ouro na mochila") + u": 120 gp");
    // With neither an open bank box nor figures from the shard, only the backpack's 120 is known,
    // and the hint says there may be more to find.
    EXPECT_TRUE(window->get_BankHint().IsVisible);

    // An opened bank box counts.
    Item& bank = world->GetOrCreateItem(Bank);
    ASSERT_TRUE(world->PutIntoContainer(bank, *world->Player));
    // Layer 29 is the bank box. Its contents count from the next refresh, which the 600 ms of
    // frames leave time for: 120 + 1000 = 1120.
    bank.Layer = 29;
    Gold(0x40000A02, 1000, bank);
    Frames(*window, 6);
    EXPECT_EQ(window->get_GoldLabel().get_Text(),
              Text(u"Gold available", u"Ouro disponível") + u": " +
                  VesmarShopMath::FormatNumber(1120, Vesmar::IsPortuguese()) + u" gp");
    EXPECT_FALSE(window->get_BankHint().IsVisible);

    // The shard's figures replace the bank box: the backpack's gold and 500.
    const std::vector<std::uint8_t> body = {0, 0, 0x02, 0, 1, 0, 0, 0x01, 0xF4};
    // The body names vendor 0x200, says that the bank pays and gives 500. The result is 120 + 500
    // = 620, so the 1000 in the open box is no longer added. The window changes straight away,
    // with no frame in between.
    shop->OnGoldPacket(world.Get(), body);
    EXPECT_TRUE(window->get_ServerGoldKnown());
    EXPECT_EQ(window->get_Gold(), 620);
    EXPECT_EQ(window->get_GoldLabel().get_Text(), Text(u"Gold available", u"Ouro disponível") + u": 620 gp");
    EXPECT_FALSE(window->get_BankHint().IsVisible);

    // A window opened within five seconds takes the figures at once; a sell window never.
    window->Dispose();
    const auto again = Open(true);
    EXPECT_EQ(again->get_Gold(), 620);
    again->Dispose();
    EXPECT_FALSE(Open(false)->get_ServerGoldKnown());
}

TEST_F(ShopWindowTest, MaxIsCappedByTheGoldLeftAfterTheOtherEntries) {
    Gold(0x40000A01, 100, *backpack);
    const auto window = Open(true);
    // Figures of zero still count as known, which fixes the budget at the backpack's 100.
    shop->OnGoldPacket(world.Get(), std::vector<std::uint8_t>{0, 0, 0x02, 0, 0, 0, 0, 0, 0});
    window->AddItem(0x40000001, Apple, 0, 10, 30, u"apple", false);
    window->AddItem(0x40000002, Apple, 0, 10, 50, u"melon", false);
    window->Update();
    window->AddToCart(window->get_Lines()[0], 1);
    // An entry's own cost isn't held against it: one apple at 30 is in the cart, yet 100 / 30
    // still gives 3. Counting it would leave 70 and give 2.
    EXPECT_EQ(window->MaxFor(*window->FindEntry(0x40000001)), 3);
    window->AddToCart(window->get_Lines()[1], 1);
    // The melon takes 50, so 50 / 30 leaves room for 1 apple.
    EXPECT_EQ(window->MaxFor(*window->FindEntry(0x40000001)), 1);
    window->FindEntry(0x40000001)->Row->MaxClicked(*window->FindEntry(0x40000001)->Row);
    EXPECT_EQ(window->FindEntry(0x40000001)->Quantity, 1);
    // 100 less 30 for the apple and 50 for the melon.
    EXPECT_EQ(window->get_SecondLabel().get_Text(), Text(u"Left", u"Sobra") + u": 20 gp");

    // Beyond the stock a typed amount is clamped and the field rewritten.
    auto& row = *window->FindEntry(0x40000002)->Row;
    // Typing is held to the stock only, not to the gold. 70 becomes 10, and the total of 30 + 500
    // exceeds the 100 available, which is shown by the label's hue instead of being refused.
    row.Quantity->Box().set_Text(u"70");
    EXPECT_EQ(window->FindEntry(0x40000002)->Quantity, 10);
    EXPECT_EQ(row.Quantity->get_Text(), u"10");
    EXPECT_EQ(window->get_SecondLabel().get_Hue(), 33) << "more than the gold shows as a warning";
    // The row shows the stock less what is in the cart, 10 - 10, and its plus button goes dead
    // with it.
    EXPECT_EQ(window->get_Rows().at(0x40000002)->StockLabel->get_Text(), u"0");
    EXPECT_FALSE(window->get_Rows().at(0x40000002)->Plus->IsEnabled);
    window->AddToCart(window->get_Lines()[1], 1);
    EXPECT_EQ(window->FindEntry(0x40000002)->Quantity, 10) << "an out-of-stock line adds nothing";
}

TEST_F(ShopWindowTest, ATypedZeroWaitsForTheFieldToLoseFocusAndMinusAtOneRemovesAtOnce) {
    const auto window = Open(true);
    window->AddItem(0x40000001, Apple, 0, 10, 3, u"apple", false);
    window->AddItem(0x40000002, Apple, 0, 10, 3, u"pear", false);
    window->Update();
    window->AddToCart(window->get_Lines()[0], 2);
    window->AddToCart(window->get_Lines()[1], 1);
    auto* entry = window->FindEntry(0x40000001);
    // An entry at 0 stays while its field is being edited, as a zero may be only part of what is
    // typed. Removing it at once would take the field away from under the user.
    entry->Row->Quantity->Box().set_Text(u"0");
    ASSERT_NE(window->FindEntry(0x40000001), nullptr);
    EXPECT_EQ(window->FindEntry(0x40000001)->Quantity, 0);
    // Losing focus ends the edit, and an entry still at 0 is then removed.
    entry->Row->LeftField(*entry->Row);
    EXPECT_EQ(window->FindEntry(0x40000001), nullptr);

    auto& pear = *window->FindEntry(0x40000002)->Row;
    // A step down from 1 is a finished action, so there is nothing to wait for. With the cart
    // empty, accept is disabled.
    pear.MinusClicked(pear);
    EXPECT_TRUE(window->get_Cart().empty());
    EXPECT_FALSE(window->get_AcceptButton().IsEnabled);
}

TEST_F(ShopWindowTest, AcceptSendsThePiecesInCartOrderAndCloses) {
    const auto window = Open(true);
    window->AddItem(0x40000001, Apple, 0, 10, 3, u"apple", false);
    window->AddItem(0x40000002, Apple, 0, 10, 3, u"pear", false);
    window->Update();
    // The pear is added first though it is listed second, so a packet built in list order would
    // fail the checks below.
    window->AddToCart(window->get_Lines()[1], 4);
    window->AddToCart(window->get_Lines()[0], 1);
    window->OnButtonClick(VesmarShopGump::AcceptButton);
    const auto sent = world.Sent().Take();
    ASSERT_EQ(sent.size(), 1u);
    const auto& p = sent[0];
    ASSERT_EQ(p[0], 0x3B);
    EXPECT_EQ(U32(p, 3), Vendor);
    // The buy packet has 8 bytes ahead of its pieces: the id, a two-byte length, the vendor and
    // one flag byte. Each piece takes 7, one byte and then the serial and a 16-bit amount, so the
    // serials sit at 9 and 16.
    ASSERT_EQ(p.size(), 8u + 2 * 7);
    EXPECT_EQ(U32(p, 9), 0x40000002u);
    EXPECT_EQ(U16(p, 13), 4);
    EXPECT_EQ(U32(p, 16), 0x40000001u);
    EXPECT_TRUE(window->get_IsDisposed());

    // Nothing in the cart sends nothing.
    const auto empty = Open(true);
    // The return key goes the same way as the accept button. With an empty cart it sends nothing
    // and leaves the window open.
    empty->OnKeyboardReturn(0, u"");
    EXPECT_TRUE(world.Sent().Take().empty());
    EXPECT_FALSE(empty->get_IsDisposed());
}

TEST_F(ShopWindowTest, SellLinesRegroupAsPropertyTextsArriveAndTheCartFollows) {
    const auto window = Open(false);
    // No property texts are known yet, so the three equal swords stay three lines.
    for (std::uint32_t serial : {0x40000011u, 0x40000012u, 0x40000013u})
        window->AddItem(serial, Sword, 0, 1, 20, u"sword", false);
    window->Update();
    ASSERT_EQ(window->get_Lines().size(), 3u);
    window->AddToCart(window->get_Lines()[0], 1);

    // These two texts differ only in durability, so the first two swords merge into a line of 2
    // and the third, still without a text, stays alone.
    Properties(0x40000011, u"Sharp\nDurability 10 / 20");
    Properties(0x40000012, u"Sharp\nDurability 3 / 20");
    Frames(*window, 6);
    ASSERT_EQ(window->get_Lines().size(), 2u);
    EXPECT_EQ(window->get_Lines()[0].Amount, 2);
    // The entry is looked up again by the serial of the group's first sword, because regrouping
    // may have rebuilt the cart.
    window->SetQuantity(window->FindEntry(0x40000011), 2, false, false);

    Properties(0x40000013, u"Sharp\nDurability 20 / 20");
    Frames(*window, 6);
    ASSERT_EQ(window->get_Lines().size(), 1u);
    EXPECT_EQ(window->get_Lines()[0].Amount, 3);
    ASSERT_EQ(window->get_Cart().size(), 1u);
    EXPECT_EQ(window->get_Cart()[0].Quantity, 2) << "the quantity follows into the merged line";

    window->OnButtonClick(VesmarShopGump::AcceptButton);
    const auto sent = world.Sent().Take();
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0][0], 0x9F);
    // The sell packet has 9 bytes ahead of its pieces: the id, the length, the vendor and a 16-bit
    // count. Each piece is a serial and an amount, 6 bytes. Selling 2 of the 3 merged swords names
    // the first two serials with an amount of 1 each.
    ASSERT_EQ(sent[0].size(), 9u + 2 * 6);
    EXPECT_EQ(U32(sent[0], 9), 0x40000011u);
    EXPECT_EQ(U16(sent[0], 13), 1);
    EXPECT_EQ(U32(sent[0], 15), 0x40000012u);
}

TEST_F(ShopWindowTest, PropertyRequestsStopAfterFourAndThePreviewGivesUp) {
    const auto window = Open(false);
    window->AddItem(0x40000011, Sword, 0, 1, 20, u"sword", false);
    window->Update();
    EXPECT_TRUE(window->get_LoadingText().IsVisible);
    // Leaves the requests of the first update out of the count.
    world.Services().calls.clear();
    // 200 frames are 20 seconds without an answer, long enough for both series of requests to run
    // out.
    Frames(*window, 200);
    // The group check asks up to four times; the preview up to three more after its first.
    EXPECT_LE(PropertyRequests(), 4 + 3);
    EXPECT_TRUE(window->get_PreviewGaveUp());
    EXPECT_FALSE(window->get_LoadingText().IsVisible);
    world.Services().calls.clear();
    // Another 10 seconds bring no request, so the window has stopped for good and isn't merely
    // pausing.
    Frames(*window, 100);
    EXPECT_EQ(PropertyRequests(), 0);
}

TEST_F(ShopWindowTest, TheAgentWaitsForAStableListHonoursTheGateAndBuys) {
    agents->list.Enabled = true;
    Gold(0x40000A01, 100, *backpack);
    Item& apples = world->GetOrCreateItem(0x40000A03);
    apples.Graphic = Apple;
    apples.Amount = 3;
    ASSERT_TRUE(world->PutIntoContainer(apples, *backpack));
    const auto window = Open(true);
    window->AddItem(0x40000001, Apple, 0, 10, 5, u"apple", false);
    window->Update();
    // A list that grows keeps the agent waiting; without the shard's figures 1500 ms.
    Frames(*window, 5, 100);
    window->AddItem(0x40000002, Apple, 0, 10, 7, u"pear", false);
    // The serial lies below 0x40000000, which makes this line a creature.
    window->AddItem(0x00000500, 0x00C9, 0, 1, 300, u"a horse", false);
    // Growth at 500 ms restarts the wait. These 14 frames reach 1400 ms of quiet, just short of
    // the 1500 needed, so the gate hasn't been asked yet.
    Frames(*window, 14, 100);
    EXPECT_EQ(agents->gateAsked, 0);
    agents->gateWaits = true;
    // Three more frames pass the limit. The gate is asked but says to wait, and the agent must try
    // again on later updates instead of finishing.
    Frames(*window, 3, 100);
    EXPECT_GT(agents->gateAsked, 0);
    EXPECT_FALSE(window->get_AgentDone());
    agents->gateWaits = false;
    window->Update();
    EXPECT_TRUE(window->get_AgentDone());
    ASSERT_EQ(agents->seenOffers.size(), 2u) << "creatures are not offered to the agent";
    // One count for the one entry on the list: the 3 apples in the backpack.
    EXPECT_EQ(agents->seenOwned, (std::vector<std::int64_t>{3}));
    const auto sent = world.Sent().Take();
    // The 100 gold covers two apples at 5, so one buy packet goes out, the report is printed and
    // the window closes.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][0], 0x3B);
    EXPECT_EQ(printed, (std::vector<std::u16string>{u"report"}));
    EXPECT_TRUE(window->get_IsDisposed());
}

TEST_F(ShopWindowTest, TheAgentGivesUpAfterTenSecondsOrWithoutGoldOrWhenUnavailable) {
    agents->list.Enabled = true;
    agents->gateWaits = true;
    const auto waiting = Open(true);
    waiting->AddItem(0x40000001, Apple, 0, 10, 5, u"apple", false);
    // 101 frames are 10.1 seconds with the gate closed throughout. The agent ends without buying,
    // so a late opening of the gate can't spend gold.
    Frames(*waiting, 101, 100);
    EXPECT_TRUE(waiting->get_AgentDone());
    EXPECT_TRUE(world.Sent().Take().empty());
    waiting->Dispose();

    // No gold: the plan is empty but an unlimited one would buy, and the window stays.
    agents->gateWaits = false;
    const auto poor = Open(true);
    poor->AddItem(0x40000001, Apple, 0, 10, 5, u"apple", false);
    // Two seconds are enough for the list to settle. The double needs 10 gold for two apples and
    // there is none, so its plan is empty; planning again with plenty of gold does find something
    // to buy, which tells a lack of gold from a list with nothing missing.
    Frames(*poor, 20, 100);
    EXPECT_TRUE(poor->get_AgentDone());
    // This is the only message so far, so giving up at the gate above was silent.
    EXPECT_EQ(printed, (std::vector<std::u16string>{
                           Text(u"Assistant: not enough gold to buy what is missing from the list.",
                                u"Assistente: sem ouro para comprar o que falta da lista.")}));
    EXPECT_FALSE(poor->get_IsDisposed());
    poor->Dispose();

    // The default interface reports the agents unavailable: nothing happens.
    shop->Agents = std::make_shared<NullVesmarShopAgents>();
    // With the default agents the window settles at once into manual use and sends nothing.
    const auto plain = Open(false);
    plain->AddItem(0x40000011, Sword, 0, 1, 20, u"sword", false);
    Frames(*plain, 30, 100);
    EXPECT_TRUE(plain->get_AgentDone());
    EXPECT_TRUE(world.Sent().Take().empty());
}

TEST_F(ShopWindowTest, TheInactiveTabAsksForTheVendorsMenu) {
    const auto window = Open(true);
    window->X = 44;
    window->Y = 55;
    MouseEventArgs up{0, 0, MouseButtonType::Left};
    // Raises the tab's event directly, so no hit test or layout is involved.
    window->get_InactiveTab().MouseUp.Raise(&window->get_InactiveTab(), up);
    const auto sent = world.Sent().Take();
    ASSERT_EQ(sent.size(), 1u);
    // Subcommand 0x13 asks for the vendor's context menu. The request stays pending until that
    // menu arrives, and only then can the other side of the shop be chosen.
    EXPECT_EQ(sent[0][4], 0x13);
    EXPECT_TRUE(shop->Switch.get_Pending());
    EXPECT_EQ(shop->Switch.get_Serial(), Vendor);
}

// Every control of the window, in child order, keeps the place it had when the layout was written
// out by hand: the buy side with lines, a selection and a cart entry, the sell side empty.
TEST_F(ShopWindowTest, EveryControlKeepsItsPlace) {
    // Flattens the children into one string, so moving, adding, hiding or reordering a single
    // control shows up as a difference. New controls must be added to both expected strings at
    // their place in the child order.
    const auto places = [](const VesmarShopGump& window) {
        std::string out;
        for (const auto& child : window.get_Children())
            out += std::to_string(child->X) + "," + std::to_string(child->Y) + "," +
                   std::to_string(child->Width) + "," + std::to_string(child->Height) +
                   (child->IsVisible ? "" : "h") + " ";
        return out;
    };
    const auto buy = Open(true);
    buy->AddItem(0x40000001, Apple, 0, 10, 5, u"apple", false);
    buy->AddItem(0x40000002, Sword, 0, 3, 90, u"sword", false);
    buy->Update();
    // A cart entry makes its hint hide, which is why the buy side marks the control at 320,346
    // with "h".
    buy->AddToCart(buy->get_Lines()[0], 2);
    buy->Update();
    // Without lines there is no selection, so several details of the preview stay hidden at 0,0
    // and the empty text is visible instead.
    const auto sell = Open(false);
    sell->Update();
    // x,y,width,height of each child; "h" marks a hidden one. The test font has no glyphs: a
    // text is 0 by 0 and a line of text 1 high.
    EXPECT_EQ(places(*buy),
              "0,0,640,452 320,28,0,0 602,18,20,20 28,48,0,0 52,48,0,0 18,49,20,2 622,48,0,0 622,50,0,0 "
              "18,58,604,1 18,66,286,24 341,67,27,22 310,67,27,22 55,97,0,0 302,97,0,0 318,97,0,0 "
              "18,101,350,168 18,101,350,168 28,109,0,0h 193,185,0,0h 380,66,242,203 390,76,88,88 488,76,0,0 "
              "488,80,0,0 488,82,0,0 501,167,0,0h 390,172,0,0 18,277,604,1 18,286,0,0 18,290,604,112 "
              "18,290,604,112 320,346,0,0h 566,410,24,24 598,410,24,24 18,422,0,0 42,422,0,0 ");
    EXPECT_EQ(places(*sell),
              "0,0,640,452 320,28,0,0 602,18,20,20 28,48,0,0 52,48,0,0 42,49,20,2 622,48,0,0 622,50,0,0h "
              "18,58,604,1 18,66,286,24 341,67,27,22h 310,67,27,22h 55,97,0,0 302,97,0,0 318,97,0,0 "
              "18,101,350,168 18,101,350,168 28,109,0,0h 193,185,0,0 380,66,242,203 390,76,88,88h 0,0,0,0h "
              "0,0,0,0h 0,0,0,0h 501,167,0,0h 0,0,0,0h 18,277,604,1 18,286,0,0 18,290,604,112 18,290,604,112 "
              "320,346,0,0h 566,410,24,24 598,410,24,24 18,422,0,0 42,422,0,0 ");
}

TEST(ShopWindowLayout, TheWindowsTableIsRegisteredAndSound) {
    const auto& all = WindowLayouts::All();
    const auto found = std::find_if(
        all.begin(), all.end(), [](const WindowLayout* layout) { return layout->Name == "VesmarShopGump"; });
    // Must stop the test here, as the next line dereferences the iterator.
    ASSERT_NE(found, all.end());
    // Comparing with an empty list, not just testing for emptiness, prints the problems themselves
    // when it fails.
    EXPECT_EQ((*found)->Problems(), std::vector<std::string>{});
}

} // namespace
