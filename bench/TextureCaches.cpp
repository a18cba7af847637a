// Loading and packing every art and gump image of a full-size made-up folder, and hit tests on their masks.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include "base/art/ArtLoader.h"
#include "base/art/GumpsLoader.h"
#include "base/art/HuesLoader.h"
#include "base/data/EOFileManager.h"
#include "platform/Game.h"
#include "platform/GraphicsDevice.h"
#include "platform/GraphicsDeviceManager.h"
#include "render/Art.h"
#include "render/Gump.h"
#include "support/BenchFolder.h"
#include "support/GameDataWriter.h"
#include "support/ImageDataWriter.h"

namespace {

using TestSupport::GameDataWriter;
using TestSupport::ImageDataWriter;
using Grid = ImageDataWriter::Grid;
using Slot = EOFileManager::Slot;

// Writes a made-up game folder, then times decoding and packing its images and testing points
// against their masks. Fill creates the files, and Folder loads them once for both benchmarks
// along with a graphics device. The packing benchmark starts with empty atlases in each iteration,
// while the hit test keeps one filled Art and only queries its picker. Art ids share one range:
// land tiles first, then statics from LandTiles on.
constexpr std::uint32_t LandTiles = 0x4000;
constexpr std::uint32_t Statics = 16000;
constexpr std::uint32_t Gumps = 8000;

// A smoke run (VESMAR_BENCH_SMOKE) only checks that it runs: every eighth image is written and
// packed, once.
const bool Smoke = std::getenv("VESMAR_BENCH_SMOKE") != nullptr;
// Writing and reading must use the same step, or images that were not written would be requested.
// All three counts divide by 8, so the smoke run has exactly 40,384 / 8 = 5,048 images.
const std::uint32_t Every = Smoke ? 8 : 1;

// A figure with holes: rows of a few runs, as statics are drawn.
Grid Figure(int w, int h, std::uint32_t seed) {
    Grid grid(std::size_t(w) * std::size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The first test cuts diagonal gaps three pixels wide out of every eleven, the second
            // slants the left edge. For a 22 by 22 figure with seed 0, row 10 is filled from x 4
            // to 11, empty from 12 to 14, and filled again from 15.
            const bool inside = (x + y + int(seed)) % 11 > 2 && x * 2 + 3 > y * w / h;
            grid[std::size_t(y * w + x)] =
                inside ? ImageDataWriter::Rgb15(std::uint16_t(x % 32), std::uint16_t(y % 32),
                                                std::uint16_t(seed % 32))
                       : 0;
        }
    return grid;
}

void Fill(const std::filesystem::path& root) {
    std::filesystem::create_directories(root);
    // A fixed seed gives the same image sizes on each run.
    std::mt19937 random(54);
    std::vector<GameDataWriter::MulItem> art(LandTiles + Statics);
    // 0x0421 is one step in each of three 5-bit channels. The factor runs from 1 to 31, so the
    // greys go from 0x0421 to 0x7FFF and are not zero.
    for (std::uint32_t id = 0; id < LandTiles; id += Every)
        art[id].data = ImageDataWriter::LandTile(Grid(44 * 44, std::uint16_t(0x0421 * (id % 31 + 1))));
    for (std::uint32_t s = 0; s < Statics; ++s) {
        // The sizes are drawn even for skipped images, so a smoke run gives image s the same size
        // as a full run. Widths are 16 to 56, heights 16 to 72.
        const int w = 16 + int(random() % 41);
        const int h = 16 + int(random() % 57);
        if (s % Every == 0)
            art[LandTiles + s].data =
                ImageDataWriter::StaticArt(std::int16_t(w), std::int16_t(h), Figure(w, h, s));
    }
    GameDataWriter::WriteMul(root / "art.mul", root / "artidx.mul", art);

    std::vector<GameDataWriter::MulItem> gumps(Gumps);
    for (std::uint32_t g = 0; g < Gumps; ++g) {
        const int w = 16 + int(random() % 81);
        const int h = 16 + int(random() % 81);
        // The index entry carries the size, width in the upper 16 bits: 96 by 40 becomes
        // 6,291,496.
        if (g % Every == 0)
            gumps[g] = {ImageDataWriter::GumpData(w, h, Figure(w, h, g)), w << 16 | h};
    }
    GameDataWriter::WriteMul(root / "gumpart.mul", root / "gumpidx.mul", gumps);
    GameDataWriter::WriteFile(root / "hues.mul",
                              GameDataWriter::Hues(std::vector<GameDataWriter::HueGroupRecord>(8)));
    GameDataWriter::WriteFile(root / "radarcol.mul", GameDataWriter::RadarColors({0}));
}

// The loader pointers do not own anything; the manager does, and it is disposed before the game
// and the files go.
struct Folder {
    TestSupport::BenchFolder files{"texturecaches", Fill};
    Platform::Game game;
    std::unique_ptr<EOFileManager> manager;
    ArtLoader* arts = nullptr;
    GumpsLoader* gumps = nullptr;
    HuesLoader* hues = nullptr;

    Folder() {
        game.Graphics().preferredBackBufferWidth = 64;
        game.Graphics().preferredBackBufferHeight = 64;
        game.Graphics().synchronizeWithVerticalRetrace = false;
        game.Graphics().ApplyChanges();
        manager = std::make_unique<EOFileManager>(0x07003200, files.Path(), EOFilesOverrideMap(""));
        // Casting to a reference throws if the slot holds another loader type, where a pointer
        // cast would quietly give null.
        arts = &dynamic_cast<ArtLoader&>(*manager->GetLoader(Slot::Arts));
        gumps = &dynamic_cast<GumpsLoader&>(*manager->GetLoader(Slot::Gumps));
        hues = manager->get_Hues();
        arts->Load();
        gumps->Load();
        hues->Load();
    }
    ~Folder() { manager->Dispose(); }

    // Built on first use and shared, so writing and loading the folder stays outside the timed
    // loops.
    static Folder& Get() {
        static Folder folder;
        return folder;
    }
};

// Every image decoded, packed and uploaded, with the masks of statics and gumps.
void BM_LoadAndPackEveryArtAndGump(benchmark::State& state) {
    Folder& folder = Folder::Get();
    std::size_t pages = 0;
    for (auto _ : state) {
        // Made inside the loop so that no image is already packed. Their destruction at the end of
        // the body is timed too.
        Art art(*folder.arts, *folder.hues, folder.game.Device());
        Renderer::Gumps::Gump gumps(*folder.gumps, folder.game.Device());
        for (std::uint32_t id = 0; id < LandTiles + Statics; id += Every)
            benchmark::DoNotOptimize(art.Get(id).texture);
        for (std::uint32_t id = 0; id < Gumps; id += Every)
            benchmark::DoNotOptimize(gumps.GetGump(id).texture);
        pages = art.get_Atlas().get_PagesCount() + gumps.get_Atlas().get_PagesCount();
        state.counters["mask_bytes"] =
            double(art.get_Picker().get_Data().size() + gumps.get_Picker().get_Data().size());
    }
    state.counters["pages"] = double(pages);
    state.counters["images"] = double((LandTiles + Statics + Gumps) / Every);
    state.SetItemsProcessed(std::int64_t(state.iterations()) * (LandTiles + Statics + Gumps) / Every);
}
BENCHMARK(BM_LoadAndPackEveryArtAndGump)->Unit(benchmark::kMillisecond)->Iterations(Smoke ? 1 : 2);

// Hit tests at random points of random statics, most of them inside the image; with a radius of 0 and 2.
void BM_HitTests(benchmark::State& state) {
    Folder& folder = Folder::Get();
    // Made after the folder, so gone before its device.
    static const std::unique_ptr<Art> art = [&folder] {
        auto made = std::make_unique<Art>(*folder.arts, *folder.hues, folder.game.Device());
        // Fetching each static beforehand fills the masks, so the timed loop does no decoding.
        for (std::uint32_t s = 0; s < Statics; s += Every)
            made->Get(LandTiles + s);
        return made;
    }();
    const std::int32_t radius = std::int32_t(state.range(0));
    std::mt19937 random(7);
    struct Query {
        std::uint32_t key;
        std::int32_t x, y;
    };
    std::vector<Query> queries(4096);
    for (Query& q : queries) {
        // Multiplying by Every hits only statics that were written: in a smoke run, one of 2,000
        // numbers times 8. The key is the static's own number; LandTiles is added only for
        // Art::Get.
        q.key = std::uint32_t(random() % (Statics / Every)) * Every;
        const Platform::Rectangle uv = art->Get(LandTiles + q.key).uv;
        // Points reach two pixels past each side, so misses near the edge are tested too. A width
        // of 20 gives x from -2 to 21.
        q.x = std::int32_t(random() % std::uint32_t(uv.width + 4)) - 2;
        q.y = std::int32_t(random() % std::uint32_t(uv.height + 4)) - 2;
    }
    const PixelPicker& picker = art->get_Picker();
    std::size_t hits = 0;
    for (auto _ : state) {
        for (const Query& q : queries)
            hits += picker.Get(q.key, q.x, q.y, radius) ? 1 : 0;
    }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(std::int64_t(state.iterations()) * std::int64_t(queries.size()));
}
BENCHMARK(BM_HitTests)->Arg(0)->Arg(2);

} // namespace
