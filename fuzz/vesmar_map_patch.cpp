// Fuzz target: the product's own map patch (vesmar-map-patch.bin), parsed and laid over a map.
#include "base/data/EOFileManager.h"
#include "base/maps/MapLoader.h"
#include "base/maps/VesmarMapPatch.h"
#include "support/FuzzCheck.h"
#include "support/FuzzFolder.h"
#include "support/FuzzInput.h"
#include "support/FuzzLog.h"
#include "support/MapChecks.h"

// Parts: vesmar-map-patch.bin, map0.mul, staidx0.mul, statics0.mul.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Fuzz::FuzzFolder folder;
    const Fuzz::FuzzInput input(data, size);
    const auto& patch = input.Part(0);

    std::vector<VesmarPatchBlock> land, statics;
    const bool whole = VesmarMapPatch::TryRead(patch, land, statics);
    // All or nothing: after a refusal both loops below have nothing to walk.
    Fuzz::Require(whole || (land.empty() && statics.empty()),
                  "a patch that is not whole gives two empty tables");
    // The sign is tested before the cast: -1 would become the largest 64-bit value, and adding the
    // block size would wrap it to a small number that passes.
    for (const VesmarPatchBlock& block : land)
        Fuzz::Require(block.Offset >= 0 &&
                          static_cast<std::uint64_t>(block.Offset) + MapLoader::LandBlockSize <= patch.size(),
                      "a patch's land block lies inside the patch");
    // Each static takes 7 bytes, so offset 100 with 3 statics needs a patch of at least 121. The
    // count is widened before multiplying, and a block of none must still start within the patch.
    for (const VesmarPatchBlock& block : statics)
        Fuzz::Require(
            block.Count >= 0 && block.Count <= static_cast<std::int32_t>(VesmarMapPatch::MaxStatics) &&
                block.Offset >= 0 &&
                static_cast<std::uint64_t>(block.Offset) + std::uint64_t(block.Count) * 7 <= patch.size(),
            "a patch's statics lie inside the patch");

    // The loader gets the same bytes that TryRead judged above, which is what makes `whole`
    // comparable with its reader later.
    folder.Write("vesmar-map-patch.bin", patch);
    folder.Write("map0.mul", input.Part(1));
    folder.Write("staidx0.mul", input.Part(2));
    folder.Write("statics0.mul", input.Part(3));
    Fuzz::FuzzLog log;
    EOFileManager manager(0x07000000, folder.Path(), EOFilesOverrideMap({}));
    MapLoader loader(manager);
    loader.set_MapsLayouts("64,64;64,64");
    loader.Load();
    loader.LoadMap(0, false);
    // The returned sum is not needed; the call matters for its checks and for reading every byte
    // the blocks name. It returns at once if map 0 has no table.
    Fuzz::CheckBlockTable(loader, 0);
    Fuzz::Require(whole == (loader.get_VesmarPatchReader() != nullptr),
                  "the loader keeps exactly a whole patch");
    // MapsCount is static and outlives this loader, so it is set back to 6 for the next iteration.
    MapLoader::MapsCount = 6;
    loader.Dispose();
    return 0;
}
