// Writing the sample game folder from the game-data writer.
#include "support/SampleGameFolder.h"

#include "support/AnimationDataWriter.h"
#include "support/AudioDataWriter.h"
#include "support/FontDataWriter.h"
#include "support/GameDataWriter.h"
#include "support/MapDataWriter.h"
#include "support/SampleImages.h"
#include "support/SampleWardrobe.h"
#include "support/TextDataWriter.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace TestSupport {

namespace {

using W = GameDataWriter;

// Tile flag bits as the tile data stores them.
constexpr std::uint64_t Impassable = 1ULL << 6;
constexpr std::uint64_t Wet = 1ULL << 7;
constexpr std::uint64_t Generic = 1ULL << 11;
constexpr std::uint64_t Wall = 1ULL << 4;
constexpr std::uint64_t Foliage = 1ULL << 17;
constexpr std::uint64_t Container = 1ULL << 21;
constexpr std::uint64_t LightSource = 1ULL << 23;
constexpr std::uint64_t Door = 1ULL << 29;
constexpr std::uint64_t Wearable = 1ULL << 22;
constexpr std::uint64_t Animated = 1ULL << 24;

constexpr std::size_t ItemBase = 0x4000;

struct LandSample {
    std::uint16_t graphic;
    W::LandRecord record;
    std::uint16_t radar;
};
struct ItemSample {
    std::uint16_t graphic;
    W::StaticRecord record;
    std::uint16_t radar;
};

std::vector<LandSample> Lands() {
    using S = SampleGameFolder;
    return {
        {S::Grass, {0, 3, "grass"}, W::Color15(4, 20, 4)},
        {S::Dirt, {0, 113, "dirt"}, W::Color15(16, 10, 4)},
        {S::Sand, {0, 22, "sand"}, W::Color15(28, 26, 14)},
        {S::Water, {Wet | Impassable, 168, "water"}, W::Color15(2, 8, 26)},
    };
}

std::vector<ItemSample> Items() {
    using S = SampleGameFolder;
    return {
        {S::Wall, {.flags = Wall | Impassable, .height = 20, .name = "stone wall"}, W::Color15(14, 14, 14)},
        {S::Door, {.flags = Door | Impassable, .height = 20, .name = "wooden door"}, W::Color15(18, 11, 5)},
        {S::Tree, {.flags = Foliage | Impassable, .height = 20, .name = "tree"}, W::Color15(2, 14, 2)},
        {S::Candle,
         {.flags = LightSource, .weight = 1, .lightIndex = 2, .height = 2, .name = "candle"},
         W::Color15(31, 28, 10)},
        {S::Backpack,
         {.flags = Container, .weight = 3, .layer = 21, .animId = 0x3C, .height = 4, .name = "backpack"},
         W::Color15(20, 12, 6)},
        {S::GoldCoin,
         {.flags = Generic, .weight = 0, .height = 1, .name = "gold coin"},
         W::Color15(31, 25, 0)},
        {S::Brazier,
         {.flags = Animated | Impassable, .weight = 20, .height = 6, .name = "brazier"},
         W::Color15(28, 10, 2)},
    };
}

// A six-sector walk around the colour wheel at full brightness.
std::uint16_t Wheel(std::uint32_t step, std::uint32_t steps) {
    const std::uint32_t position = step * 6 * 31 / steps; // 0 .. 6*31
    const std::uint32_t sector = position / 31;
    const auto rise = static_cast<std::uint8_t>(position % 31);
    const auto fall = static_cast<std::uint8_t>(31 - rise);
    switch (sector % 6) {
    case 0:
        return W::Color15(31, rise, 0);
    case 1:
        return W::Color15(fall, 31, 0);
    case 2:
        return W::Color15(0, 31, rise);
    case 3:
        return W::Color15(0, fall, 31);
    case 4:
        return W::Color15(rise, 0, 31);
    default:
        return W::Color15(31, 0, fall);
    }
}

W::HueGroupRecord HueGroup(std::size_t group, bool grey) {
    W::HueGroupRecord record;
    for (std::size_t b = 0; b < 8; ++b) {
        const auto hue = static_cast<std::uint32_t>(group * 8 + b + 1);
        W::HueRecord& entry = record.hues[b];
        const std::uint8_t level = static_cast<std::uint8_t>(31 - b * 2);
        entry.colors = W::Ramp(grey ? W::Color15(level, level, level) : SampleGameFolder::HueTop(hue));
        entry.start = entry.colors[0];
        entry.end = entry.colors[31];
        entry.name = (grey ? "grey " : "hue ") + std::to_string(hue);
    }
    return record;
}

// Clilocs, speech keywords, skills, professions and the string dictionary.
void WriteTexts(const std::filesystem::path& folder) {
    using T = TextDataWriter;
    const std::vector<T::Cliloc> english = {
        {500000, "Welcome to the sample shard!"},
        {1042971, "~1_NOTHING~"},
        {1050039, "~1_NUMBER~ ~2_ITEMNAME~"},
        {1061176, "advanced"},
        {1061226, "Choose your own skills and stats."},
        {1020000 + SampleGameFolder::GoldCoin, "gold coin"},
        {1020000 + SampleGameFolder::Backpack, "backpack"},
        {1044060, "Alchemy"},
        {1044061, "Anatomy"},
        {1061200, "Warrior"},
        {1061201, "Mage"},
        {1061202, "Fighters"},
    };
    W::WriteFile(folder / "Cliloc.enu", T::ClilocFile(english));
    W::WriteText(folder / "Clilocs.txt", "# texts of our own\n" +
                                             std::to_string(SampleGameFolder::OwnCliloc) +
                                             "\tSample folder text of our own\n");
    W::WriteFile(folder / "speech.mul", T::SpeechFile({{0x0000, "*bank*"},
                                                       {0x0002, "*balance*"},
                                                       {0x0010, "*buy*"},
                                                       {0x0011, "vendor buy"},
                                                       {0x0030, "guards*"}}));
    T::WriteSkills(folder, T::StandardSkills(58));
    W::WriteText(folder / "Prof.txt",
                 "# sample professions\n"
                 "begin\n  name Fighters\n  truename fighters\n  type category\n"
                 "  toplevel true\n  gump 5577\n  children warrior\nend\n"
                 "begin\n  name Warrior\n  truename warrior\n  type profession\n  desc 1\n"
                 "  skill Swordsmanship 50\n  skill Tactics 50\n  skill Healing 30\n"
                 "  stat str 45\n  stat int 10\n  stat dex 35\nend\n"
                 "begin\n  name Mage\n  truename mage\n  type profession\n  toplevel true\n"
                 "  skill Magery 50\n  skill EvaluateIntelligence 50\n"
                 "  stat str 25\n  stat int 45\n  stat dex 10\nend\n");
    T::WriteStringDictionary(folder / "string_dictionary.eop", {"sample", "dictionary", "texts"});
}

// The sound container with a few tones, one WAV file of our own, Sound.def and a music list.
void WriteSounds(const std::filesystem::path& folder) {
    using A = AudioDataWriter;
    A::WriteSoundMul(folder, {{0, "click.wav", A::Pcm(1102)},
                              {SampleGameFolder::BellSound, "bell.wav", A::Pcm(11025, 3000, 80)},
                              {0x51, "door.wav", A::Pcm(4410, 5000, 30)}});
    std::filesystem::create_directories(folder / "Sounds");
    W::WriteFile(folder / "Sounds" / (std::to_string(SampleGameFolder::OwnSound) + ".wav"),
                 A::Wave(1, 22050, 16, A::Pcm(2205, 2500, 40)));
    W::WriteText(folder / "Sound.def", "# empty sounds borrow from another\n" +
                                           std::to_string(SampleGameFolder::AliasSound) + " {" +
                                           std::to_string(SampleGameFolder::BellSound) + "}\n");
    std::filesystem::create_directories(folder / "Music" / "Digital");
    W::WriteText(folder / "Music" / "Digital" / "Config.txt", "0 sample loop\n1 sample\n");
    // A half-second tone made with lame, kept beside the writers.
    std::filesystem::copy_file(std::filesystem::path(VESMAR_SOURCE_DIR) / "tests/support/data/tone.mp3",
                               folder / "Music" / "Digital" / "sample.mp3",
                               std::filesystem::copy_options::overwrite_existing);
}

// The town house (walls 9 tiles square around the indoor tile, its door on the south side, a candle
// inside) and the wood's trees, by block.
std::vector<MapDataWriter::StaticsOfBlock> TownAndWood(std::size_t rows) {
    using S = SampleGameFolder;
    std::map<std::uint32_t, std::vector<MapDataWriter::Static>> blocks;
    const auto put = [&](std::uint16_t graphic, std::int32_t x, std::int32_t y, std::int8_t z) {
        const auto block = static_cast<std::uint32_t>(std::size_t(x / 8) * rows + std::size_t(y / 8));
        blocks[block].push_back({graphic, std::uint8_t(x % 8), std::uint8_t(y % 8), z, 0});
    };
    const std::int32_t cx = S::IndoorX;
    const std::int32_t cy = S::IndoorY;
    for (std::int32_t d = -4; d <= 4; ++d) {
        put(S::Wall, cx + d, cy - 4, 0);
        put(d == 0 ? S::Door : S::Wall, cx + d, cy + 4, 0);
        if (d != -4 && d != 4) {
            put(S::Wall, cx - 4, cy + d, 0);
            put(S::Wall, cx + 4, cy + d, 0);
        }
    }
    put(S::Candle, cx + 2, cy - 2, 0);
    const std::int32_t trees[][2] = {{-3, 2}, {2, -3}, {4, 3}, {-5, -2}, {1, 5}, {-2, -5}, {6, -1}, {-6, 4}};
    for (const auto& t : trees)
        put(S::Tree, S::WoodX + t[0], S::WoodY + t[1], 0);
    return {blocks.begin(), blocks.end()};
}

// Map 0 with statics, and multi.mul with a house.
void WriteMapsAndMultis(const std::filesystem::path& folder) {
    using S = SampleGameFolder;
    using M = MapDataWriter;
    constexpr std::size_t rows = 4096 / 8;
    const std::size_t blocks = S::MapBlockColumns * rows;
    M::WriteMap(folder / "map0.mul", blocks, [](std::size_t b) {
        const std::size_t bx = b / rows;
        const std::size_t by = b % rows;
        std::array<M::Cell, 64> cells;
        for (std::size_t i = 0; i < 64; ++i) {
            const std::size_t x = bx * 8 + i % 8;
            const std::size_t y = by * 8 + i / 8;
            std::uint16_t graphic = S::Water;
            std::int8_t z = -5;
            if (y < 64 && x < 64) {
                graphic = x == 20 || y == 30 ? S::Dirt : (x + y > 100 ? S::Sand : S::Grass);
                z = static_cast<std::int8_t>((x + y) % 3);
            } else if (x >= S::WalkableLeft && y < S::WalkableBottom) {
                graphic = x == S::StartX || y == S::StartY ? S::Dirt : S::Grass;
                z = 0;
            }
            cells[i] = {graphic, z};
        }
        return M::LandBlock(cells);
    });
    std::vector<M::Static> statics;
    for (std::uint8_t i = 0; i < 8; ++i)
        statics.push_back({S::Wall, i, 0, 0, 0});
    statics.push_back({S::Door, 3, 7, 0, 0});
    statics.push_back({S::Tree, 6, 4, 0, 0});
    statics.push_back({S::Candle, 2, 3, 5, 0});
    // Near the start: trees to walk around and a short wall east of the road.
    const std::size_t startBlock = S::StartX / 8 * rows + S::StartY / 8;
    const std::vector<M::Static> trees = {
        {S::Tree, 3, 3, 0, 0}, {S::Tree, 5, 1, 0, 0}, {S::Tree, 2, 6, 0, 0}};
    std::vector<M::Static> wall;
    for (std::uint8_t y = 2; y < 7; ++y)
        wall.push_back({S::Wall, 2, y, 0, 0});
    std::vector<M::StaticsOfBlock> set = {{S::StaticsBlock, statics},
                                          {2 * rows + 3, {{S::Tree, 1, 1, 2, 0}, {S::Tree, 5, 6, 1, 0}}},
                                          {static_cast<std::uint32_t>(startBlock), trees},
                                          {static_cast<std::uint32_t>(startBlock + rows), wall}};
    for (auto& block : TownAndWood(rows))
        set.push_back(std::move(block));
    M::WriteStatics(folder / "staidx0.mul", folder / "statics0.mul", blocks, set);

    // A 3 x 3 house: walls around, a door at the front, new 16-byte records.
    std::vector<M::Component> house;
    for (std::int16_t x = -1; x <= 1; ++x) {
        for (std::int16_t y = -1; y <= 1; ++y) {
            if (x == 0 && y == 0)
                continue;
            house.push_back({x == 0 && y == 1 ? S::Door : S::Wall, x, y, 0, 1});
        }
    }
    W::WriteMul(folder / "multi.mul", folder / "multi.idx",
                {{.data = {}, .missing = true}, {.data = M::MultiRecords(house, true)}});
}

// Fonts: ASCII sizes by font index (font 6 is the tall one the layout pulls
// together), then the Unicode fonts (0 regular, 1 bold, 2 small).
void WriteFonts(const std::filesystem::path& folder) {
    using F = FontDataWriter;
    constexpr int asciiSizes[SampleGameFolder::AsciiFontCount] = {12, 11, 12, 12, 10, 12, 16, 12, 11, 11};
    std::vector<F::AsciiFont> ascii;
    for (std::size_t i = 0; i < std::size(asciiSizes); ++i)
        ascii.push_back(
            F::RasterizeAscii(F::DejaVuSans(i == 1 || i == 3), asciiSizes[i], W::Color15(31, 31, 31)));
    W::WriteFile(folder / "fonts.mul", F::AsciiFonts(ascii));
    W::WriteFile(folder / "unifont.mul", F::UnicodeFontFile(F::RasterizeUnicode(F::DejaVuSans(), 12)));
    W::WriteFile(folder / "unifont1.mul", F::UnicodeFontFile(F::RasterizeUnicode(F::DejaVuSans(true), 12)));
    W::WriteFile(folder / "unifont2.mul", F::UnicodeFontFile(F::RasterizeUnicode(F::DejaVuSans(), 10)));
}

// A walking figure, 10 x 20 texels, standing on its centre: head, shirt,
// trousers whose legs swing with the frame, and a backpack for the
// equipment animation. Directions differ in the shirt's colour.
// The part of the walking figure an item of the wardrobe covers, in a grey that its hue colours.
AnimationDataWriter::Frame WearableFrame(std::int32_t frame, SampleWardrobe::Kind kind) {
    using K = SampleWardrobe::Kind;
    constexpr std::int16_t width = 10;
    constexpr std::int16_t height = 20;
    std::vector<std::int32_t> image(width * height, -1);
    const auto fill = [&](std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
        for (std::int32_t y = top; y < bottom; ++y)
            for (std::int32_t x = left; x < right; ++x)
                image[static_cast<std::size_t>(y * width + x)] = 4;
    };
    const std::int32_t swing = frame % 2 == 0 ? 1 : -1;
    switch (kind) {
    case K::Shoes:
        fill(2, 18, 8, 20);
        break;
    case K::Pants:
        for (std::int32_t y = 12; y < 19; ++y) {
            image[static_cast<std::size_t>(y * width + 3 + swing * (y - 12) / 4)] = 4;
            image[static_cast<std::size_t>(y * width + 6 - swing * (y - 12) / 4)] = 4;
        }
        break;
    case K::Skirt:
        fill(1, 12, 9, 17);
        break;
    case K::Shirt:
        fill(1, 4, 9, 12);
        break;
    case K::Hair:
        fill(2, 0, 8, 2);
        break;
    case K::Beard:
        fill(3, 3, 7, 5);
        break;
    }
    return AnimationDataWriter::FrameFromImage(5, 0, width, height, image);
}

// The boxes of the walking figure a piece of the armoury covers, in a grey that its hue colours.
AnimationDataWriter::Frame GearFrame(const SampleWardrobe::Gear& gear) {
    constexpr std::int16_t width = 10;
    constexpr std::int16_t height = 20;
    std::vector<std::int32_t> image(width * height, -1);
    for (const SampleWardrobe::Box& box : gear.boxes)
        for (std::int32_t y = box.top; y < box.bottom; ++y)
            for (std::int32_t x = box.left; x < box.right; ++x)
                image[static_cast<std::size_t>(y * width + x)] = 4;
    return AnimationDataWriter::FrameFromImage(5, 0, width, height, image);
}

AnimationDataWriter::Frame WalkFrame(std::int32_t frame, bool backpack) {
    constexpr std::int16_t width = 10;
    constexpr std::int16_t height = 20;
    std::vector<std::int32_t> image(width * height, -1);
    const auto put = [&](std::int32_t x, std::int32_t y, std::int32_t index) {
        if (x >= 0 && x < width && y >= 0 && y < height)
            image[static_cast<std::size_t>(y * width + x)] = index;
    };
    if (backpack) {
        for (std::int32_t y = 6; y < 12; ++y)
            for (std::int32_t x = 0; x < 3; ++x)
                put(x, y, 5);
    } else {
        for (std::int32_t y = 0; y < 4; ++y)
            for (std::int32_t x = 3; x < 7; ++x)
                put(x, y, 1);
        for (std::int32_t y = 4; y < 12; ++y)
            for (std::int32_t x = 2; x < 8; ++x)
                put(x, y, 2);
        const std::int32_t swing = frame % 2 == 0 ? 1 : -1;
        for (std::int32_t y = 12; y < 20; ++y) {
            put(3 + swing * (y - 12) / 4, y, 3);
            put(6 - swing * (y - 12) / 4, y, 3);
            put(4, y, 0); // palette index 0 is opaque black in anim.mul
        }
    }
    return AnimationDataWriter::FrameFromImage(5, 0, width, height, image);
}

void WriteAnimations(const std::filesystem::path& folder) {
    using A = AnimationDataWriter;
    using S = SampleGameFolder;
    A::MulBuilder mul;
    const std::uint16_t shirts[5] = {W::Color15(28, 4, 4), W::Color15(4, 24, 4), W::Color15(4, 8, 28),
                                     W::Color15(28, 24, 4), W::Color15(24, 4, 24)};
    for (const bool equipment : {false, true}) {
        const std::int64_t first = A::PeopleRecord(equipment ? S::EquipmentAnimation : S::WalkingBody);
        for (std::int64_t direction = 0; direction < 5; ++direction) {
            A::Palette palette{};
            palette[1] = W::Color15(30, 22, 16);
            palette[2] = shirts[direction];
            palette[3] = W::Color15(6, 6, 14);
            palette[5] = W::Color15(18, 11, 5);
            std::vector<A::Frame> frames;
            for (std::int32_t f = 0; f < S::WalkFrames; ++f)
                frames.push_back(WalkFrame(f, equipment));
            mul.Block(first + direction, A::MulBlock(palette, frames));
        }
    }
    std::string mobTypes = "# body type flags\n" + std::to_string(S::WalkingBody) + "\tHUMAN\t0\n" +
                           std::to_string(S::EquipmentAnimation) + "\tEQUIPMENT\t0\n";
    std::int64_t records = A::PeopleRecord(S::EquipmentAnimation) + 175;
    for (const SampleWardrobe::Wearable& item : SampleWardrobe::All()) {
        A::Palette palette{};
        palette[4] = W::Color15(24, 24, 24);
        std::vector<A::Frame> frames;
        for (std::int32_t f = 0; f < S::WalkFrames; ++f)
            frames.push_back(WearableFrame(f, item.kind));
        const std::int64_t first = A::PeopleRecord(item.animation);
        for (std::int64_t direction = 0; direction < 5; ++direction)
            mul.Block(first + direction, A::MulBlock(palette, frames));
        records = std::max(records, first + 175);
        mobTypes += std::to_string(item.animation) + "\tEQUIPMENT\t0\n";
    }
    for (const SampleWardrobe::Gear& gear : SampleWardrobe::Armoury()) {
        A::Palette palette{};
        palette[4] = W::Color15(24, 24, 24);
        const std::vector<A::Frame> frames(S::WalkFrames, GearFrame(gear));
        const std::int64_t first = A::PeopleRecord(gear.animation);
        for (std::int64_t direction = 0; direction < 5; ++direction)
            mul.Block(first + direction, A::MulBlock(palette, frames));
        records = std::max(records, first + 175);
        mobTypes += std::to_string(gear.animation) + "\tEQUIPMENT\t0\n";
    }
    mul.RecordCount(records);
    mul.Write(folder / "anim.mul", folder / "anim.idx");
    W::WriteText(folder / "mobtypes.txt", mobTypes);
    // The backpack's animation (0x3C) is drawn with the sample's own on this body.
    W::WriteText(folder / "Equipconv.def", "# body item animation gump colour\n" +
                                               std::to_string(S::WalkingBody) + " 60 " +
                                               std::to_string(S::EquipmentAnimation) + " 0 0\n");
    // The brazier's flames, a frame each 100 ms.
    A::AnimDataRecord flames{.offsets = {0, 1, 2}, .frameCount = S::BrazierFrames, .interval = 1};
    W::WriteFile(folder / "animdata.mul", A::AnimData({{S::Brazier, flames}}, S::Brazier + 8u));
}

} // namespace

std::uint16_t SampleGameFolder::HueTop(std::uint32_t hue) {
    return Wheel(hue == 0 ? 0 : hue - 1, static_cast<std::uint32_t>(HueGroups * 8));
}

void SampleGameFolder::Write(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);

    W::TileDataBuilder tiles(W::TileLayout::New, W::FullStaticGroups);
    std::vector<std::uint16_t> radar(ItemBase + W::FullStaticGroups * 32, 0);
    for (const LandSample& land : Lands()) {
        tiles.Land(land.graphic, land.record);
        radar[land.graphic] = land.radar;
    }
    for (const ItemSample& item : Items()) {
        tiles.Static(item.graphic, item.record);
        radar[ItemBase + item.graphic] = item.radar;
    }
    const auto wearable = [&tiles](const auto& item) {
        tiles.Static(item.graphic, {.flags = Wearable,
                                    .weight = 1,
                                    .layer = item.layer,
                                    .animId = item.animation,
                                    .height = 1,
                                    .name = std::string(item.name)});
    };
    for (const SampleWardrobe::Wearable& item : SampleWardrobe::All())
        wearable(item);
    for (const SampleWardrobe::Gear& gear : SampleWardrobe::Armoury())
        wearable(gear);
    tiles.Write(folder / "tiledata.mul");
    W::WriteFile(folder / "radarcol.mul", W::RadarColors(radar));

    std::vector<W::HueGroupRecord> groups;
    for (std::size_t g = 0; g < HueGroups; ++g)
        groups.push_back(HueGroup(g, false));
    W::WriteFile(folder / "hues.mul", W::Hues(groups));

    // One patch: the last hue group becomes greys, so a run shows verdata at work.
    W::WriteFile(folder / "verdata.mul",
                 W::Verdata({{.fileId = 32,
                              .blockId = PatchedHueGroup,
                              .data = W::HueGroup(HueGroup(PatchedHueGroup, true))}}));

    W::WriteText(folder / "art.def",
                 "# art number {alternatives}: an empty tile borrows from the first that has data\n" +
                     std::to_string(GrassAlias) + " {" + std::to_string(Grass) + "}\n");

    SampleImages::Write(folder);
    WriteMapsAndMultis(folder);
    WriteFonts(folder);
    WriteAnimations(folder);
    WriteTexts(folder);
    WriteSounds(folder);

    // The version that start-up reads when the configured one is not valid.
    W::WriteFile(folder / "client.exe", W::ExecutableWithVersion(7, 0, 50, 0));
}

} // namespace TestSupport
