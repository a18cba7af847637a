// Corpse records: duplicates, lookup and the facing a corpse takes when the death animation ends.
#include "game/managers/CorpseManager.h"

#include <gtest/gtest.h>

#include "game/Item.h"
#include "support/TestWorld.h"

namespace {

TEST(CorpseManagerTest, RecordsGiveTheCorpseAndItsFacing) {
    TestSupport::TestWorld world;
    CorpseManager& corpses = *world->CorpseManager;
    Item& corpse = world->GetOrCreateItem(0x40000100);
    world->GetOrCreateItem(0x40000101);
    corpses.Add(0x40000100, 0x80000020, 0x13, true);
    corpses.Add(0x40000100, 0x80000021, 2, false); // same corpse: ignored
    corpses.Add(0x40000101, 0x80000022, 5, false);
    EXPECT_EQ(corpses.GetCorpseObject(0x80000020), &corpse);
    EXPECT_EQ(corpses.GetCorpseObject(0x80000021), nullptr);

    corpses.Remove(0, 0x80000020);
    EXPECT_EQ(corpse.Layer, 0x83) << "running, direction & 7";
    EXPECT_FALSE(corpses.Exists(0x40000100, 0));
    corpses.Remove(0x40000101, 0);
    EXPECT_EQ(world->Items.at(0x40000101)->Layer, 5);
}

} // namespace
