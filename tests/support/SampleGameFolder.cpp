// Writing the sample game folder from the game-data writer.
#include "support/SampleGameFolder.h"

#include "support/AnimationDataWriter.h"
#include "support/AudioDataWriter.h"
#include "support/DeathTick.h"
#include "support/FontDataWriter.h"
#include "support/GameDataWriter.h"
#include "support/MapDataWriter.h"
#include "support/SampleImages.h"
#include "support/SampleWardrobe.h"
#include "support/TextDataWriter.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace TestSupport {

namespace {

using W = GameDataWriter;

// Tile flag bits as the tile data stores them.
constexpr std::uint64_t Impassable = 1ULL << 6;
constexpr std::uint64_t Wet = 1ULL << 7;
constexpr std::uint64_t Generic = 1ULL << 11;
constexpr std::uint64_t WallFlag = 1ULL << 4;
constexpr std::uint64_t Foliage = 1ULL << 17;
constexpr std::uint64_t Container = 1ULL << 21;
constexpr std::uint64_t LightSource = 1ULL << 23;
constexpr std::uint64_t DoorFlag = 1ULL << 29;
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

std::vector<LandSample> LandSamples() {
    using S = SampleGameFolder;
    return {
        {S::Grass, {0, 3, "grass"}, W::Color15(4, 20, 4)},
        {S::Dirt, {0, 113, "dirt"}, W::Color15(16, 10, 4)},
        {S::Sand, {0, 22, "sand"}, W::Color15(28, 26, 14)},
        {S::Water, {Wet | Impassable, 168, "water"}, W::Color15(2, 8, 26)},
    };
}

std::vector<ItemSample> ItemSamples() {
    using S = SampleGameFolder;
    return {
        {S::Wall,
         {.flags = WallFlag | Impassable, .height = 20, .name = "stone wall"},
         W::Color15(14, 14, 14)},
        {S::Door,
         {.flags = DoorFlag | Impassable, .height = 20, .name = "wooden door"},
         W::Color15(18, 11, 5)},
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
        // Named only: a corpse is drawn from its body's animation.
        {DeathTick::CorpseGraphic, {.name = "corpse"}, 0},
    };
}

// A six-sector walk around the colour wheel, every channel lifted to at least `Floor` of 31 so that
// even the blue steps read on the product's dark panels.
std::uint16_t Wheel(std::uint32_t step, std::uint32_t steps) {
    constexpr std::uint32_t Floor = 20;
    const std::uint32_t position = step * 6 * 31 / steps; // 0 .. 6*31
    const std::uint32_t sector = position / 31;
    const std::uint32_t rise = position % 31;
    const std::uint32_t fall = 31 - rise;
    const auto lift = [](std::uint32_t c) {
        return static_cast<std::uint8_t>(Floor + c * (31 - Floor) / 31);
    };
    const std::uint32_t channels[6][3] = {{31, rise, 0}, {fall, 31, 0}, {0, 31, rise},
                                          {0, fall, 31}, {rise, 0, 31}, {31, 0, fall}};
    const std::uint32_t* c = channels[sector % 6];
    return W::Color15(lift(c[0]), lift(c[1]), lift(c[2]));
}

// The windows' own text hues, in the colours their use asks for.
struct NamedHue {
    std::uint32_t hue;
    std::uint16_t top;
};
const NamedHue NamedHues[] = {
    {2955, W::Color15(29, 28, 25)}, // plain text: parchment
    {2307, W::Color15(31, 26, 13)}, // titles: gold
    {1153, W::Color15(31, 31, 31)}, // white
    {946, W::Color15(27, 27, 27)},  // system messages: light grey
    {51, W::Color15(31, 25, 10)},   // captions: gold
    {1, W::Color15(1, 1, 1)},       // captions on the gold primary button: near black
};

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
    std::vector<T::Cliloc> english = {
        {500000, "Welcome to the sample shard!"},
        {1042971, "~1_NOTHING~"},
        {1050039, "~1_NUMBER~ ~2_ITEMNAME~"},
        {1061176, "advanced"},
        {1061226, "Choose your own skills and stats."},
        {1020000 + SampleGameFolder::GoldCoin, "gold coin"},
        {1020000 + SampleGameFolder::Backpack, "backpack"},
        {1061200, "Warrior"},
        {1061201, "Mage"},
        {1061202, "Fighters"},
    };
    for (const SampleGameFolder::Text& text : SampleGameFolder::WindowTexts())
        english.push_back({text.number, std::string(text.english)});
    // The magery book's icon tooltips, one for each of its spells.
    for (std::int32_t spell = 0; spell < SampleGameFolder::MagerySpells; ++spell)
        english.push_back({SampleGameFolder::MageryTooltips + spell,
                           "A spell of circle " + std::to_string(spell / 8 + 1) + "."});
    const std::vector<T::Skill> skills = T::StandardSkills(58);
    for (std::size_t i = 0; i < skills.size(); ++i)
        english.push_back({SampleGameFolder::SkillNames + std::int32_t(i), skills[i].name});
    W::WriteFile(folder / "Cliloc.enu", T::ClilocFile(english));
    // The Portuguese file holds the texts of its own; the others show in English.
    std::vector<T::Cliloc> portuguese;
    for (const SampleGameFolder::Text& text : SampleGameFolder::WindowTexts())
        if (!text.portuguese.empty())
            portuguese.push_back({text.number, std::string(text.portuguese)});
    W::WriteFile(folder / "Cliloc.ptb", T::ClilocFile(portuguese));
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
                 "begin\n  name Warrior\n  truename warrior\n  type profession\n  gump 5591\n  desc 1\n"
                 "  skill Swordsmanship 50\n  skill Tactics 50\n  skill Healing 30\n"
                 "  stat str 45\n  stat int 10\n  stat dex 35\nend\n"
                 "begin\n  name Mage\n  truename mage\n  type profession\n  gump 5569\n  toplevel true\n"
                 "  skill Magery 50\n  skill EvaluateIntelligence 50\n"
                 "  stat str 25\n  stat int 45\n  stat dex 10\nend\n");
    T::WriteStringDictionary(folder / "string_dictionary.eop", {"sample", "dictionary", "texts"});
}

// The sound container with a few tones, one WAV file of our own, Sound.def and a music list.
void WriteSounds(const std::filesystem::path& folder) {
    using A = AudioDataWriter;
    A::WriteSoundMul(folder, {{0, "click.wav", A::Pcm(1102)},
                              {SampleGameFolder::BellSound, "bell.wav", A::Pcm(11025, 3000, 80)},
                              {0x51, "door.wav", A::Pcm(4410, 5000, 30)},
                              // The weather's gusts of wind and thunder claps.
                              {20, "wind1.wav", A::Pcm(11025, 1500, 9)},
                              {21, "wind2.wav", A::Pcm(11025, 1500, 11)},
                              {22, "wind3.wav", A::Pcm(11025, 1500, 13)},
                              {40, "thunder1.wav", A::Pcm(22050, 6000, 160)},
                              {518, "thunder2.wav", A::Pcm(22050, 6000, 190)}});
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

// A place of its own on the map: whole blocks from (left, top), `columns` x `rows` blocks, each
// tile's land from `cell` and statics where `put` gives one.
struct Place {
    std::size_t left, top, columns, rows;
    std::function<MapDataWriter::Cell(std::int32_t, std::int32_t)> cell;
    std::function<std::optional<MapDataWriter::Static>(std::int32_t, std::int32_t)> put;
};

// A small deterministic scatter for trees.
bool Scatter(std::int32_t x, std::int32_t y, std::uint32_t every) {
    std::uint32_t h = std::uint32_t(x) * 73856093u ^ std::uint32_t(y) * 19349663u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return (h ^ (h >> 16)) % every == 0;
}

std::vector<Place> FixedPlaces() {
    using S = SampleGameFolder;
    using M = MapDataWriter;
    // The coast: the shore runs north to south on screen, 8 tiles east of the coast tile; the sea
    // tile lies 50 tiles out in the water.
    const auto shore = [](std::int32_t x, std::int32_t y) { return (x - S::CoastX) - (y - S::CoastY); };
    Place coast{(S::CoastX - 80) / 8,
                (S::CoastY - 80) / 8,
                20,
                22,
                [shore](std::int32_t x, std::int32_t y) -> M::Cell {
                    const std::int32_t d = shore(x, y);
                    if (d < 8)
                        return {S::Water, -5};
                    return {d < 12 ? S::Sand : S::Grass, 0};
                },
                [shore](std::int32_t x, std::int32_t y) -> std::optional<M::Static> {
                    if (shore(x, y) >= 16 && Scatter(x, y, 23))
                        return M::Static{S::Tree, 0, 0, 0, 0};
                    return std::nullopt;
                }};
    // The field: grass with a dirt road, a pond 10 tiles north-west of the tile in a ring of sand.
    const auto pond = [](std::int32_t x, std::int32_t y) {
        const std::int32_t dx = x - (S::FieldX - 8);
        const std::int32_t dy = y - (S::FieldY - 7);
        return dx * dx + dy * dy;
    };
    Place field{(S::FieldX - 64) / 8,
                (S::FieldY - 64) / 8,
                16,
                16,
                [pond](std::int32_t x, std::int32_t y) -> M::Cell {
                    const std::int32_t r = pond(x, y);
                    if (r < 42)
                        return {S::Water, -5};
                    if (r < 64)
                        return {S::Sand, 0};
                    return {x == S::FieldX + 4 ? S::Dirt : S::Grass, 0};
                },
                [pond](std::int32_t x, std::int32_t y) -> std::optional<M::Static> {
                    const bool beside = std::abs(x - S::FieldX) <= 2 && std::abs(y - S::FieldY) <= 2;
                    if (pond(x, y) >= 100 && x != S::FieldX + 4 && !beside && Scatter(x, y, 29))
                        return M::Static{S::Tree, 0, 0, 0, 0};
                    return std::nullopt;
                }};
    return {coast, field};
}

// Map 0 with statics, and multi.mul with a house.
void WriteMapsAndMultis(const std::filesystem::path& folder) {
    using S = SampleGameFolder;
    using M = MapDataWriter;
    constexpr std::size_t rows = 4096 / 8;
    const std::size_t blocks = S::MapBlockColumns * rows;
    const auto firstColumns = [](std::size_t b) {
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
    };
    std::vector<M::LandOfBlock> land;
    for (std::size_t b = 0; b < S::FilledBlockColumns * rows; ++b)
        land.emplace_back(static_cast<std::uint32_t>(b), firstColumns(b));
    std::vector<M::StaticsOfBlock> placed;
    for (const Place& place : FixedPlaces()) {
        for (std::size_t bx = place.left; bx < place.left + place.columns; ++bx)
            for (std::size_t by = place.top; by < place.top + place.rows; ++by) {
                std::array<M::Cell, 64> cells;
                std::vector<M::Static> statics;
                for (std::uint8_t i = 0; i < 64; ++i) {
                    const auto x = static_cast<std::int32_t>(bx * 8 + i % 8);
                    const auto y = static_cast<std::int32_t>(by * 8 + i / 8);
                    cells[i] = place.cell(x, y);
                    if (std::optional<M::Static> item = place.put(x, y)) {
                        item->x = std::uint8_t(i % 8);
                        item->y = std::uint8_t(i / 8);
                        item->z = cells[i].z;
                        statics.push_back(*item);
                    }
                }
                const auto block = static_cast<std::uint32_t>(bx * rows + by);
                land.emplace_back(block, M::LandBlock(cells));
                if (!statics.empty())
                    placed.emplace_back(block, std::move(statics));
            }
    }
    M::WriteSparseMap(folder / "map0.mul", blocks, land);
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
    for (auto& block : placed)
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
    // Every slot: the windows and the speech name fonts up to 12.
    const W::Bytes faces[] = {F::UnicodeFontFile(F::RasterizeUnicode(F::DejaVuSans(), 12)),
                              F::UnicodeFontFile(F::RasterizeUnicode(F::DejaVuSans(true), 12)),
                              F::UnicodeFontFile(F::RasterizeUnicode(F::DejaVuSans(), 10))};
    for (std::int32_t n = 0; n < SampleGameFolder::UnicodeFontFiles; ++n)
        W::WriteFile(folder / (n == 0 ? std::string("unifont.mul") : "unifont" + std::to_string(n) + ".mul"),
                     faces[n % 3]);
}

// How far a leg stands out at row y (12..19) of a frame: still at rest, a quarter step walking and
// half a step running, to one side and the other from frame to frame.
std::int32_t Stride(SampleGameFolder::Pose pose, std::int32_t frame, std::int32_t y) {
    const std::int32_t swing = frame % 2 == 0 ? 1 : -1;
    switch (pose) {
    case SampleGameFolder::Pose::Walk:
        return swing * (y - 12) / 4;
    case SampleGameFolder::Pose::Run:
        return swing * (y - 12) / 2;
    default:
        return 0;
    }
}

// The part of the walking figure an item of the wardrobe covers, in a grey that its hue colours.
AnimationDataWriter::Frame WearableFrame(std::int32_t frame, SampleWardrobe::Kind kind,
                                         SampleGameFolder::Pose pose) {
    using K = SampleWardrobe::Kind;
    constexpr std::int16_t width = 10;
    constexpr std::int16_t height = 20;
    std::vector<std::int32_t> image(width * height, -1);
    const auto fill = [&](std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
        for (std::int32_t y = top; y < bottom; ++y)
            for (std::int32_t x = left; x < right; ++x)
                image[static_cast<std::size_t>(y * width + x)] = 4;
    };
    switch (kind) {
    case K::Shoes:
        fill(2, 18, 8, 20);
        break;
    case K::Pants:
        for (std::int32_t y = 12; y < 19; ++y) {
            image[static_cast<std::size_t>(y * width + 3 + Stride(pose, frame, y))] = 4;
            image[static_cast<std::size_t>(y * width + 6 - Stride(pose, frame, y))] = 4;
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

// A walking figure, 10 x 20 texels, standing on its centre: head, shirt,
// trousers whose legs swing with the frame, and a backpack for the
// equipment animation. Directions differ in the shirt's colour.
AnimationDataWriter::Frame WalkFrame(std::int32_t frame, bool backpack, SampleGameFolder::Pose pose) {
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
        // In the middle of a strike the arm is out; in the middle of a flinch the head is back.
        const bool middle = frame == 1 || frame == 2;
        const std::int32_t head = pose == SampleGameFolder::Pose::Flinch && middle ? -1 : 0;
        for (std::int32_t y = 0; y < 4; ++y)
            for (std::int32_t x = 3; x < 7; ++x)
                put(x + head, y, 1);
        for (std::int32_t y = 4; y < 12; ++y)
            for (std::int32_t x = 2; x < 8; ++x)
                put(x, y, 2);
        if (pose == SampleGameFolder::Pose::Strike && middle)
            for (std::int32_t y = 5; y < 7; ++y)
                for (std::int32_t x = 8; x < 10; ++x)
                    put(x, y, 2);
        for (std::int32_t y = 12; y < 20; ++y) {
            put(3 + Stride(pose, frame, y), y, 3);
            put(6 - Stride(pose, frame, y), y, 3);
            put(4, y, 0); // palette index 0 is opaque black in anim.mul
        }
    }
    return AnimationDataWriter::FrameFromImage(5, 0, width, height, image);
}

// Every group of a people body, in all five stored directions, one frame list per pose.
void PeopleBlocks(
    AnimationDataWriter::MulBuilder& mul, std::uint16_t body, const AnimationDataWriter::Palette& palette,
    const std::function<AnimationDataWriter::Frame(std::int32_t, SampleGameFolder::Pose)>& frame) {
    using A = AnimationDataWriter;
    using S = SampleGameFolder;
    const std::int64_t first = A::PeopleRecord(body);
    for (const S::Group& group : S::PeopleGroups()) {
        std::vector<A::Frame> frames;
        for (std::int32_t f = 0; f < S::WalkFrames; ++f)
            frames.push_back(frame(f, group.pose));
        const A::Bytes block = A::MulBlock(palette, frames);
        for (std::int64_t direction = 0; direction < 5; ++direction)
            mul.Block(first + group.group * 5 + direction, block);
    }
}

void WriteAnimations(const std::filesystem::path& folder) {
    using A = AnimationDataWriter;
    using S = SampleGameFolder;
    A::MulBuilder mul;
    const std::uint16_t shirts[5] = {W::Color15(28, 4, 4), W::Color15(4, 24, 4), W::Color15(4, 8, 28),
                                     W::Color15(28, 24, 4), W::Color15(24, 4, 24)};
    std::int64_t records = 0;
    std::string mobTypes = "# body type flags\n";
    std::string equipConv = "# body item animation gump colour\n";
    const auto people = [&](std::uint16_t body, bool equipment) {
        const std::int64_t first = A::PeopleRecord(body);
        for (const S::Group& g : S::PeopleGroups()) {
            for (std::int64_t direction = 0; direction < 5; ++direction) {
                A::Palette palette{};
                palette[1] = W::Color15(30, 22, 16);
                palette[2] = shirts[direction];
                palette[3] = W::Color15(6, 6, 14);
                palette[5] = W::Color15(18, 11, 5);
                std::vector<A::Frame> frames;
                for (std::int32_t f = 0; f < S::WalkFrames; ++f)
                    frames.push_back(WalkFrame(f, equipment, g.pose));
                mul.Block(first + g.group * 5 + direction, A::MulBlock(palette, frames));
            }
        }
        records = std::max(records, first + 175);
        mobTypes += std::to_string(body) + (equipment ? "\tEQUIPMENT\t0\n" : "\tHUMAN\t0\n");
    };
    for (const std::uint16_t body : S::PeopleBodies) {
        people(body, false);
        // The backpack's animation (0x3C) is drawn with the sample's own on every people body.
        equipConv += std::to_string(body) + " 60 " + std::to_string(S::EquipmentAnimation) + " " +
                     std::to_string(S::EquipmentAnimation) + " 0\n";
    }
    people(S::EquipmentAnimation, true);
    {
        std::vector<std::int32_t> image(std::size_t(S::OffCentreWidth * S::OffCentreHeight), -1);
        for (std::int32_t y = 0; y < S::OffCentreHeight; ++y)
            for (std::int32_t x = 0; x < S::OffCentreWidth; ++x)
                if (x < S::OffCentrePost || y < S::OffCentreArm)
                    image[std::size_t(y * S::OffCentreWidth + x)] = 1;
        A::Palette palette{};
        palette[1] = W::Color15(31, 0, 31);
        const A::Bytes block = A::MulBlock(
            palette,
            {A::FrameFromImage(S::OffCentreAnchor, 0, S::OffCentreWidth, S::OffCentreHeight, image)});
        // A creature of the high kind: 22 groups of 5 directions.
        const std::int64_t first = A::HighRecord(S::OffCentreBody);
        for (std::int64_t record = 0; record < 110; ++record)
            mul.Block(first + record, block);
        records = std::max(records, first + 110);
        mobTypes += std::to_string(S::OffCentreBody) + "\tMONSTER\t0\n";
    }
    {
        A::Palette palette{};
        palette[1] = W::Color15(0, 31, 31);
        const std::int64_t first = A::HighRecord(S::FacingsBody);
        for (std::int64_t row = 0; row < 5; ++row) {
            const auto height = std::int16_t(S::FacingsHeight + row * S::FacingsStep);
            const std::vector<std::int32_t> image(std::size_t(S::FacingsWidth * height), 1);
            const A::Bytes block = A::MulBlock(
                palette, {A::FrameFromImage(S::FacingsWidth / 2, 0, S::FacingsWidth, height, image)});
            for (std::int64_t group = 0; group < 22; ++group)
                mul.Block(first + group * 5 + row, block);
        }
        records = std::max(records, first + 110);
        mobTypes += std::to_string(S::FacingsBody) + "\tMONSTER\t0\n";
    }
    for (const SampleWardrobe::Wearable& item : SampleWardrobe::All()) {
        A::Palette palette{};
        palette[4] = W::Color15(24, 24, 24);
        PeopleBlocks(mul, item.animation, palette,
                     [&item](std::int32_t f, S::Pose pose) { return WearableFrame(f, item.kind, pose); });
        records = std::max(records, A::PeopleRecord(item.animation) + 175);
        mobTypes += std::to_string(item.animation) + "\tEQUIPMENT\t0\n";
    }
    for (const SampleWardrobe::Gear& gear : SampleWardrobe::EveryGear()) {
        A::Palette palette{};
        palette[4] = W::Color15(24, 24, 24);
        PeopleBlocks(mul, gear.animation, palette,
                     [&gear](std::int32_t, S::Pose) { return GearFrame(gear); });
        records = std::max(records, A::PeopleRecord(gear.animation) + 175);
        mobTypes += std::to_string(gear.animation) + "\tEQUIPMENT\t0\n";
    }
    mul.RecordCount(records);
    mul.Write(folder / "anim.mul", folder / "anim.idx");
    W::WriteText(folder / "mobtypes.txt", mobTypes);
    W::WriteText(folder / "Equipconv.def", equipConv);
    // The brazier's flames, a frame each 100 ms.
    A::AnimDataRecord flames{.offsets = {0, 1, 2}, .frameCount = S::BrazierFrames, .interval = 1};
    W::WriteFile(folder / "animdata.mul", A::AnimData({{S::Brazier, flames}}, S::Brazier + 8u));
}

} // namespace

std::span<const SampleGameFolder::Text> SampleGameFolder::WindowTexts() {
    // Our own wording for every number the windows, the creation wizard and the test shard show.
    static const Text texts[] = {
        // The creation wizard: its titles and labels, the stat names, the name rules.
        {3000326, "Choose a Trade for Your Character", "Escolha uma profissão para o personagem"},
        {3000121, "Hair", "Cabelo"},
        {3000122, "Facial Hair", "Barba"},
        {3000183, "Skin Tone", "Tom de pele"},
        {3000184, "Hair Color", "Cor do cabelo"},
        {3000440, "Shirt Color", "Cor da camisa"},
        {3000441, "Pants Color", "Cor da calça"},
        {3000446, "Facial Hair Color", "Cor da barba"},
        {3000111, "Strength", "Força"},
        {3000112, "Intelligence", "Inteligência"},
        {3000113, "Dexterity", "Destreza"},
        {3000611, "That name is not allowed.", "Esse nome não é permitido."},
        {3000612, "That name is too short.", "Esse nome é curto demais."},
        {1080032, "The skills you chose add up to more than the rules allow.",
         "As perícias escolhidas somam mais do que as regras permitem."},
        {1063016, "That skill is not open to new characters here.",
         "Essa perícia não está aberta a personagens novos aqui."},
        // Hair and beard styles of the three races.
        {3000340, "None", "Nenhum"},
        {3000341, "Short", "Curto"},
        {3000342, "Long", "Longo"},
        {3000343, "Ponytail", "Rabo de cavalo"},
        {3000344, "Mohawk", "Moicano"},
        {3000345, "Pageboy", "Pajem"},
        {3000346, "Curly", "Cacheado"},
        {3000347, "Receding", "Entradas"},
        {3000348, "Two Tails", "Duas marias-chiquinhas"},
        {3000349, "Topknot", "Coque alto"},
        {3000350, "Buns", "Coques"},
        {3000351, "Goatee", "Cavanhaque"},
        {3000352, "Long Beard", "Barba longa"},
        {3000353, "Short Beard", "Barba curta"},
        {3000354, "Moustache", "Bigode"},
        {1011060, "Medium Short Beard", "Barba média curta"},
        {1011061, "Medium Long Beard", "Barba média longa"},
        {3000357, "Vandyke", "Barba à Vandyke"},
        {1074385, "Mid Long", "Meio longo"},
        {1074386, "Long Feather", "Pena longa"},
        {1074387, "Short", "Curto"},
        {1074388, "Mullet", "Mullet"},
        {1074389, "Flower", "Flor"},
        {1074390, "Long", "Longo"},
        {1074391, "Topknot", "Coque alto"},
        {1074392, "Long Braid", "Trança longa"},
        {1074393, "Buns", "Coques"},
        {1074394, "Spiked", "Espetado"},
        {1112309, "Horns", "Chifres"},
        {1112310, "Style 1", "Estilo 1"},
        {1112311, "Style 2", "Estilo 2"},
        {1112312, "Style 3", "Estilo 3"},
        {1112313, "Style 4", "Estilo 4"},
        {1112314, "Style 5", "Estilo 5"},
        {1112315, "Style 6", "Estilo 6"},
        {1112316, "Style 7", "Estilo 7"},
        {1112317, "Style 8", "Estilo 8"},
        {1112322, "Horn Color", "Cor dos chifres"},
        {1112511, "Facial Horns", "Chifres do rosto"},
        {1112512, "Facial Horn Color", "Cor dos chifres do rosto"},
        // The login steps, the shard list and the character list.
        {3000001, "Entering the world...", "Entrando no mundo..."},
        {3000002, "Connecting...", "Conectando..."},
        {3000003, "Verifying account...", "Verificando a conta..."},
        {3000053, "Logging into the shard...", "Entrando no servidor..."},
        {3000050, "Character list", "Lista de personagens"},
        {1044577, "Latency", "Latência"},
        {1044578, "Packet loss", "Perda de pacotes"},
        {1044579, "Select which shard to play on:", "Escolha o servidor:"},
        // The top bar and the status window.
        {3000430, "Map", "Mapa"},
        {3000133, "Paperdoll", "Equipamento"},
        {3000431, "Inventory", "Inventário"},
        {3000129, "Journal", "Diário"},
        {1015233, "world map", "mapa do mundo"},
        {1158008, "Store", "Loja"},
        {3000076, "Sex", "Sexo"},
        {3000077, "Strength", "Força"},
        {3000078, "Dexterity", "Destreza"},
        {3000079, "Intelligence", "Inteligência"},
        {3000080, "Hits", "Vida"},
        {1062760, "Armor", "Armadura"},
        {1061150, "Stamina", "Fôlego"},
        {1061151, "Mana", "Mana"},
        {1061154, "Weight", "Peso"},
        {1061156, "Gold", "Ouro"},
        // The vendor's menu entries the test shard sends.
        {3006103, "Buy", "Comprar"},
        {3006104, "Sell", "Vender"},
        // Pop-up menu entries of the shards' characters.
        {3006123, "Open Paperdoll", "Abrir equipamento"},
        {3006003, "Talk", "Conversar"},
        {3006145, "Open Backpack", "Abrir mochila"},
        {1077728, "Toggle Quest Item", "Marcar item de missão"},
        {1154113, "Loyalty Ratings", "Lealdades"},
        // The name of the corpse graphic, on its plate.
        {1020000 + DeathTick::CorpseGraphic, "corpse", "cadáver"},
        // Requirements and messages of windows.
        {1061170, "strength requirement ~1_val~", "força exigida ~1_val~"},
        {1042295, "That colour is not in the palette.", "Essa cor não está na paleta."},
        {1061039, "~1_val~", ""},
        {1062113, "Walls", "Paredes"},
        {1062114, "Doors", "Portas"},
        {1005445, "The party invitation has ended.", "O convite para o grupo terminou."},
        {1008092, "The party invitation was declined.", "O convite para o grupo foi recusado."},
    };
    return texts;
}

std::uint16_t SampleGameFolder::HueTop(std::uint32_t hue) {
    for (const NamedHue& named : NamedHues)
        if (named.hue == hue)
            return named.top;
    return Wheel((hue == 0 ? 0 : hue - 1) % WheelHues, WheelHues);
}

namespace {

// The running program by its name, size and change time: a rebuilt program writes its copy afresh.
// Empty where the platform does not name the program's file.
std::string ProgramStamp() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    const auto size = error ? 0 : std::filesystem::file_size(program, error);
    const auto changed =
        error ? std::filesystem::file_time_type() : std::filesystem::last_write_time(program, error);
    if (error)
        return {};
    return program.filename().string() + "-" + std::to_string(size) + "-" +
           std::to_string(changed.time_since_epoch().count());
}

// Copies block by block and leaves the zero blocks holes, as the writers leave the map's.
void CopySparse(const std::filesystem::path& from, const std::filesystem::path& to) {
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    const int out = in < 0 ? -1 : ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    std::array<char, 1 << 16> block{};
    off_t size = 0;
    bool ok = out >= 0;
    while (ok) {
        const ssize_t got = ::read(in, block.data(), block.size());
        if (got <= 0) {
            ok = got == 0 && ::ftruncate(out, size) == 0;
            break;
        }
        size += got;
        const bool zeros = std::all_of(block.begin(), block.begin() + got, [](char c) { return c == 0; });
        ok = zeros ? ::lseek(out, got, SEEK_CUR) >= 0 : ::write(out, block.data(), std::size_t(got)) == got;
    }
    if (in >= 0)
        ::close(in);
    if (out >= 0)
        ::close(out);
    if (!ok)
        throw std::runtime_error("cannot copy " + from.string() + " to " + to.string());
}

// A copy's stamp: its name without ".done" or ".lock".
std::string SampleCopyStamp(std::string name) {
    for (const std::string_view suffix : {".done", ".lock"})
        if (name.ends_with(suffix))
            name.resize(name.size() - suffix.size());
    return name;
}

// The program of a stamp ("<program>-<size>-<time>", the time may be negative): the stamp without
// its two numbers on the right, as a program's own name may hold a '-'. Empty for a name of another
// form.
std::string SampleCopyProgram(std::string name) {
    for (int number = 0; number < 2; ++number) {
        const std::size_t dash = name.rfind('-');
        const bool digits = dash != std::string::npos && dash + 1 < name.size() &&
                            std::all_of(name.begin() + std::ptrdiff_t(dash) + 1, name.end(),
                                        [](char c) { return c >= '0' && c <= '9'; });
        if (!digits)
            return {};
        name.resize(dash);
        // The dash cut was a minus sign: the separator is before it.
        if (name.ends_with('-'))
            name.pop_back();
    }
    return name;
}

// The lock file's descriptor, closed on every way out: a write that throws must not leave the
// lock held for the next caller of the same process.
class SampleCopyLock {
public:
    explicit SampleCopyLock(const std::filesystem::path& file)
        : descriptor_(::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {}
    ~SampleCopyLock() {
        if (descriptor_ >= 0)
            ::close(descriptor_);
    }
    SampleCopyLock(const SampleCopyLock&) = delete;
    SampleCopyLock& operator=(const SampleCopyLock&) = delete;
    // Waits for the lock, shared (LOCK_SH) or alone (LOCK_EX); false when it cannot be had.
    bool Take(int kind) { return descriptor_ >= 0 && ::flock(descriptor_, kind) == 0; }

private:
    int descriptor_;
};

} // namespace

std::filesystem::path SampleGameFolder::SharedCopyLock(const std::filesystem::path& copies,
                                                       const std::string& stamp) {
    const std::string program = SampleCopyProgram(stamp);
    return copies / ((program.empty() ? stamp : program) + ".lock");
}

std::filesystem::path
SampleGameFolder::SharedCopy(const std::filesystem::path& copies, const std::string& stamp,
                             const std::function<void(const std::filesystem::path&)>& read) {
    if (stamp.empty())
        return {};
    const std::filesystem::path copy = copies / stamp;
    const std::filesystem::path done = copy.string() + ".done";
    std::filesystem::create_directories(copies);
    // One lock for every build of the program: its readers share it, and the build that writes
    // its copy (and removes the other builds') has it alone, so no copy goes while it is read.
    SampleCopyLock lock(SharedCopyLock(copies, stamp));
    if (!lock.Take(LOCK_SH))
        return {};
    if (!std::filesystem::exists(done)) {
        if (!lock.Take(LOCK_EX))
            return {};
        if (!std::filesystem::exists(done)) {
            // An earlier build's copies of this program go.
            const std::string program = SampleCopyProgram(stamp);
            for (const auto& entry : std::filesystem::directory_iterator(copies)) {
                const std::string other = SampleCopyStamp(entry.path().filename().string());
                if (!program.empty() && other != stamp && SampleCopyProgram(other) == program)
                    std::filesystem::remove_all(entry.path());
            }
            std::filesystem::remove_all(copy);
            SampleGameFolder::WriteFresh(copy);
            std::ofstream(done) << "written\n";
        }
    }
    if (read)
        read(copy);
    return copy;
}

namespace {

// The files of the copy into the folder.
void CopyFolder(const std::filesystem::path& copy, const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(copy)) {
        const std::filesystem::path target = folder / std::filesystem::relative(entry.path(), copy);
        if (entry.is_directory())
            std::filesystem::create_directories(target);
        else
            CopySparse(entry.path(), target);
    }
}

} // namespace

void SampleGameFolder::Write(const std::filesystem::path& folder) {
    // The running program's copy, in the build folder, copied out under its lock.
    const std::filesystem::path copy =
        SharedCopy(std::filesystem::path(VESMAR_BINARY_DIR) / "sample-game-copies", ProgramStamp(),
                   [&folder](const std::filesystem::path& finished) { CopyFolder(finished, folder); });
    if (copy.empty())
        WriteFresh(folder);
}

void SampleGameFolder::WriteFresh(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);

    W::TileDataBuilder tiles(W::TileLayout::New, W::FullStaticGroups);
    std::vector<std::uint16_t> radar(ItemBase + W::FullStaticGroups * 32, 0);
    for (const LandSample& land : LandSamples()) {
        tiles.Land(land.graphic, land.record);
        radar[land.graphic] = land.radar;
    }
    for (const ItemSample& item : ItemSamples()) {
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
    for (const SampleWardrobe::Gear& gear : SampleWardrobe::EveryGear())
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
