// A death in view through the packet handlers: the tick a shard sends, and random orders of the same
// kinds of packet, with every list of children checked after each packet.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>

#include "config/ProfileManager.h"
#include "game/Item.h"
#include "game/PlayerMobile.h"
#include "game/managers/CorpseManager.h"
#include "support/DeathTick.h"
#include "support/PacketHandlerKit.h"

namespace {

using TestSupport::DeathTick;
using TestSupport::PacketHandlerKit;

// Every child list of every entity of the tables holds only live entities of the tables whose
// holder is that list, linked the same way forward and backward; every held entity sits in the list
// of a holder of the tables. The first fault found, or an empty text.
std::string TreeFault(const World& world) {
    std::set<const LinkedObject*> entities;
    for (const auto& [serial, item] : world.Items)
        entities.insert(item.get());
    for (const auto& [serial, mobile] : world.Mobiles)
        entities.insert(mobile.get());
    const std::size_t bound = entities.size() + 1;
    std::ostringstream fault;
    for (const LinkedObject* holder : entities) {
        const auto& entity = dynamic_cast<const Entity&>(*holder);
        const LinkedObject* before = nullptr;
        std::size_t count = 0;
        for (const LinkedObject* node = holder->FirstChild; node; node = node->Next) {
            fault << std::hex << "in the list of 0x" << entity.Serial << ": ";
            if (++count > bound)
                return fault.str() + "a loop";
            if (!entities.contains(node))
                return fault.str() + "a node of no table";
            const auto& child = dynamic_cast<const Entity&>(*node);
            fault << "0x" << child.Serial << " ";
            if (child.IsDestroyed)
                return fault.str() + "is destroyed";
            if (node->get_Parent() != holder)
                return fault.str() + "names another holder";
            if (node->Previous != before)
                return fault.str() + "is linked back to another node";
            if (entity.IsDestroyed)
                return fault.str() + "is held by a destroyed entity";
            fault.str("");
            before = node;
        }
    }
    for (const LinkedObject* node : entities) {
        const LinkedObject* holder = node->get_Parent();
        if (!holder)
            continue;
        const auto& child = dynamic_cast<const Entity&>(*node);
        fault << std::hex << "0x" << child.Serial << " ";
        if (!entities.contains(holder))
            return fault.str() + "is held by a list of no table";
        bool found = false;
        std::size_t steps = bound;
        for (const LinkedObject* n = holder->FirstChild; n && steps > 0 && !found; n = n->Next, --steps)
            found = n == node;
        if (!found)
            return fault.str() + "is missing from its holder's list";
        fault.str("");
    }
    return "";
}

class DeathTickTest : public ::testing::Test {
protected:
    void SetUp() override {
        ProfileManager::Current = std::make_shared<Profile>();
        ProfileManager::Current->ShowNewMobileNameIncoming = false;
        ProfileManager::Current->ShowNewCorpseNameIncoming = false;
        kit.world.EnterWorld(100, 100);
        tick.x = 101;
        tick.y = 100;
        tick.ghostX = 103;
        tick.ghostY = 100;
    }
    void TearDown() override { ProfileManager::Current.reset(); }

    // Frames of the world (the falling body ends without animation frames to play).
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            kit.world.Services().now += 100;
            kit.world->Update();
        }
    }

    PacketHandlerKit kit;
    DeathTick tick;
};

TEST_F(DeathTickTest, TheTickOfADeathInViewLeavesEveryListLive) {
    kit.Feed(tick.Alive());
    ASSERT_EQ(TreeFault(kit.world.Get()), "");
    for (const DeathTick::Bytes& packet : tick.Tick()) {
        ASSERT_EQ(kit.Feed(packet), 1);
        ASSERT_EQ(TreeFault(kit.world.Get()), "") << "after 0x" << std::hex << int(packet[0]);
    }
    World& world = kit.world.Get();
    // The body falls under its dead serial and holds nothing that went elsewhere.
    const auto body = world.Mobiles.find(tick.mobile | 0x80000000);
    ASSERT_NE(body, world.Mobiles.end());
    EXPECT_EQ(body->second->FirstChild, nullptr);
    EXPECT_EQ(body->second->FindItemByLayer(tick.robeLayer), nullptr);
    // The ghost wears the item again; the corpse holds the shirt on its layer and the loot.
    Mobile* ghost = world.FindMobile(tick.mobile);
    ASSERT_NE(ghost, nullptr);
    EXPECT_EQ(ghost->Graphic, tick.ghostBody);
    const Item* worn = ghost->FindItemByLayer(tick.wornLayer);
    ASSERT_NE(worn, nullptr);
    EXPECT_EQ(worn->Serial, tick.worn);
    const Item* corpse = world.FindItem(tick.corpse);
    ASSERT_NE(corpse, nullptr);
    const Item* shirt = world.FindItem(tick.shirt);
    ASSERT_NE(shirt, nullptr);
    EXPECT_EQ(shirt->get_Parent(), corpse);
    EXPECT_EQ(shirt->Layer, tick.shirtLayer);
    ASSERT_NE(world.FindItem(tick.loot), nullptr);
    EXPECT_EQ(world.FindItem(tick.loot)->Container, tick.corpse);
    EXPECT_EQ(world.FindItem(tick.robe), nullptr);

    // The body ends with its animation and takes its corpse record; the frames walk every list.
    Frames(5);
    EXPECT_EQ(TreeFault(world), "");
    EXPECT_EQ(world.Mobiles.count(tick.mobile | 0x80000000), 0u);
    EXPECT_FALSE(world.CorpseManager->Exists(tick.corpse, 0));
    EXPECT_EQ(ghost->FindItemByLayer(tick.wornLayer), worn);
}

TEST_F(DeathTickTest, TheNeighboursOfTheTickLeaveEveryListLive) {
    kit.Feed(tick.Alive());
    for (const DeathTick::Bytes& packet : tick.TickAndNeighbours()) {
        ASSERT_EQ(kit.Feed(packet), 1);
        ASSERT_EQ(TreeFault(kit.world.Get()), "") << "after 0x" << std::hex << int(packet[0]);
    }
    World& world = kit.world.Get();
    // The ghost went with its equipment; the body of the second death wears nothing of it.
    EXPECT_EQ(world.FindMobile(tick.mobile), nullptr);
    EXPECT_EQ(world.FindItem(tick.worn), nullptr);
    EXPECT_EQ(world.FindItem(tick.corpse), nullptr);
    // The shirt of the second body lies on the ground, held by nothing.
    ASSERT_NE(world.FindItem(tick.shirt), nullptr);
    EXPECT_TRUE(world.FindItem(tick.shirt)->OnGround());
    EXPECT_EQ(world.FindItem(tick.shirt)->get_Parent(), nullptr);
    Frames(5);
    EXPECT_EQ(TreeFault(world), "");
    EXPECT_EQ(world.Mobiles.count(tick.mobile | 0x80000000), 0u);
}

TEST_F(DeathTickTest, ASecondDeathOfTheSameSerialEndsTheFirstBodyWithItsEquipment) {
    kit.Feed(tick.Alive());
    kit.Feed(DeathTick::Death(tick.mobile, tick.corpse));
    kit.Feed(DeathTick::Mobile(tick.mobile, tick.body, tick.x, tick.y, 0, {{0x40001F10, {5400, 5}}}));
    ASSERT_EQ(kit.Feed(DeathTick::Death(tick.mobile, tick.corpse + 0x100)), 1);
    World& world = kit.world.Get();
    EXPECT_EQ(TreeFault(world), "");
    // The first body's equipment went with it; the second body wears its own.
    for (const std::uint32_t serial : {tick.shirt, tick.robe, tick.worn})
        EXPECT_EQ(world.FindItem(serial), nullptr) << std::hex << serial;
    const auto body = world.Mobiles.find(tick.mobile | 0x80000000);
    ASSERT_NE(body, world.Mobiles.end());
    ASSERT_NE(body->second->FindItemByLayer(5), nullptr);
    EXPECT_EQ(body->second->FindItemByLayer(5)->Serial, 0x40001F10u);
    EXPECT_FALSE(world.CorpseManager->Exists(tick.corpse, 0));
    EXPECT_TRUE(world.CorpseManager->Exists(tick.corpse + 0x100, 0));
    // A death named by the dead serial itself changes nothing.
    EXPECT_EQ(kit.Feed(DeathTick::Death(tick.mobile | 0x80000000, tick.corpse)), 1);
    EXPECT_EQ(world.Mobiles.count(tick.mobile | 0x80000000), 1u);
    EXPECT_EQ(TreeFault(world), "");
}

TEST_F(DeathTickTest, RandomOrdersOfDeathPacketsKeepEveryListLive) {
    std::mt19937 random(166);
    const std::uint32_t mobiles[] = {0x00000A01, 0x00000A02, 0x00000A03};
    const std::uint32_t corpses[] = {0x40001F00, 0x40001F01};
    const std::uint32_t items[] = {0x40001F10, 0x40001F11, 0x40001F12, 0x40001F13, 0x40001F14, 0x40001FBA};
    const auto pick = [&random](const auto& from) { return from[random() % std::size(from)]; };
    const auto layer = [&random] { return std::uint8_t(1 + random() % 24); };
    // The kind of packet each draw of the switch below makes; the frames draw none.
    constexpr std::uint8_t DrawnKind[] = {0x78, 0x1A, 0x1D, 0x2E, 0x25, 0x3C, 0xAF, 0xAF, 0x89, 0x1A};
    // By packet id: what the draws and the whole ticks meant to feed, and what the handlers took.
    std::map<std::uint8_t, std::size_t> intended, fed;
    std::size_t ticks = 0;
    for (int round = 0; round < 40; ++round) {
        for (int step = 0; step < 60; ++step) {
            DeathTick::Bytes packet;
            const auto draw = std::size_t(random() % 11);
            if (draw < std::size(DrawnKind))
                ++intended[DrawnKind[draw]];
            switch (draw) {
            case 0: {
                std::vector<std::pair<std::uint32_t, std::pair<std::uint16_t, std::uint8_t>>> worn;
                for (int n = int(random() % 4); n > 0; --n)
                    worn.push_back({pick(items), {std::uint16_t(5400 + random() % 3), layer()}});
                packet = DeathTick::Mobile(pick(mobiles), random() % 3 == 0 ? 0x192 : 400, 101, 100, 0, worn);
                break;
            }
            case 1:
                packet = DeathTick::Corpse(pick(corpses), 400, 101, 101, 0);
                break;
            case 2: {
                // A deletion of anything: items, corpses, the living and the dead serials.
                const std::uint32_t choices[] = {pick(items), pick(corpses), pick(mobiles),
                                                 pick(mobiles) | 0x80000000};
                packet = DeathTick::Delete(pick(choices));
                break;
            }
            case 3: {
                const std::uint32_t wearers[] = {pick(mobiles), pick(mobiles) | 0x80000000};
                packet = DeathTick::Equip(pick(items), 5400, layer(), pick(wearers));
                break;
            }
            case 4: {
                const std::uint32_t containers[] = {pick(corpses), pick(items), pick(mobiles)};
                packet = DeathTick::IntoContainer(pick(items), 0x0EED, pick(containers));
                break;
            }
            case 5: {
                std::vector<std::pair<std::uint32_t, std::uint16_t>> records;
                for (int n = 1 + int(random() % 3); n > 0; --n)
                    records.push_back({pick(items), 0x0EED});
                packet = DeathTick::Contents(pick(corpses), records);
                break;
            }
            case 6:
            case 7: {
                const std::uint32_t dying[] = {pick(mobiles), pick(mobiles), pick(mobiles) | 0x80000000};
                packet = DeathTick::Death(pick(dying), pick(corpses));
                break;
            }
            case 8: {
                std::vector<std::pair<std::uint8_t, std::uint32_t>> laid;
                for (int n = 1 + int(random() % 3); n > 0; --n)
                    laid.push_back({layer(), pick(items)});
                packet = DeathTick::CorpseEquipment(pick(corpses), laid);
                break;
            }
            case 9:
                packet = DeathTick::Ground(pick(items), 0x0EED, 102, 101);
                break;
            default:
                Frames(1 + int(random() % 3));
                ASSERT_EQ(TreeFault(kit.world.Get()), "")
                    << "round " << round << " step " << step << " after frames";
                continue;
            }
            ASSERT_EQ(kit.Feed(packet), 1);
            ++fed[packet[0]];
            ASSERT_EQ(TreeFault(kit.world.Get()), "")
                << "round " << round << " step " << step << " after 0x" << std::hex << int(packet[0]);
        }
        // Now and then the whole death tick, in its own order, among the rest.
        if (round % 4 == 0) {
            DeathTick tick{.mobile = pick(mobiles), .corpse = pick(corpses)};
            ++ticks;
            for (const std::uint8_t kind : DeathTick::TickKinds)
                ++intended[kind];
            for (const DeathTick::Bytes& packet : tick.Tick()) {
                ASSERT_EQ(kit.Feed(packet), 1);
                ++fed[packet[0]];
                ASSERT_EQ(TreeFault(kit.world.Get()), "")
                    << "round " << round << " tick 0x" << std::hex << int(packet[0]);
            }
        }
    }
    // Every kind of the tick came in the random orders too, not only within the whole ticks, and
    // each packet fed was of the kind its draw meant.
    EXPECT_EQ(ticks, 10u);
    for (const std::uint8_t kind : DeathTick::TickKinds)
        EXPECT_GT(intended[kind], ticks * std::size_t(std::count(std::begin(DeathTick::TickKinds),
                                                                 std::end(DeathTick::TickKinds), kind)))
            << "no draw of 0x" << std::hex << int(kind);
    EXPECT_EQ(fed, intended);
}

} // namespace
