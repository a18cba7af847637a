// The hotbar scenes' bar shape: the slots in use and the lines, each clamped to what a bar holds.
#include <gtest/gtest.h>

#include "snapshot/VesmarSnapshot.h"

namespace {

TEST(SnapshotHotbarShapeTest, TheSlotsAndLinesAreClampedToWhatABarHolds) {
    struct Case {
        bool tenSlots;
        std::int32_t columns, slots;
        VesmarSnapshot::HotbarShape shape;
    };
    const Case cases[] = {
        {true, 1, 0, {10, 1}},    {false, 3, 0, {12, 3}},  {false, 2, 20, {20, 2}},  {false, 7, 25, {20, 4}},
        {true, 0, -3, {10, 1}},   {true, 4, 7, {7, 4}},    {false, -1, 1, {1, 1}},   {false, 5, 21, {20, 4}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VesmarSnapshot::HotbarShapeOf(c.tenSlots, c.columns, c.slots), c.shape)
            << c.tenSlots << " " << c.columns << " " << c.slots;
}

} // namespace
