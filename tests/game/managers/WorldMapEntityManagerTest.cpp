// World-map positions: the enable rules, query pacing, the local-update window, expiry and the
// connection an answer must come on.
#include "game/managers/WorldMapEntityManager.h"

#include <gtest/gtest.h>

#include "../RecordingGameWindows.h"
#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "game/managers/PartyManager.h"
#include "network/NetClient.h"
#include "support/LogCapture.h"
#include "support/SendCapture.h"
#include "support/TestWorld.h"

namespace {

using Kind = IGameWindows::Kind;

// Drives the world map's entity manager with a clock set by hand, then looks at the packets it
// sends and the positions it keeps. Queries need the map window, so the fixture opens it before
// each test. Answer plays the server's reply and Seen plays a local sighting, told apart by the
// last argument of AddOrUpdate. A reply counts only after a request on the same connection, so
// tests that need one accepted call RequestServerPartyGuildInfo first.
class WorldMapEntityManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ProfileManager::Current = std::make_shared<Profile>();
        world.EnterWorld();
        windows.Open(Kind::WorldMap);
        // Empties the capture, so that a test sees only the packets its own calls send.
        world.Sent().Take();
    }
    void TearDown() override { ProfileManager::Current.reset(); }

    WorldMapEntityManager& manager() { return *world->WorldMapEntityManager; }
    void At(std::uint32_t now) { world.Services().now = now; }
    void Answer(std::uint32_t serial) { manager().AddOrUpdate(serial, 10, 20, 50, 0, false, u"Bo", true); }
    // The position differs from the one in Answer and the name is empty, so a test can tell which
    // of the two wrote an entry.
    void Seen(std::uint32_t serial) { manager().AddOrUpdate(serial, 11, 21, 60, 0, true, u"", false); }

    TestSupport::TestWorld world;
    GameTest::RecordingGameWindows windows;
};

TEST_F(WorldMapEntityManagerTest, EnablingQueriesAtOnceUnlessTheServerMovesTheNewWay) {
    TestSupport::LogCapture log;
    manager().SetEnable(true);
    const auto sent = world.Sent().Take();
    ASSERT_EQ(sent.size(), 1u);
    // The second and third bytes are the packet's length with the high byte first, five in all.
    EXPECT_EQ(sent[0], (TestSupport::SendCapture::Bytes{0xF0, 0x00, 0x05, 0x01, 0x01}));

    At(1000);
    world->ClientFeatures.SetFlags(CharacterListFlags(WorldMapEntityManager::NewMovementSystemFlag),
                                   0x07003200);
    // The manager was enabled above, so this call must also switch it off again and not just keep
    // it from sending.
    manager().SetEnable(true);
    EXPECT_TRUE(world.Sent().Take().empty());
    EXPECT_TRUE(log.Contains("Server support new movement system"));
    EXPECT_FALSE(manager().get_Enabled());
}

TEST_F(WorldMapEntityManagerTest, QueriesArePacedAndAskForAbsentPartyMembers) {
    world->PartyManager->Leader = 0x20;
    // No mobile with this serial is created, so the member counts as absent and a party query
    // follows the guild query.
    world->PartyManager->Members[0].emplace(world.Get(), 0x20);
    manager().RequestServerPartyGuildInfo(false);
    manager().RequestServerPartyGuildInfo(false);
    EXPECT_EQ(world.Sent().TakeIds(), (std::vector<std::uint8_t>{0xF0, 0xF0})) << "guild, then party, once";
    // One millisecond short of 250, so the request is still held back.
    At(249);
    manager().RequestServerPartyGuildInfo(false);
    EXPECT_TRUE(world.Sent().Take().empty());
    At(250);
    windows.open.clear();
    manager().RequestServerPartyGuildInfo(false);
    EXPECT_TRUE(world.Sent().Take().empty()) << "not enabled without the world map";
}

TEST_F(WorldMapEntityManagerTest, SeenMembersUpdateOnlyWithinTenSecondsOfAnAnswer) {
    manager().RequestServerPartyGuildInfo(true);
    At(50);
    Seen(0x30);
    EXPECT_TRUE(manager().Entities.empty()) << "no answer yet";
    At(100);
    Answer(0x20);
    // 100 + 10000 is the last moment that still counts; one millisecond later the sighting is
    // dropped.
    At(10100);
    Seen(0x20);
    EXPECT_EQ(manager().Entities.at(0x20).X, 11);
    // The sighting moved the entry but its empty name did not erase the known one.
    EXPECT_EQ(manager().Entities.at(0x20).Name, u"Bo");
    At(10101);
    Seen(0x21);
    EXPECT_FALSE(manager().Entities.contains(0x21));
}

TEST_F(WorldMapEntityManagerTest, PositionsNotRefreshedForTwoSecondsDisappear) {
    manager().RequestServerPartyGuildInfo(true);
    At(1000);
    Answer(0x20); // lives until 2000 + 1000
    // An entry is still kept at the very moment its time ends.
    At(3000);
    manager().RemoveUnupdatedWEntity();
    EXPECT_TRUE(manager().Entities.contains(0x20));
    At(3500);
    manager().RemoveUnupdatedWEntity(); // at most once a second
    // A full second after the pass at 3000, so this pass runs and finds the entry overdue.
    At(4000);
    manager().RemoveUnupdatedWEntity();
    EXPECT_FALSE(manager().Entities.contains(0x20));
}

TEST_F(WorldMapEntityManagerTest, AnAnswerAfterAReconnectIsDropped) {
    Answer(0x20);
    EXPECT_TRUE(manager().Entities.empty()) << "nothing was asked";
    manager().RequestServerPartyGuildInfo(true);
    // The reconnect comes between the request and its answer, so the answer belongs to a
    // connection that was never asked.
    world.Net().Connect("127.0.0.1", 2593);
    (void)world.Net().CollectAvailableData();
    Answer(0x20);
    EXPECT_TRUE(manager().Entities.empty());
    At(1000);
    manager().RequestServerPartyGuildInfo(true);
    Answer(0x20);
    EXPECT_TRUE(manager().Entities.contains(0x20));
}

} // namespace
