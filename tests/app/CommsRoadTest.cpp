// Mail, members and the communication window in the running client over the local test shard: the
// login's inbox request reaches the shard and its answer fills the mailbox, new mail shows its toast,
// the shard's guild member (0xBF 0x5247) is drawn on the open world map, and the open-chat macro
// opens the communication window on its saved tab, whose online request the shard answers.
#include <gtest/gtest.h>

#include <span>

#include "app/ClientProductPacketServices.h"
#include "app/GameContext.h"
#include "app/ShardRoad.h"
#include "app/WorldMapPixels.h"
#include "base/enums/MacroSubType.h"
#include "base/enums/MacroType.h"
#include "config/ProfileManager.h"
#include "features/VesmarFeatures.h"
#include "features/comms/VesmarCommsGump.h"
#include "features/comms/VesmarCommsTab.h"
#include "features/notify/VesmarToastGump.h"
#include "game/GameActions.h"
#include "game/Macro.h"
#include "game/Map.h"
#include "game/PlayerMobile.h"
#include "game/managers/MacroManager.h"
#include "gumps/WorldMapGump.h"
#include "packets/PacketHandlers.h"
#include "platform/Texture2D.h"
#include "render/RenderTargets.h"
#include "support/MailBodies.h"

namespace {

using B = TestSupport::MailBodies;
using TestSupport::TestLoginShard;

constexpr std::uint32_t Member = 0x00000778;
constexpr std::uint32_t Lime = 0xFF32CD32;

TestLoginShard::Options WithMail() {
    TestLoginShard::Options options = AppTest::ShardRoadTest::Account(TestLoginShard::Dressed("Ardan", false));
    options.mailInbox = B::Inbox({{7, 0x100, 1700000000, true, u"Ana", u"Welcome back"}});
    options.mailOnline = B::Online({{0x200, 1, 3, u"Bera", u"Tide", u""}, {0x201, 2, 0, u"Cai", u"", u""}});
    return options;
}

class CommsRoadTest : public AppTest::ShardRoadTest {
protected:
    CommsRoadTest() : ShardRoadTest("comms-road", WithMail()) {}
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ShardRoadTest::SetUp();
    }

    static VesmarFeatures& Features(GameController& game) {
        return dynamic_cast<ClientProductPacketServices&>(game.Context().Handlers().ProductServices()).Features();
    }
    template <typename T>
    static std::shared_ptr<T> Open() {
        const auto windows = Windows();
        const auto window = windows ? windows->GetGump<T>() : nullptr;
        return window && !window->get_IsDisposed() ? window : nullptr;
    }
    using Requests = std::vector<std::pair<std::uint8_t, std::uint32_t>>;
};

TEST_F(CommsRoadTest, TheShardsMailFillsTheMailboxItsMembersReachTheMapAndTheChatMacroOpensTheWindow) {
    road.Then("the login asks for the inbox and the shard's answer fills the mailbox", [&](GameController& game) {
        World* world = GameWorld(game);
        if (!world || !Features(game).Mailbox.InboxLoaded)
            return false;
        EXPECT_EQ(shard.MailRequests(), (Requests{{1, 0}}));
        const VesmarMailbox& mailbox = Features(game).Mailbox;
        EXPECT_EQ(mailbox.Inbox.size(), 1u);
        EXPECT_EQ(mailbox.get_Unread(), 0);
        return true;
    });
    road.Then("new mail is unread and shows its toast", [&, sent = false](GameController& game) mutable {
        if (!sent) {
            shard.SendToGame(0, B::Mail(B::Arrived({8, 0x101, 1700000100, false, u"Bera", u"See you at the docks"})));
            sent = true;
        }
        const auto toast = Open<VesmarToastGump>();
        if (!toast || Features(game).Mailbox.get_Unread() != 1)
            return false;
        EXPECT_EQ(toast->get_Queue().at(0).Text, u"New message from Bera: See you at the docks");
        EXPECT_EQ(toast->get_Queue().at(0).Key, std::optional<std::u16string>(u"pm-8"));
        return true;
    });

    std::uint16_t px = 0, py = 0;
    int sent = 0;
    road.Then("the shard's guild member is drawn on the open world map", [&](GameController& game) {
        World* world = GameWorld(game);
        if (!Open<WorldMapGump>()) {
            GameActions::OpenWorldMap(*world);
            px = world->Player->X;
            py = world->Player->Y;
            return false;
        }
        // Members last 10 s of the frame clock, which runs fast here: the shard keeps sending.
        if (sent++ % 20 == 0)
            shard.SendToGame(0, B::Packet(0x5247, B::Members({{2, Member, std::uint16_t(px + 12), py,
                                                                std::uint8_t(world->Map ? world->Map->Index : 0), 80,
                                                                u"Dara"}})));
        const std::vector<WMapEntity>& members = Features(game).Members.At(FrameClock::Now);
        return members.size() == 1 && members[0].Serial == Member &&
               AppTest::MemberPixel(game, *Open<WorldMapGump>(), *world, px + 12, py) == Lime;
    });

    road.Then("the open-chat macro opens the window on the saved Online tab", [&](GameController& game) {
        World* world = GameWorld(game);
        if (!Open<VesmarCommsGump>()) {
            Open<WorldMapGump>()->Dispose();
            ProfileManager::Current->VesmarCommsTab = VesmarCommsGump::Online;
            Macro* macro = world->MacroManager->PushToBack(Macro::CreateFastMacro(u"Chat", MacroType::Open, MacroSubType::Chat));
            world->MacroManager->CurrentStep = macro->FirstStep();
            world->MacroManager->Update();
        }
        const auto comms = Open<VesmarCommsGump>();
        EXPECT_TRUE(comms);
        return !comms || comms->Tab == VesmarCommsGump::Online;
    });
    road.Then("the shard answers the window's online request", [&](GameController& game) {
        return Features(game).Mailbox.OnlineLoaded && Features(game).Mailbox.Online.size() == 2 &&
               shard.MailRequests() == Requests{{1, 0}, {4, 0}};
    });
    road.Then("the Messages tab caption counts the unread mail", [&](GameController&) {
        const auto comms = Open<VesmarCommsGump>();
        return comms && comms->get_Tabs()[VesmarCommsGump::Messages]->get_Text() == u"Messages (1)";
    });

    Client::Run(nullptr);
    ASSERT_TRUE(road.Failed.empty()) << road.Failed;
}

} // namespace
