/*
 * Checks the order in which worn layers are drawn, where a later entry lies over an earlier one.
 * Build makes an order from the graphic worn on each layer, Filter copies it to a shorter list and
 * returns its length, and ApplyDirectionCloak then moves the cloak entry by facing. The helpers
 * wrap these calls so that most tests can compare the places of two layers instead of whole lists.
 */
#include "game/PaperdollOrder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Order = PaperdollOrder::Order;
using Graphics = PaperdollOrder::Graphics;

// Only the first count entries of the array belong to the result; the rest are cut off.
std::vector<int> Filtered(const Order& order) {
    Order list{};
    const std::int32_t count = PaperdollOrder::Filter(order, false, list);
    return {list.begin(), list.begin() + count};
}

// Each pair is a layer and its graphic, so {4, 920} puts 920 on layer 4. Layers not listed keep 0,
// which stands for nothing worn.
Order Built(std::initializer_list<std::pair<int, int>> worn, bool gargoyle = false) {
    Graphics graphics{};
    for (const auto& [layer, id] : worn)
        graphics[std::size_t(layer)] = std::uint16_t(id);
    Order order{};
    PaperdollOrder::Build(graphics, gargoyle, order);
    return order;
}

// Places are counted in the order as built, before Filter leaves anything out, so they need not
// match places in Filtered.
int Index(const Order& order, int layer) {
    return PaperdollOrder::IndexOf(order, std::uint8_t(layer));
}

TEST(PaperdollOrderTest, NothingWornGivesTheUsualOrderWithoutLayers0_21And25) {
    EXPECT_EQ(Filtered(Built({})), (std::vector<int>{20, 5,  4,  3,  24, 19, 13, 17, 8, 14, 15, 7,
                                                     23, 22, 12, 10, 11, 16, 18, 6,  1, 2,  9}));
}

TEST(PaperdollOrderTest, TheBaseOrderFollowsArmsAndTorso) {
    struct Case {
        std::initializer_list<std::pair<int, int>> worn;
        bool gargoyle;
        // Arms (19) relative to torso (13), and the torso's place.
        bool armsOverTorso;
        // Tells the base orders apart where the arms comparison can't: places 6 and 2 both have
        // the arms over the torso. Torso 923 alone gives 2 for a gargoyle and 7 otherwise.
        int torsoIndex;
    } cases[] = {
        {{{19, 975}, {13, 923}}, true, true, 6}, // arms 975 win over the gargoyle torso
        {{{13, 538}}, false, true, 6},           {{{13, 923}}, true, true, 2},
        {{{13, 923}}, false, false, 7},          {{{19, 976}}, false, false, 7},
    };
    for (const Case& c : cases) {
        const Order order = Built(c.worn, c.gargoyle);
        EXPECT_EQ(Index(order, 19) > Index(order, 13), c.armsOverTorso) << Index(order, 13);
        EXPECT_EQ(Index(order, 13), c.torsoIndex);
    }
}

TEST(PaperdollOrderTest, PantsMovesFollowTheWornPieces) {
    // Pants 920 go under a worn shirt; without a shirt nothing moves.
    EXPECT_LT(Index(Built({{4, 920}, {5, 1}}), 4), Index(Built({{4, 920}, {5, 1}}), 5));
    // Comparing the whole order shows that no layer moved, not just that two of them kept their
    // relation.
    EXPECT_EQ(Built({{4, 920}}), Built({}));
    // Pants 506 are drawn over the shoes; 1299 with shoes through MoveTo gives the same order.
    const Order swapped = Built({{4, 506}});
    EXPECT_LT(Index(swapped, 3), Index(swapped, 4));
    EXPECT_EQ(Built({{4, 1299}, {3, 1}}), swapped);
    EXPECT_EQ(Built({{4, 1299}}), Built({}));
}

TEST(PaperdollOrderTest, TunicCloakNecklaceAndRobeMoves) {
    const Order tunic = Built({{17, 568}, {22, 1507}});
    // A difference of exactly 1 means directly after, which is stricter than merely somewhere
    // above.
    EXPECT_EQ(Index(tunic, 17), Index(tunic, 12) + 1);
    // The robe takes the necklace's place, which moves back towards the robe's old one.
    EXPECT_EQ(Index(tunic, 22), Index(tunic, 10) + 1);
    const Order cloak = Built({{20, 896}});
    EXPECT_EQ(Index(cloak, 20), Index(cloak, 22) + 1);
    const Order necklace = Built({{6, 425}, {10, 471}});
    EXPECT_EQ(Index(necklace, 10), Index(necklace, 6) + 1);
    const Order hood = Built({{6, 1513}, {22, 1506}});
    EXPECT_EQ(Index(hood, 22), Index(hood, 6) + 1);
}

TEST(PaperdollOrderTest, MoveToAndMoveAfterShiftTheEntriesBetween) {
    Order order{};
    // Each layer starts at the index equal to its number, so the expected lists show the shifts
    // directly.
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = std::uint8_t(i);
    Order moved = order;
    // Layer 5 takes the place of layer 2, and 2, 3 and 4 each move one place back.
    PaperdollOrder::MoveTo(moved, 5, 2);
    EXPECT_EQ((std::vector<int>(moved.begin(), moved.begin() + 7)), (std::vector<int>{0, 1, 5, 2, 3, 4, 6}));
    moved = order;
    PaperdollOrder::MoveTo(moved, 2, 5);
    EXPECT_EQ((std::vector<int>(moved.begin(), moved.begin() + 7)), (std::vector<int>{0, 1, 3, 4, 5, 2, 6}));
    moved = order;
    // Moving towards the end gives the same result as MoveTo, since the entries in between close
    // the gap.
    PaperdollOrder::MoveAfter(moved, 2, 5);
    EXPECT_EQ((std::vector<int>(moved.begin(), moved.begin() + 7)), (std::vector<int>{0, 1, 3, 4, 5, 2, 6}));
    moved = order;
    // Moving towards the front differs: layer 5 lands at index 3, behind layer 2, while MoveTo put
    // it at index 2.
    PaperdollOrder::MoveAfter(moved, 5, 2);
    EXPECT_EQ((std::vector<int>(moved.begin(), moved.begin() + 7)), (std::vector<int>{0, 1, 2, 5, 3, 4, 6}));
    // A layer that is not in the order changes nothing.
    moved = order;
    PaperdollOrder::MoveTo(moved, 30, 2);
    PaperdollOrder::MoveAfter(moved, 2, 30);
    EXPECT_EQ(moved, order);
}

TEST(PaperdollOrderTest, TheCloakTakesItsPlaceByFacing) {
    // Filters afresh for each facing because ApplyDirectionCloak edits the list in place. The
    // count must stay 23, as the cloak is moved and not added.
    const auto place = [](const Order& base, std::uint8_t direction) {
        Order list{};
        std::int32_t count = PaperdollOrder::Filter(base, false, list);
        count = PaperdollOrder::ApplyDirectionCloak(list, count, direction);
        EXPECT_EQ(count, 23);
        return std::vector<int>(list.begin(), list.begin() + count);
    };
    const Order usual = Built({});
    // Facing 0 puts the cloak over everything and facing 3 under everything; the other six place
    // it directly before layer 6.
    EXPECT_EQ(place(usual, 0).back(), 20);
    EXPECT_EQ(place(usual, 3).front(), 20);
    for (const std::uint8_t direction : {1, 2, 4, 5, 6, 7}) {
        const std::vector<int> list = place(usual, direction);
        const auto cloak = std::find(list.begin(), list.end(), 20);
        ASSERT_NE(cloak + 1, list.end());
        EXPECT_EQ(*(cloak + 1), 6) << int(direction);
        EXPECT_EQ(std::count(list.begin(), list.end(), 20), 1);
    }
    // Without a helmet entry the cloak goes last.
    Order list{20, 5, 4};
    // With no layer 6 among the three entries, {20, 5, 4} becomes {5, 4, 20} and the count stays
    // 3.
    EXPECT_EQ(PaperdollOrder::ApplyDirectionCloak(list, 3, 5), 3);
    EXPECT_EQ(list[2], 20);
    EXPECT_EQ(list[0], 5);
}

} // namespace
