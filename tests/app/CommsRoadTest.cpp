// Mail, members and the communication window in the running client over the local test shard: the
// login's inbox request reaches the shard and its answer fills the mailbox, new mail shows its toast,
// the shard's guild member (0xBF 0x5247) is drawn on the open world map, and the open-chat macro
// opens the communication window on its saved tab, whose online request the shard answers. The shard's
// answer to the chat opening fills the Channels tab, and the window's sends and joins reach the shard.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <span>

#include "app/ClientProductPacketServices.h"
#include "app/GameContext.h"
#include "app/ShardRoad.h"
#include "app/WorldMapPixels.h"
#include "base/enums/MacroSubType.h"
#include "base/enums/MacroType.h"
#include "config/FrameClock.h"
#include "config/ProfileManager.h"
#include "config/Settings.h"
#include "core/Utf.h"
#include "features/VesmarFeatures.h"
#include "features/comms/VesmarCommsGump.h"
#include "features/comms/VesmarCommsMailRows.h"
#include "features/comms/VesmarCommsRow.h"
#include "features/comms/VesmarCommsTab.h"
#include "features/notify/VesmarToastGump.h"
#include "features/widgets/VesmarShopField.h"
#include "game/GameActions.h"
#include "game/Macro.h"
#include "game/Map.h"
#include "game/PlayerMobile.h"
#include "game/managers/ChatManager.h"
#include "game/managers/MacroManager.h"
#include "gumps/WorldMapGump.h"
#include "network/NetClientExtChat.h"
#include "packets/PacketHandlers.h"
#include "platform/Texture2D.h"
#include "render/RenderTargets.h"
#include "support/MailBodies.h"
#include "support/PacketBuilder.h"
#include "support/SendCapture.h"
#include "ui/controls/Label.h"
#include "ui/controls/ScrollArea.h"
#include "ui/controls/StbTextBox.h"
#include "ui/controls/VesmarButton.h"

namespace {

using B = TestSupport::MailBodies;
using Bytes = std::vector<std::uint8_t>;
using TestSupport::PacketBuilder;
using TestSupport::TestLoginShard;

constexpr std::uint32_t Member = 0x00000778;
// Opaque lime green, as the pixel is read back from the map. Red and blue are both 0x32, so the
// value is the same in ARGB and ABGR order.
constexpr std::uint32_t Lime = 0xFF32CD32;

// A chat packet (0xB2) of the command, its language and its texts.
Bytes ChatPacket(std::uint16_t command, std::initializer_list<std::u16string_view> texts,
                 std::optional<std::uint16_t> tail = std::nullopt) {
    PacketBuilder p = PacketBuilder::Variable(0xB2);
    p.U16(command).Ascii("ENU", 4);
    for (const std::u16string_view text : texts)
        p.Utf16(text);
    if (tail)
        p.U16(*tail);
    return p.Build();
}
// The character 0 stands directly before the name, so both read as one string, 0Ardan. The
// Channels tab must list the name without that first character, just as 1Bera's message must show
// as coming from Bera.
Bytes MemberPacket(std::u16string_view name) {
    PacketBuilder p = PacketBuilder::Variable(0xB2);
    p.U16(1006).Ascii("ENU", 4).U16(u'0').Utf16(name);
    return p.Build();
}

TestLoginShard::Options WithMail() {
    TestLoginShard::Options options =
        AppTest::ShardRoadTest::Account(TestLoginShard::Dressed("Ardan", false));
    options.mailInbox = B::Inbox({{7, 0x100, 1700000000, true, u"Ana", u"Welcome back"}});
    options.mailOnline = B::Online({{0x200, 1, 3, u"Bera", u"Tide", u""}, {0x201, 2, 0, u"Cai", u"", u""}});
    // Order matters: the chat line comes last, so a client that shows it has already handled the
    // channels, the members and the joined channel. The guild channel is sent ahead of General,
    // yet the tab is expected to list General first, so the list has an order of its own.
    options.chatOnOpen = {ChatPacket(1005, {u"Ardan"}),
                          ChatPacket(1000, {u"guild"}, 0x31),
                          ChatPacket(1000, {u"General"}, 0x30),
                          ChatPacket(1009, {u"General"}),
                          MemberPacket(u"Ardan"),
                          MemberPacket(u"Bera"),
                          ChatPacket(37, {u"1Bera", u"hello all"})};
    return options;
}

class CommsRoadTest : public AppTest::ShardRoadTest {
protected:
    CommsRoadTest() : ShardRoadTest("comms-road", WithMail()) {}
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        // SDL reads both driver variables when its video and audio start, so they are set before
        // the base set-up runs. The last argument replaces a value the machine already has.
        ShardRoadTest::SetUp();
    }

    static VesmarFeatures& Features(GameController& game) {
        return dynamic_cast<ClientProductPacketServices&>(game.Context().Handlers().ProductServices())
            .Features();
    }
    // Gives null when there is no window manager yet, no such window, or one already disposed. A
    // step can therefore poll this from its first call and look the window up anew each time.
    template <typename T>
    static std::shared_ptr<T> Open() {
        const auto windows = Windows();
        const auto window = windows ? windows->GetGump<T>() : nullptr;
        return window && !window->get_IsDisposed() ? window : nullptr;
    }
    using Requests = std::vector<std::pair<std::uint8_t, std::uint32_t>>;

    // The chat command as the client builds it, in the running client's language.
    template <typename Send>
    static Bytes Expected(Send send) {
        // Runs the client's own sender against a capture. Comparing with it covers the texts, the
        // password, the language and the way to the shard, while the layout comes from the same
        // sender on both sides. at(0) throws if nothing was written.
        TestSupport::SendCapture capture;
        send(capture.Client(), Utf::ToUtf16(Settings::Current->Language));
        return capture.Take().at(0);
    }
    // Reads the rows in child order, so comparing the result with a vector checks the order as
    // well as the names. Each known row type is tried in turn, which lets one helper serve all the
    // lists; other controls add nothing.
    static std::vector<std::u16string> Texts(const Game::UI::Controls::Control& area) {
        std::vector<std::u16string> texts;
        const auto& children = area.get_Children();
        // Child 0 is not read as a row. An area with no children gives an empty list, since the
        // loop does not start.
        for (std::size_t i = 1; i < children.size(); ++i) {
            if (children[i]->get_IsDisposed())
                continue;
            if (const auto row = std::dynamic_pointer_cast<VesmarCommsRow>(children[i]))
                texts.push_back(row->get_Label()->get_Text());
            else if (const auto label = std::dynamic_pointer_cast<Game::UI::Controls::Label>(children[i]))
                texts.push_back(label->get_Text());
            else if (const auto mail = std::dynamic_pointer_cast<VesmarCommsMessageRow>(children[i]))
                texts.push_back(mail->Sender->get_Text());
            else if (const auto player = std::dynamic_pointer_cast<VesmarCommsOnlineRow>(children[i]))
                texts.push_back(player->Name->get_Text());
        }
        return texts;
    }
    static std::shared_ptr<Game::UI::Controls::VesmarButton> ButtonOf(const VesmarCommsGump& gump,
                                                                      std::int32_t id) {
        for (const auto& child : gump.get_Children())
            if (const auto button = std::dynamic_pointer_cast<Game::UI::Controls::VesmarButton>(child);
                button && button->ButtonId == id && !button->get_IsDisposed())
                return button;
        return nullptr;
    }
};

// One session told as ordered steps. A step is called again until it returns true, so false means
// not yet, and in the first two steps the EXPECT lines stand behind the waiting conditions. Later
// steps build on earlier ones: the unread mail of the toast step is the 1 in the caption.
TEST_F(CommsRoadTest, TheShardsMailFillsTheMailboxItsMembersReachTheMapAndTheChatMacroOpensTheWindow) {
    road.Then("the login asks for the inbox and the shard's answer fills the mailbox",
              [&](GameController& game) {
                  World* world = GameWorld(game);
                  if (!world || !Features(game).Mailbox.InboxLoaded)
                      return false;
                  EXPECT_EQ(shard.MailRequests(), (Requests{{1, 0}}));
                  const VesmarMailbox& mailbox = Features(game).Mailbox;
                  EXPECT_EQ(mailbox.Inbox.size(), 1u);
                  EXPECT_EQ(mailbox.get_Unread(), 0);
                  return true;
              });
    // The captured flag lives in the closure between calls, so the mail goes out once however
    // often the step is polled. Repeated mails could push the unread count past 1.
    road.Then("new mail is unread and shows its toast", [&, sent = false](GameController& game) mutable {
        if (!sent) {
            shard.SendToGame(
                0, B::Mail(B::Arrived({8, 0x101, 1700000100, false, u"Bera", u"See you at the docks"})));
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
        // The first call opens the map and records where the player stands, and leaves the checks
        // to later calls. The position is kept, so each packet puts the member at the same spot.
        if (!Open<WorldMapGump>()) {
            GameActions::OpenWorldMap(*world);
            px = world->Player->X;
            py = world->Player->Y;
            return false;
        }
        // Members last 10 s of the frame clock, which runs fast here: the shard keeps sending.
        if (sent++ % 20 == 0)
            shard.SendToGame(
                0, B::Packet(0x5247,
                             B::Members({{2, Member, std::uint16_t(px + 12), py,
                                          std::uint8_t(world->Map ? world->Map->Index : 0), 80, u"Dara"}})));
        // Repeated packets for one serial must leave one member, hence the size check. The pixel
        // is read 12 tiles along x from the recorded position, 1012 for a player at 1000, so it is
        // not the player's own spot.
        const std::vector<WMapEntity>& members = Features(game).Members.At(FrameClock::Now);
        return members.size() == 1 && members[0].Serial == Member &&
               AppTest::MemberPixel(game, *Open<WorldMapGump>(), *world, px + 12, py) == Lime;
    });

    road.Then("the open-chat macro opens the window on the saved Online tab", [&](GameController& game) {
        World* world = GameWorld(game);
        if (!Open<VesmarCommsGump>()) {
            Open<WorldMapGump>()->Dispose();
            // Set before the macro runs, because the window takes its tab from the profile as it
            // opens.
            ProfileManager::Current->VesmarCommsTab = VesmarCommsGump::Online;
            Macro* macro = world->MacroManager->PushToBack(
                Macro::CreateFastMacro(u"Chat", MacroType::Open, MacroSubType::Chat));
            world->MacroManager->CurrentStep = macro->FirstStep();
            world->MacroManager->Update();
        }
        const auto comms = Open<VesmarCommsGump>();
        EXPECT_TRUE(comms);
        // A window that did not open has already failed the EXPECT above; returning true then
        // moves on instead of waiting for a tab that cannot come.
        return !comms || comms->Tab == VesmarCommsGump::Online;
    });
    road.Then("the shard answers the window's online request", [&](GameController& game) {
        // The two players are those of WithMail. The request log must be the login's {1, 0}
        // followed by a single {4, 0}, so a repeated request of either kind fails the step.
        return Features(game).Mailbox.OnlineLoaded && Features(game).Mailbox.Online.size() == 2 &&
               shard.MailRequests() == Requests{{1, 0}, {4, 0}};
    });
    road.Then("the Messages tab caption counts the unread mail", [&](GameController&) {
        const auto comms = Open<VesmarCommsGump>();
        return comms && comms->get_Tabs()[VesmarCommsGump::Messages]->get_Text() == u"Messages (1)";
    });

    // The steps above were queued and have not run yet. This call plays them while the locals they
    // capture by reference are still alive.
    Client::Run(nullptr);
    ASSERT_TRUE(road.Failed.empty()) << road.Failed;
}

// Follows one window from the chat's answer through a message and a password join to its other
// tabs. The steps share the window in comms, the shard's record of 0xB3 packets and the time of
// the last press.
TEST_F(CommsRoadTest, TheShardsChatFillsTheChannelsTabAndTheWindowsSendsReachTheShardByteForByte) {
    std::shared_ptr<VesmarCommsGump> comms;
    road.Then("the shard's answer to the login's chat opening reaches the open window's Channels tab",
              [&, sent = false](GameController& game) mutable {
                  World* world = GameWorld(game);
                  if (!world)
                      return false;
                  if (!sent) {
                      ProfileManager::Current->VesmarCommsTab = VesmarCommsGump::Channels;
                      Macro* macro = world->MacroManager->PushToBack(
                          Macro::CreateFastMacro(u"Chat", MacroType::Open, MacroSubType::Chat));
                      world->MacroManager->CurrentStep = macro->FirstStep();
                      world->MacroManager->Update();
                      sent = true;
                  }
                  comms = Open<VesmarCommsGump>();
                  if (!comms)
                      return false;
                  const auto& view = comms->get_ChannelsView();
                  const std::vector<std::u16string> log = Texts(*view.Log);
                  // Bera's line is the last of the shard's chat packets, so once it ends the log,
                  // the lists checked below are complete.
                  if (log.empty() || log.back() != u"Bera: hello all")
                      return false;
                  EXPECT_EQ(Texts(*view.Channels), (std::vector<std::u16string>{u"General", u"guild"}));
                  EXPECT_EQ(Texts(*view.Members), (std::vector<std::u16string>{u"Ardan", u"Bera"}));
                  EXPECT_EQ(comms->get_TargetLine()->get_Text(), u"To the channel General");
                  return true;
              });
    road.Then("a message typed and sent with the Send button", [&](GameController& game) {
        if (comms->MessageInput->get_Text().empty())
            comms->MessageInput->Box().SetText(u"hi there");
        if (!ClickOn(game, *ButtonOf(*comms, VesmarCommsGump::SendButton)))
            return false;
        return true;
    });
    road.Then("reaches the shard as the channel's chat command", [&](GameController&) {
        if (Received(0xB3).empty())
            return false;
        EXPECT_EQ(Received(0xB3).back(), Expected([](NetClient& c, std::u16string_view language) {
                      NetClientExt::Send_ChatTextCommand(c, NetClientExt::ChatChannelMessage, u"hi there",
                                                         language);
                  }));
        EXPECT_EQ(comms->MessageInput->get_Text(), u"");
        return true;
    });
    // Presses a second apart on the game's clock, which judges double clicks, the first a second
    // after the Send button's: a press soon after the last one, on any control, is a double click,
    // which joins the row's channel at once, without the password. (The wall clock is no measure: the
    // harness moves the game's clock by frames, and a busy machine's second holds few of them.)
    // The Join button is pressed a second after the row too.
    std::optional<std::uint32_t> lastPress;
    // False while no press is recorded. With a press at 5000 it turns true at 6001, since exactly
    // 1000 is not enough.
    const auto aSecondAfter = [&] { return lastPress && FrameClock::Now - *lastPress > 1000; };
    road.Then("the guild channel is picked", [&](GameController& game) {
        const auto row = comms->get_ChannelRows().at(u"guild");
        // Success is read from the row and not from the click, whose effect may show in a later
        // call. The first call merely starts the clock, as the Send press was not recorded; a row
        // still not selected gets another press a second after the last.
        if (row->get_Selected())
            return true;
        if (!lastPress)
            lastPress = FrameClock::Now;
        else if (aSecondAfter() && ClickOn(game, *row))
            lastPress = FrameClock::Now;
        return false;
    });
    road.Then("and joined with its password", [&](GameController& game) {
        comms->ChannelPassword->Box().SetText(u"tide");
        // No recorded press means the row was already selected when first seen. The time test
        // stands before ClickOn, so the button is not pressed while the second is running.
        return (!lastPress || aSecondAfter()) && ClickOn(game, *comms->get_ChannelsView().Join);
    });
    road.Then("the join reaches the shard", [&](GameController&) {
        // The first 0xB3 packet is the message sent before, so the join is the second. A join by
        // double click would carry no password and fail the comparison.
        if (Received(0xB3).size() < 2)
            return false;
        EXPECT_EQ(Received(0xB3).back(), Expected([](NetClient& c, std::u16string_view language) {
                      NetClientExt::Send_ChatJoinCommand(c, u"guild", u"tide", language);
                  }));
        EXPECT_EQ(comms->ChannelPassword->get_Text(), u"");
        return true;
    });
    road.Then("the Messages tab lists the shard's inbox", [&](GameController&) {
        comms->get_Tabs()[VesmarCommsGump::Messages]->Click();
        return Texts(*comms->get_MailView().Mail) == std::vector<std::u16string>{u"Ana"};
    });
    road.Then("the Online tab lists the shard's players", [&](GameController&) {
        comms->get_Tabs()[VesmarCommsGump::Online]->Click();
        return Texts(*comms->get_MailView().Players) == std::vector<std::u16string>{u"Bera", u"Cai"};
    });

    Client::Run(nullptr);
    ASSERT_TRUE(road.Failed.empty()) << road.Failed;
}

} // namespace
