// The store window in the window manager: its faces and rebuild triggers, the Skills cart with its
// limit, the gold packs, the Patron amounts with the confirmation rule, the busy period, the Pix
// step (the QR code decoded and premultiplied, its failures, copy, countdown, polls, expiry, paid,
// Done and Back) and the purchase rows in both languages; the requests are captured on the
// connection.
#include "features/store/VesmarStoreGump.h"

#include <gtest/gtest.h>

#include "FeatureWindowsFixture.h"
#include "core/Utf.h"
#include "features/store/VesmarStore.h"
#include "features/store/VesmarStoreQr.h"
#include "features/store/VesmarStoreSkillRow.h"
#include "features/widgets/VesmarShopField.h"
#include "game/Skill.h"
#include "platform/Texture2D.h"
#include "support/ControlTree.h"
#include "support/FakeClipboard.h"
#include "support/LogCapture.h"
#include "support/ScopedCulture.h"
#include "support/StoreBodies.h"
#include "ui/controls/Label.h"
#include "ui/controls/ScrollArea.h"
#include "ui/controls/StbTextBox.h"
#include "ui/controls/VesmarButton.h"
#include "ui/controls/VesmarRadio.h"

namespace {

using Game::UI::Controls::Control;
using Game::UI::Controls::Label;
using Game::UI::Controls::ScrollArea;
using Game::UI::Controls::VesmarButton;
using Game::UI::Controls::VesmarRadio;
using Bodies = TestSupport::StoreBodies;
using P = VesmarStorePacket;
using Bytes = std::vector<std::uint8_t>;

// The tests index the result, for example `[1]` for the second radio and `front()` for the first
// scroll area, so they depend on the order in which the tree walk finds the controls as well as on
// their number.
template <typename T>
std::vector<std::shared_ptr<T>> All(const Control& control) {
    return TestSupport::AllControls<T>(control);
}

// Each test drives the window the same way: a server answer goes into the store through Apply, and
// the window picks it up on the next Frame. Both clocks are plain members, so time moves only when
// a test changes them. What the client would send waits in `world.Sent()` until Take empties it.
class StoreWindowTest : public FeatureTest::FeatureWindowsFixture {
protected:
    void SetUp() override {
        FeatureWindowsFixture::SetUp();
        // The names are out of order and mixed in case so that sorting has something to prove.
        // Each skill takes the list's size before it is added as its index, which makes Tailoring
        // 0, alchemy 1 and Blacksmithy 2; the checkout test relies on these numbers.
        for (const char16_t* name : {u"Tailoring", u"alchemy", u"Blacksmithy"})
            world->Player->Skills.push_back(
                std::make_unique<Skill>(name, std::int32_t(world->Player->Skills.size()), true));
        // The lambdas read the members at each call, so a test moves the store's time by assigning
        // to `now` or `unix`, with no need to build the store again.
        store = std::make_shared<VesmarStore>([this] { return now; }, [this] { return unix; },
                                              [this](std::string_view address) { opened.emplace_back(address); });
        services.Store = store;
        services.Manager = windows;
        services.Device = [] { return &Device(); };
        services.Clipboard = clipboard;
    }

    // Drops the request that opening sends, so a later Take holds only what the test itself
    // caused. Toggle closes a window that is already open, so a test that opens twice must close
    // the first window and run a frame in between.
    std::shared_ptr<VesmarStoreGump> Open() {
        VesmarStoreGump::Toggle(world.Get(), services);
        world.Sent().Take();
        return windows->GetGump<VesmarStoreGump>();
    }
    // Changes the store only. A test has to call Frame before it looks at the rebuilt window. The
    // callback counts in `paid` how often the packet handler reports a payment.
    void Apply(const Bytes& body) { P::OnPacket(*store, body, [this] { ++paid; }); }
    // One frame of the window manager.
    void Frame() { windows->Update(); }

    // Leaves out labels whose own IsVisible flag is off, so a text that is built but hidden does
    // not count as shown.
    static std::vector<std::u16string> Texts(const Control& window) {
        std::vector<std::u16string> texts;
        for (const auto& label : All<Label>(window))
            if (label->IsVisible)
                texts.push_back(label->get_Text());
        return texts;
    }
    // Compares the whole text of a label, so part of a sentence does not match.
    static bool Shows(const Control& window, const std::u16string& text) {
        const auto texts = Texts(window);
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    // Unlike Shows, this also finds hidden labels. It returns the first match, or null when no
    // label has the text, so a caller that reads the hue straight away needs the text to be there.
    static std::shared_ptr<Label> LabelOf(const Control& window, const std::u16string& text) {
        for (const auto& label : All<Label>(window))
            if (label->get_Text() == text)
                return label;
        return nullptr;
    }
    static std::shared_ptr<VesmarButton> ButtonOf(const Control& window, std::int32_t id) {
        for (const auto& button : All<VesmarButton>(window))
            if (button->ButtonId == id)
                return button;
        return nullptr;
    }

    // Milliseconds: adding 25000 passes the 25 second busy period. The busy period, the poll
    // spacing and the countdown all move with this clock in the tests.
    std::int64_t now = 10000;
    // Also milliseconds, and never advanced by the tests. It serves to place a Pix expiry, so
    // `unix + 1800000` is a code valid for 30:00.
    std::int64_t unix = 1767225600000;
    std::vector<std::string> opened;
    int paid = 0;
    std::shared_ptr<VesmarStore> store;
    std::shared_ptr<TestSupport::FakeClipboard> clipboard = std::make_shared<TestSupport::FakeClipboard>();
    VesmarStoreGump::Services services;
};

TEST_F(StoreWindowTest, OpeningAsksForStateAndTheWindowFollowsEveryAnswer) {
    VesmarStoreGump::Toggle(world.Get(), services);
    EXPECT_EQ(world.Sent().Take(), (std::vector<Bytes>{{0xBF, 0x00, 0x06, 0x52, 0x59, 0x01}}));
    auto window = windows->GetGump<VesmarStoreGump>();
    ASSERT_TRUE(window);
    // This gives 192, the left edge that centres a window of 640 in a width of 1024.
    EXPECT_EQ(window->X, (1024 - 640) / 2);
    EXPECT_EQ(window->Y, 60);
    EXPECT_TRUE(Shows(*window, u"Loading the store..."));

    Apply(Bodies::StateBody(Bodies::SampleState()));
    Frame();
    EXPECT_TRUE(Shows(*window, u"Gold"));
    EXPECT_TRUE(Shows(*window, u"Purchases"));
    // Assigning Tab draws nothing by itself. The rebuild puts the window on the Gold tab first, so
    // that the next state takes away a tab that is really open.
    window->Tab = 1;
    window->Rebuild();
    Bodies::State noGold = Bodies::SampleState();
    noGold.goldBytes = 0;
    Apply(Bodies::StateBody(noGold));
    Frame();
    EXPECT_FALSE(Shows(*window, u"Gold"));
    EXPECT_EQ(window->Tab, 0) << "the Gold tab falls back to Skills";

    Apply(Bodies::ClosedBody());
    Frame();
    EXPECT_TRUE(Shows(*window, u"The store is closed for now."));

    // An idle frame compares and builds nothing.
    const std::int32_t builds = window->Builds;
    Frame();
    Frame();
    EXPECT_EQ(window->Builds, builds);

    VesmarStoreGump::Toggle(world.Get(), services);
    // The closed window leaves the manager's list during a frame, so the lookup comes after this
    // one.
    Frame();
    EXPECT_FALSE(windows->GetGump<VesmarStoreGump>());
    EXPECT_TRUE(world.Sent().Take().empty()) << "closing asks nothing";
}

TEST_F(StoreWindowTest, SkillsSortByNameAndTheLimitLocksTheOtherRows) {
    Bodies::State sample = Bodies::SampleState();
    // With a limit of 20 this leaves two skills to buy, one fewer than the three rows, so the
    // third row has to lock once two are picked.
    sample.bought = 18;
    auto window = Open();
    Apply(Bodies::StateBody(sample));
    Frame();
    std::vector<std::u16string> names;
    for (const auto& row : window->Rows)
        names.push_back(row->NameLabel->get_Text());
    EXPECT_EQ(names, (std::vector<std::u16string>{u"alchemy", u"Blacksmithy", u"Tailoring"}));
    EXPECT_TRUE(Shows(*window, u"Each skill you buy goes to 100.0 at once and stays with this character for good. "
                               u"You have bought 18 of 20; 2 left."));
    // Three rows at 24 pixels each. The list grows with its rows until it reaches the cap tested
    // with twelve skills.
    EXPECT_EQ(All<ScrollArea>(*window).front()->Height, 72);
    EXPECT_FALSE(window->PaySkillsButton->IsEnabled);

    // Rows are in name order, so this picks Tailoring and the next line alchemy. Together they
    // cost R$ 65; dropping alchemy leaves R$ 40, so alchemy accounts for R$ 25. Two picks use up
    // the two that are left, which locks Blacksmithy.
    window->Rows[2]->OnMouseUp(0, 0, MouseButtonType::Left);
    window->Rows[0]->OnMouseUp(0, 0, MouseButtonType::Left);
    EXPECT_EQ(window->CartLabel->get_Text(), u"Total: R$ 65 (2 skills)");
    EXPECT_TRUE(window->Rows[1]->Locked);
    window->Rows[1]->OnMouseUp(0, 0, MouseButtonType::Left);
    EXPECT_FALSE(window->Rows[1]->Picked) << "a locked row can't be picked";
    // A second click on a picked row takes it out of the cart, which frees a place and unlocks the
    // other row.
    window->Rows[0]->OnMouseUp(0, 0, MouseButtonType::Left);
    EXPECT_FALSE(window->Rows[1]->Locked);
    EXPECT_EQ(window->CartLabel->get_Text(), u"Total: R$ 40 (1 skill)");
    // Picks alchemy again so that the checkout below carries two skills.
    window->Rows[0]->OnMouseUp(0, 0, MouseButtonType::Left);

    store->Email = u"me@example.com";
    window->OnButtonClick(VesmarStoreGump::PaySkillsId);
    // The request carries skill indexes, not row positions: the picked rows are 0 and 2, but the
    // skills in them are 1 and 0. The e-mail kept in the store goes along with them.
    EXPECT_EQ(world.Sent().Take(), (std::vector<Bytes>{P::CheckoutSkills(Bytes{0, 1}, u"me@example.com")}));
    Frame();
    EXPECT_TRUE(Shows(*window, u"Talking to Mercado Pago..."));
    EXPECT_FALSE(window->PaySkillsButton->IsEnabled);
    // Calls the handler directly, past the disabled button, so the handler has to refuse by itself
    // while a request is running.
    window->OnButtonClick(VesmarStoreGump::PaySkillsId);
    EXPECT_TRUE(world.Sent().Take().empty()) << "busy: nothing";
    // No answer: after 25 s the window returns to its normal look, with no error.
    now += 25000;
    Frame();
    EXPECT_FALSE(Shows(*window, u"Talking to Mercado Pago..."));
    EXPECT_TRUE(window->PaySkillsButton->IsEnabled) << "the picks survive the rebuild";
    EXPECT_FALSE(store->ErrorCode);

    Apply(Bodies::FailureBody("owned"));
    Frame();
    EXPECT_EQ(LabelOf(*window, u"One of these skills was already bought for this character.")->get_Hue(), 33);
}

TEST_F(StoreWindowTest, ListsAreCappedAndAFullCharacterSeesOnlyTheMessage) {
    Bodies::State many = Bodies::SampleState();
    many.buyable.clear();
    // Indexes 10 to 21 lie beyond the three skills the character has, so no name can be found for
    // them.
    for (std::uint8_t i = 0; i < 12; ++i)
        many.buyable.push_back({std::uint8_t(10 + i), 1000, 500});
    auto window = Open();
    Apply(Bodies::StateBody(many));
    Frame();
    // Nine rows of 24 pixels. The other three of the twelve are reached by scrolling.
    EXPECT_EQ(All<ScrollArea>(*window).front()->Height, 216);
    EXPECT_EQ(window->Rows.front()->NameLabel->get_Text(), u"#10") << "unknown skills show their index";

    // The buyable list still holds twelve skills here; reaching the limit alone is enough to empty
    // the rows.
    many.bought = many.max;
    Apply(Bodies::StateBody(many));
    Frame();
    EXPECT_TRUE(window->Rows.empty());
    EXPECT_TRUE(Shows(*window, u"This character has bought every skill the store allows."));
}

TEST_F(StoreWindowTest, GoldPacksFollowTheMonthsLimit) {
    auto window = Open();
    // Set before any state has arrived, so the choice has to be brought into range when the state
    // comes in. Packs counts from 1, so the 2 it drops to is the radio at index 1.
    window->Packs = 3;
    window->Tab = 1;
    Apply(Bodies::StateBody(Bodies::SampleState()));
    Frame();
    const auto radios = All<VesmarRadio>(*window);
    ASSERT_EQ(radios.size(), 2u);
    EXPECT_EQ(window->Packs, 2) << "an earlier choice drops to what the month allows";
    EXPECT_TRUE(radios[1]->IsSelected);
    EXPECT_TRUE(Shows(*window, u"Total: R$ 200 for 500,000 gp"));
    window->OnButtonClick(VesmarStoreGump::PayGoldId);
    EXPECT_EQ(world.Sent().Take(), (std::vector<Bytes>{P::CheckoutGold(2, u"")}));

    Bodies::State spent = Bodies::SampleState();
    // Two packs are 500,000 gp, so one is 250,000. With only 100,000 left in the month not even
    // one pack fits, and there is no radio to choose.
    spent.gold.monthLeft = 100000;
    Apply(Bodies::StateBody(spent));
    Frame();
    EXPECT_TRUE(All<VesmarRadio>(*window).empty());
    EXPECT_EQ(LabelOf(*window, u"You reached this month's limit of 1,000,000 gp. It opens again next month.")->get_Hue(), 33);
    EXPECT_FALSE(window->PayGoldButton->IsEnabled);
    // The handler is called past the disabled button and must still send nothing.
    window->OnButtonClick(VesmarStoreGump::PayGoldId);
    EXPECT_TRUE(world.Sent().Take().empty());
}

TEST_F(StoreWindowTest, PatronAmountsChooseTheButtonAndLargeOnesAskFirst) {
    auto window = Open();
    window->Tab = 2;
    Apply(Bodies::StateBody(Bodies::SampleState()));
    Frame();
    std::shared_ptr<VesmarShopField> amount;
    // The amount field is told from the window's other fields by its width alone, so a change of
    // that width in the window has to be made here too.
    for (const auto& field : All<VesmarShopField>(*window))
        if (field->Width == 96)
            amount = field;
    ASSERT_TRUE(amount);
    amount->Box().set_Text(u"30");
    EXPECT_EQ(window->AmountText, u"30");
    EXPECT_TRUE(window->CardButton->IsVisible && window->CardButton->IsEnabled);
    EXPECT_FALSE(window->PixButton->IsVisible);

    std::monostate none;
    // Raises the radio's own event, as choosing it would, so the window's handler runs without a
    // simulated click. The second radio is the one for Pix.
    All<VesmarRadio>(*window)[1]->Selected.Raise(nullptr, none);
    EXPECT_FALSE(window->PayByCard);
    EXPECT_TRUE(window->PixButton->IsVisible && window->PixButton->IsEnabled);
    EXPECT_FALSE(window->CardButton->IsVisible);
    // One text is no number, one amount is too high and one too low. Each must turn off the button
    // and swap the hint for the error, and the click that follows must send nothing; the check
    // after the loop covers all three clicks.
    for (const std::u16string text : {u"abc", u"5001", u"24"}) {
        window->OnAmountTyped(text);
        EXPECT_FALSE(window->PixButton->IsEnabled) << Utf::ToUtf8(text);
        EXPECT_TRUE(window->AmountError->IsVisible && !window->AmountHint->IsVisible);
        window->OnButtonClick(VesmarStoreGump::PixId);
    }
    // An empty field is not treated as a mistake: the hint comes back in place of the error.
    window->OnAmountTyped(u"");
    EXPECT_TRUE(window->AmountHint->IsVisible && !window->AmountError->IsVisible);
    EXPECT_TRUE(world.Sent().Take().empty());

    // The spaces around the number are ignored. 200 is the largest amount that goes out without a
    // question; 201 below is the first that asks.
    window->OnAmountTyped(u" 200 ");
    window->OnButtonClick(VesmarStoreGump::PixId);
    EXPECT_EQ(world.Sent().Take(), (std::vector<Bytes>{P::CheckoutSubscription(2, 200, u"")}));
    // Ends the busy period that the checkout of 200 started. Without this step the next click
    // would be ignored and no confirmation would open.
    now += 25000;
    window->OnAmountTyped(u"201");
    window->OnButtonClick(VesmarStoreGump::PixId);
    EXPECT_TRUE(world.Sent().Take().empty());
    EXPECT_EQ(window->Confirm, 1);
    EXPECT_TRUE(Shows(*window, u"R$ 201 every month"));
    window->OnButtonClick(VesmarStoreGump::ConfirmId);
    EXPECT_EQ(world.Sent().Take(), (std::vector<Bytes>{P::CheckoutSubscription(2, 201, u"")}));
    EXPECT_EQ(window->Confirm, 0);
}

TEST_F(StoreWindowTest, ARunningCardSubscriptionOffersOnlyItsCancellation) {
    Bodies::State supporter = Bodies::SampleState();
    // Together with `way = 1` this is a running card subscription, the case in which the tab must
    // not offer a second way to pay.
    supporter.subState = 2;
    supporter.way = 1;
    supporter.reais = 30;
    auto window = Open();
    window->Tab = 2;
    Apply(Bodies::StateBody(supporter));
    Frame();
    EXPECT_TRUE(ButtonOf(*window, VesmarStoreGump::CancelSupportId));
    // In this state the two buttons are not built at all and both pointers are null. In the
    // renewal case further down they exist and only their visibility differs.
    EXPECT_FALSE(window->CardButton || window->PixButton);
    EXPECT_TRUE(Shows(*window, u"A card subscription is charged every month by itself. To change it, cancel it first."));
    window->OnButtonClick(VesmarStoreGump::CancelSupportId);
    // No frame runs between the click and this check, so the click itself has to bring up the
    // question. ConfirmId then answers it, as it does for a large amount.
    EXPECT_TRUE(Shows(*window, u"Cancel your support?"));
    window->OnButtonClick(VesmarStoreGump::ConfirmId);
    EXPECT_EQ(world.Sent().Take(), (std::vector<Bytes>{P::Frame(4, 0)}));

    supporter.subState = 3;
    Apply(Bodies::StateBody(supporter));
    Frame();
    EXPECT_EQ(LabelOf(*window, u"Renew with Pix")->get_Hue(), 51);
    EXPECT_EQ(All<VesmarButton>(*window).size(), 2u);
    EXPECT_TRUE(window->PixButton->IsVisible);
    EXPECT_FALSE(window->CardButton->IsVisible);
}

TEST_F(StoreWindowTest, ThePixStepShowsTheQrCopiesCountsDownAndPolls) {
    auto window = Open();
    window->Tab = 2;
    Apply(Bodies::StateBody(Bodies::SampleState()));
    // 300 is above the 200 that needs no question, so a confirmation is open when the Pix arrives
    // and has to give way to it.
    window->Subscribing(u"300", false, true);
    ASSERT_EQ(window->Confirm, 1);
    Apply(Bodies::PixBody(0x77, 2500, unix + 1800000, Bodies::QrPng(), u"00020101pixcode"));
    Frame();
    // The second frame runs at the same clock time and must not poll again: one request is
    // expected after both.
    Frame();
    EXPECT_TRUE(window->ShowPix);
    EXPECT_EQ(window->Confirm, 0) << "a new Pix takes over the confirmation";
    EXPECT_EQ(world.Sent().Take(), (std::vector<Bytes>{P::Poll(0x77)})) << "the first poll goes at once";
    ASSERT_TRUE(window->Qr);
    EXPECT_EQ(window->Qr->Width, 224);
    // This gives 208: the picture is centred in a content width of 604 that starts 18 from the
    // left edge.
    EXPECT_EQ(window->Qr->X, 18 + (604 - 224) / 2);
    const Platform::Texture2D* texture = window->Qr->get_Texture();
    ASSERT_TRUE(texture);
    std::vector<std::uint32_t> pixels(std::size_t(texture->Width() * texture->Height()));
    texture->GetData(pixels);
    // Every channel equals the alpha of 0x80, which is what premultiplying does to a full channel:
    // 255 * 128 / 255 = 128.
    EXPECT_EQ(pixels[0], 0x80808080u) << "colour premultiplied by alpha";
    const auto drawn = Draw(*window->Qr, 0, 0);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(ControlTest::Rect(drawn[0]), (std::array<int, 4>{0, 0, 224, 224}));
    // The code is drawn over a square of 224 with a margin of 8 on each side, so 224 - 16 = 208 is
    // left for it.
    EXPECT_EQ(ControlTest::Rect(drawn[1]), (std::array<int, 4>{8, 8, 208, 208}));
    EXPECT_TRUE(Shows(*window, u"The code is valid for 30:00"));
    EXPECT_FALSE(Shows(*window, u"00020101pixcode"));

    window->OnButtonClick(VesmarStoreGump::CopyId);
    EXPECT_EQ(clipboard->text, "00020101pixcode");
    EXPECT_TRUE(window->CopiedLabel->IsVisible);
    // One millisecond before the copied note goes away at 3000. The countdown rounds up to whole
    // seconds: 1800000 - 2999 leaves 1797001 ms, shown as 1798 seconds or 29:58.
    now += 2999;
    Frame();
    EXPECT_TRUE(window->CopiedLabel->IsVisible);
    EXPECT_EQ(window->CountdownLabel->get_Text(), u"The code is valid for 29:58");
    now += 1;
    Frame();
    EXPECT_FALSE(window->CopiedLabel->IsVisible);
    EXPECT_TRUE(world.Sent().Take().empty());
    // Together with the 3000 ms before it this makes 15001 since the first poll, enough for the
    // next one. At 3000 nothing was due.
    now += 12001;
    Frame();
    EXPECT_EQ(world.Sent().Take(), (std::vector<Bytes>{P::Poll(0x77)}));

    // Back keeps a waiting Pix within reach from the tabs.
    window->OnButtonClick(VesmarStoreGump::PixBackId);
    EXPECT_TRUE(store->Pix);
    ASSERT_TRUE(ButtonOf(*window, VesmarStoreGump::BackToPixId));
    // Longer than the gap between polls, so a poll would be due if the Pix step were still open.
    now += 20000;
    Frame();
    EXPECT_TRUE(world.Sent().Take().empty()) << "no polls outside the Pix step";
    window->OnButtonClick(VesmarStoreGump::BackToPixId);
    EXPECT_TRUE(window->ShowPix);

    // Past the local expiry: the expired text, and the polls go on.
    now += 1800000;
    Frame();
    EXPECT_EQ(LabelOf(*window, u"This Pix code expired. Go back and make another one.")->get_Hue(), 33);
    // Drops whatever the frame past the expiry has sent, so that the next check measures one fresh
    // gap between polls.
    world.Sent().Take();
    now += 15001;
    Frame();
    EXPECT_EQ(world.Sent().Take(), (std::vector<Bytes>{P::Poll(0x77)}));
}

TEST_F(StoreWindowTest, APaidPixShowsItsDetailWithoutAToastAndDoneDropsIt) {
    Bodies::State sample = Bodies::SampleState();
    // The purchase has the same id as the Pix below. The Pix answer itself only gets an amount, an
    // expiry, an image and a code here, so this record is what links the payment to gold.
    sample.purchases.push_back({0x77, 4, 1, 20000, unix, {}});
    auto window = Open();
    Apply(Bodies::StateBody(sample));
    Apply(Bodies::PixBody(0x77, 20000, unix + 1800000, Bodies::QrPng(), u"code"));
    Frame();
    Apply(Bodies::StatusBody(0x77, 2));
    Frame();
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(LabelOf(*window, u"Payment confirmed")->get_Hue(), 68);
    EXPECT_TRUE(Shows(*window, u"The gold is in your store balance now."));
    // The same button id as Back on a waiting Pix, with another result: once paid, the Pix is
    // dropped from the store and the tabs offer no way back to it.
    window->OnButtonClick(VesmarStoreGump::PixBackId);
    EXPECT_FALSE(store->Pix);
    EXPECT_FALSE(ButtonOf(*window, VesmarStoreGump::BackToPixId));
}

TEST_F(StoreWindowTest, AQrThatCantBeReadLeavesTheCopyButtonAndTheRedText) {
    // Named because a bare `{}` inside the loop's list would keep the compiler from deducing the
    // list's element type.
    const Bytes empty;
    for (const Bytes& png : {empty, Bodies::CorruptPng(), Bodies::OversizedPng()}) {
        // Made anew in each pass, so the count of one warning applies to one image. The reset
        // after it drops the Pix of the pass before.
        TestSupport::LogCapture log;
        store->Reset();
        auto window = Open();
        Apply(Bodies::StateBody(Bodies::SampleState()));
        Apply(Bodies::PixBody(0x78, 2500, unix + 1800000, png, u"code"));
        Frame();
        EXPECT_FALSE(window->Qr) << png.size();
        ASSERT_TRUE(window->QrFailure) << png.size();
        EXPECT_EQ(window->QrFailure->get_Hue(), 33);
        EXPECT_TRUE(ButtonOf(*window, VesmarStoreGump::CopyId));
        const auto warnings = log.Texts("Warning");
        ASSERT_EQ(warnings.size(), 1u) << png.size();
        // Tests the start of the message only; what follows the colon is left open, since the
        // reason may differ between the images.
        EXPECT_EQ(warnings[0].rfind("Vesmar: the store's QR code could not be read: ", 0), 0u);
        VesmarStoreGump::Toggle(world.Get(), services);
        Frame();
    }
}

TEST_F(StoreWindowTest, PurchaseRowsReadInBothLanguages) {
    Bodies::State sample = Bodies::SampleState();
    // The gold terms are all zero, yet the purchase row must still give its amount of gold.
    sample.gold = {0, 0, 0, 0};
    sample.purchases.push_back({0x102, 4, 3, 20000, unix, {}});
    sample.purchases.push_back({0x103, 2, 6, 2500, unix, {}});
    // The language changes the separators as well as the words: 500,000 becomes 500.000. Tailoring
    // gets its translated name, while alchemy in lower case comes through unchanged in both.
    for (const auto& [culture, gold, skills, support, status] :
         {std::tuple{"", u"Gold: 500,000 gp", u"Skills: Tailoring, alchemy", u"Monthly support (Pix)", u"In review"},
          std::tuple{"pt-BR", u"Gold: 500.000 gp", u"Skills: Alfaiataria, alchemy", u"Apoio mensal (Pix)", u"Em análise"}}) {
        // Set before the window opens, so that its texts are built in this language from the
        // start.
        TestSupport::ScopedCulture scoped(culture);
        auto window = Open();
        window->Tab = 3;
        Apply(Bodies::StateBody(sample));
        Frame();
        EXPECT_TRUE(Shows(*window, gold)) << culture;
        EXPECT_TRUE(Shows(*window, skills)) << culture;
        EXPECT_TRUE(Shows(*window, support)) << culture;
        EXPECT_EQ(LabelOf(*window, status)->get_Hue(), 51);
        // Closes the window of this pass. If it stayed open, the Toggle inside the next Open would
        // close it instead of making one in the other language.
        VesmarStoreGump::Toggle(world.Get(), services);
        Frame();
    }
}

} // namespace
