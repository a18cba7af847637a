// The store sub-command through the production receivers: world entry's reset sends the state
// request, the shard's state reaches the run's store, and a Pix just paid shows its toast only
// while no store window is open.
#include <gtest/gtest.h>

#include "app/ClientProductPacketServices.h"
#include "base/text/Vesmar.h"
#include "features/VesmarFeatures.h"
#include "features/store/VesmarStoreGump.h"
#include "login/LoginUpdateReceiver.h"
#include "scenes/effects/VesmarSky.h"
#include "support/PacketHandlerKit.h"
#include "support/StoreBodies.h"
#include "ui/IVesmarToasts.h"
#include "ui/UIManager.h"

namespace {

using Bodies = TestSupport::StoreBodies;
using Bytes = std::vector<std::uint8_t>;

// Folds each toast into one string of text, key, seconds and style, so a test compares the whole
// call at once.
class RecordingToasts : public IVesmarToasts {
public:
    void Show(World&, std::u16string_view text, const std::optional<std::u16string>& key, std::int32_t seconds,
              std::int32_t style) override {
        // Seconds and style are written as one digit each, which works for 0 to 9. The \"00\"
        // expected below is 0 seconds and style 0.
        shown.push_back(std::u16string(text) + u"|" + key.value_or(u"") + u"|" + char16_t(u'0' + seconds) +
                        char16_t(u'0' + style));
    }
    std::vector<std::u16string> shown;
};

class StoreRoute : public ::testing::Test {
protected:
    // Wires the real receivers to the kit's packet handlers, so the tests feed packets instead of
    // calling the store. The windows getter is how the services can find out whether a store
    // window is open.
    void SetUp() override {
        Vesmar::SetInterfaceCulture("");
        kit.world.EnterWorld();
        kit.handlers.set_ProductServices(product.get());
        ClientProductPacketServices::RegisterReceivers(kit.handlers.Extended(), product, updates, sky);
        product->set_Windows([this] { return windows.get(); });
    }
    void TearDown() override {
        windows->Clear();
        windows->Update();
        // The handlers were given a plain pointer, and product is declared after kit and so goes
        // away first. The pointer is cleared while it is still valid.
        kit.handlers.set_ProductServices(nullptr);
    }
    // A paid status counts only for a Pix the store holds, so the Pix packet goes first and status
    // 2 for the same invoice follows.
    void PayPix(std::uint32_t invoice) {
        EXPECT_EQ(kit.Feed(Bodies::Packet(Bodies::PixBody(invoice, 2500, 0, {}, u"code"))), 1);
        EXPECT_EQ(kit.Feed(Bodies::Packet(Bodies::StatusBody(invoice, 2))), 1);
    }

    // The toasts and features stand before product because its initialiser uses both, and members
    // are built in the order they are declared.
    std::shared_ptr<RecordingToasts> toasts = std::make_shared<RecordingToasts>();
    std::shared_ptr<VesmarFeatures> features = std::make_shared<VesmarFeatures>();
    TestSupport::PacketHandlerKit kit;
    std::shared_ptr<ClientProductPacketServices> product =
        std::make_shared<ClientProductPacketServices>(features, toasts);
    LoginUpdateReceiver updates{[] { return nullptr; }};
    VesmarSky sky;
    std::shared_ptr<UIManager> windows = std::make_shared<UIManager>(UIManager::Host{});
};

TEST_F(StoreRoute, WorldEntryResetsTheStoreAndAsksForItsState) {
    // The e-mail is set before the reset because it is the one thing here that must survive it.
    features->Store->Email = u"me@example.com";
    EXPECT_EQ(kit.Feed(Bodies::Packet(Bodies::StateBody(Bodies::SampleState()))), 1);
    ASSERT_TRUE(features->Store->get_Enabled());
    product->ResetStore(kit.world.Get());
    EXPECT_FALSE(features->Store->Current);
    EXPECT_EQ(features->Store->Email, u"me@example.com");
    // The whole list of sent packets is compared, so the state received above must not have caused
    // a request of its own. The frame has length 6, the sub-command 0x5259 and kind 1, without a
    // payload.
    EXPECT_EQ(kit.world.Sent().Take(), (std::vector<Bytes>{{0xBF, 0x00, 0x06, 0x52, 0x59, 0x01}}));
}

TEST_F(StoreRoute, APaidPixIsToldByAToastOnlyWithoutAStoreWindow) {
    PayPix(7);
    EXPECT_EQ(toasts->shown, (std::vector<std::u16string>{u"Payment confirmed. Thank you!|store-paid|00"}));
    VesmarStoreGump::Services services;
    services.Store = features->Store;
    services.Manager = windows;
    windows->Add(VesmarStoreGump::Create(kit.world.Get(), services));
    // A new invoice is needed: a repeated status for 7 would stay silent anyway and prove nothing
    // about the open window.
    PayPix(8);
    EXPECT_EQ(toasts->shown.size(), 1u) << "the window shows the confirmation itself";
    // A state body that ends too early. It shows that the route passes unreadable bodies to the
    // store's parser, which logs the warning, and that nothing else has warned so far.
    EXPECT_EQ(kit.Feed(Bodies::Packet({1, 1, 2})), 1);
    EXPECT_EQ(kit.log.Texts("Warning"), (std::vector<std::string>{"Vesmar: a store packet (0xBF 0x5259) the client can't read"}));
}

} // namespace
