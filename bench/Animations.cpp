// GetIndices of a packed body and decoding every frame of one MUL body.
#include "base/animations/AnimationsLoader.h"
#include "base/data/EOFileManager.h"
#include "support/AnimationDataWriter.h"
#include "support/GameDataWriter.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace {

using TestSupport::AnimationDataWriter;
using TestSupport::GameDataWriter;
using A = AnimationDataWriter;

// Writes a small game folder to the temp directory, loads it through the file manager and times
// two loader paths on it: the group lookup of a body in the eop containers, and the frame decoding
// of a body in anim.mul. Both benchmarks share one folder and one loader. The decoding takes its
// entries and file index from a lookup made before its timed loop.
constexpr std::uint16_t PackedBody = 700;
constexpr std::uint16_t MulBody = 400;
constexpr std::int32_t FramesPerDirection = 10;

// A game folder of one packed body (80 groups over two files) and one
// people-layout MUL body (35 groups x 5 directions x 10 frames), removed at exit.
struct Folder {
    std::filesystem::path path;
    std::unique_ptr<EOFileManager> manager;

    Folder() {
        path = std::filesystem::temp_directory_path() / ("vesmar_bench_anims_" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        GameDataWriter::WriteFile(path / "MainMisc.eop", {0});
        GameDataWriter::EopBuilder first;
        GameDataWriter::EopBuilder second;
        // Other bodies fill the hash tables as in a real container.
        for (std::int32_t body = 0; body < 300; ++body) {
            // Bodies 1000 to 1299 with 20 groups each put 6000 names into the first container,
            // none of them PackedBody's.
            for (std::int32_t group = 0; group < 20; ++group)
                first.AddStored(A::EopFrameName(1000 + body, group), {1});
        }
        // Even groups go to the first file and odd ones to the second, 40 each, so the whole body
        // is found only by looking in both.
        for (std::int32_t group = 0; group < 80; ++group)
            (group % 2 == 0 ? first : second).AddStored(A::EopFrameName(PackedBody, group), {1, 2, 3});
        first.Write(path / "AnimationFrame1.eop");
        second.Write(path / "AnimationFrame2.eop");
        // The 700 in this text has to stay equal to PackedBody.
        GameDataWriter::WriteText(path / "mobtypes.txt", "700 monster 10000\n");

        A::MulBuilder mul;
        std::vector<std::int32_t> image(40 * 60);
        // Texels 0 to 6 are -1, texels 7 to 20 get 8 to 21, and so on. The modulo keeps the other
        // values within 1 to 255.
        for (std::size_t i = 0; i < image.size(); ++i)
            image[i] = (i / 7) % 3 == 0 ? -1 : static_cast<std::int32_t>(i % 255) + 1;
        const A::Frame frame = A::FrameFromImage(20, 0, 40, 60, image);
        A::Palette palette{};
        for (std::size_t c = 0; c < palette.size(); ++c)
            palette[c] = static_cast<std::uint16_t>(c * 128 + 1);
        const GameDataWriter::Bytes block =
            A::MulBlock(palette, std::vector<A::Frame>(FramesPerDirection, frame));
        for (std::int64_t k = 0; k < 175; ++k)
            mul.Block(A::PeopleRecord(MulBody) + k, block);
        mul.Write(path / "anim.mul", path / "anim.idx");

        // The files must all be written before the manager loads them, and Loader() dereferences
        // the manager.
        manager = std::make_unique<EOFileManager>(0x07000000, path, EOFilesOverrideMap(""));
        Loader().Load();
    }
    ~Folder() {
        manager->Dispose();
        // The error code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    AnimationsLoader& Loader() { return *manager->get_Animations(); }
};

// Built on the first call, so the set-up falls outside the timed loops and a run without these
// benchmarks writes no folder.
Folder& TheFolder() {
    static Folder folder;
    return folder;
}

void BM_GetIndicesPacked(benchmark::State& state) {
    AnimationsLoader& loader = TheFolder().Loader();
    for (auto _ : state) {
        std::uint16_t hue = 0;
        AnimationFlags flags{};
        std::int32_t fileIndex = 0;
        AnimationGroupsType type{};
        auto entries = loader.GetIndices(0x07000000, PackedBody, hue, flags, fileIndex, type);
        benchmark::DoNotOptimize(entries.data());
    }
}
BENCHMARK(BM_GetIndicesPacked);

void BM_DecodeAllFramesOfABody(benchmark::State& state) {
    AnimationsLoader& loader = TheFolder().Loader();
    std::uint16_t hue = 0;
    AnimationFlags flags{};
    std::int32_t fileIndex = 0;
    AnimationGroupsType type{};
    const auto entries = loader.GetIndices(0x07000000, MulBody, hue, flags, fileIndex, type);
    std::int64_t frames = 0;
    for (auto _ : state) {
        for (const AnimationDirection& entry : entries) {
            const auto decoded = loader.ReadMULAnimationFrames(fileIndex, entry, entry.FromVerdata);
            frames += static_cast<std::int64_t>(decoded.size());
            benchmark::DoNotOptimize(decoded.data());
        }
    }
    // Counts the frames really decoded, so the reported rate is frames per second.
    state.SetItemsProcessed(frames);
}
BENCHMARK(BM_DecodeAllFramesOfABody)->Unit(benchmark::kMillisecond);

} // namespace
