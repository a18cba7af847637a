// The shard's own features through the production wiring: the local test shard sends framed product
// packets on a real loopback connection; each reaches its feature through the run's packet
// handlers, the shard sees the hello once per connection and again after a reconnect, a light level
// eases what the lighting reads, and leaving the game scene empties the markers and the house.
#include "app/ClientServices.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/AppTestSupport.h"
#include "app/ClientProductPacketServices.h"
#include "app/GameContext.h"
#include "app/SessionPacketServices.h"
#include "config/FrameClock.h"
#include "features/VesmarFeatures.h"
#include "features/notify/VesmarToastGump.h"
#include "game/Map.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "network/NetClient.h"
#include "network/NetClientExtLogin.h"
#include "packets/PacketHandlers.h"
#include "packets/PacketHandlersDriver.h"
#include "scenes/GameScene.h"
#include "scenes/effects/VesmarSky.h"
#include "support/LogCapture.h"
#include "support/PacketBuilder.h"
#include "support/RecordingWorldServices.h"
#include "support/TestLoginShard.h"
#include "support/TestPaths.h"
#include "support/WallClock.h"
#include "ui/UIManager.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using TestSupport::PacketBuilder;
using TestSupport::TestLoginShard;

constexpr std::int32_t Version = 0x07003200;

Bytes Product(std::uint16_t sub, const Bytes& body) {
    return PacketBuilder::Variable(0xBF).U16(sub).Raw(body).Build();
}

Bytes Text(PacketBuilder body, std::u16string_view text) {
    return body.U16(std::uint16_t(text.size())).Utf16(text, int(text.size())).Build();
}

// What the shard sends once the character is in: a marker, the house, a strike by the player, a
// light level, a product value no feature receives, a badge, a toast and a house body the client
// can't read.
std::vector<Bytes> WorldPackets(const TestLoginShard::City& city) {
    const std::uint8_t facet = std::uint8_t(city.map);
    PacketBuilder marker = PacketBuilder::Fixed(1);
    marker.U16(1).U32(7).U8(facet).U16(city.x).U16(city.y).U16(10);
    Bytes markers = Text(marker, u"Porto");
    markers.push_back(3);
    return {
        Product(0x524B, markers),
        Product(0x5250, Text(PacketBuilder::Fixed(1).U32(0x40000500).U8(1), u"Torre")),
        Product(0x524C, PacketBuilder::Fixed(1).U8(facet).U16(city.x).U16(city.y + 1).I8(0).U32(99).Build()),
        PacketBuilder::Fixed(0x4F).U8(4).Build(),
        Product(0x5244, Bytes{1}),
        Product(0x524E, PacketBuilder::Fixed(2).U16(4).Utf16(u"Mail", 4).U16(2).Build()),
        Product(0x524E, Text(PacketBuilder::Fixed(1).U8(2), u" Saved ")),
        Product(0x5250, Text(PacketBuilder::Fixed(1).U32(0x40000600).U8(4), u"Outra")),
    };
}

class ProductWiringTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppTest::ResetGlobals(TestSupport::ScratchDir("product-wiring"));
        FrameClock::Now = 10;
        VesmarSky::Bench = {};
        client.Load(Version, 0);
        client.add_Connected([this](NetClient&) { ++connects; });
        world = std::make_unique<World>(worldServices, client);
        services = ClientServices::Create(client, [this] { return world.get(); });
        handlers = &dynamic_cast<PacketHandlersDriver&>(*services.packets).Handlers();
    }
    void TearDown() override {
        client.Disconnect();
        services = GameServices();
        world.reset();
        VesmarSky::Bench = {};
        FrameClock::Now = 0;
        AppTest::ResetGlobals();
    }

    VesmarFeatures& Features() {
        return dynamic_cast<ClientProductPacketServices&>(handlers->ProductServices()).Features();
    }

    // A bounded wait on the loopback; the production network and packet handlers run every turn once
    // the game port is reached.
    bool Pump(const std::function<bool()>& done, bool production) {
        return TestSupport::FramesUntil(
            [&] {
                if (production) {
                    services.packets->ParsePackets(services.network->CollectAvailableData());
                    services.network->Flush();
                } else {
                    const auto view = client.CollectAvailableData();
                    raw.insert(raw.end(), view.begin(), view.end());
                    client.Flush();
                }
                return done();
            },
            5000);
    }

    bool Connect(std::uint16_t port) {
        const int before = connects;
        raw.clear();
        client.Connect("127.0.0.1", port);
        return Pump([&] { return connects > before; }, false);
    }

    // The login port as the login scene plays it, read here; then the relay to the game port, whose
    // packets go through the production handlers from the character list on.
    bool ToGamePort(const TestLoginShard& shard) {
        if (!Connect(shard.LoginPort()))
            return false;
        NetClientExt::Send_Seed(client, client.get_LocalIP(), 7, 0, 50, 0);
        NetClientExt::Send_FirstLogin(client, u"tester", u"s3cret");
        if (!Pump([&] { return raw.size() >= 3 && raw.size() >= std::size_t(raw[1] << 8 | raw[2]); },
                  false) ||
            raw[0] != 0xA8)
            return false;
        raw.clear();
        NetClientExt::Send_SelectServer(client, 0);
        if (!Pump([&] { return raw.size() >= 11; }, false) || raw[0] != 0x8C)
            return false;
        const std::uint32_t key =
            std::uint32_t(raw[7]) << 24 | std::uint32_t(raw[8]) << 16 | std::uint32_t(raw[9]) << 8 | raw[10];
        client.Disconnect();
        if (!Connect(shard.GamePort()))
            return false;
        client.EnableCompression();
        const Bytes rawKey{std::uint8_t(key >> 24), std::uint8_t(key >> 16), std::uint8_t(key >> 8),
                           std::uint8_t(key)};
        client.Send(rawKey, true, true);
        NetClientExt::Send_SecondLogin(client, u"tester", u"s3cret", key);
        return true;
    }

    TestSupport::RecordingWorldServices worldServices;
    NetClient client;
    std::unique_ptr<World> world;
    GameServices services;
    PacketHandlers* handlers = nullptr;
    int connects = 0;
    Bytes raw;
};

TEST_F(ProductWiringTest, TheShardsProductPacketsReachTheirFeaturesAndEveryConnectionIsGreetedOnce) {
    TestLoginShard::Options options;
    options.accounts = {{"tester", "s3cret", {TestLoginShard::Dressed("Ardan", false)}}};
    options.worldPackets = WorldPackets(options.city);
    // The skills the window may show: skill 45 alone.
    options.worldPackets.push_back({0xBF, 0x00, 0x08, 0x52, 0x58, 0x01, 0x01, 45});
    // A tutorial step of quest 9 with no title, objectives or marks.
    options.worldPackets.push_back({0xBF, 0x00, 0x13, 0x52, 0x54, 0x01, 0, 0, 0, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    TestLoginShard shard(options);
    TestSupport::LogCapture log;

    ASSERT_TRUE(ToGamePort(shard));
    // The character list greets the game connection.
    ASSERT_TRUE(Pump([&] { return !shard.Hellos().empty(); }, true));
    NetClientExt::Send_SelectCharacter(client, 0, u"Ardan", client.get_LocalIP(), 0);
    ASSERT_TRUE(Pump([&] { return Features().House.get_Inside() && log.Contains("Vesmar: a house"); }, true));
    EXPECT_EQ(shard.Hellos(), std::vector<std::size_t>{0}) << "entering the world greets no one again";

    VesmarFeatures& features = Features();
    ASSERT_EQ(features.MapMarkers.get_All().size(), 1u);
    EXPECT_EQ(features.MapMarkers.get_All()[0].Label, u"Porto");
    EXPECT_EQ(features.House.get_Serial(), 0x40000500u) << "the unreadable house body changed nothing";
    EXPECT_EQ(features.House.get_Tooltip(), u"Torre (Owner)");
    EXPECT_TRUE(features.Skills.IsShown(45));
    EXPECT_FALSE(features.Skills.IsShown(44)) << "the skill list reached the skills";
    ASSERT_TRUE(features.Tutorial.Current);
    EXPECT_EQ(features.Tutorial.Current->Quest, 9u);
    EXPECT_EQ(features.Badges.Get(u"mail"), 2);
    // The toast waits in the run's toast window, in the style of its kind.
    const auto toasts = dynamic_cast<UIManager&>(*services.windows).GetGump<VesmarToastGump>();
    ASSERT_TRUE(toasts);
    EXPECT_EQ(toasts->get_Queue(),
              (std::vector<VesmarToastGump::Entry>{{u"Saved", std::nullopt, FrameClock::Now + 6420, 3}}));
    EXPECT_EQ(services.context->Sky().get_State().statistics.boltsShown, 1u) << "the strike by the player reached the sky";
    EXPECT_TRUE(log.Contains("Unhandled 0xBF - sub: 0x5244"));
    EXPECT_EQ(log.Texts("Warning").size(), 2u) << log.Text();

    // The light level eases what the lighting reads.
    const VesmarLightEase& ease = world->IsometricLight.OverallEase;
    EXPECT_EQ(ease.Target, 4);
    EXPECT_FLOAT_EQ(ease.Value(ease.Since + 125), 2);

    // Leaving the game scene (it closes the connection) empties the markers, the house and the
    // quest marks over heads; a completed login forgets the quest marks shown on the map.
    auto& session = dynamic_cast<SessionPacketServices&>(handlers->SessionServices());
    std::unique_ptr<GameScene> scene = session.MakeGameScene(*world);
    scene->Load();
    features.QuestMarks.Replace({{0x222, 2}});
    features.Quest.ShownMarks = {{10, 20, 0}};
    features.Craft.set_LastPosition(Point2{30, 40});
    handlers->ProductServices().ResetLoginState(*world, scene->Camera);
    EXPECT_TRUE(features.Quest.ShownMarks.empty());
    EXPECT_FALSE(features.Craft.get_LastPosition()) << "and the crafting window's place";
    EXPECT_FALSE(features.Tutorial.Current) << "and the tutorial's step";
    scene->Unload();
    EXPECT_TRUE(features.MapMarkers.get_All().empty());
    EXPECT_FALSE(features.House.get_Inside());
    EXPECT_TRUE(features.QuestMarks.get_Snapshot()->empty());

    // A new connection is greeted again.
    world = std::make_unique<World>(worldServices, client);
    ASSERT_TRUE(ToGamePort(shard));
    ASSERT_TRUE(Pump([&] { return shard.Hellos().size() == 2; }, true));
    EXPECT_EQ(shard.Hellos(), (std::vector<std::size_t>{0, 1}));
    EXPECT_EQ(features.Badges.Get(u"mail"), 0) << "the greeting of a new connection starts without badges";
    EXPECT_TRUE(shard.Faults().empty());
}

} // namespace
