// Fuzz target: multi component lists from multi.mul with multi.idx, or from MultiCollection.eop.
#include "base/data/EOFileManager.h"
#include "base/maps/MultiLoader.h"
#include "support/FuzzCheck.h"
#include "support/FuzzFolder.h"
#include "support/FuzzInput.h"
#include "support/FuzzLog.h"

#include <algorithm>

// Parts: the choice ('P' packed, 'N' 16-byte records), multi.mul or MultiCollection.eop, multi.idx.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Fuzz::FuzzFolder folder;
    const Fuzz::FuzzInput input(data, size);
    const bool packed = input.Byte(0) == 'P';
    // Both packed files are written first and then removed again unless the choice is 'P'. The
    // folder is kept between inputs, so without the removal an earlier packed run would decide how
    // this one loads.
    folder.Write("MainMisc.eop", "present");
    folder.Write("MultiCollection.eop", input.Part(1));
    if (!packed) {
        std::filesystem::remove(folder.Path() / "MainMisc.eop");
        std::filesystem::remove(folder.Path() / "MultiCollection.eop");
    }
    folder.Write("multi.mul", input.Part(1));
    folder.Write("multi.idx", input.Part(2));

    Fuzz::FuzzLog log;
    // Only 'N' raises the client version; 'P' and all other choices use 0x07000000.
    EOFileManager manager(input.Byte(0) == 'N' ? 0x07000900 : 0x07000000, folder.Path(),
                          EOFilesOverrideMap({}));
    MultiLoader loader(manager);
    try {
        loader.Load();
    } catch (const std::runtime_error&) {
        // A load failure is an accepted outcome for a packed collection only; with the plain pair
        // it fails the check.
        Fuzz::Require(packed, "multi.mul with multi.idx always loads");
        return 0;
    }
    if (loader.get_MultiFile() == nullptr)
        return 0;
    const std::size_t count = std::min<std::size_t>(loader.get_MultiFile()->get_Entries().size(), 64);
    for (std::size_t i = 0; i < count; ++i) {
        const EOFileIndex& entry = loader.get_MultiFile()->GetValidRefEntry(static_cast<std::int32_t>(i));
        // Warnings from loading or from the previous multi must not count towards this one's limit
        // of one.
        log.Clear();
        const auto components = loader.GetMultis(static_cast<std::int32_t>(i));
        Fuzz::Require(log.Warnings() <= 1, "a damaged multi gives at most one warning");
        // No component is read from bytes the entry does not hold.
        const std::int64_t stored = packed ? std::max(entry.DecompressedLength, entry.Length) : entry.Length;
        // Dividing by the smallest record gives the loosest valid limit. The check multiplies
        // instead, in 64 bits, and a negative stored length counts as 0, so such an entry must
        // give no components.
        const std::int64_t smallest = packed ? MultiLoader::PackedRecordSize : MultiLoader::OldRecordSize;
        Fuzz::Require(static_cast<std::int64_t>(components.size()) * smallest <=
                          std::max<std::int64_t>(stored, 0),
                      "a multi has no more components than its entry holds");
    }
    // Neither index can belong to an entry; the calls only have to return.
    loader.GetMultis(-1);
    loader.GetMultis(0x7FFFFFFF);
    return 0;
}
