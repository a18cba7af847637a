// The trade window: its layouts by client version, the "N0" amounts, the offer clamped to the player's
// balance, clearing an entry, grouped input (and text that does not parse), the accept box against the
// server's accept marks, the clamp of a dropped item and the close that disposal sends.
#include "gumps/TradingGump.h"

#include <gtest/gtest.h>

#include "game/GameActions.h"
#include "game/ItemHold.h"
#include "gumps/controls/ControlsFixture.h"
#include "gumps/controls/ItemGump.h"
#include "ui/controls/Checkbox.h"
#include "ui/controls/ColorBox.h"
#include "ui/controls/DataBox.h"
#include "ui/controls/GumpPic.h"
#include "ui/controls/Label.h"
#include "ui/controls/StbTextBox.h"

namespace {

using ControlsTest::ControlsFixture;
using Game::UI::Gumps::TradingGump;

constexpr std::uint32_t Trade = 0x00000300;
// This serial, not that of the trade partner, is what the window's 0x6F packets carry: the packet
// checks below look for it at byte 4.
constexpr std::uint32_t OwnBox = 0x40000501;
constexpr std::uint32_t OtherBox = 0x40000502;
constexpr std::uint32_t Gem = 0x40000510;
constexpr std::uint16_t GemGraphic = 0x0F10;

// Reads four bytes with the highest first, the order used in the packets: 40 00 05 01 gives
// 0x40000501. The caller makes sure that four bytes are there.
std::uint32_t U32(const std::vector<std::uint8_t>& p, std::size_t at) {
    return std::uint32_t(p[at] << 24 | p[at + 1] << 16 | p[at + 2] << 8 | p[at + 3]);
}

// The fixture supplies art of known sizes and the two trade boxes, so positions and clamps can be
// worked out by hand. Tests open a window, act on its controls and then read the packets that were
// sent.
class TradingGumpTest : public ControlsFixture {
protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        world.EnterWorld();
        world->Player->Name = u"Ardan";
        for (std::uint16_t art : {2186, 2150})
            Gump(art, 300, 270);
        for (std::uint16_t art : {2151, 2152, 2153, 2154})
            Gump(art, 16, 16);
        // The gem's art is 30 wide and 20 high; the expected 110 - 30 in the tests below is the
        // area's width less this width.
        Static(GemGraphic, 30, 20);
        for (const std::uint32_t serial : {OwnBox, OtherBox}) {
            Item& box = world->GetOrCreateItem(serial);
            box.Graphic = 0x1E5E;
        }
        world.Sent().Take();
    }

    // The version has to be set before Create, which picks the layout from it. The default is
    // 7.0.50, late enough for the layout with gold and platinum fields.
    std::shared_ptr<TradingGump> Open(std::uint32_t version = 0x07003200) {
        world.Services().version = version;
        auto window = TradingGump::Create(world.Get(), Trade, u"Bera", OwnBox, OtherBox);
        ui->Add(window);
        ui->Update();
        return window;
    }
    // The gold and platinum offers of each 0x6F update sent since the last call.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> Offers() {
        std::vector<std::pair<std::uint32_t, std::uint32_t>> offers;
        for (const auto& p : world.Sent().Take()) {
            EXPECT_EQ(p[0], 0x6F);
            EXPECT_EQ(p[3], 3);
            EXPECT_EQ(U32(p, 4), OwnBox);
            offers.emplace_back(U32(p, 8), U32(p, 12));
        }
        return offers;
    }
    using Offer = std::pair<std::uint32_t, std::uint32_t>;
};

TEST_F(TradingGumpTest, TheLayoutFollowsTheClientVersion) {
    struct Case {
        std::uint32_t version;
        bool goldFields;
        Platform::Point ownArea;
        Platform::Point ownBox;
        std::size_t colorBoxes;
    };
    // The first two versions differ by one in the last byte and so pin the exact limit for the
    // gold fields. The third is old enough to get two colour boxes as well.
    for (const Case c :
         {Case{0x07002D41, true, {30, 110}, {37, 29}, 0}, Case{0x07002D40, false, {45, 70}, {52, 29}, 0},
          Case{0x05000060, false, {45, 70}, {52, 29}, 2}}) {
        const auto window = Open(c.version);
        EXPECT_EQ(window->get_HasGoldFields(), c.goldFields) << std::hex << c.version;
        // A layout without gold fields has no entry at all, so get_OfferEntry gives null there and
        // callers have to check for it.
        EXPECT_EQ(bool(window->get_OfferEntry(TradingGump::GoldEntry)), c.goldFields);
        EXPECT_EQ(window->FindControls<Game::UI::Controls::GumpPic>().front()->Graphic,
                  c.goldFields ? 2186 : 2150);
        EXPECT_EQ((Platform::Point{window->get_OwnArea()->X, window->get_OwnArea()->Y}), c.ownArea);
        EXPECT_EQ(window->get_OtherArea()->X, 192);
        EXPECT_EQ((Platform::Point{window->get_OwnCheckbox()->X, window->get_OwnCheckbox()->Y}), c.ownBox);
        EXPECT_EQ(window->FindControls<Game::UI::Controls::ColorBox>().size(), c.colorBoxes);
        const auto names = window->FindControls<Game::UI::Controls::Label>();
        ASSERT_GE(names.size(), 2u);
        EXPECT_EQ(names[0]->get_Text(), u"Ardan");
        // The left edge of the other name depends on its width, so the test adds the two and
        // checks the fixed right edge.
        EXPECT_EQ(names[1]->X + names[1]->Width, c.goldFields ? 250 : 260) << "right-aligned";
        // The setters store the values whatever the layout.
        window->set_Gold(5);
        EXPECT_EQ(window->get_Gold(), 5u);
        window->Dispose();
    }
}

TEST_F(TradingGumpTest, AmountsShowWithDigitGroups) {
    const auto window = Open();
    window->set_Gold(1234567);
    window->set_HisPlatinum(3);
    // Label 0 shows the own gold and label 3 the other side's platinum. Label 1 was not set and
    // shows "0" rather than an empty text.
    EXPECT_EQ(window->get_AmountLabel(0)->get_Text(), u"1,234,567");
    EXPECT_EQ(window->get_AmountLabel(3)->get_Text(), u"3");
    EXPECT_EQ(window->get_AmountLabel(1)->get_Text(), u"0");
}

TEST_F(TradingGumpTest, AnOfferAboveTheBalanceIsLoweredShownGroupedAndSent) {
    const auto window = Open();
    window->set_Platinum(1);
    window->set_Gold(500);
    const auto gold = window->get_OfferEntry(TradingGump::GoldEntry);
    const auto platinum = window->get_OfferEntry(TradingGump::PlatinumEntry);
    // One platinum counts as 1,000,000,000 gold, so the balance is 1,000,000,500 and an offer of
    // 2,000,000,000 is lowered to that. Writing the lowered text back into the entry must not send
    // a second update.
    gold->set_Text(u"2,000,000,000");
    EXPECT_EQ(gold->get_Text(), u"1,000,000,500");
    EXPECT_EQ(Offers(), (std::vector<Offer>{{1000000500u, 0u}}));
    // Nothing is left for platinum: 2 becomes 0.
    platinum->set_Text(u"2");
    EXPECT_EQ(platinum->get_Text(), u"0");
    // The lowered platinum offer equals the earlier one, yet an update still goes out, with the
    // same two amounts as before.
    EXPECT_EQ(Offers(), (std::vector<Offer>{{1000000500u, 0u}}));
    EXPECT_EQ(window->get_OfferedPlatinum(), 0u);
}

TEST_F(TradingGumpTest, GroupedInputIsReadAndTextThatDoesNotParseChangesNothing) {
    const auto window = Open();
    // The balance is well above 1,234, so the amount passes unchanged and the test sees the
    // parsing alone.
    window->set_Gold(100000);
    const auto gold = window->get_OfferEntry(TradingGump::GoldEntry);
    gold->set_Text(u"1,234");
    EXPECT_EQ(gold->get_Text(), u"1,234");
    EXPECT_EQ(Offers(), (std::vector<Offer>{{1234u, 0u}}));
    // A letter, a sign and a number too large for 32 bits. The last one counts as text that does
    // not parse: it is not lowered to the balance, and the offer stays at 1234.
    for (const std::u16string bad : {u"12a", u"-5", u"99999999999"}) {
        gold->set_Text(bad);
        EXPECT_EQ(window->get_OfferedGold(), 1234u) << std::string(bad.begin(), bad.end());
    }
    EXPECT_TRUE(Offers().empty());
}

TEST_F(TradingGumpTest, ClearingAnEntryShowsZeroAndSendsTheZeroOnce) {
    const auto window = Open();
    window->set_Gold(100);
    const auto gold = window->get_OfferEntry(TradingGump::GoldEntry);
    gold->set_Text(u"40");
    // Drops the update for 40, so that the next call sees just the one caused by clearing the
    // entry.
    Offers();
    gold->set_Text(u"");
    EXPECT_EQ(gold->get_Text(), u"0");
    EXPECT_EQ(Offers(), (std::vector<Offer>{{0u, 0u}}));
    // The offer is already 0, so clearing again changes nothing and no update is sent.
    gold->set_Text(u"");
    EXPECT_TRUE(Offers().empty());
}

TEST_F(TradingGumpTest, TheAcceptBoxSendsItsStateButServerMarksSendNothing) {
    const auto window = Open();
    const auto box = window->get_OwnCheckbox();
    box->set_IsChecked(true);
    EXPECT_TRUE(window->ImAccepting);
    // Checking the box makes the window build new check boxes, so a pointer fetched earlier refers
    // to the old one. Holding that old box here also keeps its address from being reused, which
    // makes the comparison reliable.
    EXPECT_NE(window->get_OwnCheckbox(), box) << "rebuilt";
    EXPECT_EQ(window->get_OwnCheckbox()->Inactive, 2153);
    auto sent = world.Sent().Take();
    ASSERT_EQ(sent.size(), 1u);
    // Packet 0x6F with length 12 and action 2, then the own box's serial, then 1 for accepted.
    EXPECT_EQ(sent[0], (std::vector<std::uint8_t>{0x6F, 0, 12, 2, 0x40, 0, 0x05, 0x01, 0, 0, 0, 1}));

    window->HeIsAccepting = true;
    // The server's marks are set as fields and drawn by this call. Rebuilding the boxes must not
    // run the handler of a click, or each mark from the server would be answered with a packet.
    window->SetCheckboxes();
    EXPECT_EQ(window->get_OtherMark()->Graphic, 2153);
    EXPECT_TRUE(world.Sent().Take().empty());
}

TEST_F(TradingGumpTest, ADroppedItemNearTheEdgeIsPlacedSoItsArtStaysInTheArea) {
    const auto window = Open();
    ItemHold& hold = GameActions::Windows().get_ItemHold();
    // The held item is shared state outside the window. It is cleared before use and again before
    // the first ASSERT, so a failing test does not leave an item in the hand for the next one.
    hold.Clear();
    hold.IsHeld = true;
    hold.Serial = Gem;
    hold.DisplayedGraphic = GemGraphic;
    const auto area = window->get_OwnArea();
    // The drop is 2 pixels from the right edge and 3 from the top. The area is 110 wide and the
    // art 30, so x is held at 80, and y ends at 0.
    window->OnMouseUp(area->X + area->Width - 2, area->Y + 3, MouseButtonType::Left);
    hold.Clear();
    const auto sent = world.Sent().Take();
    ASSERT_FALSE(sent.empty());
    const auto& drop = sent.back();
    EXPECT_EQ(drop[0], 0x08);
    // The coordinates are two bytes each with the high byte first, x at byte 5 and y at byte 7,
    // counted from the corner of the area.
    EXPECT_EQ(drop[5] << 8 | drop[6], 110 - 30);
    EXPECT_EQ(drop[7] << 8 | drop[8], 0);
}

TEST_F(TradingGumpTest, TheBoxesShowTheirItemsKeptInsideTheArea) {
    Item& gem = world->GetOrCreateItem(Gem);
    gem.Graphic = GemGraphic;
    // An x of 200 lies outside the area, which is 110 wide, so the picture is moved to 80. The y
    // of 5 fits and stays.
    gem.X = 200;
    gem.Y = 5;
    ASSERT_TRUE(world->PutIntoContainer(gem, *world->Get(OwnBox)));
    const auto window = Open();
    const auto pictures = window->get_OwnArea()->FindControls<Game::UI::Controls::ItemGump>();
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ((Platform::Point{pictures[0]->X, pictures[0]->Y}), (Platform::Point{110 - 30, 5}));
}

TEST_F(TradingGumpTest, ClosingTheWindowCancelsTheTradeOnce) {
    const auto window = Open();
    window->Dispose();
    // The second call must do nothing; a repeated cancel would show up as a second packet below.
    window->Dispose();
    const auto sent = world.Sent().Take();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], (std::vector<std::uint8_t>{0x6F, 0, 8, 1, 0x40, 0, 0x05, 0x01}));
}

} // namespace
