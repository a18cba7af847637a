// The mail and members sub-commands through the production receivers over the handler kit's
// dispatcher: the mailbox fills, new mail shows its toast, the shard's orders open the windows,
// the login's requests and resets go through the product services, and the sends are captured.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "app/ClientProductPacketServices.h"
#include "base/text/Vesmar.h"
#include "config/FrameClock.h"
#include "features/VesmarFeatures.h"
#include "features/mail/VesmarMail.h"
#include "login/LoginUpdateReceiver.h"
#include "scenes/effects/VesmarSky.h"
#include "support/MailBodies.h"
#include "support/PacketHandlerKit.h"
#include "ui/IVesmarToasts.h"

namespace {

using B = TestSupport::MailBodies;
using Bytes = std::vector<std::uint8_t>;
using P = VesmarMessagesPacket;

// Holds one toast with its own copy of the text. The defaulted comparison lets a test check a
// whole list of toasts at once, including that there are no extra ones.
struct Shown {
    std::u16string text;
    std::optional<std::u16string> key;
    std::int32_t seconds, style;
    bool operator==(const Shown&) const = default;
};

class RecordingToasts : public IVesmarToasts {
public:
    void Show(World&, std::u16string_view text, const std::optional<std::u16string>& key, std::int32_t seconds,
              std::int32_t style) override {
        // The text arrives as a view that is only good during the call, so it is copied before
        // being stored.
        shown.push_back({std::u16string(text), key, seconds, style});
    }
    std::vector<Shown> shown;
};

class MailRoute : public ::testing::Test {
protected:
    void SetUp() override {
        Vesmar::SetInterfaceCulture("");
        kit.world.EnterWorld();
        // The handlers get a plain pointer and don't keep the services alive. The product is
        // declared after the kit and so destroyed before it, which is why TearDown takes the
        // pointer back first.
        kit.handlers.set_ProductServices(product.get());
        ClientProductPacketServices::RegisterReceivers(kit.handlers.Extended(), product, updates, sky);
        // Replaces the opening of the window with a note of the world it was asked for, so the
        // order can be checked without any user interface.
        product->Mail().OpenComms = [this](World& world) { comms.push_back(&world); };
    }
    void TearDown() override {
        kit.handlers.set_ProductServices(nullptr);
        // The frame clock is global; a time set by one test would otherwise reach the next.
        FrameClock::Now = 0;
    }

    std::shared_ptr<RecordingToasts> toasts = std::make_shared<RecordingToasts>();
    // Shared with the product services below, so the tests read the very mailbox, badges and
    // members that the receivers fill. It must be declared before the product, which is built from
    // it.
    std::shared_ptr<VesmarFeatures> features = std::make_shared<VesmarFeatures>();
    TestSupport::PacketHandlerKit kit;
    std::shared_ptr<ClientProductPacketServices> product =
        std::make_shared<ClientProductPacketServices>(features, toasts);
    LoginUpdateReceiver updates{[] { return nullptr; }};
    VesmarSky sky;
    std::vector<World*> comms;
};

TEST_F(MailRoute, TheInboxAndNewMailFillTheMailboxAndNewMailShowsItsKeyedToast) {
    EXPECT_EQ(kit.Feed(B::Mail(B::Inbox({{1, 0x100, 0, true, u"Ana", u"old"}}))), 1);
    // The body marks message 42 as read, yet it counts as unread because it has just arrived. The
    // toast's key is made from the same id: "pm-42".
    EXPECT_EQ(kit.Feed(B::Mail(B::Arrived({42, 0x101, 0, true, u"Bera", u"Hi there"}))), 1);
    const VesmarMailbox& mailbox = features->Mailbox;
    ASSERT_EQ(mailbox.Inbox.size(), 2u);
    EXPECT_EQ(mailbox.get_Unread(), 1);
    EXPECT_EQ(toasts->shown, (std::vector<Shown>{{u"New message from Bera: Hi there", u"pm-42", 0, 0}}));
    // The same id comes again as an ordinary message. It replaces the entry instead of adding one
    // and its read mark is now believed, so unread falls from 1 to 0.
    EXPECT_EQ(kit.Feed(B::Mail(B::One({42, 0x101, 0, true, u"Bera", u"Hi there"}))), 1);
    EXPECT_EQ(mailbox.get_Unread(), 0);
    EXPECT_EQ(kit.Feed(B::Mail(B::Deleted(1, true))), 1);
    EXPECT_EQ(kit.Feed(B::Mail(B::Online({{}, {}}))), 1);
    EXPECT_EQ(mailbox.Inbox.size(), 1u);
    EXPECT_EQ(mailbox.Online.size(), 2u);
    EXPECT_TRUE(kit.log.Texts("Warning").empty()) << kit.log.Text();
}

TEST_F(MailRoute, AnUnreadableBodyWarnsOnceAndLeavesTheMailboxAsItWas) {
    kit.Feed(B::Mail(B::Inbox({{1}})));
    const std::int32_t version = features->Mailbox.InboxVersion;
    // The count says two messages but only one follows. Feed still returns 1: an unreadable body
    // is consumed like a good one, and only the log and the untouched mailbox show the difference.
    EXPECT_EQ(kit.Feed(B::Mail(B::Inbox({{2}}, 2))), 1);
    EXPECT_EQ(kit.log.Texts("Warning"),
              std::vector<std::string>{"Vesmar: a message packet (0xBF 0x524D) the client can't read"});
    EXPECT_EQ(features->Mailbox.Inbox.size(), 1u);
    EXPECT_EQ(features->Mailbox.InboxVersion, version);
}

TEST_F(MailRoute, TheOpenChatOrderJoinsTheChatThenOpensTheWindowAndAnUnknownWindowDoesNothing) {
    // Takes away what was sent during the setup, so the next call returns only what the order
    // itself causes.
    kit.Sent();
    EXPECT_EQ(kit.Feed(B::Mail(B::OpenChat())), 1);
    const std::vector<Bytes> sent = kit.Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][0], 0xB5) << "the chat opening with no name";
    EXPECT_TRUE(std::all_of(sent[0].begin() + 1, sent[0].end(), [](std::uint8_t b) { return b == 0; }));
    EXPECT_EQ(comms, std::vector<World*>{&kit.world.Get()});
    // Window 4 is readable but unknown, so there is no warning to expect, only that nothing is
    // sent.
    EXPECT_EQ(kit.Feed(B::Mail(B::OpenWindow(4))), 1);
    EXPECT_TRUE(kit.Sent().empty());
}

TEST_F(MailRoute, TheLoginsInboxRequestAndTheHellosResetGoThroughTheProductServices) {
    kit.Sent();
    // The badge is set by hand to give the reset something to clear besides the inbox.
    features->Badges.Set(u"mail", 2);
    kit.Feed(B::Mail(B::Inbox({{1}})));
    product->ResetMailbox();
    EXPECT_TRUE(features->Mailbox.Inbox.empty());
    EXPECT_FALSE(features->Mailbox.InboxLoaded);
    EXPECT_EQ(features->Badges.Get(u"mail"), 0);
    product->RequestMailInbox(kit.world.Get());
    // One packet in all: the reset itself sends nothing, and the inbox is asked for only by the
    // explicit request.
    EXPECT_EQ(kit.Sent(), std::vector<Bytes>{P::Build(1, 0, false)});
}

TEST_F(MailRoute, MembersLandOnTheFrameClockAndAnUnreadableOrEmptyBodyKeepsTheLastOnes) {
    // The receiver stamps the members with this clock, and At must be given the same time base for
    // the expiry to work.
    FrameClock::Now = 5000;
    EXPECT_EQ(kit.Feed(B::Packet(0x5247, B::Members({{2, 0x777, 10, 20, 0, 80, u"G"}}))), 1);
    EXPECT_EQ(features->Members.LastSet, 5000u);
    ASSERT_EQ(features->Members.At(5000).size(), 1u);
    kit.Feed(B::Packet(0x5247, B::Members({{2, 0x778, 0, 0, 0, 90, u""}}, 2)));
    // This body is readable but lists nobody. It doesn't clear the members, who leave only by
    // expiring, so serial 0x777 is still there.
    kit.Feed(B::Packet(0x5247, B::Members({})));
    EXPECT_EQ(features->Members.At(5000).at(0).Serial, 0x777u);
    EXPECT_TRUE(kit.log.Texts("Warning").empty()) << "members are dropped without a word";
}

} // namespace
