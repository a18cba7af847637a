// Writing the full-size game folder: the sample folder, then the packed installation at the game's scale.
#include "support/FullGameFolder.h"

#include "support/AnimationDataWriter.h"
#include "support/AudioDataWriter.h"
#include "support/GameDataWriter.h"
#include "support/ImageDataWriter.h"
#include "support/MapDataWriter.h"
#include "support/SampleGameFolder.h"
#include "support/TextDataWriter.h"

#include <array>
#include <string>
#include <vector>

namespace TestSupport {

namespace {

using W = GameDataWriter;
using I = ImageDataWriter;
using M = MapDataWriter;
using A = AnimationDataWriter;
using Bytes = W::Bytes;
using F = FullGameFolder;

// Entries come from a few dozen pictures each, cycled by number: the files
// get the game's counts and sizes without drawing every entry anew.
constexpr std::size_t Variants = 64;

// A fixed mix of the bits of `value`, for choices that look random but are
// the same in every run.
std::uint32_t Scatter(std::uint64_t value) {
    // These are the mixing steps of the splitmix64 generator, and the unsigned products wrap at 64
    // bits. Neighbouring inputs such as i and i + 1 give unrelated results, which lets callers
    // pick with a plain remainder. The low 32 bits are kept, and changing a constant reshuffles
    // the pictures, land regions and statics.
    value += 0x9E3779B97F4A7C15ull;
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ull;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBull;
    return static_cast<std::uint32_t>(value ^ (value >> 31));
}

// Each channel comes out in 2 .. 29, inside the five bits of a colour and never 0, so a drawn
// pixel differs from the zero background of the item grids. Variant 3 with shade 1 gives red 24,
// green 14 and blue 18. Shades must not be negative, or the remainder could be too. Variants 28
// apart share their colours.
std::uint16_t Tone(std::size_t variant, int shade) {
    const auto v = static_cast<int>(variant);
    return I::Rgb15(static_cast<std::uint16_t>((v * 7 + shade) % 28 + 2),
                    static_cast<std::uint16_t>((v * 13 + shade) % 28 + 2),
                    static_cast<std::uint16_t>((v * 5 + shade) % 28 + 2));
}

// Grass, dirt, sand and water of the sample's land art.
constexpr std::uint16_t Lands[] = {SampleGameFolder::Grass, SampleGameFolder::Dirt, SampleGameFolder::Sand,
                                   SampleGameFolder::Water};

// ---- art ----

void WriteArt(const std::filesystem::path& folder) {
    std::vector<Bytes> land;
    std::vector<Bytes> items;
    // The 64 variants are encoded once here, and the entry loop below copies the finished bytes,
    // so drawing costs the same however many entries the container holds.
    for (std::size_t v = 0; v < Variants; ++v) {
        // Shades 0 to 3 run in diagonal stripes, as x + y is the same along a diagonal.
        I::Grid ground(44 * 44);
        for (int y = 0; y < 44; ++y)
            for (int x = 0; x < 44; ++x)
                ground[static_cast<std::size_t>(y * 44 + x)] = Tone(v, (x + y) % 4);
        land.push_back(I::LandTile(ground));

        // The remainder picks one of eight widths and the quotient one of eight heights, so all 64
        // shapes differ in size. Variant 10 is 20 wide (12 + 2 * 4) and 22 high (16 + 1 * 6).
        const auto width = static_cast<std::int16_t>(12 + v % 8 * 4);  // 12 .. 40
        const auto height = static_cast<std::int16_t>(16 + v / 8 * 6); // 16 .. 58
        I::Grid shape(static_cast<std::size_t>(width * height), 0);
        for (int y = 0; y < height; ++y) {
            // A trunk under a round top: runs that vary from row to row.
            const int half = y < height / 2 ? width / 2 - std::abs(height / 4 - y) / 2 : 2;
            // For the 20 x 22 shape, row 0 has half 8 and fills x 2 .. 17, row 5 has half 10 and
            // fills the whole row, and rows from 11 down fill the four trunk pixels 8 .. 11. In a
            // 12 x 58 shape half is -1 at row 0, so the loop does not run and the row stays empty.
            for (int x = width / 2 - half; x < width / 2 + half; ++x)
                if (x >= 0 && x < width)
                    shape[static_cast<std::size_t>(y * width + x)] = Tone(v, y % 3);
        }
        items.push_back(I::StaticArt(width, height, shape));
    }

    // The builder holds a copy of the bytes of all 80,000 entries until Write, so this step needs
    // memory for the whole container.
    W::EopBuilder art;
    art.BlockCapacity(1000);
    char name[64];
    // Land and items share one run of numbers: item 0 is entry 16384 (0x4000). Land cycles through
    // its variants in order, while items are scattered so that neighbours differ in size.
    for (std::uint32_t i = 0; i < F::LandArt + F::ItemArt; ++i) {
        std::snprintf(name, sizeof name, "build/artlegacymul/%08u.tga", i);
        art.AddStored(name, i < F::LandArt ? land[i % Variants] : items[Scatter(i) % Variants]);
    }
    art.Write(folder / "artLegacyMUL.eop");
}

// ---- gumps ----

void WriteGumps(const std::filesystem::path& folder) {
    struct Picture {
        std::int32_t width, height;
        Bytes data;
    };
    std::vector<Picture> pictures;
    // Sizes are laid out as in WriteArt, eight widths by eight heights. Variant 10 is 64 x 32.
    for (std::size_t v = 0; v < Variants; ++v) {
        const std::int32_t width = 16 + static_cast<std::int32_t>(v % 8) * 24;  // 16 .. 184
        const std::int32_t height = 16 + static_cast<std::int32_t>(v / 8) * 16; // 16 .. 128
        I::Grid grid(static_cast<std::size_t>(width * height));
        for (std::int32_t y = 0; y < height; ++y)
            for (std::int32_t x = 0; x < width; ++x) {
                // The frame is three pixels wide, so even the smallest picture, 16 x 16, keeps a
                // 10 x 10 middle. The middle has four upright bands, because x * 4 / width runs
                // from 0 to 3.
                const bool border = x < 3 || y < 3 || x >= width - 3 || y >= height - 3;
                grid[static_cast<std::size_t>(y * width + x)] = border ? Tone(v, 6) : Tone(v, x * 4 / width);
            }
        pictures.push_back({width, height, I::GumpData(width, height, grid)});
    }

    W::EopBuilder gumps;
    gumps.BlockCapacity(1000);
    char name[64];
    for (std::uint32_t i = 0; i < F::Gumps; ++i) {
        const Picture& picture = pictures[Scatter(i) % Variants];
        std::snprintf(name, sizeof name, "build/gumpartlegacymul/%08u.tga", i);
        // Width and height travel with the pixels, as AddWithSize makes the builder put them in
        // front of the entry's data.
        gumps.AddWithSize(name, picture.data, picture.width, picture.height);
    }
    gumps.Write(folder / "gumpartLegacyMUL.eop");
}

// ---- the map ----

// Regions of 32 x 32 tiles, each of one land kind.
std::uint16_t LandAt(std::size_t x, std::size_t y) {
    // The factor 4096 keeps regions apart: y / 32 stays below 128 on this map, so no two regions
    // share a key. Tile (40, 70) is in region (1, 2) and has key 4098. The answer depends on the
    // region alone, so separately built blocks agree on it.
    return Lands[Scatter(x / 32 * 4096 + y / 32) % 4];
}

// Blocks are numbered down the columns: with 512 rows, block 513 is column 1, row 1, and covers
// tiles 8 .. 15 both ways. Inside a block the cells go row by row instead. A 32-tile region spans
// exactly four blocks each way, so a block has a single land kind.
Bytes LandBlockAt(std::size_t block) {
    constexpr std::size_t rows = F::MapHeight / 8;
    const std::size_t bx = block / rows;
    const std::size_t by = block % rows;
    std::array<M::Cell, 64> cells;
    for (std::size_t i = 0; i < 64; ++i) {
        const std::size_t x = bx * 8 + i % 8;
        const std::size_t y = by * 8 + i / 8;
        const std::uint16_t graphic = LandAt(x, y);
        // Water lies at -5 and dry land ripples between 0 and 2. The other branch is a
        // std::size_t, so -5 wraps to a huge number first and the cast to eight bits brings it
        // back.
        cells[i] = {graphic, static_cast<std::int8_t>(graphic == SampleGameFolder::Water ? -5 : (x + y) % 3)};
    }
    return M::LandBlock(cells);
}

void WriteMap(const std::filesystem::path& folder) {
    constexpr std::size_t blocks = F::MapWidth / 8 * (F::MapHeight / 8);
    // All 458,752 blocks (896 x 512) are kept, because the plain map, the packed map and the
    // choice of blocks for statics below all read them. Both maps therefore hold the same land.
    std::vector<Bytes> land(blocks);
    for (std::size_t b = 0; b < blocks; ++b)
        land[b] = LandBlockAt(b);
    const auto block = [&land](std::size_t b) { return land[b]; };
    M::WriteMap(folder / "map0.mul", blocks, block);
    M::WritePackedMap(folder / "map0LegacyMUL.eop", 0, blocks, block);

    // Up to four statics in most dry blocks: trees, walls and small things.
    std::vector<M::StaticsOfBlock> statics;
    statics.reserve(blocks);
    for (std::size_t b = 0; b < blocks; ++b) {
        // Bytes 4 and 5 are the low and high byte of the first cell's graphic. Testing one cell is
        // enough, since LandBlockAt gives the whole block one land kind. A change to the region
        // size must keep it a multiple of eight tiles.
        if (land[b][4] == (SampleGameFolder::Water & 0xFF) && land[b][5] == (SampleGameFolder::Water >> 8))
            continue;
        const std::uint32_t seed = Scatter(b);
        std::vector<M::Static> here;
        for (std::uint32_t s = 0; s < seed % 5; ++s) {
            // One number supplies the whole static from separate bits: bits 8 to 10 and 11 to 13
            // give the place in the block, 0 .. 7 each, and bits 14 to 17 a height of 0 .. 15. The
            // remainder by ItemArt keeps the graphic among the items WriteArt gives a picture.
            const std::uint32_t pick = Scatter(seed + s);
            here.push_back(
                {static_cast<std::uint16_t>(pick % F::ItemArt), static_cast<std::uint8_t>(pick >> 8 & 7),
                 static_cast<std::uint8_t>(pick >> 11 & 7), static_cast<std::int8_t>(pick >> 14 & 15), 0});
        }
        // A seed divisible by five yields no statics, and such a block is left out of the list
        // just like a water block. The list stays in rising block order.
        if (!here.empty())
            statics.emplace_back(static_cast<std::uint32_t>(b), std::move(here));
    }
    M::WriteStatics(folder / "staidx0.mul", folder / "statics0.mul", blocks, statics);
}

// ---- tile data, radar colours and hues ----

void WriteTileData(const std::filesystem::path& folder) {
    W::TileDataBuilder tiles(W::TileLayout::New, W::FullStaticGroups);
    // One table serves both kinds: land colours first, then static g at LandArt + g.
    std::vector<std::uint16_t> radar(F::LandArt + W::FullStaticGroups * 32);
    for (std::uint32_t g = 0; g < F::LandArt; ++g) {
        // The remainder by Texmaps keeps texId within the 2,048 entries written to texmaps.mul
        // below. Fields not named here keep their defaults.
        tiles.Land(g, {.flags = g % 4 == 3 ? (1ULL << 7 | 1ULL << 6) : 0,
                       .texId = static_cast<std::uint16_t>(g % F::Texmaps),
                       .name = "land " + std::to_string(g)});
        radar[g] = Tone(g % Variants, 1);
    }
    for (std::uint32_t g = 0; g < W::FullStaticGroups * 32; ++g) {
        // About one static in eight gets bits 6 and 4, and another one in eight gets bit 21
        // together with layer 21. The same kind must drive both the flags and the layer, so that
        // the two agree.
        const std::uint32_t kind = Scatter(g) % 8;
        tiles.Static(g, {.flags = kind == 0   ? 1ULL << 6 | 1ULL << 4
                                  : kind == 1 ? 1ULL << 21
                                              : 0,
                         .weight = static_cast<std::uint8_t>(g % 50),
                         .layer = static_cast<std::uint8_t>(kind == 1 ? 21 : 0),
                         .height = static_cast<std::uint8_t>(g % 20),
                         .name = "item " + std::to_string(g)});
        radar[F::LandArt + g] = Tone(g % Variants, 2);
    }
    tiles.Write(folder / "tiledata.mul");
    W::WriteFile(folder / "radarcol.mul", W::RadarColors(radar));

    std::vector<W::HueGroupRecord> groups(F::HueGroups);
    for (std::size_t g = 0; g < groups.size(); ++g) {
        for (std::size_t h = 0; h < 8; ++h) {
            W::HueRecord& hue = groups[g].hues[h];
            // Ramp starts at black and ends at the tone, so start is 0 here. It must be filled
            // before start and end are read from it.
            hue.colors = W::Ramp(Tone(g * 8 + h, 0));
            hue.start = hue.colors[0];
            hue.end = hue.colors[31];
            // Hue names count from 1: the first hue of the second group is "hue 9".
            hue.name = "hue " + std::to_string(g * 8 + h + 1);
        }
    }
    W::WriteFile(folder / "hues.mul", W::Hues(groups));

    std::vector<W::MulItem> texmaps(F::Texmaps);
    std::vector<Bytes> variants;
    // Sixteen textures of four upright bands, 16 pixels each, are shared by all 2,048 entries.
    for (std::size_t v = 0; v < 16; ++v) {
        I::Grid grid(64 * 64);
        for (std::size_t t = 0; t < grid.size(); ++t)
            grid[t] = Tone(v, static_cast<int>(t % 64 / 16));
        variants.push_back(I::Texmap(64, grid));
    }
    for (std::size_t t = 0; t < texmaps.size(); ++t)
        texmaps[t].data = variants[t % variants.size()];
    W::WriteMul(folder / "texmaps.mul", folder / "texidx.mul", texmaps);
}

// ---- animations ----

// Bodies below 200 are monsters, below 400 animals, the rest people; each
// kind has its number of action groups.
std::int32_t Body(std::int32_t n) {
    // With 400 bodies the numbers are 1 .. 150, 200 .. 299 and 400 .. 549. Each run must stay
    // inside the range that GroupsOf and the mobtypes.txt lines test for, or a body would get the
    // groups of another kind.
    return n < 150 ? 1 + n : n < 250 ? 200 + (n - 150) : 400 + (n - 250);
}
std::int32_t GroupsOf(std::int32_t body) {
    return body < 200 ? 22 : body < 400 ? 13 : 35;
}

// The image holds palette indexes, with -1 where nothing is drawn. The body shows four bands,
// indexes 1 to 4 from top to bottom.
A::Frame Figure(std::int32_t frame, std::int32_t size) {
    const auto width = static_cast<std::int16_t>(8 + size);
    const auto height = static_cast<std::int16_t>(2 * width);
    std::vector<std::int32_t> image(static_cast<std::size_t>(width * height), -1);
    for (std::int32_t y = 0; y < height; ++y) {
        // Below two thirds of the height the rows slide sideways, further towards the feet: right
        // in even frames, left in odd ones, which looks like a step. In an 8 x 16 figure the last
        // row moves (15 - 10) / 3 = 1 pixel.
        const std::int32_t swing =
            y > height * 2 / 3 ? (frame % 2 == 0 ? 1 : -1) * (y - height * 2 / 3) / 3 : 0;
        for (std::int32_t x = 2; x < width - 2; ++x) {
            const std::int32_t at = x + swing;
            // In larger figures the swing exceeds the two-pixel margin, so pixels pushed over the
            // edge are dropped here instead of landing in a neighbouring row.
            if (at >= 0 && at < width)
                image[static_cast<std::size_t>(y * width + at)] = 1 + y * 4 / height;
        }
    }
    return A::FrameFromImage(static_cast<std::int16_t>(width / 2), 0, width, height, image);
}

void WriteAnimations(const std::filesystem::path& folder) {
    // One entry per group kind and figure size, shared by the bodies: two
    // frames in each of the five directions, zlib-packed as the game ships them.
    A::Palette palette{};
    // Figure draws with indexes 1 to 4, so those must be among the colours set here.
    for (std::size_t c = 1; c < 8; ++c)
        palette[c] = Tone(c * 9, static_cast<int>(c));
    struct Entry {
        Bytes packed;
        std::int32_t length;
    };
    std::vector<Entry> entries;
    for (std::int32_t size = 0; size < 8; ++size) {
        std::vector<A::EopFrame> frames;
        for (std::uint16_t id = 1; id <= 10; ++id)
            frames.push_back({id, 0, Figure(id, size * 2)});
        // Compression runs just eight times, once per figure size. The raw length is kept beside
        // the packed bytes because the container records both.
        const Bytes raw = A::EopEntry(palette, frames);
        entries.push_back({W::ZlibCompress(raw), static_cast<std::int32_t>(raw.size())});
    }

    std::vector<W::EopBuilder> files(F::AnimationFiles);
    std::string mobTypes = "# body type flags\n";
    for (std::int32_t n = 0; n < F::AnimatedBodies; ++n) {
        const std::int32_t body = Body(n);
        // Bodies are dealt out in turn, so each of the four files receives 100 of them with all
        // their groups.
        W::EopBuilder& file = files[static_cast<std::size_t>(n % F::AnimationFiles)];
        file.BlockCapacity(1000);
        for (std::int32_t group = 0; group < GroupsOf(body); ++group) {
            // The choice hangs on the body alone, so all groups of one body show a figure of the
            // same size.
            const Entry& entry = entries[Scatter(static_cast<std::uint64_t>(body)) % entries.size()];
            W::EopItem item;
            item.name = A::EopFrameName(body, group);
            item.stored = entry.packed;
            item.decompressedLength = entry.length;
            item.compression = CompressionType::Zlib;
            file.Add(std::move(item));
        }
        mobTypes += std::to_string(body) + (body < 200   ? "\tMONSTER\t0\n"
                                            : body < 400 ? "\tANIMAL\t0\n"
                                                         : "\tHUMAN\t0\n");
    }
    for (std::int32_t k = 0; k < F::AnimationFiles; ++k)
        files[static_cast<std::size_t>(k)].Write(folder /
                                                 ("AnimationFrame" + std::to_string(k + 1) + ".eop"));
    W::WriteText(folder / "mobtypes.txt", mobTypes);

    // Replacement tables for the people.
    W::EopBuilder sequences;
    // Every fifth person gets a table: bodies 400, 405 and so on up to 545, thirty in all.
    for (std::int32_t n = 250; n < F::AnimatedBodies; n += 5)
        sequences.AddStored(A::SequenceName(Body(n)), A::SequenceEntry(Body(n), {{3, 0, 2}, {5, 0, 4}}));
    sequences.Write(folder / "AnimationSequence.eop");
}

// ---- texts, sounds, multis, fonts ----

void WriteClilocs(const std::filesystem::path& folder) {
    std::vector<TextDataWriter::Cliloc> entries;
    entries.reserve(static_cast<std::size_t>(F::Clilocs));
    static const char* words[] = {"the",  "sword",  "of",    "a",    "vendor",
                                  "gold", "shield", "guard", "town", "river"};
    for (std::int32_t i = 0; i < F::Clilocs; ++i) {
        const std::uint32_t seed = Scatter(static_cast<std::uint64_t>(i));
        std::string text = "text " + std::to_string(i);
        // Up to seven words follow the number. The largest shift is 18, well inside the 32 bits of
        // the seed.
        for (std::uint32_t w = 0; w < seed % 8; ++w)
            text += std::string(" ") + words[(seed >> (w * 3)) % 10];
        if (seed % 5 == 0)
            text += " ~1_NAME~";
        // Numbers where the game keeps its tables: messages, then item names.
        entries.push_back({i < 100000 ? 500000 + i : 1000000 + i, text});
    }
    // Number 499999 lies outside both ranges above (500000 .. 599999 and 1100000 .. 1199999), so
    // it repeats none of them. It is also the last entry, so the table is not in rising order.
    entries.push_back({500000 - 1, "Welcome to the full-size folder!"});
    W::WriteFile(folder / "Cliloc.enu", TextDataWriter::ClilocFile(entries));
}

void WriteSounds(const std::filesystem::path& folder) {
    std::vector<AudioDataWriter::SoundItem> sounds;
    // The 3,000 sounds share sixteen tones, whose three settings rise together from 2000, 1000 and
    // 20 to 6500, 4000 and 95.
    std::vector<Bytes> tones;
    for (std::size_t v = 0; v < 16; ++v)
        tones.push_back(
            AudioDataWriter::Pcm(2000 + v * 300, static_cast<std::int16_t>(1000 + v * 200), 20 + v * 5));
    for (std::int32_t id = 0; id < F::Sounds; ++id)
        sounds.push_back(
            {id, "sound" + std::to_string(id) + ".wav", tones[Scatter(static_cast<std::uint64_t>(id)) % 16]});
    AudioDataWriter::WriteSoundEop(folder / "soundLegacyMUL.eop", sounds);
}

void WriteMultis(const std::filesystem::path& folder) {
    struct House {
        Bytes packed;
        std::int32_t length;
    };
    std::vector<House> houses;
    // Sides 2 to 17 give sixteen square plans: the outer walls plus every fifth diagonal inside.
    // Subtracting side / 2 centres the plan, so side 5 runs from -2 to 2 and side 4 from -2 to 1.
    for (std::int16_t side = 2; side < 18; ++side) {
        std::vector<M::Component> parts;
        for (std::int16_t x = 0; x < side; ++x)
            for (std::int16_t y = 0; y < side; ++y)
                if (x == 0 || y == 0 || x == side - 1 || y == side - 1 || (x + y) % 5 == 0)
                    parts.push_back({static_cast<std::uint16_t>(SampleGameFolder::Wall + (x + y) % 3),
                                     static_cast<std::int16_t>(x - side / 2),
                                     static_cast<std::int16_t>(y - side / 2), 0, 1});
        const Bytes raw = M::PackedMulti(parts);
        houses.push_back({W::ZlibCompress(raw), static_cast<std::int32_t>(raw.size())});
    }
    W::EopBuilder multis;
    multis.BlockCapacity(1000);
    for (std::int32_t i = 0; i < F::Multis; ++i) {
        W::EopItem item;
        item.name = M::PackedMultiName(i);
        // Plans repeat every sixteen multis, so neighbouring numbers differ in size.
        const House& house = houses[static_cast<std::size_t>(i) % houses.size()];
        item.stored = house.packed;
        item.decompressedLength = house.length;
        item.compression = CompressionType::Zlib;
        multis.Add(std::move(item));
    }
    multis.Write(folder / "MultiCollection.eop");
}

} // namespace

// The sample must be written first: the steps after it replace files of the same name with the
// full-size ones, and the font copies at the end read the unifont files it leaves in the folder.
// Slot 4, for example, is a copy of unifont1.mul, as 4 % 3 is 1.
void FullGameFolder::Write(const std::filesystem::path& folder) {
    // The small files (fonts, skills, speech, professions, verdata, lights,
    // definitions, the plain sound file and the version) come from the sample.
    SampleGameFolder::Write(folder);

    // The packed-container installation.
    W::WriteFile(folder / "MainMisc.eop", W::EopBuilder().Build());
    WriteArt(folder);
    WriteGumps(folder);
    WriteMap(folder);
    WriteTileData(folder);
    WriteAnimations(folder);
    WriteClilocs(folder);
    WriteSounds(folder);
    WriteMultis(folder);

    // Every Unicode font slot the game ships, from the sample's three faces.
    for (std::uint32_t n = SampleGameFolder::UnicodeFontFiles; n < UnicodeFontFiles; ++n)
        std::filesystem::copy_file(folder / (n % 3 == 2   ? "unifont2.mul"
                                             : n % 3 == 1 ? "unifont1.mul"
                                                          : "unifont.mul"),
                                   folder / ("unifont" + std::to_string(n) + ".mul"),
                                   std::filesystem::copy_options::overwrite_existing);
}

} // namespace TestSupport
