// PaperdollOrder: the three base orders and the moves for particular worn pieces.
#include "game/PaperdollOrder.h"

#include <algorithm>

#include "base/maps/StaticTiles.h"
#include "game/Item.h"
#include "game/World.h"

namespace {

// Arms over the torso and tunic.
constexpr PaperdollOrder::Order ArmsOver = {0,  20, 5,  4,  3,  24, 13, 17, 8, 14, 15, 19, 7,
                                            23, 22, 12, 10, 11, 16, 18, 6,  1, 2,  21, 9};
// The usual order: arms under the torso.
constexpr PaperdollOrder::Order Usual = {0,  20, 5,  4,  3,  24, 19, 13, 17, 8, 14, 15, 7,
                                         23, 22, 12, 10, 11, 16, 18, 6,  1,  2, 21, 9};
// The torso right after the cloak, under shirt, pants, shoes and legs.
constexpr PaperdollOrder::Order TorsoUnder = {0,  20, 13, 5,  4,  3,  24, 17, 8, 14, 15, 19, 7,
                                              23, 22, 12, 10, 11, 16, 18, 6,  1, 2,  21, 9};

// Layer numbers, used both as entries of an Order and as indexes into Graphics. Mount equals
// LayerCount, so it is one past the last index and may only be compared, never used to index.
enum : std::uint8_t {
    Shoes = 3,
    Pants = 4,
    Shirt = 5,
    Helmet = 6,
    Necklace = 10,
    Waist = 12,
    Torso = 13,
    Tunic = 17,
    Arms = 19,
    Cloak = 20,
    Backpack = 21,
    Robe = 22,
    Mount = 25,
};

bool Between(std::uint16_t value, std::uint16_t low, std::uint16_t high) {
    return value >= low && value <= high;
}

template <typename... T>
bool AnyOf(std::uint16_t value, T... candidates) {
    return ((value == candidates) || ...);
}

// Moves the entry at `from` to index `to`, the entries between shifting towards `from`.
void Shift(PaperdollOrder::Order& order, std::int32_t from, std::int32_t to) {
    // In a b c d e, moving index 2 to 4 gives a b d e c, and moving 4 to 1 gives a e b c d. The
    // range's end is exclusive, hence the added ones.
    const auto first = order.begin();
    if (from < to)
        std::rotate(first + from, first + from + 1, first + to + 1);
    else
        std::rotate(first + to, first + from, first + from + 1);
}

} // namespace

void PaperdollOrder::GraphicsFromEntity(const Entity& entity, Graphics& graphics) {
    graphics.fill(0);
    // Kept apart from the graphics because a worn piece may have animation id 0: it still claims
    // its layer, and a later item there is passed over.
    std::array<bool, LayerCount> found{};
    // Worn items are few; the bound only guards a damaged list.
    std::size_t steps = entity.world.Items.size() + 1;
    for (const LinkedObject* node = entity.FirstChild; node && steps > 0; node = node->Next, --steps) {
        const auto* item = dynamic_cast<const Item*>(node);
        // The range test on Layer must stand before the lookup in found, which it keeps inside the
        // array.
        if (!item || item->IsDestroyed || item->Layer == 0 || item->Layer >= LayerCount || found[item->Layer])
            continue;
        found[item->Layer] = true;
        graphics[item->Layer] = item->get_ItemData().AnimID;
    }
}

// Picks a base order, then applies the moves in turn, each on the result of those before it. The
// base orders hold layers 0 to 24 once each, and the moves only rearrange them, so no layer is
// lost or doubled.
void PaperdollOrder::Build(const Graphics& a, bool gargoyle, Order& order) {
    // Tested first, so these arms win over the gargoyle torso rule.
    if (AnyOf(a[Arms], 528, 947, 975, 989) || a[Torso] == 538)
        order = ArmsOver;
    else if (gargoyle && Between(a[Torso], 921, 925))
        order = TorsoUnder;
    else
        order = Usual;

    // Pants take the shirt's place and the shirt moves up one: 20, 5, 4, 3 becomes 20, 4, 5, 3.
    if (a[Shirt] != 0 && a[Pants] == 920)
        MoveTo(order, Pants, Shirt);
    // Swaps only while pants come before shoes, so that the pants end up drawn later.
    if (AnyOf(a[Pants], 491, 506, 512)) {
        const std::int32_t pants = IndexOf(order, Pants);
        const std::int32_t shoes = IndexOf(order, Shoes);
        if (pants >= 0 && shoes >= 0 && pants < shoes)
            std::swap(order[std::size_t(pants)], order[std::size_t(shoes)]);
    }
    if (a[Shoes] != 0 && AnyOf(a[Pants], 996, 1299, 1300))
        MoveTo(order, Pants, Shoes);
    // The tunic goes past the robe to follow the waist. For the listed robes the second move then
    // puts the robe after the necklace, and so over the tunic again.
    if (a[Tunic] == 568) {
        MoveAfter(order, Tunic, Waist);
        if (Between(a[Robe], 1256, 1259) || Between(a[Robe], 1506, 1509))
            MoveTo(order, Robe, Necklace);
    }
    // Holds for callers of Build itself; BuildInWorld places the cloak anew by facing.
    if (AnyOf(a[Cloak], 896, 1523))
        MoveAfter(order, Cloak, Robe);
    if (AnyOf(a[Helmet], 425, 513) && AnyOf(a[Necklace], 456, 471, 472))
        MoveAfter(order, Necklace, Helmet);
    if (AnyOf(a[Helmet], 1513, 1514) && Between(a[Robe], 1506, 1509))
        MoveTo(order, Robe, Helmet);
}

// Writes from the front and leaves entries past the count as they were, so callers must stop at
// the count. A full order gives 24 with the backpack and 23 without.
std::int32_t PaperdollOrder::Filter(const Order& order, bool keepBackpack, Order& list) {
    std::int32_t count = 0;
    for (const std::uint8_t layer : order)
        if (layer != 0 && layer != Mount && (keepBackpack || layer != Backpack))
            list[std::size_t(count++)] = layer;
    return count;
}

std::int32_t PaperdollOrder::BuildInWorld(const Entity& entity, bool gargoyle, std::uint8_t direction,
                                          Order& list) {
    Graphics graphics;
    GraphicsFromEntity(entity, graphics);
    // Left uninitialised because Build assigns a whole base order on every branch.
    Order order;
    Build(graphics, gargoyle, order);
    const std::int32_t count = Filter(order, false, list);
    return ApplyDirectionCloak(list, count, direction);
}

std::int32_t PaperdollOrder::ApplyDirectionCloak(Order& list, std::int32_t count, std::uint8_t direction) {
    count = std::clamp(count, 0, LayerCount);
    const auto end = list.begin() + count;
    const auto cloak = std::find(list.begin(), end, Cloak);
    if (cloak == end)
        return count;
    // Parks the cloak at the end with the others closing up, so the helmet's index is then counted
    // without it.
    std::rotate(cloak, cloak + 1, end);
    std::int32_t target = count - 1;
    if (direction == 3) {
        target = 0;
    } else if (direction != 0) {
        // The search stops before the parked cloak. Without a helmet it yields that last index,
        // and the final rotation changes nothing.
        const auto helmet = std::find(list.begin(), end - 1, Helmet);
        target = std::int32_t(helmet - list.begin());
    }
    // Lifts the cloak into the target index and moves the rest up one: with the helmet at 18, the
    // cloak takes 18 and the helmet goes to 19.
    std::rotate(list.begin() + target, end - 1, end);
    return count;
}

std::int32_t PaperdollOrder::IndexOf(const Order& order, std::uint8_t layer) {
    const auto it = std::find(order.begin(), order.end(), layer);
    return it == order.end() ? -1 : std::int32_t(it - order.begin());
}

// Which side of b the entry lands on depends on where it came from: after b when a stood before
// it, before b when a stood after it. If either is absent, the order stays as it is.
void PaperdollOrder::MoveTo(Order& order, std::uint8_t a, std::uint8_t b) {
    const std::int32_t from = IndexOf(order, a);
    const std::int32_t to = IndexOf(order, b);
    if (from < 0 || to < 0 || from == to)
        return;
    Shift(order, from, to);
}

void PaperdollOrder::MoveAfter(Order& order, std::uint8_t a, std::uint8_t b) {
    const std::int32_t from = IndexOf(order, a);
    const std::int32_t to = IndexOf(order, b);
    if (from < 0 || to < 0 || from == to)
        return;
    // After b: where b stands when a comes from before it (b moves back one place), else one past it.
    Shift(order, from, from < to ? to : to + 1);
}
