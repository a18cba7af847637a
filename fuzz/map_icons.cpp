// Fuzz target: the world map's icon and cursor decoder, on a whole dropped-in file.
//
// The contract: no crash, hang or leak, and no allocation beyond the icon size cap; an image that
// comes back holds width x height pixels within the cap, and its transparent pixels are black.
#include "gumps/WorldMapGumpCurLoader.h"
#include "support/FuzzCheck.h"
#include "support/FuzzLog.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::FuzzLog log;
    const auto image = WorldMapGump::CurLoader::Decode(std::span(data, size));
    if (!image)
        return 0;
    using Loader = WorldMapGump::CurLoader;
    Fuzz::Require(image->Width >= 1 && image->Height >= 1 && image->Width <= Loader::MaxSide &&
                      image->Height <= Loader::MaxSide,
                  "a decoded icon has a size within the cap");
    Fuzz::Require(image->Pixels.size() == std::size_t(image->Width) * std::size_t(image->Height),
                  "a decoded icon holds width x height pixels");
    for (const std::uint32_t pixel : image->Pixels)
        Fuzz::Require((pixel >> 24) != 0 || pixel == 0, "a transparent pixel is black");
    return 0;
}
