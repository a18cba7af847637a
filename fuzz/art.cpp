// Fuzz target: art.mul with artidx.mul, and the product's own art files, through the art loader.
#include "base/art/ArtLoader.h"
#include "base/data/EOFileManager.h"
#include "support/FuzzCheck.h"
#include "support/FuzzFolder.h"
#include "support/FuzzInput.h"
#include "support/FuzzLog.h"

#include <algorithm>

namespace {

// Either a whole image and no warning, or an empty image and one warning.
void CheckDecoded(const ArtInfo& art, std::size_t warnings) {
    if (art.IsEmpty()) {
        Fuzz::Require(warnings == 1, "an art entry that does not decode gives one warning");
        return;
    }
    Fuzz::Require(warnings == 0, "a decoded art entry gives no warning");
    Fuzz::Require(art.Width >= 1 && art.Width <= ArtLoader::MaxStaticSize && art.Height >= 1 &&
                      art.Height <= ArtLoader::MaxStaticSize,
                  "a decoded image has a size of 1 to 1,024");
    Fuzz::Require(art.Pixels.size() == static_cast<std::size_t>(art.Width) * art.Height,
                  "a decoded image holds width x height pixels");
}

} // namespace

// Parts: art.mul, artidx.mul, an own static, an own land tile.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Fuzz::FuzzFolder folder;
    const Fuzz::FuzzInput input(data, size);
    folder.Write("art.mul", input.Part(0));
    folder.Write("artidx.mul", input.Part(1));
    const auto ownStatic = folder.Write("Art/Statics/1.art", input.Part(2));
    const auto ownLand = folder.Write("Art/Land/1.art", input.Part(3));

    Fuzz::FuzzLog log;
    EOFileManager manager(0x07000000, folder.Path(), EOFilesOverrideMap({}));
    ArtLoader loader(manager);
    loader.Load();

    const auto& entries = loader.get_File()->get_Entries();
    const std::size_t count = std::min<std::size_t>(entries.size(), 64);
    for (std::size_t i = 0; i < count; ++i) {
        const auto number = static_cast<std::uint32_t>(i);
        if (number == 1)
            continue; // land tile 1 comes from the own file
        const EOFileIndex& entry = loader.get_File()->GetValidRefEntry(static_cast<std::int32_t>(number));
        log.Clear();
        const ArtInfo land = loader.GetArt(number);
        if (entry.IsValid())
            CheckDecoded(land, log.Warnings());
        else
            Fuzz::Require(land.IsEmpty() && log.Warnings() == 0, "a missing entry is empty, silently");
        // Statics lie at 0x4000 and above; a small index reaches them through the
        // decoder the loader uses for them, over the same entry bytes.
        if (entry.IsValid()) {
            log.Clear();
            // An exact copy: a read past the entry's own bytes shows, not only one past the file.
            const auto bytes = ArtLoader::EntryBytes(loader.get_File(), entry);
            const std::vector<std::uint8_t> exact(bytes.begin(), bytes.end());
            CheckDecoded(ArtLoader::DecodeStatic(exact, "static"), log.Warnings());
        }
    }
    if (entries.size() > 0x4000) {
        log.Clear();
        loader.GetArt(0x4000);
    }
    log.Clear();
    CheckDecoded(ArtLoader::OurArt(ownStatic), log.Warnings());
    log.Clear();
    CheckDecoded(ArtLoader::OurLand(ownLand), log.Warnings());
    // Through the loader too: an own file that does not decode falls back to the game's entry.
    loader.GetArt(1);
    loader.GetArt(0x4001);
    loader.Dispose();
    return 0;
}
