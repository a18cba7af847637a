// The 64-bit flag set of land and item graphics in the tile data.
#pragma once

#include "core/EnumFlags.h"

#include <cstdint>

// Bits 35, 39 and 41 to 63 have no member and pass through unchanged.
enum class TileFlag : std::uint64_t {
    // The values are bit positions as stored in tiledata.mul, so members must not be renumbered to
    // close gaps.
    None = 0,
    Background = 1ULL << 0,
    Weapon = 1ULL << 1,
    Transparent = 1ULL << 2,
    Translucent = 1ULL << 3,
    Wall = 1ULL << 4,
    Damaging = 1ULL << 5,
    Impassable = 1ULL << 6,
    Wet = 1ULL << 7,
    Unknown1 = 1ULL << 8,
    Surface = 1ULL << 9,
    Bridge = 1ULL << 10,
    Generic = 1ULL << 11,
    Window = 1ULL << 12,
    NoShoot = 1ULL << 13,
    ArticleA = 1ULL << 14,
    ArticleAn = 1ULL << 15,
    Internal = 1ULL << 16,
    Foliage = 1ULL << 17,
    PartialHue = 1ULL << 18,
    NoHouse = 1ULL << 19,
    Map = 1ULL << 20,
    Container = 1ULL << 21,
    Wearable = 1ULL << 22,
    LightSource = 1ULL << 23,
    Animation = 1ULL << 24,
    NoDiagonal = 1ULL << 25,
    Unknown2 = 1ULL << 26,
    Armor = 1ULL << 27,
    Roof = 1ULL << 28,
    Door = 1ULL << 29,
    StairBack = 1ULL << 30,
    // The highest bit that the 32-bit flags of the old layout can carry.
    StairRight = 1ULL << 31,
    // From here on a member can be set only by the 64-bit layout. The ULL literals are needed,
    // since shifting a 32-bit one this far is undefined.
    AlphaBlend = 1ULL << 32,
    UseNewArt = 1ULL << 33,
    ArtUsed = 1ULL << 34,
    NoShadow = 1ULL << 36,
    PixelBleed = 1ULL << 37,
    PlayAnimOnce = 1ULL << 38,
    MultiMovable = 1ULL << 40,
};

// This specialization must be seen before anything uses EnableFlags with TileFlag, so it stays
// next to the enum.
template <>
struct EnableFlags<TileFlag> : std::true_type {};
