// The journal in the running client: the game actions open it, a speech packet from the test shard
// reaches its list through the journal manager, the actions fold, unfold and close it by kind, and
// gumps.xml's kind 6 makes it again.
#include <gtest/gtest.h>

#include "app/GameContext.h"
#include "app/ShardRoad.h"
#include "game/GameActions.h"
#include "game/IGameWindows.h"
#include "game/World.h"
#include "game/managers/JournalManager.h"
#include "gumps/JournalGump.h"
#include "render/RenderedText.h"
#include "ui/GumpKinds.h"

namespace {

// An ASCII speech line (0x1C) of the system, text kind 1.
std::vector<std::uint8_t> SystemLine(const std::string& text) {
    // Bytes 1 and 2 are left zero for the length, which is filled in once the whole packet is
    // built.
    std::vector<std::uint8_t> packet{0x1C, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0x3B, 0, 3};
    const std::string name = "System";
    // The name field has a fixed width of 30 bytes, so "System" is followed by 24 zeros.
    for (std::size_t i = 0; i < 30; ++i)
        packet.push_back(i < name.size() ? std::uint8_t(name[i]) : 0);
    packet.insert(packet.end(), text.begin(), text.end());
    packet.push_back(0);
    // The length counts the whole packet, high byte first. For "Welcome to the road" it is 14 + 30
    // + 19 + 1 = 64, written as 0x00 0x40.
    packet[1] = std::uint8_t(packet.size() >> 8);
    packet[2] = std::uint8_t(packet.size());
    return packet;
}

class JournalRoadTest : public AppTest::ShardRoadTest {
protected:
    JournalRoadTest() : ShardRoadTest("journal-road", Account(TestSupport::TestLoginShard::Dressed("Ardan", false))) {}
    void SetUp() override {
        ShardRoadTest::SetUp();
        // The entries are static and outlive a test. They are cleared before and after, so a line
        // from another test cannot pass for this one's.
        JournalManager::Entries().clear();
    }
    void TearDown() override {
        JournalManager::Entries().clear();
        ShardRoadTest::TearDown();
    }
    // Disposed journals are not filtered out here; the closing step waits until the manager no
    // longer gives one.
    static std::shared_ptr<JournalGump> Journal() {
        const auto windows = Windows();
        return windows ? windows->GetGump<JournalGump>() : nullptr;
    }
    // A part of the entry's text is enough, so anything shown around the line does not matter. A
    // journal without a list counts as having no lines.
    static bool Lists(const JournalGump& journal, const std::u16string& line) {
        const auto& list = journal.get_List();
        for (std::int32_t i = 0; list && i < list->Count(); ++i)
            if (list->TextAt(i)->get_Text().find(line) != std::u16string::npos)
                return true;
        return false;
    }
};

TEST_F(JournalRoadTest, TheShardsSpeechReachesTheOpenJournalWhichTheActionsFoldAndClose) {
    using Kind = IGameWindows::Kind;
    road.Then("in the world, the actions open the journal", [&](GameController& game) {
        World* world = GameWorld(game);
        if (!world)
            return false;
        GameActions::OpenJournal(*world);
        return Journal() != nullptr;
    });
    road.Then("the shard says something", [&](GameController&) {
        EXPECT_EQ(Journal()->X, 64);
        // The packet travels over the shard's connection, so the next step polls the list for it.
        shard.SendToGame(0, SystemLine("Welcome to the road"));
        return true;
    });
    road.Then("the line is listed", [&](GameController&) { return Lists(*Journal(), u"Welcome to the road"); });
    road.Then("the actions fold, unfold and close it", [&](GameController& game) {
        IGameWindows& windows = game.Context().GameWindows();
        windows.SetMinimized(Kind::Journal, 0, true);
        EXPECT_TRUE(Journal()->get_IsMinimized());
        EXPECT_TRUE(windows.IsMinimized(Kind::Journal, 0));
        // The journal is folded at this point, so this call has to find the open window and unfold
        // it.
        GameActions::OpenJournal(*GameWorld(game));
        EXPECT_FALSE(Journal()->get_IsMinimized()) << "opening an open journal unfolds it";
        windows.Dispose(Kind::Journal, 0);
        return true;
    });
    road.Then("closed; gumps.xml's kind 6 makes it again", [&](GameController& game) {
        if (Journal())
            return false;
        const GumpKinds::Kind* kind = GumpKinds::Shared().Find(6);
        EXPECT_TRUE(kind && kind->Create);
        // The EXPECT above only records a failure, so the check is repeated before Create is
        // called.
        if (kind && kind->Create) {
            const auto restored = std::dynamic_pointer_cast<JournalGump>(kind->Create(*GameWorld(game)));
            // The first journal is gone, so the line can only have come from the entries
            // JournalManager kept.
            EXPECT_TRUE(restored && Lists(*restored, u"Welcome to the road")) << "filled from the manager";
            // The step adds no window itself, so Create has to have made the journal known to the
            // game's windows.
            EXPECT_TRUE(game.Context().GameWindows().IsOpen(Kind::Journal, 0));
            if (restored)
                restored->Dispose();
        }
        return true;
    });

    Client::Run(nullptr);
    ASSERT_TRUE(road.Failed.empty()) << road.Failed;
}

} // namespace
