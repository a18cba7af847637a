// Entities: hue normalising, the health texts, the per-frame name request, destruction and the contents
// search.
#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "game/SerialHelper.h"

using namespace WorldTest;

namespace {

// Creates items and mobiles in a fixture world, sets their fields by hand, calls an entity method
// and compares fields, child lists or sent bytes. sink.Take() hands over the packets gathered so
// far and empties the sink, so the packet tests call it first to drop what the set-up sent.
// Entities stay readable after Destroy, which lets the reset fields be checked.
class EntityTest : public WorldFixture {};

} // namespace

// The low 14 bits are the hue number, the top two are flags. A number of 3000 or more becomes 1,
// and a number of 0 keeps only 0x8000: 0x8000 | 3500 gives 0x8001, 0xC000 gives 0x8000.
TEST_F(EntityTest, FixHueKeepsTheFlagBitsAndMakesLargeNumbersOne) {
    Item& item = world->GetOrCreateItem(0x40000001);
    struct Case {
        std::uint16_t given, stored;
    };
    for (const Case c : {Case{0, 0}, Case{0x4000, 0}, Case{0x8000, 0x8000}, Case{0xC000, 0x8000},
                         Case{0x8000 | 3500, 0x8001}, Case{0xC005, 0xC005}, Case{2999, 2999}, Case{3000, 1},
                         Case{0x3FFF, 1}, Case{0x4000 | 5, 0x4005}}) {
        item.FixHue(c.given);
        EXPECT_EQ(item.Hue, c.stored) << std::hex << c.given;
    }
}

// The percentage is hits * 100 / max, cut to a whole number and capped at 100: 3 of 7 gives 42,
// 900 of 100 gives 100. The cases sit at the hue steps: 29 has hue 33, 30 has 48, 50 and 79 have
// 88, 80 has 68.
TEST_F(EntityTest, UpdateTurnsHitsIntoAPercentageWithOneSharedTextEach) {
    Mobile& mobile = world->GetOrCreateMobile(0x10);
    struct Case {
        std::uint16_t hits, max;
        std::uint8_t percentage;
        std::uint16_t hue;
    };
    for (const Case c :
         {Case{3, 7, 42, 48}, Case{0, 7, 0, 33}, Case{29, 100, 29, 33}, Case{30, 100, 30, 48},
          Case{50, 100, 50, 88}, Case{79, 100, 79, 88}, Case{80, 100, 80, 68}, Case{900, 100, 100, 68}}) {
        mobile.Hits = c.hits;
        mobile.HitsMax = c.max;
        mobile.Update();
        EXPECT_EQ(mobile.HitsPercentage, c.percentage) << c.hits << "/" << c.max;
        ASSERT_NE(mobile.get_HitsTexture(), nullptr);
        EXPECT_EQ(mobile.get_HitsTexture()->Hue, c.hue) << int(c.percentage);
    }
    EXPECT_EQ(mobile.get_HitsTexture()->Text, u"[100%]");

    // No maximum: the percentage stays as it was.
    mobile.HitsMax = 0;
    mobile.Hits = 1;
    mobile.Update();
    EXPECT_EQ(mobile.HitsPercentage, 100);

    // The same percentage, by any entity, shares the one text.
    Mobile& other = world->GetOrCreateMobile(0x11);
    mobile.UpdateHits(42);
    // Pointers are compared, since two separate texts with equal content would look the same by
    // value.
    const Entity::HitsText* first = mobile.get_HitsTexture();
    other.UpdateHits(42);
    mobile.UpdateHits(42);
    EXPECT_EQ(other.get_HitsTexture(), first);
    EXPECT_EQ(mobile.get_HitsTexture(), first);
}

// Update turns a handles status of 1 into 3 and opens the name for both kinds, but sends 0x98 for
// the mobile alone: id, length 0x0007, serial high byte first. At status 3 a further Update sends
// nothing.
TEST_F(EntityTest, ARequestedNamePlateAsksTheServerForMobileNamesOnly) {
    Mobile& mobile = world->GetOrCreateMobile(0x00ABCDEF);
    Item& item = world->GetOrCreateItem(0x40000001);
    mobile.ObjectHandlesStatus = 1;
    item.ObjectHandlesStatus = 1;
    sink.Take();
    mobile.Update();
    item.Update();
    EXPECT_EQ(mobile.ObjectHandlesStatus, 3);
    EXPECT_EQ(item.ObjectHandlesStatus, 3);
    EXPECT_EQ(sink.Take(), (std::vector<Bytes>{{0x98, 0x00, 0x07, 0x00, 0xAB, 0xCD, 0xEF}}));
    EXPECT_TRUE(services.Called("OpenNameOverhead ABCDEF"));
    EXPECT_TRUE(services.Called("OpenNameOverhead 40000001"));
    mobile.Update();
    EXPECT_TRUE(sink.Take().empty());
}

// Only the mobile with HitsRequest set yields a packet: 0xBF, length 9, subcommand 0x000C and its
// serial.
TEST_F(EntityTest, DestroyTellsTheServerToStopTheStatusItAskedFor) {
    EnterWorld();
    Mobile& asked = MobileAt(0x1234, 101, 100);
    Mobile& quiet = MobileAt(0x1235, 101, 100);
    asked.HitsRequest = 1;
    asked.FrameIndex = 4;
    asked.NextFrameTime = 99;
    sink.Take();
    asked.Destroy();
    quiet.Destroy();
    EXPECT_EQ(sink.Take(), (std::vector<Bytes>{{0xBF, 0x00, 0x09, 0x00, 0x0C, 0x00, 0x00, 0x12, 0x34}}));
    EXPECT_EQ(asked.FrameIndex, 0);
    EXPECT_EQ(asked.NextFrameTime, 0);

    // Clients before 2.0.0.0 have no such request.
    services.version = 0x01FFFFFF;
    Mobile& old = MobileAt(0x1236, 101, 100);
    old.HitsRequest = 2;
    old.Destroy();
    EXPECT_TRUE(sink.Take().empty());
}

// copy is a separate object with the same serial, so equality rests on the serial and not on
// identity.
TEST_F(EntityTest, EqualsComparesSerials) {
    Item& item = world->GetOrCreateItem(0x40000001);
    Item copy(*world, 0x40000001);
    Item other(*world, 0x40000002);
    GameObject plain(*world);
    EXPECT_TRUE(item.Equals(&copy));
    EXPECT_FALSE(item.Equals(&other));
    EXPECT_FALSE(item.Equals(&plain));
    EXPECT_FALSE(item.Equals(nullptr));
    EXPECT_EQ(item.GetHashCode(), 0x40000001u);
}

TEST_F(EntityTest, FindItemSearchesTheContentsDepthFirst) {
    PlayerMobile& player = EnterWorld();
    Item& pack = ItemIn(0x40000001, player);
    // The order of these calls fixes the search order: a, box, c, d, e.
    const auto put = [&](std::uint32_t serial, Entity& holder, std::uint16_t graphic,
                         std::uint16_t hue) -> Item& {
        Item& item = ItemIn(serial, holder);
        item.Graphic = graphic;
        item.Hue = hue;
        return item;
    };
    Item& a = put(0x40000002, pack, 100, 5);
    Item& box = put(0x40000003, pack, 200, 0);
    Item& c = put(0x40000004, box, 100, 2);
    Item& d = put(0x40000005, box, 100, 2);
    Item& e = put(0x40000006, pack, 100, 9);

    EXPECT_EQ(pack.FindItem(100), &c) << "the lowest hue, the first found on a tie";
    EXPECT_EQ(pack.FindItem(100, 2), &d) << "the last match";
    EXPECT_EQ(pack.FindItem(100, 9), &e);
    EXPECT_EQ(pack.FindItem(100, 5), &a);
    EXPECT_EQ(pack.FindItem(300), nullptr);
    EXPECT_EQ(player.FindItem(200), &box);
}

TEST_F(EntityTest, FindItemEndsOnAVeryDeepOrLoopedTree) {
    // Built by hand, past the checks of PutIntoContainer.
    Item* holder = &world->GetOrCreateItem(0x40000000);
    holder->Container = 0;
    for (std::uint32_t i = 1; i <= 20000; ++i) {
        Item& inner = world->GetOrCreateItem(0x40000000 + i);
        // Container is the way up and the child list the way down; a link made by hand has to set
        // both.
        inner.Container = holder->Serial;
        holder->PushToBack(&inner);
        holder = &inner;
    }
    holder->Graphic = 7;
    Item& top = *world->Items[0x40000000];
    EXPECT_EQ(top.FindItem(7), holder);

    Item& a = world->GetOrCreateItem(0x50000001);
    Item& b = world->GetOrCreateItem(0x50000002);
    // The two items hold each other and neither was given graphic 9, so no match can end the
    // search early.
    a.Container = b.Serial;
    b.Container = a.Serial;
    a.PushToBack(&b);
    b.PushToBack(&a);
    EXPECT_EQ(a.FindItem(9), nullptr);
    EXPECT_EQ(a.get_RootContainer(), 0u) << "the walk up stops too";
}
