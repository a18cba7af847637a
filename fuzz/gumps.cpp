// Fuzz target: gump pictures (gumpart.mul with gumpidx.mul, or the packed container), gump.def and own gumps.
#include "base/art/GumpsLoader.h"
#include "base/data/EOFileManager.h"
#include "support/FuzzCheck.h"
#include "support/FuzzFolder.h"
#include "support/FuzzInput.h"
#include "support/FuzzLog.h"

#include <algorithm>
#include <stdexcept>

namespace {

// A whole picture and no warning, or an empty one and at most one warning.
void CheckGump(const GumpInfo& gump, std::size_t warnings) {
    if (gump.IsEmpty()) {
        Fuzz::Require(warnings <= 1, "a gump that does not decode gives at most one warning");
        return;
    }
    Fuzz::Require(warnings == 0, "a decoded gump gives no warning");
    Fuzz::Require(gump.Width >= 1 && gump.Width <= GumpsLoader::MaxSize && gump.Height >= 1 &&
                      gump.Height <= GumpsLoader::MaxSize,
                  "a decoded gump has a size of 1 to 4,096");
    Fuzz::Require(gump.Pixels.size() == static_cast<std::size_t>(gump.Width) * gump.Height,
                  "a decoded gump holds width x height pixels");
}

} // namespace

// Parts: the choice ('P' packed), the data file, gumpidx.mul, gump.def, an own gump.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Fuzz::FuzzFolder folder;
    const Fuzz::FuzzInput input(data, size);
    const bool packed = input.Byte(0) == 'P';
    folder.Write("MainMisc.eop", packed ? "present" : "");
    folder.Write("gumpartLegacyMUL.eop", input.Part(1));
    folder.Write("gumpart.mul", input.Part(1));
    folder.Write("gumpidx.mul", input.Part(2));
    folder.Write("gump.def", input.Part(3));
    const auto own = folder.Write("Gumps/7.gump", input.Part(4));

    Fuzz::FuzzLog log;
    // Only a packed installation has a MainMisc.eop that is a regular, non-empty file.
    if (!packed)
        std::filesystem::remove(folder.Path() / "MainMisc.eop");
    EOFileManager manager(0x07000000, folder.Path(), EOFilesOverrideMap({}));
    GumpsLoader loader(manager);
    try {
        loader.Load();
    } catch (const std::runtime_error&) {
        // A damaged container is refused as a whole ("Bad eop file").
        Fuzz::Require(packed, "a MUL gump file always loads");
        return 0;
    }
    const std::size_t count = std::min<std::size_t>(loader.get_File()->get_Entries().size(), 64);
    for (std::size_t i = 0; i < count; ++i) {
        if (i == 7)
            continue;
        log.Clear();
        CheckGump(loader.GetGump(static_cast<std::uint32_t>(i)), log.Warnings());
    }
    log.Clear();
    CheckGump(GumpsLoader::ReadOurs(own), log.Warnings());
    loader.GetGump(7);
    loader.Dispose();
    return 0;
}
