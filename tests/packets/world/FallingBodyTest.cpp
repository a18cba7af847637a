// A falling body through a shard's death sequence: the world finds the body by its dead serial, so
// what the shard puts on it is worn by it while it falls.
#include <gtest/gtest.h>

#include "config/ProfileManager.h"
#include "game/Item.h"
#include "game/Mobile.h"
#include "support/DeathTick.h"
#include "support/PacketHandlerKit.h"

namespace {

using TestSupport::DeathTick;
using TestSupport::PacketHandlerKit;

class FallingBodyTest : public ::testing::Test {
protected:
    void SetUp() override {
        ProfileManager::Current = std::make_shared<Profile>();
        ProfileManager::Current->ShowNewMobileNameIncoming = false;
        ProfileManager::Current->ShowNewCorpseNameIncoming = false;
        kit.world.EnterWorld(100, 100);
        tick.x = 101;
        tick.y = 100;
    }
    void TearDown() override { ProfileManager::Current.reset(); }

    PacketHandlerKit kit;
    DeathTick tick;
};

TEST_F(FallingBodyTest, WhatTheShardPutsOnAFallingBodyIsWornByIt) {
    constexpr std::uint32_t Cloak = 0x40001F30;
    constexpr std::uint8_t CloakLayer = 20;
    kit.Feed(tick.Alive());
    ASSERT_EQ(kit.Feed(DeathTick::Corpse(tick.corpse, tick.body, tick.x, tick.y, 0)), 1);
    ASSERT_EQ(kit.Feed(DeathTick::Death(tick.mobile, tick.corpse)), 1);
    World& world = kit.world.Get();
    const std::uint32_t dead = tick.mobile | 0x80000000;
    const auto body = world.Mobiles.find(dead);
    ASSERT_NE(body, world.Mobiles.end());
    EXPECT_EQ(world.Get(dead), body->second.get()) << "the body is found by its dead serial";

    struct Row {
        const char* name;
        DeathTick::Bytes packet;
        std::uint32_t serial;
        std::uint8_t layer;
    };
    const Row rows[] = {
        {"a robe still worn since before the death", {}, tick.robe, tick.robeLayer},
        {"a cloak the shard puts on the body", DeathTick::Equip(Cloak, 5400, CloakLayer, dead), Cloak,
         CloakLayer},
    };
    for (const Row& row : rows) {
        if (!row.packet.empty()) {
            ASSERT_EQ(kit.Feed(row.packet), 1) << row.name;
        }
        Item* item = world.FindItem(row.serial);
        ASSERT_NE(item, nullptr) << row.name;
        EXPECT_EQ(item->Container, dead) << row.name;
        // Its holder is found: it lies in the body's list, which the body's drawing walks.
        EXPECT_EQ(item->get_Parent(), body->second.get()) << row.name;
        EXPECT_EQ(body->second->FindItemByLayer(row.layer), item) << row.name;
    }
    // The deletion of a worn item finds the body and takes the item from it.
    ASSERT_EQ(kit.Feed(DeathTick::Delete(Cloak)), 1);
    EXPECT_EQ(body->second->FindItemByLayer(CloakLayer), nullptr);
}

} // namespace
