// The store in the running client over the local test shard: the shard answers the state request
// of world entry, so the top bar shows its store button; the button opens the store window with the
// shard's skills; a Pix purchase reaches the shard, whose answer shows its QR code from the PNG and
// starts the polls; a card answer with a plain http address is refused and opens nothing.
#include <gtest/gtest.h>

#include "app/ShardRoad.h"
#include "features/comms/VesmarCommsTab.h"
#include "features/store/VesmarStore.h"
#include "features/store/VesmarStoreGump.h"
#include "features/store/VesmarStoreQr.h"
#include "features/store/VesmarStoreSkillRow.h"
#include "gumps/TopBarGump.h"
#include "support/StoreBodies.h"
#include "ui/controls/Label.h"
#include "ui/controls/VesmarBarButton.h"
#include "ui/controls/VesmarButton.h"

namespace {

using Bodies = TestSupport::StoreBodies;
using Game::UI::Controls::VesmarBarButton;
using Game::UI::Controls::VesmarButton;
using Game::UI::Gumps::TopBarGump;
using TestSupport::TestLoginShard;

constexpr std::uint32_t Invoice = 0x00000301;

// Each reply is keyed by the kind of request it answers: 1 the state, 2 the Pix checkout, 3 the
// card checkout. These are the numbers Requests counts by. The polls, kind 6, have no entry here;
// the test checks only that they are sent.
TestLoginShard::Options WithStore() {
    TestLoginShard::Options options = AppTest::ShardRoadTest::Account(TestLoginShard::Dressed("Ardan", false));
    options.storeReplies = {
        {1, Bodies::StateBody(Bodies::SampleState())},
        {2, Bodies::PixBody(Invoice, 2500, 0, Bodies::QrPng(), u"00020101pix-road")},
        {3, Bodies::CardBody(9, u"http://pay.example/card")},
    };
    return options;
}

class StoreRoadTest : public AppTest::ShardRoadTest {
protected:
    StoreRoadTest() : ShardRoadTest("store-road", WithStore()) {}
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The two variables have to be set before the base class sets up, since SDL reads its
        // driver names when video and audio start. The last argument of 1 replaces values already
        // in the environment.
        ShardRoadTest::SetUp();
    }

    // Null also for a disposed window, so steps can wait on it while the window is not open yet.
    static std::shared_ptr<VesmarStoreGump> Store() {
        const auto windows = Windows();
        const auto window = windows ? windows->GetGump<VesmarStoreGump>() : nullptr;
        return window && !window->get_IsDisposed() ? window : nullptr;
    }
    // The bar's store button, or the one of the open "More" menu.
    static std::shared_ptr<VesmarBarButton> StoreButton() { return TopBarButton(16); }
    // The store requests of that kind the shard received.
    std::size_t Requests(std::uint8_t kind) const {
        std::size_t n = 0;
        for (const Bytes& packet : Received(0xBF))
            if (packet.size() >= 6 && packet[3] == 0x52 && packet[4] == 0x59 && packet[5] == kind)
                ++n;
        return n;
    }
};

TEST_F(StoreRoadTest, TheShardsStoreOpensFromTheTopBarAndAPixPurchaseShowsItsQrCode) {
    road.Then("in the world, the shard's state puts the store on the top bar", [&](GameController& game) {
        const auto windows = Windows();
        const auto bar = windows ? windows->GetGump<TopBarGump>() : nullptr;
        if (!GameWorld(game) || Requests(1) != 1 || !bar)
            return false;
        const auto& overflow = bar->get_Overflow();
        // Button 16 may be on the bar or among the overflow entries, depending on the bar's width,
        // and either place counts.
        return StoreButton() ||
               std::any_of(overflow.begin(), overflow.end(), [](const TopBarGump::Entry& e) { return e.second == 16; });
    });
    // On a narrow bar the store sits under "More".
    road.Then("the store button is clicked", [&, more = false](GameController& game) mutable {
        if (const auto button = StoreButton())
            return ClickOn(game, *button);
        if (!more)
            more = ClickOn(game, *Windows()->GetGump<TopBarGump>()->get_More());
        return false;
    });
    road.Then("the window opens, asks again and lists the shard's skills", [&](GameController&) {
        const auto store = Store();
        // The second state request proves that the window asks for itself and does not just reuse
        // the state from world entry.
        return store && Requests(1) == 2 && store->Rows.size() == 3;
    });
    road.Then("a skill is picked", [&](GameController& game) { return ClickOn(game, *Store()->Rows[0]); });
    road.Then("Pay with Pix", [&](GameController& game) {
        const auto store = Store();
        // The button is enabled by the pick in the step before, so this waits for the pick to take
        // effect.
        if (!store->PaySkillsButton->IsEnabled)
            return false;
        return ClickOn(game, *store->PaySkillsButton);
    });
    road.Then("the request reaches the shard and its QR code shows; the polls begin", [&](GameController&) {
        const auto store = Store();
        if (!store || Requests(2) != 1 || !store->Qr || Requests(6) == 0)
            return false;
        // The list is kept in a variable because the iterator found below points into it. The
        // count of one checkout request, tested above, means the search finds something to
        // dereference.
        const std::vector<Bytes> sent = Received(0xBF);
        const auto request = std::find_if(sent.begin(), sent.end(), [](const Bytes& p) {
            return p.size() >= 6 && p[3] == 0x52 && p[4] == 0x59 && p[5] == 2;
        });
        // Index 0 is the row picked earlier, so the packet has to match one built for that row
        // alone.
        EXPECT_EQ(*request, VesmarStorePacket::CheckoutSkills(std::vector<std::uint8_t>{0}, u""));
        EXPECT_TRUE(store->Qr->get_Texture());
        EXPECT_EQ(store->Qr->get_Texture()->Width(), 21);
        return true;
    });
    road.Then("Back to the tabs", [&](GameController& game) {
        for (const auto& button : Store()->FindControls<VesmarButton>())
            if (button->ButtonId == VesmarStoreGump::PixBackId)
                return ClickOn(game, *button);
        return false;
    });
    road.Then("the Patron tab", [&](GameController& game) {
        const auto store = Store();
        // The tabs are looked for once the Pix view is gone, so the click on Back has to have
        // taken effect first.
        if (store->ShowPix)
            return false;
        for (const auto& tab : store->FindControls<VesmarCommsTab>())
            if (tab->get_Text() == u"Patron")
                return ClickOn(game, *tab);
        return false;
    });
    road.Then("Support by card", [&](GameController& game) {
        const auto store = Store();
        // Tab 2 is the one just clicked. Waiting for it keeps this step from using a card button
        // that is not built or not enabled yet.
        if (store->Tab != 2 || !store->CardButton || !store->CardButton->IsEnabled)
            return false;
        return ClickOn(game, *store->CardButton);
    });
    road.Then("the shard's http card page is refused: nothing opens, the window says so", [&](GameController&) {
        const auto store = Store();
        // The request count shows that the shard was asked, so the error comes from how its answer
        // was handled and not from a click that did nothing.
        if (Requests(3) != 1 || !store || !store->Store().ErrorCode)
            return false;
        EXPECT_EQ(store->Store().ErrorCode, "not_ready");
        EXPECT_FALSE(store->Store().CardOpened);
        // The message is matched as a whole label text, so a change of wording in the window has
        // to be made here too. If no label matches, the step keeps waiting and the road fails
        // under its name.
        for (const auto& label : store->FindControls<Game::UI::Controls::Label>())
            if (label->get_Text() == u"Mercado Pago did not answer. Try again in a moment.")
                return true;
        return false;
    });

    Client::Run(nullptr);
    EXPECT_EQ(road.Failed, "");
}

} // namespace
