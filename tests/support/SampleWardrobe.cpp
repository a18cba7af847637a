// The wearable items of the sample game folder.
#include "support/SampleWardrobe.h"

#include <algorithm>
#include <array>

namespace TestSupport {

namespace {

using K = SampleWardrobe::Kind;
using Wardrobe = SampleWardrobe;

// Animations from 501 on, one per item, beside the backpack's 500.
constexpr std::array<SampleWardrobe::Wearable, 21> Items = {{
    {Wardrobe::Shoes, K::Shoes, Wardrobe::ShoesLayer, 501, "shoes"},
    {Wardrobe::Pants, K::Pants, Wardrobe::PantsLayer, 502, "long pants"},
    {Wardrobe::Skirt, K::Skirt, Wardrobe::PantsLayer, 503, "skirt"},
    {Wardrobe::Shirt, K::Shirt, Wardrobe::ShirtLayer, 504, "shirt"},
    {8251, K::Hair, Wardrobe::HairLayer, 505, "short hair"},
    {8252, K::Hair, Wardrobe::HairLayer, 506, "long hair"},
    {8253, K::Hair, Wardrobe::HairLayer, 507, "ponytail"},
    {8260, K::Hair, Wardrobe::HairLayer, 508, "mohawk"},
    {8261, K::Hair, Wardrobe::HairLayer, 509, "pageboy hair"},
    {8262, K::Hair, Wardrobe::HairLayer, 510, "buns hair"},
    {8263, K::Hair, Wardrobe::HairLayer, 511, "receding hair"},
    {8264, K::Hair, Wardrobe::HairLayer, 512, "two pig-tails"},
    {8265, K::Hair, Wardrobe::HairLayer, 513, "topknot"},
    {8266, K::Hair, Wardrobe::HairLayer, 514, "curly hair"},
    {8254, K::Beard, Wardrobe::BeardLayer, 515, "long beard"},
    {8255, K::Beard, Wardrobe::BeardLayer, 516, "short beard"},
    {8256, K::Beard, Wardrobe::BeardLayer, 517, "goatee"},
    {8257, K::Beard, Wardrobe::BeardLayer, 518, "mustache"},
    {8267, K::Beard, Wardrobe::BeardLayer, 519, "medium short beard"},
    {8268, K::Beard, Wardrobe::BeardLayer, 520, "medium long beard"},
    {8269, K::Beard, Wardrobe::BeardLayer, 521, "vandyke"},
}};

// Animations from 522 on, after the wardrobe's; an empty box covers nothing.
constexpr std::array<SampleWardrobe::Gear, 10> Armour = {{
    {5130, 6, 522, "helmet", {{{3, 0, 7, 2}, {}}}},
    {5141, 17, 523, "tunic", {{{2, 4, 8, 11}, {}}}},
    {5137, 4, 524, "leggings", {{{3, 12, 7, 18}, {}}}},
    {5140, 7, 525, "gloves", {{{1, 10, 2, 12}, {8, 10, 9, 12}}}},
    {5136, 19, 526, "sleeves", {{{1, 4, 2, 10}, {8, 4, 9, 10}}}},
    {5899, 3, 527, "boots", {{{3, 18, 7, 20}, {}}}},
    {5397, 20, 528, "cloak", {{{1, 3, 9, 17}, {}}}},
    {4234, 8, 529, "ring", {{{8, 11, 9, 12}, {}}}},
    {3937, 1, 530, "sword", {{{9, 4, 10, 16}, {}}}},
    {4229, 10, 531, "gorget", {{{3, 4, 7, 5}, {}}}},
}};

// The shard's spellbook (its art is the plain item picture); animations from 532 on.
constexpr std::array<SampleWardrobe::Gear, 1> Hand = {{
    {0x0EFA, 1, 532, "spellbook", {{{9, 9, 10, 13}, {}}}},
}};

// The ghost's robe, on the outer torso layer; animation 533.
constexpr std::array<SampleWardrobe::Gear, 1> Robe = {{
    {Wardrobe::DeathRobe, 22, 533, "death robe", {{{2, 4, 8, 18}, {1, 4, 9, 11}}}},
}};

} // namespace

// The span points into a constant table that lives as long as the program, so callers may keep it
// or pointers to its entries. Entries come in table order, with animations 501 to 521 rising by
// one.
std::span<const SampleWardrobe::Wearable> SampleWardrobe::All() {
    return Items;
}

// Scans the table from the front and hands back a pointer into it, which the caller must not free.
// Only the clothes, hair and beards are searched: 5423 finds the long pants, while the helmet's
// 5130 belongs to the armour table and gives null.
const SampleWardrobe::Wearable* SampleWardrobe::Find(std::uint16_t graphic) {
    const auto it =
        std::find_if(Items.begin(), Items.end(), [&](const Wearable& w) { return w.graphic == graphic; });
    return it == Items.end() ? nullptr : &*it;
}

// Right and bottom edges are exclusive: the shirt's 1..9 reaches from the arm in column 1 to the
// arm in column 8. An item that needs one box leaves the second all zero, which has no area.
std::array<SampleWardrobe::Box, 2> SampleWardrobe::Covers(Kind kind) {
    // On the figure's head (3..7 x 0..4), body (2..8 x 4..12), arms (1 and 8) and legs (3..7 x 12..20).
    switch (kind) {
    case K::Shoes:
        return {{{3, 18, 7, 20}, {}}};
    case K::Pants:
        // Ends at 19, so trousers share row 18 with the shoes and leave row 19 to them.
        return {{{3, 12, 7, 19}, {}}};
    case K::Skirt:
        // The same columns as the pants but only rows 12 to 15, which leaves the lower legs
        // uncovered.
        return {{{3, 12, 7, 16}, {}}};
    case K::Shirt:
        return {{{1, 4, 9, 12}, {}}};
    case K::Hair:
        // A full-width top row, then a strip one column wide down rows 1 and 2 on the left of the
        // head.
        return {{{3, 0, 7, 1}, {3, 1, 4, 3}}};
    case K::Beard:
        return {{{3, 3, 7, 4}, {}}};
    }
    // Reached only by a value without a case above; such a kind covers nothing.
    return {};
}

std::span<const SampleWardrobe::Gear> SampleWardrobe::Armoury() {
    return Armour;
}

std::span<const SampleWardrobe::Gear> SampleWardrobe::Held() {
    return Hand;
}

// The robe's two boxes overlap: one runs down the body and legs to row 17, the wider one adds the
// arm columns for rows 4 to 10.
std::span<const SampleWardrobe::Gear> SampleWardrobe::Shroud() {
    return Robe;
}

// Builds a new vector on each call, so the caller owns it and may change it. The order is armoury,
// hand, robe: twelve pieces with animations 522 to 533 in rising order.
std::vector<SampleWardrobe::Gear> SampleWardrobe::EveryGear() {
    std::vector<Gear> gear(Armour.begin(), Armour.end());
    gear.insert(gear.end(), Hand.begin(), Hand.end());
    gear.insert(gear.end(), Robe.begin(), Robe.end());
    return gear;
}

} // namespace TestSupport
