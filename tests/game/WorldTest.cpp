// The world: the tables by serial, the frame update with its deferred removals and range sweep,
// removal of contents, containment, the facet switch, logout and the nearest/next searches.
#include <gtest/gtest.h>

#include <algorithm>

#include "RecordingGameWindows.h"
#include "WorldFixture.h"
#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "game/Chunk.h"
#include "game/EoAssist.h"
#include "game/Map.h"
#include "game/SerialHelper.h"
#include "game/managers/HouseManager.h"
#include "game/managers/MessageManager.h"
#include "game/managers/PartyManager.h"
#include "game/managers/TargetManager.h"
#include "game/managers/WorldMapEntityManager.h"
#include "support/LogCapture.h"

using namespace WorldTest;

namespace {

// Checks World through its public tables, its frame update and the calls recorded by the fake
// services. Each test gets a fresh world from WorldFixture, places entities with the harness
// helpers, runs an operation or a frame, and then looks at the tables, the entities and the
// recorded calls. Removal has two stages that the tests keep apart: an entity is first marked
// destroyed and later dropped from its table. A reference to it holds only until the drop, so
// tests that look at it afterwards keep a shared_ptr.
class WorldUpdate : public WorldFixture {};
class WorldTables : public WorldFixture {};
class WorldContents : public WorldFixture {};
class WorldFacet : public WorldFixture {};
class WorldClear : public WorldFixture {};
class WorldSearch : public WorldFixture {};

// Walks the TileNext chain of one cell and compares addresses, so an equal serial on another
// object does not count. Chunks are 8 by 8 tiles: (101, 100) is cell (5, 4) of its chunk. Without
// a map or a chunk the answer is false.
bool InCell(World& world, const GameObject& object, std::int32_t x, std::int32_t y) {
    Chunk* chunk = world.Map ? world.Map->PeekChunk(x, y) : nullptr;
    for (GameObject* o = chunk ? chunk->GetHeadObject(x % 8, y % 8) : nullptr; o; o = o->TileNext)
        if (o == &object)
            return true;
    return false;
}

} // namespace

TEST_F(WorldTables, GetGivesLiveEntitiesOfEverySerialButTheTwoThatNameNothing) {
    Item& item = world->GetOrCreateItem(0x40000001);
    Mobile& mobile = world->GetOrCreateMobile(0x00000001);
    EXPECT_EQ(world->Get(0x40000001), &item);
    EXPECT_EQ(world->Get(0x00000001), &mobile);
    EXPECT_EQ(world->Get(0x40000002), nullptr);

    // Entries under serials that name nothing are never handed out; a falling body, kept under its
    // serial with the top bit set, is found by Get though Contains does not count it.
    const auto body = std::make_shared<Mobile>(*world, 0x80000001);
    // Placed straight into the table, because the test needs entries under serials that the usual
    // creation is not asked for here.
    world->Mobiles.emplace(0x80000001, body);
    world->Items.emplace(0, std::make_shared<Item>(*world, 0));
    world->Items.emplace(0xFFFFFFFF, std::make_shared<Item>(*world, 0xFFFFFFFF));
    for (std::uint32_t serial : {0u, 0xFFFFFFFFu})
        EXPECT_EQ(world->Get(serial), nullptr) << std::hex << serial;
    EXPECT_EQ(world->Get(0x80000001), body.get());
    for (std::uint32_t serial : {0u, 0x80000001u, 0xFFFFFFFFu})
        EXPECT_FALSE(world->Contains(serial)) << std::hex << serial;

    // A destroyed entry is absent for Get and present for Contains.
    world->RemoveItem(0x40000001, false);
    // Passing false to RemoveItem destroys the item but leaves its entry, which is why the two
    // look-ups disagree from here on.
    EXPECT_EQ(world->Get(0x40000001), nullptr);
    EXPECT_TRUE(world->Contains(0x40000001));

    // A mobile serial looks in the items when the mobiles lack it, and the other way round.
    auto stray = std::make_shared<Item>(*world, 0x00000002);
    world->Items.emplace(0x00000002, stray);
    EXPECT_EQ(world->Get(0x00000002), stray.get());
    auto odd = std::make_shared<Mobile>(*world, 0x40000009);
    world->Mobiles.emplace(0x40000009, odd);
    EXPECT_EQ(world->Get(0x40000009), odd.get());
}

TEST_F(WorldTables, CreationReplacesADestroyedEntryAndKeepsALiveOne) {
    Item& item = world->GetOrCreateItem(0x40000001);
    // The same address shows that a second request for a live serial makes no new item and does
    // not reset the first.
    EXPECT_EQ(&world->GetOrCreateItem(0x40000001), &item);
    EXPECT_EQ(item.Container, Item::NoContainer);
    EXPECT_TRUE(item.WantUpdateMulti);
    EXPECT_TRUE(item.AnimationEnabled);
    EXPECT_EQ(item.MeshIndex, -1);
    const std::shared_ptr<Item> old = world->Items[0x40000001];
    world->RemoveItem(0x40000001, false);
    EXPECT_TRUE(old->IsDestroyed);
    Item& fresh = world->GetOrCreateItem(0x40000001);
    EXPECT_NE(&fresh, old.get());
    EXPECT_FALSE(fresh.IsDestroyed);

    Mobile& mobile = world->GetOrCreateMobile(0x20);
    EXPECT_EQ(mobile.Serial, 0x20u);
    EXPECT_EQ(&world->GetOrCreateMobile(0x20), &mobile);
    // The old entry is held while the new one is made, so that its memory cannot be reused for
    // it: without the hold a build whose allocator reuses freed memory at once (Release) could
    // hand out the same address, and the comparison would say nothing.
    const std::shared_ptr<Mobile> oldMobile = world->Mobiles[0x20];
    world->RemoveMobile(0x20, false);
    EXPECT_TRUE(oldMobile->IsDestroyed);
    Mobile& freshMobile = world->GetOrCreateMobile(0x20);
    EXPECT_NE(&freshMobile, oldMobile.get());
    EXPECT_FALSE(freshMobile.IsDestroyed);
}

TEST_F(WorldUpdate, WithoutAPlayerOnlyTheVoiceTicks) {
    world->LiftedItem = 0x40000001;
    world->GetOrCreateItem(0x40000001);
    Frame(100);
    // The whole list is compared, so one more service call of any kind in this frame would fail
    // the test.
    EXPECT_EQ(services.calls, std::vector<std::string>{"VoiceTick"});
    // EnterWorld was not called, so there is no player, and the lifted item stays pending instead
    // of being taken out.
    EXPECT_EQ(world->LiftedItem, 0x40000001u);
}

TEST_F(WorldUpdate, TheLiftedItemLeavesTheWorldAndItsWindowIsRefreshed) {
    PlayerMobile& player = EnterWorld();
    Item& sword = ItemIn(0x40000010, player);
    sword.Layer = 2;
    Item& corpse = GroundItem(0x40000020, 101, 100);
    corpse.Graphic = 0x2006;
    Item& loot = ItemIn(0x40000021, corpse);
    // The frame drops the table's entry, so this extra owner is what lets IsDestroyed be read
    // afterwards.
    const std::shared_ptr<Item> kept = world->Items[sword.Serial];

    world->LiftedItem = sword.Serial;
    services.calls.clear();
    Frame(10);
    EXPECT_EQ(world->LiftedItem, 0u);
    // Unlike an entity caught by the range sweep, a lifted item leaves the table in the same frame
    // that destroys it.
    EXPECT_FALSE(world->Contains(0x40000010));
    EXPECT_TRUE(kept->IsDestroyed);
    EXPECT_EQ(player.FirstChild, nullptr);
    // The paper doll belongs to the holder: 100 is PlayerSerial, 0x100, in hex.
    EXPECT_TRUE(services.Called("RefreshPaperDoll 100"));

    world->LiftedItem = loot.Serial;
    services.calls.clear();
    Frame(10);
    // Either serial passes, so the test does not fix which container window is refreshed. The grid
    // loot call below must name the corpse.
    EXPECT_TRUE(services.Called("RefreshContainer 40000021") || services.Called("RefreshContainer 40000020"));
    EXPECT_TRUE(services.Called("RefreshGridLoot 40000020"));

    // A serial with the top bit is no lifted item.
    world->LiftedItem = 0x80000005;
    Frame(10);
    EXPECT_EQ(world->LiftedItem, 0x80000005u);
}

TEST_F(WorldUpdate, TheSweepRunsAfterFiftyMillisecondsAndRemovesInTheNextFrame) {
    EnterWorld(100, 100);
    world->ViewRange = 18;
    // The range is inclusive. With ViewRange 18 and the centre at (100, 100), the mobile at x 118
    // and the item at x 82 are 18 tiles away and stay; y 119 and x 81 are 19 away and go.
    Mobile& edge = MobileAt(0x20, 118, 100);
    Mobile& beyond = MobileAt(0x21, 100, 119);
    Item& ground = GroundItem(0x40000001, 81, 100);
    Item& near = GroundItem(0x40000002, 82, 100);

    Frame(0); // now 0: the first check time has not passed yet
    EXPECT_FALSE(beyond.IsDestroyed);
    Frame(1);
    // A sweep runs once now is greater than the check time, then sets the next one to now + 50: 1
    // > 0 runs it, and 1 + 50 = 51.
    EXPECT_EQ(world->NextRangeCheckTime, 51u);
    EXPECT_TRUE(beyond.IsDestroyed);
    EXPECT_TRUE(ground.IsDestroyed);
    EXPECT_FALSE(edge.IsDestroyed);
    EXPECT_FALSE(near.IsDestroyed);
    EXPECT_TRUE(world->Contains(0x21)) << "destroyed now, dropped in the next frame";
    EXPECT_TRUE(world->Contains(0x40000001));
    // This frame drops the swept entries, so the references to them must not be used after it; the
    // checks below go by serial.
    Frame(1);
    EXPECT_FALSE(world->Contains(0x21));
    EXPECT_FALSE(world->Contains(0x40000001));
    EXPECT_TRUE(world->Contains(0x20));

    // Until now passes the next check time nothing more is swept.
    edge.X = 119;
    // 51 is not greater than 51, so reaching the check time is not enough; at 52 the sweep runs
    // and sets 52 + 50 = 102.
    Frame(49); // now 51
    EXPECT_FALSE(edge.IsDestroyed);
    Frame(1); // now 52
    EXPECT_TRUE(edge.IsDestroyed);
    EXPECT_EQ(world->NextRangeCheckTime, 102u);
    EXPECT_FALSE(world->Player->IsDestroyed);
}

TEST_F(WorldUpdate, HeldItemsAreNeverSweptAndMultisReachFarther) {
    PlayerMobile& player = EnterWorld(100, 100);
    world->ViewRange = 18;
    Item& bag = GroundItem(0x40000001, 101, 100);
    Item& far = ItemIn(0x40000002, bag);
    // 400 tiles from the centre. A held item's own coordinates must not count, or bags and
    // equipment would be emptied by the sweep.
    far.X = 500;
    Item& worn = ItemIn(0x40000003, player);
    worn.X = 900;

    // 31 tiles from the centre, well past the view range of 18, while the multi placed at x 132 is
    // one tile too far.
    Item& house = GroundItem(0x40000010, 131, 100);
    house.IsMulti = true;
    Item& gone = GroundItem(0x40000011, 132, 100);
    gone.IsMulti = true;
    Item& kept = GroundItem(0x40000012, 132, 100);
    kept.IsMulti = true;
    // Same tile as the multi that is removed. The bonus and the registered house are what set this
    // one apart at 32 tiles.
    kept.MultiDistanceBonus = 5;
    world->HouseManager->Houses[kept.Serial] = std::make_unique<House>(*world, kept.Serial);

    // One frame only: swept items are destroyed but still in the table, so the references checked
    // below remain valid.
    Frame(1);
    EXPECT_FALSE(far.IsDestroyed);
    EXPECT_FALSE(worn.IsDestroyed);
    EXPECT_FALSE(house.IsDestroyed) << "31 tiles away: within a multi's range";
    EXPECT_TRUE(gone.IsDestroyed) << "no house holds it back";
    EXPECT_FALSE(kept.IsDestroyed) << "its house is still in range";
    EXPECT_NE(world->HouseManager->TryGetHouse(kept.Serial), nullptr);
}

TEST_F(WorldUpdate, GuildAndPartyMembersReachTheWorldMap) {
    EnterWorld(100, 100);
    // The world map shows the party, and the server has answered a position query.
    GameTest::RecordingGameWindows windows;
    windows.Open(IGameWindows::Kind::WorldMap);
    ProfileManager::Current = std::make_shared<Profile>();
    // Current is shared by the whole program. The guard resets it even when a failed ASSERT leaves
    // the test early, so the profile does not leak into other tests.
    struct ResetProfile {
        ~ResetProfile() { ProfileManager::Current.reset(); }
    } resetProfile;
    // Both this request and the entry added on the next line come before the frame, since together
    // they stand for a server that has answered.
    world->WorldMapEntityManager->RequestServerPartyGuildInfo(true);
    world->WorldMapEntityManager->AddOrUpdate(0x99, 1, 2, 3, 0, true, u"", true);
    Mobile& guild = MobileAt(0x20, 101, 100);
    guild.Notoriety = 2;
    guild.Hits = 30;
    guild.HitsMax = 40;
    guild.Name = u"Ally";
    Mobile& party = MobileAt(0x21, 102, 100);
    Mobile& stranger = MobileAt(0x22, 103, 100);
    // Members are filled in while Leader is still unset, which is the state the first frame has to
    // treat as no party.
    world->PartyManager->Members[0].emplace(*world, party.Serial);
    world->PartyManager->Members[1].emplace(*world, stranger.Serial);
    Frame(1);
    auto& entities = world->WorldMapEntityManager->Entities;
    // Must come before the indexing below, because operator[] would insert an empty entry for a
    // missing serial.
    ASSERT_TRUE(entities.contains(0x20));
    EXPECT_TRUE(entities[0x20].IsGuild);
    // Health is stored as a percentage: 30 of 40 hits gives 75.
    EXPECT_EQ(entities[0x20].HP, 75);
    EXPECT_EQ(entities[0x20].Map, 0);
    EXPECT_EQ(entities[0x20].Name, u"Ally");
    EXPECT_FALSE(entities.contains(0x21)) << "a party without leader has no members to show";

    world->PartyManager->Leader = party.Serial;
    Frame(1);
    ASSERT_TRUE(entities.contains(0x21));
    EXPECT_FALSE(entities[0x21].IsGuild);
    // Neither Hits nor HitsMax was set for this mobile, and its percentage comes out as 0.
    EXPECT_EQ(entities[0x21].HP, 0);
    EXPECT_EQ(entities[0x21].X, 102);
}

TEST_F(WorldContents, RemoveItemTakesEverythingInsideWithIt) {
    EnterWorld();
    Item& bag = GroundItem(0x40000001, 101, 100);
    Item& pouch = ItemIn(0x40000002, bag);
    Item& coin = ItemIn(0x40000003, pouch);
    Item& gem = ItemIn(0x40000004, bag);
    // Holds the bag, the pouch, the coin and the gem, so their links can be read whatever happens
    // to the table.
    std::vector<std::shared_ptr<Item>> kept;
    for (std::uint32_t s : {0x40000001u, 0x40000002u, 0x40000003u, 0x40000004u})
        kept.push_back(world->Items[s]);

    // With false the whole nest is destroyed, the coin two levels down included, yet the four
    // entries stay in the table.
    EXPECT_TRUE(world->RemoveItem(bag.Serial, false));
    for (const auto& item : kept) {
        EXPECT_TRUE(item->IsDestroyed);
        EXPECT_TRUE(world->Contains(item->Serial));
        EXPECT_EQ(item->Container, Item::NoContainer);
    }
    // The sibling and container links are cleared too, so a destroyed item does not lead back to
    // its old neighbours.
    EXPECT_EQ(coin.Previous, nullptr);
    EXPECT_EQ(gem.Next, nullptr);
    // False means that nothing live was found: a destroyed entry and an unknown serial give the
    // same answer.
    EXPECT_FALSE(world->RemoveItem(bag.Serial, true)) << "already destroyed";
    EXPECT_FALSE(world->RemoveItem(0x4000FFFF, true));

    Item& box = GroundItem(0x40000011, 101, 100);
    ItemIn(0x40000012, box);
    // With true the entries of the box and its contents are erased at once, with no frame in
    // between.
    EXPECT_TRUE(world->RemoveItem(box.Serial, true));
    EXPECT_FALSE(world->Contains(0x40000011));
    EXPECT_FALSE(world->Contains(0x40000012));
}

TEST_F(WorldContents, RemoveMobileTakesItsEquipmentAndForgetsItsGlow) {
    EnterWorld();
    Mobile& mobile = MobileAt(0x20, 101, 100);
    Item& pack = ItemIn(0x40000001, mobile);
    ItemIn(0x40000002, pack);
    ItemIn(0x40000003, mobile);
    // Both worn items go, and so does the one inside the pack, which the mobile holds only
    // indirectly.
    EXPECT_TRUE(world->RemoveMobile(0x20, true));
    EXPECT_FALSE(world->Contains(0x20));
    for (std::uint32_t s : {0x40000001u, 0x40000002u, 0x40000003u})
        EXPECT_FALSE(world->Contains(s)) << std::hex << s;
    EXPECT_TRUE(services.Called("RemoveGlow 20"));
    EXPECT_FALSE(world->RemoveMobile(0x99, true));
    // The glow is removed even for a serial that names no mobile, although RemoveMobile returns
    // false for it.
    EXPECT_TRUE(services.Called("RemoveGlow 99"));
}

TEST_F(WorldContents, RemovalOfAVeryDeepNestIsBounded) {
    EnterWorld();
    Item* holder = &GroundItem(0x40000000, 101, 100);
    // Builds a chain of 50,000 items, each inside the one before. A removal that called itself
    // once per level could exhaust the stack here.
    for (std::uint32_t i = 1; i <= 50000; ++i) {
        Item& inner = world->GetOrCreateItem(0x40000000 + i);
        // Linked by hand instead of through PutIntoContainer, so both halves of the relation must
        // be set: the holder's serial in the child and the child in the holder's list.
        inner.Container = holder->Serial;
        holder->PushToBack(&inner);
        holder = &inner;
    }
    EXPECT_EQ(holder->get_RootContainer(), 0x40000000u);
    EXPECT_TRUE(world->RemoveItem(0x40000000, true));
    // The player is kept among the mobiles, so an empty item table means that no level of the nest
    // was left behind.
    EXPECT_TRUE(world->Items.empty());
}

TEST_F(WorldContents, AnItemNeverGoesIntoItselfOrItsOwnContents) {
    PlayerMobile& player = EnterWorld();
    Item& bag = GroundItem(0x40000001, 101, 100);
    Item& pouch = ItemIn(0x40000002, bag);
    Item& coin = ItemIn(0x40000003, pouch);
    // Started after the setup, so the three warnings counted below come from the three refused
    // moves.
    TestSupport::LogCapture log;
    EXPECT_FALSE(world->PutIntoContainer(bag, bag));
    EXPECT_FALSE(world->PutIntoContainer(bag, pouch));
    // The coin is two levels down, so comparing with the direct holder alone would not catch this
    // loop.
    EXPECT_FALSE(world->PutIntoContainer(bag, coin));
    EXPECT_EQ(log.Texts("Warning").size(), 3u);
    EXPECT_TRUE(log.Contains("0x40000001 cannot go into 0x40000003"));
    // A refused move changes nothing: the bag is still on the ground, in its cell, with the pouch
    // inside.
    EXPECT_TRUE(bag.OnGround());
    EXPECT_TRUE(InCell(*world, bag, 101, 100));
    EXPECT_EQ(pouch.Container, bag.Serial);

    // Moving a child up into an ancestor is fine, and it goes to the back.
    Item& gem = ItemIn(0x40000004, bag);
    // The coin leaves the pouch and joins the bag's list at the end, which now reads pouch, gem,
    // coin.
    EXPECT_TRUE(world->PutIntoContainer(coin, bag));
    EXPECT_EQ(coin.Container, bag.Serial);
    EXPECT_EQ(pouch.FirstChild, nullptr);
    EXPECT_EQ(gem.Next, &coin);
    // Putting an item into the holder it is already in moves it to the back: gem, coin, pouch.
    EXPECT_TRUE(world->PutIntoContainer(pouch, bag));
    EXPECT_EQ(bag.GetLast(), &pouch);

    // Into a mobile: off the ground and its tile.
    EXPECT_TRUE(world->PutIntoContainer(bag, player));
    EXPECT_EQ(bag.Container, player.Serial);
    EXPECT_FALSE(InCell(*world, bag, 101, 100));
    EXPECT_EQ(bag.get_RootContainer(), player.Serial);
    // The root follows the holders upwards, from the coin to the bag to the player, so it changes
    // for contents that were not moved themselves.
    EXPECT_EQ(coin.get_RootContainer(), player.Serial);
}

TEST_F(WorldContents, RootContainerIsZeroWhenAHolderIsUnknown) {
    Item& inner = world->GetOrCreateItem(0x40000002);
    inner.Container = 0x40000001;
    // The named holder is not in the table, so the chain cannot be followed to its end and the
    // result is 0 instead of the last serial known.
    EXPECT_EQ(inner.get_RootContainer(), 0u);
    Item& top = world->GetOrCreateItem(0x40000001);
    // Creation sets NoContainer, so 0 is put in by hand here; it too ends the chain, and the root
    // is the top item's own serial.
    top.Container = 0;
    EXPECT_EQ(inner.get_RootContainer(), 0x40000001u);
}

TEST_F(WorldFacet, SwitchingFacetKeepsThePlayerAndWhatItCarries) {
    PlayerMobile& player = EnterWorld(100, 100);
    Item& pack = ItemIn(0x40000001, player);
    Item& coin = ItemIn(0x40000002, pack);
    Item& sword = ItemIn(0x40000003, player);
    GroundItem(0x40000010, 101, 100);
    Item& house = GroundItem(0x40000011, 105, 100);
    house.IsMulti = true;
    world->HouseManager->Houses[house.Serial] = std::make_unique<House>(*world, house.Serial);
    Mobile& other = MobileAt(0x20, 102, 100);
    ItemIn(0x40000020, other);
    // Gives the player a queued step, so that the check for an empty queue after the switch means
    // something.
    player.PendingSteps.AddToBack({101, 100, 0, 2, false});

    world->set_MapIndex(0);
    // EnterWorld emptied the list and chose facet 0, so a recorded call here would come from
    // needless switching work.
    EXPECT_TRUE(services.calls.empty()) << "the same facet changes nothing";
    EXPECT_TRUE(world->Contains(0x40000010));

    // The house, the other mobile and the ground item are dropped during this call, not in the
    // next frame. The references to them end here, and the checks go by serial.
    world->set_MapIndex(1);
    ASSERT_NE(world->Map, nullptr);
    EXPECT_EQ(world->Map->Index, 1);
    EXPECT_EQ(world->Player.get(), &player);
    EXPECT_FALSE(player.IsDestroyed);
    EXPECT_TRUE(world->Contains(player.Serial));
    for (const Item* kept : {&pack, &coin, &sword}) {
        EXPECT_FALSE(kept->IsDestroyed);
        EXPECT_TRUE(world->Contains(kept->Serial));
    }
    EXPECT_EQ(coin.Container, pack.Serial);
    for (std::uint32_t gone : {0x40000010u, 0x40000011u, 0x20u, 0x40000020u})
        EXPECT_FALSE(world->Contains(gone)) << std::hex << gone;
    EXPECT_TRUE(world->HouseManager->Houses.empty());
    // The map is a new one, so the player has to be put into its chunk again at the unchanged
    // coordinates.
    EXPECT_TRUE(InCell(*world, player, 100, 100));
    EXPECT_EQ(player.X, 100);
    EXPECT_TRUE(player.IsPositionChanged);
    EXPECT_TRUE(player.PendingSteps.IsEmpty());
    EXPECT_TRUE(services.Called("ResetCursorGraphic"));
    EXPECT_EQ(world->EoAssist->get_CustomWindow(), nullptr);

    // A facet the loader does not know becomes facet 0.
    world->set_MapIndex(99);
    EXPECT_EQ(world->Map->Index, 0);

    world->set_MapIndex(-1);
    EXPECT_EQ(world->Map, nullptr);
    EXPECT_FALSE(world->get_InGame());
    // Losing the map ends the in-game state but leaves what the player carries in the tables.
    EXPECT_TRUE(world->Contains(coin.Serial));
}

TEST_F(WorldClear, ClearResetsTheSessionAndKeepsWhatOutlivesIt) {
    EnterWorld(100, 100);
    // Clear lets go of the player and the tables, so these owners are needed to see that both
    // objects were destroyed.
    const std::shared_ptr<PlayerMobile> player = world->Player;
    const std::shared_ptr<Item> coin = world->Items[ItemIn(0x40000002, *player).Serial];
    MobileAt(0x20, 101, 100);
    // The server name, the view range, the client features and the range centre are given values
    // of their own because they must survive Clear; most of what follows must not.
    world->ServerName = "Vesmar";
    world->ViewRange = 18;
    world->ClientFeatures.SetFlags(CharacterListFlags::CLF_7_CHARACTER_SLOT, 0);
    world->RangeCenter = {3, 4};
    world->LiftedItem = 5;
    world->LastObject = 7;
    world->Season = 3;
    world->ServerSeason = 2;
    world->ActiveSpells = {1, 2};
    world->SkillsRequested = true;
    world->LockedFeatures.Flags = 9;
    world->IsometricLight.Overall = world->IsometricLight.RealOverall = 5;
    world->IsometricLight.Personal = world->IsometricLight.RealPersonal = 6;
    // The ease has its own start and target values, so resetting the light levels alone would
    // leave it running towards 5.
    world->IsometricLight.OverallEase = VesmarLightEase(5);
    world->PartyManager->Leader = 0x20;
    world->TargetManager->LastAttack = 0x20;
    world->MessageManager->PromptKind = 1;
    world->MessageManager->PromptData[3] = 7;
    world->WorldMapEntityManager->Entities[0x20] = {};
    world->WorldMapEntityManager->Acknowledged = true;
    world->HouseManager->Houses[0x40000009] = std::make_unique<House>(*world, 0x40000009);
    int promptChanges = 0;
    world->MessageManager->add_ServerPromptChanged([&] { ++promptChanges; });

    world->Clear();
    EXPECT_FALSE(world->get_InGame());
    EXPECT_EQ(world->Player, nullptr);
    EXPECT_EQ(world->Map, nullptr);
    EXPECT_TRUE(world->Items.empty());
    EXPECT_TRUE(world->Mobiles.empty());
    EXPECT_TRUE(coin->IsDestroyed);
    EXPECT_TRUE(player->IsDestroyed);
    EXPECT_EQ(world->LiftedItem, 0u);
    EXPECT_EQ(world->LastObject, 0u);
    // Both seasons go back to 1, not to 0 like the serials.
    EXPECT_EQ(world->Season, 1);
    EXPECT_EQ(world->ServerSeason, 1);
    EXPECT_TRUE(world->ActiveSpells.empty());
    EXPECT_FALSE(world->SkillsRequested);
    EXPECT_EQ(world->LockedFeatures.Flags, 0u);
    const IsometricLight& light = world->IsometricLight;
    EXPECT_EQ(light.Overall + light.RealOverall + light.Personal + light.RealPersonal, 0);
    EXPECT_EQ(light.OverallEase.From + light.OverallEase.Target, 0);
    EXPECT_EQ(world->PartyManager->Leader, 0u);
    EXPECT_EQ(world->TargetManager->LastAttack, 0u);
    EXPECT_EQ(world->MessageManager->PromptKind, 0);
    EXPECT_EQ(world->MessageManager->PromptData[3], 0);
    // The prompt's kind and its data are both reset, but listeners are told once.
    EXPECT_EQ(promptChanges, 1);
    EXPECT_TRUE(world->WorldMapEntityManager->Entities.empty());
    EXPECT_FALSE(world->WorldMapEntityManager->Acknowledged);
    EXPECT_TRUE(world->HouseManager->Houses.empty());
    // The bar is that of the player, whose serial 0x100 is recorded as 100.
    EXPECT_TRUE(services.Called("DisposeHealthBar 100"));
    EXPECT_TRUE(services.Called("ClearBossState"));

    EXPECT_EQ(world->ServerName, "Vesmar");
    EXPECT_EQ(world->ViewRange, 18);
    EXPECT_EQ(world->ClientFeatures.get_CharacterSlots(), 7);
    EXPECT_EQ(world->RangeCenter.X, 3);
}

TEST_F(WorldClear, CreatePlayerLoadsTheProfileAndClearsAnEarlierPlayer) {
    // Reporting that no profile is loaded is what makes CreatePlayer ask for one, under the server
    // name.
    services.hasProfile = false;
    world->ServerName = "Shard";
    TestSupport::LogCapture log;
    world->CreatePlayer(0x100);
    EXPECT_TRUE(services.Called("LoadProfile Shard"));
    EXPECT_TRUE(log.Contains("Player [0x00000100] created"));
    ASSERT_NE(world->Player, nullptr);
    // The table and Player share one object, so a look-up by serial gives the player itself.
    EXPECT_EQ(world->Mobiles.at(0x100), world->Player);
    EXPECT_EQ(world->Player->Serial, 0x100u);

    world->set_MapIndex(0);
    // Keeps the first player alive past its replacement, so that its destroyed mark can be read.
    const std::shared_ptr<PlayerMobile> first = world->Player;
    world->GetOrCreateItem(0x40000001);
    services.calls.clear();
    world->CreatePlayer(0x200);
    EXPECT_FALSE(services.Called("LoadProfile Shard"));
    EXPECT_TRUE(first->IsDestroyed);
    // A second CreatePlayer clears the world first, so items of the earlier session go as well,
    // and the only mobile left is the new player.
    EXPECT_FALSE(world->Contains(0x40000001));
    EXPECT_EQ(world->Mobiles.size(), 1u);
    EXPECT_EQ(world->Player->Serial, 0x200u);
}

TEST_F(WorldClear, ANewWorldStartsWithItsLightDarkAndOneWarningOfTheBridge) {
    // The fixture has already built a world by now; starting the capture here leaves that world's
    // warning out of the count.
    TestSupport::LogCapture log;
    World fresh(services, sink.Client());
    EXPECT_EQ(fresh.IsometricLight.Overall, 0);
    EXPECT_EQ(fresh.IsometricLight.RealPersonal, 0);
    // Personal starts at 9 while RealPersonal is 0, so the two must not be assumed equal in a new
    // world.
    EXPECT_EQ(fresh.IsometricLight.Personal, 9);
    EXPECT_EQ(fresh.ViewRange, 24);
    EXPECT_EQ(fresh.ServerName, "_");
    EXPECT_EQ(fresh.ClientFeatures.get_CharacterSlots(), 5);
    EXPECT_TRUE(fresh.ClientFeatures.get_AllowsTooltips());
    EXPECT_FALSE(fresh.get_InGame());
    // Comparing the whole list checks the text and also that there is one warning, not two.
    EXPECT_EQ(log.Texts("Warning"), std::vector<std::string>{"This OS does not support the EOAssist API"});
}

TEST_F(WorldClear, ChangeSeasonVisitsEveryObjectOfTheLoadedChunks) {
    // Counts its own visits, so the test needs no real graphics that change with the season.
    struct Counting : GameObject {
        using GameObject::GameObject;
        void UpdateGraphicBySeason() override { ++calls; }
        int calls = 0;
    };
    EnterWorld(100, 100);
    Counting here(*world), there(*world), stacked(*world);
    // Two objects share tile (100, 100) in chunk (12, 12), so the visit must go past the first
    // object of a cell. The third, at (300, 40), lies in chunk (37, 5), far from the player.
    here.AddToTile(100, 100);
    stacked.AddToTile(100, 100);
    there.AddToTile(300, 40);
    world->ChangeSeason(3, 42);
    EXPECT_EQ(world->Season, 3);
    EXPECT_EQ(here.calls + there.calls + stacked.calls, 3);
    EXPECT_TRUE(services.Called("PlaySeasonMusic 42"));
}

TEST_F(WorldSearch, FindNearestAndNextFollowTheCandidatesOfEachType) {
    EnterWorld(100, 100);
    const auto mobile = [&](std::uint32_t serial, std::uint16_t distance, std::uint8_t notoriety,
                            bool renamable = false) {
        Mobile& m = MobileAt(serial, std::uint16_t(100 + distance), 100);
        m.Notoriety = notoriety;
        m.IsRenamable = renamable;
    };
    // The values are picked so that distance alone does not decide: 0x60 is as near as 0x40 but is
    // no candidate of type 0, and neither is 0x10.
    mobile(0x10, 2, 1);
    mobile(0x20, 5, 3);
    mobile(0x30, 3, 6);
    mobile(0x40, 1, 5, true);
    mobile(0x50, 4, 3, true);
    mobile(0x60, 1, 7);
    world->PartyManager->Members[0].emplace(*world, 0x20);

    EXPECT_EQ(world->FindNearest(0), 0x40u);
    // The member is found without a party leader being set, unlike on the world map.
    EXPECT_EQ(world->FindNearest(1), 0x20u);
    // 0x40 is renamable too and nearer, at 1 tile against 4, yet it is passed over; its notoriety
    // is 5, that of 0x50 is 3.
    EXPECT_EQ(world->FindNearest(2), 0x50u);
    // 0x40 and 0x60 both stand 1 tile away. The player, at distance 0, is not an answer.
    EXPECT_EQ(world->FindNearest(9), 0x40u) << "a tie goes to the first in table order";

    GroundItem(0x40000001, 104, 100);
    GroundItem(0x40000002, 96, 100);
    Item& multi = GroundItem(0x40000003, 100, 100);
    multi.IsMulti = true;
    ItemIn(0x40000004, *world->Player);
    // Both ground items are 4 tiles away, so the first one wins. The multi on the player's own
    // tile and the carried item do not count.
    EXPECT_EQ(world->FindNearest(3), 0x40000001u);

    struct Case {
        std::uint32_t current;
        bool reverse;
        std::uint32_t next;
    };
    // Type 0 candidates in order: 0x20, 0x30, 0x40, 0x50.
    for (const Case c :
         {Case{0, false, 0x20}, Case{0x20, false, 0x30}, Case{0x50, false, 0x20}, Case{0x999, false, 0x20},
          Case{0x10, false, 0x20}, Case{0, true, 0x50}, Case{0x50, true, 0x40}, Case{0x20, true, 0x50}})
        EXPECT_EQ(world->FindNext(0, c.current, c.reverse), c.next) << std::hex << c.current;
    EXPECT_EQ(world->FindNext(3, 0x40000001, false), 0x40000002u);

    world->PartyManager->Clear();
    // With the party gone type 1 has no candidates, and both searches answer 0, the serial that
    // names nothing.
    EXPECT_EQ(world->FindNearest(1), 0u);
    EXPECT_EQ(world->FindNext(1, 0, false), 0u);
}
