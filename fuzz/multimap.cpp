// Fuzz target: the overview pictures, Multimap.rle and a facet picture file, through their loader.
#include "base/data/EOFileManager.h"
#include "base/maps/MultiMapLoader.h"
#include "support/FuzzCheck.h"
#include "support/FuzzFolder.h"
#include "support/FuzzInput.h"
#include "support/FuzzLog.h"

namespace {

// An empty picture is accepted as a refusal to draw. Otherwise the pixel count must match the size
// and stay within MaxPixels. A width or height of 0 means the caller sets no limit, so only those
// general rules apply.
void CheckPicture(const MultiMapInfo& picture, std::int32_t width, std::int32_t height) {
    if (picture.Pixels.empty())
        return;
    Fuzz::Require(picture.Width >= 1 && picture.Height >= 1 &&
                      picture.Pixels.size() == static_cast<std::size_t>(picture.Width) * picture.Height,
                  "a picture holds width x height pixels");
    Fuzz::Require(static_cast<std::int64_t>(picture.Width) * picture.Height <= MultiMapLoader::MaxPixels,
                  "no picture is larger than the largest one");
    if (width > 0 && height > 0)
        Fuzz::Require(picture.Width <= width && picture.Height <= height,
                      "a picture is no larger than asked");
}

} // namespace

// Parts: Multimap.rle, facet00.mul, the request (width, height, start and end, one byte each, times 8).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Fuzz::FuzzFolder folder;
    const Fuzz::FuzzInput input(data, size);
    folder.Write("Multimap.rle", input.Part(0));
    folder.Write("facet00.mul", input.Part(1));
    const auto& request = input.Part(2);
    // A request byte that is absent reads as 16, so a short request still asks for a usable
    // picture.
    const auto at = [&](std::size_t i) {
        return static_cast<std::int32_t>(i < request.size() ? request[i] : 16);
    };

    Fuzz::FuzzLog log;
    EOFileManager manager(0x07000000, folder.Path(), EOFilesOverrideMap({}));
    MultiMapLoader loader(manager);
    loader.Load();
    // Adding 1 gives sizes of 1 to 256. A size of 0 would switch off the size limit in
    // CheckPicture.
    const std::int32_t width = at(0) + 1, height = at(1) + 1;
    // The four range values come from independent bytes, so a start may lie past its end: bytes
    // 255 and 1 give 2040 and 32.
    CheckPicture(loader.LoadMap(width, height, at(2) * 8, at(3) * 8, at(4) * 32, at(5) * 32), width, height);
    CheckPicture(loader.LoadMap(width, height, 0, 0, 0, 0), width, height);
    if (loader.HasFacet(0)) {
        // Passing 0, 0 leaves out the comparison with the requested size for facets.
        CheckPicture(loader.LoadFacet(0, width, height, at(2), at(3), at(4), at(5)), 0, 0);
        CheckPicture(loader.LoadFacet(0, width, height, 0, 0, 0, 0), 0, 0);
    }
    return 0;
}
