// The sample quest windows: each quest scene's mode, quests and counters, the rewards the Parts of
// the quest window draw, names matched exactly, and the tracker step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "snapshot/scenes/VesmarQuestMock.h"

namespace {

using Packet = VesmarQuestPacket;

// The done counts of the first quest's objectives.
std::vector<std::int32_t> Done(const Packet::Window& window) {
    // Reads only the first quest. at(0) throws on a window without quests, so callers check for
    // that first.
    std::vector<std::int32_t> done;
    for (const Packet::Objective& objective : window.Quests.at(0).Objectives)
        done.push_back(objective.Done);
    return done;
}

TEST(SnapshotQuestMockTest, EachQuestSceneHasItsModeQuestsAndCounters) {
    struct Case {
        const char* scene;
        std::uint8_t mode;
        std::vector<std::uint32_t> quests;
        std::vector<std::int32_t> done;
    };
    // The done counts are those of quest 403, which comes first in each window that has quests. It
    // moves from 0,0,0 on offer through 1,0,0 under way to 1,1,1 when ready. "diario-vazio" has no
    // quests, and its empty count list makes the loop skip Done.
    const Case cases[] = {
        {"missao-oferta", Packet::Offer, {403}, {0, 0, 0}},
        {"missao-andamento", Packet::Underway, {403}, {1, 0, 0}},
        {"missao-entrega", Packet::Ready, {403}, {1, 1, 1}},
        {"missao-escolha", Packet::Choose, {403, 404, 405}, {0, 0, 0}},
        {"diario", Packet::Journal, {403, 404, 405}, {1, 0, 0}},
        {"diario-vazio", Packet::Journal, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        const std::optional<Packet::Window> window = VesmarQuestMock::For(c.scene);
        ASSERT_TRUE(window);
        EXPECT_EQ(window->Mode, c.mode);
        std::vector<std::uint32_t> numbers;
        for (const Packet::Quest& quest : window->Quests)
            numbers.push_back(quest.Number);
        EXPECT_EQ(numbers, c.quests);
        if (!c.done.empty()) {
            EXPECT_EQ(Done(*window), c.done);
        }
        // Only the windows of a giver speak.
        EXPECT_EQ(window->Npc.empty(), c.mode == Packet::Journal);
    }
    EXPECT_TRUE(VesmarQuestMock::For("missao-entrega")->Quests[0].Objectives[2].Complete());
    EXPECT_EQ(VesmarQuestMock::For("diario")->Tracked, VesmarQuestMock::Hunt);
    // The second quest of the choice, 404, is the one whose first objective needs 10.
    EXPECT_EQ(VesmarQuestMock::For("missao-escolha")->Quests[1].Objectives.at(0).Needed, 10);
}

// The three rewards differ in form: an item with an amount, an item with a hue, and one with
// graphic 0, which has no picture and so must at least carry a name.
TEST(SnapshotQuestMockTest, TheDeliveryCarriesTheThreeRewardsAndItsPlaceOnTheMap) {
    const Packet::Quest delivery = VesmarQuestMock::For("missao-oferta")->Quests.at(0);
    ASSERT_EQ(delivery.Rewards.size(), 3u);
    EXPECT_EQ(delivery.Rewards[0].Graphic, 3821);
    EXPECT_EQ(delivery.Rewards[0].Amount, 500u);
    EXPECT_EQ(delivery.Rewards[1].Graphic, 0x0E76);
    EXPECT_EQ(delivery.Rewards[1].Hue, 0x481);
    EXPECT_EQ(delivery.Rewards[2].Graphic, 0);
    EXPECT_FALSE(delivery.Rewards[2].Name.empty());
    EXPECT_EQ(delivery.Marks.size(), 1u);
    EXPECT_TRUE(VesmarQuestMock::For("missao-escolha")->Quests[1].Marks.empty());
}

TEST(SnapshotQuestMockTest, NamesMatchExactlyAndTheTrackerHasTwoObjectives) {
    // Wrong case, a bare prefix, a trailing blank and the empty name all give no window, and so do
    // names that belong to no quest window. For returns an empty optional and does not throw.
    for (const char* name : {"MISSAO-OFERTA", "missao", "diario ", "", "craft", "rastreador"})
        EXPECT_FALSE(VesmarQuestMock::For(name)) << name;
    // One objective is done and one is still open, so both states are present in the tracker.
    const VesmarTutorial::Step tracker = VesmarQuestMock::Tracker();
    ASSERT_EQ(tracker.Objectives.size(), 2u);
    EXPECT_TRUE(tracker.Objectives[0].Complete());
    EXPECT_FALSE(tracker.Objectives[1].Complete());
    EXPECT_FALSE(tracker.Title.empty());
}

} // namespace
