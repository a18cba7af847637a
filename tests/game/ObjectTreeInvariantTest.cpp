// Thousands of random moves of items between containers, the ground and mobiles, checking the
// object tree against an independent model after every step.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <vector>

#include "WorldFixture.h"
#include "game/Chunk.h"
#include "game/Map.h"
#include "game/SerialHelper.h"

using namespace WorldTest;

namespace {

// Keeps a plain model of who holds what beside the real world. Step makes one random change to
// both, and ExpectInvariants then compares them. Before the first Step there must be items in
// holderOf and the player must be the first entry of mobiles.
class ObjectTreeInvariant : public WorldFixture {
protected:
    // serial -> holder serial, 0 for the ground.
    std::map<std::uint32_t, std::uint32_t> holderOf;
    std::vector<std::uint32_t> mobiles;
    // Serials only count up, so a removed object's serial is not given out again and a stale entry
    // can't pass for a new object.
    std::uint32_t nextItem = 0x40000001;
    std::uint32_t nextMobile = 0x200;
    // The fixed seed repeats the same sequence on each run of a build, so a failing step number
    // can be reached again.
    std::mt19937 random{2029};
    int refused = 0;
    int moved = 0;

    // The list must not be empty, as the remainder by its size would divide by zero.
    std::uint32_t Pick(const std::vector<std::uint32_t>& from) { return from[random() % from.size()]; }
    std::vector<std::uint32_t> ItemSerials() const {
        std::vector<std::uint32_t> out;
        for (const auto& [serial, holder] : holderOf)
            out.push_back(serial);
        return out;
    }
    // Walks up from the holder and reports whether the item is the holder itself or one of its
    // ancestors. With A in B and B on the ground, asking for B to go into A visits A, then B, and
    // returns true. The walk ends at the ground or at a mobile.
    bool ModelInside(std::uint32_t holder, std::uint32_t item) const {
        for (std::uint32_t h = holder; h != 0 && SerialHelper::IsItem(h); h = holderOf.at(h))
            if (h == item)
                return true;
        return false;
    }
    std::uint32_t ModelRoot(std::uint32_t item) const {
        std::uint32_t h = item;
        while (SerialHelper::IsItem(h) && holderOf.at(h) != 0)
            h = holderOf.at(h);
        return h; // a mobile's serial, or the outermost item
    }

    void NewGroundItem() {
        const std::uint32_t serial = nextItem++;
        // The coordinates run from 95 to 104. With chunks 8 tiles wide, that range crosses the
        // borders at 96 and 104, so items land in different chunks.
        GroundItem(serial, std::uint16_t(95 + random() % 10), std::uint16_t(95 + random() % 10));
        holderOf[serial] = 0;
    }
    void NewMobile() {
        const std::uint32_t serial = nextMobile++;
        MobileAt(serial, std::uint16_t(95 + random() % 10), 100);
        mobiles.push_back(serial);
    }
    // Removes an item and everything nested in it from the model. The list grows while it is being
    // walked, hence the index instead of an iterator, and the erasing waits until the scans of
    // holderOf are over.
    void DropModel(std::uint32_t item) {
        std::vector<std::uint32_t> gone{item};
        for (std::size_t i = 0; i < gone.size(); ++i)
            for (const auto& [serial, holder] : holderOf)
                if (holder == gone[i])
                    gone.push_back(serial);
        for (std::uint32_t serial : gone)
            holderOf.erase(serial);
    }

    void Step() {
        // Rolls 0 to 39 put an item into an item, 40 to 54 into a mobile, 55 to 79 on the ground;
        // 80 to 89 remove an item and 90 to 92 a mobile. The rest run a frame.
        const std::uint32_t roll = random() % 100;
        const std::vector<std::uint32_t> items = ItemSerials();
        if (roll < 55) {
            // Into a random holder: an item or a mobile (the player among them).
            const std::uint32_t serial = Pick(items);
            // The holder may be the item itself or something inside it; those are the puts that
            // must be refused. A mobile as holder is always expected to accept.
            const std::uint32_t holder = roll < 40 ? Pick(items) : Pick(mobiles);
            Entity* target = world->Get(holder);
            ASSERT_NE(target, nullptr);
            const bool expected = !ModelInside(holder, serial);
            ASSERT_EQ(world->PutIntoContainer(*world->Items.at(serial), *target), expected)
                << std::hex << serial << " into " << holder;
            // A refused put leaves the model alone, so the next ExpectInvariants also proves that
            // the refusal changed nothing in the world.
            if (expected)
                holderOf[serial] = holder;
            ++(expected ? moved : refused);
        } else if (roll < 80) {
            const std::uint32_t serial = Pick(items);
            Item& item = *world->Items.at(serial);
            world->RemoveItemFromContainer(item);
            // X and Y must name the tile given to AddToTile, because ExpectInvariants looks for
            // the item there.
            item.X = std::uint16_t(95 + random() % 10);
            item.Y = std::uint16_t(95 + random() % 10);
            item.AddToTile(item.X, item.Y);
            holderOf[serial] = 0;
        } else if (roll < 90) {
            const std::uint32_t serial = Pick(items);
            // The second argument varies with the parity of the roll, yet the model expects the
            // same outcome: the item and its contents are gone.
            ASSERT_TRUE(world->RemoveItem(serial, roll % 2 == 0));
            DropModel(serial);
            // Topping up to 40 keeps Pick supplied and the amount of nesting steady over the run.
            while (holderOf.size() < 40)
                NewGroundItem();
        } else if (roll < 93 && mobiles.size() > 2) {
            const std::size_t index = 1 + random() % (mobiles.size() - 1); // never the player
            const std::uint32_t serial = mobiles[index];
            ASSERT_TRUE(world->RemoveMobile(serial, true));
            // Loops over a copy, since DropModel erases from holderOf and would invalidate the
            // iterator.
            for (const auto& [item, holder] : std::map<std::uint32_t, std::uint32_t>(holderOf))
                if (holder == serial && holderOf.contains(item))
                    DropModel(item);
            mobiles.erase(mobiles.begin() + std::ptrdiff_t(index));
            NewMobile();
            while (holderOf.size() < 40)
                NewGroundItem();
        } else {
            // The model stays as it is here: running a frame must not move or lose an item.
            Frame(20);
        }
    }

    // The order matters: once the live and modelled serials are known to be equal, the lookups
    // with at() further down find their entries.
    void ExpectInvariants() {
        // The live items are exactly the model's.
        std::set<std::uint32_t> live;
        for (const auto& [serial, item] : world->Items)
            if (!item->IsDestroyed)
                live.insert(serial);
        std::set<std::uint32_t> modelled;
        for (const auto& [serial, holder] : holderOf)
            modelled.insert(serial);
        ASSERT_EQ(live, modelled);

        // Every child list is well linked, names its holder and matches the model; every held
        // item sits in exactly one list.
        std::map<std::uint32_t, int> seen;
        std::size_t held = 0;
        // A failed assert in here leaves only the lambda; it is the check around ExpectInvariants
        // in the test that ends the run.
        const auto checkList = [&](const Entity& holder) {
            const LinkedObject* before = nullptr;
            std::size_t count = 0;
            for (const LinkedObject* n = holder.FirstChild; n; n = n->Next) {
                // The model holds 40 items after each step, so a count of 1000 can only come from
                // links that go round.
                ASSERT_LT(++count, 1000u) << "a loop in the list of " << std::hex << holder.Serial;
                ASSERT_EQ(n->Previous, before);
                ASSERT_EQ(n->get_Parent(), &holder);
                const auto* item = dynamic_cast<const Item*>(n);
                ASSERT_NE(item, nullptr);
                ASSERT_EQ(item->Container, holder.Serial);
                ASSERT_EQ(holderOf.at(item->Serial), holder.Serial);
                ++seen[item->Serial];
                before = n;
            }
            held += count;
        };
        for (const auto& [serial, item] : world->Items)
            if (!item->IsDestroyed)
                checkList(*item);
        for (const auto& [serial, mobile] : world->Mobiles)
            if (!mobile->IsDestroyed)
                checkList(*mobile);
        std::size_t modelHeld = 0;
        for (const auto& [serial, holder] : holderOf) {
            const Item& item = *world->Items.at(serial);
            if (holder == 0) {
                ASSERT_TRUE(item.OnGround()) << std::hex << serial;
                ASSERT_EQ(item.get_Parent(), nullptr) << std::hex << serial;
                ASSERT_FALSE(seen.contains(serial));
                Chunk* chunk = world->Map->PeekChunk(item.X, item.Y);
                ASSERT_NE(chunk, nullptr);
                bool onTile = false;
                // Searches the tile's whole list, as several items can share a tile. An X of 97 is
                // column 1 of its chunk.
                for (GameObject* o = chunk->GetHeadObject(item.X % 8, item.Y % 8); o; o = o->TileNext)
                    onTile = onTile || o == &item;
                ASSERT_TRUE(onTile) << std::hex << serial;
            } else {
                ++modelHeld;
                // An item found in no list gets a fresh 0 from the map and fails here, just as one
                // found in two lists does.
                ASSERT_EQ(seen[serial], 1) << std::hex << serial;
                ASSERT_EQ(item.TileNext, nullptr);
                ASSERT_EQ(item.TilePrevious, nullptr);
            }
            // The walk up ends where the model's does.
            ASSERT_EQ(item.get_RootContainer(), ModelRoot(serial)) << std::hex << serial;
        }
        ASSERT_EQ(held, modelHeld);
    }
};

} // namespace

// The player goes into mobiles first, since Step treats index 0 as the one it must not remove.
TEST_F(ObjectTreeInvariant, RandomMovesKeepTheTreeWhole) {
    EnterWorld(100, 100);
    mobiles.push_back(PlayerSerial);
    for (int i = 0; i < 4; ++i)
        NewMobile();
    while (holderOf.size() < 40)
        NewGroundItem();
    for (int step = 0; step < 5000; ++step) {
        SCOPED_TRACE(step);
        // An assert inside a helper only returns from that helper; this wrapper stops the test at
        // the first broken step.
        ASSERT_NO_FATAL_FAILURE(Step());
        ASSERT_NO_FATAL_FAILURE(ExpectInvariants());
    }
    // Both kinds of move happened often.
    EXPECT_GT(refused, 50);
    // About 55 of 100 steps try a put, some 2750 in all, so these low bounds only catch a run that
    // hardly tested one outcome.
    EXPECT_GT(moved, 1000);
}
