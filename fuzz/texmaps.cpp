// Fuzz target: texture maps (texmaps.mul with texidx.mul) and TexTerr.def through the loader.
#include "base/art/TexmapsLoader.h"
#include "base/data/EOFileManager.h"
#include "support/FuzzCheck.h"
#include "support/FuzzFolder.h"
#include "support/FuzzInput.h"
#include "support/FuzzLog.h"

#include <algorithm>

// Parts: texmaps.mul, texidx.mul, TexTerr.def.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // One folder serves the whole process; each iteration writes the same three names again before
    // the loader opens them.
    static Fuzz::FuzzFolder folder;
    const Fuzz::FuzzInput input(data, size);
    folder.Write("texmaps.mul", input.Part(0));
    folder.Write("texidx.mul", input.Part(1));
    folder.Write("TexTerr.def", input.Part(2));

    // Declared ahead of the manager and the loader, so it is destroyed after them and still
    // catches what their destructors log.
    Fuzz::FuzzLog log;
    EOFileManager manager(0x07000000, folder.Path(), EOFilesOverrideMap({}));
    TexmapsLoader loader(manager);
    loader.Load();
    const auto& entries = loader.get_TexmapFile()->get_Entries();
    const std::size_t count = std::min<std::size_t>(entries.size(), 64);
    for (std::size_t i = 0; i < count; ++i) {
        const std::int32_t length =
            loader.get_TexmapFile()->GetValidRefEntry(static_cast<std::int32_t>(i)).Length;
        // Drops what Load, the entry lookup and earlier indexes logged, so the warning counts
        // below belong to this GetTexmap alone.
        log.Clear();
        const TexmapInfo texmap = loader.GetTexmap(static_cast<std::uint32_t>(i));
        if (length <= 0) {
            Fuzz::Require(texmap.Pixels.empty() && log.Warnings() == 0,
                          "an entry without data is empty, silently");
            continue;
        }
        // The length is positive here, so an empty result has to be explained: silence fails the
        // check, and so do two warnings.
        if (texmap.Pixels.empty()) {
            Fuzz::Require(log.Warnings() == 1, "a texture map past the end gives one warning");
            continue;
        }
        const std::int32_t side = TexmapsLoader::SideOf(length);
        // The product is taken in size_t, not in 32 bits; a side of 64, for example, needs 4,096
        // texels.
        Fuzz::Require(texmap.Width == side && texmap.Height == side &&
                          texmap.Pixels.size() == static_cast<std::size_t>(side) * side,
                      "a texture map is side x side texels, its side from its length");
        // Alpha is the top byte: 0xFF112233 passes, 0x00112233 does not.
        Fuzz::Require(std::all_of(texmap.Pixels.begin(), texmap.Pixels.end(),
                                  [](std::uint32_t p) { return (p >> 24) == 0xFF; }),
                      "every texel is opaque");
    }
    loader.Dispose();
    return 0;
}
