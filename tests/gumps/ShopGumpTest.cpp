// The standard vendor window: the factory's choice, both layouts with their total and gold, line
// placement, lines without a real serial, selection hues, moving amounts by double click, Shift and
// the arrows, clear, the 64-bit total, Accept sending the cart in cart order, resizing with its stored
// height, scroll steps, closing without lines and the held arrows' repeat on the world's clock.
#include "gumps/ShopGump.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>

#include "gumps/controls/ControlsFixture.h"
#include "ui/controls/Button.h"
#include "ui/controls/DataBox.h"
#include "ui/controls/HitBox.h"
#include "ui/controls/Label.h"
#include "ui/controls/ScrollArea.h"
#include "ui/controls/ScrollBarBase.h"

namespace {

using ControlsTest::ControlsFixture;
using Game::UI::Gumps::ShopGump;
using Game::UI::Gumps::ShopGumpBase;
using ShopItem = ShopGump::ShopItem;
using TransactionItem = ShopGump::TransactionItem;

// The vendor's serial lies in the mobile range and the three goods lie in the item range, which
// starts at 0x40000000. One test below sells a serial from the mobile range on purpose.
constexpr std::uint32_t Vendor = 0x00000200;
constexpr std::uint32_t Apple = 0x40000101;
constexpr std::uint32_t Bread = 0x40000102;
constexpr std::uint32_t Fish = 0x40000103;
constexpr std::uint16_t AppleGraphic = 0x09D0;
// Left art 260 x 440 (middle minimum 260), right art 220 x 360 (middle minimum 203).
constexpr int Lw = 260, Lh = 440, Rw = 220, Rh = 360;

// Copies the label's UTF-16 text to a narrow string one unit at a time, which is enough for
// digits. std::stoi throws on empty or non-numeric text, so such a label fails the test. The
// result must fit an int, so the 64-bit total is compared as text instead.
int Amount(const std::shared_ptr<Game::UI::Controls::Label>& label) {
    const std::u16string text = label->get_Text();
    return std::stoi(std::string(text.begin(), text.end()));
}
// Reads four bytes, high byte first, as the packets store serials. The index is not checked, so
// callers assert the packet's size before they use it.
std::uint32_t U32(const std::vector<std::uint8_t>& p, std::size_t at) {
    return std::uint32_t(p[at] << 24 | p[at + 1] << 16 | p[at + 2] << 8 | p[at + 3]);
}

// Opens windows in an entered world, with art of known sizes, so positions can be worked out by
// hand. The tests call the window's handlers directly and move the clock themselves. The keyboard,
// mouse, profile and clock are shared state, so a test that presses a key has to let it go again.
class ShopGumpTest : public ControlsFixture {
protected:
    // The order matters: the base builds the world, EnterWorld gives it a player, and only then
    // can the player's gold be set. The gold has to be there before a buy window opens, because
    // its gold label shows it.
    void SetUp() override {
        ControlsFixture::SetUp();
        world.EnterWorld();
        world->Player->Gold = 1234;
        // The buy and sell art get equal sizes, so one set of sums in the layout test serves both
        // kinds of window.
        for (std::uint16_t art : {ShopGump::BuyLeftArt, ShopGump::SellLeftArt})
            Gump(art, Lw, Lh);
        for (std::uint16_t art : {ShopGump::BuyRightArt, ShopGump::SellRightArt})
            Gump(art, Rw, Rh);
        for (std::uint16_t art : {57, 58, 59, 55, 56, 2094, 2095, 2084, 2085, 2088})
            Gump(art, 10, 8);
        Static(AppleGraphic, 20, 20);
        // Drops what entering the world sent, so the tests that expect exactly one packet count
        // only their own.
        world.Sent().Take();
    }
    void TearDown() override {
        // Several tests move the clock forward. It goes back to 0 so that the next test's presses
        // start from there.
        world.Services().now = 0;
        ControlsFixture::TearDown();
    }

    // The window has no lines yet. An Update in this state closes it, so a test that needs it open
    // adds items before the first Update.
    std::shared_ptr<ShopGump> Open(bool buy = true) {
        auto shop = ShopGump::Create(world.Get(), Vendor, buy, 150, 5);
        ui->Add(shop);
        return shop;
    }
    // Fills the window with 10 apples at 3, 5 loaves at 7 and 2 fish at 11. The different amounts
    // and prices let a wrong line or a swapped value show up in the expected numbers.
    std::shared_ptr<ShopGump> Stocked(bool buy = true) {
        auto shop = Open(buy);
        shop->AddItem(Apple, AppleGraphic, 0, 10, 3, u"red apple", false);
        shop->AddItem(Bread, AppleGraphic, 0, 5, 7, u"bread", false);
        shop->AddItem(Fish, AppleGraphic, 0, 2, 11, u"fish", false);
        return shop;
    }
    // A serial without a line makes at() throw, so the test fails there and not on a null pointer.
    // The returned pointer shares ownership, which keeps a replaced line readable.
    static std::shared_ptr<ShopItem> Line(ShopGump& shop, std::uint32_t serial) {
        return shop.get_ShopItems().at(serial);
    }
    // Shift is set for this one call only. Left down, it would turn the next double click into one
    // that takes the whole amount.
    static void DoubleClick(ShopGump& shop, std::uint32_t serial, bool shift = false) {
        Input::Keyboard::Current().Shift = shift;
        shop.ShopItem_MouseDoubleClick(*Line(shop, serial));
        Input::Keyboard::Current().Shift = false;
    }
    // Searches the cart in its own order and returns null when the serial has no cart line. The
    // tests use that null to check that a line has left the cart.
    static std::shared_ptr<TransactionItem> CartLine(ShopGump& shop, std::uint32_t serial) {
        for (const auto& line : shop.get_CartLines())
            if (line->LocalSerial == serial)
                return line;
        return nullptr;
    }
};

TEST_F(ShopGumpTest, TheFactoryTakesTheProductWindowUnlessTheProfileAsksForTheClassicOne) {
    std::shared_ptr<ShopGumpBase> product;
    // The callback stores the window it makes, so the test can tell by identity whether the
    // factory returned this one or built its own.
    const ShopGumpBase::ProductShop make = [&](World& w, std::uint32_t serial, bool buy) {
        product = ShopGump::Create(w, serial, buy, 0, 0);
        return product;
    };
    struct Case {
        bool classic;
        bool withProduct;
        bool productChosen;
    };
    // The product window needs both the classic option off and a callback to make it. The third
    // row has the option off but no callback, and still gets the classic window.
    for (const Case c : {Case{false, true, true}, Case{true, true, false}, Case{false, false, false}}) {
        // Without the reset, a window from an earlier round would stay in product. When the
        // callback is not called, product is null and cannot equal the window returned.
        product.reset();
        ProfileManager::Current->VesmarClassicShop = c.classic;
        const auto window =
            ShopGumpBase::Create(world.Get(), Vendor, false, 100, 0, c.withProduct ? make : nullptr);
        EXPECT_EQ(window == product, c.productChosen) << c.classic << c.withProduct;
        EXPECT_FALSE(window->get_IsBuyGump());
        EXPECT_EQ(window->LocalSerial, Vendor);
        // The position is checked only for the classic window, because the callback above ignores
        // the 100, 0 given to the factory and passes 0, 0.
        if (!c.productChosen) {
            EXPECT_EQ((Platform::Point{window->X, window->Y}), (Platform::Point{100, 0}));
        }
    }
}

TEST_F(ShopGumpTest, BuyAndSellLayoutsPlaceTheFrameTotalAndGoldFromTheirArt) {
    // The height the left middle band opens with under the fixture's profile. It is below the 260
    // that dragging allows, so opening does not apply the drag limits.
    const int v = 60;
    for (const bool buy : {true, false}) {
        const auto shop = Open(buy);
        const int rightX = Lw - 32, rightY = Lh / 2 - 32;
        EXPECT_EQ(shop->get_LeftMiddle()->Graphic, buy ? ShopGump::BuyLeftArt : ShopGump::SellLeftArt);
        EXPECT_EQ(shop->get_RightMiddle()->Graphic, buy ? ShopGump::BuyRightArt : ShopGump::SellRightArt);
        EXPECT_EQ(shop->get_LeftMiddle()->Height, v);
        EXPECT_EQ(shop->get_LeftBottom()->Y, 64 + v);
        // The right band differs from its minimum by as much as the left band differs from its
        // own: 360 - 157 = 203, and 60 - 260 = -200, which leaves a height of 3.
        EXPECT_EQ(shop->get_RightMiddle()->Height, Rh - 157 + (v - (Lh - 180)));
        // With the numbers filled in: 220 + 32 + 3 = 255, and the total's Y is 255 + 93 - 81 =
        // 267.
        const int rightBottom = Lh / 2 + 32 + shop->get_RightMiddle()->Height;
        EXPECT_EQ(shop->get_RightBottom()->Y, rightBottom);
        const auto total = shop->get_TotalLabel();
        EXPECT_EQ(total->get_Text(), u"0");
        EXPECT_EQ(total->Y, rightBottom + 93 - 81);
        // rightX is 260 - 32 = 228, so the total stands at 296 in a buy window and at 228 + 220 -
        // 96 = 352 in a sell window.
        EXPECT_EQ(total->X, buy ? rightX + 68 : rightX + Rw - 96);
        // Only the buy layout has a gold label, at 296 + 120 = 416. The sell layout returns null
        // for it, so code shared by both has to test the pointer first.
        if (buy) {
            ASSERT_TRUE(shop->get_GoldLabel());
            EXPECT_EQ(shop->get_GoldLabel()->get_Text(), u"1234");
            EXPECT_EQ(shop->get_GoldLabel()->X, total->X + 120);
        } else {
            EXPECT_FALSE(shop->get_GoldLabel());
        }
        EXPECT_EQ((Platform::Point{shop->get_AcceptArea()->X, shop->get_AcceptArea()->Y}),
                  (Platform::Point{rightX + 32, rightBottom + 93 - 50}));
        EXPECT_EQ(shop->get_ClearArea()->X, rightX + 32 + 175);
        EXPECT_EQ((Platform::Point{shop->get_CartArea()->X, shop->get_CartArea()->Y}),
                  (Platform::Point{rightX + 16, rightY + 64}));
        EXPECT_EQ(shop->get_ListArea()->ScrollMaxHeight, v);
    }
}

TEST_F(ShopGumpTest, LinesStackTwoPixelsApartAndARepeatedSerialReplacesItsLine) {
    const auto shop = Open();
    shop->AddItem(Apple, AppleGraphic, 0, 10, 3, u"red apple", false);
    // Held past the replacement below, so the old line can still be asked whether it was disposed.
    const auto first = Line(*shop, Apple);
    EXPECT_EQ((Platform::Point{first->X, first->Y}), (Platform::Point{5, 2}));
    // The name given in small letters comes out with each word capitalised, followed by the price.
    // The amount goes to a label of its own.
    EXPECT_EQ(first->NameLabel->get_Text(), u"Red Apple at 3gp");
    EXPECT_EQ(first->AmountLabel->get_Text(), u"10");
    EXPECT_EQ(first->Width, ShopItem::LineWidth);
    shop->AddItem(Bread, AppleGraphic, 0, 5, 7, u"bread", false);
    EXPECT_EQ(Line(*shop, Bread)->Y, first->Y + first->Height + 2);

    // Puts one apple in the cart first, so the replacement has a cart line to remove. Without it,
    // the last check would pass for the wrong reason.
    DoubleClick(*shop, Apple);
    shop->AddItem(Apple, AppleGraphic, 0, 4, 9, u"green apple", false);
    EXPECT_EQ(shop->get_ShopItems().size(), 2u);
    EXPECT_EQ(Line(*shop, Apple)->NameLabel->get_Text(), u"Green Apple at 9gp");
    EXPECT_TRUE(first->get_IsDisposed());
    EXPECT_FALSE(CartLine(*shop, Apple)) << "the old line's cart line goes with it";
}

TEST_F(ShopGumpTest, ALineWithoutARealSerialHasOnlyItsSeparatorAndIgnoresClicksAndNames) {
    const auto shop = Open();
    // Zero and 0x80000000 lie just outside the two ends of the range of real serials. The window
    // still keeps a line under each, so the lookup by serial finds it.
    for (const std::uint32_t serial : {0u, 0x80000000u}) {
        shop->AddItem(serial, AppleGraphic, 0, 5, 1, u"nothing", false);
        const auto line = Line(*shop, serial);
        EXPECT_FALSE(line->NameLabel);
        // The single child is the separator. With no name label on such a line, code that reads
        // NameLabel has to allow for null.
        EXPECT_EQ(line->get_Children().size(), 1u);
        shop->ShopItem_MouseDoubleClick(*line);
        EXPECT_TRUE(shop->get_CartLines().empty());
    }
}

TEST_F(ShopGumpTest, ATallItemMakesItsLineTallerAndMovesTheAmountDown) {
    // Set before the item is added, because both heights are checked on the line as it was first
    // built.
    TileDataLoader::StaticData[AppleGraphic].Height = 90;
    const auto shop = Open();
    shop->AddItem(Apple, AppleGraphic, 0, 10, 3, u"apple", false);
    const auto line = Line(*shop, Apple);
    // The division drops the remainder: 90 / 4 is 22, so the amount stands at 15 + 22 = 37.
    EXPECT_EQ(line->AmountLabel->Y, 15 + 90 / 4);
    EXPECT_GE(line->Height, 90);
}

// Compares the rectangle drawn for an item with the 50 pixel wide box it belongs in. Art of 20 x
// 20 keeps its size, while art of 60 x 200 is squeezed into the box.
TEST_F(ShopGumpTest, NarrowArtIsCentredInItsBoxTallArtFillsTheLineAndASoldMobileDrawsAsArt) {
    constexpr std::uint16_t Tall = 0x0B00;
    Static(Tall, 60, 200);
    struct Case {
        bool buy;
        std::uint32_t serial;
        std::uint16_t graphic;
        bool narrow;
    };
    // The third row sells a serial from the mobile range. It must be drawn from the same static
    // art as an item, so the expected rectangle is that of the first row.
    for (const Case c : {Case{true, Apple, AppleGraphic, true}, Case{true, Bread, Tall, false},
                         Case{false, 0x00000050, AppleGraphic, true}}) {
        const auto shop = Open(c.buy);
        shop->AddItem(c.serial, c.graphic, 0, 1, 1, u"thing", false);
        const auto line = Line(*shop, c.serial);
        // Static art is indexed from 0x4000 upwards. The fixture's atlas gives each picture its
        // own column, so the column identifies the picture among all the line's draws.
        const int column = art_.art.at(c.graphic + 0x4000u).Source.x / Column;
        // Stays empty when the line never draws the item's art, and the ASSERT below then names
        // the graphic rather than reading a missing value.
        std::optional<ControlTest::Drawn> picture;
        for (const ControlTest::Drawn& d : DrawControl(*line, 0, 0))
            if (d.column == column)
                picture = d;
        ASSERT_TRUE(picture) << c.graphic;
        if (c.narrow) {
            // Half the box is 25 and half the art is 10. With the box starting at -5, the left
            // edge is 25 - 10 - 5 = 10. Vertically the art is centred on the line's height and
            // moved down by 10.
            EXPECT_EQ((std::array<float, 4>{picture->x, picture->y, picture->w, picture->h}),
                      (std::array<float, 4>{25 - 10 - 5, float(line->Height / 2 - 10 + 10), 20, 20}));
        } else {
            EXPECT_EQ((std::array<float, 4>{picture->x, picture->y, picture->w, picture->h}),
                      (std::array<float, 4>{-5, 10, 50, float(line->Height)}));
        }
    }
}

TEST_F(ShopGumpTest, ClickingALineSelectsItAndReturnsThePreviousOneToTheNormalHue) {
    const auto shop = Stocked();
    // The first click gives apple the selected hue, so the second one has something to take back.
    // With a single click, the check on the normal hue would prove nothing.
    shop->ShopItem_MouseClick(*Line(*shop, Apple));
    shop->ShopItem_MouseClick(*Line(*shop, Bread));
    EXPECT_EQ(Line(*shop, Bread)->NameLabel->get_Hue(), ShopItem::SelectedHue);
    EXPECT_EQ(Line(*shop, Bread)->AmountLabel->get_Hue(), ShopItem::SelectedHue);
    EXPECT_EQ(Line(*shop, Apple)->NameLabel->get_Hue(), ShopItem::NormalHue);
    EXPECT_EQ(Line(*shop, Apple)->AmountLabel->get_Hue(), ShopItem::NormalHue);
}

// At each step the cart's amount and the vendor's amount add up to what the vendor started with: 2
// + 8, 3 + 7 and at last 0 + 10 for the apples.
TEST_F(ShopGumpTest, DoubleClicksAndArrowsMoveAmountsWithinWhatTheVendorHas) {
    const auto shop = Stocked();
    DoubleClick(*shop, Apple);
    DoubleClick(*shop, Apple);
    // The same cart line is updated in place by the later steps, so this pointer goes on showing
    // the current amount until the line is emptied.
    const auto cart = CartLine(*shop, Apple);
    ASSERT_TRUE(cart);
    EXPECT_EQ(cart->NameLabel->get_Text(), u"Red Apple at 3gp");
    EXPECT_EQ(Amount(cart->AmountLabel), 2);
    EXPECT_EQ(Amount(Line(*shop, Apple)->AmountLabel), 8);

    // Shift takes the rest; with nothing left a double click does nothing.
    DoubleClick(*shop, Bread, true);
    EXPECT_EQ(Amount(CartLine(*shop, Bread)->AmountLabel), 5);
    DoubleClick(*shop, Bread);
    EXPECT_EQ(Amount(CartLine(*shop, Bread)->AmountLabel), 5);
    EXPECT_EQ(Amount(Line(*shop, Bread)->AmountLabel), 0);

    // The increase arrow stops at the vendor's amount, and Shift does not speed it up.
    CartLine(*shop, Bread)->OnButtonClick(0);
    EXPECT_EQ(Amount(CartLine(*shop, Bread)->AmountLabel), 5);
    Input::Keyboard::Current().Shift = true;
    // Shift is down, yet the increase moves one piece only: the cart goes from 2 to 3 and the
    // vendor from 8 to 7.
    cart->OnButtonClick(0);
    Input::Keyboard::Current().Shift = false;
    EXPECT_EQ(Amount(cart->AmountLabel), 3);
    EXPECT_EQ(Amount(Line(*shop, Apple)->AmountLabel), 7);

    // Button 1 is the decrease arrow. It gives one apple back, which leaves 2 in the cart for the
    // Shift step to return at once.
    cart->OnButtonClick(1);
    EXPECT_EQ(Amount(cart->AmountLabel), 2);
    // Shift and decrease empty the line, which leaves the cart.
    Input::Keyboard::Current().Shift = true;
    cart->OnButtonClick(1);
    Input::Keyboard::Current().Shift = false;
    EXPECT_FALSE(CartLine(*shop, Apple));
    EXPECT_EQ(Amount(Line(*shop, Apple)->AmountLabel), 10);
    // The cart re-stacks: bread is now the first line.
    EXPECT_EQ(CartLine(*shop, Bread)->Y, 0);
}

TEST_F(ShopGumpTest, TheTotalIsComputedInSixtyFourBitsAndClearEmptiesTheCart) {
    const auto shop = Open();
    // The highest 32-bit price with 60000 pieces makes a product of 257698037700000. Computed in
    // 32 bits, the total would wrap to 4294907314.
    shop->AddItem(Apple, AppleGraphic, 0, 60000, 0xFFFFFFFF, u"gem", false);
    shop->AddItem(Bread, AppleGraphic, 0, 5, 7, u"bread", false);
    shop->AddItem(Fish, AppleGraphic, 0, 2, 11, u"fish", false);
    DoubleClick(*shop, Apple, true);
    DoubleClick(*shop, Bread);
    DoubleClick(*shop, Fish);
    // The total is read after an Update. The window survives that Update because it has lines.
    shop->Update();
    EXPECT_EQ(shop->get_TotalLabel()->get_Text(), u"257698037700018") << "60000 x 4294967295 + 7 + 11";

    // Clear returns the amounts as well as emptying the cart: the vendor's lines show 60000 and 2
    // again.
    shop->OnButtonClick(ShopGump::Clear);
    shop->Update();
    EXPECT_TRUE(shop->get_CartLines().empty());
    EXPECT_EQ(shop->get_TotalLabel()->get_Text(), u"0");
    EXPECT_EQ(Amount(Line(*shop, Apple)->AmountLabel), 60000);
    EXPECT_EQ(Amount(Line(*shop, Fish)->AmountLabel), 2);
}

TEST_F(ShopGumpTest, AcceptSendsTheCartInCartOrderAndClosesTheWindow) {
    const auto shop = Stocked();
    // Fish goes in first, then all ten apples, then the second fish. The second fish joins the
    // first one's line, so fish keeps first place with an amount of 2.
    DoubleClick(*shop, Fish);
    DoubleClick(*shop, Apple, true);
    DoubleClick(*shop, Fish);
    shop->OnButtonClick(ShopGump::Accept);
    EXPECT_TRUE(shop->get_IsDisposed());
    const auto sent = world.Sent().Take();
    ASSERT_EQ(sent.size(), 1u);
    const auto& p = sent[0];
    ASSERT_EQ(p.size(), 8u + 7 * 2);
    EXPECT_EQ(p[0], 0x3B);
    EXPECT_EQ(U32(p, 3), Vendor);
    EXPECT_EQ(U32(p, 9), Fish);
    EXPECT_EQ(p[13] << 8 | p[14], 2);
    EXPECT_EQ(U32(p, 16), Apple);
    EXPECT_EQ(p[20] << 8 | p[21], 10);
}

TEST_F(ShopGumpTest, AnEmptyCartStillSendsItsRequestAndASellWindowSendsTheSellList) {
    for (const bool buy : {true, false}) {
        const auto shop = Stocked(buy);
        // The buy round leaves its cart empty on purpose, to show that Accept still sends the bare
        // 8 byte header.
        if (!buy)
            DoubleClick(*shop, Bread);
        shop->OnButtonClick(ShopGump::Accept);
        const auto sent = world.Sent().Take();
        ASSERT_EQ(sent.size(), 1u);
        if (buy) {
            // The id, the length 0x0008, the vendor's serial and a closing zero byte.
            EXPECT_EQ(sent[0], (std::vector<std::uint8_t>{0x3B, 0, 8, 0, 0, 2, 0, 0}));
        } else {
            // The sell list is laid out differently: a 9 byte header ending in a two byte line
            // count, then 6 bytes a line with no byte before the serial. One line makes 9 + 6 =
            // 15.
            ASSERT_EQ(sent[0].size(), 15u);
            EXPECT_EQ(sent[0][0], 0x9F);
            EXPECT_EQ(sent[0][7] << 8 | sent[0][8], 1);
            EXPECT_EQ(U32(sent[0], 9), Bread);
            EXPECT_EQ(sent[0][13] << 8 | sent[0][14], 1);
        }
    }
}

TEST_F(ShopGumpTest, ARightReleaseOnAcceptDoesNotBuy) {
    const auto shop = Stocked();
    MouseEventArgs right{0, 0, MouseButtonType::Right, ButtonState::Released};
    // The right release must leave the window open, because the left release afterwards goes to
    // the same one and has to send the request.
    shop->get_AcceptArea()->MouseUp.Raise(shop->get_AcceptArea().get(), right);
    EXPECT_TRUE(world.Sent().Take().empty());
    MouseEventArgs left{0, 0, MouseButtonType::Left, ButtonState::Released};
    shop->get_AcceptArea()->MouseUp.Raise(shop->get_AcceptArea().get(), left);
    EXPECT_EQ(world.Sent().TakeIds(), (std::vector<std::uint8_t>{0x3B}));
}

TEST_F(ShopGumpTest, DraggingTheExpanderClampsBothBandsAndStoresTheLeftHeight) {
    const auto shop = Stocked();
    MouseEventArgs press{0, 0, MouseButtonType::Left, ButtonState::Pressed};
    const auto expander = shop->get_ExpanderButton();
    struct Case {
        int dy, left, right;
    };
    // Each drag starts with the left band at 60 and the right one at 3. Moving by -500 stops at
    // the minimums 260 and 203, and by 2000 at the maximums 640 and 576. Moving by 250 is within
    // both ranges: 60 + 250 = 310 and 3 + 250 = 253.
    for (const Case c : {Case{-500, Lh - 180, Rh - 157}, Case{2000, 640, 576}, Case{250, 310, 253}}) {
        // The press comes first, since the distance is added to the heights the bands have at that
        // moment. The Update that follows applies the move from the click position to the current
        // one.
        expander->MouseDown.Raise(expander.get(), press);
        Mouse::Current().LButtonPressed = true;
        Mouse::Current().LClickPosition = {100, 100};
        Mouse::Current().Position = {100, 100 + c.dy};
        shop->Update();
        EXPECT_EQ(shop->get_LeftMiddle()->Height, c.left) << c.dy;
        EXPECT_EQ(shop->get_RightMiddle()->Height, std::min(c.right, 576)) << c.dy;
        // Only the left height is stored. The right one follows from it when a window opens.
        EXPECT_EQ(ProfileManager::Current->VendorGumpHeight, c.left);
        EXPECT_EQ(shop->get_LeftBottom()->Y, 64 + c.left);
        EXPECT_EQ(shop->get_ListArea()->Height, c.left + 50);
        EXPECT_EQ(expander->Y, 64 + c.left + 116 - 5);
        MouseEventArgs release{0, 0, MouseButtonType::Left, ButtonState::Released};
        expander->MouseUp.Raise(expander.get(), release);
        Mouse::Current().LButtonPressed = false;
        // The next drag starts from where this one ended.
        shop->get_LeftMiddle()->Height = 60;
        // Puts the right band back to 203 + 60 - 260 = 3, so the next case does not start from the
        // height the last drag left.
        shop->get_RightMiddle()->Height = Rh - 157 + 60 - (Lh - 180);
    }
    // The stored height opens the next window unchanged, even outside the clamps.
    ProfileManager::Current->VendorGumpHeight = 20;
    EXPECT_EQ(Open()->get_LeftMiddle()->Height, 20);
}

TEST_F(ShopGumpTest, AHeldScrollAreaStepsTheListEverySixtyMilliseconds) {
    const auto shop = Open();
    // Thirty lines are more than the list area can show, which gives the bar a range to move
    // through. Each line needs its own serial, since a repeated one would replace the line before
    // it.
    for (std::uint32_t i = 0; i < 30; ++i)
        shop->AddItem(0x40000200 + i, AppleGraphic, 0, 1, 1, u"pebble", false);
    ui->Update();
    const auto bar = shop->get_ListArea()->get_ScrollBar();
    // With no range the value would stay at 0 whatever the held button did, and the checks below
    // would mean nothing.
    ASSERT_GT(bar->get_MaxValue(), 0);
    MouseEventArgs press{0, 0, MouseButtonType::Left, ButtonState::Pressed};
    const auto down = shop->get_ScrollArea(ShopGump::ListDown);
    down->MouseDown.Raise(down.get(), press);
    // Each call moves the clock and runs an Update that may scroll, so the calls have to be made
    // in rising order of time.
    const auto steps = [&](std::uint32_t now) {
        world.Services().now = now;
        shop->Update();
        return bar->get_Value();
    };
    EXPECT_EQ(steps(59), 0);
    EXPECT_EQ(steps(60), bar->ScrollStep);
    // The step at 60 makes the next one due at 120, so an Update at 100 changes nothing.
    EXPECT_EQ(steps(100), bar->ScrollStep);
    EXPECT_EQ(steps(120), 2 * bar->ScrollStep);
    MouseEventArgs release{0, 0, MouseButtonType::Left, ButtonState::Released};
    down->MouseUp.Raise(down.get(), release);
    // More than six further steps would have been due by 500, so an unchanged value shows that the
    // release ended the hold.
    EXPECT_EQ(steps(500), 2 * bar->ScrollStep);
}

TEST_F(ShopGumpTest, AWindowWithoutLinesClosesAtItsFirstUpdateInGame) {
    const auto shop = Open();
    shop->Update();
    EXPECT_TRUE(shop->get_IsDisposed());
    EXPECT_TRUE(world.Sent().Take().empty()) << "closing without Accept sends nothing";
}

TEST_F(ShopGumpTest, APropertyListNameReplacesTheLinesNameWithoutCapitals) {
    const auto shop = Stocked();
    Item& apple = world->GetOrCreateItem(Apple);
    // Unlike the name given to AddItem, this one is shown as it comes, without capitals. The price
    // is kept and added again.
    shop->SetNameTo(apple, u"a crisp apple");
    EXPECT_EQ(Line(*shop, Apple)->NameLabel->get_Text(), u"a crisp apple at 3gp");
    // An empty name is ignored, so the line keeps the last one it had.
    shop->SetNameTo(apple, u"");
    EXPECT_EQ(Line(*shop, Apple)->NameLabel->get_Text(), u"a crisp apple at 3gp");
    // With true as the second argument the line takes the other form, the name, a colon and the
    // price, without the "gp".
    Line(*shop, Apple)->SetName(u"Apple", true);
    EXPECT_EQ(Line(*shop, Apple)->NameLabel->get_Text(), u"Apple: 3");
}

TEST_F(ShopGumpTest, AHeldArrowRepeatsAfterHalfASecondThenFasterAndAReleaseResetsThePace) {
    const auto shop = Open();
    shop->AddItem(Apple, AppleGraphic, 0, 200, 1, u"apple", false);
    DoubleClick(*shop, Apple);
    const auto cart = CartLine(*shop, Apple);
    // Moves the clock and reports the pointer over the increase arrow once. A repeat fires only
    // when more than the waiting time has passed, so the checks come in pairs one millisecond
    // apart.
    const auto at = [&](std::uint32_t now) {
        world.Services().now = now;
        cart->HoldOver(0);
        return Amount(cart->AmountLabel);
    };
    world.Services().now = 1000;
    // The press itself adds nothing: the amount is still the 1 from the double click. It starts
    // the 500 ms wait, so the first repeat comes at 1501.
    cart->HoldPress(0);
    EXPECT_EQ(at(1500), 1) << "not before 500 ms";
    EXPECT_EQ(at(1501), 2);
    // Speed 0: 45 ms apart; the third repeat raises the speed to 2.
    EXPECT_EQ(at(1546), 2);
    EXPECT_EQ(at(1547), 3);
    EXPECT_EQ(shop->get_HoldPace().Speed, 2);
    // The step already due keeps 45 ms; the ones after it are 2 ms shorter.
    EXPECT_EQ(at(1547 + 45), 3);
    EXPECT_EQ(at(1547 + 46), 4);
    // The repeat at 1593 is followed by a wait of 45 - 2 = 43 ms, so nothing happens at 1636 and
    // the amount goes to 5 at 1637.
    EXPECT_EQ(at(1593 + 43), 4);
    EXPECT_EQ(at(1593 + 44), 5);
    // Another button of the line is not held.
    world.Services().now = 3000;
    // By 3000 a repeat of button 0 is long overdue, so an unchanged amount shows that hovering
    // over another button does not fire it.
    cart->HoldOver(1);
    EXPECT_EQ(Amount(cart->AmountLabel), 5);
    cart->HoldRelease(0);
    EXPECT_EQ(shop->get_HoldPace().Speed, 1);
    EXPECT_EQ(shop->get_HoldPace().RepeatsFired, 1);
    EXPECT_EQ(at(5000), 5) << "released: no repeats";
}

} // namespace
