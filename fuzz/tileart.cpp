// Fuzz target: tileart.eop, the appearance tables of item graphics, read on demand.
#include "base/art/TileArtLoader.h"
#include "base/data/EOFileManager.h"
#include "support/FuzzFolder.h"
#include "support/FuzzInput.h"
#include "support/FuzzLog.h"

#include <stdexcept>

// Parts: tileart.eop.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Fuzz::FuzzFolder folder;
    const Fuzz::FuzzInput input(data, size);
    folder.Write("tileart.eop", input.Part(0));

    Fuzz::FuzzLog log;
    EOFileManager manager(0x07000000, folder.Path(), EOFilesOverrideMap({}));
    TileArtLoader tileArt(manager);
    try {
        tileArt.Load();
    } catch (const std::runtime_error&) {
        return 0; // a damaged container: "Bad eop file"
    }
    for (std::uint32_t graphic = 0; graphic < 64; ++graphic) {
        const TileArtInfo* info = nullptr;
        (void)tileArt.TryGetInfo(static_cast<std::uint16_t>(graphic), info);
    }
    tileArt.Dispose();
    return 0;
}
