// The sample game folder: a small, complete and valid set of game data files of our own.
//
// Deterministic content that is easy to recognise on screen: a few land
// tiles and statics with distinct radar colours, a ramp of hues, one verdata
// patch and an art.def line. Loaders that need more files add them here.
#pragma once

#include <cstdint>
#include <filesystem>

namespace TestSupport {

class SampleGameFolder {
public:
    // The client version the folder is made for (7.0.50.0): 64-bit tile flags.
    static constexpr std::int32_t ClientVersion = 0x07003200;
    static constexpr const char* ClientVersionText = "7.0.50.0";

    // Land graphics and item graphics with content of their own.
    static constexpr std::uint16_t Grass = 0x0003;
    static constexpr std::uint16_t Dirt = 0x0071;
    static constexpr std::uint16_t Sand = 0x0016;
    static constexpr std::uint16_t Water = 0x00A8;
    // Empty in tiledata.mul; art.def gives it the grass record.
    static constexpr std::uint16_t GrassAlias = 0x0004;
    static constexpr std::uint16_t Wall = 0x0006;
    static constexpr std::uint16_t Door = 0x0675;
    static constexpr std::uint16_t Tree = 0x0CCA;
    static constexpr std::uint16_t Candle = 0x0A0F;
    static constexpr std::uint16_t Backpack = 0x0E75;
    static constexpr std::uint16_t GoldCoin = 0x0EED;
    // An animated brazier: animdata.mul steps it through its frames, the art of Brazier + 0 .. 2
    // (red, yellow, blue flames), one every 100 ms.
    static constexpr std::uint16_t Brazier = 0x0E31;
    static constexpr std::uint8_t BrazierFrames = 3;

    // 8 groups of hues.mul: hues 1 to 63 are usable.
    static constexpr std::size_t HueGroups = 8;
    // verdata.mul repaints this hue group (hues 57 to 64) in greys.
    static constexpr std::int32_t PatchedHueGroup = 7;

    // Clilocs.txt sets this number; Cliloc.enu does not have it.
    static constexpr std::int32_t OwnCliloc = 2200000;
    // Sounds of the container, of Sounds/<n>.wav and of a Sound.def alias.
    static constexpr std::int32_t BellSound = 0x4C;
    static constexpr std::int32_t OwnSound = 0x55;
    static constexpr std::int32_t AliasSound = 0x4D;
    // map0.mul holds the first 40 block columns (320 tiles wide, the whole
    // height); the ground shows grass, a dirt road, sand and water in the
    // top-left 64 x 64 tiles, water below. Statics stand in block 9 (tiles
    // 8..15 x 8..15). multi.mul holds one small house.
    static constexpr std::size_t MapBlockColumns = 40;
    // East of that, tiles 64..319 x 0..287 are flat walkable land (grass, and
    // dirt roads that cross at the starting tile), more than 32 x 32 blocks
    // around the start, with a few trees and a wall near it.
    static constexpr std::uint16_t WalkableLeft = 64;
    static constexpr std::uint16_t WalkableBottom = 288;
    static constexpr std::uint16_t StartX = 192;
    static constexpr std::uint16_t StartY = 144;
    static constexpr std::uint32_t StaticsBlock = 1 * 512 + 1;
    static constexpr std::int32_t HouseMulti = 1;
    // Places for the world views of the snapshot harness: a sand shore with water to the south and
    // west (the house multi stands in for a boat there), a walled town house with a door to the
    // south (the town tile outside it, the indoor tile within) and a small wood.
    static constexpr std::uint16_t ShoreX = 56;
    static constexpr std::uint16_t ShoreY = 60;
    static constexpr std::uint16_t TownX = 240;
    static constexpr std::uint16_t TownY = 108;
    static constexpr std::uint16_t IndoorX = 240;
    static constexpr std::uint16_t IndoorY = 100;
    static constexpr std::uint16_t WoodX = 120;
    static constexpr std::uint16_t WoodY = 220;
    // fonts.mul holds 10 ASCII fonts and unifont.mul to unifont2.mul Unicode
    // fonts, a readable Latin set rendered from DejaVu Sans.
    static constexpr std::int32_t AsciiFontCount = 10;
    static constexpr std::int32_t UnicodeFontFiles = 3;
    // anim.mul: a body that walks (group 0, five directions), an equipment
    // animation that Equipconv.def puts on it for the backpack, and one
    // animation for each item of the wardrobe (SampleWardrobe), whose tile
    // data makes it wearable on its layer.
    static constexpr std::uint16_t WalkingBody = 400;
    static constexpr std::uint16_t EquipmentAnimation = 500;
    static constexpr std::int32_t WalkFrames = 4;

    // Top colour of hue h's ramp (15-bit): the hues walk once around the colour wheel.
    static std::uint16_t HueTop(std::uint32_t hue);

    // Writes every file into `folder` (created when missing), replacing older ones.
    static void Write(const std::filesystem::path& folder);
};

} // namespace TestSupport
