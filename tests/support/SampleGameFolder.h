// The sample game folder: a small, complete and valid set of game data files of our own.
//
// Deterministic content that is easy to recognise on screen: a few land
// tiles and statics with distinct radar colours, a ramp of hues, one verdata
// patch and an art.def line. Loaders that need more files add them here.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>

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

    // 375 groups of hues.mul: hues 1 to 2999 are usable, enough for every hue the product's windows
    // give their texts (2955 plain text, 2307 titles, ...).
    static constexpr std::size_t HueGroups = 375;
    // The hues walk around the colour wheel once every 64 hues, light enough to read on a dark panel.
    static constexpr std::uint32_t WheelHues = 64;
    // verdata.mul repaints this hue group (hues 57 to 64) in greys.
    static constexpr std::int32_t PatchedHueGroup = 7;

    // Cliloc.enu holds the skill names from this number on, and every number of WindowTexts; Cliloc.ptb
    // the Portuguese texts of those that have one.
    static constexpr std::int32_t SkillNames = 1044060;
    struct Text {
        std::int32_t number;
        std::string_view english;
        std::string_view portuguese;
    };
    static std::span<const Text> WindowTexts();
    // Cliloc.enu holds a tooltip for each spell of the magery book from this number on.
    static constexpr std::int32_t MageryTooltips = 1061290;
    static constexpr std::int32_t MagerySpells = 64;
    // Clilocs.txt sets this number; Cliloc.enu does not have it.
    static constexpr std::int32_t OwnCliloc = 2200000;
    // Sounds of the container, of Sounds/<n>.wav and of a Sound.def alias.
    static constexpr std::int32_t BellSound = 0x4C;
    static constexpr std::int32_t OwnSound = 0x55;
    static constexpr std::int32_t AliasSound = 0x4D;
    // map0.mul is MapBlockColumns block columns long (a sparse file: the blocks between the places
    // below are holes). The first FilledBlockColumns (320 tiles wide, the whole height) show grass,
    // a dirt road, sand and water in the top-left 64 x 64 tiles, water below. Statics stand in block
    // 9 (tiles 8..15 x 8..15). multi.mul holds one small house.
    static constexpr std::size_t FilledBlockColumns = 40;
    static constexpr std::size_t MapBlockColumns = 456;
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
    // The three places the world views do not take from the environment: a coast (water at the
    // tile, its sand shore and grass 8 tiles to the east and north), the open sea south-west of it,
    // and a field with a pond a few tiles north-west of the tile.
    static constexpr std::uint16_t CoastX = 3560;
    static constexpr std::uint16_t CoastY = 1240;
    static constexpr std::uint16_t SeaX = 3535;
    static constexpr std::uint16_t SeaY = 1265;
    static constexpr std::uint16_t FieldX = 665;
    static constexpr std::uint16_t FieldY = 2240;
    // fonts.mul holds 10 ASCII fonts and unifont.mul to unifont12.mul, every Unicode slot the windows
    // name, Unicode fonts: a readable Latin set with the punctuation of the product's texts, rendered
    // from DejaVu Sans in three faces (regular, bold, small) that the slots take in turn.
    static constexpr std::int32_t AsciiFontCount = 10;
    static constexpr std::int32_t UnicodeFontFiles = 13;
    // anim.mul: the people bodies in every action group (standing, walking and running, striking,
    // flinching and the rest, five directions), an equipment animation that Equipconv.def puts on each
    // for the backpack, and one animation for each item of the wardrobe (SampleWardrobe) in the same
    // groups, whose tile data makes it wearable on its layer.
    static constexpr std::uint16_t WalkingBody = 400;
    // The man and woman of each race the creation wizard offers (human, elf, gargoyle).
    static constexpr std::uint16_t PeopleBodies[] = {400, 401, 605, 606, 666, 667};
    static constexpr std::uint16_t EquipmentAnimation = 500;
    static constexpr std::int32_t WalkFrames = 4;
    // Strike: an arm swings out (attacks, casting, shooting, bowing); Flinch: the head jerks back.
    enum class Pose { Stand, Walk, Run, Strike, Flinch };
    struct Group {
        std::uint8_t group;
        Pose pose;
    };
    static constexpr std::uint8_t PeopleGroupCount = 35;
    // Every group a person plays: walking and running unarmed, armed, at war and mounted; at rest with
    // the idle fidgets and at war; the attacks, spells and shots; being hit, dying, blocking and the
    // gestures.
    static constexpr Group Groups[PeopleGroupCount] = {
        {0, Pose::Walk},    {1, Pose::Walk},    {2, Pose::Run},     {3, Pose::Run},     {4, Pose::Stand},
        {5, Pose::Stand},   {6, Pose::Stand},   {7, Pose::Stand},   {8, Pose::Stand},   {9, Pose::Strike},
        {10, Pose::Strike}, {11, Pose::Strike}, {12, Pose::Strike}, {13, Pose::Strike}, {14, Pose::Strike},
        {15, Pose::Walk},   {16, Pose::Strike}, {17, Pose::Strike}, {18, Pose::Strike}, {19, Pose::Strike},
        {20, Pose::Flinch}, {21, Pose::Flinch}, {22, Pose::Flinch}, {23, Pose::Walk},   {24, Pose::Run},
        {25, Pose::Stand},  {26, Pose::Strike}, {27, Pose::Strike}, {28, Pose::Strike}, {29, Pose::Flinch},
        {30, Pose::Strike}, {31, Pose::Strike}, {32, Pose::Strike}, {33, Pose::Strike}, {34, Pose::Stand},
    };
    static std::span<const Group> PeopleGroups() { return Groups; }
    // A creature whose frames are anchored off their middle: OffCentreAnchor texels from the left
    // edge stands a post (the first OffCentrePost columns, the whole height); from its top an arm
    // reaches OffCentreArm rows deep to the far edge. Magenta, every group, every direction.
    static constexpr std::uint16_t OffCentreBody = 50;
    static constexpr std::int16_t OffCentreWidth = 32;
    static constexpr std::int16_t OffCentreHeight = 24;
    static constexpr std::int16_t OffCentreAnchor = 4;
    static constexpr std::int16_t OffCentrePost = 8;
    static constexpr std::int16_t OffCentreArm = 6;
    // A creature whose five stored facings differ in height: row r is FacingsHeight + r × FacingsStep
    // texels high, all FacingsWidth wide, standing on their bottom row and anchored on their middle;
    // the labels over it tell the frame drawn for a facing from the north-facing one (row 3). Cyan,
    // every group.
    static constexpr std::uint16_t FacingsBody = 52;
    static constexpr std::int16_t FacingsWidth = 12;
    static constexpr std::int16_t FacingsHeight = 16;
    static constexpr std::int16_t FacingsStep = 8;

    // Top colour of hue h's ramp (15-bit): a light step of the colour wheel, but for the plain text,
    // title and white hues of the windows, which get the colours their names promise.
    static std::uint16_t HueTop(std::uint32_t hue);

    // Writes every file into `folder` (created when missing), replacing older ones. The folder is the
    // same every time: a test program writes it once into its build folder and every test copies it.
    static void Write(const std::filesystem::path& folder);
    // The copy under `copies` that Write copies from, for the program build of `stamp`
    // ("<program>-<size>-<time>"): written by the first caller while the others wait on the lock
    // of the program's builds; the copies of its other builds go. `read` reads the finished copy
    // while the lock keeps the other builds' clean-up away. Empty for an empty stamp or without the
    // lock.
    static std::filesystem::path
    SharedCopy(const std::filesystem::path& copies, const std::string& stamp,
               const std::function<void(const std::filesystem::path&)>& read = {});
    // The lock file that the program builds of `stamp` share under `copies`.
    static std::filesystem::path SharedCopyLock(const std::filesystem::path& copies,
                                                const std::string& stamp);
    // Writes every file anew, as the first copy is written.
    static void WriteFresh(const std::filesystem::path& folder);
};

} // namespace TestSupport
