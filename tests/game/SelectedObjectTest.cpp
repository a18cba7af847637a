// The mouse selection: the flat-land diamond, the stretched-land edge test and freed objects.
#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <vector>

#include "WorldFixture.h"
#include "game/Land.h"
#include "game/SelectedObject.h"

using namespace WorldTest;

TEST(SelectedObjectLandMask, IsTheDiamondOfTheTile) {
    const auto& mask = SelectedObject::get_LandMask();
    // The widest column pair is set in every row, the outermost columns only in the middle rows.
    for (int row = 0; row < 44; ++row) {
        EXPECT_TRUE(mask[row][21]) << row;
        EXPECT_TRUE(mask[row][22]) << row;
    }
    EXPECT_TRUE(SelectedObject::IsPointInLand(0, 21));
    EXPECT_TRUE(SelectedObject::IsPointInLand(43, 22));
    EXPECT_FALSE(SelectedObject::IsPointInLand(0, 20));
    EXPECT_FALSE(SelectedObject::IsPointInLand(0, 23));
    EXPECT_FALSE(SelectedObject::IsPointInLand(-1, 21));
    EXPECT_FALSE(SelectedObject::IsPointInLand(44, 22));
    int set = 0;
    for (int a = 0; a < 44; ++a) {
        for (int b = 0; b < 44; ++b) {
            const int a1 = std::min(a, 43 - a), b1 = std::min(b, 43 - b);
            EXPECT_EQ(mask[a][b], a1 + b1 >= 21) << a << "," << b;
            EXPECT_EQ(mask[a][b], mask[b][a]);
            set += mask[a][b];
        }
    }
    EXPECT_EQ(set, 2 * 22 * 23);
}

TEST(SelectedObjectStretchedLand, TestsThePointAgainstTheFourRaisedEdges) {
    struct Case {
        YOffsets offsets;
        int dx, dy;
        bool inside;
    };
    const YOffsets flat{};
    // The top corner raised by 8 pixels, the bottom one lowered by 8.
    const YOffsets tilted{8, 0, 0, -8};
    const Case cases[] = {
        {flat, 22, 22, true},    {flat, 0, 0, false},    {flat, 44, 44, false},   {flat, 22, 0, true},
        {flat, 22, 44, true},    {flat, 0, 22, true},    {flat, 44, 22, true},    {flat, 22, -1, false},
        {flat, 22, 45, false},   {flat, 10, 10, false},  {flat, 11, 11, true},    {tilted, 22, -8, true},
        {tilted, 22, -9, false}, {tilted, 22, 52, true}, {tilted, 22, 53, false}, {tilted, 0, 22, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SelectedObject::IsPointInStretchedLand(c.offsets, 100, 200, 100 + c.dx, 200 + c.dy),
                  c.inside)
            << c.dx << "," << c.dy << " top " << c.offsets.Top;
}

class SelectedObjectTest : public WorldFixture {};

TEST_F(SelectedObjectTest, AFreedObjectLeavesEverySelection) {
    auto land = Land::Create(*world, 3);
    Item& corpse = world->GetOrCreateItem(0x40000001);
    SelectedObject::Of(*world).MouseOverObject = land.get();
    SelectedObject::Of(*world).MouseDownObject = land.get();
    SelectedObject::Of(*world).MouseOverCorpse = &corpse;
    SelectedObject::Of(*world).MouseOverContainer = &corpse;
    SelectedObject::Of(*world).MouseOverHealthBar = &corpse;
    land.reset();
    EXPECT_EQ(SelectedObject::Of(*world).MouseOverObject, nullptr);
    EXPECT_EQ(SelectedObject::Of(*world).MouseDownObject, nullptr);
    EXPECT_EQ(SelectedObject::Of(*world).MouseOverCorpse, &corpse);
    world->Items.clear();
    EXPECT_EQ(SelectedObject::Of(*world).MouseOverCorpse, nullptr);
    EXPECT_EQ(SelectedObject::Of(*world).MouseOverContainer, nullptr);
    EXPECT_EQ(SelectedObject::Of(*world).MouseOverHealthBar, nullptr);
}

// The entries of the candidate list, by the object each still names.
std::vector<const GameObject*> Entries(const SelectedObject& selection) {
    std::vector<const GameObject*> entries;
    for (const SelectedObject::Candidate& candidate : selection.Candidates)
        entries.push_back(candidate.Object);
    return entries;
}

TEST_F(SelectedObjectTest, AFreedCandidateLeavesTheListAndOneMadeAtItsPlaceIsItsOwnEntry) {
    SelectedObject selection;
    auto a = Land::Create(*world, 3);
    auto b = Land::Create(*world, 3);
    auto c = Land::Create(*world, 3);
    for (Land* land : {a.get(), b.get(), c.get()})
        selection.Candidates.Add(*land, false);
    // Freed while not drawn: the list stays as it is.
    Land::Create(*world, 3).reset();
    EXPECT_EQ(Entries(selection), (std::vector<const GameObject*>{a.get(), b.get(), c.get()}));
    b.reset();
    EXPECT_EQ(Entries(selection), (std::vector<const GameObject*>{a.get(), nullptr, c.get()}));
    // The next drawing lists a new object of the same tile, made where the first one lay; freeing
    // the first of the last drawing leaves the new one's entry.
    Land* const place = a.release();
    place->~Land();
    EXPECT_EQ(Entries(selection), (std::vector<const GameObject*>{nullptr, nullptr, c.get()}));
    Land* const again = ::new (static_cast<void*>(place)) Land(*world);
    ASSERT_EQ(static_cast<const GameObject*>(again), static_cast<const GameObject*>(place));
    selection.Candidates.Clear();
    selection.Candidates.Add(*again, false);
    selection.Candidates.Add(*c, true);
    EXPECT_EQ(Entries(selection), (std::vector<const GameObject*>{again, c.get()}));
    c.reset();
    EXPECT_EQ(Entries(selection), (std::vector<const GameObject*>{again, nullptr}));
    // Back into the unique pointer that allocated the place, which frees it.
    std::unique_ptr<Land>(again).reset();
    EXPECT_EQ(Entries(selection), (std::vector<const GameObject*>{nullptr, nullptr}));
}

TEST_F(SelectedObjectTest, AnObjectListedTwiceOrByTwoHoldersLeavesEveryEntry) {
    auto other = std::make_unique<SelectedObject>();
    SelectedObject selection;
    auto land = Land::Create(*world, 3);
    auto kept = Land::Create(*world, 3);
    selection.Candidates.Add(*land, false);
    selection.Candidates.Add(*kept, false);
    selection.Candidates.Add(*land, true);
    other->Candidates.Add(*land, false);
    land.reset();
    EXPECT_EQ(Entries(selection), (std::vector<const GameObject*>{nullptr, kept.get(), nullptr}));
    EXPECT_EQ(Entries(*other), (std::vector<const GameObject*>{nullptr}));
    // A holder that ends first leaves no mark behind: the object counts only the entries left, and
    // is freed later without it.
    other->Candidates.Add(*kept, false);
    EXPECT_EQ(SelectedObject::Listings(*kept), 2u);
    other.reset();
    EXPECT_EQ(SelectedObject::Listings(*kept), 1u);
    kept.reset();
    EXPECT_EQ(Entries(selection), (std::vector<const GameObject*>{nullptr, nullptr, nullptr}));
    // Cleared and listed again, once: freeing it empties that entry.
    auto last = Land::Create(*world, 3);
    selection.Candidates.Clear();
    selection.Candidates.Add(*last, false);
    last.reset();
    EXPECT_EQ(Entries(selection), (std::vector<const GameObject*>{nullptr}));
}
