// The property cache: its revision rule and the request on a miss.
#include "game/managers/ObjectPropertiesListManager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/TestWorld.h"

namespace {

// Fills the property cache of a fresh test world by hand and checks how it compares and reads back
// revisions. The second test checks that asking for an unknown serial also sends a request, which
// is counted in the calls the test services record.
TEST(ObjectPropertiesListManagerTest, RevisionsMatchWithOrWithoutBitThirty) {
    TestSupport::TestWorld world;
    ObjectPropertiesListManager& cache = *world->ObjectPropertiesListManager;
    cache.Add(0x40000001, 0x1234, u"Sword", u"Sharp\nOld", 1000, {1000, 1001});
    const struct {
        std::uint32_t serial, revision;
        bool equal;
    } cases[] = {
        {0x40000001, 0x1234, true},
        {0x40000001, 0x40001234, true},
        {0x40000001, 0x1235, false},
        {0x40000002, 0x1234, false},
    };
    // 0x40001234 differs from the stored 0x1234 only in bit 30, so it still matches, while 0x1235
    // differs in a low bit and does not.
    for (const auto& c : cases)
        EXPECT_EQ(cache.IsRevisionEquals(c.serial, c.revision), c.equal) << std::hex << c.revision;

    std::u16string name, data;
    ASSERT_TRUE(cache.TryGetNameAndData(0x40000001, name, data));
    EXPECT_EQ(data, u"Sharp\nOld");
    // Adding a held serial again replaces its entry, so 7 is read back below instead of 0x1234.
    cache.Add(0x40000001, 7, u"Axe", u"", 1002, {});
    std::uint32_t revision = 0;
    EXPECT_TRUE(cache.TryGetRevision(0x40000001, revision));
    EXPECT_EQ(revision, 7u);
    // The variable still holds 7 here, so the 0 expected next shows that a miss overwrites it.
    EXPECT_FALSE(cache.TryGetRevision(0x40000002, revision));
    EXPECT_EQ(revision, 0u);
}

TEST(ObjectPropertiesListManagerTest, AMissQueuesOneRequestPerCall) {
    TestSupport::TestWorld world;
    ObjectPropertiesListManager& cache = *world->ObjectPropertiesListManager;
    EXPECT_FALSE(cache.Contains(0x40000005));
    // The repeat is deliberate: a second miss is not merged with the first, hence the count of 2.
    EXPECT_FALSE(cache.Contains(0x40000005));
    cache.Add(0x40000006, 1, u"A", u"", 0, {});
    EXPECT_TRUE(cache.Contains(0x40000006));
    const auto& calls = world.Services().calls;
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "RequestObjectProperties 40000005"), 2);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "RequestObjectProperties 40000006"), 0);
}

} // namespace
