// The clothes and hair of the sample game folder: what a new character wears, on which layer,
// and the equipment animation that draws it on the walking body.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace TestSupport {

class SampleWardrobe {
public:
    enum class Kind { Shoes, Pants, Skirt, Shirt, Hair, Beard };
    struct Wearable {
        std::uint16_t graphic;
        Kind kind;
        std::uint8_t layer;
        // The equipment animation (a body number of anim.mul) and, 50000 above it, the
        // paperdoll gump.
        std::uint16_t animation;
        std::string_view name;
    };

    static constexpr std::uint8_t ShoesLayer = 3;
    static constexpr std::uint8_t PantsLayer = 4;
    static constexpr std::uint8_t ShirtLayer = 5;
    static constexpr std::uint8_t HairLayer = 11;
    static constexpr std::uint8_t BeardLayer = 16;
    static constexpr std::uint16_t Shoes = 5904;
    static constexpr std::uint16_t Pants = 5423;
    static constexpr std::uint16_t Skirt = 5425;
    static constexpr std::uint16_t Shirt = 5400;
    static constexpr std::uint32_t PaperdollGumpOffset = 50000;

    // The armour, jewellery and arms that the snapshot harness's paperdolls wear (graphic and layer
    // as the scenes dress them). Each covers up to two boxes of the 10 x 20 walking figure, which its
    // animation, its paperdoll picture (eight times larger) and its slot picture draw.
    struct Box {
        std::int8_t left, top, right, bottom;
    };
    struct Gear {
        std::uint16_t graphic;
        std::uint8_t layer;
        std::uint16_t animation;
        std::string_view name;
        std::array<Box, 2> boxes;
    };
    // The boxes of the figure an item of the wardrobe covers: its paperdoll picture draws them.
    static std::array<Box, 2> Covers(Kind kind);
    static std::span<const Gear> Armoury();
    // What the test shard's characters hold beyond the armoury: the spellbook in the hand.
    static std::span<const Gear> Held();
    // What a ghost wears: the death robe, over the body and the legs.
    static constexpr std::uint16_t DeathRobe = 0x204E;
    static std::span<const Gear> Shroud();
    // The armoury, what is held and the shroud: every piece with an animation and paperdoll
    // pictures of its own.
    static std::vector<Gear> EveryGear();

    // Every item the creation screens dress: shoes, pants, skirt, shirt and the human hair and
    // beard styles.
    static std::span<const Wearable> All();
    // The entry of a graphic, or null.
    static const Wearable* Find(std::uint16_t graphic);
};

} // namespace TestSupport
